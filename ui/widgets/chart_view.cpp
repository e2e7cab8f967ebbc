/*
 * Shows a chart model in a sunken white frame and repaints whenever the model or the stale flag
 * changes. Painting itself is handed to PaintChart, with the frame's inner rectangle as the area.
 */
#include "widgets/chart_view.h"

#include <QPainter>

#include "widgets/chart_painter.h"

namespace kaz {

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
    // Setting the same flag again schedules no repaint.
    if (m_stale == stale)
        return;
    m_stale = stale;
    update();
}

void ChartView::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    const QRect area = contentsRect();
    // An unusable model leaves only the white ground and the frame, and the veil is skipped too.
    if (area.isEmpty() || m_model.scaleWidth <= 0 || m_model.scaleHeight <= 0)
        return;
    QPainter p(this);
    PaintChart(p, area, m_model);
    if (m_stale)
        p.fillRect(area, QColor(255, 255, 255, 170));  // a veil over bars and grid
}

}  // namespace kaz
