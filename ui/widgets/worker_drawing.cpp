#include "widgets/worker_drawing.h"

#include <QPainter>
#include <QPolygon>

#include "layout/twips.h"

namespace kaz {

namespace {

enum class Kind { Line, Circle, Rect, FilledSquare };

struct Element {
    Kind kind;
    int a, b, c, d;  // line: x0, y0, x1, y1; others: left, top, width, height
    int width;       // pen width in pixels at the design size
};

// In drawing order: the square that cuts the oval comes after it, the arrow strokes after both.
constexpr Element kElements[] = {
    {Kind::Circle, 1620, 2310, 375, 390, 2},       // head
    {Kind::Line, 1680, 2640, 1200, 3240, 2},       // back
    {Kind::Line, 1620, 2700, 1920, 3000, 2},       // upper arm
    {Kind::Line, 1920, 3000, 2280, 2880, 2},       // forearm
    {Kind::Line, 1200, 3240, 1560, 3840, 2},       // thigh
    {Kind::Line, 1560, 3840, 1440, 4380, 2},       // shin
    {Kind::Line, 1440, 4395, 1665, 4380, 2},       // foot
    {Kind::Line, 960, 4440, 3600, 4440, 3},        // floor
    {Kind::Rect, 2160, 3360, 255, 240, 2},         // load on the lower step (origin)
    {Kind::Rect, 2640, 2520, 255, 240, 2},         // load on the higher step (destination)
    {Kind::Rect, 2160, 2760, 255, 240, 2},         // load in the hands
    {Kind::Circle, 840, 3120, 645, 285, 1},        // twist oval
    {Kind::FilledSquare, 720, 3000, 375, 375, 0},  // leaves the right part of the oval
    {Kind::Line, 1200, 3240, 1560, 3240, 1},       // from the hips
    {Kind::Line, 1080, 3135, 1200, 3075, 1},       // arrow strokes at the arc's ends
    {Kind::Line, 960, 3375, 1110, 3465, 1},
    {Kind::Line, 1560, 4920, 1560, 4440, 1},  // mark below the feet
    {Kind::Line, 1680, 4560, 2160, 4560, 1},  // H1
    {Kind::Line, 2280, 4680, 2280, 3480, 1},  // from the origin load's centre
    {Kind::Line, 1680, 4860, 2640, 4860, 1},  // H2
    {Kind::Line, 2760, 2640, 2760, 4920, 1},  // from the destination load's centre
    {Kind::Line, 3240, 3480, 2280, 3480, 1},
    {Kind::Line, 3120, 3600, 3120, 4320, 1},  // V1
    {Kind::Line, 3480, 2640, 2760, 2640, 1},
    {Kind::Line, 3480, 4320, 3480, 2760, 1},  // V2
};

// The stepped stand: lower step top at 3600, higher step top at 2760.
constexpr int kStand[][2] = {{2040, 4440}, {2040, 3600}, {2520, 3600}, {2520, 2760},
                             {3000, 2760}, {3000, 4440}, {2040, 4440}};

QPen PenOf(int width)
{
    QPen pen(Qt::black, width * kTwipsPerPixel);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

}  // namespace

void PaintWorkerDrawing(QPainter& painter, const QColor& background)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    for (const Element& e : kElements) {
        switch (e.kind) {
        case Kind::Line:
            painter.setPen(PenOf(e.width));
            painter.drawLine(e.a, e.b, e.c, e.d);
            break;
        case Kind::Circle:
            painter.setPen(PenOf(e.width));
            painter.drawEllipse(e.a, e.b, e.c, e.d);
            break;
        case Kind::Rect:
            painter.setPen(PenOf(e.width));
            painter.drawRect(e.a, e.b, e.c, e.d);
            break;
        case Kind::FilledSquare: painter.fillRect(e.a, e.b, e.c, e.d, background); break;
        }
    }
    QPolygon stand;
    for (const auto& p : kStand)
        stand << QPoint(p[0], p[1]);
    painter.setPen(PenOf(2));
    painter.drawPolyline(stand);
}

}  // namespace kaz
