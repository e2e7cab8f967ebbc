#include "widgets/chart_view.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

#include "layout/design_scale.h"

namespace kaz {

namespace {

QColor ToColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// A bar cut at the scale's edge: a black arrow head at the edge and, left of it on a white
// ground, the value the bar stands for.
void PaintContinuation(QPainter& p, const QRect& bar, const QString& value)
{
    const int h = bar.height();
    const int head = std::max(3, h / 2);
    const QPolygon arrow({QPoint(bar.right() - head, bar.top()),
                          QPoint(bar.right(), bar.center().y()),
                          QPoint(bar.right() - head, bar.bottom())});
    p.save();
    p.setBrush(Qt::black);
    p.drawPolygon(arrow);
    QFont f = p.font();
    f.setPixelSize(std::max(6, std::min(h - 2, 12)));
    p.setFont(f);
    const int w = QFontMetrics(f).horizontalAdvance(value) + 4;
    const QRect text(bar.right() - head - 2 - w, bar.top() + 1, w, h - 1);
    p.fillRect(text, Qt::white);
    p.setPen(Qt::black);
    p.drawText(text, Qt::AlignCenter, value);
    p.restore();
}

}  // namespace

ChartView::ChartView(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void ChartView::SetModel(ChartModel model)
{
    m_model = std::move(model);
    update();
}

void ChartView::SetStale(bool stale)
{
    if (m_stale == stale)
        return;
    m_stale = stale;
    update();
}

void ChartView::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    const QRect area = contentsRect();
    if (area.isEmpty() || m_model.scaleWidth <= 0 || m_model.scaleHeight <= 0)
        return;
    const DesignScale scale(area, m_model.scaleWidth, m_model.scaleHeight);
    QPainter p(this);
    p.setClipRect(area);
    p.setPen(QPen(Qt::black, 0));
    // Lines and bars end on the pixels their rounded corners name, as in the design.
    for (const ChartLine& l : m_model.grid)
        p.drawLine(scale.X(l.x0), scale.Y(l.y0), scale.X(l.x1), scale.Y(l.y1));
    for (const ChartBar& b : m_model.bars) {
        // Corners given inclusively, as the chart's user scale means them; a bar far past
        // the scale is clipped by the painter.
        const double right = std::min(b.right, m_model.scaleWidth * 2);
        const QRect r(QPoint(scale.X(0), scale.Y(b.top)),
                      QPoint(scale.X(right), scale.Y(b.bottom)));
        p.fillRect(r, ToColor(b.fill));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        if (!b.beyond.empty())
            PaintContinuation(p, r.adjusted(0, 0, -1, -1), QString::fromStdString(b.beyond));
    }
    if (m_stale)
        p.fillRect(area, QColor(255, 255, 255, 170));  // a veil over bars and grid
}

}  // namespace kaz
