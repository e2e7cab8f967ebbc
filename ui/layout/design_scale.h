#pragma once

#include <QRect>
#include <QTransform>
#include <cmath>

namespace kaz {

// A drawing written in its own units (a window's twips, a chart's user scale such as 4 x 1)
// shown on an area of pixels. Every design painted in the windows goes through it: a drawing
// painted whole in its units sets the painter's transform; a shape that must begin and end
// on whole pixels (a chart bar framed at both corners) takes its corners from X and Y,
// rounded half up, which is where the transform puts them.
class DesignScale {
public:
    DesignScale(const QRect& area, double unitsWide, double unitsHigh)
        : m_area(area), m_sx(area.width() / unitsWide), m_sy(area.height() / unitsHigh)
    {}

    QTransform Transform() const
    {
        return QTransform(m_sx, 0, 0, m_sy, m_area.left(), m_area.top());
    }
    int X(double x) const { return m_area.left() + int(std::floor(x * m_sx + 0.5)); }
    int Y(double y) const { return m_area.top() + int(std::floor(y * m_sy + 0.5)); }

private:
    QRect m_area;
    double m_sx, m_sy;
};

}  // namespace kaz
