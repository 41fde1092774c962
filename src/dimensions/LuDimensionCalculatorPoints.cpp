// Where the associated points of a dimension lie now, and the codec of the position that a reference stores.

#include "dimensions/LuDimensionCalculator.h"

#include "kernel/geometry/LuEntityDimensionInfoPE.h"
#include "kernel/geometry/LuGeomUtils.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbCircularCurve.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/data/OdDbMLeader.h"
#include "sdk/entities/dimensions/OdDbDimAssoc.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/dimensions/OdDbLeader.h"
#include "sdk/geometry/OdGeCircArc3d.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/geometry/OdGeLineSeg3d.h"
#include "sdk/geometry/OdGePlane.h"

#include <cmath>
#include <limits>
#include <optional>
#include <set>

using Calculator = CLuDimensionCalculator;

namespace {

/// A near parameter within this of a polyline's end parameter lies at its very end.
constexpr double kAtEnd = 1e-10;

bool isPolyline(const OdRxObject* curve)
{
    return OdDbPolyline::cast(curve) || OdDb2dPolyline::cast(curve);
}

/// The segment that a marker names: marker 0 counts as the first, and the count wraps round the vertices.
std::optional<int> segmentOf(const OdDbPolyline& polyline, OdGsMarker marker)
{
    if (polyline.numVerts() == 0)
        return std::nullopt;
    return static_cast<int>((std::max<OdGsMarker>(marker, 1) - 1) % polyline.numVerts());
}

/// The arc of a segment, running counter-clockwise about the polyline's normal.
OdGeCircArc3d arcSegment(const OdDbPolyline& polyline, int segment)
{
    OdGeCircArc3d arc;
    polyline.getArcSegAt(segment, arc);
    if (!arc.normal().isCodirectionalTo(polyline.normal()))
        arc.reverseParam();
    return arc;
}

OdGePlane planeOf(const OdGeCircArc3d& arc)
{
    return *arc.plane();
}

/// The stored position of a point on a polyline's segment: the fraction of a line segment, or the angle on an arc
/// segment counted on from the angle of its start. Both go on past the segment's ends.
double segmentParam(const OdDbPolyline& polyline, int segment, const OdGePoint3d& point)
{
    if (polyline.segType(segment) == OdDbPolyline::kArc) {
        const OdGeCircArc3d arc = arcSegment(polyline, segment);
        const OdGePlane plane = planeOf(arc);
        const double start = luAngle(plane, arc.startPoint());
        const double angle = luAngle(plane, point);
        return angle < start ? angle + kTwoPi : angle;
    }
    OdGeLineSeg3d line;
    polyline.getLineSegAt(segment, line);
    const OdGeVector3d along = line.endPoint() - line.startPoint();
    return along.isZeroLength() ? 0 : (point - line.startPoint()).dotProduct(along) / along.lengthSqrd();
}

/// The point at a stored position on a segment, as `segmentParam` encodes it.
OdGePoint3d segmentPoint(const OdDbPolyline& polyline, int segment, double parameter)
{
    if (polyline.segType(segment) == OdDbPolyline::kArc) {
        const OdGeCircArc3d arc = arcSegment(polyline, segment);
        return planeOf(arc).evalPoint(OdGePoint2d(arc.radius(), 0).rotateBy(parameter));
    }
    OdGeLineSeg3d line;
    polyline.getLineSegAt(segment, line);
    return line.startPoint() + (line.endPoint() - line.startPoint()) * parameter;
}

/// The stored position of a point on a curve that is no polyline: the fraction of a line, else the curve's own
/// parameter. A point off the curve is taken where the curve comes closest, and on a line where its extension does.
std::optional<double> curveParam(const OdDbCurve& curve, const OdGePoint3d& point)
{
    if (const auto* line = OdDbLine::cast(&curve).get()) {
        const OdGeVector3d along = line->endPoint() - line->startPoint();
        return along.isZeroLength() ? 0 : (point - line->startPoint()).dotProduct(along) / along.lengthSqrd();
    }
    double param = 0;
    if (curve.getParamAtPoint(point, param) == eOk)
        return param;
    OdGePoint3d closest;
    if (curve.getClosestPointTo(point, closest, true) == eOk && curve.getParamAtPoint(closest, param) == eOk)
        return param;
    return std::nullopt;
}

/// The curve in the coordinates of the dimension's space; null when it cannot be carried there.
OdDbCurvePtr placedCopy(const OdDbEntity& entity, const OdGeMatrix3d& transform)
{
    if (!OdDbCurve::cast(&entity))
        return {};
    OdDbEntityPtr copy;
    if (transform.isEqualTo(OdGeMatrix3d::kIdentity))
        copy = entity.clone();
    else if (entity.getTransformedCopy(transform, copy) != eOk)
        return {};
    return OdDbCurve::cast(copy);
}

/// Halfway along the curve, or along the polyline's segment that the marker names.
std::optional<OdGePoint3d> midpointOf(const OdDbCurve& curve, OdGsMarker marker)
{
    if (isPolyline(&curve)) {
        const OdDbPolylinePtr polyline = CLuGeomUtils::ConvertToStdPolyline(OdDbCurvePtr(&curve));
        const auto segment = polyline ? segmentOf(*polyline, marker) : std::nullopt;
        if (!segment)
            return std::nullopt;
        switch (polyline->segType(*segment)) {
        case OdDbPolyline::kLine: {
            OdGeLineSeg3d line;
            polyline->getLineSegAt(*segment, line);
            return line.midPoint();
        }
        case OdDbPolyline::kArc: {
            const OdGeCircArc3d arc = arcSegment(*polyline, *segment);
            return arc.evalPoint((arc.startAng() + arc.endAng()) / 2);
        }
        default:
            return std::nullopt;
        }
    }
    double start = 0;
    double end = 0;
    double length = 0;
    OdGePoint3d middle;
    if (curve.getStartParam(start) != eOk || curve.getEndParam(end) != eOk ||
        curve.getDistAtParam(end, length) != eOk || curve.getPointAtDist(length / 2, middle) != eOk)
        return std::nullopt;
    return middle;
}

/// The end or the start of the polyline's segment that the marker names, or of the curve.
std::optional<OdGePoint3d> endOf(const OdDbCurve& curve, OdGsMarker marker, double nearParam, bool atEnd)
{
    OdGePoint3d point;
    if (!isPolyline(&curve)) {
        const OdResult result = atEnd ? curve.getEndPoint(point) : curve.getStartPoint(point);
        return result == eOk ? std::optional(point) : std::nullopt;
    }
    const OdDbPolylinePtr polyline = CLuGeomUtils::ConvertToStdPolyline(OdDbCurvePtr(&curve));
    const auto segment = polyline ? segmentOf(*polyline, marker) : std::nullopt;
    if (!segment)
        return std::nullopt;
    switch (polyline->segType(*segment)) {
    case OdDbPolyline::kLine:
    case OdDbPolyline::kArc: {
        OdGeLineSeg3d chord;
        polyline->getLineSegAt(*segment, chord);
        return atEnd ? chord.endPoint() : chord.startPoint();
    }
    case OdDbPolyline::kPoint: {
        if (!std::isfinite(nearParam))
            return std::nullopt;
        // Taken round the vertices first, so that a stored position of any size counts.
        const int count = polyline->numVerts();
        const int along = static_cast<int>(std::fmod(std::trunc(nearParam), count));
        polyline->getPointAt(((*segment + along) % count + count) % count, point);
        return point;
    }
    default:
        // A segment of no length has no end of its own.
        return std::nullopt;
    }
}

std::optional<OdGePoint3d> centreOf(const OdDbCurve& curve, OdGsMarker marker)
{
    if (const auto* circular = dynamic_cast<const OdDbCircularCurve*>(&curve))
        return circular->center();
    if (const auto* ellipse = OdDbEllipse::cast(&curve).get())
        return ellipse->center();
    if (!isPolyline(&curve))
        return std::nullopt;
    const OdDbPolylinePtr polyline = CLuGeomUtils::ConvertToStdPolyline(OdDbCurvePtr(&curve));
    const auto segment = polyline ? segmentOf(*polyline, marker) : std::nullopt;
    if (!segment || polyline->segType(*segment) != OdDbPolyline::kArc)
        return std::nullopt;
    OdGeCircArc3d arc;
    polyline->getArcSegAt(*segment, arc);
    return arc.center();
}

std::optional<OdGePoint3d> nearPointOf(const OdDbCurve& curve, double parameter, OdGsMarker marker)
{
    OdResult result = eOk;
    const OdGePoint3d point = Calculator::GetNearOsnapPoint(OdDbCurvePtr(&curve), parameter, marker, result);
    return result == eOk ? std::optional(point) : std::nullopt;
}

/// Of the crossings of the two curves, both extended, the one whose stored position on the first lies nearest the
/// reference's.
std::optional<OdGePoint3d> intersectionOf(const OdDbOsnapPointRef& reference, const OdDbCurve& main,
                                          const Calculator::CAssocEntityInfo& other)
{
    const OdDbObjectIdArray& ids = other.objectIds();
    if (ids.empty() || ids.last().isNull() || ids.last().isErased())
        return std::nullopt;
    const OdDbEntityPtr second = ids.last().openAs<OdDbEntity>();
    const OdDbCurvePtr placed = second ? placedCopy(*second, other.m_transform) : nullptr;
    if (!placed)
        return std::nullopt;
    const OdGsMarker marker = reference.mainEntity().subentId().index();
    const OdDbEntityPtr first =
        GetPolySegment(OdDbCurvePtr(&main), static_cast<unsigned>(std::max<OdGsMarker>(marker, 0)));
    const OdDbEntityPtr crossing = GetPolySegment(
        placed, static_cast<unsigned>(std::max<OdGsMarker>(reference.intersectEntity().subentId().index(), 0)));
    OdGePoint3dArray points;
    if (first->intersectWith(crossing, OdDb::kExtendBoth, points) != eOk || points.empty())
        return std::nullopt;

    // The stored position is that of the snapped segment, which the first curve now is.
    const auto positionOf = [&](const OdGePoint3d& point) {
        if (isPolyline(&main)) {
            const OdDbPolylinePtr polyline = CLuGeomUtils::ConvertToStdPolyline(OdDbCurvePtr(&main));
            const auto segment = polyline ? segmentOf(*polyline, marker) : std::nullopt;
            if (segment)
                return segmentParam(*polyline, *segment, point);
        }
        return curveParam(main, point).value_or(0);
    };
    // Round an arc or a circle the stored angle is compared the shorter way round, so that a crossing that an
    // arc no longer reaches still counts where it lies on the circle; round an elliptical arc likewise, by the
    // parameter that the point has on the whole ellipse.
    const auto* circular = dynamic_cast<const OdDbCircularCurve*>(&main);
    const auto* elliptical = OdDbEllipse::cast(&main).get();
    const auto distanceOf = [&](const OdGePoint3d& point) {
        if (elliptical) {
            const OdGeVector3d offset = point - elliptical->center();
            const double angle = std::atan2(offset.dotProduct(elliptical->minorAxis().normal()),
                                            offset.dotProduct(elliptical->majorAxis().normal()));
            return std::abs(std::remainder(elliptical->paramAtAngle(angle) - reference.nearPointParam(), kTwoPi));
        }
        if (!circular)
            return std::abs(positionOf(point) - reference.nearPointParam());
        const double angle =
            (point - circular->center()).angleOnPlane(OdGePlane(circular->center(), circular->normal()));
        return std::abs(std::remainder(angle - reference.nearPointParam(), kTwoPi));
    };
    std::optional<OdGePoint3d> best;
    double nearest = std::numeric_limits<double>::max();
    for (const OdGePoint3d& point : std::as_const(points)) {
        const double distance = distanceOf(point);
        if (distance < nearest) {
            nearest = distance;
            best = point;
        }
    }
    return best;
}

std::optional<OdGePoint3d> perpendicularOrTangent(const OdDbOsnapPointRef& reference, const OdDbCurve& curve)
{
    const OdGsMarker marker = reference.mainEntity().subentId().index();
    const auto near = nearPointOf(curve, reference.nearPointParam(), marker);
    const OdDbOsnapPointRefPtr from = reference.lastPointRef();
    if (!near || !from)
        return near;
    OdGePoint3d lastPoint = from->point();
    if (!from->mainEntity().objectIds().empty()) {
        Calculator::CAssocPointInfo drawnFrom;
        double unusedScale = 0;
        if (!calculateAssocPoint(from, drawnFrom, unusedScale))
            return std::nullopt;
        lastPoint = drawnFrom.m_point;
    }
    // On a polyline, the foot or the tangent point on the snapped segment, not on another.
    const OdDbEntityPtr snapped =
        GetPolySegment(OdDbCurvePtr(&curve), static_cast<unsigned>(std::max<OdGsMarker>(marker, 0)));
    OdGePoint3dArray points;
    if (snapped->getOsnapPoints(reference.osnapType(), 0, *near, lastPoint, OdGeMatrix3d::kIdentity, points) != eOk ||
        points.empty())
        return std::nullopt;
    return points.first();
}

/// The point of the reference on a curve placed in the dimension's space. Nothing where the mode means nothing on
/// such a curve.
std::optional<OdGePoint3d> pointOnCurve(const OdDbOsnapPointRef& reference, const OdDbCurve& curve,
                                        const Calculator::CAssocEntityInfo& other)
{
    const OdGsMarker marker = reference.mainEntity().subentId().index();
    const double nearParam = reference.nearPointParam();
    switch (reference.osnapType()) {
    case OdDb::kOsModeEnd:
        return endOf(curve, marker, nearParam, true);
    case OdDb::kOsModeStart:
        return endOf(curve, marker, nearParam, false);
    case OdDb::kOsModeMid:
        return midpointOf(curve, marker);
    case OdDb::kOsModeCen:
        return centreOf(curve, marker);
    case OdDb::kOsModeQuad:
    case OdDb::kOsModeNear:
        return nearPointOf(curve, nearParam, marker);
    case OdDb::kOsModeIntersec:
        return intersectionOf(reference, curve, other);
    case OdDb::kOsModePerp:
    case OdDb::kOsModeTan:
        return perpendicularOrTangent(reference, curve);
    default:
        return std::nullopt;
    }
}

/// The point of the reference on an entity that is no curve, such as the insertion point of a block reference.
std::optional<OdGePoint3d> pointOnEntity(const OdDbOsnapPointRef& reference, const OdDbEntity& entity,
                                         const OdGeMatrix3d& transform)
{
    const OdDbOsnapPointRefPtr from = reference.lastPointRef();
    OdGePoint3dArray points;
    if (entity.getOsnapPoints(reference.osnapType(), reference.mainEntity().subentId().index(), reference.point(),
                              from ? from->point() : OdGePoint3d::kOrigin, OdGeMatrix3d::kIdentity, points) != eOk ||
        points.empty())
        return std::nullopt;
    return transform * points.first();
}

/// The association's own id as the dimension's extension dictionary holds it; nothing when the dimension's class
/// keeps none.
std::optional<OdDbObjectId> associationIdOf(const OdDbEntityPtr& dimension)
{
    if (!dimension)
        return OdDbObjectId::kNull;
    if (!OdDbDimension::cast(dimension) && !OdDbLeader::cast(dimension) && !OdDbMLeader::cast(dimension))
        return std::nullopt;
    const OdDbDictionaryPtr dictionary = OdDbDictionary::cast(dimension->extensionDictionary().safeOpenObject());
    if (!dictionary)
        return OdDbObjectId::kNull;
    const OdDbObjectId association = dictionary->getAt(OdDbDimAssoc::kDictionaryKey);
    if (association.isNull())
        return std::nullopt;
    return association;
}

} // namespace

double luAngle(const OdGePlane& plane, const OdGePoint3d& point)
{
    const OdGePoint3d onPlane = plane.isOn(point) ? point : point.orthoProject(plane);
    const OdGePoint2d uv = plane.paramOf(onPlane);
    const double angle = OdGeVector2d::kXAxis.angleTo(uv.asVector());
    const double signedAngle = uv.y > 0 ? angle : -angle;
    return signedAngle < 0 ? signedAngle + kTwoPi : signedAngle;
}

bool calculateAssocPoint(OdDbOsnapPointRefPtr reference, Calculator::CAssocPointInfo& info, double& scale)
{
    if (!reference || reference->mainEntity().objectIds().empty())
        return false;
    Calculator::CAssocEntityInfo main;
    if (!SubentPathToEntityInfo(reference->mainEntity(), main))
        return false;
    if (std::abs(scale) <= 1e-10)
        scale = Calculator::GetDimLFAC(reference->mainEntity().objectIds().first());
    Calculator::CAssocEntityInfo other;
    if (!SubentPathToEntityInfo(reference->intersectEntity(), other))
        return false;

    OdDbEntityPtr entity = Calculator::CAssocEntityInfo::subentPtr(main, OdDb::kForRead, false);
    if (!entity)
        return false;
    // A polyline's segment is found by the marker in the polyline itself, which also reads the stored position as it
    // was written. The segment alone, as an arc, runs counter-clockwise and counts its own angles, so the ends of a
    // clockwise arc segment would change places and a position on an arc segment could fall off it.
    if (const OdDbEntityPtr whole = main.objectIds().last().openAs<OdDbEntity>(); whole && isPolyline(whole))
        entity = whole;
    const OdDbObjectIdArray parents = main.GetParentIds();
    if (!std::ranges::all_of(parents, [](OdDbObjectId id) { return id.openObject().get() != nullptr; }))
        return false;
    if (const OdDbEntityPtr shown = Calculator::mapDynBlockRep(main.objectIds(), entity))
        entity = shown;

    std::optional<OdGePoint3d> point;
    if (!OdDbCurve::cast(entity))
        point = pointOnEntity(*reference, *entity, main.m_transform);
    else if (const OdDbCurvePtr placed = placedCopy(*entity, main.m_transform))
        point = pointOnCurve(*reference, *placed, other);
    // A stored position that a damaged file made endless gives no point.
    if (!point || !point->isFinite())
        return false;

    info.m_mainEntity = main;
    info.m_intersectEntity = other;
    info.m_osnapMode = reference->osnapType();
    info.m_point = *point;
    info.m_lastPoint = OdGePoint3d::kOrigin;
    info.m_lastPointKind = Calculator::CAssocPointInfo::kNoLastPoint;
    return true;
}

Calculator::CAssocPointInfoArray Calculator::CollectPoints(OdDbDimAssocPtr association, double& scale)
{
    scale = 0;
    CAssocPointInfoArray points(OdDbDimAssoc::kPointCount);
    if (!association)
        return points;
    const int flags = association->assocFlag();
    for (int index = 0; index < OdDbDimAssoc::kPointCount; ++index) {
        const OdDbOsnapPointRefPtr reference = flags & 1 << index ? association->pointRef(index) : nullptr;
        if (reference && !calculateAssocPoint(reference, points[index], scale)) {
            RemoveSnapPointRef(index, association);
            scale = 0;
        }
    }
    if (!IsSameSpace(points, association->dimObjId()))
        scale = 0;
    return points;
}

double Calculator::GetNearOsnapParam(const CAssocEntityInfo& entity, const OdGePoint3d& point, OdDbSubentId& subent)
{
    const OdDbObjectIdArray& ids = entity.objectIds();
    OdDbEntityPtr geometry = (ids.empty() ? OdDbObjectId::kNull : ids.last()).openAs<OdDbEntity>();
    if (!geometry)
        return 0;
    if (geometry->queryX<CLuEntityDimensionInfoPE>() && entity.subentId().type() != OdDb::kNullSubentType) {
        geometry = CAssocEntityInfo::subentPtr(entity, OdDb::kForRead, false);
        subent = entity.subentId();
        if (!geometry)
            return 0;
    }
    const OdGePoint3d local = entity.m_transform.inverse() * point;

    if (isPolyline(geometry)) {
        const OdDbPolylinePtr polyline = CLuGeomUtils::ConvertToStdPolyline(OdDbCurvePtr(geometry));
        double param = 0;
        double end = 0;
        if (!polyline || polyline->getParamAtPoint(local, param) != eOk || polyline->getEndParam(end) != eOk)
            return 0;
        if (std::abs(param - end) <= kAtEnd)
            return 1.0;
        const int segment = static_cast<int>(std::trunc(param));
        subent = OdDbSubentId(OdDb::kEdgeSubentType, segment + 1);
        return polyline->segType(segment) == OdDbPolyline::kArc ? segmentParam(*polyline, segment, local)
                                                                : param - segment;
    }
    const OdDbCurvePtr curve = OdDbCurve::cast(geometry);
    return curve ? curveParam(*curve, local).value_or(0) : 0;
}

OdGePoint3d Calculator::GetNearOsnapPoint(OdDbCurvePtr curve, double parameter, long marker, OdResult& result)
{
    result = eInvalidInput;
    if (!curve)
        return OdGePoint3d::kOrigin;
    if (!isPolyline(curve)) {
        if (const OdDbLinePtr line = OdDbLine::cast(curve)) {
            result = eOk;
            return line->startPoint() + (line->endPoint() - line->startPoint()) * parameter;
        }
        OdGePoint3d point;
        result = curve->getPointAtParam(parameter, point);
        return result == eOk ? point : OdGePoint3d::kOrigin;
    }
    const OdDbPolylinePtr polyline = CLuGeomUtils::ConvertToStdPolyline(curve);
    const auto segment = polyline ? segmentOf(*polyline, marker) : std::nullopt;
    if (!segment)
        return OdGePoint3d::kOrigin;
    result = eOk;
    return segmentPoint(*polyline, *segment, parameter);
}

bool Calculator::getArcSegmentAtPoint(OdDbCurvePtr curve, OdGePoint3d point, OdGeCircArc3d& arc)
{
    OdGeLineSeg3d line;
    bool isArc = false;
    bool isLine = false;
    return CLuGeomUtils::GetSegmentAtPoint(curve, point, arc, line, isArc, isLine) && isArc;
}

bool Calculator::getLineSegmentAtPoint(OdDbCurvePtr curve, OdGePoint3d point, OdGeLineSeg3d& line)
{
    OdGeCircArc3d arc;
    bool isArc = false;
    bool isLine = false;
    return CLuGeomUtils::GetSegmentAtPoint(curve, point, arc, line, isArc, isLine) && isLine;
}

void Calculator::RemoveSnapPointRef(int index, OdDbDimAssocPtr association)
{
    if (!association || index < 0 || index >= OdDbDimAssoc::kPointCount)
        return;
    const int flags = association->assocFlag();
    std::set<OdDbObjectId> detached;
    if (const OdDbOsnapPointRefPtr removed = association->pointRef(index)) {
        const OdDbObjectIdArray& ids = removed->mainEntity().objectIds();
        detached.insert(ids.begin(), ids.end());
        for (int other = 0; other < OdDbDimAssoc::kPointCount; ++other) {
            const OdDbOsnapPointRefPtr kept =
                other != index && flags & 1 << other ? association->pointRef(other) : nullptr;
            for (const OdDbObjectId id : kept ? kept->mainEntity().objectIds() : OdDbObjectIdArray())
                detached.erase(id);
        }
    }

    const OdDbEntityPtr dimension = association->dimObjId().openAs<OdDbEntity>();
    const auto associationId = associationIdOf(dimension);
    if (!associationId)
        return;
    for (const OdDbObjectId id : detached) {
        if (const OdDbObjectPtr geometry = id.openObject(OdDb::kForWrite); geometry && !associationId->isNull())
            geometry->removePersistentReactor(*associationId);
    }
    if (!association->isWriteEnabled())
        association->upgradeOpen();
    association->setPointRef(index, nullptr);
    if (association->assocFlag() != 0)
        return;

    // Also a dimension on a locked layer lets go.
    if (const OdDbObjectPtr writable = dimension && associationId->isValid()
                                           ? dimension->objectId().openObject(OdDb::kForWrite, false, true)
                                           : nullptr)
        writable->removePersistentReactor(*associationId);
    if (const OdDbObjectPtr erased = association->objectId().openObject(OdDb::kForWrite))
        erased->erase(true);
}
