#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace kaz {

// Where a window goes and how big its client area is, so that the whole window (client
// area and frame) lies inside a screen's available area.
struct ScreenPlace {
    QPoint frameTopLeft;
    QSize client;
    double scale = 1;  // the client area's scale against the size asked for (at most 1)
};

// A window of client size `client` and frame margins `frame`, wanted with its frame's top
// left at `wanted`: scaled down as a whole (its proportions kept, never up) when it is
// larger than `available`, then moved in just enough to lie inside it. At a fractional
// `devicePixelRatio` the screen's pixels do not fall on whole logical ones, and each of
// the window's place, size and frame is rounded on its own: two pixels at the right and
// the bottom are kept free for that.
ScreenPlace FitToScreen(const QRect& available, QPoint wanted, QSize client, const QMargins& frame,
                        double devicePixelRatio = 1);

// The frame a window manager is taken to draw around a window whose own frame is not
// known yet (before it is shown, or on a desktop that reports none), in the screen's
// pixels: a title bar and thin borders, rather more than most draw.
class ExpectedFrame {
public:
    // In logical pixels on `screen`, rounded up.
    static QMargins On(const QScreen* screen);

private:
    friend struct ScreenFitProbe;
    static QMargins s_screenPixels;
};

// The frame margins a window has on this desktop: its own once it is shown and framed,
// else those of `shown` (another window of the program already framed), else the
// expected frame.
QMargins FrameMargins(const QWidget* window, const QWidget* shown = nullptr);

// FitToScreen applied to `window` on its screen (or the primary one): moved and, where it
// must shrink, resized. `wanted` is the frame's top left asked for. Once the window's own
// frame is known, where it differs from the one assumed and the window no longer lies
// whole on the screen, the window is fitted again.
void PlaceOnScreen(QWidget* window, QPoint wanted, const QWidget* shown = nullptr);

// Restores a window's height-to-width ratio after a resize, the width leading; only when
// that height would not fit on the screen does the height stay and the width follow.
void KeepAspect(QWidget* window, double aspect);

}  // namespace kaz
