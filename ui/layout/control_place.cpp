#include "layout/control_place.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QWidget>
#include <cmath>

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

}  // namespace kaz
