/*
 * Finds where the centre of a tangent circle can lie and builds fillet arcs from that. The centre
 * keeps a fixed distance from each circle or line, so it lies where the offset paths cross, and
 * each crossing becomes a Touch with its two touching points. shorterArc and arcsFromFirst then
 * turn a Touch into arcs, both judging the turn between the touching points by its signed sine.
 */
#include "fillet/arcs/LuTangentArcs.h"

#include "fillet/LuGeometry.h"

namespace LuTangentArcs {
namespace {

/// The point tolerance for a figure of this circle's size and place.
double toleranceNear(const OdGeCircArc3d& circle)
{
    const double forSize = OdGeContext::gTol.equalPoint() * std::max(1.0, circle.radius());
    return LuGeometry::FixTolerance(forSize, circle.center().asVector().length());
}

/// Where a circle is touched by the fillet whose centre lies at a signed distance from the circle's.
OdGePoint3d touchOn(const OdGeCircArc3d& circle, const OdGePoint3d& center, double distance)
{
    // A negative distance means that the fillet encloses the circle and touches it on the far
    // side. For a circle of radius 3 and an offset of -5 the centres are 2 apart, and the touching
    // point lies 3 beyond the circle's centre, which is 5 from the fillet's.
    return circle.center() + (center - circle.center()).normal() * std::copysign(circle.radius(), distance);
}

double sineOf(const Touch& touch, const OdGeVector3d& normal)
{
    return (touch.onFirst - touch.center)
        .normal()
        .crossProduct((touch.onSecond - touch.center).normal())
        .dotProduct(normal);
}

OdGeCircArc3d arcFrom(const OdGePoint3d& start, const OdGePoint3d& end, const OdGePoint3d& center, double radius,
                      const OdGeVector3d& normal)
{
    // The sweep is the plain angle between both radii, at most a half turn, so the normal must be
    // the one about which start to end is the short way.
    return {center, normal, (start - center).normal(), radius, 0, (start - center).angleTo(end - center)};
}

} // namespace

std::vector<Touch> betweenCircles(const OdGeCircArc3d& first, double firstOffset, const OdGeCircArc3d& second,
                                  double secondOffset)
{
    const double firstDistance = first.radius() + firstOffset;
    const double secondDistance = second.radius() + secondOffset;
    const OdGeVector3d normal = first.normal();
    // A path shrunk to a point would leave touchOn without a direction.
    if (std::abs(firstDistance) <= kZero || std::abs(secondDistance) <= kZero || !normal.isParallelTo(second.normal()))
        return {};

    const OdGeCircArc3d firstPath(first.center(), normal, std::abs(firstDistance));
    const OdGeCircArc3d secondPath(second.center(), normal, std::abs(secondDistance));
    std::vector<Touch> touches;
    for (const OdGeIntersection3d& meeting : firstPath.intersectWith(secondPath)) {
        touches.push_back({meeting.point, touchOn(first, meeting.point, firstDistance),
                           touchOn(second, meeting.point, secondDistance)});
    }
    return touches;
}

std::vector<Touch> betweenCircleAndLine(const OdGeCircArc3d& circle, const Line& line, const OdGePoint3d& pickOnCircle,
                                        const OdGePoint3d& pickOnLine, double radius)
{
    const double tolerance = toleranceNear(circle);
    const bool inside = pickOnLine.distanceTo(circle.center()) < circle.radius() - tolerance;
    const double distance = circle.radius() + (inside ? -radius : radius);

    // Left of the line is the positive side for side and height. For a circle of radius 5 around
    // the origin, the line y = 6 along X, the circle picked at (0,5) and a radius of 1, distance
    // is 6, side -1 and height 5. The centres are then (-3.32,5) and (3.32,5), as the root of 1
    // times 11 is 3.32.
    const OdGeVector3d left = circle.normal().crossProduct(line.direction);
    const double side = left.dotProduct(pickOnCircle - line.point) >= -tolerance ? radius : -radius;
    const double height = left.dotProduct(line.point - circle.center()) + side;
    if (distance <= tolerance || std::abs(height) > distance + tolerance)
        return {};

    const auto touchAt = [&](double along) -> Touch {
        const OdGePoint3d center = circle.center() + left * height + line.direction * along;
        return {center, touchOn(circle, center, distance), center - left * side};
    };
    // Near tangency both centres merge into one; this also keeps the root below from a negative
    // argument.
    if (std::abs(height) >= distance - tolerance)
        return {touchAt(0)};
    const double along = std::sqrt((distance - height) * (distance + height));
    return {touchAt(-along), touchAt(along)};
}

OdGeCircArc3d shorterArc(const Touch& touch, double radius, const OdGeVector3d& normal)
{
    return sineOf(touch, normal) < -kZero ? arcFrom(touch.onSecond, touch.onFirst, touch.center, radius, normal)
                                          : arcFrom(touch.onFirst, touch.onSecond, touch.center, radius, normal);
}

std::vector<OdGeCircArc3d> arcsFromFirst(const Touch& touch, double radius, const OdGeVector3d& normal)
{
    // Coinciding points have a sine of 0 as well and would pass for a half turn.
    if (touch.onFirst.isEqualTo(touch.onSecond))
        return {};
    const double sine = sineOf(touch, normal);
    std::vector<OdGeCircArc3d> arcs;
    // A half turn satisfies both tests and gives one arc to each side.
    if (sine >= -kZero)
        arcs.push_back(arcFrom(touch.onFirst, touch.onSecond, touch.center, radius, normal));
    if (sine <= kZero)
        arcs.push_back(arcFrom(touch.onFirst, touch.onSecond, touch.center, radius, -normal));
    return arcs;
}

OdGeVector3d directionAt(const OdGeCircArc3d& arc, const OdGePoint3d& point)
{
    return arc.normal().crossProduct(point - arc.center()).normal();
}

} // namespace LuTangentArcs
