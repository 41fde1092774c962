// The nine tables, which differ little, and the one list of their classes.

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbFiler.h"
#include "sdk/database/tables/OdDbBlockTable.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbDimStyleTable.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbLayerTable.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTable.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbRegAppTable.h"
#include "sdk/database/tables/OdDbRegAppTableRecord.h"
#include "sdk/database/tables/OdDbSymUtil.h"
#include "sdk/database/tables/OdDbTextStyleTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/tables/OdDbUCSTable.h"
#include "sdk/database/tables/OdDbUCSTableRecord.h"
#include "sdk/database/tables/OdDbViewTable.h"
#include "sdk/database/tables/OdDbViewTableRecord.h"
#include "sdk/database/tables/OdDbViewportTable.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/runtime/OdRxClass.h"

#include <QSet>

ODRX_DEFINE_STORED_MEMBERS(OdDbBlockTable, OdDbSymbolTable, "AcDbBlockTable", "");
ODRX_DEFINE_STORED_MEMBERS(OdDbDimStyleTable, OdDbSymbolTable, "AcDbDimStyleTable", "");
ODRX_DEFINE_STORED_MEMBERS(OdDbLayerTable, OdDbSymbolTable, "AcDbLayerTable", "");
ODRX_DEFINE_STORED_MEMBERS(OdDbLinetypeTable, OdDbSymbolTable, "AcDbLinetypeTable", "");
ODRX_DEFINE_STORED_MEMBERS(OdDbRegAppTable, OdDbSymbolTable, "AcDbRegAppTable", "");
ODRX_DEFINE_STORED_MEMBERS(OdDbTextStyleTable, OdDbSymbolTable, "AcDbTextStyleTable", "");
ODRX_DEFINE_STORED_MEMBERS(OdDbUCSTable, OdDbSymbolTable, "AcDbUCSTable", "");
ODRX_DEFINE_STORED_MEMBERS(OdDbViewTable, OdDbSymbolTable, "AcDbViewTable", "");
ODRX_DEFINE_STORED_MEMBERS(OdDbViewportTable, OdDbSymbolTable, "AcDbViewportTable", "");

namespace {

// Holds the functions that give the class descriptors, not the descriptors themselves, so the list
// can be constant and desc() runs only when something is created.
struct TableClasses {
    OdRxClass* (*table)();
    OdRxClass* (*record)();
};

/// In the order of OdDb::Table.
constexpr TableClasses kClasses[] = {
    {&OdDbViewportTable::desc, &OdDbViewportTableRecord::desc},
    {&OdDbLinetypeTable::desc, &OdDbLinetypeTableRecord::desc},
    {&OdDbLayerTable::desc, &OdDbLayerTableRecord::desc},
    {&OdDbTextStyleTable::desc, &OdDbTextStyleTableRecord::desc},
    {&OdDbViewTable::desc, &OdDbViewTableRecord::desc},
    {&OdDbUCSTable::desc, &OdDbUCSTableRecord::desc},
    {&OdDbRegAppTable::desc, &OdDbRegAppTableRecord::desc},
    {&OdDbDimStyleTable::desc, &OdDbDimStyleTableRecord::desc},
    {&OdDbBlockTable::desc, &OdDbBlockTableRecord::desc},
};

} // namespace

OdDbSymbolTablePtr OdDbSymbolTable::create(OdDb::Table kind)
{
    // The kind serves directly as the index, so a new kind needs its row in the list at the place
    // of its number.
    return kClasses[static_cast<int>(kind)].table()->create();
}

OdDbSymbolTableRecordPtr OdDbSymbolTable::createRecord(OdDb::Table kind)
{
    return kClasses[static_cast<int>(kind)].record()->create();
}

OdString OdDbBlockTable::nameForNew(const OdString& name)
{
    // Only an asterisk and one letter ask for a number. "*U7" and "*Model_Space" are longer and
    // pass unchanged.
    if (name.size() != 2 || name[0] != '*' || !name[1].isLetter())
        return name;
    // A number counts as taken even when just an erased block has it, so that block can return
    // without meeting a namesake.
    constexpr bool kErasedToo = true;
    OdString numbered;
    // One counter serves all letters and only moves on. From 0, "*u" becomes "*U1" and a following
    // "*D" becomes "*D2", unless those names are taken.
    do
        numbered = name.toUpper() + QString::number(++m_lastAnonymousNumber);
    while (getAt(numbered, kErasedToo));
    return numbered;
}

void OdDbDimStyleTable::describe(OdDbFiler& filer)
{
    OdDbSymbolTable::describe(filer);
    filer.subclass("AcDbDimStyleTable");
    // Writing and copying in memory skip this, so the second list is never produced.
    if (filer.isFile() && filer.isLoading()) {
        // Some files list the records here once more; kept, that list would go stale.
        OdDbObjectIdArray records;
        filer.list(71, 340, records);
    }
}

// Marks each live layer as used or not, as things stand at the time of the call. The marks do not
// follow later edits, and each call walks every object of the database.
void OdDbLayerTable::generateUsageData() const
{
    // Layer zero and the current layer count as used even when nothing lies on them.
    QSet<OdDbObjectId> used{database()->getLayerZeroId(), database()->get(OdVar::CLAYER)};
    for (const OdDbObjectId id : database()->allObjectIds()) {
        if (const auto entity = id.openAs<OdDbEntity>(); entity && !id.isEffectivelyErased())
            used.insert(entity->layerId());
    }
    // Layers without entities are written as well, which clears marks left from an earlier call.
    // The mark is set directly and not through change(), so it asks for no write access.
    for (const OdDbObjectId id : recordIds())
        id.openAs<OdDbLayerTableRecord>()->m_inUse = used.contains(id);
}

OdDbObjectId OdDbLinetypeTable::getLinetypeByBlockId() const
{
    return getAt(OdDbSymUtil::kByBlockName);
}

OdDbObjectId OdDbLinetypeTable::getLinetypeByLayerId() const
{
    return getAt(OdDbSymUtil::kByLayerName);
}

// Both names are looked up anew, and a missing one gives a null id that matches no record and
// leaves the order as it was.
void OdDbLinetypeTable::putStandardRecordsFirst()
{
    // The later call takes the front, so the order ends as ByBlock, ByLayer and then the rest.
    // Swapping the two calls would swap the first two records.
    moveToFront(getLinetypeByLayerId());
    moveToFront(getLinetypeByBlockId());
}

OdDbObjectId OdDbViewportTable::getActiveViewportId() const
{
    // Should several records bear this name, getAt() picks the live one with the lowest id.
    return getAt(OdDbSymUtil::kActiveViewportName);
}
