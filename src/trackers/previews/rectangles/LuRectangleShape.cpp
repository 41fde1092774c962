/*
 * Derives the side vectors and the missing corners of a rectangle from picked points, and turns
 * them into a closed run of vertices. The work passes through the command record:
 * completeFromPoints writes the sides and corners into it, and outlineOf reads them from there, so
 * the record must be filled first. A caller that has only two corners and an angle can do without
 * the record by joining sidesOf and plainOutline. The functions keep no state between calls.
 */
#include "trackers/previews/rectangles/LuRectangleShape.h"

#include "sdk/geometry/OdGePlane.h"
#include "trackers/previews/rectangles/RectangCommandData.h"

#include <algorithm>
#include <numbers>

namespace LuRectangleShape {
namespace {

using Data = RECTANG_COMMAND_DATA;

// The bulge of an arc is the tangent of a quarter of its angle: for 90 degrees, tan 22.5° = √2 −
// 1, about 0.414.
constexpr double kQuarterCircleBulge = std::numbers::sqrt2 - 1;

// `unit` must have length one, as the dot product serves directly as the length: (3, 4) along (1,
// 0) gives (3, 0).
OdGeVector3d partAlong(const OdGeVector3d& vector, const OdGeVector3d& unit)
{
    return unit * vector.dotProduct(unit);
}

/// The part of a vector that stands at right angles on a side, within the plane.
OdGeVector3d partAcross(const OdGeVector3d& vector, const OdGeVector3d& side, const OdGePlane& plane)
{
    // The sign of the cross product does not matter, since the unit vector enters the result
    // twice.
    return partAlong(vector, plane.normal().crossProduct(side).normal(OdGeContext::gTol));
}

bool cutsCorners(const Data& data)
{
    constexpr double kSlack = 1e-10;
    if (data.mode == Data::kParallelogram || (data.chamfer1 == 0 && data.chamfer2 == 0 && data.fillet == 0))
        return false;
    const double shorterSide = std::min(data.sideA.length(), data.sideB.length());
    // The first test keeps sides without a direction away from withCutCorners, which normalizes
    // them. The slack lets cuts that use up the whole side pass despite rounding: a fillet of 5
    // still fits a side of 10.
    return shorterSide > OdGeContext::gTol.equalVector() + kSlack &&
           shorterSide >= std::max(data.chamfer1 + data.chamfer2, 2 * data.fillet) - kSlack;
}

/// Each side loses `atStart` and `atEnd` of its length, and a segment of the given bulge joins it to the next.
Outline withCutCorners(const Outline& corners, double atStart, double atEnd, double bulge)
{
    Outline outline;
    for (std::size_t index = 0; index < corners.size(); ++index) {
        const OdGePoint3d& from = corners[index].point;
        // The remainder leads the last side back to the first corner.
        const OdGePoint3d& to = corners[(index + 1) % corners.size()].point;
        const OdGeVector3d along = (to - from).normal();
        // A side from (0, 0) to (10, 0) with cuts of 1 and 2 leaves (1, 0) and (8, 0). The bulge
        // belongs to the second of them, because a vertex shapes the segment that follows it, here
        // the one across the corner.
        outline.push_back({from + along * atStart});
        outline.push_back({to - along * atEnd, bulge});
    }
    return outline;
}

} // namespace

Sides sidesOf(const OdGeVector3d& diagonal, const OdGePlane& plane, double rotation)
{
    // The y part comes first, to match `a` and `b`. In the xy plane without rotation, (4, 3) gives
    // a = (0, 3) and b = (4, 0); a part along the normal is lost.
    return {partAlong(diagonal, plane.yAxis().rotateBy(rotation, plane.normal())),
            partAlong(diagonal, plane.xAxis().rotateBy(rotation, plane.normal()))};
}

bool completeFromPoints(Data& data, const OdGePlane& plane)
{
    Sides sides;
    switch (data.mode) {
    case Data::kTwoCorners:
        sides = sidesOf(data.otherCorner - data.firstCorner, plane, data.rotation);
        break;
    case Data::kCenterAndCorner:
        // Mirrors the picked corner through the centre: centre (5, 5) and corner (8, 7) give (2,
        // 3).
        data.firstCorner = data.centre - (data.otherCorner - data.centre);
        // The record's rotation plays no part in this mode.
        sides = sidesOf(data.otherCorner - data.firstCorner, plane, 0);
        break;
    case Data::kFirstSide:
        sides.b = data.thirdPoint - data.firstCorner;
        // Only the distance at right angles to the first side counts, so the picked corner is then
        // replaced by the true one. With (0, 0), (4, 0) and a pick at (5, 3), the side is (0, 3)
        // and the corner becomes (4, 3).
        sides.a = partAcross(data.otherCorner - data.thirdPoint, sides.b, plane);
        data.otherCorner = data.thirdPoint + sides.a;
        break;
    case Data::kCenterAndSide:
        // The centre and the middle of a side span half of `a`. With centre (0, 0), middle (2, 0)
        // and a pick at (3, 1), a = (4, 0), b = (0, 2), and the corners are (2, 1) and (-2, -1).
        sides.a = 2 * (data.thirdPoint - data.centre);
        sides.b = 2 * partAcross(data.otherCorner - data.thirdPoint, sides.a, plane);
        data.otherCorner = data.thirdPoint + sides.b / 2;
        // Needs the corrected `otherCorner` from the line before, not the picked one.
        data.firstCorner = data.centre - (data.otherCorner - data.centre);
        break;
    case Data::kParallelogram:
        sides = {data.otherCorner - data.thirdPoint, data.thirdPoint - data.firstCorner};
        // Cleared in the record itself, so the values it held are gone after the call.
        data.chamfer1 = data.chamfer2 = data.fillet = 0;
        break;
    default:
        return false;
    }
    data.sideA = sides.a;
    data.sideB = sides.b;
    return true;
}

Outline plainOutline(const OdGePoint3d& firstCorner, const OdGePoint3d& otherCorner, const Sides& sides)
{
    // The order runs round the rectangle, so neighbours in the list share a side.
    return {{firstCorner}, {firstCorner + sides.a}, {otherCorner}, {firstCorner + sides.b}};
}

Outline outlineOf(const Data& data, const OdGeVector3d& normal)
{
    // A picked corner may lie above or below the others, which would shorten the cuts beside it.
    const OdGePlane plane(data.firstCorner, normal);
    Outline corners = plainOutline(data.firstCorner, data.otherCorner.orthoProject(plane),
                                   {data.sideA.orthoProject(normal), data.sideB.orthoProject(normal)});
    if (!cutsCorners(data))
        return corners;
    // Chamfers win over a fillet when both are set.
    if (data.chamfer1 != 0 || data.chamfer2 != 0)
        return withCutCorners(corners, data.chamfer1, data.chamfer2, 0);
    // An arc must turn the same way as the outline to round the corner outwards, and a positive
    // bulge turns counterclockwise. With a = (0, 3), b = (4, 0) and the normal along z, the
    // product is -12, so the outline runs clockwise and the bulge is negative.
    const bool counterClockwise = data.sideA.crossProduct(data.sideB).dotProduct(normal) > 0;
    return withCutCorners(corners, data.fillet, data.fillet,
                          counterClockwise ? kQuarterCircleBulge : -kQuarterCircleBulge);
}

} // namespace LuRectangleShape
