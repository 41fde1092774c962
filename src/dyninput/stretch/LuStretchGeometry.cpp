/*
 * Works out the numbers, points and box types that the stretch boxes need from a polyline, a
 * grip's own dimension or a typed change. For a dragged vertex, `segmentsAtVertex` finds its index
 * with `vertexAt`, looks at the kinds of the segments that meet there and asks `neighbourVertex`
 * for the far end to measure to. The functions for typed changes use the cursor's place where the
 * sign alone does not settle the direction. No state is kept between calls, so their order does
 * not matter.
 */
#include "dyninput/stretch/LuStretchGeometry.h"

#include "sdk/database/OdDbDimData.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/geometry/OdGeCircArc3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace LuStretchGeometry {

namespace {

constexpr double kTolerance = 1e-10;

OdGePoint3d vertex(const OdDbPolyline& polyline, int index)
{
    OdGePoint3d point;
    polyline.getPointAt(index, point);
    return point;
}

bool isArc(const OdDbPolyline& polyline, int segment)
{
    return polyline.segType(segment) == OdDbPolyline::kArc;
}

} // namespace

AngleFrame AngleFrame::of(const OdGePlane& plane)
{
    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    plane.getCoordSystem(origin, xAxis, yAxis);
    // Unit axes, so that `direction` starts from a unit vector; the cross product makes angles
    // grow from the x axis towards the y axis.
    return {xAxis.normal(), xAxis.crossProduct(yAxis).normal()};
}

double AngleFrame::angleOf(const OdGeVector3d& vector) const
{
    return xAxis.angleTo(vector, normal);
}

OdGeVector3d AngleFrame::direction(double angle) const
{
    // A copy, because `rotateBy` turns the vector it is called on.
    OdGeVector3d along = xAxis;
    return along.rotateBy(angle, normal).normal();
}

int vertexAt(const OdDbPolyline& polyline, const OdGePoint3d& point)
{
    for (int index = 0; index < polyline.numVerts(); ++index) {
        if (vertex(polyline, index).isEqualTo(point))
            return index;
    }
    return -1;
}

int neighbourVertex(int vertex, int side, int count, bool closed)
{
    if (vertex < 0 || count <= 0)
        return 0;
    const int next = side == 1 ? vertex + 1 : vertex - 1;
    // Adding `count` keeps the remainder from going negative: of 4 vertices, vertex 0 on side 0
    // gives (-1 + 4) % 4 = 3.
    if (closed)
        return (next + count) % count;
    // At its end an open polyline's vertex is its own neighbour: vertex 0 on side 0 gives 0.
    return std::clamp(next, 0, count - 1);
}

VertexSegments segmentsAtVertex(const OdDbPolyline& polyline, const OdGePoint3d& dragBase, int side)
{
    VertexSegments found;
    const int count = polyline.numVerts();
    const int at = vertexAt(polyline, dragBase);
    if (at < 0 || count < 2)
        return found;
    const bool closed = polyline.isClosed();
    const auto straightTo = [&](int end) {
        found.fixedEnd = vertex(polyline, end);
        found.length = vertex(polyline, at).distanceTo(*found.fixedEnd);
    };

    // An end of an open polyline has one segment, so `side` plays no part; an arc there leaves
    // `fixedEnd` empty.
    if (!closed && at == 0) {
        if (!isArc(polyline, 0)) {
            found.oneStraight = true;
            straightTo(1);
        }
        return found;
    }
    if (!closed && at == count - 1) {
        if (!isArc(polyline, count - 2)) {
            found.oneStraight = true;
            straightTo(count - 2);
        }
        return found;
    }

    if (polyline.segType(at) == OdDbPolyline::kCoincident) {
        found.measurable = false;
        return found;
    }
    // Segment i runs from vertex i to the next, so the one before vertex 0 is the closing segment,
    // count - 1.
    const bool arcBefore = isArc(polyline, at == 0 ? count - 1 : at - 1);
    const bool arcAfter = isArc(polyline, at);
    if (arcBefore && arcAfter)
        return found;
    if (arcBefore != arcAfter) {
        // The one straight segment is measured whichever side is asked for.
        found.oneStraight = true;
        straightTo(neighbourVertex(at, arcBefore ? 1 : 0, count, closed));
        return found;
    }
    found.twoStraight = true;
    straightTo(neighbourVertex(at, side, count, closed));
    return found;
}

std::optional<LuDynamicInputValues::eInputType> customInputType(const OdDbDimData& data, int index)
{
    using namespace LuDynamicInputValues;
    const bool aligned = OdDbAlignedDimension::cast(data.dimension().get()) != nullptr;
    const bool angular = OdDb3PointAngularDimension::cast(data.dimension().get()) != nullptr;
    if (!aligned && !angular)
        return std::nullopt;
    // The flags are tried in this order and the first one set decides. Only for a resultant length
    // does the place count: an aligned dimension is Custom1 at place 0 and Custom5 further on.
    if (data.hasFlag(OdDbDimData::kDimIsResultantLength))
        return aligned && index == 0 ? Custom1 : angular && index == 0 ? Custom3 : Custom5;
    if (data.hasFlag(OdDbDimData::kDimIsDeltaLength))
        return Custom2;
    if (data.hasFlag(OdDbDimData::kDimIsResultantAngle))
        return Custom3;
    if (data.hasFlag(OdDbDimData::kDimIsDeltaAngle))
        return Custom4;
    return aligned ? Custom1 : Custom3;
}

double changedRadius(double radius, double change, const QString& typed, double cursorDistance)
{
    // A radius of 5 and a typed 2 give 3 with the cursor 4 from the centre, and 7 with it 6 away.
    const bool shrinks = typed.startsWith(u'-') || (!typed.startsWith(u'+') && cursorDistance < radius);
    if (!shrinks)
        return typed.startsWith(u'+') ? radius + change : radius + std::abs(change);
    // A typed -6 on a radius of 5 leaves 5.
    return std::abs(change) < radius - kTolerance ? radius - std::abs(change) : radius;
}

double changedSegmentLength(double length, double change, const QString& typed, double previous, double cursorDistance)
{
    // With length 10, change 2 and a previous value other than 0, a cursor at 12 gives 12 and one
    // at 8 gives 8.
    if (!typed.startsWith(u'-'))
        return previous == 0.0 || length <= cursorDistance ? length + change : length - change;
    if (previous == 0.0)
        return length + change;
    // A minus sign turns the cursor's direction round: with length 10 and change -2, a cursor at 8
    // gives 12 and one at 12 gives 8.
    return length > cursorDistance ? length + std::abs(change) : length - std::abs(change);
}

double signedAngleChange(double change, const AngleFrame& frame, const OdGeVector3d& segment,
                         const OdGeVector3d& towardsCursor)
{
    // Up to half a turn counter-clockwise keeps a positive change: 0.5 stays 0.5 at side 1 and
    // becomes -0.5 at side 4. A negative change stays negative on both sides.
    const double side = segment.angleTo(towardsCursor, frame.normal);
    return change > kTolerance && side <= std::numbers::pi ? change : -std::abs(change);
}

OdGePoint3d circleCentreThrough(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third)
{
    OdGe::ErrorCondition status = OdGe::kOk;
    OdGeCircArc3d arc;
    arc.set(first, second, third, status);
    return status == OdGe::kOk ? arc.center() : first;
}

} // namespace LuStretchGeometry
