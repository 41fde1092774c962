// The chamfer that joins two polylines into one.

#include "fillet/LuChamferEngine.h"

#include "fillet/LuFilletChamferHelper.h"
#include "fillet/LuGeometry.h"
#include "fillet/polylines/LuPolylineJoin.h"
#include "fillet/polylines/LuWorkingPolyline.h"
#include "sdk/geometry/OdGeLine3d.h"

namespace {

using Vertex = CLuWorkingPolyline::Vertex;
using JoinVertices = LuPolylineJoin::Vertices;

/// A polyline, and the segment at which it was picked.
struct Picked {
    Picked(OdDbCurvePtr curve, const OdGePoint3d& point)
        : polyline(curve), pick(point), index(std::min(polyline.indexAt(point), polyline.numSegments() - 1))
    {}

    bool isArc() { return index >= 0 && polyline.kind(polyline.at(index)) == OdDbPolyline::kArc; }
    bool isLine() { return index >= 0 && polyline.isLine(polyline.at(index)); }
    OdGePoint3d start() { return polyline.plane().evalPoint(polyline.at(index)->point); }
    OdGePoint3d end() { return polyline.plane().evalPoint(polyline.at(index + 1)->point); }

    /// Drops the vertices on the far side of the corner, as seen from the pick, and notes which part is left.
    void cutAt(const OdGePoint3d& corner)
    {
        const double ahead = (end() - start()).normal().dotProduct(corner - pick);
        keepsStart = corner.isEqualTo(pick) ? corner.isEqualTo(end()) : ahead > 0;
        neighbour = keepsStart ? start() : end();
        CLuWorkingPolyline::Vertices& vertices = polyline.vertices();
        const auto cut = polyline.at(index + 1);
        vertices.erase(keepsStart ? cut : vertices.begin(), keepsStart ? vertices.end() : cut);
    }

    CLuWorkingPolyline polyline;
    OdGePoint3d pick;
    int index;
    bool keepsStart = false;
    /// The kept vertex next to the corner.
    OdGePoint3d neighbour;
};

std::optional<OdGePoint3d> cornerOf(Picked& first, Picked& second)
{
    if (!first.isLine() || !second.isLine())
        return std::nullopt;
    const OdGeLine3d line1(first.start(), first.end());
    const OdGeLine3d line2(second.start(), second.end());
    const auto meetings = line1.intersectWith(line2);
    return line1.isParallelTo(line2) || meetings.empty() ? std::nullopt : std::optional(meetings.front().point);
}

/// A polyline's vertices in world coordinates, their bulges seen from another plane. Nothing when the polyline does
/// not lie in that plane.
std::optional<JoinVertices> carriedInto(const OdGePlane& plane, CLuWorkingPolyline& polyline)
{
    const double bulgeSign = plane.normal().dotProduct(polyline.plane().normal()) < 0 ? -1 : 1;
    JoinVertices carried;
    for (const Vertex& vertex : polyline.vertices()) {
        const OdGePoint3d point = polyline.plane().evalPoint(vertex.point);
        if (!plane.isOn(point) || (vertex.bulge != 0 && !plane.isParallelTo(polyline.plane())))
            return std::nullopt;
        carried.push_back({point, bulgeSign * vertex.bulge, vertex.startWidth, vertex.endWidth});
    }
    return carried;
}

/// The one or two vertices that lead from `head` to `tail`. Their widths come from the ends of the joined polyline and
/// from the last vertex that the second polyline had.
JoinVertices chamferVertices(const OdGePoint3d& from, const OdGePoint3d& to, const JoinVertices& head,
                             const JoinVertices& tail, const Vertex& lastOfSecond)
{
    const LuPolylineJoin::Vertex& last = tail.back();
    LuPolylineJoin::Vertex start{from, 0, lastOfSecond.endWidth, last.startWidth};
    if (last.startWidth == 0 && lastOfSecond.endWidth == 0)
        start = {from, 0, head.front().endWidth, lastOfSecond.startWidth};
    else if (last.startWidth > lastOfSecond.endWidth)
        start = {from, 0, lastOfSecond.startWidth, last.endWidth};
    const double width = last.startWidth > lastOfSecond.endWidth ? last.endWidth : last.startWidth;

    if (from.isEqualTo(to))
        return {start};
    return {start, {to, 0, width, width}};
}

OdDbLinePtr lineBetween(const OdGePoint3d& start, const OdGePoint3d& end)
{
    const OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(start);
    line->setEndPoint(end);
    return line;
}

/// The point lies at or beyond the far end of a segment that starts at the corner.
bool usesUp(const OdGePoint3d& corner, const OdGePoint3d& farEnd, const OdGePoint3d& point)
{
    return corner.distanceTo(point) > corner.distanceTo(farEnd) - OdGeContext::gTol.equalPoint();
}

} // namespace

void CLuChamferEngine::chamfer2Polylines(OdDbCurvePtr first, OdDbCurvePtr second, OdGePoint3d pick1, OdGePoint3d pick2)
{
    if (first->isClosed() || second->isClosed())
        return write_message(tr("Unable to chamfer two different curves, if one or both are closed polygons."));
    Picked target(first, pick1);
    Picked joined(second, pick2);
    if (target.isArc() || joined.isArc())
        return write_message(tr("Cannot chamfer polyline arc segments."));
    const auto corner = cornerOf(target, joined);
    if (!corner)
        return write_message(tr("No intersection found between line and polyline segments."));

    const Vertex lastOfSecond = joined.polyline.vertices().back();
    target.cutAt(*corner);
    joined.cutAt(*corner);
    const OdGePlane& plane = target.polyline.plane();
    std::optional<JoinVertices> added = carriedInto(plane, joined.polyline);
    if (!added)
        return write_message(tr("Cannot chamfer between these two entities."));

    // The first distance (or the length) is always measured along the polyline picked first, also where the corner
    // lies behind its pick and the joined polyline begins with the second one's part. Counted along the segment
    // that comes first in the joined polyline instead, it would go to the second polyline in that case alone, unlike
    // a chamfer of two lines and of two polylines whose corner lies ahead.
    OdGePoint3d point1;
    OdGePoint3d point2;
    if (!getChamferLinePoints((target.neighbour - *corner).normal(), (joined.neighbour - *corner).normal(), {*corner},
                              lineBetween(*corner, joined.neighbour), point1, point2))
        return;
    if (usesUp(*corner, target.neighbour, point1) || usesUp(*corner, joined.neighbour, point2))
        return write_message(tr("Distance is too large."));

    JoinVertices own = *carriedInto(plane, target.polyline);
    if (joined.keepsStart == target.keepsStart)
        added = LuPolylineJoin::reversed(*added);
    JoinVertices path;
    const auto append = [&path](const JoinVertices& part) { path.insert(path.end(), part.begin(), part.end()); };
    if (target.keepsStart) {
        append(own);
        append(chamferVertices(point1, point2, own, *added, lastOfSecond));
        append(*added);
    } else {
        append(*added);
        append(chamferVertices(point2, point1, *added, own, lastOfSecond));
        append(own);
    }
    LuPolylineJoin::join(first, second, path, LuPolylineJoin::Properties::OfFirst, m_pDatabase);
}

bool CLuChamferEngine::getChamferLinePoints(OdGeVector3d direction1, OdGeVector3d direction2, OdGePoint3dArray points,
                                            OdDbLinePtr secondLine, OdGePoint3d& point1, OdGePoint3d& point2)
{
    const CLuFilletChamferHelper sizes = makeHelper();
    const OdGePoint3d corner = points.first();
    if (sizes.m_nChamferMethod == CLuFilletChamferHelper::kTwoDistances) {
        point1 = corner + direction1 * sizes.m_dDistance1;
        point2 = corner + direction2 * sizes.m_dDistance2;
        return true;
    }

    point1 = corner + direction1 * sizes.m_dLength;
    const double turn = direction1.angleTo(-direction2);
    if (sizes.m_dAngle >= turn) {
        write_message(tr("Invalid chamfer angle"));
        return false;
    }
    // By the law of sines, in the triangle that the chamfer cuts off.
    const double distance = sizes.m_dLength * std::sin(sizes.m_dAngle) / std::sin(turn - sizes.m_dAngle);
    point2 = corner + direction2 * distance;
    if (distance >= std::max(corner.distanceTo(secondLine->startPoint()), corner.distanceTo(secondLine->endPoint()))) {
        write_message(tr("Distance is too large."));
        return false;
    }
    return true;
}

void CLuChamferEngine::updateLine(OdDbLinePtr line, OdGePoint3d reference, OdGePoint3d target)
{
    const double fromStart = line->startPoint().distanceTo(target);
    const bool movesEnd = LuGeometry::IsPointOnLine(line, target) ? fromStart > line->startPoint().distanceTo(reference)
                                                                  : fromStart >= line->endPoint().distanceTo(target);
    if (movesEnd)
        line->setEndPoint(target);
    else
        line->setStartPoint(target);
}
