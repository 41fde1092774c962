/*
 * Works out where two linear entities meet and rounds or bevels that corner in the plane.
 * sharpCorner puts both legs on the crossing of the unbounded lines, and fillet or chamfer then
 * moves the leg points along their keep directions; parallel entities go to cap instead when they
 * are filleted. The usual order is that the first entity runs into the corner and the second out
 * of it, and divergence is judged against that. trim comes last, since it cuts the entities at the
 * finished leg points.
 */
#include "fillet/lines/LuLineCorner.h"

#include "sdk/geometry/OdGeLine2d.h"
#include "sdk/geometry/OdGeLineSeg2d.h"
#include "sdk/geometry/OdGeRay2d.h"

namespace LuLines {
namespace {

double pointTolerance()
{
    return OdGeContext::gTol.equalPoint();
}

/// A pick on the corner itself keeps the usual side.
OdGeVector2d towardsPick(const OdGeVector2d& usual, const OdGePoint2d& corner, const OdGePoint2d& pick)
{
    return usual.dotProduct(pick - corner) < -pointTolerance() ? -usual : usual;
}

/// Both legs start where the lines cross.
Corner sharpCorner(const OdGeLinearEnt2d& line1, const OdGeLinearEnt2d& line2, const OdGePoint2d& pick1,
                   const OdGePoint2d& pick2)
{
    const auto apex = crossing(line1, line2);
    if (!apex)
        return {};
    return {Result::kSuccess,
            {*apex, towardsPick(-line1.direction(), *apex, pick1)},
            {*apex, towardsPick(line2.direction(), *apex, pick2)}};
}

/// The arc that carries on from a leg and bends to the side of `inwards`.
OdGeCircArc2d arcFrom(const Leg& leg, const OdGeVector2d& inwards, double radius, double sweep)
{
    // With keep (-1, 0) and inwards (0, 1) the cross product is -1, so the arc runs
    // counterclockwise and its centre lies in direction (0, 1) from the leg.
    const bool clockwise = leg.keep.crossProduct(inwards) > 0;
    const OdGeVector2d toCenter = clockwise ? leg.keep.perpVector() : -leg.keep.perpVector();
    return {leg.point + toCenter * radius, radius, 0, sweep, -toCenter, clockwise};
}

void roundOff(Corner& corner, double radius)
{
    const double sweep = (-corner.first.keep).angleTo(corner.second.keep);
    // The product is the arc's length. Where it vanishes the corner stays sharp and has no arc.
    if (radius <= pointTolerance() || radius * sweep <= pointTolerance())
        return;
    // Distance from the crossing to each tangent point: radius 2 at a right angle gives 2 *
    // tan(45°) = 2.
    const double setback = radius * std::tan(sweep / 2);
    corner.first.point += corner.first.keep * setback;
    corner.second.point += corner.second.keep * setback;
    corner.arc = arcFrom(corner.first, corner.second.keep, radius, sweep);
}

Corner cap(const OdGeLinearEnt2d& line1, const OdGeLinearEnt2d& line2, const OdGePoint2d& pick1,
           const OdGePoint2d& pick2)
{
    const OdGeVector2d along = line1.direction();
    // Picks in line with the first entity put both entities on one line, with no gap to bridge.
    if ((pick2 - pick1).isParallelTo(along))
        return {Result::kCoincident};
    if (line1.type() == OdGe::kLine2d)
        return {};

    // Only a segment has a second end to choose; a ray is capped at its start.
    const bool atEnd = line1.type() == OdGe::kLineSeg2d && line1.closestParamTo(pick1) > 0.5;
    const OdGePoint2d base = atEnd ? line1.endPoint() : line1.pointOnLine();
    const OdGeVector2d keep = atEnd ? -along : along;
    const auto foot = crossing(line2, OdGeLine2d(base, along.perpVector()));
    if (!foot)
        return {};
    // A half circle that touches both lines spans the gap: y = 0 and y = 4 give radius 2.
    const double radius = base.distanceTo(*foot) / 2;
    if (radius <= pointTolerance())
        return {Result::kCoincident};

    Corner corner{Result::kParallel, {base, keep}, {*foot, keep}};
    corner.arc = arcFrom(corner.first, *foot - base, radius, kPi);
    return corner;
}

/// Where a chamfer that leaves the first leg at an angle reaches the second line.
std::optional<OdGePoint2d> chamferEnd(const Corner& corner, const OdGeLinearEnt2d& line2, double angle)
{
    const bool secondOnLeft = corner.first.keep.crossProduct(corner.second.keep) > 0;
    // The heading starts out back towards the corner and turns to the second leg's side. At a
    // right angle, 45° from a point 2 along the first leg ends 2 along the second.
    const OdGeVector2d heading = (-corner.first.keep).rotateBy(secondOnLeft ? -angle : angle);
    const auto end = crossing(line2, OdGeLine2d(corner.first.point, heading));
    // Too wide an angle makes the lines cross behind the heading, which counts as no end.
    return end && heading.dotProduct(*end - corner.first.point) >= -pointTolerance() ? end : std::nullopt;
}

/// Null when nothing of the entity lies on the kept side of the leg's point.
LinearPtr keptPart(const OdGeLinearEnt2d& line, const Leg& leg)
{
    const bool forwards = leg.runsAlong(line);
    if (line.type() == OdGe::kLine2d || (line.type() == OdGe::kRay2d && forwards))
        return std::make_unique<OdGeRay2d>(leg.point, leg.keep);

    const OdGePoint2d start = line.pointOnLine();
    const OdGeVector2d step = line.evalPoint(1) - start;
    const double param = step.isZeroLength() ? 0 : step.dotProduct(leg.point - start) / step.lengthSqrd();
    // On a segment from 0 to 10, a leg at 12 has param 1.2: keeping the far side leaves nothing,
    // while keeping the near side lengthens the segment to 12.
    if (forwards ? param - 1 > kMargin : param < -kMargin)
        return nullptr;
    return forwards ? std::make_unique<OdGeLineSeg2d>(leg.point, line.endPoint())
                    : std::make_unique<OdGeLineSeg2d>(start, leg.point);
}

} // namespace

void Corner::reverse()
{
    std::swap(first, second);
    if (arc)
        arc->reverseParam();
}

std::optional<OdGePoint2d> crossing(const OdGeLinearEnt2d& line1, const OdGeLinearEnt2d& line2)
{
    const double sine = line1.direction().crossProduct(line2.direction());
    if (std::abs(sine) <= OdGeContext::gTol.equalVector())
        return std::nullopt;
    // Solved along the first line: from (0, 0) towards (1, 0), a vertical line through (3, -1) is
    // met at distance 3.
    const double distance = (line2.pointOnLine() - line1.pointOnLine()).crossProduct(line2.direction()) / sine;
    return line1.pointOnLine() + line1.direction() * distance;
}

Corner fillet(const OdGeLinearEnt2d& line1, const OdGeLinearEnt2d& line2, const OdGePoint2d& pick1,
              const OdGePoint2d& pick2, double radius)
{
    Corner corner =
        line1.isParallelTo(line2) ? cap(line1, line2, pick1, pick2) : sharpCorner(line1, line2, pick1, pick2);
    // kParallel from cap means that a half circle was built, whereas chamfer returns it with no
    // corner at all.
    if (corner.result == Result::kSuccess)
        roundOff(corner, radius);
    else if (corner.result != Result::kParallel)
        return corner;

    if (corner.first.runsAlong(line1) || !corner.second.runsAlong(line2))
        corner.result = Result::kDivergent;
    return corner;
}

Corner chamfer(const OdGeLinearEnt2d& line1, const OdGeLinearEnt2d& line2, const OdGePoint2d& pick1,
               const OdGePoint2d& pick2, const ChamferSize& size)
{
    if (size.byAngle && size.angle >= kPi - kMargin)
        return {Result::kInvalidAngle};
    if (line1.isParallelTo(line2))
        return {Result::kParallel};
    Corner corner = sharpCorner(line1, line2, pick1, pick2);
    if (!corner.isBuilt())
        return corner;

    corner.first.point += corner.first.keep * size.distance1;
    if (!size.byAngle)
        corner.second.point += corner.second.keep * size.distance2;
    else if (const auto end = chamferEnd(corner, line2, size.angle))
        corner.second.point = *end;
    else
        corner.result = Result::kInvalidAngle;
    return corner;
}

void trim(Corner& corner, const OdGeLinearEnt2d& line1, const OdGeLinearEnt2d& line2)
{
    // Both parts are made before either is stored, so a failure leaves the legs without a
    // half-finished trim.
    LinearPtr kept1 = keptPart(line1, corner.first);
    LinearPtr kept2 = keptPart(line2, corner.second);
    if (!kept1 || !kept2) {
        corner.result = Result::kTooShort;
        return;
    }
    corner.first.kept = std::move(kept1);
    corner.second.kept = std::move(kept2);
    // Replaces whatever fillet or chamfer had set. Only segments count as divergent here; a ray or
    // line may keep either side.
    const bool divergent = (line1.type() == OdGe::kLineSeg2d && corner.first.runsAlong(line1)) ||
                           (line2.type() == OdGe::kLineSeg2d && !corner.second.runsAlong(line2));
    corner.result = divergent ? Result::kDivergent : Result::kSuccess;
}

} // namespace LuLines
