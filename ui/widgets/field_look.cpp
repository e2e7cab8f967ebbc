/*
 * Sets the look of input fields and verdict labels from report results: palette tints, text
 * colours, tooltips and a dynamic property recording the mark or tone applied. The property lets
 * each call compare with what is already shown and skip an unchanged widget. It also lets
 * ShowVerdictStale recover a verdict's tone colour later, so ApplyVerdictLabel must have run on a
 * label before its staleness is cleared.
 */
#include "widgets/field_look.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "widgets/view_helpers.h"

namespace kaz {

namespace {

const QColor kMissingTint(255, 214, 214);
const QColor kBeyondLimitTint(255, 232, 170);
const QColor kStaleText(150, 150, 150);
// Dark enough to read on the window's background.
const QColor kVerdictGreen(0, 128, 0);
const QColor kVerdictAmber(190, 110, 0);
const QColor kVerdictRed(200, 0, 0);

// The text colour of a verdict label of the tone named ("green", "amber", "red" or empty).
QColor ToneColour(const QLabel* label, const QString& tone)
{
    if (tone == QLatin1String("green"))
        return kVerdictGreen;
    if (tone == QLatin1String("amber"))
        return kVerdictAmber;
    if (tone == QLatin1String("red"))
        return kVerdictRed;
    // An empty or unknown tone falls back to the application's window-text colour for this kind of
    // label, not to the label's own palette, which earlier calls may have changed.
    return QApplication::palette(label).color(QPalette::WindowText);
}

void SetTextColour(QLabel* label, QPalette::ColorRole role, const QColor& colour)
{
    // Comparing first avoids a palette change, and so a repaint, when the colour already matches.
    if (label->palette().color(role) == colour)
        return;
    QPalette p = label->palette();
    p.setColor(role, colour);
    label->setPalette(p);
}

}  // namespace

void ApplyFieldMark(QLineEdit* field, const FieldMarkInfo& info)
{
    const char* name = info.mark == FieldMark::Missing        ? "missing"
                       : info.mark == FieldMark::BeyondLimit  ? "limit"
                       : info.mark == FieldMark::Inconsistent ? "inconsistent"
                                                              : "";
    const QString tooltip = Q(info.tooltip);
    // Most recalculations leave a field's mark as it was; a palette change would repaint it.
    if (field->property("fieldMark").toString() == QLatin1String(name) &&
        field->toolTip() == tooltip)
        return;
    QPalette p = field->palette();
    // The normal Base colour comes from the application palette because the field's own palette
    // may still hold an earlier tint.
    const QColor normal = QApplication::palette(field).color(QPalette::Base);
    // BeyondLimit and Inconsistent both take the amber tint and differ only in the stored property
    // name.
    p.setColor(QPalette::Base, info.mark == FieldMark::Missing ? kMissingTint
                               : info.mark == FieldMark::None  ? normal
                                                               : kBeyondLimitTint);
    field->setPalette(p);
    field->setToolTip(tooltip);
    field->setProperty("fieldMark", name);
}

void ShowLabelStale(QLabel* label, bool stale)
{
    SetTextColour(label, QPalette::Text,
                  stale ? kStaleText : QApplication::palette(label).color(QPalette::Text));
}

void ShowVerdictStale(QLabel* label, bool stale)
{
    SetTextColour(label, QPalette::WindowText,
                  stale ? kStaleText
                        : ToneColour(label, label->property("verdictTone").toString()));
}

void ApplyVerdictLabel(QLabel* label, const VerdictLabel& verdict)
{
    const char* tone = verdict.tone == VerdictTone::Green   ? "green"
                       : verdict.tone == VerdictTone::Amber ? "amber"
                       : verdict.tone == VerdictTone::Red   ? "red"
                                                            : "";
    const QString text = Q(verdict.text), tooltip = Q(verdict.tooltip);
    if (label->text() == text && label->toolTip() == tooltip &&
        label->property("verdictTone").toString() == QLatin1String(tone))
        return;
    SetTextColour(label, QPalette::WindowText, ToneColour(label, QLatin1String(tone)));
    label->setText(text);
    label->setToolTip(tooltip);
    label->setProperty("verdictTone", tone);
}

}  // namespace kaz
