#include "sdk/database/tables/OdDbDrawOrder.h"

#include "sdk/database/objects/OdDbSortentsTable.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"

OdDbObjectIdArray OdDbDrawOrder::of(const OdDbBlockTableRecord& block, bool withErased)
{
    OdDbObjectIdArray entities;
    for (const OdDbOwned& entity : block.entities()) {
        if (withErased || !entity.id().isErased())
            entities.append(entity.id());
    }
    if (const OdDbSortentsTablePtr table = OdDbSortentsTable::of(block))
        table->sort(entities);
    return entities;
}
