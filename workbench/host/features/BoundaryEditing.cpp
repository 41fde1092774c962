// The boundaries of selected hatches and revision clouds, which their grips edit.

#include "boundary/grips/LuObjectDocumentManagerReactor.h"
#include "boundary/grips/LuObjectGripTracker.h"
#include "kernel/editing/LuBoundaryUtils.h"
#include "sdk/database/OdDbGripPointsPE.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/runtime/OdRxClass.h"
#include "workbench/host/Feature.h"
#include "workbench/host/InstalledTracker.h"

#include <QScopeGuard>

namespace workbench {
namespace {

/// The grips of a hatch or cloud that a boundary utility serves: those of its boundary entities, after a hatch's own.
/// Moving them edits those entities and lets the utility write them into the object; a hatch whose loops cannot be
/// written keeps them.
class BoundaryGrips : public OdDbGripPointsPE {
public:
    OdResult getGripPoints(const OdDbEntity* entity, OdGePoint3dArray& points) const override
    {
        const auto boundary = boundaryOf(entity);
        if (!boundary)
            return eNotApplicable;
        ownGrips(entity, points);
        for (const OdDbEntityPtr& part : boundary->entities) {
            if (part)
                part->getGripPoints(points);
        }
        return eOk;
    }

    OdResult moveGripPointsAt(OdDbEntity* entity, const OdIntArray& indexes, const OdGeVector3d& offset) const override
    {
        const auto boundary = boundaryOf(entity);
        if (!boundary)
            return eNotApplicable;
        OdGePoint3dArray own;
        ownGrips(entity, own);
        OdIntArray ownIndexes;
        for (const int index : indexes) {
            if (index < own.size())
                ownIndexes.append(index);
        }
        // The whole object moves; its boundary entities are made again from it.
        if (!ownIndexes.empty())
            return entity->moveGripPointsAt(ownIndexes, offset);

        bool moved = false;
        int first = own.size();
        for (const OdDbEntityPtr& part : boundary->entities) {
            OdGePoint3dArray points;
            if (part)
                part->getGripPoints(points);
            OdIntArray local;
            for (const int index : indexes) {
                if (index >= first && index < first + points.size())
                    local.append(index - first);
            }
            if (!local.empty() && part->moveGripPointsAt(local, offset) == eOk)
                moved = true;
            first += points.size();
        }
        if (!moved)
            return eOk;
        boundary->utils->ignoreObjectEvaluation(false);
        // Evaluation goes off again even when the edit cannot be written, so that no later change reaches it.
        const auto ignoreAgain = qScopeGuard([&] { boundary->utils->ignoreObjectEvaluation(true); });
        boundary->utils->evaluateObject(entity->objectId());
        return eOk;
    }

private:
    struct Boundary {
        CLuBoundaryUtils* utils = nullptr;
        OdDbEntityPtrArray entities;
    };

    /// A working copy of the object, which a drag shows, has no boundary of its own and keeps its own grips.
    static std::optional<Boundary> boundaryOf(const OdDbEntity* entity)
    {
        CLuBoundaryUtils* utils =
            entity->objectId() ? CLuObjectGripTracker::GetBoundaryUtilsForEntity(entity) : nullptr;
        if (!utils)
            return std::nullopt;
        Boundary boundary{utils, {}};
        utils->getBoundaryLoops(entity->objectId(), false, boundary.entities);
        return boundary;
    }

    /// A hatch keeps the grip that moves it; a cloud's arcs are not edited one by one.
    static void ownGrips(const OdDbEntity* entity, OdGePoint3dArray& points)
    {
        if (entity->isKindOf(OdDbHatch::desc()))
            entity->getGripPoints(points);
    }
};

/// The library's utilities for every drawing and the grips of their boundaries, for as long as the host runs.
class BoundaryUtilities {
public:
    BoundaryUtilities()
    {
        CLuObjectDocumentManagerReactor::Create();
        for (OdRxClass* kind : served())
            kind->addX(OdDbGripPointsPE::desc(), m_grips);
    }
    BoundaryUtilities(const BoundaryUtilities&) = delete;
    BoundaryUtilities& operator=(const BoundaryUtilities&) = delete;
    ~BoundaryUtilities()
    {
        for (OdRxClass* kind : served())
            kind->delX(OdDbGripPointsPE::desc());
        CLuObjectDocumentManagerReactor::Destroy();
    }

private:
    static std::array<OdRxClass*, 2> served() { return {OdDbHatch::desc(), OdDbPolyline::desc()}; }

    OdSmartPtr<BoundaryGrips> m_grips = odNew<BoundaryGrips>();
};

class BoundaryTracker {
public:
    explicit BoundaryTracker(CLuDocument& document) : m_tracker(document) { m_tracker.get().Init(&document); }

private:
    InstalledTracker<CLuObjectGripTracker> m_tracker;
};

const Feature boundaryEditing({
    .order = Feature::kHighlights,
    .start = []() -> Feature::Held { return std::make_shared<BoundaryUtilities>(); },
    .attach = [](CLuDocument& document) -> Feature::Held { return std::make_shared<BoundaryTracker>(document); },
});

} // namespace
} // namespace workbench
