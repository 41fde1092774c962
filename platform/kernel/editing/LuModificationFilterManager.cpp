/*
 * Copies the list of ids and drops from the copy the entities whose layer is locked.
 */
#include "kernel/editing/LuModificationFilterManager.h"

#include "sdk/database/OdDbEntity.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"

CLuModificationFilterManager* CLuModificationFilterManager::GetManager()
{
    static CLuModificationFilterManager manager;
    return &manager;
}

OdDbObjectIdArray CLuModificationFilterManager::FilterObjects(const OdDbObjectIdArray& ids) const
{
    OdDbObjectIdArray modifiable = ids;
    modifiable.removeIf([](OdDbObjectId id) {
        const auto entity = id.openAs<OdDbEntity>();
        const auto layer = entity ? entity->layerId().openAs<OdDbLayerTableRecord>() : nullptr;
        // An id that does not open as an entity, or whose layer does not open, is kept.
        return layer && layer->isLocked();
    });
    return modifiable;
}
