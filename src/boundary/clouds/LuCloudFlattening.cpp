/*
 * Flattens an ellipse, spline or circle into a closed lightweight polyline that a cloud can be
 * laid along. An ellipse goes by way of its spline, and a spline by its fit points or by samples,
 * which are then joined with straight segments in the curve's plane. A circle instead goes through
 * the boundary search at its centre, and the loop found there keeps its bulges. Both methods
 * return 0 on success and a code above zero otherwise, and both throw for a curve of the wrong
 * kind.
 */
#include "boundary/LuBoundaryData.h"
#include "boundary/LuHatchEngine.h"
#include "boundary/clouds/LuCloudBase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/views/LuView.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/tables/OdDbUcs.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/geometry/OdGePlane.h"

namespace {

constexpr int kNotPlanar = 153;
constexpr int kNothingMade = 4;
// Both ends of a span count as samples, so 51 points make 50 steps, and an inner knot is sampled
// once from each side.
constexpr int kSamplesPerSpan = 51;
// A clamped knot list such as 0, 0, 0, 0, 1, 2, 2, 2, 2 comes down to 0, 1, 2, that is, two spans.
constexpr double kKnotTolerance = 1e-10;

/// The knots without their repetitions.
std::vector<double> distinctKnots(const OdDbSpline& spline)
{
    int degree = 0;
    bool rational = false;
    bool closed = false;
    bool periodic = false;
    OdGePoint3dArray controlPoints;
    OdGeDoubleArray knots;
    OdGeDoubleArray weights;
    double pointTolerance = 0;
    double knotTolerance = 0;
    // The call fills in everything at once, but only the knots are used here.
    spline.getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, pointTolerance,
                        knotTolerance);
    std::vector<double> distinct;
    for (const double knot : knots)
        if (distinct.empty() || std::abs(knot - distinct.back()) > kKnotTolerance)
            distinct.push_back(knot);
    return distinct;
}

/// The points that the polyline follows: the fit points, or else samples of each knot span.
OdGePoint3dArray flatteningPoints(const OdDbSpline& spline, bool& sampled)
{
    OdGePoint3dArray points;
    // The caller learns from this flag which way the points were made.
    sampled = !spline.hasFitData();
    if (!sampled) {
        for (int index = 0; index < spline.numFitPoints(); ++index) {
            OdGePoint3d point;
            spline.getFitPointAt(index, point);
            points.append(point);
        }
        return points;
    }
    // The ends are added by themselves, so they are there even when evaluating a parameter fails.
    // Two spans thus give up to 1 + 2 * 51 + 1 = 104 points.
    OdGePoint3d start;
    OdGePoint3d end;
    spline.getStartPoint(start);
    spline.getEndPoint(end);
    points.append(start);
    const std::vector<double> knots = distinctKnots(spline);
    for (std::size_t span = 0; span + 1 < knots.size(); ++span) {
        // Knots are distinct by now, so the step is never zero; a span from 0 to 1 gives 0.02.
        const double step = (knots[span + 1] - knots[span]) / (kSamplesPerSpan - 1);
        double param = knots[span];
        for (int sample = 0; sample < kSamplesPerSpan; ++sample, param += step) {
            OdGePoint3d point;
            // Repeated addition may step a rounding error past the last knot, where the spline ends.
            if (spline.getPointAtParam(std::min(param, knots.back()), point) == eOk)
                points.append(point);
        }
    }
    points.append(end);
    return points;
}

} // namespace

// Returns 0, kNotPlanar for a spline without a plane, or kNothingMade when there is no spline or
// no point to work with. The polyline is created before the points are known, so after
// kNothingMade it may be an empty object; go by the result and not by the pointer.
int CLuCloudBase::ExplodeSplineOrEllipse(OdDbCurvePtr curve, OdDbPolylinePtr& polyline)
{
    OdDbSplinePtr spline;
    OdGeVector3d normal;
    if (const OdDbEllipsePtr ellipse = OdDbEllipse::cast(curve)) {
        if (ellipse->getSpline(spline) != eOk || !spline)
            return kNothingMade;
        normal = ellipse->normal();
    } else {
        spline = curve; // throws for any other kind of curve
        OdGePlane plane;
        OdDb::Planarity planarity = OdDb::kNonPlanar;
        if (spline->getPlane(plane, planarity) != eOk || planarity == OdDb::kNonPlanar)
            return kNotPlanar;
        normal = plane.normal();
    }
    // Turns the normal into the Z axis: x and y become the polyline's vertex coordinates, and z
    // the height that goes into its elevation.
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);

    polyline = OdDbPolyline::createObject();
    polyline->setNormal(normal);
    if (CLuDocument* document = ACTIVE_DOCUMENT())
        polyline->setDatabaseDefaults(document->GetDatabase(), true);
    polyline->reset(false, 0);
    bool sampled = false;
    const OdGePoint3dArray points = flatteningPoints(*spline, sampled);
    // The flag is only raised here, never cleared.
    if (sampled)
        m_bCurveExploded = true;
    for (const OdGePoint3d& point : points) {
        const OdGePoint3d inPlane = toPlane * point;
        polyline->addVertexAt(polyline->numVerts(), {inPlane.x, inPlane.y});
    }
    // The plane of the curve need not pass through the origin.
    if (!points.empty())
        polyline->setElevation((toPlane * points.first()).z);
    // An open spline is closed as well, with a straight side from its last point to its first.
    polyline->setClosed(true);
    return polyline->numVerts() == 0 ? kNothingMade : 0;
}

// Needs an active document with a view, because the boundary search works in that view's plane.
// The search is given the circle by its object id. The output argument is assigned only at the
// very end, so a failure leaves the caller's curve as it was.
int CLuCloudBase::ExplodeCircle(OdDbCurvePtr& polyline, OdSmartPtr<OdDbObject> circle)
{
    const OdDbCirclePtr round = OdDbCurvePtr(OdDbEntityPtr(circle)); // throws for anything but a circle
    CLuDocument* document = ACTIVE_DOCUMENT();
    CLuView* view = document ? document->GetActiveView() : nullptr;
    if (!view)
        return kNothingMade;
    CLuBoundaryData boundary;
    CLuHatchEngine::CalculateBoundaryData(document, round->center(), {round->objectId()},
                                          document->GetDatabase()->GetWorldToUser(), true, odGetVar(OdVar::HPGAPTOL),
                                          boundary, {}, 0, true);
    if (boundary.m_loopPoints.empty() || boundary.m_loopPoints.front().empty())
        return kNothingMade;

    // The loop lies in the plane of the view's coordinate system, and the polyline in the circle's own.
    const OdDbUcs searched = view->queryX<OdAbstractViewPE>()->ucs(view);
    // Read from right to left: from the view's coordinate system to the world, then into the
    // circle's plane.
    const OdGeMatrix3d toCircle = OdGeMatrix3d::worldToPlane(round->normal()) * searched.toWorld();
    // A bulge is positive for a counterclockwise arc, seen against the normal. When the two
    // normals point opposite ways, the same arc runs the other way round, so a bulge of 1 has to
    // become -1.
    const double sense = searched.zAxis().dotProduct(round->normal()) < 0 ? -1 : 1;
    const OdDbPolylinePtr made = OdDbPolyline::createObject();
    made->setDatabaseDefaults(round->database(), true);
    made->setNormal(round->normal());
    const OdArray<OdGePoint2d>& points = boundary.m_loopPoints.front();
    const OdArray<double>& bulges = boundary.m_loopBulges.front();
    // A vertex without a bulge of its own starts a straight segment.
    for (int index = 0; index < points.size(); ++index) {
        const OdGePoint3d inCircle = toCircle * OdGePoint3d(points[index].x, points[index].y, 0);
        made->addVertexAt(index, {inCircle.x, inCircle.y}, index < bulges.size() ? sense * bulges[index] : 0);
    }
    // The search flattens the circle into the view's plane; the polyline goes back to the circle's height.
    made->setElevation((OdGeMatrix3d::worldToPlane(round->normal()) * round->center()).z);
    made->setClosed(true);
    for (const auto& edges : boundary.m_loopEdges)
        for (OdGeCurve2d* edge : edges)
            delete edge;
    polyline = made;
    return 0;
}
