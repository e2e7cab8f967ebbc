#pragma once

#include <span>

class QLabel;
class QString;
class QWidget;

namespace kaz {

// One row of a window's geometry table: a control (by object name) and its place in
// twips from the client origin. A width of 0 sizes the control to its text.
struct ControlPlace {
    const char* name;
    int left, top, width, height;
};

// Moves every named child of `form` to its place; the one spot where twips become pixels
// for controls. Returns false when a row names no child (a typo in a table).
[[nodiscard]] bool ApplyPlaces(QWidget* form, std::span<const ControlPlace> places);

// ApplyPlaces for a window's own table: a row that names no control is a fault of the
// program, and stops it with that name.
void PlaceControls(QWidget* form, std::span<const ControlPlace> places);

// Captions are placed in boxes made for the narrower Windows font; where a caption's text
// does not fit its box in the font it is shown in, the box is widened just enough (a
// one-line box to the text's width, a taller box until its lines fit its height).
void FitCaptions(QWidget* form);

// A result value label: single border, in the colours of a text field.
QLabel* ValueLabel(QWidget* form, const QString& name);

}  // namespace kaz
