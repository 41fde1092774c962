#pragma once

#include <QLineF>
#include <QPolygonF>
#include <QRectF>

#include <optional>

/// Cutting shapes in pixels to a rectangle, which may have no width or height.
namespace OdGi {

/// Narrows the parameters of a line to those at which `value + parameter * slope` is not negative.
/// False when none is left.
bool keepPositive(double value, double slope, double& start, double& end);

std::optional<QLineF> clipped(const QLineF& line, const QRectF& rectangle);
/// Where the loop leaves the rectangle, the result runs along the border.
QPolygonF clipped(const QPolygonF& loop, const QRectF& rectangle);

inline bool contains(const QRectF& rectangle, const QPointF& point)
{
    return point.x() >= rectangle.left() && point.x() <= rectangle.right() && point.y() >= rectangle.top() &&
           point.y() <= rectangle.bottom();
}

inline bool overlap(const QRectF& a, const QRectF& b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

/// Keeps the part of a closed loop on which `height` is not negative.
template <class Loop, class Height>
Loop cutLoop(const Loop& loop, Height height)
{
    Loop kept;
    if (loop.empty())
        return kept;
    auto previous = loop.back();
    for (const auto& point : loop) {
        const double before = height(previous);
        const double here = height(point);
        if ((before < 0) != (here < 0))
            kept.push_back(previous + (point - previous) * (before / (before - here)));
        if (here >= 0)
            kept.push_back(point);
        previous = point;
    }
    return kept;
}

} // namespace OdGi
