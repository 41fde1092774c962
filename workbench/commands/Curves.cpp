/*
 * Draws lines, rays, construction lines, circles, arcs, splines and 3D polylines from points asked
 * for one by one, and appends the results to the active block. The chained commands share
 * extendChain, which grows the caller's point array and hands keywords back for the caller to act
 * on. Lines enter the drawing segment by segment, while a spline or a 3D polyline is built from
 * the whole chain at the end. Circles and arcs come from small builders that return null for
 * degenerate input, so one function can serve both the preview and the final entity.
 */
#include "kernel/documents/LuDatabase.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/OdDbRay.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/entities/curves/OdDbXline.h"
#include "sdk/geometry/OdGeCircArc3d.h"
#include "trackers/previews/polylines/Lu3DPolyTracker.h"
#include "workbench/commands/CircleSizeDimensions.h"
#include "workbench/commands/SplineConversion.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

#include <optional>

namespace workbench {

namespace {

/// Offers the keywords that a chain of so many points allows. Returns the keyword, empty for Enter, or none once it
/// has added a point to the chain.
std::optional<CLuString> extendChain(CLuUserIO& io, OdGePoint3dArray& chain, CLuEdInputTracker& preview,
                                     bool rubberBand)
{
    // Repeats only when the point given coincides with the last one, so a chain never holds two
    // equal neighbours.
    for (;;) {
        // Undo needs two points, so the start point is never removed and `chain.last()` stays
        // valid. Close needs three: with two, the closing segment would run back over the first. A
        // chain of 1 offers nothing, 2 offers Undo, 3 offers both.
        io.SetKeywords(0, chain.size() > 2   ? CLuKeywordArray{"Close", "Undo"}
                          : chain.size() > 1 ? CLuKeywordArray{"Undo"}
                                             : CLuKeywordArray{});
        const OdGePoint3d last = chain.last();
        OdGePoint3d point;
        const int result = io.GetPoint("Specify next point", nullptr, &last, &point, &preview, {}, rubberBand);
        if (unlessCancelled(result) == LuResult::kKeyword)
            return io.GetEnteredKeyword();
        if (!point.isEqualTo(last)) {
            chain.append(point);
            return std::nullopt;
        }
        io.PrintMessage(kSamePoint);
    }
}

// Builds the line without adding it to a database, so the preview can use it as well as the
// command.
OdDbEntityPtr lineBetween(const OdGePoint3d& start, const OdGePoint3d& end)
{
    const OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(start);
    line->setEndPoint(end);
    return line;
}

int drawLines(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDatabase& database = *context.GetDatabase();
    OdGePoint3dArray chain{askPoint(io, "Specify start point")};
    std::vector<OdDbObjectId> lines;
    // The chain is captured by reference, so the rubber line starts from whatever point is last at
    // that moment, also after an Undo.
    EntityPreview preview([&](const OdGePoint3d& point) { return lineBetween(chain.last(), point); });

    for (;;) {
        // Copied before the request, because extendChain appends the new point and `chain.last()`
        // is then the far end of the segment.
        const OdGePoint3d start = chain.last();
        const std::optional<CLuString> keyword = extendChain(io, chain, preview, true);
        if (!keyword) {
            lines.push_back(database.AppendToActiveBlock(lineBetween(start, chain.last())));
        } else if (keyword == "_Undo") {
            // There is one line fewer than there are points, and Undo is offered from two points
            // on, so `lines` is not empty here. With points A, B and C it holds AB and BC; Undo
            // erases BC and leaves A and B. The last argument opens the line even if its layer is
            // locked.
            odCheck(lines.back().safeOpenObject(OdDb::kForWrite, false, true)->erase());
            lines.pop_back();
            chain.removeLast();
            // Moves the point that relative input is measured from back to the new end of the
            // chain.
            database.set(OdVar::LASTPOINT, chain.last());
        } else {
            // Enter ends the chain as it stands. Close adds a segment unless the chain is already
            // back at its first point, where that segment would have no length.
            if (keyword == "_Close" && !start.isEqualTo(chain.first()))
                database.AppendToActiveBlock(lineBetween(start, chain.first()));
            return LuResult::kNormal;
        }
    }
}

OdDbSplinePtr splineThrough(const OdGePoint3dArray& points)
{
    constexpr int kCubic = 3;
    const OdDbSplinePtr spline = OdDbSpline::createObject();
    // Gives null both for fewer than two points and for points that the fit rejects, so callers
    // must test the result.
    return points.size() > 1 && spline->setFitData(points, kCubic, 0) == eOk ? spline : OdDbSplinePtr();
}

int drawSpline(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    const std::optional<OdGePoint3d> start = askPointOr(io, "Specify start point", {"Object"});
    // No point means that the Object keyword was entered, and the conversion of existing polylines
    // takes over the rest of the command.
    if (!start)
        return convertPolylinesToSplines(context);
    OdGePoint3dArray chain{*start};
    EntityPreview preview([&](const OdGePoint3d& point) -> OdDbEntityPtr {
        OdGePoint3dArray points = chain;
        // While the cursor rests on the last point, it is left out, so that the fit does not
        // receive the same point twice. With just the start point in the chain this yields null,
        // and there is no curve to show.
        if (!point.isEqualTo(chain.last()))
            points.append(point);
        return splineThrough(points);
    });

    std::optional<CLuString> keyword;
    // An empty optional means that a point was added, so the loop goes on after a point or an Undo
    // and ends on Close or Enter.
    while (!keyword || keyword == "_Undo") {
        keyword = extendChain(io, chain, preview, false);
        if (keyword == "_Undo") {
            chain.removeLast();
            context.GetDatabase()->set(OdVar::LASTPOINT, chain.last());
        }
    }
    const OdDbSplinePtr spline = splineThrough(chain);
    if (!spline) {
        io.PrintMessage("A spline needs at least two points.");
        return LuResult::kCancel;
    }
    // Close is offered from three points on, so the spline being closed was fitted through at
    // least three.
    if (keyword == "_Close")
        odCheck(spline->makeClosed());
    context.GetDatabase()->AppendToActiveBlock(spline);
    return LuResult::kNormal;
}

OdDb3dPolylinePtr polylineThrough(const OdGePoint3dArray& points)
{
    const OdDb3dPolylinePtr polyline = OdDb3dPolyline::createObject();
    for (const OdGePoint3d& point : points)
        polyline->appendPoint(point);
    return polyline;
}

int draw3dPolyline(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    OdGePoint3dArray chain{askPoint(io, "Specify start point")};
    std::optional<CLuString> keyword;
    while (!keyword || keyword == "_Undo") {
        // The tracker is given the vertices of a polyline built from the chain as it stands now,
        // so a new one is made each round. The previews that read the chain by reference can
        // outlive a round; this one cannot.
        CLu3DPolyTracker preview(nullptr, polylineThrough(chain)->openVertices(), context.GetDatabase());
        keyword = extendChain(io, chain, preview, true);
        if (keyword == "_Undo") {
            chain.removeLast();
            context.GetDatabase()->set(OdVar::LASTPOINT, chain.last());
        }
    }
    if (chain.size() < 2) {
        io.PrintMessage("A polyline needs at least two points.");
        return LuResult::kCancel;
    }
    const OdDb3dPolylinePtr polyline = polylineThrough(chain);
    // Closing is a flag of the polyline, so the first point is not appended a second time. After
    // Enter the keyword is empty and the polyline stays open.
    polyline->setClosed(keyword == "_Close");
    context.GetDatabase()->AppendToActiveBlock(polyline);
    return LuResult::kNormal;
}

// Works for any class with a base point and a direction, which lets rays and construction lines
// share one command.
template <class EndlessLine>
int drawEndlessLines(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    const OdGePoint3d base = askPoint(io, "Specify base point");
    // Null for a point on the base, which gives no direction. The preview and the loop below both
    // rely on this one test.
    const auto through = [&](const OdGePoint3d& point) -> OdDbEntityPtr {
        if (point.isEqualTo(base))
            return {};
        const auto line = EndlessLine::createObject();
        line->setBasePoint(base);
        line->setUnitDir(point - base);
        return line;
    };

    EntityPreview preview(through);
    OdGePoint3d point;
    // The base stays the same for the whole command, so each further point adds another line
    // through it. Enter ends the loop, as its result is not kNormal.
    while (unlessCancelled(io.GetPoint("Specify through point", nullptr, &base, &point, &preview)) ==
           LuResult::kNormal) {
        if (const OdDbEntityPtr line = through(point))
            context.GetDatabase()->AppendToActiveBlock(line);
        else
            io.PrintMessage(kSamePoint);
    }
    return LuResult::kNormal;
}

OdDbEntityPtr circleAround(const OdGePoint3d& center, double radius, const OdGeVector3d& normal)
{
    // A radius within the point tolerance counts as no circle. Callers take the null as a sign to
    // draw nothing or to ask again.
    if (radius <= OdGeContext::gTol.equalPoint())
        return {};
    const OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setNormal(normal);
    circle->setCenter(center);
    circle->setRadius(radius);
    return circle;
}

/// Running from the last point to the first, if that is what keeps its normal on the side of `up`.
std::optional<OdGeCircArc3d> arcThrough(const OdGePoint3d& start, const OdGePoint3d& middle, const OdGePoint3d& end,
                                        const OdGeVector3d& up)
{
    OdGeCircArc3d arc;
    OdGe::ErrorCondition status = OdGe::kOk;
    // Three points in a row, or two that coincide, leave an error in the status, and the result is
    // then empty.
    arc.set(start, middle, end, status);
    // Swapping the ends keeps the same curve but flips its normal. With `up` at (0,0,1), the
    // points (-1,0), (0,1), (1,0) run clockwise and give the normal (0,0,-1); the dot product is
    // -1, so the arc is set again from (1,0) through (0,1) to (-1,0).
    if (status == OdGe::kOk && arc.normal().dotProduct(up) < 0)
        arc.set(end, middle, start, status);
    return status == OdGe::kOk ? std::optional(arc) : std::nullopt;
}

OdDbEntityPtr askCircleBySize(CLuUserIO& io, const OdGePoint3d& center, const OdGeVector3d& normal)
{
    // Is 1 while a radius is asked for and 2 for a diameter, and sizes are divided by it. A cursor
    // 10 away from the center previews a radius of 10 in the first case and 5 in the second.
    double sizePerRadius = 1;
    // Present only during a radius request. The preview below captures it by reference and must
    // test it each time.
    std::optional<CircleSizeDimensions> dimensions;
    EntityPreview preview([&](const OdGePoint3d& point) {
        if (dimensions)
            dimensions->follow(point);
        return circleAround(center, center.distanceTo(point) / sizePerRadius, normal);
    });

    for (;;) {
        const bool byRadius = sizePerRadius == 1;
        // CIRCLERAD holds a radius, so it is scaled to the size being asked for: a stored 5 is
        // offered as 10 when a diameter is wanted. A stored 0 offers no default at all.
        const double lastSize = odGetVar(OdVar::CIRCLERAD) * sizePerRadius;
        double size = 0;
        // Diameter is offered only while a radius is asked for, so the switch goes one way and the
        // keyword branch below needs no comparison.
        io.SetKeywords(kPositive, byRadius ? CLuKeywordArray{"Diameter"} : CLuKeywordArray{});
        if (byRadius)
            dimensions.emplace(io.GetDocument(), center, normal);
        else
            dimensions.reset();
        const int result = io.GetDist(byRadius ? "Specify radius" : "Specify diameter",
                                      lastSize > 0 ? &lastSize : nullptr, &center, &size, nullptr, &preview);
        // Removed as soon as the request returns, before its result is looked at, so the
        // dimensions are gone whichever way the loop goes on.
        dimensions.reset();
        if (unlessCancelled(result) == LuResult::kKeyword) {
            sizePerRadius = 2;
        } else if (OdDbEntityPtr circle = circleAround(center, size / sizePerRadius, normal)) {
            // Stored as a radius in both modes, and only once a circle has been made, so a refused
            // size does not become the next default.
            odSetVar(OdVar::CIRCLERAD, size / sizePerRadius);
            return circle;
        } else {
            io.PrintMessage("The circle would be too small.");
        }
    }
}

OdDbEntityPtr askCircleByTwoPoints(CLuUserIO& io, const OdGeVector3d& normal)
{
    const OdGePoint3d first = askPoint(io, "Specify first end of diameter");
    // The center is the midpoint and the radius half the distance: ends at (0,0) and (6,0) give a
    // center of (3,0) and a radius of 3.
    const auto make = [&](const OdGePoint3d& second) {
        return circleAround(first + (second - first) / 2, first.distanceTo(second) / 2, normal);
    };
    return askPointFor(io, "Specify second end of diameter", first, make, kSamePoint);
}

OdDbEntityPtr askCircleByThreePoints(CLuUserIO& io, const OdGeVector3d& normal)
{
    const OdGePoint3d first = askPoint(io, "Specify first point");
    const OdGePoint3d second = askOtherPoint(io, "Specify second point", first);
    const auto make = [&](const OdGePoint3d& third) {
        const auto arc = arcThrough(first, second, third, normal);
        // Takes the normal of the arc rather than the working plane's, because the three points
        // may lie in a tilted plane. The `normal` passed in merely decides which side it faces.
        return arc ? circleAround(arc->center(), arc->radius(), arc->normal()) : OdDbEntityPtr();
    };
    return askPointFor(io, "Specify third point", second, make, kPointsInRow);
}

int drawCircle(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    const OdGeVector3d normal = context.GetDatabase()->GetWorkingPlane().normal();

    OdGePoint3d center;
    // Enter is not accepted here, so a result that is not a point means one of the two keywords,
    // and the last branch can take 3Point for granted.
    io.SetKeywords(CLuUserIO::kNoEmpty, {"2Point", "3Point"});
    const int result = unlessCancelled(io.GetPoint("Specify center point", nullptr, nullptr, &center));
    const OdDbEntityPtr circle = result == LuResult::kNormal           ? askCircleBySize(io, center, normal)
                                 : io.GetEnteredKeyword() == "_2Point" ? askCircleByTwoPoints(io, normal)
                                                                       : askCircleByThreePoints(io, normal);
    context.GetDatabase()->AppendToActiveBlock(circle);
    return LuResult::kNormal;
}

// Passes an empty geometry on as a null entity, so that arcThrough can feed a preview directly.
OdDbEntityPtr arcEntity(const std::optional<OdGeCircArc3d>& geometry)
{
    if (!geometry)
        return {};
    const OdDbArcPtr arc = OdDbArc::createObject();
    arc->setFrom(*geometry);
    return arc;
}

OdDbEntityPtr askArcByThreePoints(CLuUserIO& io, const OdGePoint3d& start, const OdGeVector3d& normal)
{
    const OdGePoint3d middle = askOtherPoint(io, "Specify through point", start);
    const auto make = [&](const OdGePoint3d& end) { return arcEntity(arcThrough(start, middle, end, normal)); };
    return askPointFor(io, "Specify end point", middle, make, kPointsInRow);
}

OdDbEntityPtr askArcByCenter(CLuUserIO& io, const OdGeVector3d& normal)
{
    const OdGePoint3d center = askPoint(io, "Specify center point");
    // Drops the part of the offset that runs along the normal. With the normal (0,0,1), an offset
    // of (3,4,5) becomes (3,4,0), so the radius is 5 and the arc stays in the plane of its center.
    const auto inPlane = [&](const OdGePoint3d& point) {
        return point - center - normal * normal.dotProduct(point - center);
    };
    const OdGeVector3d toStart = inPlane(askOtherPoint(io, "Specify start point", center));
    const auto make = [&](const OdGePoint3d& end) -> OdDbEntityPtr {
        const OdGeVector3d toEnd = inPlane(end);
        // A point straight above the center has no direction in the plane, and an end in the
        // direction of the start would give a sweep of zero.
        if (toStart.isZeroLength() || toEnd.isZeroLength() || toEnd.isCodirectionalTo(toStart))
            return {};
        // Angles count from the start direction, counterclockwise about the normal. The end point
        // gives a direction only: about the origin, a start at (2,0) and an end at (0,5) make an
        // arc of radius 2 that sweeps 90 degrees and stops at (0,2).
        return arcEntity(
            OdGeCircArc3d(center, normal, toStart.normal(), toStart.length(), 0, toStart.angleTo(toEnd, normal)));
    };
    return askPointFor(io, "Specify end point", center, make, "The arc would have no length.");
}

int drawArc(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    const OdGeVector3d normal = context.GetDatabase()->GetWorkingPlane().normal();

    OdGePoint3d start;
    // As for the circle, refusing Enter leaves Center as the only other answer to a point.
    io.SetKeywords(CLuUserIO::kNoEmpty, {"Center"});
    const int result = unlessCancelled(io.GetPoint("Specify start point", nullptr, nullptr, &start));
    context.GetDatabase()->AppendToActiveBlock(result == LuResult::kNormal ? askArcByThreePoints(io, start, normal)
                                                                           : askArcByCenter(io, normal));
    return LuResult::kNormal;
}

const CommandGroup group("Draw",
                         {
                             {"LINE", "Line", "Draws a chain of lines", drawLines},
                             {"RAY", "Ray", "Draws lines that have a start and no end", drawEndlessLines<OdDbRay>},
                             {"XLINE", "Construction Line", "Draws endless lines", drawEndlessLines<OdDbXline>},
                             {"CIRCLE", "Circle", "Draws a circle", drawCircle},
                             {"ARC", "Arc", "Draws an arc through three points, or about its center", drawArc},
                             {"SPLINE", "Spline", "Draws a smooth curve through points", drawSpline},
                             {"POLYLINE3D", "3D Polyline", "Draws a polyline through points in space", draw3dPolyline},
                         });

} // namespace
} // namespace workbench
