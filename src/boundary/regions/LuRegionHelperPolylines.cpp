/*
 * Brings lines, arcs and polylines to one form, the lightweight polyline, and cleans such
 * polylines up. A plane normal found from two lines at right angles can be handed to the
 * conversion, which gives it to the lines that fit that plane, so that they face the same way. The
 * clean-up runs through a contour: the polyline is read into it, repeated vertices and nearly
 * straight arcs go, and the polyline is written anew only if something changed or its kind must
 * change. No state is kept between calls, but lightweight polylines pass through as the same
 * objects, so a change to the result is a change to the input.
 */
#include "boundary/regions/LuRegionHelper.h"

#include "kernel/geometry/LuCurvesHelper.h"
#include "kernel/geometry/LuPlineEx.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"

namespace {

/// Vertices closer than this are one.
constexpr double kCoincident = 1e-6;
/// An arc this flat, or flatter, whose middle strays from its chord by less than `kCoincident`, is straightened.
constexpr double kFlatBulge = 0.1;

// The counterclockwise angle from start to end, also where the arc passes angle zero. From 270 to
// 90 degrees the end is the smaller, so the sweep is 360 - (270 - 90) = 180 degrees. Equal angles
// give 0, not a full turn.
double sweepOf(const OdDbArc& arc)
{
    const double start = arc.startAngle();
    const double end = arc.endAngle();
    return end >= start ? end - start : kTwoPi - (start - end);
}

/// One segment in the plane of `normal`, at the elevation of its start.
OdSmartPtr<OdDbPolyline> polylineBetween(const OdDbCurve& curve, const OdGeVector3d& normal, double bulge)
{
    OdGePoint3d start, end;
    curve.getStartPoint(start);
    curve.getEndPoint(end);
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
    start.transformBy(toPlane);
    end.transformBy(toPlane);

    const OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::createObject();
    polyline->setNormal(normal);
    polyline->setPropertiesFrom(&curve);
    polyline->addVertexAt(0, start.convert2d(), bulge);
    polyline->addVertexAt(1, end.convert2d(), 0);
    // Only the start's height survives, since `convert2d` drops both. A curve whose end lies at
    // another height above the plane is flattened, so the normal has to be one whose plane holds
    // the curve.
    polyline->setElevation(start.z);
    return polyline;
}

/// A line that lies in the plane of the given normal takes that normal, as a line's own normal says nothing there.
OdGeVector3d planeNormalOf(const OdDbLine& line, const OdGeVector3d& given)
{
    const OdGeVector3d direction = line.endPoint() - line.startPoint();
    // A line without length has no direction to test, so it takes the given normal as well.
    return direction.isZeroLength() || direction.isPerpendicularTo(given) ? given : line.normal();
}

bool straightenFlatArcs(FacetModeler::Contour2D& contour)
{
    bool changed = false;
    for (unsigned index = 0; index < contour.numSegments(); ++index) {
        const double bulge = contour.getBulgeAt(index);
        if (bulge == 0 || std::abs(bulge) > kFlatBulge)
            continue;
        FacetModeler::Segment2D segment;
        contour.getSegmentAt(index, segment);
        // The bulge alone does not decide, as the same bulge strays further on a longer chord: by
        // half the chord times the bulge. A bulge of 0.1 on a chord of 1 strays 0.05 and stays;
        // one of 1e-6 strays 5e-7 and goes.
        if (segment.deviation() <= kCoincident) {
            contour.setBulgeAt(index, 0);
            changed = true;
        }
    }
    return changed;
}

LuRegionHelper::NormalizedPolyline normalizedInPlace(const OdSmartPtr<OdDbPolyline>& polyline)
{
    OdGeMatrix3d transform;
    LuCurvesHelper::GetNormalizedEntity(polyline, transform);
    return {polyline, transform};
}

} // namespace

bool LuRegionHelper::GetCommonNormal(const OdArray<OdRxObjectPtr>& curves, OdGeVector3d& normal)
{
    OdGeVector3d first;
    for (const OdRxObjectPtr& object : curves) {
        const OdSmartPtr<OdDbLine> line = OdDbLine::cast(object);
        if (!line)
            continue;
        const OdGeVector3d direction = line->endPoint() - line->startPoint();
        // Lines without length are passed over until one gives a direction. After that `first` is
        // fixed, so two later lines at right angles to each other, but not to it, are no pair.
        if (first.isZeroLength()) {
            first = direction;
            continue;
        }
        if (direction.isZeroLength() || !direction.isPerpendicularTo(first))
            continue;
        // Directions (2, 0, 0) and (0, 3, 0) give (0, 0, 6), which is stored as (0, 0, 1). A
        // normal that is already parallel keeps its own sense, and the result is still true.
        const OdGeVector3d common = first.crossProduct(direction);
        if (!common.isZeroLength() && !normal.isParallelTo(common))
            normal = common.normal();
        return true;
    }
    return false;
}

void LuRegionHelper::ConvertToPolylines(OdArray<OdRxObjectPtr>& curves, OdGeVector3d& normal,
                                        OdArray<OdSmartPtr<OdDbPolyline>>& polylines)
{
    for (const OdRxObjectPtr& object : std::as_const(curves)) {
        if (const OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::cast(object)) {
            polylines.append(polyline);
        } else if (const OdDb2dPolylinePtr old = OdDb2dPolyline::cast(object)) {
            // Joining takes lightweight polylines only.
            const OdSmartPtr<OdDbPolyline> lightweight = OdDbPolyline::createObject();
            if (lightweight->convertFrom(old, false) == eOk)
                polylines.append(lightweight);
        } else if (const OdSmartPtr<OdDbArc> arc = OdDbArc::cast(object)) {
            // A bulge is the tangent of a quarter of the sweep: a half circle gives tan(45°) = 1,
            // a quarter circle about 0.414. The sweep is never negative, so neither is the bulge;
            // the arc's own normal settles which way it turns.
            polylines.append(polylineBetween(*arc, arc->normal(), std::tan(0.25 * sweepOf(*arc))));
        } else if (const OdSmartPtr<OdDbLine> line = OdDbLine::cast(object)) {
            polylines.append(polylineBetween(*line, planeNormalOf(*line, normal), 0));
        }
    }
    curves.clear();
}

LuRegionHelper::NormalizedPolyline LuRegionHelper::getNormalizedPolyline(OdSmartPtr<OdDbCurve> curve)
{
    const NormalizedPolyline none{nullptr, OdGeMatrix3d::kIdentity};
    const OdSmartPtr<OdDbPolyline> lightweight = OdDbPolyline::cast(curve);
    const OdDb2dPolylinePtr old = OdDb2dPolyline::cast(curve);
    FacetModeler::Contour2D contour;
    OdGeMatrix3d planeMatrix;
    if (lightweight) {
        // What cannot be read as a contour is handed back untouched with an identity move if it is
        // lightweight; a 2D polyline has no lightweight form to hand back.
        if (!FacetModeler::isSuccess(LuPlineEx::convertToAECGe(lightweight.get(), contour, &planeMatrix, 0)))
            return {lightweight, OdGeMatrix3d::kIdentity};
    } else if (old) {
        if (!FacetModeler::isSuccess(LuPlineEx::convertToAECGe(old.get(), contour, &planeMatrix, 0)))
            return none;
    } else {
        return none;
    }

    const unsigned vertices = contour.numVerts();
    contour.deleteCoincident(OdGeTol(kCoincident, kCoincident));
    const bool straightened = straightenFlatArcs(contour);
    // Straightening leaves the number of vertices as it was, hence the separate flag. A 2D
    // polyline goes on even when nothing changed, because the result has to be lightweight.
    if (contour.numVerts() == vertices && !straightened && lightweight)
        return normalizedInPlace(lightweight);

    // With a lightweight source the contour is written back into that same object; with a 2D one
    // this starts out null.
    OdSmartPtr<OdDbPolyline> rebuilt = lightweight;
    if (!FacetModeler::isSuccess(LuPlineEx::convertToDb(contour, rebuilt, &planeMatrix, 0))) {
        // A 2D polyline's clone is no lightweight polyline, so then there is nothing to give.
        const OdSmartPtr<OdDbPolyline> clone = OdDbPolyline::cast(curve->clone());
        return clone ? NormalizedPolyline{clone, OdGeMatrix3d::kIdentity} : none;
    }
    if (old)
        rebuilt->setPropertiesFrom(old);
    return normalizedInPlace(rebuilt);
}
