/*
 * Converts the plane curves of a hatch loop into entities with the given normal or, for splines,
 * from lifted control points. `EdgesToDbSegments` first tries to join the whole loop into one
 * closed polyline and otherwise makes one entity for each edge, while `createOpenLoopPolyline`
 * gathers touching lines and arcs into runs, broken at gaps and splines. Results are appended to
 * the caller's array, and those two can return false with earlier entities already in it. The
 * edges are only read and stay the caller's.
 */
#include "boundary/LuHatchEngine.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/geometry/OdGeCircArc2d.h"
#include "sdk/geometry/OdGeEllipArc2d.h"
#include "sdk/geometry/OdGeInterval.h"
#include "sdk/geometry/OdGeLineSeg2d.h"
#include "sdk/geometry/OdGeNurbCurve2d.h"

namespace {

/// A line or a circular arc as a polyline segment: where it starts and ends, and the bulge that follows it.
struct Straightened {
    OdGePoint2d start;
    OdGePoint2d end;
    // The tangent of a quarter of the arc's sweep: 0 for a line, 1 for a half turn, negative when
    // clockwise.
    double bulge = 0;
};

std::optional<Straightened> straightened(const OdGeCurve2d* edge)
{
    if (!edge)
        return std::nullopt;
    if (edge->type() == OdGe::kLineSeg2d)
        return Straightened{edge->startPoint(), edge->endPoint(), 0};
    // A full circle passes as well, with its start and end in one place, so `entityOfEdge` has to
    // test for closure before using the result.
    if (edge->type() == OdGe::kCircArc2d) {
        const auto& arc = static_cast<const OdGeCircArc2d&>(*edge);
        return Straightened{arc.startPoint(), arc.endPoint(), arc.bulge()};
    }
    return std::nullopt;
}

OdDbPolylinePtr newPolyline(const OdGeVector3d& normal)
{
    const OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    polyline->setNormal(normal);
    return polyline;
}

void appendVertex(OdDbPolyline& polyline, const OdGePoint2d& point, double bulge)
{
    polyline.addVertexAt(polyline.numVerts(), point, bulge, OdDbPolyline::kUnsetWidth, OdDbPolyline::kUnsetWidth);
}

OdDbPolylinePtr polylineOfSegment(const Straightened& segment, const OdGeVector3d& normal)
{
    const OdDbPolylinePtr polyline = newPolyline(normal);
    appendVertex(*polyline, segment.start, segment.bulge);
    // A bulge belongs to the vertex its segment starts from, so the last vertex carries none.
    appendVertex(*polyline, segment.end, 0);
    return polyline;
}

/// A full circle cannot be one bulge, so it is two half turns, ending where it began.
OdDbPolylinePtr polylineOfCircle(const OdGeCircArc2d& circle, const OdGeVector3d& normal)
{
    // A half turn sweeps 180 degrees, and the tangent of a quarter of that, 45 degrees, is 1.
    constexpr double kHalfTurnBulge = 1.0;
    const OdGeInterval interval = circle.interval();
    const OdDbPolylinePtr polyline = newPolyline(normal);
    appendVertex(*polyline, circle.startPoint(), kHalfTurnBulge);
    appendVertex(*polyline, circle.evalPoint(interval.lowerBound() + interval.length() * 0.5), kHalfTurnBulge);
    // This vertex repeats the first, so the segment that closing adds has no length, and its bulge
    // of 0 adds no arc.
    appendVertex(*polyline, circle.endPoint(), 0);
    polyline->setClosed(true);
    return polyline;
}

/// The parameter of a point on a counter-clockwise ellipse about +z.
double paramOn(const OdGePoint2d& point, const OdGePoint2d& center, const OdGeVector2d& majorAxis, double ratio)
{
    const OdGeVector2d offset = point - center;
    const OdGeVector2d major = majorAxis.normal();
    // Dividing each component by its own radius maps the ellipse onto a unit circle, so the angle
    // taken below is the ellipse's parameter and not the polar angle of the point.
    const double along = offset.dotProduct(major) / majorAxis.length();
    const double across = offset.dotProduct(major.perpVector()) / (majorAxis.length() * ratio);
    // With a major axis of (4, 0), ratio 0.5 and a point 2 below the centre, along is 0 and across
    // is -1. The angle is then -π/2 and is moved up to 3π/2, keeping results from 0 up to 2π.
    const double param = std::atan2(across, along);
    return param < 0 ? param + kTwoPi : param;
}

OdDbEllipsePtr ellipseOfArc(const OdGeEllipArc2d& arc, const OdGeVector3d& normal)
{
    OdGeVector2d majorAxis = arc.majorAxis().normal() * arc.majorRadius();
    double ratio = 0;
    // The database ellipse needs a ratio of at most 1, but the arc's major radius may be the
    // smaller one. Radii 5 and 2 give 2.5 and a ratio of 0.4; radii 2 and 5 give 0.4, so the axes
    // change places and the ratio is 0.4 again. Equal radii take the exchange too, with ratio 1.
    const double quotient = arc.majorRadius() / arc.minorRadius();
    const bool exchanged = !(quotient > 1.0);
    if (exchanged) {
        majorAxis = arc.minorAxis().normal() * arc.minorRadius();
        ratio = quotient;
    } else {
        ratio = 1 / quotient;
    }

    double start = arc.startAng();
    double end = arc.endAng();
    if (exchanged) {
        // The angles were measured from the other axis: take them from the ends, which the ellipse must keep.
        const double sweep = std::abs(end - start);
        // The ellipse runs counter-clockwise, so a clockwise arc is entered at its far end.
        const OdGePoint2d from = arc.isClockWise() ? arc.endPoint() : arc.startPoint();
        start = paramOn(from, arc.center(), majorAxis, ratio);
        end = start + sweep;
    } else if (arc.isClockWise()) {
        // Clockwise angles are mirrored and the ends swapped. An arc from 0 to π/2 becomes one
        // from 3π/2 to 2π, with the same sweep.
        const double sweep = std::abs(end - start);
        start = kTwoPi - end;
        end = start + sweep;
    }

    const OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
    ellipse->set(OdGePoint3d(arc.center()), normal, OdGeVector3d(majorAxis), ratio, start, end);
    ellipse->setStartParam(start);
    ellipse->setEndParam(end);
    return ellipse;
}

OdDbSplinePtr splineOfCurve(const OdGeNurbCurve2d& curve)
{
    constexpr double kKnotTolerance = 1e-9;
    constexpr double kControlPointTolerance = 0.0;
    int degree = 0;
    bool rational = false;
    bool periodic = false;
    OdGeKnotVector knots(kKnotTolerance);
    OdGePoint2dArray controlPoints;
    OdGeDoubleArray weights;
    curve.getDefinitionData(degree, rational, periodic, knots, controlPoints, weights);

    OdGePoint3dArray lifted;
    lifted.reserve(controlPoints.size());
    for (const OdGePoint2d& point : controlPoints)
        lifted.append(OdGePoint3d(point));
    const OdDbSplinePtr spline = OdDbSpline::createObject();
    // Rejected data throws instead of returning null, so it leaves the public methods as an
    // `OdError` and not as false.
    if (spline->setNurbsData(degree, rational, curve.isClosed(), periodic, lifted, knots, weights,
                             kControlPointTolerance) != eOk)
        throw OdError(eInvalidInput);
    return spline;
}

/// The entity of one edge; null for a kind that has none.
OdRxObjectPtr entityOfEdge(const OdGeCurve2d* edge, const OdGeVector3d& normal)
{
    if (!edge)
        return {};
    switch (edge->type()) {
    case OdGe::kLineSeg2d:
        // The dereference holds because `straightened` has a value for each line and each circular
        // arc.
        return polylineOfSegment(*straightened(edge), normal);
    case OdGe::kCircArc2d:
        // Tested first: as a plain segment a full circle would have two vertices in one place.
        if (edge->isClosed())
            return polylineOfCircle(static_cast<const OdGeCircArc2d&>(*edge), normal);
        return polylineOfSegment(*straightened(edge), normal);
    case OdGe::kEllipArc2d:
        return ellipseOfArc(static_cast<const OdGeEllipArc2d&>(*edge), normal);
    case OdGe::kNurbCurve2d:
        return splineOfCurve(static_cast<const OdGeNurbCurve2d&>(*edge));
    default:
        return {};
    }
}

} // namespace

bool CLuHatchEngine::checkLoopCanBeJoinedAsClosedPolyline(const OdArray<OdGeCurve2d*>& edges,
                                                          const OdGeVector3d& normal, OdArray<OdRxObjectPtr>& segments)
{
    // A lone edge, even a closed one, is left to the conversion edge by edge.
    if (edges.size() < 2)
        return false;
    const OdDbPolylinePtr polyline = newPolyline(normal);
    polyline->setClosed(true);
    for (int index = 0; index < edges.size(); ++index) {
        const auto edge = straightened(edges[index]);
        // The index wraps, so the last of four edges is compared with the first, which proves the
        // loop closed. Edges must run head to tail; one drawn the other way is not turned round
        // and fails the test.
        const auto next = straightened(edges[(index + 1) % edges.size()]);
        if (!edge || !next || !edge->end.isEqualTo(next->start))
            return false;
        // Only start points are added: four edges give four vertices, and the closed flag supplies
        // the last segment.
        appendVertex(*polyline, edge->start, edge->bulge);
    }
    segments.append(polyline);
    return true;
}

bool CLuHatchEngine::EdgesToDbSegments(const OdArray<OdGeCurve2d*>& edges, const OdGeVector3d& normal,
                                       OdArray<OdRxObjectPtr>& segments)
{
    // A failed attempt appends nothing, so the conversion below starts from the array as the
    // caller passed it.
    if (checkLoopCanBeJoinedAsClosedPolyline(edges, normal, segments))
        return true;
    for (const OdGeCurve2d* edge : edges) {
        OdRxObjectPtr entity = entityOfEdge(edge, normal);
        if (!entity)
            return false;
        segments.append(std::move(entity));
    }
    return true;
}

bool CLuHatchEngine::createOpenLoopPolyline(const OdArray<OdGeCurve2d*>& edges, const OdGeVector3d& normal,
                                            OdArray<OdRxObjectPtr>& segments)
{
    if (edges.size() < 2)
        return false;

    // A run holds only the start points of its segments; the end of the latest one waits in
    // `lastEnd` until the run is finished. Edges A-B, B-C, X-Y give a run A, B, C, ended at the
    // gap before X, and then a run X, Y.
    OdDbPolylinePtr run = newPolyline(normal);
    OdGePoint2d runStart;
    OdGePoint2d lastEnd;
    double lastBulge = 0;
    const auto endRun = [&] {
        appendVertex(*run, lastEnd, lastBulge);
        segments.append(run);
        // The array shares the finished polyline, so the next run needs a new object.
        run = newPolyline(normal);
    };

    for (int index = 0; index < edges.size(); ++index) {
        const OdGeCurve2d* edge = edges[index];
        if (const auto segment = straightened(edge)) {
            if (run->numVerts() > 0 && !segment->start.isEqualTo(lastEnd))
                endRun();
            // Must be read before the vertex is added, since afterwards the count is never zero.
            const bool continues = run->numVerts() > 0;
            appendVertex(*run, segment->start, segment->bulge);
            lastEnd = segment->end;
            lastBulge = segment->bulge;
            // Needs a second segment, so a single edge that ends where it starts does not close a
            // run. The closed flag replaces the end vertex.
            if (continues && segment->end.isEqualTo(runStart)) {
                run->setClosed(true);
                segments.append(run);
                run = newPolyline(normal);
                continue;
            }
            if (!continues)
                runStart = segment->start;
            // No later edge will finish this run, so its end point is added here and the run
            // itself after the loop.
            if (index == edges.size() - 1)
                appendVertex(*run, segment->end, segment->bulge);
        } else if (edge && edge->type() == OdGe::kNurbCurve2d) {
            // A spline never joins a run, so the open one is finished first, which keeps the
            // entities in edge order.
            if (run->numVerts() > 0)
                endRun();
            segments.append(splineOfCurve(static_cast<const OdGeNurbCurve2d&>(*edge)));
        } else {
            // Elliptical arcs, null edges and other kinds end the conversion, and an unfinished
            // run is dropped.
            return false;
        }
    }
    // Holds only when the last edge was a line or arc that left its run open; its end vertex is
    // already in place.
    if (run->numVerts() > 0)
        segments.append(run);
    return true;
}
