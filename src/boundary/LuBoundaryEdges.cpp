/*
 * Turns the segments of a loop into edge curves taken from the source entities where possible,
 * then joins neighbouring ends. `CreateEdgeArray` divides the loop into runs of one source. For a
 * run, `EdgeBuilder` cuts the source curve at the run's ends and converts the piece that the run
 * follows, or keeps the segments. `CorrectEdgeArray` comes last and relies on the edges lying in
 * loop order and direction. Segments are in the plane of the search but edges are in drawing
 * coordinates without z, so points pass through the matrix or its inverse on the way.
 */
#include "boundary/LuBoundaryCalculator.h"

#include "kernel/geometry/LuCurvesHelper.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/geometry/OdGeEllipArc2d.h"
#include "sdk/geometry/OdGeLineSeg2d.h"
#include "sdk/geometry/OdGeNurbCurve2d.h"
#include "sdk/geometry/OdGeNurbCurve3d.h"

#include <algorithm>

using namespace FacetModeler;

namespace {

using Edges = OdArray<OdGeCurve2d*>;

// Hands the curve over to the list of raw pointers, whose reader deletes it. A null curve adds
// nothing.
void append(Edges& edges, std::unique_ptr<OdGeCurve2d> edge, bool reverse = false)
{
    if (!edge)
        return;
    if (reverse)
        edge->reverseParam();
    edges.append(edge.release());
}

// Takes a point of the search plane into the world, then drops its z.
OdGePoint2d toDrawing(const OdGePoint2d& point, const OdGeMatrix3d& planeToWorld)
{
    return (planeToWorld * OdGePoint3d(point.x, point.y, 0)).convert2d();
}

/// A profile segment as it lies in the drawing, seen from above.
std::unique_ptr<OdGeCurve2d> segmentInDrawing(const Segment2D& segment, const OdGeMatrix3d& planeToWorld)
{
    const OdGePoint2d start = toDrawing(segment.startPt(), planeToWorld);
    const OdGePoint2d end = toDrawing(segment.endPt(), planeToWorld);
    // Seen from below, an arc turns the other way.
    const double bulge = planeToWorld.getCsZAxis().z < 0 ? -segment.bulge() : segment.bulge();
    // Where no arc can be made from the bulge, the chord takes its place, so that the segment
    // still gives an edge.
    if (segment.isArc())
        if (auto arc = OdGeCircArc2d::fromBulge(start, end, bulge))
            return std::make_unique<OdGeCircArc2d>(*arc);
    return std::make_unique<OdGeLineSeg2d>(start, end);
}

// Height over the plane is dropped after the mapping, so only the flat distance counts.
bool samePoint(const OdGePoint3d& point, const OdGePoint2d& target, const OdGeMatrix3d& matrix, double tol)
{
    return (matrix * point).convert2d().isEqualTo(target, OdGeTol(tol, tol));
}

// Neighbouring segments with one source. The positions are in loop order, also across the end of
// the list, as in 6, 7, 0, 1, so the front and back ones hold the two ends of the run.
struct Group {
    OdDbObjectId source;
    std::vector<unsigned> positions;
};

// Appends the edges of one loop, run by run. It refers to the segments, the matrix and the edge
// list of the caller, so it must not outlive them; only the inverse matrix is its own.
class EdgeBuilder {
public:
    EdgeBuilder(const std::vector<Segment2D>& segments, const OdGeMatrix3d& worldToPlane, double tol, Edges& edges)
        : m_segments(segments), m_worldToPlane(worldToPlane), m_planeToWorld(worldToPlane.inverse()), m_tol(tol),
          m_edges(edges)
    {}

    void keepSegments(const Group& group)
    {
        for (const unsigned position : group.positions)
            append(m_edges, segmentInDrawing(m_segments[position], m_planeToWorld));
    }

    /// False when the curve is of a kind that gives no edge.
    bool fromCurve(const Group& group, const OdDbCurve& source)
    {
        const OdGePoint2d start = m_segments[group.positions.front()].startPt();
        const OdGePoint2d end = m_segments[group.positions.back()].endPt();
        // A run that returns to its start covers a closed curve as a whole, so there is nothing to
        // cut.
        if (start.isEqualTo(end, OdGeContext::gTol))
            return convert(source, start, end);
        // Both ends of the run are cuts, where two pieces touch, so they cannot tell the pieces
        // apart. The end of the first segment can, as it lies inside the run; this needs a run of
        // at least two segments.
        const auto probe = lifted(m_segments[group.positions.front()].endPt());
        OdGePoint3d startOn;
        OdGePoint3d endOn;
        double from = 0;
        double to = 0;
        // The vertices may lie slightly off the curve, so they are moved onto it before their
        // parameters are asked for. If any step fails, the whole curve is converted uncut.
        if (source.getClosestPointTo(lifted(start), startOn) != eOk ||
            source.getClosestPointTo(lifted(end), endOn) != eOk || source.getParamAtPoint(startOn, from) != eOk ||
            source.getParamAtPoint(endOn, to) != eOk)
            return convert(source, start, end);
        // A run against the curve gives falling parameters, such as 7.5 and 2, while the cut needs
        // them rising. The direction is not lost: `convert` finds it again from `start` and `end`.
        if (from > to)
            std::swap(from, to);
        OdGeDoubleArray params;
        params.append(from);
        params.append(to);
        OdDbEntityPtrArray pieces;
        if (source.getSplitCurves(params, pieces) != eOk || pieces.empty())
            return convert(source, start, end);
        // Asking for the parameter fails for a point off the curve, which makes it a test of
        // whether the piece holds the probe.
        const auto isOnPiece = [&](int index) {
            const auto piece = OdDbCurve::cast(pieces[index]);
            double param = 0;
            return piece && piece->getParamAtPoint(probe, param) == eOk;
        };
        // Two cuts can leave three pieces of a spline: before, between and after. A probe on an
        // outer piece means that the run passes over the seam and needs both outer pieces.
        if (source.isKindOf(OdDbSpline::desc()) && pieces.size() == 3 && (isOnPiece(0) || isOnPiece(2))) {
            // The probe is the first vertex after the start, so the piece that holds it begins the
            // run.
            const bool firstIsStart = isOnPiece(0);
            wrapAround(*OdDbSpline::cast(pieces[firstIsStart ? 0 : 2]), *OdDbSpline::cast(pieces[firstIsStart ? 2 : 0]),
                       start, end);
            return true;
        }
        // With the probe on neither outer piece, the run lies between the cuts.
        if (source.isKindOf(OdDbSpline::desc()) && pieces.size() == 3)
            if (const auto middle = OdDbCurve::cast(pieces[1]))
                return convert(*middle, start, end);
        // For the rest, each loop below works only while nothing is chosen: first a piece that
        // holds the probe, then the one closest to it, then the last piece that is a curve, and
        // finally the uncut source.
        OdDbCurvePtr chosen;
        double best = 1e300;
        for (int index = 0; index < pieces.size() && !chosen; ++index)
            if (isOnPiece(index))
                chosen = OdDbCurve::cast(pieces[index]);
        for (int index = 0; index < pieces.size() && !chosen; ++index) {
            const auto piece = OdDbCurve::cast(pieces[index]);
            OdGePoint3d closest;
            if (piece && piece->getClosestPointTo(probe, closest) == eOk && closest.distanceTo(probe) < best)
                best = closest.distanceTo(probe);
        }
        // Repeats the measurement of the loop above, so the exact comparison finds the piece that
        // gave `best`.
        for (int index = 0; index < pieces.size() && !chosen; ++index) {
            const auto piece = OdDbCurve::cast(pieces[index]);
            OdGePoint3d closest;
            if (piece && piece->getClosestPointTo(probe, closest) == eOk && closest.distanceTo(probe) == best)
                chosen = piece;
        }
        for (int index = pieces.size(); index-- > 0 && !chosen;)
            chosen = OdDbCurve::cast(pieces[index]);
        return chosen ? convert(*chosen, start, end) : convert(source, start, end);
    }

private:
    // Unlike `toDrawing`, this keeps z, since the curves are asked about points in space.
    OdGePoint3d lifted(const OdGePoint2d& point) const { return m_planeToWorld * OdGePoint3d(point.x, point.y, 0); }

    // If either end is off by more than `m_tol`, the answer is false and the edge keeps its own
    // direction. The cast only suits the parameter type.
    bool reversed(const OdDbCurve& curve, const OdGePoint2d& start, const OdGePoint2d& end) const
    {
        return CurveOrientation::IsReverseDirection(const_cast<OdDbCurve*>(&curve), start, end, m_worldToPlane, m_tol);
    }

    /// A stretch over the seam of a closed spline: the piece at the seam's far side begins it, the other ends it.
    void wrapAround(const OdDbSpline& first, const OdDbSpline& second, const OdGePoint2d& start, const OdGePoint2d& end)
    {
        // Each piece is judged by its outer end, as the inner ends meet at the seam. Take a closed
        // spline over 0 to 10, cut at 2 and 8. A run from 8 over the seam to 2 takes 8..10 and
        // then 0..2 as they are; a run from 2 over the seam to 8 takes 0..2 and then 8..10, both
        // reversed.
        OdGePoint3d point;
        const bool firstStarts = first.getStartPoint(point) == eOk && samePoint(point, start, m_worldToPlane, m_tol);
        append(m_edges, flatSpline(first), !firstStarts);
        const bool secondEnds = second.getEndPoint(point) == eOk && samePoint(point, end, m_worldToPlane, m_tol);
        append(m_edges, flatSpline(second), !secondEnds);
    }

    // Appends the edges of a curve that has already been cut. Their coordinates are the curve's
    // own without z; `start` and `end` serve only to find the direction. False, for a kind not
    // handled here, makes the caller keep the segments.
    bool convert(const OdDbCurve& curve, const OdGePoint2d& start, const OdGePoint2d& end)
    {
        if (const auto line = OdDbLine::cast(&curve)) {
            append(m_edges,
                   std::make_unique<OdGeLineSeg2d>(line->startPoint().convert2d(), line->endPoint().convert2d()),
                   reversed(curve, start, end));
        } else if (const auto circle = OdDbCircle::cast(&curve)) {
            append(m_edges, std::make_unique<OdGeCircArc2d>(circle->center().convert2d(), circle->radius()));
        } else if (const auto arc = OdDbArc::cast(&curve)) {
            append(m_edges,
                   std::make_unique<OdGeCircArc2d>(arc->center().convert2d(), arc->radius(), arc->startAngle(),
                                                   arc->endAngle()),
                   reversed(curve, start, end));
        } else if (const auto ellipse = OdDbEllipse::cast(&curve)) {
            OdGeEllipArc3d shape;
            if (LuCurvesHelper::ConvertToGeObject(ellipse, shape))
                append(m_edges, OdGeCurve2d::fromAbove(shape), reversed(curve, start, end));
        } else if (const auto spline = OdDbSpline::cast(&curve)) {
            append(m_edges, flatSpline(*spline), reversed(curve, start, end));
        } else if (const auto polyline = OdDbPolyline::cast(&curve)) {
            // The ends of the whole polyline decide the direction, so it is asked once for all
            // pieces.
            const bool backwards = reversed(curve, start, end);
            std::vector<std::unique_ptr<OdGeCurve2d>> pieces;
            // A closed polyline has one more segment, from the last vertex to the first: 4
            // vertices give 4 segments, against 3 when open.
            const int count = polyline->isClosed() ? polyline->numVerts() : polyline->numVerts() - 1;
            for (int index = 0; index < count; ++index) {
                if (polyline->segType(index) == OdDbPolyline::kLine) {
                    OdGeLineSeg3d piece;
                    polyline->getLineSegAt(index, piece);
                    pieces.push_back(OdGeCurve2d::fromAbove(piece));
                } else if (polyline->segType(index) == OdDbPolyline::kArc) {
                    OdGeCircArc3d piece;
                    polyline->getArcSegAt(index, piece);
                    pieces.push_back(OdGeCurve2d::fromAbove(piece));
                }
            }
            // Going backwards takes two steps: the order is turned here and each piece in
            // `append`, so A, B, C become C, B, A, each reversed.
            if (backwards)
                std::reverse(pieces.begin(), pieces.end());
            for (auto& piece : pieces)
                append(m_edges, std::move(piece), backwards);
        } else {
            return false;
        }
        return true;
    }

    const std::vector<Segment2D>& m_segments;
    const OdGeMatrix3d& m_worldToPlane;
    const OdGeMatrix3d m_planeToWorld;
    const double m_tol;
    Edges& m_edges;
};

/// Runs of one source, in an order that starts after the run which wraps round the end of the list.
std::vector<Group> groupsOf(const OdArray<OdDbObjectId>& sources)
{
    const unsigned count = sources.size();
    std::vector<Group> groups;
    if (count == 0)
        return groups;
    // Steps back over the sources at the end that equal the first, so that a run split by the end
    // of the list stays whole. For A A B B A, `last` stops at 3 and the positions come as 4, 0, 1,
    // 2, 3, which gives A with 4, 0, 1 and B with 2, 3. With a single source throughout, the one
    // run starts at position 1, or at 0 if there is just one segment.
    unsigned last = count - 1;
    while (last > 0 && sources[last] == sources[0])
        --last;
    for (unsigned step = 0; step < count; ++step) {
        const unsigned position = (last + 1 + step) % count;
        // Only neighbours are joined: a source that the loop meets again later gets another group.
        if (groups.empty() || groups.back().source != sources[position])
            groups.push_back({sources[position], {}});
        groups.back().positions.push_back(position);
    }
    return groups;
}

} // namespace

// Dropping z from the control points gives the exact view from above, because a parallel
// projection of a spline keeps its knots and weights.
std::unique_ptr<OdGeCurve2d> flatSpline(const OdDbSpline& spline)
{
    OdGeNurbCurve3d curve;
    if (!LuCurvesHelper::ConvertToGeObject(&spline, curve))
        return nullptr;
    OdGePoint2dArray points;
    for (int index = 0; index < curve.numControlPoints(); ++index)
        points.append(curve.controlPointAt(index).convert2d());
    auto flat = std::make_unique<OdGeNurbCurve2d>();
    if (flat->set(curve.degree(), curve.knots(), points, curve.weights(), spline.isPeriodic()) != eOk)
        return nullptr;
    return flat;
}

// The loop must already have its entries in the record, with one source id per segment, as the
// positions found from the ids index the segments. Edges are added to whatever the list holds.
bool CLuBoundaryCalculator::CreateEdgeArray(CLuBoundaryData& data, int loop, const OdGeMatrix3d& worldToPlane,
                                            double tolerance)
{
    const std::vector<Segment2D>& segments = data.m_loopSegments.at(loop);
    Edges& edges = data.m_loopEdges.at(loop);
    if (segments.empty())
        return true;
    EdgeBuilder builder(segments, worldToPlane, tolerance, edges);
    for (const Group& group : groupsOf(data.m_loopSegmentIds.at(loop))) {
        // A run of one segment has no inner vertex to probe with, so it keeps its segment even
        // when its source is a curve.
        const auto curve = OdDbCurve::cast(group.source.openObject());
        // Segments of a source that gives no exact edge, such as a ray or a 2D polyline, stay as they are, so that
        // the loop stays closed.
        if (group.positions.size() == 1 || !curve || !builder.fromCurve(group, *curve))
            builder.keepSegments(group);
    }
    // This waits until all edges are there, since the last one is joined to the first. Gaps under
    // 1e-10 are left alone, and no end is moved to a meeting farther off than `tolerance`.
    CorrectEdgeArray(edges, 1e-10, tolerance);
    return true;
}

namespace {

/// The edge as far as it can be prolonged at one end: a spline does not reach past its ends, so there it goes on
/// along its tangent.
OdGeCurve2dPtr prolongedAt(const OdGeCurve2d& edge, bool atEnd)
{
    // Other kinds are merely copied, as the intersection itself extends them.
    const auto* spline = dynamic_cast<const OdGeNurbCurve2d*>(&edge);
    if (!spline)
        return edge.copy();
    const OdGeInterval range = spline->interval();
    const double param = atEnd ? range.upperBound() : range.lowerBound();
    const OdGeVector2d tangent = spline->tangentAt(param);
    if (tangent.isZeroLength())
        return nullptr;
    // At the start the tangent points into the spline, which does not matter: the segment only
    // fixes a line, and the intersection extends it both ways.
    const OdGePoint2d point = spline->evalPoint(param);
    return std::make_unique<OdGeLineSeg2d>(point, point + tangent);
}

/// Where two edges that miss each other would meet if a spline among them were prolonged along its tangent.
std::vector<OdGeIntersection2d> meetingsOfProlonged(const OdGeCurve2d& edge, const OdGeCurve2d& next,
                                                    const OdGeTol& tol)
{
    // Without a spline, the plain intersection has already extended both edges, and asking again
    // would give nothing new.
    if (edge.type() != OdGe::kNurbCurve2d && next.type() != OdGe::kNurbCurve2d)
        return {};
    const auto before = prolongedAt(edge, true);
    const auto after = prolongedAt(next, false);
    if (!before || !after)
        return {};
    return before->intersectWith(*after, OdGe::kExtendBoth, tol);
}

/// Brings a clamped spline's end to a point just past it by moving the end's control point, which bends only the
/// last stretch of the spline.
bool moveSplineEnd(OdGeNurbCurve2d& spline, const OdGePoint2d& point, bool atEnd, const OdGeTol& tol)
{
    int degree = 0;
    bool rational = false;
    bool periodic = false;
    OdGeKnotVector knots;
    OdGePoint2dArray controlPoints;
    OdGeDoubleArray weights;
    spline.getDefinitionData(degree, rational, periodic, knots, controlPoints, weights);
    // A periodic spline has no end control point that could be moved by itself.
    if (periodic || controlPoints.empty())
        return false;
    const int index = atEnd ? controlPoints.size() - 1 : 0;
    const OdGePoint2d endPoint = atEnd ? spline.endPoint() : spline.startPoint();
    // Moving the control point moves the end only where the two coincide, as they do in a clamped
    // spline.
    if (!controlPoints[index].isEqualTo(endPoint, tol))
        return false;
    controlPoints[index] = point;
    OdGeNurbCurve2d moved;
    // The new definition is tried on another curve, so a failure leaves the spline as it was.
    if (moved.set(degree, knots, controlPoints, rational ? weights : OdGeDoubleArray(), false) != eOk)
        return false;
    spline = moved;
    return true;
}

} // namespace

// Takes each edge with its successor, the last with the first: of 3 edges, index 2 is paired with
// 0. No entry may be null. True when an end was moved.
bool CLuBoundaryCalculator::CorrectEdgeArray(OdArray<OdGeCurve2d*>& edges, double gapTolerance, double largestExtension)
{
    const int count = edges.size();
    if (count < 2)
        return false;
    const OdGeTol tol(gapTolerance, gapTolerance);
    bool corrected = false;
    for (int index = 0; index < count; ++index) {
        OdGeCurve2d*& edge = edges[index];
        OdGeCurve2d*& next = edges[(index + 1) % count];
        const OdGePoint2d end = edge->endPoint();
        const OdGePoint2d start = next->startPoint();
        if (end.distanceTo(start) < gapTolerance)
            continue;
        // A meeting must be near both ends, because nearly parallel edges can meet far away. With
        // a largest extension of 0.01, a point 0.004 from one end and 0.02 from the other is
        // refused.
        const auto withinReach = [&](const OdGePoint2d& point) {
            return point.distanceTo(end) <= largestExtension && point.distanceTo(start) <= largestExtension;
        };
        auto meetings = edge->intersectWith(*next, OdGe::kExtendBoth, tol);
        // The tangents are tried only when no plain meeting is within reach, and their meetings
        // then replace the plain ones.
        if (std::ranges::none_of(meetings, [&](const auto& meeting) { return withinReach(meeting.point); }))
            meetings = meetingsOfProlonged(*edge, *next, tol);
        const auto onEither = [&](const OdGePoint2d& point) {
            return edge->isOn(point, tol) || next->isOn(point, tol);
        };
        // A meeting that lies on one of the edges is preferred, since that edge then needs no
        // lengthening. The first such meeting settles the gap.
        bool done = false;
        for (const auto& meeting : meetings) {
            if (!withinReach(meeting.point) || !onEither(meeting.point))
                continue;
            ExtendEdgeTo(edge, meeting.point, true, tol);
            ExtendEdgeTo(next, meeting.point, false, tol);
            corrected = done = true;
            break;
        }
        // Meetings that lie on neither edge get their turn only if the loop above settled nothing.
        for (const auto& meeting : meetings) {
            if (done || !withinReach(meeting.point))
                continue;
            const bool first = ExtendEdgeTo(edge, meeting.point, true, tol);
            const bool second = ExtendEdgeTo(next, meeting.point, false, tol);
            corrected = corrected || first || second;
        }
    }
    return corrected;
}

// The curve is overwritten in place, so the pointer in the list stays valid. Null and kinds not
// handled below give false.
bool CLuBoundaryCalculator::ExtendEdgeTo(OdGeCurve2d*& edge, const OdGePoint2d& point, bool atEnd, const OdGeTol& tol)
{
    if (!edge)
        return false;
    const OdGePoint3d target(point.x, point.y, 0);
    if (auto* line = dynamic_cast<OdGeLineSeg2d*>(edge)) {
        const OdGeLineSeg3d moved = LuCurvesHelper::ExtendGeObjectTo(line->lifted(), target, atEnd);
        *line = OdGeLineSeg2d(moved);
        return true;
    }
    if (auto* arc = dynamic_cast<OdGeCircArc2d*>(edge)) {
        const OdGeCircArc3d moved = LuCurvesHelper::ExtendGeObjectTo(arc->lifted(), target, atEnd);
        *arc = OdGeCircArc2d(moved);
        return true;
    }
    if (auto* ellipse = dynamic_cast<OdGeEllipArc2d*>(edge)) {
        // The shape of the ellipse stays and just the angle of the moved end changes, so that end
        // stays on the ellipse even if the point is slightly off it.
        const double angle = ellipse->lifted().closestParamTo(target, true);
        if (atEnd)
            ellipse->setAngles(ellipse->startAng(), angle);
        else
            ellipse->setAngles(angle, ellipse->endAng());
        return true;
    }
    if (auto* spline = dynamic_cast<OdGeNurbCurve2d*>(edge)) {
        // A spline has no extension: it can only be cut back to a point on it.
        const auto param = spline->paramOf(point, tol);
        // No parameter means that the point is not on the spline, so the end is bent towards it
        // instead of cut.
        if (!param)
            return moveSplineEnd(*spline, point, atEnd, tol);
        // The part away from the moved end is kept: over 0 to 10, moving the end to 9.8 leaves
        // 0..9.8, and moving the start to 0.3 leaves 0.3..10.
        const OdGeInterval range = spline->interval();
        auto trimmed =
            atEnd ? spline->subCurve(range.lowerBound(), *param) : spline->subCurve(*param, range.upperBound());
        auto* cut = dynamic_cast<OdGeNurbCurve2d*>(trimmed.get());
        if (!cut)
            return false;
        *spline = *cut;
        return true;
    }
    return false;
}

// A null curve, or one that cannot give its start, counts as not equal.
bool CurveOrientation::IsEqualStartPoint(OdDbCurve* curve, const OdGePoint2d& point, const OdGeMatrix3d& matrix,
                                         double tol)
{
    OdGePoint3d start;
    return curve && curve->getStartPoint(start) == eOk && samePoint(start, point, matrix, tol);
}

bool CurveOrientation::IsEqualEndPoint(OdDbCurve* curve, const OdGePoint2d& point, const OdGeMatrix3d& matrix,
                                       double tol)
{
    OdGePoint3d end;
    return curve && curve->getEndPoint(end) == eOk && samePoint(end, point, matrix, tol);
}

// Both ends must match crosswise: for a stretch from (0, 0) to (5, 0), the mapped curve has to run
// from (5, 0) to (0, 0).
bool CurveOrientation::IsReverseDirection(OdDbCurve* curve, const OdGePoint2d& start, const OdGePoint2d& end,
                                          const OdGeMatrix3d& matrix, double tol)
{
    return IsEqualEndPoint(curve, start, matrix, tol) && IsEqualStartPoint(curve, end, matrix, tol);
}
