/*
 * Joins a picked polyline and a line with a fillet or chamfer in the polyline's plane. The picks
 * choose a crossing, a corner is built there, and the polyline is cut back to the picked side and
 * led along the corner into what is kept of the line. The cutting happens on a working copy of the
 * vertices, and the entity changes at the commit; the line is erased after that.
 */
#include "fillet/LuFilletChamferHelper.h"

#include "fillet/lines/LuCornerMaker.h"
#include "fillet/polylines/LuPolylineCrossing.h"
#include "fillet/polylines/LuWorkingPolyline.h"
#include "sdk/entities/curves/polylines/OdDbBulgeChain.h"

using LuLines::Corner;
using Place = CLuWorkingPolyline::Place;

namespace {

double widthAt(CLuWorkingPolyline& polyline, Place segment, const OdGePoint2d& point)
{
    // The corner may lie beyond the chord, so the fraction can exceed 1. Widths 2 to 0 at fraction
    // 1.5 give -1, which the clamp turns into 0.
    const double fraction = point.distanceTo(segment->point) / polyline.chord(segment).length();
    return std::max(0.0, std::lerp(segment->startWidth, segment->endWidth, fraction));
}

OdGePoint2d farEndOf(const LuLines::Leg& leg)
{
    return leg.kept->startPoint().isEqualTo(leg.point) ? leg.kept->endPoint() : leg.kept->startPoint();
}

/// Drops what comes before a segment, and leads into it along the line and the corner.
void leadIn(CLuWorkingPolyline& polyline, Place segment, const Corner& corner)
{
    CLuWorkingPolyline::Vertices& vertices = polyline.vertices();
    // Read first, because the segment's start point is overwritten below.
    const double width = widthAt(polyline, segment, corner.first.point);
    vertices.erase(vertices.begin(), segment);
    *segment = {{corner.first.point, 0, width, segment->endWidth}, segment->origin};
    // The corner's bulge runs from the polyline to the line; here the path runs the other way, so
    // it is negated.
    if (!corner.isSharp())
        vertices.push_front({{corner.second.point, -corner.bulge(), width, width}});
    vertices.push_front({{farEndOf(corner.second), 0, width, width}});
}

/// Drops what comes after a segment, and leads out of it along the corner and the line.
void leadOut(CLuWorkingPolyline& polyline, Place segment, const Corner& corner)
{
    CLuWorkingPolyline::Vertices& vertices = polyline.vertices();
    const double width = widthAt(polyline, segment, corner.first.point);
    // Exists because nearestCrossing leaves out the closing segment. The vertex is reused as the
    // start of the corner.
    const Place end = std::next(segment);
    vertices.erase(std::next(end), vertices.end());
    *end = {{corner.first.point, corner.bulge(), corner.isSharp() ? width : segment->startWidth, width}, end->origin};
    if (!corner.isSharp())
        vertices.push_back({{corner.second.point, 0, width, width}});
    vertices.push_back({{farEndOf(corner.second), 0, width, width}});
}

} // namespace

void CLuFilletChamferHelper::PolylineLineMode(Operation operation, OdDbCurvePtr polyline, OdDbLinePtr line,
                                              const OdGePoint3d& pickOnPolyline, const OdGePoint3d& pickOnLine)
{
    const CLuCornerMaker maker(*this, operation);
    // Without trimming, a corner of no size would leave nothing to draw.
    if (!maker.trims() && maker.hasNoSize())
        return;

    CLuWorkingPolyline working(polyline);
    const OdGePlane& plane = working.plane();
    // Everything below works in 2D plane parameters, so both ends of the line must lie in the
    // plane.
    if (!plane.isOn(line->startPoint()) || !plane.isOn(line->endPoint()))
        return write_message(tr("Line and polyline are non coplanar."));

    const OdGeLineSeg2d flatLine(plane.paramOf(line->startPoint()), plane.paramOf(line->endPoint()));
    const auto crossing =
        LuLines::nearestCrossing(working.entity()->chain(), flatLine, working.paramAt(pickOnPolyline));
    if (!crossing)
        return write_message(tr("No intersection can be found between line and polyline line segments."));

    const Place segment = working.at(crossing->segment);
    const OdGeLineSeg2d chord = working.chord(segment);
    // One unit from the crossing towards the pick, marking which part of the chord survives.
    const OdGePoint2d keptSide = crossing->point + chord.direction() * (crossing->pickAfter ? 1 : -1);
    const Corner corner = maker.makeTrimmed(chord, flatLine, keptSide, plane.paramOf(pickOnLine));
    if (!corner.isBuilt())
        return maker.report(corner.result);
    if (!maker.trims())
        return maker.append(corner, plane, polyline, line);

    // A pick beyond the crossing keeps the polyline's tail, so the line has to lead into it;
    // otherwise the head is kept.
    if (crossing->pickAfter)
        leadIn(working, segment, corner);
    else
        leadOut(working, segment, corner);
    working.commit();
    odCheck(line->erase());
}
