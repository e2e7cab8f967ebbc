#pragma once

#include <QRect>

#include "report/display_model.h"

class QPainter;

namespace kaz {

// Paints one chart model of report/ inside `area` (device pixels), for the windows' charts
// and for the printed sheets alike: the model's user scale mapped onto the area, grid lines
// first, then each bar filled and framed in black; a bar cut at the scale's edge ends in a
// black arrow head after the value it stands for. `unit` is what one screen pixel measures
// on the device (1 on the screen, a printer's dots in 1/96 inch on paper), so that the
// arrow and its value keep their size on paper. Nothing outside the area is touched.
void PaintChart(QPainter& painter, const QRect& area, const ChartModel& model, double unit = 1);

}  // namespace kaz
