#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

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
// larger than `available`, then moved in just enough to lie inside it.
ScreenPlace FitToScreen(const QRect& available, QPoint wanted, QSize client, const QMargins& frame);

// The frame margins a window has on this desktop: its own once it is shown, else those of
// `shown` (another window of the program already on the screen), else none.
QMargins FrameMargins(const QWidget* window, const QWidget* shown = nullptr);

// FitToScreen applied to `window` on its screen (or the primary one): moved and, where it
// must shrink, resized. `wanted` is the frame's top left asked for.
void PlaceOnScreen(QWidget* window, QPoint wanted, const QWidget* shown = nullptr);

// Restores a window's height-to-width ratio after a resize, the width leading; only when
// that height would not fit on the screen does the height stay and the width follow.
void KeepAspect(QWidget* window, double aspect);

}  // namespace kaz
