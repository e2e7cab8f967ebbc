#include "layout/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kaz {

ScreenPlace FitToScreen(const QRect& available, QPoint wanted, QSize client, const QMargins& frame)
{
    ScreenPlace place{wanted, client, 1};
    if (client.isEmpty() || available.isEmpty())
        return place;
    const int roomW = available.width() - frame.left() - frame.right();
    const int roomH = available.height() - frame.top() - frame.bottom();
    const double scale = std::min({1.0, double(std::max(1, roomW)) / client.width(),
                                   double(std::max(1, roomH)) / client.height()});
    if (scale < 1) {
        // Rounded down, so that the scaled window never pokes one pixel past the edge.
        place.client = QSize(std::max(1, int(std::floor(client.width() * scale))),
                             std::max(1, int(std::floor(client.height() * scale))));
        place.scale = scale;
    }
    const QSize outer = place.client.grownBy(frame);
    const int x =
        std::max(available.left(),
                 std::min(wanted.x(), available.left() + available.width() - outer.width()));
    const int y =
        std::max(available.top(),
                 std::min(wanted.y(), available.top() + available.height() - outer.height()));
    place.frameTopLeft = QPoint(x, y);
    return place;
}

QMargins FrameMargins(const QWidget* window, const QWidget* shown)
{
    for (const QWidget* w : {window, shown}) {
        if (!w || !w->isVisible())
            continue;
        const QRect outer = w->frameGeometry();
        const QRect inner = w->geometry();
        const QMargins m(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
        if (m != QMargins())
            return m;
    }
    return {};
}

void PlaceOnScreen(QWidget* window, QPoint wanted, const QWidget* shown)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const ScreenPlace place = FitToScreen(screen->availableGeometry(), wanted, window->size(),
                                          FrameMargins(window, shown));
    if (place.client != window->size())
        window->resize(place.client);
    window->move(place.frameTopLeft);
}

void KeepAspect(QWidget* window, double aspect)
{
    if (aspect <= 0)
        return;
    const int width = window->width();
    const int height = window->height();
    int screenHeight = 1 << 20;
    if (const QScreen* screen = window->screen())
        screenHeight =
            screen->availableGeometry().height() - (window->frameGeometry().height() - height);
    int newWidth = width;
    int newHeight = height;
    if (screenHeight > width * aspect)
        newHeight = qRound(width * aspect);
    else
        newWidth = qRound(height / aspect);
    // One pixel of rounding is no reason to fight the window manager.
    if (std::abs(newWidth - width) > 1 || std::abs(newHeight - height) > 1)
        window->resize(newWidth, newHeight);
}

}  // namespace kaz
