/*
 * Keeps a NURBS curve in two forms that must agree: plain data (degree, knots, control points,
 * weights, the periodic flag) and a shared geometry object built from them. An edit first builds a
 * new curve aside and takes its definition through takeDefinition only once it is valid, so a
 * refused edit leaves the spline as it was. Fit points are a further description of the same
 * curve: setFrom drops them, and refit puts them back after interpolating. Filing passes only the
 * plain data, from which subLoaded or subDataReplaced builds the geometry object again.
 */
#include "sdk/entities/curves/OdDbSpline.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/entities/curves/OdDbCurveFactory.h"
#include "sdk/entities/curves/OdDbCurvePath.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbSpline, OdDbCurve, "AcDbSpline", "SPLINE");

namespace {

// The bits add up: a closed, periodic, rational and planar spline has 1 + 2 + 4 + 8 = 15.
enum FileFlags { kClosedFlag = 1, kPeriodicFlag = 2, kRationalFlag = 4, kPlanarFlag = 8, kLinearFlag = 16 };

// An index out of range leaves the output point untouched, so the result has to be looked at
// first.
OdResult pointAt(const OdGePoint3dArray& points, int index, OdGePoint3d& point)
{
    if (index < 0 || index >= points.size())
        return eInvalidIndex;
    point = points[index];
    return eOk;
}

/// Positive when the closed polygon runs counter-clockwise about the normal.
double turning(const OdGePoint3dArray& polygon, const OdGeVector3d& normal)
{
    // A fan of triangles from the first point gives twice the signed area: a counter-clockwise
    // unit square sums to 1 + 1 = 2. Fewer than three points give 0.
    double sum = 0;
    for (int index = 2; index < polygon.size(); ++index)
        sum += (polygon[index - 1] - polygon[0]).crossProduct(polygon[index] - polygon[0]).dotProduct(normal);
    return sum;
}

/// A closed spline holds the points at its seam twice, and stays closed only if both move.
OdGePoint3dArray moved(OdGePoint3dArray points, const OdIntArray& indexes, const OdGeVector3d& offset, bool closed)
{
    // Old positions are read from this copy, so a point that is named twice, or is named and is
    // also a twin, still moves by the offset just once.
    const OdGePoint3dArray before = points;
    for (const int index : indexes) {
        points[index] = before[index] + offset;
        // Twins are found by position, not by index, so whatever control or fit point lies on the
        // same spot moves along.
        for (int twin = 0; closed && twin < before.size(); ++twin) {
            if (before[twin].isEqualTo(before[index]))
                points[twin] = points[index];
        }
    }
    return points;
}

} // namespace

// Leaves the fit data, the type and the tolerances alone; the callers settle those. The planar and
// linear bits and the normal that a file gave stop counting here, because the curve may no longer
// be the one they describe.
void OdDbSpline::takeDefinition(const OdGeNurbCurve3d& curve)
{
    m_degree = curve.degree();
    m_controlPoints = curve.controlPoints();
    m_knots = curve.knots();
    m_weights = curve.weights();
    m_periodic = curve.isPeriodic();
    // A new object, not a change in place: whoever holds the old one from geometry() keeps it as
    // it was.
    m_curve = std::make_shared<OdGeNurbCurve3d>(curve);
    m_shapeAsRead = false;
}

OdResult OdDbSpline::setFrom(const OdGeNurbCurve3d& curve)
{
    assertWriteEnabled();
    takeDefinition(curve);
    // The old fit points need not lie on the new curve, and without them only control points are
    // left to edit by.
    m_fit = {};
    m_type = kControlPoints;
    return eOk;
}

OdResult OdDbSpline::setType(SplineType type)
{
    if (isNull())
        return eDegenerateGeometry;
    assertWriteEnabled();
    m_type = type;
    // Fit data survive a switch to control points, so switching back uses them again and derives
    // nothing.
    if (type == kFitPoints && !hasFitData()) {
        const OdGeFitData fit = m_curve->toFitData();
        m_fit = {fit.points, fit.startTangent, fit.endTangent, 0, fit.knots};
    }
    return eOk;
}

OdResult OdDbSpline::getControlPointAt(int index, OdGePoint3d& point) const
{
    return pointAt(m_controlPoints, index, point);
}

// The changed copy goes through setNurbsData, so the geometry judges it and the fit data are
// dropped. Only this one point moves: a twin at the seam of a closed spline stays behind, unlike
// in moveGripPointsAt.
OdResult OdDbSpline::setControlPointAt(int index, const OdGePoint3d& point)
{
    if (index < 0 || index >= numControlPoints())
        return eInvalidIndex;
    OdGePoint3dArray points = m_controlPoints;
    points[index] = point;
    return setNurbsData(m_degree, isRational(), false, m_periodic, points, m_knots, m_weights, m_controlPointTolerance);
}

void OdDbSpline::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                              OdGePoint3dArray& controlPoints, OdGeDoubleArray& knots, OdGeDoubleArray& weights,
                              double& controlPointTolerance, double& knotTolerance) const
{
    degree = m_degree;
    rational = isRational();
    closed = isClosed();
    periodic = m_periodic;
    controlPoints = m_controlPoints;
    knots = m_knots;
    weights = m_weights;
    controlPointTolerance = m_controlPointTolerance;
    knotTolerance = m_knotTolerance;
}

void OdDbSpline::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                              OdGePoint3dArray& controlPoints, OdGeKnotVector& knots, OdGeDoubleArray& weights,
                              double& controlPointTolerance) const
{
    double knotTolerance = 0;
    getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlPointTolerance,
                 knotTolerance);
    // The call above fills in the bare knot values; this puts the tolerance with them.
    knots = OdGeKnotVector(m_knots, knotTolerance);
}

OdResult OdDbSpline::setNurbsData(int degree, bool rational, bool, bool periodic, const OdGePoint3dArray& controlPoints,
                                  const OdGeKnotVector& knots, const OdGeDoubleArray& weights,
                                  double controlPointTolerance)
{
    OdGeNurbCurve3d curve;
    const OdResult result = curve.set(degree, knots, controlPoints, rational ? weights : OdGeDoubleArray(), periodic);
    if (result != eOk)
        return result;
    setFrom(curve);
    // setFrom does not touch the tolerances, so they are stored here, and only for a curve that
    // was accepted.
    m_knotTolerance = knots.tolerance();
    m_controlPointTolerance = controlPointTolerance;
    return eOk;
}

OdResult OdDbSpline::refit(Fit fit, bool periodic)
{
    OdGeNurbCurve3d curve;
    const OdResult result =
        curve.interpolate({fit.points, fit.startTangent, fit.endTangent, fit.parameterization, periodic});
    if (result != eOk)
        return result;
    setFrom(curve);
    // setFrom has just emptied m_fit and set the type to control points, so both have to be set
    // after it.
    m_fit = std::move(fit);
    m_type = kFitPoints;
    return eOk;
}

OdResult OdDbSpline::getFitPointAt(int index, OdGePoint3d& point) const
{
    return pointAt(m_fit.points, index, point);
}

OdResult OdDbSpline::getFitData(OdGePoint3dArray& fitPoints, int& degree, double& fitTolerance, bool& hasTangents,
                                OdGeVector3d& startTangent, OdGeVector3d& endTangent,
                                OdGe::KnotParameterization& parameterization) const
{
    // Without fit points, no output is written.
    if (!hasFitData())
        return eNotApplicable;
    fitPoints = m_fit.points;
    degree = m_degree;
    fitTolerance = m_fit.tolerance;
    // One tangent with a length is enough; the other may still be zero, which means that its end
    // is free.
    hasTangents = !m_fit.startTangent.isZeroLength() || !m_fit.endTangent.isZeroLength();
    startTangent = m_fit.startTangent;
    endTangent = m_fit.endTangent;
    parameterization = m_fit.parameterization;
    return eOk;
}

// The degree is ignored. On success the spline becomes one of fit points, whatever its type was.
OdResult OdDbSpline::setFitData(const OdGePoint3dArray& fitPoints, int, double fitTolerance,
                                const OdGeVector3d& startTangent, const OdGeVector3d& endTangent,
                                OdGe::KnotParameterization parameterization)
{
    // Reading the fit data and writing it back must not open a closed spline.
    return refit({fitPoints, startTangent, endTangent, fitTolerance, parameterization}, m_periodic);
}

OdResult OdDbSpline::makeClosed()
{
    if (isNull())
        return eDegenerateGeometry;
    // Only a periodic spline counts as done. One whose ends merely meet goes on, to be closed
    // smoothly.
    if (m_periodic)
        return eOk;
    // Both tangents go in as zero, which leaves the ends free; tolerance and parameterization
    // carry over.
    if (m_type == kFitPoints)
        return refit({m_fit.points, {}, {}, m_fit.tolerance, m_fit.parameterization}, true);
    // The geometry is shared and const, so a copy is closed. For a spline of control points,
    // setFrom also drops any fit data still kept.
    return setFrom(OdGeNurbCurve3d(*m_curve).makeClosed());
}

// The geometry decides, not m_periodic: a spline whose ends meet is closed without being periodic.
// A null spline is open.
bool OdDbSpline::isClosed() const
{
    return m_curve && m_curve->isClosed();
}

OdDbCurvePath OdDbSpline::path() const
{
    return m_curve ? OdDbCurvePath(m_curve) : OdDbCurvePath();
}

OdDbCurvePtr OdDbSpline::subCurve(double from, double to) const
{
    return oddbCreateCurve(*m_curve->subCurve(from, to), this);
}

OdResult OdDbSpline::getOffsetCurves(double distance, OdDbEntityPtrArray& curves) const
{
    // A null spline and one that lies in no plane leave by the same error.
    const auto plane = m_curve ? m_curve->plane() : std::nullopt;
    if (!plane)
        return eNotApplicable;
    // Flipping the sign for a clockwise polygon keeps the offset on the same side when the curve
    // is reversed: a turning of -2 turns a distance of 5 into -5. An open spline is judged as if
    // its polygon were closed, and a straight one, with 0, keeps the sign.
    const bool clockwise = turning(m_controlPoints, plane->normal()) < 0;
    return oddbAppendCurves(m_curve->offset(clockwise ? -distance : distance, plane->normal()), this, curves);
}

OdResult OdDbSpline::reverseCurve()
{
    if (isNull())
        return eDegenerateGeometry;
    assertWriteEnabled();
    // takeDefinition and not setFrom, because the fit data and the type have to survive; the fit
    // data are then turned round to match.
    takeDefinition(OdGeNurbCurve3d(*m_curve).reverseParam());
    m_fit.points.reverse();
    // The tangents swap ends and change sign. Start (1,0,0) and end (0,1,0) become start (0,-1,0)
    // and end (-1,0,0).
    m_fit.startTangent = -std::exchange(m_fit.endTangent, -m_fit.startTangent);
    return eOk;
}

OdResult OdDbSpline::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
    if (isNull())
        return eDegenerateGeometry;
    const auto own = m_curve->plane();
    planarity = !own ? OdDb::kNonPlanar : m_curve->isLinear() ? OdDb::kLinear : OdDb::kPlanar;
    // A spline in no plane leaves the caller's plane as it was and still gives eOk, so planarity
    // has to be read before the plane is used.
    plane = own.value_or(plane);
    return eOk;
}

OdResult OdDbSpline::subTransformBy(const OdGeMatrix3d& matrix)
{
    // With nothing to move, a null spline succeeds here, though reverseCurve refuses it.
    if (isNull())
        return eOk;
    const OdGeNurbCurve3d image = OdGeNurbCurve3d(*m_curve).transformBy(matrix);
    assertWriteEnabled();
    // Curve and fit data go through the same matrix side by side. Interpolating again from the
    // moved points could give another shape.
    takeDefinition(image);
    for (OdGePoint3d& point : m_fit.points)
        point.transformBy(matrix);
    // Only the direction of a tangent is kept: a matrix that scales by 2 would otherwise make a
    // unit tangent 2 long.
    m_fit.startTangent = (matrix * m_fit.startTangent).normal();
    m_fit.endTangent = (matrix * m_fit.endTangent).normal();
    return eOk;
}

// moveGripPointsAt takes indexes into this list, so both must choose between fit and control
// points in the same way.
OdResult OdDbSpline::getGripPoints(OdGePoint3dArray& points) const
{
    points.append(m_type == kFitPoints ? m_fit.points : m_controlPoints);
    return eOk;
}

OdResult OdDbSpline::moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset)
{
    // Moving a control point drops the fit data, while moving a fit point interpolates a new
    // curve. In both cases isClosed() makes the points at the seam move together.
    if (m_type == kControlPoints) {
        return setNurbsData(m_degree, isRational(), isClosed(), m_periodic,
                            moved(m_controlPoints, indexes, offset, isClosed()), m_knots, m_weights,
                            m_controlPointTolerance);
    }
    // Changed in a copy, so that a failed interpolation leaves the present fit and curve in place.
    Fit fit = m_fit;
    fit.points = moved(fit.points, indexes, offset, isClosed());
    return refit(std::move(fit), m_periodic);
}

bool OdDbSpline::subWorldDraw(OdGiWorldDraw* draw) const
{
    if (m_curve)
        draw->geometry().curve(*m_curve);
    return true;
}

/// A file repeats what follows from the curve; of that, only whether it is meant to be closed is news.
void OdDbSpline::describeFlags(OdDbFiler& filer)
{
    // Outside a file the state goes as it is. The values as read go along, so that a spline
    // restored this way is still written to a file as it was read.
    if (!filer.isFile()) {
        filer.field(OdDbFiler::kUnstored, m_periodic);
        filer.field(OdDbFiler::kFileForm, m_flagsAsRead);
        filer.field(OdDbFiler::kFileForm, m_shapeAsRead);
        filer.field(OdDbFiler::kFileForm, m_normalAsRead);
        filer.field(OdDbFiler::kUnstored, m_type);
        filer.field(OdDbFiler::kUnstored, m_fit.parameterization);
        return;
    }

    // If the spline is null, getPlane fails and planarity keeps the value set here.
    OdGePlane plane;
    OdDb::Planarity planarity = OdDb::kNonPlanar;
    getPlane(plane, planarity);
    OdGeVector3d normal = planarity == OdDb::kNonPlanar ? OdGeVector3d::kIdentity : plane.normal();
    // Until the curve changes, it lies in the plane that its file gave (the points' rounding, below).
    if (m_shapeAsRead)
        normal = m_normalAsRead;
    filer.optional(210, normal, OdGeVector3d::kIdentity);

    // Other programs take "closed" to mean that they should close it, so it goes only with "periodic".
    int flags = (m_periodic ? kClosedFlag | kPeriodicFlag : 0) | (isRational() ? kRationalFlag : 0) |
                (planarity != OdDb::kNonPlanar ? kPlanarFlag : 0) | (planarity == OdDb::kLinear ? kLinearFlag : 0);
    // A file with closed but not periodic is loaded as periodic. Read as 9 = 1 + 8, it would be
    // composed as 1 + 2 + 8 = 11; taking off the 2 writes 9 again.
    if ((m_flagsAsRead & (kClosedFlag | kPeriodicFlag)) == kClosedFlag)
        flags &= ~kPeriodicFlag;
    // Points rounded to the file's places may be a little out of line or plane: until the curve changes, it is what
    // its file said it was, so that it is written again as it was read.
    constexpr int kShapeFlags = kPlanarFlag | kLinearFlag;
    if (m_shapeAsRead)
        flags = (flags & ~kShapeFlags) | (m_flagsAsRead & kShapeFlags);
    // The higher bits tell other programs how to edit the spline by its fit points.
    if (hasFitData())
        flags |= m_flagsAsRead & ~(2 * kLinearFlag - 1);
    // Writing sends the value composed above. Loading replaces it with the file's, from which the
    // branch below sets the state; the composed one is then of no account.
    filer.field(70, flags);
    if (filer.isLoading()) {
        m_flagsAsRead = flags;
        m_normalAsRead = normal;
        // Either bit is enough to make the spline periodic.
        m_periodic = flags & (kClosedFlag | kPeriodicFlag);
        // Provisional: subLoaded takes it back if the data could not be used just as they were
        // read.
        m_shapeAsRead = true;
    }
}

void OdDbSpline::describe(OdDbFiler& filer)
{
    OdDbCurve::describe(filer);
    filer.subclass("AcDbSpline");
    describeFlags(filer);
    filer.field(71, m_degree);
    if (filer.isFile()) {
        // On loading the counts land in this local array and are not used again.
        int counts[] = {m_knots.size(), m_controlPoints.size(), m_fit.points.size()};
        filer.field(72, counts[0]);
        filer.field(73, counts[1]);
        filer.field(74, counts[2]);
    }
    filer.field(42, m_knotTolerance);
    filer.field(43, m_controlPointTolerance);
    filer.optional(44, m_fit.tolerance, 0.0);
    filer.optional(12, m_fit.startTangent, OdGeVector3d::kIdentity);
    filer.optional(13, m_fit.endTangent, OdGeVector3d::kIdentity);
    // Knots that rounding brought together would be another curve, or none.
    filer.exact([&] {
        filer.list(OdDbFiler::kUnstored, 40, m_knots);
        filer.list(OdDbFiler::kUnstored, 41, m_weights);
    });
    // The points stay outside the exact block, so a file may round them; that is why describeFlags
    // holds on to the shape bits and the normal.
    filer.list(OdDbFiler::kUnstored, 10, m_controlPoints);
    filer.list(OdDbFiler::kUnstored, 11, m_fit.points);
}

// Sets m_curve alone. takeDefinition would clear m_shapeAsRead, which has just been filed with the
// rest. Nothing is repaired here: data that define no curve make the spline null.
void OdDbSpline::subDataReplaced()
{
    OdGeNurbCurve3d curve;
    const bool valid = curve.set(m_degree, m_knots, m_controlPoints, m_weights, m_periodic) == eOk;
    m_curve = valid ? std::make_shared<OdGeNurbCurve3d>(curve) : nullptr;
}

bool OdDbSpline::subLoaded()
{
    // A file does not give the type. It follows from the fit points, which come after the flags.
    m_type = hasFitData() ? kFitPoints : kControlPoints;
    // A degree has to be lower than the number of control points. Degree 5 with 4 points is held
    // to 4 - 1 = 3; with one point or none the inner clamp still gives 1.
    const int modestDegree =
        std::clamp(m_degree, 1, std::clamp(numControlPoints() - 1, 1, OdGeNurbCurve3d::kMaxDegree));

    // Each attempt trusts less of the file than the one before.
    OdGeNurbCurve3d curve;
    // Tried in turn until one succeeds: everything as read; degree, knots and points without
    // weights or period; a new fit through the fit points; and last the control points alone, with
    // a modest degree and no knots from the file.
    const bool asRead = curve.set(m_degree, m_knots, m_controlPoints, m_weights, m_periodic) == eOk;
    const bool repaired = asRead || curve.set(m_degree, m_knots, m_controlPoints) == eOk ||
                          curve.interpolate({m_fit.points, m_fit.startTangent, m_fit.endTangent, m_fit.parameterization,
                                             m_periodic}) == eOk ||
                          curve.set(modestDegree, OdGeKnotVector(), m_controlPoints) == eOk;
    if (repaired) {
        // Worked out before takeDefinition, which clears the flag. A repaired curve is not the one
        // that the file's shape bits and normal describe.
        const bool shapeAsRead = m_shapeAsRead && asRead;
        takeDefinition(curve);
        m_shapeAsRead = shapeAsRead;
    }
    return repaired;
}
