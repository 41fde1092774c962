/*
 * Translates a found profile into the per-loop arrays of the boundary data. ProfileToBoundary
 * reads the source object of each vertex from its metadata and sorts the loops by it: those
 * without an ellipse or spline stay polylines, those along a single such curve get edges from the
 * curve itself, and mixed ones are handed on to CreateEdgeArray with their segments. The helpers
 * above it serve the single-curve case, where a spline may cross itself and the loop follow just a
 * part of it.
 */
#include "boundary/LuBoundaryCalculator.h"

#include "kernel/geometry/LuCurvesHelper.h"
#include "sdk/entities/curves/OdDbCurve.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/geometry/OdGeEllipArc2d.h"
#include "sdk/geometry/OdGeLineSeg2d.h"
#include "sdk/geometry/OdGeNurbCurve2d.h"
#include "sdk/geometry/OdGeNurbCurve3d.h"

using namespace FacetModeler;

namespace {

/// Samples along a spline to find where it crosses itself.
constexpr int kCrossingSamples = 256;
constexpr double kOnLoop = 1e-6;

// The inverse of tag() in the boundary harvester, which stores the address of the object's slot as
// metadata.
OdDbObjectId sourceOf(Metadata metadata)
{
    return OdDbObjectId(reinterpret_cast<OdDbObjectSlot*>(metadata));
}

bool isEllipseOrSpline(const OdDbObjectId& id)
{
    const OdDbObjectPtr object = id.openObject();
    return object && (object->isKindOf(OdDbEllipse::desc()) || object->isKindOf(OdDbSpline::desc()));
}

/// The parameters, both of each pair, at which a spline crosses itself, seen from above. A closed spline's seam is
/// no crossing.
std::vector<double> selfCrossingParams(const OdGeNurbCurve3d& curve)
{
    const OdGeInterval range = curve.interval();
    std::vector<double> params(kCrossingSamples + 1);
    std::vector<OdGePoint2d> points(kCrossingSamples + 1);
    for (int index = 0; index <= kCrossingSamples; ++index) {
        params[index] = range.lowerBound() + range.length() * index / kCrossingSamples;
        points[index] = curve.evalPoint(params[index]).convert2d();
    }
    // Compares the sampled ends instead of asking the curve, so a spline whose ends merely meet
    // counts as closed too.
    const bool closed = points.front().isEqualTo(points.back());
    std::vector<double> crossings;
    for (int first = 0; first < kCrossingSamples; ++first) {
        const Segment2D a(points[first], points[first + 1]);
        // Starts two pieces on, since neighbouring pieces share a sample point that would count as
        // a crossing.
        for (int second = first + 2; second < kCrossingSamples; ++second) {
            // On a closed spline the first and last piece are neighbours as well.
            if (closed && first == 0 && second == kCrossingSamples - 1)
                continue;
            const Segment2D b(points[second], points[second + 1]);
            for (const OdGePoint2d& at : intersect(a, b).points) {
                // Where along each chord the crossing lies is carried over to the parameters
                // between its samples. With samples one unit apart, a crossing halfway along piece
                // 10 and a quarter along piece 200 gives 10.5 and 200.25.
                const double along = a.paramOf(at);
                const double otherAlong = b.paramOf(at);
                crossings.push_back(params[first] + (params[first + 1] - params[first]) * along);
                crossings.push_back(params[second] + (params[second + 1] - params[second]) * otherAlong);
            }
        }
    }
    // The pairs come crossing by crossing, so the second parameter of one may lie beyond the first
    // of the next. Splitting goes along the curve and needs them in rising order.
    std::sort(crossings.begin(), crossings.end());
    return crossings;
}

std::unique_ptr<OdGeCurve2d> flatEllipse(const OdDbEllipse& ellipse)
{
    OdGeEllipArc3d arc;
    if (!LuCurvesHelper::ConvertToGeObject(&ellipse, arc))
        return nullptr;
    return std::make_unique<OdGeEllipArc2d>(arc.center().convert2d(), arc.majorAxis().convert2d(),
                                            arc.minorAxis().convert2d(), arc.majorRadius(), arc.minorRadius(),
                                            arc.startAng(), arc.endAng());
}

/// The edges of a loop that runs along one ellipse or spline only: for a spline that crosses itself, the pieces
/// between its crossings that the loop runs along.
void singleCurveEdges(const OdDbObjectId& source, const Contour2D& contour, const OdGeMatrix3d& worldToPlane,
                      double tolerance, OdArray<OdGeCurve2d*>& edges)
{
    // Opened again from its id, since the contour holds just the followed points and not the
    // curve.
    const auto curve = OdDbCurve::cast(source.openObject());
    if (!curve)
        return;
    if (const auto ellipse = OdDbEllipse::cast(curve)) {
        // The released pointer passes to the edge array, whose holder has to delete it.
        if (auto edge = flatEllipse(*ellipse))
            edges.append(edge.release());
        return;
    }
    const auto spline = OdDbSpline::cast(curve);
    if (!spline)
        return;
    std::vector<OdSmartPtr<OdDbSpline>> along;
    OdGeNurbCurve3d nurbs;
    if (LuCurvesHelper::ConvertToGeObject(spline, nurbs)) {
        const std::vector<double> crossings = selfCrossingParams(nurbs);
        OdDbEntityPtrArray pieces;
        OdGeDoubleArray params;
        for (const double param : crossings)
            params.append(param);
        // The contour follows the curve by chords, so a point of the true curve can miss it
        // slightly; the caller's tolerance allows for that, with kOnLoop as the floor.
        const OdGeTol onLoop(std::max(kOnLoop, tolerance));
        if (!params.empty() && spline->getSplitCurves(params, pieces) == eOk) {
            for (const OdDbEntityPtr& piece : pieces) {
                // Tested at its middle, because the ends are crossings and can lie on the loop
                // even when the piece runs elsewhere. A piece whose middle cannot be had is passed
                // over.
                const auto part = OdDbSpline::cast(piece);
                double start = 0;
                double end = 0;
                OdGePoint3d middle;
                if (!part || part->getStartParam(start) != eOk || part->getEndParam(end) != eOk ||
                    part->getPointAtParam((start + end) * 0.5, middle) != eOk)
                    continue;
                if (contour.isOn((worldToPlane * middle).convert2d(), nullptr, onLoop))
                    along.push_back(part);
            }
        }
    }
    // Reached when the spline has no crossings, cannot be converted or split, or no piece matched
    // the loop: the whole spline then stands as the edge.
    if (along.empty())
        along.push_back(spline);
    for (const auto& piece : along)
        if (auto edge = flatSpline(*piece))
            edges.append(edge.release());
}

} // namespace

void CLuBoundaryCalculator::ProfileToBoundary(CLuBoundaryData& data, const Profile2D& profile,
                                              const OdGeMatrix3d& worldToPlane, int nonTextCount, double tolerance)
{
    const std::size_t count = profile.size();
    // All these arrays run in step with the profile: one entry per loop, under the same index.
    data.m_loopPoints.resize(count);
    data.m_loopBulges.resize(count);
    data.m_loopObjectIds.resize(count);
    data.m_loopSegments.resize(count);
    data.m_loopSegmentIds.resize(count);
    data.m_polylineLoops.resize(count);
    data.m_loopEdges.resize(count);
    data.m_textboxLoops.resize(count);
    data.m_profile = profile;
    data.m_isValid = true;

    for (unsigned loop = 0; loop < count; ++loop) {
        const Contour2D& contour = profile[loop];
        // Text boxes come last in the profile. With five loops and a nonTextCount of 3, loops 3
        // and 4 are marked; a count below 1 marks none.
        data.m_textboxLoops[loop] = nonTextCount >= 1 && static_cast<int>(loop) >= nonTextCount;
        data.m_polylineLoops[loop] = true;

        OdArray<OdGePoint2d>& points = data.m_loopPoints[loop];
        OdArray<double>& bulges = data.m_loopBulges[loop];
        points.clear();
        bulges.clear();
        OdArray<OdDbObjectId>& sources = data.m_loopObjectIds[loop];
        for (unsigned vertex = 0; vertex < contour.numVerts(); ++vertex) {
            points.append(contour.getPointAt(vertex));
            bulges.append(contour.getBulgeAt(vertex));
            // Many vertices share a source, so each object is noted once and opened once for its
            // kind. One ellipse or spline among them is enough to make the loop no polyline.
            const OdDbObjectId source = sourceOf(contour.metadataAt(vertex));
            if (source.isNull() || sources.contains(source))
                continue;
            sources.append(source);
            if (isEllipseOrSpline(source))
                data.m_polylineLoops[loop] = false;
        }
        // The points and bulges gathered above describe such a loop completely; edges and segments
        // stay unfilled here.
        if (data.m_polylineLoops[loop])
            continue;
        if (sources.size() == 1) {
            singleCurveEdges(sources[0], contour, worldToPlane, tolerance, data.m_loopEdges[loop]);
            continue;
        }
        // Several objects, at least one of them an ellipse or spline. Segments and their source
        // ids share an index, and both must be filled before CreateEdgeArray is called.
        std::vector<Segment2D>& segments = data.m_loopSegments[loop];
        segments.resize(contour.numSegments());
        for (unsigned index = 0; index < contour.numSegments(); ++index) {
            contour.getSegmentAt(index, segments[index]);
            data.m_loopSegmentIds[loop].append(sourceOf(segments[index].metadata()));
        }
        CreateEdgeArray(data, static_cast<int>(loop), worldToPlane, tolerance);
    }
}
