/*
 * Turns hatch loops into contours, block references into edge arrays, and curves into regions.
 * createProfileFromHatches reads a loop as vertices with bulges or as edges, and the edges go
 * through createContourFromEdges, which adds what connects at once and leaves the rest to
 * placePending. createEdgesArraysForBlkRef explodes references level by level and allocates new
 * edges. createRegionsFromCurves makes up to three attempts and changes the global tolerance for
 * the second one only.
 */
#include "boundary/LuHatchEngine.h"

#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/entities/curves/polylines/OdDbBulgeChain.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/solids/OdDbRegion.h"
#include "sdk/geometry/OdGeCircArc2d.h"
#include "sdk/geometry/OdGeLineSeg2d.h"
#include "sdk/profiles/FMProfile2D.h"

#include <QScopedValueRollback>

namespace {

using FacetModeler::Contour2D;
using FacetModeler::Segment2D;

// These counts are fixed whatever the size of the curve, so a larger curve is followed more
// coarsely.
constexpr int kEllipseSamples = 20;
constexpr int kSplineSamples = 100;
/// The point tolerance of the second attempt at regions from curves that nearly meet.
constexpr double kLooserPointTolerance = 1.15e-5;

/// How regions from curves that do not quite meet are tried again.
enum RetryRegions : int {
    kNoRetry = 0,
    kRetryLooser = 1,
    /// As kRetryLooser, and curves with splines never fall back to the fallback curve.
    kRetryLooserKeepSplines = 2,
};

RetryRegions regionRetry()
{
    // The preference is read anew on each call and kRetryLooser is its default. The number is not
    // checked: an unlisted value still allows the retry and the fallback, since callers compare
    // only with kNoRetry and kRetryLooserKeepSplines.
    return RetryRegions(GetLuSystemServices()->GetPreferences()->ReadInt("Regions", "RetryLooser", kRetryLooser));
}

Segment2D segmentOf(const OdGeCircArc2d& arc)
{
    // The bulge is the tangent of a quarter of the arc's angle, with the sign giving its
    // direction, so a half circle has 1.
    return {arc.startPoint(), arc.endPoint(), arc.bulge()};
}

/// Appends it where it follows on, or keeps it for a later pass.
void appendOrKeep(Contour2D& contour, const Segment2D& segment, std::vector<Segment2D>& pending)
{
    // Only erNotConnected puts a segment aside; any other result counts as dealt with.
    if (contour.appendSegment(segment) == FacetModeler::erNotConnected)
        pending.push_back(segment);
}

/// Tries the pieces that came out of order again, either way round, until a pass places none.
void placePending(Contour2D& contour, std::vector<Segment2D> pending)
{
    // With a contour ending at B and the pieces C-D and C-B pending, the first pass keeps C-D and
    // adds C-B reversed, and the second adds C-D.
    while (!pending.empty()) {
        std::vector<Segment2D> left;
        for (Segment2D segment : pending) {
            if (contour.appendSegment(segment) != FacetModeler::erNotConnected)
                continue;
            if (contour.appendSegment(segment.reverse()) == FacetModeler::erNotConnected)
                left.push_back(segment);
        }
        // A pass that places nothing would repeat for ever. The pieces still left stay out of the
        // contour. Every other pass shortens the list, so the loop ends.
        if (left.size() == pending.size())
            return;
        pending = std::move(left);
    }
}

void appendSamples(Contour2D& contour, const OdGeCurve2d& curve, int count)
{
    OdGePoint2dArray points;
    curve.appendSamplePoints(count, points);
    for (const OdGePoint2d& point : points)
        contour.appendVertex(point);
}

OdArray<OdGeCurve2d*> edgesOf(const OdDbPolyline& polyline)
{
    OdArray<OdGeCurve2d*> edges;
    const OdDbBulgeChain chain = polyline.chain();
    for (int index = 0; index < chain.numSegments(); ++index) {
        const OdGePoint2d& start = chain.vertices()[index].point;
        const OdGePoint2d& end = chain.endOf(index);
        // A segment that yields no arc becomes a straight edge between the same two points. Either
        // edge is allocated here and passes to whoever receives the array.
        if (const auto arc = OdGeCircArc2d::fromBulge(start, end, chain.vertices()[index].bulge))
            edges.append(new OdGeCircArc2d(*arc));
        else
            edges.append(new OdGeLineSeg2d(start, end));
    }
    return edges;
}

} // namespace

bool CLuHatchEngine::createContourFromEdges(OdArray<OdGeCurve2d*>& edges, Contour2D& contour)
{
    // These two are separate results: closed records a curve that closes by itself, handled turns
    // false at an edge of an unknown kind. What was collected before such an edge is still placed,
    // so the contour may be partly filled when false is returned.
    bool closed = false;
    bool handled = true;
    std::vector<Segment2D> pending;
    for (const OdGeCurve2d* edge : edges) {
        switch (edge->type()) {
        case OdGe::kCircArc2d: {
            const auto& arc = static_cast<const OdGeCircArc2d&>(*edge);
            // Only a circle that is the sole edge is split. The sweep has to match a full turn to
            // within 1e-10; other arcs are joined by their ends.
            if (edges.size() == 1 && std::abs(arc.endAng() - arc.startAng() - kTwoPi) <= 1e-10) {
                // A whole circle has no second end: it goes in as two halves.
                contour.appendSegment(segmentOf(OdGeCircArc2d(arc.center(), arc.radius(), 0, kPi)));
                // For centre (0, 0) and radius 2 the halves run from (2, 0) to (-2, 0) and back,
                // each with a bulge of 1.
                contour.appendSegment(segmentOf(OdGeCircArc2d(arc.center(), arc.radius(), kPi, kTwoPi)));
                closed = true;
            } else {
                appendOrKeep(contour, segmentOf(arc), pending);
            }
            break;
        }
        case OdGe::kLineSeg2d:
            appendOrKeep(contour, {edge->startPoint(), edge->endPoint()}, pending);
            break;
        case OdGe::kEllipArc2d:
            // Samples go in directly, without the pending list, so they land where the edge stands
            // in the array.
            appendSamples(contour, *edge, kEllipseSamples);
            closed = edge->isClosed(OdGeContext::gTol);
            break;
        case OdGe::kNurbCurve2d:
            appendSamples(contour, *edge, kSplineSamples);
            closed = edge->isClosed(OdGeContext::gTol);
            break;
        default:
            handled = false;
            break;
        }
        // The break inside the switch leaves only the switch, so the flag is needed to end the
        // loop over the edges.
        if (!handled)
            break;
    }
    // This must come before the closing test, which compares the first vertex with the last.
    placePending(contour, std::move(pending));

    // Without a curve that closes by itself, the ends must meet within the global tolerance, and
    // fewer than three vertices never count as closed.
    if (closed)
        contour.setClosed(true);
    else
        contour.setClosed(
            contour.numVerts() >= 3 &&
            contour.getPointAt(0).isEqualTo(contour.getPointAt(contour.numVerts() - 1), OdGeContext::gTol));
    return handled;
}

bool CLuHatchEngine::createProfileFromHatches(const OdArray<OdDbObjectId>& hatchIds, FacetModeler::Profile2D& profile)
{
    // Earlier contents are discarded even when no id turns out to be a hatch, and the result is
    // true in that case too.
    profile.clear();
    for (const OdDbObjectId& id : hatchIds) {
        const OdSmartPtr<OdDbHatch> hatch = OdDbHatch::cast(id.openObject());
        if (!hatch)
            continue;
        for (int loop = 0; loop < hatch->numLoops(); ++loop) {
            Contour2D contour;
            // Loop types are combined bits, so the polyline bit is masked out instead of comparing
            // the whole value.
            if (hatch->loopTypeAt(loop) & OdDbHatch::kPolyline) {
                OdGePoint2dArray points;
                OdGeDoubleArray bulges;
                hatch->getLoopAt(loop, points, bulges);
                // The bulge array may be shorter than the points, and a missing bulge means a
                // straight segment.
                for (int vertex = 0; vertex < points.size(); ++vertex)
                    contour.appendVertex(points[vertex], vertex < bulges.size() ? bulges[vertex] : 0.0, vertex);
                contour.setClosed(true);
            } else {
                OdDbHatch::EdgeArray edges;
                hatch->getLoopAt(loop, edges);
                // The result is not used: a loop with an unknown edge still adds its contour,
                // which keeps contours and loops in step.
                createContourFromEdges(edges, contour);
            }
            profile.push_back(contour);
        }
    }
    return true;
}

namespace {

/// The edges of a reference, `nesting` holding the blocks of the references round it.
void appendEdgesOfReference(const OdDbEntity* entity, OdArray<OdArray<OdGeCurve2d*>>& edgeArrays,
                            OdDbObjectIdArray& nesting)
{
    const auto reference = OdDbBlockReference::cast(entity);
    if (!reference)
        return;
    // A block that holds a reference to itself, or to one of the blocks round it, would never end.
    const OdDbObjectId block = reference->blockTableRecord();
    if (std::ranges::find(nesting, block) != nesting.end())
        return;
    // The list holds only the blocks on the current path, and the block is taken off again at the
    // end. A block placed twice side by side is thus exploded twice, while one inside itself is
    // skipped.
    nesting.append(block);
    OdDbEntityPtrArray parts;
    // Exploding gives the parts with the reference's placement already applied, so deeper levels
    // need no matrix of their own.
    entity->explode(parts);
    for (const OdDbEntityPtr& part : parts) {
        if (const OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::cast(part)) {
            OdGeExtents3d extents;
            if (polyline->getGeomExtents(extents) != eOk)
                break;
            edgeArrays.append(edgesOf(*polyline));
        } else if (const OdDbCirclePtr circle = OdDbCircle::cast(part)) {
            const OdGePoint3d center = circle->center();
            edgeArrays.append(
                OdArray<OdGeCurve2d*>{new OdGeCircArc2d(center.convert2d(), circle->radius(), 0, kTwoPi)});
        } else if (OdDbBlockReference::cast(part)) {
            appendEdgesOfReference(part, edgeArrays, nesting);
        }
    }
    nesting.removeLast();
}

} // namespace

void CLuHatchEngine::createEdgesArraysForBlkRef(const OdDbEntity* entity, OdArray<OdArray<OdGeCurve2d*>>& edgeArrays)
{
    OdDbObjectIdArray nesting;
    appendEdgesOfReference(entity, edgeArrays, nesting);
}

OdResult CLuHatchEngine::createRegionsFromCurves(const OdArray<OdRxObjectPtr>& curves,
                                                 const OdSmartPtr<OdDbCurve>& fallbackCurve,
                                                 OdArray<OdRxObjectPtr>& regions, bool noFallback)
{
    const int before = regions.size();
    OdResult result = OdDbRegion::createFromCurves(curves, regions);
    // Regions are appended to what the caller passed in, so success also needs the count to grow:
    // with 2 before and still 2 after eOk, the attempt has failed.
    bool good = result == eOk && regions.size() > before;
    if (!good && regionRetry() != kNoRetry) {
        // The looser point tolerance is global and holds until the end of this block, when the old
        // one returns even after an exception. The vector tolerance is unchanged.
        const QScopedValueRollback<OdGeTol> looser(OdGeContext::gTol,
                                                   OdGeTol(kLooserPointTolerance, OdGeContext::gTol.equalVector()));
        result = OdDbRegion::createFromCurves(curves, regions);
        good = result == eOk && regions.size() > before;
    }
    const bool hasSpline =
        std::ranges::any_of(curves, [](const OdRxObjectPtr& curve) { return OdDbSpline::cast(curve) != nullptr; });
    // The result may be eOk here although no region was added, so callers that need regions have
    // to look at the array.
    if (noFallback || good || (hasSpline && regionRetry() == kRetryLooserKeepSplines) || !fallbackCurve)
        return result;
    // The fallback curve is tried alone, under the normal tolerance again.
    return OdDbRegion::createFromCurves({fallbackCurve}, regions);
}
