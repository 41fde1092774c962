/*
 * Cuts lines and polygons to a rectangle, treating each border as a signed distance that must not
 * be negative. A line narrows one range of parameters border by border in keepPositive; a polygon
 * goes through cutLoop once per border, and comes back empty if the result is not finite.
 */
#include "sdk/graphics/OdGiClipping.h"

#include <algorithm>
#include <cmath>

bool OdGi::keepPositive(double value, double slope, double& start, double& end)
{
    if (!std::isfinite(value) || !std::isfinite(slope))
        return false;
    if (slope == 0)
        return value >= 0;
    // A rising value bounds the start, a falling one the end: -2 with a slope of 4 is kept from
    // 0.5 on.
    if (slope > 0)
        start = std::max(start, -value / slope);
    else
        end = std::min(end, -value / slope);
    return start <= end;
}

std::optional<QLineF> OdGi::clipped(const QLineF& line, const QRectF& rectangle)
{
    double start = 0;
    // An end still at 1 returns p2 itself, free of rounding.
    double end = 1;
    if (keepPositive(line.x1() - rectangle.left(), line.dx(), start, end) &&
        keepPositive(rectangle.right() - line.x1(), -line.dx(), start, end) &&
        keepPositive(line.y1() - rectangle.top(), line.dy(), start, end) &&
        keepPositive(rectangle.bottom() - line.y1(), -line.dy(), start, end))
        return QLineF(line.pointAt(start), end == 1 ? line.p2() : line.pointAt(end));
    return std::nullopt;
}

QPolygonF OdGi::clipped(const QPolygonF& loop, const QRectF& rectangle)
{
    if (std::ranges::all_of(loop, [&](const QPointF& point) { return contains(rectangle, point); }))
        return loop;
    QPolygonF kept = cutLoop(loop, [&](const QPointF& point) { return point.x() - rectangle.left(); });
    kept = cutLoop(kept, [&](const QPointF& point) { return rectangle.right() - point.x(); });
    kept = cutLoop(kept, [&](const QPointF& point) { return point.y() - rectangle.top(); });
    kept = cutLoop(kept, [&](const QPointF& point) { return rectangle.bottom() - point.y(); });
    const auto isFinite = [](const QPointF& point) { return std::isfinite(point.x() + point.y()); };
    return std::ranges::all_of(std::as_const(kept), isFinite) ? kept : QPolygonF();
}
