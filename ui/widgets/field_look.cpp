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
    QPalette p = field->palette();
    const QColor normal = QApplication::palette(field).color(QPalette::Base);
    p.setColor(QPalette::Base, info.mark == FieldMark::Missing       ? kMissingTint
                               : info.mark == FieldMark::BeyondLimit ? kBeyondLimitTint
                                                                     : normal);
    field->setPalette(p);
    field->setToolTip(Q(info.tooltip));
    field->setProperty("fieldMark", info.mark == FieldMark::Missing       ? "missing"
                                    : info.mark == FieldMark::BeyondLimit ? "limit"
                                                                          : "");
}

void ShowLabelStale(QLabel* label, bool stale)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Text,
               stale ? kStaleText : QApplication::palette(label).color(QPalette::Text));
    label->setPalette(p);
}

}  // namespace kaz
