// Writing the point references of an association from the points that a dimension was snapped to.

#include "dimensions/LuDimensionCalculator.h"

#include "kernel/geometry/LuCurvesHelper.h"
#include "kernel/geometry/LuEntityDimensionInfoPE.h"
#include "kernel/geometry/LuGeomUtils.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDb3dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/dimensions/OdDbOsnapPointRef.h"
#include "sdk/entities/surfaces/OdDbPoint.h"
#include "sdk/geometry/OdGeCircArc3d.h"

#include <cmath>
#include <optional>

using Calculator = CLuDimensionCalculator;

namespace {

constexpr double kAtStart = 1e-10;

/// What a reference is to hold; the final step writes it.
struct Snap {
    OdDb::OsnapMode mode = OdDb::kOsModeEnd;
    double param = 0;
};

OdDb::OsnapMode otherEnd(OdDb::OsnapMode mode)
{
    return mode == OdDb::kOsModeEnd ? OdDb::kOsModeStart : OdDb::kOsModeEnd;
}

/// An end or a start picked on a polyline: named by the segment that ends or starts there.
Snap endOfPolyline(const OdDbEntityPtr& entity, const OdGePoint3d& point, OdDb::OsnapMode mode,
                   OdDbOsnapPointRef& reference)
{
    const OdDbPolylinePtr polyline = CLuGeomUtils::ConvertToStdPolyline(OdDbCurvePtr(entity));
    double param = 0;
    if (!polyline || polyline->numVerts() == 0 || polyline->getParamAtPoint(point, param) != eOk) {
        reference.mainEntity().subentId() = OdDbSubentId(OdDb::kEdgeSubentType, 1);
        return {mode, 0};
    }
    if (param >= -kAtStart && param <= kAtStart)
        mode = OdDb::kOsModeStart;
    int segment = static_cast<int>(std::trunc(param));
    OdGePoint3d vertex;
    polyline->getPointAt(std::min(segment, polyline->numVerts() - 1), vertex);
    if (!vertex.isEqualTo(point)) {
        mode = otherEnd(mode);
        ++segment;
    }
    if (mode == OdDb::kOsModeEnd && --segment < 0) {
        double end = 0;
        polyline->getEndParam(end);
        segment += static_cast<int>(std::trunc(end));
    }
    const int count = polyline->numVerts();
    const int wrapped = ((segment % count) + count) % count;
    Snap snap{mode, mode == OdDb::kOsModeEnd ? 1.0 : 0.0};
    if (polyline->segType(wrapped) == OdDbPolyline::kArc) {
        OdGeCircArc3d arc;
        polyline->getArcSegAt(wrapped, arc);
        snap.param = mode == OdDb::kOsModeEnd ? arc.startAng() : arc.endAng();
    }
    reference.mainEntity().subentId() = OdDbSubentId(OdDb::kEdgeSubentType, segment + 1);
    return snap;
}

/// An end or a start picked on another entity: whichever end of the curve the point is.
std::optional<Snap> endOfEntity(const OdDbEntityPtr& entity, const OdGePoint3d& point, OdDb::OsnapMode mode)
{
    if (mode == OdDb::kOsModeEnd && OdDbPoint::cast(entity))
        return Snap{OdDb::kOsModeNode, 0};
    const OdDbCurvePtr curve = OdDbCurve::cast(entity);
    if (!curve)
        return std::nullopt;
    OdGePoint3d end;
    const bool atOtherEnd = mode == OdDb::kOsModeEnd ? curve->getStartPoint(end) == eOk && end.isEqualTo(point)
                                                     : curve->getEndPoint(end) == eOk && end.isEqualTo(point);
    return Snap{atOtherEnd ? otherEnd(mode) : mode, 0};
}

/// A centre on a polyline names the arc segment about it; one past the last when there is none.
void centreOfPolyline(const OdDbEntityPtr& entity, const OdGePoint3d& point, OdDbOsnapPointRef& reference)
{
    const OdDbPolylinePtr polyline = CLuGeomUtils::ConvertToStdPolyline(OdDbCurvePtr(entity));
    if (!polyline)
        return;
    int named = polyline->numVerts();
    for (int segment = 0; segment < polyline->numVerts(); ++segment) {
        if (polyline->segType(segment) != OdDbPolyline::kArc)
            continue;
        OdGeCircArc3d arc;
        polyline->getArcSegAt(segment, arc);
        if (arc.center().isEqualTo(point)) {
            named = segment;
            break;
        }
    }
    reference.mainEntity().subentId() = OdDbSubentId(OdDb::kEdgeSubentType, named + 1);
}

void paramsAt(const OdDbEntity& entity, const OdGePoint3d& point, OdGeDoubleArray& params)
{
    if (const auto* polyline = OdDbPolyline::cast(&entity).get())
        LuCurvesHelper::GetDbObjectParamsByPoint(polyline, point, params, OdGeContext::gTol);
    else if (const auto* planar = OdDb2dPolyline::cast(&entity).get())
        LuCurvesHelper::GetDbObjectParamsByPoint(planar, point, params, OdGeContext::gTol);
    else if (const auto* spatial = OdDb3dPolyline::cast(&entity).get())
        LuCurvesHelper::GetDbObjectParamsByPoint(spatial, point, params, OdGeContext::gTol);
}

/// Where a polyline crosses itself, or two of its segments meet, the second entity is the other segment.
void otherSegmentOfSelfIntersection(const OdDbEntityPtr& entity, const OdGePoint3d& point, OdDbOsnapPointRef& reference)
{
    OdGeDoubleArray params;
    paramsAt(*entity, point, params);
    const OdDbCurvePtr curve = OdDbCurve::cast(entity);
    double end = 0;
    if (params.empty() || !curve || curve->getEndParam(end) != eOk)
        return;
    const OdGsMarker first = static_cast<OdGsMarker>(std::trunc(params[0])) + 1;
    OdGsMarker second = static_cast<OdGsMarker>(std::trunc(params[0]));
    if (params.size() > 1) {
        second = static_cast<OdGsMarker>(std::trunc(params[1])) + 1;
        if (static_cast<double>(second) > end)
            second -= 1;
    }
    const auto main = static_cast<std::int32_t>(reference.mainEntity().subentId().index());
    if (first == main)
        reference.intersectEntity().subentId().setIndex(second);
    else if (second == main)
        reference.intersectEntity().subentId().setIndex(first);
}

void intersection(const Calculator::CAssocPointInfo& info, const OdDbEntityPtr& entity, const OdGePoint3d& point,
                  OdDbOsnapPointRef& reference)
{
    const OdDbObjectIdArray& otherIds = info.m_intersectEntity.objectIds();
    if (otherIds.empty() || otherIds.last().isNull())
        return;
    OdDbSubentId otherSubent = reference.intersectEntity().subentId();
    Calculator::GetNearOsnapParam(info.m_intersectEntity, info.m_point, otherSubent);
    reference.intersectEntity().subentId() = otherSubent;

    const OdDbObjectIdArray& mainIds = info.m_mainEntity.objectIds();
    const bool sameEntity = !mainIds.empty() && mainIds.last() == otherIds.last() &&
                            info.m_mainEntity.GetParentIds() == info.m_intersectEntity.GetParentIds();
    if (sameEntity && (OdDbPolyline::cast(entity) || OdDb2dPolyline::cast(entity) || OdDb3dPolyline::cast(entity)))
        otherSegmentOfSelfIntersection(entity, point, reference);

    OdDbObjectIdArray ids = info.m_intersectEntity.GetParentIds();
    ids.append(otherIds.last());
    OdArray<OdDbHandle> handles;
    Calculator::IdsToXrefHandles(ids, handles);
    reference.intersectEntity().objectIds() = ids;
    reference.intersectEntity().xrefObjHandles() = handles;
}

/// The parameter of a mode that keeps a position on the geometry; it also names the polyline segment.
double nearParam(const Calculator::CAssocPointInfo& info, OdDbOsnapPointRef& reference)
{
    OdDbSubentId subent = reference.mainEntity().subentId();
    const double param = Calculator::GetNearOsnapParam(info.m_mainEntity, info.m_point, subent);
    reference.mainEntity().subentId() = subent;
    return param;
}

/// The mode and parameter to store, or nothing when the snap cannot be kept on this geometry.
std::optional<Snap> snapOf(const Calculator::CAssocPointInfo& info, const OdDbEntityPtr& entity,
                           const OdGePoint3d& point, OdDbOsnapPointRef& reference, const OdDbOsnapPointRefPtr& lastRef)
{
    const auto mode = static_cast<OdDb::OsnapMode>(info.m_osnapMode);
    if (OdDbBlockReference::cast(entity))
        return Snap{mode, 0};
    const bool polyline = OdDbPolyline::cast(entity) || OdDb2dPolyline::cast(entity);
    switch (mode) {
    case OdDb::kOsModeEnd:
    case OdDb::kOsModeStart:
        return polyline ? endOfPolyline(entity, point, mode, reference) : endOfEntity(entity, point, mode);
    case OdDb::kOsModeMid:
    case OdDb::kOsModeQuad:
    case OdDb::kOsModeNear:
        return Snap{mode, nearParam(info, reference)};
    case OdDb::kOsModeCen:
        if (polyline)
            centreOfPolyline(entity, point, reference);
        return Snap{mode, 0};
    case OdDb::kOsModeIntersec: {
        const double param = nearParam(info, reference);
        intersection(info, entity, point, reference);
        return Snap{mode, param};
    }
    case OdDb::kOsModePerp:
    case OdDb::kOsModeTan: {
        const double param = nearParam(info, reference);
        if (lastRef) {
            reference.setLastPointRef(lastRef);
        } else if (info.m_lastPointKind == Calculator::CAssocPointInfo::kHasLastPoint) {
            const OdDbOsnapPointRefPtr drawnFrom = OdDbOsnapPointRef::createObject();
            drawnFrom->setPoint(info.m_lastPoint);
            reference.setLastPointRef(drawnFrom);
        }
        return Snap{mode, param};
    }
    default:
        return std::nullopt;
    }
}

} // namespace

bool Calculator::fillPointRef(OdDbOsnapPointRefPtr& reference, const CAssocPointInfo& info,
                              OdDbOsnapPointRefPtr lastRef)
{
    const OdDbObjectIdArray& ids = info.m_mainEntity.objectIds();
    OdDbEntityPtr entity = (ids.empty() ? OdDbObjectId::kNull : ids.last()).openAs<OdDbEntity>();
    if (!reference || !entity)
        return false;
    const OdGePoint3d point = info.m_mainEntity.m_transform.inverse() * info.m_point;

    if (entity->queryX<CLuEntityDimensionInfoPE>() && info.m_mainEntity.subentId().type() != OdDb::kNullSubentType) {
        if (const OdDbEntityPtr part = CAssocEntityInfo::subentPtr(info.m_mainEntity, OdDb::kForRead, false))
            entity = part;
        reference->mainEntity().subentId() = info.m_mainEntity.subentId();
    }
    const auto snap = snapOf(info, entity, point, *reference, lastRef);
    if (!snap)
        return false;

    reference->setPoint(OdGePoint3d::kOrigin);
    reference->setOsnapType(snap->mode);
    reference->setNearPointParam(snap->param);
    OdDbObjectIdArray path = ids;
    OdArray<OdDbHandle> handles;
    IdsToXrefHandles(path, handles);
    reference->mainEntity().objectIds() = path;
    reference->mainEntity().xrefObjHandles() = handles;
    return true;
}
