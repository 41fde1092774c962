/*
 * Finds a block's table through its extension dictionary, sorts entity ids by it, and files it.
 * Sorting needs no complete table, since an entity without an entry falls back on its own handle.
 */
#include "sdk/database/objects/OdDbSortentsTable.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/runtime/OdRxClass.h"

#include <algorithm>
#include <unordered_map>

ODRX_DEFINE_STORED_MEMBERS(OdDbSortentsTable, OdDbObject, "AcDbSortentsTable", "SORTENTSTABLE");

OdDbSortentsTablePtr OdDbSortentsTable::of(const OdDbObject& block)
{
    const auto dictionary = block.extensionDictionary().openAs<OdDbDictionary>();
    return dictionary ? OdDbSortentsTable::cast(dictionary->getAt(kDictionaryKey, OdDb::kForRead)) : nullptr;
}

void OdDbSortentsTable::sort(OdDbObjectIdArray& entities) const
{
    // Without entries the given order stands and is not sorted by handle.
    if (m_entries.empty())
        return;
    std::unordered_map<OdDbObjectId, OdDbHandle> sortHandles;
    for (const Entry& entry : m_entries)
        sortHandles.emplace(entry.entity, entry.sortHandle);
    const auto sortHandleOf = [&](OdDbObjectId entity) {
        const auto found = sortHandles.find(entity);
        return found == sortHandles.end() ? entity.getHandle() : found->second;
    };
    // With handles 10, 20 and 30, and sort handle 5 given to the last, the order is 30, 10, 20.
    // Equal handles keep the order given.
    std::ranges::stable_sort(entities, {}, sortHandleOf);
}

void OdDbSortentsTable::describe(OdDbFiler& filer)
{
    OdDbObject::describe(filer);
    filer.subclass("AcDbSortentsTable");
    filer.field(330, m_block);

    // A file gets the entries of the entities that are still in the block and that its version holds: reading drops
    // the others, which would be references to nothing.
    const bool isSaved = filer.isFile() && !filer.isLoading();
    std::vector<Entry> kept;
    if (isSaved) {
        std::ranges::copy_if(m_entries, std::back_inserter(kept), [&](const Entry& entry) {
            const OdDbObjectPtr entity = entry.entity.openObject();
            return entity && entity->ownerId() == m_block && filer.holds(entry.entity);
        });
    }
    // Both choices are lvalues of one type, so loading fills `m_entries` itself and not a copy.
    filer.list(OdDbFiler::kUnstored, 331, isSaved ? kept : m_entries, [&](Entry& entry) {
        filer.field(331, entry.entity);
        OdString sortHandle = entry.sortHandle.ascii();
        if (filer.field(5, sortHandle) && filer.isLoading())
            entry.sortHandle = OdDbHandle(sortHandle);
    });
}
