/*
 * Walks the records of the block table and has the tables among their entities recompute their
 * blocks where the caller's predicate accepts them. Each table is judged through the pointer the
 * iterator gives and opened for writing only once it is picked.
 */
#include "kernel/documents/LuDrawingTables.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbObjectIterator.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/entities/tables/OdDbTable.h"

void LuRemakeTables(const OdDbDatabase& database, const std::function<bool(const OdDbTable&)>& which)
{
    for (const OdDbObjectId blockId : database.getBlockTableId().openAs<OdDbSymbolTable>()->recordIds()) {
        const OdDbBlockTableRecordPtr block = blockId.openAs<OdDbBlockTableRecord>();
        if (!block)
            continue;
        for (OdDbObjectIteratorPtr each = block->newIterator(); !each->done(); each->step()) {
            // The cast gives null for an entity of another class.
            const OdDbTablePtr table = OdDbTable::cast(each->entity());
            if (table && which(*table))
                OdDbTablePtr(each->objectId().safeOpenObject(OdDb::kForWrite, false, true))->recomputeTableBlock();
        }
    }
}
