/*
 * Checks the entity's own visibility first, then its layer's flags; a layer that cannot be opened
 * hides nothing.
 */
#include "kernel/views/LuEntityVisibility.h"

#include "sdk/database/tables/OdDbLayerTableRecord.h"

bool CLuUtils::IsEntityEffectivelyVisible(const OdSmartPtr<OdDbEntity>& entity)
{
    if (!entity || entity->visibility() != OdDb::kVisible)
        return false;
    const OdDbLayerTableRecordPtr layer = entity->layerId().openAs<OdDbLayerTableRecord>();
    return !layer || (!layer->isOff() && !layer->isFrozen());
}
