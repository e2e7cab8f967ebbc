#include "layout/control_place.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "layout/twips.h"

namespace kaz {

namespace {

void Place(QWidget* w, const TwipRect& p)
{
    if (p.width > 0) {
        w->setGeometry(TwipsToPx(p.left, p.top, p.width, p.height));
    } else {
        w->adjustSize();
        w->move(TwipsToPx(p.left), TwipsToPx(p.top));
    }
}

// A value label knows the kind of value it shows from the row that made it.
class SizedValueLabel : public QLabel {
public:
    SizedValueLabel(QWidget* form, ValueWidth widest) : QLabel(form), m_widest(widest) {}
    ValueWidth Widest() const { return m_widest; }

private:
    ValueWidth m_widest;
};

// Fitting measures the same few texts in the same fonts over and over: the grid repeats
// each control five times, and a window is fitted when laid out and again when first shown.
// The answers are kept by font (and the resolution it is measured at) and text; resizing
// measures in ever new fonts, so the store starts afresh once it holds many.
using MeasuredFont = std::pair<QFont, qreal>;

MeasuredFont Measured(const QFont& font) { return {font, QFontMetricsF(font).fontDpi()}; }

double TextWidth(const QFont& font, const QString& text)
{
    static QHash<MeasuredFont, QHash<QString, double>> widths;
    const MeasuredFont key = Measured(font);
    if (widths.size() > 256 && !widths.contains(key))
        widths.clear();
    QHash<QString, double>& inFont = widths[key];
    if (const auto it = inFont.constFind(text); it != inFont.cend())
        return *it;
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    inFont.insert(text, width);
    return width;
}

// The digit a font draws widest (the first of equals).
QChar WidestDigit(const QFont& font)
{
    static QHash<MeasuredFont, QChar> digits;
    const MeasuredFont key = Measured(font);
    if (const auto it = digits.constFind(key); it != digits.cend())
        return *it;
    const QFontMetricsF fm(font);
    QChar widest = '0';
    for (char d = '1'; d <= '9'; ++d)
        if (fm.horizontalAdvance(QChar(d)) > fm.horizontalAdvance(widest))
            widest = QChar(d);
    if (digits.size() > 1024)
        digits.clear();
    digits.insert(key, widest);
    return widest;
}

}  // namespace

void PlaceControls(std::span<const PlacedControl> controls)
{
    for (const PlacedControl& c : controls)
        Place(c.widget, c.place);
}

void FitCaptions(QWidget* form)
{
    const auto labels = form->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (QLabel* label : labels) {
        if (label->text().isEmpty() || label->frameShape() != QFrame::NoFrame)
            continue;  // value labels are filled later and keep their size
        const int needed = int(std::ceil(TextWidth(label->font(), label->text()))) + 1;
        if (label->height() < 2 * QFontMetricsF(label->font()).lineSpacing()) {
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

// The widest text a value label shows, digits being the font's widest.
QString WidestValueText(const QLabel& label)
{
    const auto* sized = dynamic_cast<const SizedValueLabel*>(&label);
    const ValueWidth kind = sized ? sized->Widest() : ValueWidth::Multiplier;
    const QChar widest = WidestDigit(label.font());
    const auto number = [widest](int integerDigits) {
        return QStringLiteral(" ") + QString(integerDigits, widest) + '.' + QString(2, widest);
    };
    switch (kind) {
    case ValueWidth::TaskNumber: return QString(widest);
    case ValueWidth::Rank: return QStringLiteral("   ") + QString(2, widest);
    case ValueWidth::Rwl: return number(2);
    case ValueWidth::Li: return number(3);
    case ValueWidth::Multiplier: break;
    }
    return number(1);
}

// A text's width at one stretch, the start of a search for the stretch it fits at.
struct MeasuredText {
    double width;  // at `stretch`
    int stretch;   // the font's stretch; 0 (none set) is 100
    int length;    // its characters, each a glyph whose advance is rounded on its own
    bool bold;
};

// The widest stretch from 99 down to `narrowest` at which the text fits in `room` pixels, or
// `narrowest` where none does. Each stretch measured loads a font of its own, the largest
// cost of start-up, so a stretch is measured only where the text's width there is in doubt.
// A glyph's advance is its design width scaled to the stretched size and then cut down to
// 1/64 pixel twice (the size, and the advance itself), so at any stretch a text is narrower
// than in exact proportion by less than 1/32 pixel a glyph: its width at one stretch bounds
// its width at another within that much, scaled. The answer is the one measuring every
// stretch from 99 down finds. Synthesized bold widens each glyph by a fixed amount, so bold
// text is measured at every stretch tried.
int WidestFittingStretch(int narrowest, const MeasuredText& text, double room,
                         const std::function<bool(int)>& fitsAt)
{
    const int from = text.stretch > 0 ? text.stretch : 100;
    const auto fits = [&](int stretch) {
        if (!text.bold) {
            const double predicted = text.width * stretch / from;
            const double slack = text.length / 32.0 * std::max(1.0, double(stretch) / from);
            if (predicted + slack + 1e-9 < room)
                return true;
            if (predicted - slack - 1e-9 > room)
                return false;
        }
        return fitsAt(stretch);
    };
    int stretch = 99;
    while (stretch > narrowest && !fits(stretch))
        --stretch;
    return stretch;
}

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

// Pixels a value label needs besides its text.
int LabelPadding(const QLabel& label) { return label.indent() + 2 * label.frameWidth() + 1; }

int NeededWidth(const QLabel& label, const QFont& font)
{
    return int(std::ceil(TextWidth(font, WidestValueText(label)))) + LabelPadding(label);
}

void FitValueLabel(QWidget* form, QLabel* label)
{
    QFont font = label->font();
    const QString widest = WidestValueText(*label);
    const double width = TextWidth(font, widest);
    const int deficit = int(std::ceil(width)) + LabelPadding(*label) - label->width();
    if (deficit <= 0)
        return;
    const auto [left, right] = FreeRoom(form, label);
    const int toRight = std::min(deficit, right);
    const int toLeft = std::min(deficit - toRight, left);
    label->setGeometry(label->x() - toLeft, label->y(), label->width() + toLeft + toRight,
                       label->height());
    if (deficit > toLeft + toRight) {
        const MeasuredText text{width, font.stretch(), int(widest.size()), font.bold()};
        font.setStretch(
            WidestFittingStretch(60, text, label->width() - LabelPadding(*label), [&](int stretch) {
                QFont narrowed = font;
                narrowed.setStretch(stretch);
                return NeededWidth(*label, narrowed) <= label->width();
            }));
    }
    label->setFont(font);
}

// A scale text of a chart ("1.0", "4") stands at the right end of its scale; where the
// window's font makes it run into the window's edge, it moves left just enough.
void KeepInside(QWidget* form, QLabel* label)
{
    const int end = label->x() + int(std::ceil(TextWidth(label->font(), label->text()))) + 2;
    if (end > form->width())
        label->move(label->x() - (end - form->width()), label->y());
}

}  // namespace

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
        for (int i = 0; i < list->count(); ++i)
            if (TextWidth(font, list->itemText(i)) > TextWidth(font, widest))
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
    const auto fitsIn = [&](const QFont& f) { return std::ceil(TextWidth(f, text)) <= room; };
    const auto fits = [&] { return fitsIn(font); };
    if (const double width = TextWidth(font, text); std::ceil(width) > room)
        font.setStretch(WidestFittingStretch(
            70, {width, font.stretch(), int(text.size()), font.bold()}, room, [&](int stretch) {
                QFont narrowed = font;
                narrowed.setStretch(stretch);
                return fitsIn(narrowed);
            }));
    for (double size = font.pointSizeF() - 0.25; size >= 1 && !fits(); size -= 0.25)
        font.setPointSizeF(size);
    if (font != control->font())
        control->setFont(font);
}

QLabel* ValueLabel(QWidget* form, const QString& name, ValueWidth widest)
{
    auto* label = new SizedValueLabel(form, widest);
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
