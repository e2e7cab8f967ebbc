#include "layout/resize_kit.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

#include "layout/control_place.h"

namespace kaz {

void ResizeKit::Record(QWidget* form, QSize designSize)
{
    m_design = designSize;
    m_entries.clear();
    const auto children = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* w : children) {
        if (w->isWindow())
            continue;  // dialogs owned by the window are not part of its face
        m_entries.push_back({w, w->geometry(), w->font()});
    }
}

double ResizeKit::ScaleX(QSize size) const
{
    return m_design.width() > 0 ? double(size.width()) / m_design.width() : 1.0;
}

double ResizeKit::ScaleY(QSize size) const
{
    return m_design.height() > 0 ? double(size.height()) / m_design.height() : 1.0;
}

QFont ResizeKit::ScaledFont(const QWidget* widget, QSize size) const
{
    for (const Entry& e : m_entries) {
        if (e.widget == widget) {
            QFont f = e.font;
            f.setPointSizeF(
                std::max(1.0, e.font.pointSizeF() * std::min(ScaleX(size), ScaleY(size))));
            return f;
        }
    }
    return widget->font();
}

void ResizeKit::Rescale(QSize size)
{
    const double fx = ScaleX(size);
    const double fy = ScaleY(size);
    // The window keeps its proportions, so both factors agree; the smaller one keeps text
    // inside its control while a drag is still being snapped.
    const double ff = std::min(fx, fy);
    for (Entry& e : m_entries) {
        if (!e.widget)
            continue;
        const QRect& g = e.geometry;
        const int left = qRound(g.left() * fx);
        const int top = qRound(g.top() * fy);
        const int right = qRound((g.left() + g.width()) * fx);
        const int bottom = qRound((g.top() + g.height()) * fy);
        e.widget->setGeometry(left, top, std::max(1, right - left), std::max(1, bottom - top));
        QFont f = e.font;
        f.setPointSizeF(std::max(1.0, e.font.pointSizeF() * ff));
        // At the design size most fonts are the ones the controls have; setting a font is
        // not free (it is resolved and announced to the control and its children).
        if (e.widget->font() != f)
            e.widget->setFont(f);
        FitTextInto(e.widget);
    }
}

}  // namespace kaz
