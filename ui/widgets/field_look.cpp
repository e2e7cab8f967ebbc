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

}  // namespace

void ApplyFieldMark(QLineEdit* field, const FieldMarkInfo& info)
{
    const char* name = info.mark == FieldMark::Missing       ? "missing"
                       : info.mark == FieldMark::BeyondLimit ? "limit"
                                                             : "";
    const QString tooltip = Q(info.tooltip);
    // Most recalculations leave a field's mark as it was; a palette change would repaint it.
    if (field->property("fieldMark").toString() == QLatin1String(name) &&
        field->toolTip() == tooltip)
        return;
    QPalette p = field->palette();
    const QColor normal = QApplication::palette(field).color(QPalette::Base);
    p.setColor(QPalette::Base, info.mark == FieldMark::Missing       ? kMissingTint
                               : info.mark == FieldMark::BeyondLimit ? kBeyondLimitTint
                                                                     : normal);
    field->setPalette(p);
    field->setToolTip(tooltip);
    field->setProperty("fieldMark", name);
}

void ShowLabelStale(QLabel* label, bool stale)
{
    const QColor wanted = stale ? kStaleText : QApplication::palette(label).color(QPalette::Text);
    if (label->palette().color(QPalette::Text) == wanted)
        return;
    QPalette p = label->palette();
    p.setColor(QPalette::Text, wanted);
    label->setPalette(p);
}

}  // namespace kaz
