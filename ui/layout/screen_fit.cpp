/*
 * Fits a window, frame included, inside its screen's available area. PlaceOnScreen takes frame
 * margins from FrameMargins (the window's own frame, else that of another shown window, else
 * ExpectedFrame converted to logical pixels), gets a place and client size from FitToScreen, then
 * resizes and moves the window. It also gives the window one FrameWatch child, found again by
 * object name, which filters the window's Show, Move and Resize events. The first time it sees a
 * real frame after each placement, it places the window again if that frame differs from the
 * assumed one and the window no longer lies on the screen. KeepAspect corrects a window's size to
 * a height-to-width ratio after a resize.
 */
#include "layout/screen_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kaz {

namespace {

// True when the ratio is more than 1e-6 from a whole number: 1.25 or 1.5 are fractional, 2.0 is
// not.
bool Fractional(double ratio) { return std::abs(ratio - std::round(ratio)) > 1e-6; }

const QScreen* ScreenOf(const QWidget* window)
{
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

// The margins a window's frame has now, none while it has no frame (yet).
QMargins OwnFrame(const QWidget* window)
{
    // Null margins mean no frame is known; FrameMargins and FrameWatch::Check both test for that.
    if (!window || !window->isVisible())
        return {};
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

// Fits a placed window again once its real frame is known, should that frame be larger
// than the one it was placed with (a window manager frames a window only after it shows).
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget* window, const QMargins& assumed) : QObject(window), m_assumed(assumed)
    {
        setObjectName(QStringLiteral("kazFrameWatch"));
        window->installEventFilter(this);
    }
    void Assume(const QMargins& assumed)
    {
        m_assumed = assumed;
        m_checked = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize: Check(static_cast<QWidget*>(watched)); break;
        default: break;
        }
        return false;
    }

private:
    void Check(QWidget* window)
    {
        const QMargins own = OwnFrame(window);
        // Only the first check that finds a real frame after each Assume counts, so later moves
        // and resizes by the user are left alone.
        if (m_checked || own.isNull())
            return;
        m_checked = true;
        if (own == m_assumed)
            return;
        const QScreen* screen = ScreenOf(window);
        // PlaceOnScreen calls Assume with this own frame, so the Move and Resize events it causes
        // find own == m_assumed and do not place the window again.
        if (screen && !screen->availableGeometry().contains(window->frameGeometry()))
            PlaceOnScreen(window, window->frameGeometry().topLeft());
    }

    QMargins m_assumed;
    bool m_checked = false;
};

}  // namespace

QMargins ExpectedFrame::s_screenPixels(8, 40, 8, 8);

QMargins ExpectedFrame::On(const QScreen* screen)
{
    const double ratio = screen ? screen->devicePixelRatio() : 1.0;
    // Rounded up so the frame is never undercounted. At a ratio of 1.5, the top's 40 becomes
    // ceil(26.67) = 27 and each side's 8 becomes ceil(5.33) = 6.
    const auto logical = [ratio](int pixels) { return int(std::ceil(pixels / ratio)); };
    return QMargins(logical(s_screenPixels.left()), logical(s_screenPixels.top()),
                    logical(s_screenPixels.right()), logical(s_screenPixels.bottom()));
}

ScreenPlace FitToScreen(const QRect& available, QPoint wanted, QSize client, const QMargins& frame,
                        double devicePixelRatio)
{
    ScreenPlace place{wanted, client, 1};
    if (client.isEmpty() || available.isEmpty())
        return place;
    // At a ratio such as 1.25, the room loses two pixels at its right and its bottom.
    const int rounding = Fractional(devicePixelRatio) ? 2 : 0;
    const QRect room = available.adjusted(0, 0, -rounding, -rounding);
    const int roomW = room.width() - frame.left() - frame.right();
    const int roomH = room.height() - frame.top() - frame.bottom();
    // The scale never exceeds 1, and max(1, ...) keeps it positive when the frame takes all the
    // room. For example, with a 1920 x 1040 area, a frame of 8, 40, 8, 8 and a client of 1000 x
    // 1984, roomH is 992, the scale is 0.5, and the client becomes 500 x 992.
    const double scale = std::min({1.0, double(std::max(1, roomW)) / client.width(),
                                   double(std::max(1, roomH)) / client.height()});
    if (scale < 1) {
        // Rounded down, so that the scaled window never pokes one pixel past the edge.
        place.client = QSize(std::max(1, int(std::floor(client.width() * scale))),
                             std::max(1, int(std::floor(client.height() * scale))));
        place.scale = scale;
    }
    const QSize outer = place.client.grownBy(frame);
    // The window is moved left until its outer right edge is inside the room, but never past the
    // room's left edge, which wins when the window is wider than the room.
    const int x =
        std::max(room.left(), std::min(wanted.x(), room.left() + room.width() - outer.width()));
    const int y =
        std::max(room.top(), std::min(wanted.y(), room.top() + room.height() - outer.height()));
    place.frameTopLeft = QPoint(x, y);
    return place;
}

QMargins FrameMargins(const QWidget* window, const QWidget* shown)
{
    for (const QWidget* w : {window, shown})
        if (const QMargins m = OwnFrame(w); !m.isNull())
            return m;
    return ExpectedFrame::On(window ? ScreenOf(window) : QGuiApplication::primaryScreen());
}

void PlaceOnScreen(QWidget* window, QPoint wanted, const QWidget* shown)
{
    const QScreen* screen = ScreenOf(window);
    if (!screen)
        return;
    const QMargins frame = FrameMargins(window, shown);
    const ScreenPlace place = FitToScreen(screen->availableGeometry(), wanted, window->size(),
                                          frame, screen->devicePixelRatio());
    // Reusing the existing watch keeps repeated placements from stacking event filters on the
    // window.
    if (auto* watch = window->findChild<FrameWatch*>(QStringLiteral("kazFrameWatch"),
                                                     Qt::FindDirectChildrenOnly))
        watch->Assume(frame);
    else
        new FrameWatch(window, frame);
    // Resizing only when the fit shrank the window means a window that already fits gets no Resize
    // event from here.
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
    // Without a screen, a height this large always lets the width lead.
    int screenHeight = 1 << 20;
    if (const QScreen* screen = window->screen())
        screenHeight = screen->availableGeometry().height() - FrameMargins(window).top() -
                       FrameMargins(window).bottom();
    int newWidth = width;
    int newHeight = height;
    // The aspect is height over width. With a width of 800 and an aspect of 0.75, the height
    // becomes 600 if the screen has more room than that; otherwise the width becomes the height
    // divided by 0.75.
    if (screenHeight > width * aspect)
        newHeight = qRound(width * aspect);
    else
        newWidth = qRound(height / aspect);
    // One pixel of rounding is no reason to fight the window manager.
    if (std::abs(newWidth - width) > 1 || std::abs(newHeight - height) > 1)
        window->resize(newWidth, newHeight);
}

}  // namespace kaz
