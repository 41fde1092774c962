#include "dimensions/LuDimensionCalculator.h"

#include "kernel/geometry/LuGeomUtils.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/geometry/OdGeCircArc3d.h"
#include "sdk/geometry/OdGeLine3d.h"

#include <algorithm>
#include <cmath>
#include <optional>

// The points of radial, diametric and jogged dimensions when the curve that they measure has been transformed.

namespace {

/// A radius this small is none.
constexpr double kNoRadius = 1e-10;
/// The group of a circle's or an arc's centre in a selection filter.
constexpr int kCenterCode = 10;

/// The radius that the curve has after the transformation: of a circle or an arc, or of a polyline's first arc
/// segment about the new centre. Nothing for a curve of another kind, for a polyline without such a segment, and,
/// where the transformation must succeed, for one that does not. Nothing either for a curve that was erased.
std::optional<double> radiusAfter(const OdDbEntityPtr& entity, const OdGeMatrix3d& transform,
                                  const OdGePoint3d& newCenter, bool transformMustSucceed)
{
    if (!entity)
        return std::nullopt;
    const OdDbEntityPtr copy = OdDbEntity::cast(entity->clone());
    if (!copy)
        return std::nullopt;
    if (copy->transformBy(transform) != eOk && transformMustSucceed)
        return std::nullopt;
    if (const OdDbCirclePtr circle = OdDbCircle::cast(copy))
        return circle->radius();
    if (const OdDbArcPtr arc = OdDbArc::cast(copy))
        return arc->radius();
    if (!OdDbPolyline::cast(copy) && !OdDb2dPolyline::cast(copy))
        return std::nullopt;
    const OdDbPolylinePtr polyline = CLuGeomUtils::ConvertToStdPolyline(OdDbCurve::cast(copy));
    for (int index = 0; polyline && index < polyline->numVerts(); ++index) {
        if (polyline->segType(index) != OdDbPolyline::kArc)
            continue;
        OdGeCircArc3d segment;
        polyline->getArcSegAt(index, segment);
        if (segment.center().isEqualTo(newCenter))
            return segment.radius();
    }
    return std::nullopt;
}

OdGeVector3d directionOf(const OdGeVector3d& vector)
{
    return vector.lengthSqrd() > 0 ? vector.normal() : vector;
}

/// Where two unbounded lines meet; nothing where they do not.
std::optional<OdGePoint3d> meeting(const OdGeLine3d& first, const OdGeLine3d& second)
{
    const auto crossings = first.intersectWith(second, OdGe::kExtendBoth);
    if (crossings.empty())
        return std::nullopt;
    return crossings.front().point;
}

} // namespace

bool CLuDimensionCalculator::calcRadDiaDimParams(OdDbObjectId curve, const OdGeMatrix3d& transform,
                                                 const OdGePoint3d& center, const OdGePoint3d& chordPoint,
                                                 const OdGePoint3d& thirdPoint, const OdGePoint3d& newCenter,
                                                 OdGePoint3d& newChordPoint, OdGePoint3d& oppositeChordPoint,
                                                 OdGePoint3d& newThirdPoint)
{
    newThirdPoint = newCenter + (thirdPoint - center);
    const OdGeVector3d direction = directionOf(chordPoint - center);
    const OdDbEntityPtr entity = curve.openObject();
    // A polyline without an arc about the new centre leaves nothing to measure, as for a jogged dimension.
    const auto radius = radiusAfter(entity, transform, newCenter, true);
    if (!radius || std::abs(*radius) <= kNoRadius)
        return false;
    newChordPoint = newCenter + direction * *radius;
    oppositeChordPoint = newCenter - direction * *radius;
    return true;
}

bool CLuDimensionCalculator::calcJoggedDimParams(OdDbObjectId curve, const OdGeMatrix3d& transform, double jogAngle,
                                                 const OdGePoint3d& center, const OdGePoint3d& chordPoint,
                                                 const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint,
                                                 const OdGePoint3d& thirdPoint, const OdGePoint3d& newCenter,
                                                 OdGePoint3d& newChordPoint, OdGePoint3d& newFirstPoint,
                                                 OdGePoint3d& newSecondPoint, OdGePoint3d& newThirdPoint)
{
    const OdGeVector3d moved = newCenter - center;
    newFirstPoint = firstPoint + moved;
    newSecondPoint = secondPoint + moved;
    newThirdPoint = thirdPoint + moved;
    const OdGeVector3d direction = directionOf(chordPoint - center);
    const OdDbCurvePtr measured = curve.openObject();
    const double radius = radiusAfter(measured, transform, newCenter, false).value_or(0);
    if (std::abs(radius) <= kNoRadius)
        return false;

    const OdGePoint3d chord = newCenter + direction * radius;
    newChordPoint = chord;
    // The jog's start already lies on the chord's ray, on the centre's side.
    if ((chord - newCenter).isCodirectionalTo(chord - newFirstPoint))
        return true;

    const double fromCenter = firstPoint.distanceTo(center);
    const OdGeVector3d along = (chord - newCenter).normal();
    const OdGeLine3d chordLine(newCenter, along);
    double turn = jogAngle;
    if (!chord.isEqualTo(newCenter)) {
        const OdGePoint3d foot = chordLine.closestPointTo(newSecondPoint, true);
        if (!(foot - newSecondPoint).isCodirectionalTo(along.perpVector()))
            turn = -jogAngle;
    }
    OdGeVector3d jog = OdGeVector3d(along).rotateBy(turn, OdGeVector3d::kZAxis);
    if (jog.isZeroLength())
        return false;
    jog.normalize();
    const OdGePoint3d crossing = meeting(chordLine, OdGeLine3d(newThirdPoint, jog)).value_or(OdGePoint3d());
    const double toJog = newCenter.distanceTo(crossing);
    const double distance = std::max(std::min(fromCenter, toJog), radius);
    newFirstPoint = newCenter + along * distance;
    return true;
}

OdResBufPtr CLuDimensionCalculator::createCircleArcCenterFilter(CLuString entityTypes, OdGePoint3d center)
{
    const OdResBufPtr types = OdResBuf::newRb(OdResBuf::kDxfStart, OdString(entityTypes));
    types->setNext(OdResBuf::newRb(OdResBuf::kDxfOperator, OdString("=,=,=")))
        ->setNext(OdResBuf::newRb(kCenterCode, center));
    return types;
}
