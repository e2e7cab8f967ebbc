#include "widgets/view_helpers.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace kaz {

QFont WindowFont() { return QFont(QString::fromUtf8(kProportionalFontName), 9); }

QStringList CouplingItems()
{
    return {QStringLiteral("良好"), QStringLiteral("普通"), QStringLiteral("不良")};
}

QStringList SpecialControlItems() { return {QStringLiteral("あり"), QStringLiteral("なし")}; }

int ListPosition(int code, int items) { return code <= 0 ? 0 : std::min(code, items) - 1; }

QLabel* Caption(QWidget* form, const QString& name, const QString& text, CaptionWrap wrap)
{
    auto* label = new QLabel(text, form);
    label->setObjectName(name);
    label->setWordWrap(wrap == CaptionWrap::Wrap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QPushButton* Button(QWidget* form, const char* name, const char* text)
{
    auto* button = new QPushButton(QString::fromUtf8(text), form);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace kaz
