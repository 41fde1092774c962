/*
 * Converts between curve entities and geometric curves, moves the ends of segments and arcs, and
 * works out which side of a curve a point is on. The functions that gather extents or convert
 * report failure by their result instead of raising it, mostly leaving the output untouched. For
 * an offset towards a picked point, GetSignedDistance gives a distance that is positive on the
 * left, and GetOffsetDistanceByObjectType then turns it into the sign the curve's own offset
 * expects. The parameter searches for the three polyline classes share one helper that walks the
 * curve's path.
 */
#include "kernel/geometry/LuCurvesHelper.h"

#include "sdk/entities/curves/OdDbCurveFactory.h"
#include "sdk/entities/curves/OdDbCurvePath.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbEndlessLine.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDb3dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbBulgeChain.h"
#include "sdk/entities/curves/polylines/OdDbPlanarPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/geometry/OdGeCircArc2d.h"
#include "sdk/geometry/OdGeEllipArc3d.h"
#include "sdk/geometry/OdGeExtents2d.h"
#include "sdk/geometry/OdGeNurbCurve3d.h"

namespace LuCurvesHelper {

bool GetDbObjectExtents(const OdDbEntity* entity, OdGeExtents3d& extents)
{
    // A box of its own keeps a failed query from touching the caller's extents.
    OdGeExtents3d box;
    if (!entity || entity->getGeomExtents(box) != eOk)
        return false;
    extents.addExt(box);
    return true;
}

bool GetGeObjectExtents(const OdGeCircArc3d& arc, OdGeExtents3d& extents)
{
    // Written as negated comparisons so that a radius or sweep that is not a number is refused
    // too.
    if (!(arc.radius() > 0) || !(arc.sweep() > 0))
        return false;
    extents.addExt(arc.getGeomExtents());
    return true;
}

bool GetGeObjectExtents(const OdGeCircArc2d& arc, OdGeExtents2d& extents)
{
    OdGeExtents3d box;
    // The lifted arc goes through the overload for space, so both share one test for arcs of no
    // size.
    if (!GetGeObjectExtents(arc.lifted(), box))
        return false;
    extents.addExt(OdGeExtents2d(box));
    return true;
}

OdGeTol NormalizeGeometricTolerance(const OdGeTol& tol, const OdGeExtents3d& extents)
{
    const double size = extents.isValidExtents() ? extents.diagonal().length() : 0;
    // With a point tolerance of 1e-6, a box with a diagonal of 500 gives 5e-4, while one of 0.2 or
    // an invalid one keeps 1e-6. The vector tolerance compares directions, which do not grow with
    // the size.
    return {tol.equalPoint() * std::max(size, 1.0), tol.equalVector()};
}

OdGeTol NormalizeGeometricTolerance(const OdGeTol& tol, const OdGeExtents2d& extents)
{
    const double size = extents.isValidExtents() ? extents.diagonal().length() : 0;
    return {tol.equalPoint() * std::max(size, 1.0), tol.equalVector()};
}

bool ConvertToGeObject(const OdDbCircularCurve* arcOrCircle, OdGeCircArc3d& curve)
{
    if (!arcOrCircle)
        return false;
    curve = arcOrCircle->geometry();
    return true;
}

bool ConvertToGeObject(const OdDbEllipse* ellipse, OdGeEllipArc3d& curve)
{
    if (!ellipse)
        return false;
    curve = ellipse->geometry();
    return true;
}

bool ConvertToGeObject(const OdDbSpline* spline, OdGeNurbCurve3d& curve)
{
    // Tested before geometry() is dereferenced below.
    if (!spline || spline->isNull())
        return false;
    curve = *spline->geometry();
    return true;
}

// Sets only the pointer that the result names and leaves the other as it was, so callers must go
// by the result and not by which pointer is filled.
Converted ConvertToDbObject(const OdGeCircArc3d& curve, OdDbArcPtr& arc, OdDbCirclePtr& circle, const OdGeTol& tol)
{
    if (!(curve.length() > tol.equalPoint()))
        return kNothing;
    if (curve.isClosed(tol)) {
        // Built from centre, normal and radius alone, so the angle at which the closed arc began
        // is not kept.
        circle = oddbCreateCurve(OdGeCircArc3d(curve.center(), curve.normal(), curve.radius()));
        return kCircle;
    }
    arc = OdDbArc::createObject();
    arc->setFrom(curve);
    return kArc;
}

Converted ConvertToDbObject(const OdGeCircArc2d& curve, const OdGeVector3d& normal, OdDbArcPtr& arc,
                            OdDbCirclePtr& circle, const OdGeTol& tol, double elevation)
{
    if (normal.isZeroLength())
        return kNothing;
    OdGeCircArc3d inSpace = curve.lifted();
    // The right-hand factor acts first: the curve is raised along the plane's own normal, and only
    // then is the plane turned into the world.
    inSpace.transformBy(OdGeMatrix3d::planeToWorld(normal) * OdGeMatrix3d::translation({0, 0, elevation}));
    // A clockwise curve comes out with its normal pointing the other way; reversing it turns the
    // normal round while the points stay the same.
    if (inSpace.normal().dotProduct(normal) < 0)
        inSpace.reverseParam();
    return ConvertToDbObject(inSpace, arc, circle, tol);
}

bool ConvertToDbObject(const OdGeEllipArc3d& curve, OdDbEllipse* ellipse)
{
    return ellipse && ellipse->setFrom(curve) == eOk;
}

bool ConvertToDbObject(const OdGeNurbCurve3d& curve, OdDbSpline* spline)
{
    return spline && spline->setFrom(curve) == eOk;
}

OdGeLineSeg3d ExtendGeObjectTo(const OdGeLineSeg3d& segment, const OdGePoint3d& point, bool atEnd)
{
    // With true, the closest point may lie on the line beyond the segment's ends. A point behind
    // the start, with atEnd set, therefore gives a segment that runs the opposite way.
    const OdGePoint3d moved = segment.closestPointTo(point, true);
    return atEnd ? OdGeLineSeg3d(segment.startPoint(), moved) : OdGeLineSeg3d(moved, segment.endPoint());
}

OdGeCircArc3d ExtendGeObjectTo(const OdGeCircArc3d& arc, const OdGePoint3d& point, bool atEnd)
{
    const double kept = atEnd ? arc.startAng() : arc.endAng();
    const double moved = arc.closestParamTo(point, true);
    // The remainder lies within half a turn either way, so a sweep just short of a whole turn
    // shows up as slightly negative and is caught by the test for zero below. For an arc that
    // starts at 0 and a point at 270 degrees, it gives -90, which the last branch makes 270 again.
    double sweep = std::remainder(atEnd ? moved - kept : kept - moved, kTwoPi);
    // An arc that is trimmed away altogether must not come back as a whole turn.
    if (std::abs(sweep) * arc.radius() <= OdGeContext::gTol.equalPoint())
        sweep = 0;
    else if (sweep < 0)
        sweep += kTwoPi;

    OdGeCircArc3d result = arc;
    // The kept end stays exactly as it was and the other is measured from it. With the end kept at
    // 90 degrees and a sweep of 120, the arc starts at -30.
    result.setAngles(atEnd ? kept : kept - sweep, atEnd ? kept + sweep : kept);
    return result;
}

double GetBulgeAngle(const OdGeCircArc3d& arc, bool reverse)
{
    // A half circle gives 1, and -1 with the normal reversed.
    return arc.bulge(reverse ? -arc.normal() : arc.normal());
}

namespace {

/// The normal about which the curve's offset turns: that of its own plane, for a straight one that of its entity.
std::optional<OdGeVector3d> ownNormal(const OdDbCurve& curve)
{
    if (const auto* extruded = dynamic_cast<const OdDbExtrudedCurve*>(&curve))
        return extruded->normal();
    if (const auto* ellipse = dynamic_cast<const OdDbEllipse*>(&curve))
        return ellipse->normal();
    // An endless line lies in many planes; crossing its direction with a perpendicular vector
    // settles on one of them.
    if (const auto* endless = dynamic_cast<const OdDbEndlessLine*>(&curve))
        return endless->unitDir().crossProduct(endless->unitDir().perpVector()).normal();
    OdGePlane plane;
    OdDb::Planarity planarity = OdDb::kNonPlanar;
    // Anything not reported as exactly kPlanar yields no normal, and the caller has to choose one.
    if (curve.getPlane(plane, planarity) == eOk && planarity == OdDb::kPlanar)
        return plane.normal();
    return std::nullopt;
}

/// The sum of the turns of a polygon about a normal: negative for a clockwise one.
double turning(const OdGePoint3dArray& polygon, const OdGeVector3d& normal)
{
    // Adds up a fan of triangles from the first point, which gives twice the signed area. A unit
    // square that runs anticlockwise about the normal gives 1 + 1 = 2, and -2 the other way; fewer
    // than three points give 0.
    double sum = 0;
    for (int index = 2; index < polygon.size(); ++index)
        sum += (polygon[index - 1] - polygon[0]).crossProduct(polygon[index] - polygon[0]).dotProduct(normal);
    return sum;
}

/// Whether a positive distance makes the curve's own offset go to its left, as it does for straight curves and for
/// the loops that run clockwise.
bool offsetsToTheLeft(const OdDbCurve& curve)
{
    if (dynamic_cast<const OdDbLine*>(&curve) || dynamic_cast<const OdDbEndlessLine*>(&curve))
        return true;
    // An open polyline is never taken as clockwise, so its offset counts as going to the right.
    if (const auto* polyline = dynamic_cast<const OdDbPlanarPolyline*>(&curve))
        return polyline->isClosed() && polyline->chain().signedArea() < 0;
    if (const auto* polyline = dynamic_cast<const OdDb3dPolyline*>(&curve)) {
        const auto normal = ownNormal(curve);
        return polyline->isClosed() && normal && turning(polyline->points(), *normal) < 0;
    }
    if (const auto* spline = dynamic_cast<const OdDbSpline*>(&curve)) {
        const auto normal = ownNormal(curve);
        OdGePoint3dArray controls;
        for (int index = 0; index < spline->numControlPoints(); ++index) {
            OdGePoint3d point;
            spline->getControlPointAt(index, point);
            controls.append(point);
        }
        // The polygon of control points stands for the spline here, whether or not the spline is
        // closed.
        return normal && turning(controls, *normal) < 0;
    }
    return false;
}

} // namespace

double GetSignedDistance(const OdDbCurve* curve, const OdGePoint3d& point, const OdGeVector3d& direction)
{
    if (!curve)
        return 0;
    // A zero direction is replaced by the Z axis, since a line of sight needs a direction.
    const OdGeVector3d sight = direction.isZeroLength() ? OdGeVector3d::kZAxis : direction.normal();
    OdGePoint3d closest;
    if (curve->getClosestPointTo(point, sight, closest) != eOk)
        return 0;
    const OdGeVector3d normal = ownNormal(*curve).value_or(-sight);

    // Seen by the eye, the point lies where the line of sight through it meets the curve's plane.
    OdGePoint3d seen = point;
    const double across = sight.dotProduct(normal);
    // When the sight runs along the plane it never meets it, and the division would blow up; the
    // point is then kept, and the projection below drops its part off the plane. Otherwise, with
    // sight and normal both along Z, a point at height 5 above the plane moves by -5.
    if (std::abs(across) > OdGeContext::gTol.equalVector())
        seen = point + sight * ((closest - point).dotProduct(normal) / across);
    const OdGeVector3d away = (seen - closest).orthoProject(normal);
    if (away.isZeroLength())
        return 0;

    OdGeVector3d tangent;
    double side = 0;
    if (curve->getFirstDeriv(closest, tangent) == eOk && !tangent.isZeroLength())
        side = normal.crossProduct(tangent).dotProduct(away);
    // At a corner the tangent may run along the way to the point: the side is that of the point a little further on.
    if (std::abs(side) <= OdGeContext::gTol.equalVector() * away.length()) {
        double param = 0, start = 0, end = 0;
        if (curve->getParamAtPoint(closest, param) == eOk && curve->getStartParam(start) == eOk &&
            curve->getEndParam(end) == eOk) {
            // Capped at half the range, so that stepping back from a place near the end cannot
            // pass the start.
            const double step = std::min(1e-6 * std::max(1.0, end - start), (end - start) / 2);
            const double probe = param + step <= end ? param + step : param - step;
            OdGeVector3d probeTangent;
            if (curve->getFirstDeriv(probe, probeTangent) == eOk)
                side = normal.crossProduct(probeTangent).dotProduct(away);
        }
    }
    // A side that is still 0 after the probe counts as left.
    return side < 0 ? -away.length() : away.length();
}

double GetOffsetDistanceByObjectType(const OdDbCurve* curve, double signedDistance)
{
    if (!curve)
        return signedDistance;
    // A point 2 to the left of an anticlockwise circle lies towards its inside. The circle's own
    // offset grows outwards, so 2 becomes -2.
    return offsetsToTheLeft(*curve) ? signedDistance : -signedDistance;
}

namespace {

void paramsOfPassesThrough(const OdDbCurve* curve, const OdGePoint3d& point, OdGeDoubleArray& params,
                           const OdGeTol& tol)
{
    if (!curve)
        return;
    const OdDbCurvePath path = curve->path();
    // Gathered apart from params, so that values the caller already had there are not mistaken for
    // the previous pass.
    OdGeDoubleArray found;
    for (int index = 0; index < path.size(); ++index) {
        const OdDbCurvePath::Stretch stretch = path[index];
        const auto param = stretch.curve->paramOf(point, tol);
        // Where one segment ends the next begins: one pass.
        if (param && (found.empty() || std::abs(stretch.toEntity(*param) - found.last()) > tol.equalPoint()))
            found.append(stretch.toEntity(*param));
    }
    for (const double param : std::as_const(found))
        params.append(param);
}

} // namespace

void GetDbObjectParamsByPoint(const OdDbPolyline* polyline, const OdGePoint3d& point, OdGeDoubleArray& params,
                              const OdGeTol& tol)
{
    // A null polyline becomes a null curve here, for which the helper adds nothing.
    paramsOfPassesThrough(polyline, point, params, tol);
}

void GetDbObjectParamsByPoint(const OdDb2dPolyline* polyline, const OdGePoint3d& point, OdGeDoubleArray& params,
                              const OdGeTol& tol)
{
    paramsOfPassesThrough(polyline, point, params, tol);
}

void GetDbObjectParamsByPoint(const OdDb3dPolyline* polyline, const OdGePoint3d& point, OdGeDoubleArray& params,
                              const OdGeTol& tol)
{
    paramsOfPassesThrough(polyline, point, params, tol);
}

} // namespace LuCurvesHelper
