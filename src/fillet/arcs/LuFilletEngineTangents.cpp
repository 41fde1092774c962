/*
 * Finds the fillet arc of a given radius between two circles, two arcs, two lines, or a circle and
 * a line. The curved cases take candidate centres and touching points from LuTangentArcs and let
 * the picks choose among them, while two lines are solved directly by trigonometry. Results go out
 * through reference parameters, which hold a fillet only after kBuilt or true. Some failures are
 * reported to the user here and others only returned, so callers have to know which. The last
 * three methods are small tests on points along or beside a line.
 */
#include "fillet/LuFilletEngine.h"
#include "fillet/LuGeometry.h"
#include "fillet/arcs/LuTangentArcs.h"
#include "sdk/geometry/OdGeLine3d.h"
#include "sdk/geometry/OdGeLineSeg3d.h"

using namespace LuTangentArcs;

namespace {

/// Every way in which a circle of the radius touches both: from outside first.
std::vector<Touch> allTouches(const OdGeCircArc3d& first, const OdGeCircArc3d& second, double radius)
{
    // A positive offset puts the centre outside a circle, a negative one inside: for a circle of
    // radius 5 and a fillet of radius 2 the centre lies 7 or 3 from the circle's centre. The order
    // matters to getArcTan2Arcs, where the first of equal candidates wins.
    std::vector<Touch> all;
    for (const double secondOffset : {radius, -radius}) {
        for (const double firstOffset : {radius, -radius}) {
            const std::vector<Touch> touches = betweenCircles(first, firstOffset, second, secondOffset);
            all.insert(all.end(), touches.begin(), touches.end());
        }
    }
    return all;
}

// A point on the circle itself counts as enclosed.
bool encloses(const OdGeCircArc3d& circle, const OdGePoint3d& point)
{
    return point.distanceTo(circle.center()) <= circle.radius();
}

/// The centre nearest to the way from a pick to a circle's centre; of two equally near, that nearer to the other pick.
std::optional<Touch> nearestToPicks(const std::vector<Touch>& touches, const OdGeCircArc3d& circle1,
                                    const OdGeCircArc3d& circle2, const OdGePoint3d& point1, const OdGePoint3d& point2)
{
    const double rounding = LuGeometry::FixTolerance(kZero * std::max({1.0, circle1.radius(), circle2.radius()}),
                                                     circle1.center().asVector().length());
    std::optional<Touch> chosen;
    double least = std::numeric_limits<double>::infinity();
    for (const Touch& touch : touches) {
        // For circles of radius 3 around (0,0) and (10,0) and a fillet of radius 4, the centres
        // are (5,4.9) and (5,-4.9). Both lie outside the first circle, so the way runs from point1
        // to (10,0). With point1 at (0,3) they are about 3.3 and 6.1 away from it, and the upper
        // one is chosen.
        const bool inFirst = encloses(circle1, touch.center);
        const OdGeLineSeg3d way(inFirst ? point2 : point1, (inFirst ? circle1 : circle2).center());
        const OdGePoint3d& otherPick = inFirst ? point1 : point2;
        const double distance = way.distanceTo(touch.center);
        // Centres that mirror each other across the way differ by rounding alone, so a plain
        // comparison would pick one at random.
        const bool tie = chosen && std::abs(distance - least) <= rounding;
        if (tie ? touch.center.distanceTo(otherPick) < chosen->center.distanceTo(otherPick) : distance < least) {
            chosen = touch;
            least = distance;
        }
    }
    return chosen;
}

OdDbArcPtr entityOf(const OdGeCircArc3d& geometry)
{
    const OdDbArcPtr arc = OdDbArc::createObject();
    arc->setFrom(geometry);
    return arc;
}

/// How far a pick lies from the fillet, along its arc as the fillet would leave it.
double wayToFillet(const OdGeCircArc3d& source, const OdGePoint3d& pick, const OdDbArcPtr& fillet,
                   const OdGePoint3d& tangent)
{
    // The trim is tried on a copy, so the source stays whole while candidates are compared. It
    // uses the same updateArc as the final trim, so the measured way fits the arc the user will
    // get.
    const OdDbArcPtr trimmed = entityOf(source);
    CLuFilletEngine::updateArc(trimmed, fillet, tangent);
    return LuGeometry::getDist(trimmed, pick, tangent);
}

} // namespace

int CLuFilletEngine::getArcTan2Circles(const OdGeCircArc3d& circle1, const OdGeCircArc3d& circle2,
                                       const OdGePoint3d& point1, const OdGePoint3d& point2, double radius,
                                       OdDbArcPtr& arc, OdGePoint3d& tangent1, OdGePoint3d& tangent2)
{
    // A circle as large as the fillet is refused, since its inner offset would shrink the path of
    // the centre to a point.
    const auto isUsable = [&](const OdGeCircArc3d& circle) {
        return circle.radius() > kZero && std::abs(circle.radius() - radius) > kZero;
    };
    if (!isUsable(circle1) || !isUsable(circle2) || allTouches(circle1, circle2, radius).empty())
        return kUnusable;

    // A pick on the other circle that lies inside this one asks for a fillet inside this one. With
    // radii 10 and 2, a fillet of radius 1 and only the second pick enclosed, the centre lies 9
    // from the first centre and 3 from the second.
    const std::vector<Touch> touches = betweenCircles(circle1, encloses(circle1, point2) ? -radius : radius, circle2,
                                                      encloses(circle2, point1) ? -radius : radius);
    const std::optional<Touch> touch = nearestToPicks(touches, circle1, circle2, point1, point2);
    // Touching points that coincide leave no arc to draw. With a radius of 0 they are the meeting
    // point itself, so the test is skipped; then the tangents are set and arc stays untouched.
    if (!touch || (radius != 0 && touch->onFirst.isEqualTo(touch->onSecond)))
        return kNoFillet;

    tangent1 = touch->onFirst;
    tangent2 = touch->onSecond;
    if (radius != 0) {
        // A normal along Z in either sense becomes plus Z, so flat fillets share one orientation.
        // The touching points go in swapped, which makes a half turn start on the second circle.
        const bool flat = circle1.normal().isParallelTo(OdGeVector3d::kZAxis);
        arc = entityOf(
            shorterArc({touch->center, tangent2, tangent1}, radius, flat ? OdGeVector3d::kZAxis : circle1.normal()));
    }
    return kBuilt;
}

int CLuFilletEngine::getArcTan2Arcs(const OdGeCircArc3d& arc1, const OdGeCircArc3d& arc2, const OdGePoint3d& point1,
                                    const OdGePoint3d& point2, double radius, OdGeCircArc3d& fillet,
                                    OdGePoint3d& tangent1, OdGePoint3d& tangent2)
{
    if (arc1.radius() <= kZero || arc2.radius() <= kZero)
        return kUnusable;

    std::optional<OdGeCircArc3d> chosen;
    double least = std::numeric_limits<double>::max();
    // Each candidate is rated by the summed way from both picks to their tangents along the
    // trimmed arcs. Half turns come as two candidates that differ in direction, and the trim tells
    // them apart.
    for (const Touch& touch : allTouches(arc1, arc2, radius)) {
        for (const OdGeCircArc3d& candidate : arcsFromFirst(touch, radius, arc1.normal())) {
            const OdDbArcPtr entity = entityOf(candidate);
            const double way =
                wayToFillet(arc1, point1, entity, touch.onFirst) + wayToFillet(arc2, point2, entity, touch.onSecond);
            if (way < least) {
                chosen = candidate;
                least = way;
            }
        }
    }
    if (!chosen) {
        // Only this failure is reported; arcs with no radius return kUnusable in silence.
        reportNoValidFillet(radius);
        return kNoFillet;
    }
    fillet = *chosen;
    // The candidates run from the first arc to the second, so the ends of the fillet are the
    // tangents in that order.
    tangent1 = fillet.startPoint();
    tangent2 = fillet.endPoint();
    return kBuilt;
}

int CLuFilletEngine::getArcTan2Line(const OdGeLineSeg3d& line1, const OdGeLineSeg3d& line2, const OdGePoint3d& point1,
                                    const OdGePoint3d& point2, double radius, OdGeCircArc3d& fillet,
                                    OdGePoint3d& tangent1, OdGePoint3d& tangent2)
{
    const auto isPickedOn = [](const OdGeLineSeg3d& line, const OdGePoint3d& point) {
        return line.length() > kZero &&
               line.distanceTo(point) <= LuGeometry::FixTolerance(kZero, point.asVector().length());
    };
    if (!isPickedOn(line1, point1) || !isPickedOn(line2, point2) || line1.direction().isParallelTo(line2.direction()))
        return kUnusable;
    const std::vector<OdGeIntersection3d> meetings = line1.intersectWith(line2, OdGe::kExtendBoth);
    if (meetings.empty())
        return kNoFillet;
    const OdGePoint3d corner = meetings.front().point;
    // A pick on the corner gives no direction along its line, so it cannot tell which leg is
    // meant.
    if (corner.isEqualTo(point1) || corner.isEqualTo(point2) || radius <= kZero)
        return kUnusable;

    // The unit vector from the corner to the picked side, whichever way the segment itself was
    // drawn.
    const auto towards = [&](const OdGeLineSeg3d& line, const OdGePoint3d& pick) {
        return line.direction() * std::copysign(1.0, line.direction().dotProduct(pick - corner));
    };
    const OdGeVector3d leg1 = towards(line1, point1);
    const OdGeVector3d leg2 = towards(line2, point2);
    const double halfAngle = leg1.angleTo(leg2) / 2;
    // With legs along X and Y from the origin and a radius of 2, the half angle is 45 degrees and
    // the setback 2. The centre lies 2.83 out on the bisector at (2,2), and the tangents are (2,0)
    // and (0,2).
    const double setback = radius / std::tan(halfAngle);
    const OdGePoint3d center = corner + (leg1 + leg2).normal() * (radius / std::sin(halfAngle));

    tangent1 = corner + leg1 * setback;
    tangent2 = corner + leg2 * setback;
    // About this normal the turn from tangent1 to tangent2 is counter-clockwise and under a half
    // turn, so the fillet starts on the first line.
    fillet = shorterArc({center, tangent1, tangent2}, radius, leg2.crossProduct(leg1).normal());
    return kBuilt;
}

bool CLuFilletEngine::getArcTanCircleLine(OdGeCircArc3d arc, const OdGeLineSeg3d& line, const OdGePoint3d& pointOnArc,
                                          const OdGePoint3d& pointOnLine, double radius, OdGeCircArc3d& fillet,
                                          OdGePoint3d& tangentOnArc, OdGePoint3d& tangentOnLine,
                                          const OdGeMatrix3d& toPlane)
{
    const OdGeVector3d normal = (toPlane.inverse() * OdGeVector3d::kZAxis).normal();
    // The work is done in the plane through the arc's centre. The line's start needs no
    // projection, as only its offset along a vector in that plane is used; the pick does, as its
    // distance from the centre is measured.
    const OdGePlane plane(arc.center(), normal);
    const bool sharp = radius <= OdGeContext::gTol.equalPoint();
    const std::vector<Touch> touches = betweenCircleAndLine(
        {arc.center(), normal, arc.radius()}, {line.startPoint(), line.direction().orthoProject(normal).normal()},
        pointOnArc, pointOnLine.orthoProject(plane), sharp ? 0 : radius);
    if (touches.empty())
        reportNoValidFillet(sharp ? 0 : radius);
    // A sharp corner returns false even when the two meet, as there is no arc to hand out. The
    // search then serves only to report a line that misses the circle.
    if (touches.empty() || sharp)
        return false;

    // The first centre keeps its place unless the last is nearer by more than the tolerance, so
    // equal distances give a steady choice.
    const bool lastIsNearer = pointOnLine.distanceTo(touches.front().center) >
                              pointOnLine.distanceTo(touches.back().center) + OdGeContext::gTol.equalPoint();
    const Touch& touch = lastIsNearer ? touches.back() : touches.front();
    if (touch.onFirst.isEqualTo(touch.onSecond)) {
        reportNoValidFillet(radius);
        return false;
    }
    fillet = shorterArc(touch, radius, normal);
    tangentOnArc = touch.onFirst;
    tangentOnLine = touch.onSecond;
    return true;
}

bool CLuFilletEngine::isValidRadiusFillet(const OdGeLineSeg3d& segment, const OdGePoint3d& point,
                                          const OdGePoint3d& stretchTo, double radius)
{
    // The far end stays and the near one is stretched: for a segment from 0 to 10 and a target at
    // 12, the segment becomes 0 to 12. A target that is no farther from either end than the length
    // changes nothing.
    OdGePoint3d start = segment.startPoint();
    OdGePoint3d end = segment.endPoint();
    if (start.distanceTo(stretchTo) > segment.length())
        end = stretchTo;
    else if (end.distanceTo(stretchTo) > segment.length())
        start = stretchTo;

    // A point on the line lies between the ends when neither end is farther from it than the other
    // end. On 0 to 12, a point at 11 passes and one at 13 does not.
    const bool valid = std::max(start.distanceTo(point), end.distanceTo(point)) <= start.distanceTo(end);
    if (!valid)
        reportNoValidFillet(radius);
    return valid;
}

bool CLuFilletEngine::lineIsPointOnSameSide(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& reference,
                                            const OdGePoint3d& point, OdGeVector3d* along, OdGeVector3d* across)
{
    // Equal points define no line; the output vectors are then left unset.
    if (a == b)
        return false;
    const OdGeVector3d line = a - b;
    // The reference is split into a part along the line and a part across it. For a line from
    // (0,0) to (4,0) and a reference at (1,2) these are (1,0) and (0,2), so (3,5) is on the same
    // side and (3,-1) is not. A point on the line counts as on the same side.
    const OdGeVector3d parallel = line * (line.dotProduct(reference - a) / line.lengthSqrd());
    const OdGeVector3d perpendicular = reference - a - parallel;
    if (along)
        *along = parallel;
    if (across)
        *across = perpendicular;
    return perpendicular.dotProduct(point - a) >= 0;
}

const OdGePoint3d& CLuFilletEngine::lineGetSelPointStartEnd(const OdGePoint3d& start, const OdGePoint3d& end,
                                                            const OdGePoint3d& reference, const OdGePoint3d& pick)
{
    // The result refers to one of the arguments, so the caller's points must outlive it.
    return (pick - reference).isCodirectionalTo(start - reference) ? start : end;
}
