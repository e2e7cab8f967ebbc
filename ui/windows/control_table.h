#pragma once

#include <QString>
#include <vector>

#include "layout/control_place.h"
#include "widgets/view_helpers.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kaz {

class ChartView;
class HeaderCaption;
class UpDown;

// A row of captions written as data: name, place, text.
struct TextRow {
    const char* name;
    TwipRect at;
    const char* text;
};

// The program's texts are UTF-8.
inline QString U(const char* text) { return QString::fromUtf8(text); }

// A window's controls are written as a table, one row a control: each call creates the
// control, names it, gives it its caption and facts and notes its place, so nothing about
// a control is joined to it by name elsewhere. The places are applied later, in creation
// order, once every control exists.
class ControlTable {
public:
    explicit ControlTable(QWidget* form) : m_form(form) {}

    QLabel* Caption(const QString& name, TwipRect at, const QString& text,
                    CaptionWrap wrap = CaptionWrap::Plain);
    HeaderCaption* Header(const QString& name, TwipRect at, const QString& text);
    // A result value label, sized for the widest text of its kind.
    QLabel* Value(const QString& name, TwipRect at, ValueWidth widest);
    // A label whose text is set later (a verdict).
    QLabel* Text(const QString& name, TwipRect at);
    // An input field; `caption` is what assistive tools read for it.
    QLineEdit* Edit(const QString& name, TwipRect at, const QString& caption);
    UpDown* Spin(const QString& name, TwipRect at, int lowest, int highest, const QString& caption);
    QComboBox* List(const QString& name, TwipRect at, const QStringList& items,
                    const QString& caption);
    QCheckBox* Check(const QString& name, TwipRect at, const QString& text, const QString& caption);
    ChartView* Chart(const QString& name, TwipRect at);
    QPushButton* Button(const char* name, TwipRect at, const char* caption);
    // Any other control, made by the caller with the form as its parent.
    template <class W>
    W* Add(W* control, const QString& name, TwipRect at)
    {
        control->setObjectName(name);
        m_places.push_back({control, at});
        return control;
    }

    // The window the rows' controls belong to, for controls a caller makes itself.
    QWidget* Form() const { return m_form; }
    std::vector<PlacedControl> TakePlaces() { return std::move(m_places); }

private:
    QWidget* m_form;
    std::vector<PlacedControl> m_places;
};

}  // namespace kaz
