#pragma once

#include <QRect>
#include <QtGlobal>

namespace kaz {

// Every place and size of the windows is written in twips (1/1440 inch). At the 96 dpi
// logical resolution Qt lays widgets out in, 15 twips make one logical pixel; the screen
// scale factor is applied by Qt on top of that.
inline constexpr double kTwipsPerPixel = 15.0;

inline int TwipsToPx(double twips) { return qRound(twips / kTwipsPerPixel); }

inline QRect TwipsToPx(int left, int top, int width, int height)
{
    return {TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(height)};
}

}  // namespace kaz
