// What the insertion does to the content of blocks: their layer, their annotative entities, and which files count as
// drawings.

#include "annotation/LuObjectAnnotationContext.h"
#include "insertion/LuInsertCommands.h"
#include "kernel/services/LuResources.h"
#include "sdk/database/tables/OdDbBlockTable.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"

namespace {

/// Model space always; another block only when it is an ordinary one that is not annotative itself, since an
/// annotative block keeps its annotative content.
bool takesPartInCleanUp(const OdDbBlockTableRecord& block)
{
    if (block.objectId() == block.database()->getModelSpaceId())
        return true;
    if (block.getName().startsWith('*') || block.isAnonymous() || block.isLayout() || block.isFromExternalReference() ||
        block.isDependent())
        return false;
    return !CLuObjectAnnotationContext::IsAnnotative(block.objectId());
}

} // namespace

void CLuInsertCommands::ApplyLayerToBlock(const OdDbObjectId& blockId, const OdDbObjectId& layerId)
{
    if (layerId.isNull())
        return;
    const auto block = blockId.openAs<OdDbBlockTableRecord>();
    if (!block)
        return;
    for (const OdDbObjectId id : block->entityIds()) {
        if (const auto entity = id.openAs<OdDbEntity>(OdDb::kForWrite))
            entity->setLayer(layerId, true);
    }
}

void CLuInsertCommands::setSubEntitiesToNonAnnotative(OdDbDatabase* database)
{
    const OdDbBlockTablePtr table = database->getBlockTableId().safeOpenObject();
    for (const OdDbObjectId blockId : table->recordIds()) {
        const auto block = blockId.openAs<OdDbBlockTableRecord>();
        if (!block || !takesPartInCleanUp(*block))
            continue;
        for (const OdDbObjectId entity : block->entityIds()) {
            if (CLuObjectAnnotationContext::IsAnnotative(entity))
                CLuObjectAnnotationContext::SetAnnotative(entity, false, false);
        }
    }
}

QList<QString> CLuInsertCommands::GetDrawingExtensions()
{
    QList<QString> extensions{"dwg", "dxf"};
    const CLuResources* resources = GetLuResources();
    if (resources->HasNativeFormat()) {
        QString native = resources->GetNativeFormatExtension();
        if (native.startsWith('.'))
            native.remove(0, 1);
        extensions.append(native);
    }
    return extensions;
}
