#pragma once

#include <QFrame>

#include "report/display_model.h"

namespace kaz {

// A white picture area that paints one chart model: the model's user scale is mapped onto
// the area inside the frame, grid lines first, then each bar filled and framed in black.
// What the chart contains is decided in report/; this only draws it.
class ChartView : public QFrame {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent);

    void SetModel(ChartModel model);
    const ChartModel& Model() const { return m_model; }
    // A chart computed before text typed since: drawn faded until the next calculation.
    void SetStale(bool stale);
    bool Stale() const { return m_stale; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChartModel m_model;
    bool m_stale = false;
};

}  // namespace kaz
