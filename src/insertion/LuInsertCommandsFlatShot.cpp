// A flat picture of a block's solids as the current view sees them.

#include "insertion/LuInsertCommands.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/geometry/LuHLR.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuApplicationSettings.h"
#include "kernel/views/LuView.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/entities/solids/LuModelerExtension.h"
#include "sdk/entities/solids/OdDb3dSolid.h"
#include "sdk/entities/solids/OdDbRegion.h"
#include "sdk/geometry/OdGePlane.h"

#include <algorithm>

namespace {

/// The bit of the option word that has flat shots hide the solids behind each other.
constexpr std::uint64_t kHiddenLineFlatShot = 0x1000000;

/// The entities that a reference is made of, placed as it shows them, nested references opened to their leaves. A
/// block that is being opened already is not opened again, so a block that shows itself ends.
void collectParts(const OdDbBlockReference& reference, OdArray<OdRxObjectPtr>& out, std::vector<OdDbObjectId>& open)
{
    if (std::ranges::find(open, reference.blockTableRecord()) != open.end())
        return;
    open.push_back(reference.blockTableRecord());
    OdDbEntityPtrArray parts;
    if (reference.explode(parts) == eOk) {
        for (const OdDbEntityPtr& part : parts) {
            if (const auto nested = OdDbBlockReference::cast(part))
                collectParts(*nested, out, open);
            else if (part)
                out.append(part);
        }
    }
    open.pop_back();
}

void getBlockEntities(OdSmartPtr<OdDbBlockReference> ref, OdArray<OdRxObjectPtr>& out)
{
    std::vector<OdDbObjectId> open;
    collectParts(*ref, out, open);
}

bool isOnShownLayer(const OdDbEntity& entity)
{
    const auto layer = entity.layerId().openAs<OdDbLayerTableRecord>();
    return !layer || (!layer->isOff() && !layer->isFrozen());
}

struct Camera {
    OdGePoint3d position;
    OdGePoint3d target;
    bool perspective = false;
};

/// Each solid by itself, also those inside references; the count of solids handed over.
int flatShotEachSolid(const OdDbBlockTableRecord& block, const Camera& camera, OdArray<OdSmartPtr<OdDbEntity>>& result)
{
    const CLuModelerExtension* modeler = GetLuModelerExtension();
    int count = 0;
    const auto shoot = [&](const OdRxObject* object) {
        if (const auto solid = OdDb3dSolid::cast(object)) {
            modeler->FlatShotSolid(solid, camera.position, camera.target, camera.perspective, result);
            ++count;
        }
    };
    for (const OdDbObjectId id : block.entityIds()) {
        const auto entity = id.openAs<OdDbEntity>();
        if (!entity || !isOnShownLayer(*entity))
            continue;
        if (const auto reference = OdDbBlockReference::cast(entity)) {
            OdArray<OdRxObjectPtr> parts;
            getBlockEntities(reference, parts);
            for (const OdRxObjectPtr& part : parts)
                shoot(part.get());
        } else {
            shoot(entity.get());
        }
    }
    return count;
}

/// All solids and regions of the block together, which hide each other; the count of pieces.
int flatShotTogether(const OdDbBlockTableRecord& block, const Camera& camera, OdArray<OdSmartPtr<OdDbEntity>>& result)
{
    OdArray<OdSmartPtr<OdDbEntity>> collected;
    for (const OdDbObjectId id : block.entityIds()) {
        const auto entity = id.openAs<OdDbEntity>();
        if (entity && isOnShownLayer(*entity) && (OdDb3dSolid::cast(entity) || OdDbRegion::cast(entity)))
            collected.append(entity);
    }
    OdArray<OdSharedPtr<LuHLR::IHLData>> pieces;
    LuHLR::FlatShotHL(collected, camera.position, camera.target, camera.perspective, pieces);
    result.resize(pieces.size());
    for (int index = 0; index < pieces.size(); ++index)
        result[index] = OdSmartPtr<OdDbEntity>(pieces[index]->GetEntity());
    return pieces.size();
}

} // namespace

int CLuInsertCommands::FlatShot(CLuCommandContext* ctx, OdSmartPtr<OdDbBlockTableRecord> block,
                                OdSmartPtr<CLuDocument> document, const CLuString& message,
                                OdArray<OdSmartPtr<OdDbEntity>>& result)
{
    const CLuView* view = document ? document->GetActiveView() : nullptr;
    const Camera camera = view ? Camera{view->GetPosition(), view->GetTarget(), view->IsPerspective()} : Camera{};
    // A view without a direction sees nothing to project.
    int count = 0;
    if (view && block && !(camera.position - camera.target).isZeroLength()) {
        count = GetLuApplicationSettings()->GetOptionWord() & kHiddenLineFlatShot
                    ? flatShotTogether(*block, camera, result)
                    : flatShotEachSolid(*block, camera, result);
    }
    if (count == 0) {
        if (CLuUserIO* io = ctx ? GetLuUserIO(ctx) : nullptr)
            io->PrintMessage(message);
        return 0;
    }

    const OdGeVector3d normal = (camera.position - camera.target).normal();
    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    OdGePlane(camera.target, normal).getCoordSystem(origin, xAxis, yAxis);
    const OdGeMatrix3d intoXYPlane =
        OdGeMatrix3d().setCoordSystem(origin, xAxis, yAxis, xAxis.crossProduct(yAxis)).inverse();
    for (const OdSmartPtr<OdDbEntity>& entity : result) {
        if (entity)
            entity->transformBy(intoXYPlane);
    }
    return count;
}
