/*
 * Converts spline-fit polylines to splines and splines to polylines, and switches splines between
 * fit points and control vertices. Towards a spline, the control vertices are read in world
 * coordinates, given evenly spaced knots by the open or closed builder, and set as one NURBS
 * curve; only a spline that accepts its curve is added to the block. Towards a polyline, the
 * distinct knots cut the spline into spans, each span is sampled, and the samples go to a
 * collector that has settled at the start whether the result is flat or spatial.
 */
#include "boundary/splines/LuSplineUtils.h"

#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDb3dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/runtime/OdError.h"

#include <set>

namespace {

constexpr double kKnotTolerance = 1e-9;
// Knots closer than this count as one. The same value decides whether a flat polyline's height is
// worth setting as its elevation.
constexpr double kDistinctKnots = 1e-10;
// Replaces the caller's number when that is below `kLeastTurningSamples`: asking for 3 segments
// gives 50 steps a span, not 3.
constexpr int kSamplesPerSpan = 50;
/// Below this many samples a span, every sample is kept.
constexpr int kLeastTurningSamples = 6;
/// The turn of the tangent, in radians, after which a sample becomes a vertex.
constexpr double kLeastTurn = 0.052;

/// The control points and knots of a uniform spline through control points, as a spline-fit polyline defines it.
struct UniformSpline {
    int degree = 3;
    OdGePoint3dArray controlPoints;
    OdGeDoubleArray knots;
    bool periodic = false;
};

/// Clamped at both ends. A cubic with only three points gets its middle one twice, so that it has a curve at all.
UniformSpline openUniformSpline(int degree, OdGePoint3dArray points)
{
    const int spans = points.size() - degree;
    // The second test spares curves with exactly degree + 1 points, which are complete with one
    // span. Three points with degree 3 fail it, and A, B, C becomes A, B, B, C; three points with
    // degree 2 stay as they are.
    if (spans < 2 && points.size() - 1 != degree) {
        points.insertAt(1, points[1]);
    }
    UniformSpline spline{.degree = degree, .controlPoints = points};
    // Counted after the insertion above, since the knots must number points + degree + 1. Six
    // points with degree 3 give 3 spans and the knots 0, 0, 0, 0, 1/3, 2/3, 1, 1, 1, 1: ten, as 6
    // + 3 + 1 asks.
    const int interior = points.size() - degree;
    for (int i = 0; i <= degree; ++i)
        spline.knots.append(0.0);
    for (int i = 1; i < interior; ++i)
        spline.knots.append(double(i) / interior);
    for (int i = 0; i <= degree; ++i)
        spline.knots.append(1.0);
    return spline;
}

/// The first points come round again at the end, under knots that are all evenly spaced.
UniformSpline closedUniformSpline(int degree, OdGePoint3dArray points)
{
    const int count = points.size();
    for (int i = 0; i < degree; ++i)
        points.append(OdGePoint3d(points[i]));
    UniformSpline spline{.degree = degree, .controlPoints = points, .periodic = true};
    // `count` is the number before the repeats, so this is again control points + degree + 1. Four
    // points with degree 3 become seven, with 4 + 6 + 1 = 11 knots from 0 to 10/11. The curve
    // itself runs from knot 3/11 to 7/11, which makes four spans, one for each original point.
    const int knots = count + 2 * degree + 1;
    for (int i = 0; i < knots; ++i)
        spline.knots.append(double(i) / knots);
    return spline;
}

/// The degree of a spline-fit polyline's type, or 0 for one that is not spline-fit.
int degreeOf(const OdDb3dPolyline& polyline)
{
    switch (polyline.polyType()) {
    case OdDb::k3dQuadSplinePoly:
        return 2;
    case OdDb::k3dCubicSplinePoly:
        return 3;
    default:
        return 0;
    }
}

// A curve-fit polyline gives 0 too, as its arcs come from no control points.
int degreeOf(const OdDb2dPolyline& polyline)
{
    switch (polyline.polyType()) {
    case OdDb::k2dQuadSplinePoly:
        return 2;
    case OdDb::k2dCubicSplinePoly:
        return 3;
    default:
        return 0;
    }
}

/// World points. The fit vertices of a 3D polyline are what its control vertices make, so they are left out.
OdGePoint3dArray controlPointsOf(const OdDb3dPolyline& polyline)
{
    OdGePoint3dArray points;
    for (const auto& vertex : polyline.openVertices()) {
        if (vertex->vertexType() != OdDbVertex::kSplineFit)
            points.append(vertex->position());
    }
    return points;
}

/// World points: a 2D polyline keeps its vertices in its own plane.
OdGePoint3dArray controlPointsOf(const OdDb2dPolyline& polyline)
{
    const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(polyline.normal());
    OdGePoint3dArray points;
    for (const auto& vertex : polyline.openVertices()) {
        // Here only control vertices count, whereas the 3D version takes all but the fit ones.
        if (vertex->vertexType() == OdDbVertex::kSplineControl) {
            const OdGePoint3d position = vertex->position();
            // The height comes from the polyline's elevation; the z of the vertex is not used.
            points.append(toWorld * OdGePoint3d(position.x, position.y, polyline.elevation()));
        }
    }
    return points;
}

template <class Polyline>
bool fillSplineFrom(CLuSplineUtils& utils, OdDbObjectId id, const OdSmartPtr<OdDbSpline>& spline)
{
    const OdSmartPtr<Polyline> polyline = Polyline::cast(id.openObject(OdDb::kForWrite));
    if (!polyline || !spline)
        return false;
    // The properties come first, so that even a spline that is then refused carries them.
    spline->setPropertiesFrom(polyline.get());
    utils.copyXdata(polyline.get(), spline);

    const int degree = degreeOf(*polyline);
    const OdGePoint3dArray points = controlPointsOf(*polyline);
    // Three is also the least that the closed builder can take, as it reads as many leading points
    // as the degree, which is at most 3.
    if (degree == 0 || points.size() < 3)
        return false;
    const UniformSpline uniform =
        polyline->isClosed() ? closedUniformSpline(degree, points) : openUniformSpline(degree, points);
    // The empty weights make the curve non-rational: every control point pulls equally.
    const OdGeNurbCurve3d curve(uniform.degree, OdGeKnotVector(uniform.knots, kKnotTolerance), uniform.controlPoints,
                                {}, uniform.periodic);
    return spline->setFrom(curve) == eOk;
}

// Both `ExplodeSpline` and `getKnotVector` come through here, so an entity of another kind ends in
// an exception and not in a result code.
OdSmartPtr<OdDbSpline> splineOf(const OdSmartPtr<OdDbEntity>& entity)
{
    OdSmartPtr<OdDbSpline> spline = OdDbSpline::cast(entity);
    if (!spline)
        throw OdError(eNotThatKindOfClass);
    return spline;
}

/// Where a polyline that follows a spline gets its vertices: flat in the XY plane, or in space.
class Approximation {
public:
    Approximation(const OdDbSpline& spline, const OdGePoint3d& start)
    {
        OdGePlane plane;
        // Starts as non-planar, so a spline for which no plane is reported is followed in space.
        // So is a planar one that is parallel to XY at another height, say z = 5, since it is not
        // coplanar with XY.
        OdDb::Planarity planarity = OdDb::kNonPlanar;
        spline.getPlane(plane, planarity);
        if (planarity == OdDb::kPlanar && plane.isCoplanarTo(OdGePlane::kXYPlane)) {
            // Flat in XY whichever way the plane faces; seen from below it would come out mirrored.
            m_flat = OdDbPolyline::createObject();
            if (std::abs(start.z) > kDistinctKnots)
                m_flat->setElevation(start.z);
        } else {
            m_spatial = OdDb3dPolyline::createObject();
        }
        add(start);
    }

    void add(const OdGePoint3d& point)
    {
        // Neighbouring spans both sample the knot between them, and the start and end are added
        // apart from the samples, so repeats are usual. `m_count` is also the index of the next
        // flat vertex, so it may grow only when a vertex was really added.
        if (m_count > 0 && point.isEqualTo(m_last))
            return;
        if (m_flat)
            m_flat->addVertexAt(m_count, point.convert2d(), 0, -1.0, -1.0);
        else
            m_spatial->appendPoint(point);
        m_last = point;
        ++m_count;
    }

    // Call it once all points are in. `lightweight` chooses between the two flat kinds only; a
    // spatial result is a 3D polyline either way.
    OdRxObjectPtr finish(const OdDbSpline& spline, bool lightweight) const
    {
        if (m_spatial) {
            m_spatial->setPropertiesFrom(&spline);
            return m_spatial;
        }
        // The properties go on before the conversion, as nothing sets them on the 2D polyline
        // afterwards.
        m_flat->setPropertiesFrom(&spline);
        if (lightweight)
            return m_flat;
        const OdDb2dPolylinePtr old = OdDb2dPolyline::createObject();
        m_flat->convertTo(old, false);
        return old;
    }

private:
    // Exactly one of these two is set, by the constructor, and which one it is steers `add` and
    // `finish`.
    OdSmartPtr<OdDbPolyline> m_flat;
    OdSmartPtr<OdDb3dPolyline> m_spatial;
    // Means something only once `m_count` is above 0.
    OdGePoint3d m_last;
    int m_count = 0;
};

} // namespace

// True when at least one object was not a spline-fit polyline. A spline-fit one whose conversion
// fails does not show there; it is merely left out of `converted`, which is added to and never
// reset, so the caller sets its starting value.
bool CLuSplineUtils::convertPolylineToSpline(OdSmartPtr<OdDbBlockTableRecord> space, OdArray<OdDbObjectId>& ids,
                                             int& converted)
{
    bool sawOther = false;
    for (const OdDbObjectId& id : std::as_const(ids)) {
        const OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
        if (!entity)
            continue;
        const bool erasesSource = odGetVar(OdVar::DELOBJ);
        OdSmartPtr<OdDbSpline> spline = OdDbSpline::createObject();
        bool done = false;
        if (const auto polyline = OdDb3dPolyline::cast(entity)) {
            if (polyline->polyType() == OdDb::k3dSimplePoly)
                sawOther = true;
            else
                done = convertPolyline3dToSpline(id, spline);
        } else if (const auto polyline = OdDb2dPolyline::cast(entity)) {
            // Relies on the order of the enumeration, in which simple and curve-fit polylines come
            // before the spline-fit ones.
            if (polyline->polyType() < OdDb::k2dQuadSplinePoly)
                sawOther = true;
            else
                done = convertPolyline2dToSpline(id, spline);
        } else {
            sawOther = true;
        }
        if (!done)
            continue;
        // The spline joins the block before its source is erased, and only after a successful
        // conversion, so a failed one leaves the drawing with its polyline and no half-made
        // spline.
        space->appendOdDbEntity(spline);
        ++converted;
        if (erasesSource) {
            // The entity was opened for reading, and erasing needs it open for writing.
            entity->upgradeOpen();
            entity->erase();
        }
    }
    return sawOther;
}

// False for an object of another kind, a null spline, a polyline that is not spline-fit, fewer
// than three control points, or a curve that the spline refuses. In the last three cases the
// spline already carries the polyline's properties and xdata.
bool CLuSplineUtils::convertPolyline3dToSpline(OdDbObjectId id, OdSmartPtr<OdDbSpline> spline)
{
    return fillSplineFrom<OdDb3dPolyline>(*this, id, spline);
}

bool CLuSplineUtils::convertPolyline2dToSpline(OdDbObjectId id, OdSmartPtr<OdDbSpline> spline)
{
    return fillSplineFrom<OdDb2dPolyline>(*this, id, spline);
}

// Makes the target's xdata match the source's, application by application. If the source has A and
// the target has A and B, the chain names B with nothing after it and then gives A with the
// source's items.
void CLuSplineUtils::copyXdata(OdDbEntity* source, const OdRxObjectPtr& target)
{
    const OdDbObjectPtr object = OdDbObject::cast(target);
    if (!source || !object)
        return;
    const OdResBufPtr given = source->xData();
    std::set<OdString> kept;
    for (const OdResBuf& item : OdResBufRange(given)) {
        if (item.restype() == OdResBuf::kDxfRegAppName)
            kept.insert(item.getString());
    }
    // An application that the source lacks is named with no items, which removes it.
    OdResBufBuilder chain;
    for (const OdResBuf& item : OdResBufRange(object->xData())) {
        if (item.restype() == OdResBuf::kDxfRegAppName && !kept.contains(item.getString()))
            chain.add(OdResBuf::kDxfRegAppName, item.getString());
    }
    chain.append(given);
    // The chain is empty when neither object has xdata, and then there is nothing to set.
    if (chain.first())
        object->setXData(chain.first());
}

// Appends one polyline to `result`, and gives eOk whenever it returns. With `segments` of 6 or
// more, that many samples a span are tried and only those where the curve has turned enough are
// kept; with fewer, a fixed number is used and all are kept.
OdResult CLuSplineUtils::ExplodeSpline(OdSmartPtr<OdDbEntity>& entity, OdArray<OdRxObjectPtr>& result, bool lightweight,
                                       int segments)
{
    const OdSmartPtr<OdDbSpline> spline = splineOf(entity);
    std::vector<double> knots;
    getKnotVector(entity, knots);
    OdGePoint3d start, end;
    spline->getStartPoint(start);
    spline->getEndPoint(end);

    const bool keepsTurnsOnly = segments >= kLeastTurningSamples;
    const int samples = keepsTurnsOnly ? segments : kSamplesPerSpan;
    Approximation polyline(*spline, start);
    // The tangent runs on from span to span: a curve of many gentle spans must not collapse to its chord.
    OdGeVector3d reference;
    // Without knots there are no spans to walk either, and the result is just the start and the
    // end.
    if (!knots.empty())
        spline->getFirstDeriv(knots.front(), reference);
    for (std::size_t span = 1; span < knots.size(); ++span) {
        const double from = knots[span - 1];
        const double step = (knots[span] - from) / samples;
        // Runs to `samples` inclusive, so that both ends of a span are tried. Parameters at which
        // the spline gives no point or tangent are passed over.
        for (int k = 0; k <= samples; ++k) {
            OdGePoint3d point;
            OdGeVector3d tangent;
            if (spline->getPointAtParam(from + k * step, point) != eOk ||
                spline->getFirstDeriv(from + k * step, tangent) != eOk)
                continue;
            if (keepsTurnsOnly && reference.angleTo(tangent) < kLeastTurn)
                continue;
            polyline.add(point);
            // Moves only with a sample that passed the test, so small turns add up. At 0.02
            // radians a sample, the first two stay under 0.052 and the third, at 0.06, is kept; a
            // reference that moved every time would never see more than 0.02.
            reference = tangent;
        }
    }
    // Needed when only turns are kept, as the last stretch may turn too little to leave a vertex
    // at its end. A straight spline comes out as its two end points.
    polyline.add(end);
    result.append(polyline.finish(*spline, lightweight));
    return eOk;
}

// Appends the knots without their repeats, so that each neighbouring pair bounds a span of real
// length: 0, 0, 0, 0, 1/3, 2/3, 1, 1, 1, 1 gives 0, 1/3, 2/3, 1. The vector should come in empty,
// as it is not cleared.
void CLuSplineUtils::getKnotVector(OdSmartPtr<OdDbEntity>& entity, std::vector<double>& knots)
{
    int degree = 0;
    bool rational = false, closed = false, periodic = false;
    OdGePoint3dArray controlPoints;
    OdGeDoubleArray values, weights;
    double controlPointTolerance = 0, knotTolerance = 0;
    splineOf(entity)->getNurbsData(degree, rational, closed, periodic, controlPoints, values, weights,
                                   controlPointTolerance, knotTolerance);
    for (int i = 0; i < values.size(); ++i) {
        // Compared with the last knot kept, not the one just before, so a run of tiny steps cannot
        // slip through as one repeat.
        if (i == 0 || std::abs(values[i] - knots.back()) > kDistinctKnots)
            knots.push_back(values[i]);
    }
}

OdResult CLuSplineUtils::FitSpline(OdSmartPtr<OdDbSpline> spline)
{
    if (!spline)
        return eNullEntityPointer;
    // The type changes first, so that the data read below is that of the spline as a fit-point
    // one; it is then set again as read. Null is the only input that gives an error code.
    spline->setType(OdDbSpline::kFitPoints);
    OdGePoint3dArray points;
    int degree = 3;
    double tolerance = 0;
    bool hasTangents = false;
    OdGeVector3d startTangent, endTangent;
    OdGe::KnotParameterization parameterization = OdGe::kChord;
    spline->getFitData(points, degree, tolerance, hasTangents, startTangent, endTangent, parameterization);
    spline->setFitData(points, degree, tolerance, startTangent, endTangent, parameterization);
    return eOk;
}

OdResult CLuSplineUtils::SplineToControlVertices(OdSmartPtr<OdDbSpline> spline)
{
    if (!spline)
        return eNullEntityPointer;
    spline->setType(OdDbSpline::kControlPoints);
    int degree = 3;
    bool rational = false, closed = false, periodic = false;
    OdGePoint3dArray controlPoints;
    // A knot vector carries its own tolerance, which is why these calls have no separate argument
    // for it, unlike the one in `getKnotVector`.
    OdGeKnotVector knots(kKnotTolerance);
    OdGeDoubleArray weights;
    double controlPointTolerance = 0;
    spline->getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlPointTolerance);
    // Whether the spline is closed or periodic is asked of the spline itself at this point; the
    // flags read above are not passed on.
    spline->setNurbsData(degree, rational, spline->isClosed(), spline->isPeriodic(), controlPoints, knots, weights,
                         controlPointTolerance);
    return eOk;
}
