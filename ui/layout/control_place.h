#pragma once

#include <QSize>
#include <span>
#include <vector>

#include "layout/resize_kit.h"

class QLabel;
class QString;
class QWidget;

namespace kaz {

// A place in twips from the client origin. A width of 0 sizes the control to its text.
struct TwipRect {
    int left, top, width, height;
};

// A control as its window's table created it, with its place: placing needs no names.
struct PlacedControl {
    QWidget* widget;
    TwipRect place;
};

// Moves every control to its place; the one spot where twips become pixels for controls.
void PlaceControls(std::span<const PlacedControl> controls);

// Captions are placed in boxes made for the narrower Windows font; where a caption's text
// does not fit its box in the font it is shown in, the box is widened just enough (a
// one-line box to the text's width, a taller box until its lines fit its height).
void FitCaptions(QWidget* form);

// What a value label shows, which decides the widest text it must hold.
enum class ValueWidth {
    Multiplier,  // " 1.00" at most
    Rwl,         // never above the load constant, " 23.13"
    Li,          // up to " 999.99"
    TaskNumber,  // one digit
    Rank,        // "   1", with room for two digits
};

// Value labels are empty when placed; each must hold the widest text it can show, digits
// being the font's widest. A box too narrow for it in the font it is shown in grows into
// the free room beside it, and where that is not enough its font is narrowed until the
// text fits. Scale texts that would run past the window's right
// edge move left. Runs once the window has its design size.
void FitValueLabels(QWidget* form);

// A button's caption, a list's widest item or a value label's widest text must show whole
// in its box at any scale: where
// it does not fit in the font given, the font is narrowed, then made smaller, until it
// does ("普通" never becomes "普i", "クリア(L)" never loses its letter).
void FitTextInto(QWidget* control);

// How a window is laid out once its controls are placed.
struct FormLayout {
    void (*fitCaptions)(QWidget* form);
    QSize clientTwips;    // the design client size
    bool fitValueLabels;  // the analysis windows' result labels (FitValueLabels)
};
// The placed controls' captions fitted, the window sized to its design client size
// (value labels fitted there where asked), every control recorded in `kit` for scaling,
// and the Tab order set.
void LayOutForm(QWidget* form, const FormLayout& layout, ResizeKit& kit,
                const std::vector<QWidget*>& tabOrder);

// A result value label: single border, in the colours of a text field, as wide as the
// widest text of its kind needs.
QLabel* ValueLabel(QWidget* form, const QString& name, ValueWidth widest = ValueWidth::Multiplier);

}  // namespace kaz
