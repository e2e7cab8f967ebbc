#include "layout/control_place.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

#include "layout/twips.h"

namespace kaz {

bool ApplyPlaces(QWidget* form, std::span<const ControlPlace> places)
{
    bool allFound = true;
    for (const ControlPlace& p : places) {
        auto* w = form->findChild<QWidget*>(QString::fromUtf8(p.name));
        if (!w) {
            allFound = false;
            continue;
        }
        if (p.width > 0) {
            w->setGeometry(TwipsToPx(p.left, p.top, p.width, p.height));
        } else {
            w->adjustSize();
            w->move(TwipsToPx(p.left), TwipsToPx(p.top));
        }
    }
    return allFound;
}

void PlaceControls(QWidget* form, std::span<const ControlPlace> places)
{
    if (ApplyPlaces(form, places))
        return;
    for (const ControlPlace& p : places)
        if (!form->findChild<QWidget*>(QString::fromUtf8(p.name)))
            qFatal("%s: no control named %s", qPrintable(form->objectName()), p.name);
}

void FitCaptions(QWidget* form)
{
    const auto labels = form->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (QLabel* label : labels) {
        if (label->text().isEmpty() || label->frameShape() != QFrame::NoFrame)
            continue;  // value labels are filled later and keep their size
        const QFontMetricsF fm(label->font());
        const int needed = int(std::ceil(fm.horizontalAdvance(label->text()))) + 1;
        if (label->height() < 2 * fm.lineSpacing()) {
            label->setWordWrap(false);
            if (label->width() < needed)
                label->resize(needed, label->height());
            continue;
        }
        const int widest = std::max(label->width(), needed);
        int width = label->width();
        while (width < widest && label->heightForWidth(width) > label->height())
            ++width;
        label->resize(width, label->height());
    }
}

namespace {

bool IsValueLabel(const QLabel& label) { return label.frameShape() != QFrame::NoFrame; }

// Room a value label can take on each side within its own band of the window: up to one
// pixel short of the nearest control it would meet, or of the window's edge.
std::pair<int, int> FreeRoom(const QWidget* form, const QWidget* box)
{
    const QRect r = box->geometry();
    int left = r.left(), right = form->width() - 1 - r.right();
    for (const QObject* o : form->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (!w || w == box || w->isHidden())
            continue;
        const QRect g = w->geometry();
        if (g.bottom() < r.top() || g.top() > r.bottom())
            continue;
        if (g.center().x() < r.center().x())
            left = std::min(left, std::max(0, r.left() - g.right() - 2));
        else
            right = std::min(right, std::max(0, g.left() - r.right() - 2));
    }
    return {left, right};
}

int NeededWidth(const QLabel& label, const QFont& font)
{
    const QFontMetricsF fm(font);
    return int(std::ceil(fm.horizontalAdvance(WidestValueText(label)))) + label.indent() +
           2 * label.frameWidth() + 1;
}

void FitValueLabel(QWidget* form, QLabel* label)
{
    int deficit = NeededWidth(*label, label->font()) - label->width();
    if (deficit <= 0)
        return;
    const auto [left, right] = FreeRoom(form, label);
    const int toRight = std::min(deficit, right);
    const int toLeft = std::min(deficit - toRight, left);
    label->setGeometry(label->x() - toLeft, label->y(), label->width() + toLeft + toRight,
                       label->height());
    QFont font = label->font();
    for (int stretch = 99; stretch >= 60 && NeededWidth(*label, font) > label->width(); --stretch)
        font.setStretch(stretch);
    label->setFont(font);
}

// A scale text of a chart ("1.0", "4") stands at the right end of its scale; where the
// window's font makes it run into the window's edge, it moves left just enough.
void KeepInside(QWidget* form, QLabel* label)
{
    const QFontMetricsF fm(label->font());
    const int end = label->x() + int(std::ceil(fm.horizontalAdvance(label->text()))) + 2;
    if (end > form->width())
        label->move(label->x() - (end - form->width()), label->y());
}

}  // namespace

QString WidestValueText(const QLabel& label)
{
    const QString name = label.objectName().section('(', 0, 0);
    const QFontMetricsF fm(label.font());
    QChar widest = '0';
    for (char d = '1'; d <= '9'; ++d)
        if (fm.horizontalAdvance(QChar(d)) > fm.horizontalAdvance(widest))
            widest = QChar(d);
    const auto number = [widest](int integerDigits) {
        return QStringLiteral(" ") + QString(integerDigits, widest) + '.' + QString(2, widest);
    };
    if (name == "lblTaskN")
        return QString(widest);
    if (name == "lblTaskN1")  // the rank: "   1", with room for two digits
        return QStringLiteral("   ") + QString(2, widest);
    if (name == "lblRWL" || name == "lblSTRWL")
        return number(2);  // never above the load constant, 23.13 kg
    if (name == "lblLI" || name == "lblSTLI" || name == "lblGSTLI" || name == "lblGCLI")
        return number(3);  // up to 999.99
    return number(1);      // multipliers, 1.00 at most
}

void FitValueLabels(QWidget* form)
{
    const auto labels = form->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (QLabel* label : labels) {
        if (IsValueLabel(*label))
            FitValueLabel(form, label);
        else if (!label->text().isEmpty() &&
                 label->height() < 2 * label->fontMetrics().lineSpacing())
            KeepInside(form, label);
    }
}

namespace {

// The room for text inside a button or a list, and the widest text it has to hold.
std::pair<int, QString> TextRoom(QWidget* control, const QFont& font)
{
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        QStyleOptionComboBox opt;
        opt.initFrom(list);
        opt.rect = QRect(QPoint(), list->size());
        opt.editable = list->isEditable();
        opt.frame = list->hasFrame();
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                          QStyle::SC_ComboBoxEditField, list);
        QString widest;
        const QFontMetricsF fm(font);
        for (int i = 0; i < list->count(); ++i)
            if (fm.horizontalAdvance(list->itemText(i)) > fm.horizontalAdvance(widest))
                widest = list->itemText(i);
        return {field.width() - 2, widest};
    }
    if (auto* label = qobject_cast<QLabel*>(control); label && IsValueLabel(*label))
        return {label->width() - label->indent() - 2 * label->frameWidth() - 1,
                WidestValueText(*label)};
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        const int frame =
            button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        QString text = button->text();
        text.remove('&');
        return {button->width() - 2 * frame - 2, text};
    }
    return {-1, QString()};
}

}  // namespace

void FitTextInto(QWidget* control)
{
    QFont font = control->font();
    auto [room, text] = TextRoom(control, font);
    if (room < 0 || text.isEmpty())
        return;
    const auto fits = [&] {
        return std::ceil(QFontMetricsF(font).horizontalAdvance(text)) <= room;
    };
    for (int stretch = 99; stretch >= 70 && !fits(); --stretch)
        font.setStretch(stretch);
    for (double size = font.pointSizeF() - 0.25; size >= 1 && !fits(); size -= 0.25)
        font.setPointSizeF(size);
    if (font != control->font())
        control->setFont(font);
}

QLabel* ValueLabel(QWidget* form, const QString& name)
{
    auto* label = new QLabel(form);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Base);
    label->setForegroundRole(QPalette::Text);
    label->setMargin(0);
    label->setIndent(1);
    return label;
}

void LayOutForm(QWidget* form, const FormLayout& layout, ResizeKit& kit,
                const std::vector<QWidget*>& tabOrder)
{
    PlaceControls(form, layout.places);
    layout.fitCaptions(form);
    const QSize design(TwipsToPx(layout.clientTwips.width()),
                       TwipsToPx(layout.clientTwips.height()));
    form->resize(design);
    if (layout.fitValueLabels)
        FitValueLabels(form);
    kit.Record(form, design);
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

}  // namespace kaz
