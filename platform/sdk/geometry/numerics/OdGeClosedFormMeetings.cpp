/*
 * Computes where two curves, each a line or a circle, may meet, by direct formulas instead of
 * iteration. The entry point picks a formula by curve type; two circles in different planes are
 * reduced to a line and a circle. Results are candidates: some branches return a nearest point
 * even when the curves stay apart, and the ends of arcs are not consulted. Where directions or
 * centres coincide, mayOverlap is set in place of points.
 */
#include "sdk/geometry/numerics/OdGeMeetings.h"

#include "sdk/geometry/OdGeCircArc3d.h"
#include "sdk/geometry/OdGeLine3d.h"

namespace OdGe {
namespace {

Meetings meet(const OdGeLinearEnt3d& first, const OdGeLinearEnt3d& second, const OdGeTol& tol)
{
    const OdGeVector3d across = first.direction().crossProduct(second.direction());
    if (across.isZeroLength(tol))
        return {.mayOverlap = true};
    const OdGeVector3d between = second.pointOnLine() - first.pointOnLine();
    // Solves for the first line's parameter. From (0,0,0) along x, against (2,-1,0) along y, it
    // gives 2 and the point (2,0,0). For skew lines this is the first line's point nearest the
    // second.
    const double along = between.crossProduct(second.direction()).dotProduct(across) / across.lengthSqrd();
    return {{first.pointOnLine() + first.direction() * along}};
}

Meetings meet(const OdGeLinearEnt3d& line, const OdGeCircArc3d& circle, double reach)
{
    Meetings meetings;
    const OdGePoint3d foot = line.closestPointTo(circle.center(), true);
    const double distance = foot.distanceTo(circle.center());
    // Within reach of touching, or beyond the circle, the foot alone is the candidate. This also
    // keeps the root below from a negative argument.
    if (distance >= circle.radius() - reach) {
        meetings.points = {foot};
    } else {
        // The factored form keeps digits when distance is close to the radius; radius 5 at
        // distance 3 gives sqrt(2 * 8) = 4. It counts on a direction of unit length.
        const OdGeVector3d halfChord =
            line.direction() * std::sqrt((circle.radius() - distance) * (circle.radius() + distance));
        meetings.points = {foot - halfChord, foot + halfChord};
    }
    // Those are the points on the circle's sphere, which a line that pierces its plane may only graze.
    if (OdGePoint3d pierced; circle.plane()->project(foot, line.direction(), pierced))
        meetings.points.push_back(pierced);
    return meetings;
}

Meetings meetInOnePlane(const OdGeCircArc3d& first, const OdGeCircArc3d& second, double reach)
{
    // Any offset along the normal is dropped, so the circles are treated as lying in the first
    // one's plane.
    const OdGeVector3d between = (second.center() - first.center()).orthoProject(first.normal());
    const double d = between.length(), a = first.radius(), b = second.radius();
    if (d <= reach)
        return {.mayOverlap = true};

    const OdGeVector3d axis = between / d;
    // The distance from the first centre to the common chord, negative when the chord lies behind
    // that centre. Radii 3 and 4 with centres 5 apart give 1.8 here and a height of 2.4 below.
    const double along = (d + (a - b) * (a + b) / d) / 2;
    if (d >= a + b - reach || d <= std::abs(a - b) + reach)
        return {{first.center() + axis * std::copysign(a, along)}};
    // Heron's product keeps its digits when the radii differ greatly.
    const double height = std::sqrt((a + b - d) * (a + b + d) * (d - (a - b)) * (d + (a - b))) / (2 * d);
    const OdGeVector3d aside = first.normal().crossProduct(axis) * height;
    return {{first.center() + (axis * along - aside), first.center() + (axis * along + aside)}};
}

Meetings meet(const OdGeCircArc3d& first, const OdGeCircArc3d& second, double reach, const OdGeTol& tol)
{
    // The direction of the line in which the two planes meet. Moving the first centre within its
    // own plane, at right angles to that line, onto the second plane gives a point on it.
    const OdGeVector3d crease = first.normal().crossProduct(second.normal());
    OdGePoint3d onCrease;
    if (crease.isZeroLength(tol) ||
        !second.plane()->project(first.center(), crease.normal().crossProduct(first.normal()), onCrease, tol))
        return meetInOnePlane(first, second, reach);
    // Of the second circle only its plane has been used, so these points lie on that plane but not
    // necessarily on that circle.
    return meet(OdGeLine3d(onCrease, crease), first, reach);
}

} // namespace

// Both curves must be circular arcs or linear entities: any type other than kCircArc3d is cast to
// a line unchecked.
Meetings closedFormMeetings(const OdGeCurve3d& first, const OdGeCurve3d& second, double reach, const OdGeTol& tol)
{
    const auto line = [](const OdGeCurve3d& curve) -> auto&
    {
        return static_cast<const OdGeLinearEnt3d&>(curve);
    };
    const auto circle = [](const OdGeCurve3d& curve) -> auto&
    {
        return static_cast<const OdGeCircArc3d&>(curve);
    };
    if (first.type() == kCircArc3d)
        return second.type() == kCircArc3d ? meet(circle(first), circle(second), reach, tol)
                                           : meet(line(second), circle(first), reach);
    return second.type() == kCircArc3d ? meet(line(first), circle(second), reach)
                                       : meet(line(first), line(second), tol);
}

} // namespace OdGe
