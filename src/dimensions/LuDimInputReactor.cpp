#include "dimensions/LuDimInputReactor.h"

#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/geometry/LuEntityDimensionInfoPE.h"
#include "kernel/geometry/LuGeomUtils.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuInputContext.h"
#include "sdk/database/OdDbEntity.h"

namespace {

/// The snaps that lie on two entities, of which the second is recorded too.
bool hasSecondEntity(OdDb::OsnapMode mode)
{
    return mode == OdDb::kOsModeIntersec || mode == OdDb::kOsModePar;
}

} // namespace

void CLuDimInputReactor::recordLastPoint()
{
    if (m_document && m_document->GetDatabase())
        m_lastPoint = m_document->GetDatabase()->get(OdVar::LASTPOINT);
}

void CLuDimInputReactor::BeginGetPoint(CLuUserIO*)
{
    recordLastPoint();
}

void CLuDimInputReactor::BeginNentsel(CLuUserIO*)
{
    recordLastPoint();
}

void CLuDimInputReactor::EndGetPoint(int result, CLuUserIO*, const OdGePoint3d&)
{
    // By the end of a point request the input points hold the snap of the accepted point, whether it was clicked or
    // typed, so it is read as it stands.
    if (result == LuResult::kNormal)
        CheckOsnapSelected(nullptr);
}

void CLuDimInputReactor::EndNentsel(int, CLuUserIO*, OdDbObjectId)
{
    CheckOsnapSelected(nullptr);
}

void CLuDimInputReactor::CheckOsnapSelected(const OdGePoint3d* point)
{
    if (!m_document)
        return;
    CLuInputPointManager* points = m_document->GetInputContext()->GetInputPointManager();
    if (point)
        points->SetTypedPoint(*point);
    const CLuOsnapPoint* snap = points->GetOsnapPoint();
    // No snap at all is what the input points answer when nothing snapped: the point is tied to nothing. The mode
    // goes with the flag, so that a record filled now names no snap, and not the entity of an earlier one.
    if (!snap || snap->GetMode() == 0) {
        m_bOsnapSelected = false;
        m_osnapMode = OdDb::OsnapMode(0);
        return;
    }
    m_osnapPoint = snap->GetPoint();
    m_osnapMode = snap->GetMode();
    m_bOsnapSelected = true;
    static_cast<OdDbFullSubentPath&>(m_firstEntity) = snap->GetEntityPath();
    m_firstEntity.m_transform = CLuGeomUtils::GetTransform(snap->GetEntityPath().objectIds());
    if (hasSecondEntity(m_osnapMode)) {
        m_secondEntity.m_transform = CLuGeomUtils::GetTransform(snap->GetOtherPath().objectIds());
        if (!snap->GetOtherPath().objectIds().empty())
            static_cast<OdDbFullSubentPath&>(m_secondEntity) = snap->GetOtherPath();
    }
}

void CLuDimInputReactor::FillAssocPointInfo(CLuDimensionCalculator::CAssocPointInfo& info)
{
    info.m_mainEntity = m_firstEntity;
    info.m_intersectEntity = m_secondEntity;
    info.m_osnapMode = m_osnapMode;
    info.m_lastPoint = m_lastPoint;
    info.m_lastPointKind = CLuDimensionCalculator::CAssocPointInfo::kHasLastPoint;

    const OdDbObjectIdArray& ids = m_firstEntity.objectIds();
    const OdDbObjectId innermost = ids.empty() ? OdDbObjectId() : ids.last();
    const OdDbEntityPtr entity = innermost.isNull() ? OdDbEntityPtr() : innermost.openAs<OdDbEntity>();
    if (!entity)
        return;
    const auto* parts = entity->queryX<CLuEntityDimensionInfoPE>();
    if (!parts)
        return;
    OdGeMatrix3d compound;
    entity->getCompoundObjectTransform(compound);
    const OdGePoint3d local = (m_firstEntity.m_transform * compound).inverse() * info.m_point;
    OdDbSubentId part;
    if (parts->GetSubentAtPoint(entity, local, part) && part.type() != OdDb::kNullSubentType) {
        m_firstEntity.subentId() = part;
        info.m_mainEntity.subentId() = part;
    }
}
