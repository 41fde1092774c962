#include "core/tooltips/LuToolTip.h"
#include "dimensions/LuDimAssocFollower.h"
#include "kernel/services/LuDbExtension.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "trackers/grips/LuGripPointSetEx.h"

#include <QCursor>

namespace {

/// Moves grip points of an object of the drawing. A tied point of a dimension that the move takes off its geometry
/// lets go of it, so that the next change of the geometry leaves the point where the user put it.
template <class Move>
OdResult moveAndUntieMovedPoints(OdDbEntity& entity, Move move)
{
    const OdDbDimensionPtr dimension = OdDbDimension::cast(&entity);
    const auto before = dimension && entity.isDBRO() ? CLuDimAssocFollower::PointsOf(*dimension) : std::nullopt;
    const OdResult result = move();
    if (result == eOk && before)
        CLuDimAssocFollower::LetGoOfMovedPoints(*dimension, *before);
    return result;
}

/// Extended data that a revision cloud keeps of its own outline, which the cloud itself brings up to date.
constexpr const char* kCloudApplication = "PE_CLOUD";

/// After grip points of an object of the drawing moved, the world positions of its extended data at those points follow
/// them. A working copy, a cloud and an object whose extended data the move rewrote itself keep theirs.
void moveExtendedDataAt(OdDbEntity& entity, const std::vector<OdGePoint3d>& points, const OdGeVector3d& offset)
{
    if (points.empty() || !entity.isDBRO() || entity.isModifiedXData() || entity.xData(kCloudApplication))
        return;
    for (const OdGePoint3d& point : points)
        CLuDbExtension::MoveXDataHidden(entity, point, offset);
}

} // namespace

OdResult CLuGripPointSetEx::MoveGripPointsAt(OdSmartPtr<OdDbEntity> entity, const OdDbObjectId& id,
                                             const OdGeVector3d& offset)
{
    if (!entity)
        return eNullObjectPointer;

    // A member of a dragged group moves whole.
    bool inGroup = false;
    for (const auto& [group, entry] : m_groups) {
        if (!entry.second.contains(id))
            continue;
        inGroup = true;
        if (entry.first->GetStatus() == OdDbGripOperations::kDragImageGrip) {
            entity->transformBy(OdGeMatrix3d::translation(offset));
            return eOk;
        }
    }
    if (inGroup)
        return eOk;

    const auto entry = m_entities.find(id);
    if (entry == m_entities.end())
        return eNotApplicable;
    const CLuGripPointExArray& grips = entry->second.grips;
    std::vector<int> dragged;
    bool plain = false;
    for (int place = 0; place < grips.size(); ++place) {
        if (grips[place]->GetStatus() == OdDbGripOperations::kDragImageGrip) {
            dragged.push_back(place);
            plain = plain || !grips[place]->GetGripData();
        }
    }

    std::vector<OdGePoint3d> moving;
    const auto followedByExtendedData = [&](OdResult result) {
        if (result == eOk)
            moveExtendedDataAt(*entity, moving, offset);
        return result;
    };
    if (plain) {
        OdIntArray indexes;
        for (const int place : dragged) {
            indexes.append(grips[place]->GetIndex());
            moving.push_back(grips[place]->point());
        }
        return followedByExtendedData(
            moveAndUntieMovedPoints(*entity, [&] { return entity->moveGripPointsAt(indexes, offset); }));
    }
    if (dragged.empty())
        return eOk;

    OdArray<void*> appData;
    if (entity->objectId() == id) {
        for (const int place : dragged) {
            appData.append(grips[place]->GetGripData()->appData);
            moving.push_back(grips[place]->point());
        }
        return followedByExtendedData(
            moveAndUntieMovedPoints(*entity, [&] { return entity->moveGripPointsAt(appData, offset, 0); }));
    }

    // A working copy hands out grip data of its own, in the same order as the object's.
    double unitSize = 1;
    OdGeVector3d direction;
    GetViewValues(unitSize, direction);
    OdDbGripDataPtrArray fresh;
    if (const OdResult result = entity->getGripPoints(fresh, unitSize, m_gripSize, direction, 0); result != eOk)
        return result;
    for (const int place : dragged) {
        if (place < fresh.size() && fresh[place]) {
            appData.append(fresh[place]->appData);
            moving.push_back(fresh[place]->gripPoint);
        }
    }
    const OdResult moved = entity->moveGripPointsAt(appData, offset, 0);
    entity->gripStatus(OdDb::kGripsToBeDeleted);
    for (const OdDbGripDataPtr& data : fresh) {
        if (data && data->operationStatus) {
            data->operationStatus(data.get(), entity->objectId(), OdDbGripOperations::kGripEnd);
            CLuToolTip::ShowToolTip(CLuToolTip::kGrip, QCursor::pos(), {});
        }
    }
    return followedByExtendedData(moved);
}
