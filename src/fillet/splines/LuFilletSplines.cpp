/*
 * Offers the separate steps of a fillet as static functions that keep no state between calls.
 * `getEntityMatrixAndScale` yields a matrix and a scale, which `getGeCurves` and `createArc` take
 * as arguments. `calculateOffset` gives the signed distance that `getOffsetCurve` expects, with a
 * negative sign for inwards. The two trimming functions only work out which end to keep and leave
 * the cutting to `trimTo`.
 */
#include "fillet/splines/LuFilletSplines.h"

#include "fillet/splines/LuCurveTrimming.h"
#include "fillet/splines/LuOffsetFillet.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/geometry/LuCurvesHelper.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/curves/OdDbCurveFactory.h"
#include "sdk/entities/curves/OdDbCurvePath.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/geometry/OdGeEllipArc2d.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGeNurbCurve3d.h"

namespace {

constexpr double kMargin = 1e-10;

double unitScaleOf(const OdGeExtents3d& box)
{
    // A side without extent gives 1 instead of a division by zero. A box of 4 by 2 by 0 gives
    // 0.25, 0.5 and 1, hence 0.25; one of 0.5 by 0.2 by 0 gives 1, so a flat box is never
    // enlarged.
    const auto factor = [](double size) { return size <= kMargin ? 1 : 1 / size; };
    const OdGeVector3d size = box.diagonal();
    return std::min({factor(size.x), factor(size.y), factor(size.z)});
}

/// Counts the edges that the ray crosses. A vertex on the ray counts with one side only.
bool isInsidePolygon(const OdGePoint3dArray& vertices, const OdGePoint3d& point, const OdGeVector3d& direction)
{
    const std::optional<OdGePlane> plane = OdGePlane::through(vertices);
    if (!plane)
        return false;
    const OdGeVector3d across = plane->normal().crossProduct(direction);
    // The point becomes the origin and the ray the positive x axis, with the direction projected
    // into the plane. A direction that is zero or along the normal gives no such axis, and the
    // plane's own axes serve, since any ray can decide the question.
    const OdGePlane frame = across.isZeroLength() ? OdGePlane(point, plane->normal())
                                                  : OdGePlane(point, across.crossProduct(plane->normal()), across);
    bool inside = false;
    for (int i = 0; i < vertices.size(); ++i) {
        const OdGeLineSeg3d edge(vertices[i], vertices[(i + 1) % vertices.size()]);
        if (edge.isOn(point))
            return true;
        const OdGePoint2d from = frame.paramOf(edge.startPoint()), to = frame.paramOf(edge.endPoint());
        // A height of 0 counts as below, so an edge is crossed only if its ends differ in side,
        // and the divisor cannot be 0. From (2, 1) to (4, -1) the share is 0.5 and x is 3, which
        // lies on the ray.
        if ((from.y > 0) != (to.y > 0) && std::lerp(from.x, to.x, from.y / (from.y - to.y)) > 0)
            inside = !inside;
    }
    return inside;
}

/// Draws the end of the first spline to the start of the second, and takes that one in.
bool join(OdDbSpline* first, const OdDbSpline* second)
{
    if (!first || !second)
        return false;
    OdGeNurbCurve3d joined = *first->geometry();
    OdGePoint3dArray points = joined.controlPoints();
    // Closes any gap before joining by moving the last control point onto the start of the second
    // spline. This happens on copies, so an error in building or joining leaves the first spline
    // unchanged.
    points.last() = second->geometry()->controlPointAt(0);
    try {
        joined = OdGeNurbCurve3d(joined.degree(), joined.knots(), points, joined.weights());
        joined.joinWith(*second->geometry());
    } catch (const OdError&) {
        return false;
    }
    return LuCurvesHelper::ConvertToDbObject(joined, first);
}

} // namespace

bool CLuFilletSplines::isCurvePlaner(OdDbCurve* curve)
{
    OdGePlane plane;
    OdDb::Planarity planarity = OdDb::kNonPlanar;
    if (!curve || curve->getPlane(plane, planarity) != eOk)
        return false;
    return planarity == OdDb::kPlanar || (planarity == OdDb::kLinear && OdDbSpline::cast(curve));
}

bool CLuFilletSplines::getEntityMatrixAndScale(OdDbCurve* first, OdDbCurve* second, OdGeMatrix3d& matrix, double& scale)
{
    OdGePlane plane;
    OdDb::Planarity planarity = OdDb::kNonPlanar;
    // Returns before either result is written, which is what leaves them as they were.
    if (!second || second->getPlane(plane, planarity) != eOk || planarity != OdDb::kPlanar)
        return false;

    matrix = OdGeMatrix3d::worldToPlane(plane.normal());
    scale = 1;
    OdGeExtents3d box;
    if (LuCurvesHelper::GetDbObjectExtents(first, box) && LuCurvesHelper::GetDbObjectExtents(second, box)) {
        scale = unitScaleOf(box);
        // The rightmost factor acts first: a point is moved by the centre of the box, then scaled,
        // then turned into the plane. If the extents of either entity are missing, only the turn
        // remains, with a scale of 1.
        matrix *= OdGeMatrix3d::scaling(scale) * OdGeMatrix3d::translation(-box.center().asVector());
    }
    return true;
}

bool CLuFilletSplines::getGeCurves(const OdDbEntity* entity, const OdGeMatrix3d& matrix, OdGeCurve2d& inFrame,
                                   OdGeCurve3d& inWorld)
{
    // The class of `inWorld` decides what is read. With a spline `inFrame` is not touched.
    if (auto* spline = dynamic_cast<OdGeNurbCurve3d*>(&inWorld))
        return LuCurvesHelper::ConvertToGeObject(dynamic_cast<const OdDbSpline*>(entity), *spline);

    auto* ellipse = dynamic_cast<OdGeEllipArc3d*>(&inWorld);
    auto* flat = dynamic_cast<OdGeEllipArc2d*>(&inFrame);
    if (!ellipse || !flat || !LuCurvesHelper::ConvertToGeObject(dynamic_cast<const OdDbEllipse*>(entity), *ellipse))
        return false;
    // Transforms a copy, because `inWorld` must stay in world coordinates. The flat ellipse is
    // built without angles, so it is whole even when the entity is an arc.
    const OdGeEllipArc3d image = OdGeEllipArc3d(*ellipse).transformBy(matrix);
    *flat = OdGeEllipArc2d(image.center().convert2d(), image.majorAxis().convert2d(), image.minorAxis().convert2d(),
                           image.majorRadius(), image.minorRadius());
    return true;
}

void CLuFilletSplines::calculateOffset(const OdGeCurve3d& curve, const OdGePoint3d& testPoint,
                                       const OdGePoint3d& aimPoint, double distance, double, double& signedDistance)
{
    // A curve of any other class counts as outside and gets the positive distance. For a spline
    // the ray runs from the test point towards the aim point.
    bool inside = false;
    if (const auto* ellipse = dynamic_cast<const OdGeEllipArc3d*>(&curve))
        inside = ellipse->isInside(testPoint);
    else if (const auto* spline = dynamic_cast<const OdGeNurbCurve3d*>(&curve))
        inside = isInsidePolygon(spline->controlPoints(), testPoint, aimPoint - testPoint);
    signedDistance = inside ? -distance : distance;
}

void CLuFilletSplines::getOffsetCurve(const OdGeCurve3d& curve, double signedDistance, OdArray<OdRxObjectPtr>& offsets)
{
    const bool applies = curve.type() == OdGe::kEllipArc3d || curve.type() == OdGe::kNurbCurve3d;
    const OdDbCurvePtr entity = applies ? oddbCreateCurve(curve) : nullptr;
    OdDbEntityPtrArray pieces;
    if (!entity || entity->getOffsetCurves(signedDistance, pieces) != eOk)
        return;
    // The first piece grows by one neighbour at a time. The loop ends at the first pair that
    // cannot be joined, and whatever is left is then appended as separate pieces.
    while (pieces.size() > 1 && join(OdDbSpline::cast(pieces[0]), OdDbSpline::cast(pieces[1])))
        pieces.removeAt(1);
    for (const OdDbEntityPtr& piece : pieces)
        offsets.append(piece);
}

bool CLuFilletSplines::isInsideCurve(OdDbCurvePtr curve, const OdGeVector3d& direction, OdGePoint3d point)
{
    OdGeExtents3d box;
    if (!OdDb2dPolyline::cast(curve) || !curve->isClosed() || !LuCurvesHelper::GetDbObjectExtents(curve, box))
        return false;
    OdGePoint3d closest;
    if (curve->getClosestPointTo(point, closest) == eOk && closest.isEqualTo(point))
        return true;

    // Arcs are followed closely enough not to cut the point off.
    const OdDbCurvePath path = curve->path();
    OdGePoint3dArray outline;
    // The tolerance follows the point's distance from the curve: at a distance of 0.4 it is 0.2. A
    // point on the curve, for which it would be 0, has already returned.
    for (int i = 0; i < path.size(); ++i)
        outline.append(path[i].curve->samplePoints(closest.distanceTo(point) / 2));
    return isInsidePolygon(outline, point, direction);
}

unsigned CLuFilletSplines::getNearestIntersectionPoint(OdDbCurve* curve, OdGePoint3d pick,
                                                       const OdGePoint3dArray& points)
{
    const OdDbCurvePath path = curve ? curve->path() : OdDbCurvePath();
    if (points.empty() || path.empty())
        throw OdError_InvalidIndex();
    // Parameters are measured on the first curve of the path only. Of several points with the same
    // gap, the first is returned.
    const std::shared_ptr<const OdGeCurve3d> geometry = path[0].curve;
    const double picked = geometry->closestParamTo(pick);
    const auto gap = [&](const OdGePoint3d& point) {
        return LuOffsetFillet::paramGap(*geometry, picked, geometry->closestParamTo(point));
    };
    return unsigned(std::ranges::min_element(points, {}, gap) - points.begin());
}

bool CLuFilletSplines::createArc(const OdGePoint3d& tangent1, const OdGePoint3d& tangent2, const OdGePoint3d& centre,
                                 const OdGeMatrix3d& matrix, double radius, double scale, OdDbBlockTableRecord* block,
                                 OdDbObjectId& arcId)
{
    // Written as a negation so that NaN also counts as no radius. `arcId` is not set in this case.
    if (!(radius > 0))
        return true;
    // The inverse undoes the scaling too, so at a scale of 0.25 the Z axis comes back with length
    // 4 and has to be normalised.
    const OdGeVector3d normal = (matrix.inverse() * OdGeVector3d::kZAxis).normal(0);
    OdGeCircArc3d curve = LuOffsetFillet::shorterArc(centre, radius, tangent1, tangent2, normal);
    // The length is compared in the scaled frame, so the limit depends on the size of the pair: 10
    // units at a scale of 0.1 count as 1.
    if (!block || curve.length() * scale <= OdGeContext::gTol.equalPoint())
        return false;
    const CLuDocument* document = ACTIVE_DOCUMENT();
    // The margin leaves an arc at right angles to the working plane as it is, instead of letting
    // rounding decide.
    if (document && normal.dotProduct(document->GetDatabase()->GetWorkingPlane().normal()) < -kMargin)
        curve.reverseParam();

    OdDbArcPtr arc;
    OdDbCirclePtr circle;
    const OdGeTol tol = LuCurvesHelper::NormalizeGeometricTolerance(OdGeContext::gTol, curve.getGeomExtents());
    // A result that comes out as a circle is refused. The block is changed only by the append at
    // the end, so no failure leaves anything in it.
    if (LuCurvesHelper::ConvertToDbObject(curve, arc, circle, tol) != LuCurvesHelper::kArc)
        return false;
    // A start angle just short of a full turn is the same direction as 0 and is stored as 0.
    if (kTwoPi - arc->startAngle() <= kMargin)
        arc->setStartAngle(0);
    arcId = block->appendOdDbEntity(arc);
    return true;
}

void CLuFilletSplines::makeEllipseClosed(OdDbEllipse* ellipse)
{
    if (!ellipse || ellipse->isClosed())
        return;
    ellipse->setStartParam(0);
    ellipse->setEndParam(kTwoPi);
}

void CLuFilletSplines::splineTrimExtend(OdDbSpline* spline, const OdGePoint3d& pick, const OdGePoint3d& centre,
                                        OdGePoint3d tangentPoint)
{
    // With the pick at parameter 0.2 and the centre nearest to 0.6, the pick lies before the
    // corner and the start is kept.
    if (const auto curve = spline ? spline->geometry() : nullptr)
        LuOffsetFillet::trimTo(*spline, {tangentPoint, curve->closestParamTo(centre) >= curve->closestParamTo(pick)});
}

void CLuFilletSplines::ellipseTrimExtend(OdDbEllipse* ellipse, const OdGePoint3d&, const OdGePoint3d& tangentPoint,
                                         const OdGePoint3d& otherTangentPoint)
{
    if (!ellipse)
        return;
    const OdGeEllipArc3d curve = ellipse->geometry();
    // If the curve, followed in its own direction, heads for the other tangent point, the part
    // before the contact leads into the fillet and its start is kept; otherwise the end is.
    const OdGeVector3d onward = curve.tangentAt(curve.closestParamTo(tangentPoint, true));
    LuOffsetFillet::trimTo(*ellipse, {tangentPoint, onward.dotProduct(otherTangentPoint - tangentPoint) > 0});
}
