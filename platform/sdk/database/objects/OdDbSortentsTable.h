#pragma once

#include "sdk/database/OdDbHandle.h"
#include "sdk/database/OdDbObject.h"

#include <vector>

/// The drawing order of a block's entities, where it is not the order in which they were added. The table lives in
/// the block's extension dictionary. Each entity that it lists is drawn as if it had the sort handle given there,
/// each other one by its own handle, and all in ascending order of those handles: so an entity sent to the back
/// gets a low sort handle, and a new entity comes on top.
class OdDbSortentsTable : public OdDbObject {
    ODRX_DECLARE_MEMBERS(OdDbSortentsTable);

    /// The entry of the extension dictionary that holds the table.
    static constexpr char kDictionaryKey[] = "ACAD_SORTENTS";

    /// The table of a block, from the block's extension dictionary; null when it has none.
    static OdSmartPtr<OdDbSortentsTable> of(const OdDbObject& block);

    /// Puts a block's entities, given in the order in which they were added, into the order in which they are drawn.
    void sort(OdDbObjectIdArray& entities) const;

    OdDbObjectId blockId() const { return m_block; }

    void describe(OdDbFiler& filer) override;

private:
    struct Entry {
        OdDbObjectId entity;
        OdDbHandle sortHandle;
    };

    OdDbObjectId m_block;
    std::vector<Entry> m_entries;
};

using OdDbSortentsTablePtr = OdSmartPtr<OdDbSortentsTable>;
