#include "widgets/chart_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>

#include "layout/design_scale.h"

namespace kaz {

namespace {

QColor ColourOf(BarTone tone)
{
    switch (tone) {
    case BarTone::Governing: return {0, 0, 255};
    case BarTone::Other:
    case BarTone::Acceptable: return {0, 255, 0};
    case BarTone::Improve: return {255, 191, 0};
    case BarTone::Urgent: return {255, 0, 0};
    }
    return Qt::black;
}

// A bar cut at the scale's edge: a black arrow head at the edge and, left of it on a white
// ground, the value the bar stands for.
void PaintContinuation(QPainter& p, const QRect& bar, const QString& value, double unit)
{
    const auto px = [unit](int n) { return int(std::lround(n * unit)); };
    const int h = bar.height();
    const int head = std::max(px(3), h / 2);
    const QPolygon arrow({QPoint(bar.right() - head, bar.top()),
                          QPoint(bar.right(), bar.center().y()),
                          QPoint(bar.right() - head, bar.bottom())});
    p.save();
    p.setBrush(Qt::black);
    p.drawPolygon(arrow);
    QFont f = p.font();
    f.setPixelSize(std::max(px(6), std::min(h - px(2), px(12))));
    p.setFont(f);
    const int w = QFontMetrics(f, p.device()).horizontalAdvance(value) + px(4);
    const QRect text(bar.right() - head - px(2) - w, bar.top() + px(1), w, h - px(1));
    p.fillRect(text, Qt::white);
    p.setPen(Qt::black);
    p.drawText(text, Qt::AlignCenter, value);
    p.restore();
}

}  // namespace

void PaintChart(QPainter& p, const QRect& area, const ChartModel& model, double unit)
{
    if (area.isEmpty() || model.scaleWidth <= 0 || model.scaleHeight <= 0)
        return;
    const DesignScale scale(area, model.scaleWidth, model.scaleHeight);
    p.save();
    p.setClipRect(area);
    p.setPen(QPen(Qt::black, 0));
    // Lines and bars end on the pixels their rounded corners name, as in the design.
    for (const ChartLine& l : model.grid)
        p.drawLine(scale.X(l.x0), scale.Y(l.y0), scale.X(l.x1), scale.Y(l.y1));
    for (const ChartBar& b : model.bars) {
        // Corners given inclusively, as the chart's user scale means them; a bar far past
        // the scale is clipped by the painter.
        const double right = std::min(b.right, model.scaleWidth * 2);
        const QRect r(QPoint(scale.X(0), scale.Y(b.top)),
                      QPoint(scale.X(right), scale.Y(b.bottom)));
        p.fillRect(r, ColourOf(b.tone));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        if (!b.beyond.empty())
            PaintContinuation(p, r.adjusted(0, 0, -1, -1), QString::fromStdString(b.beyond), unit);
    }
    p.restore();
}

}  // namespace kaz
