/*
 * Searches depth first through the references in a block for one whose definition has a given
 * name. The public function starts the recursion with an empty set of visited blocks, which all
 * levels share.
 */
#include "kernel/editing/LuBlockNesting.h"

#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"

#include <set>

namespace {

/// Each block is looked into once, so that blocks already nested in a loop end the walk.
bool referencesBlockNamed(OdDbObjectId block, const CLuString& name, std::set<OdDbObjectId>& seen)
{
    if (!seen.insert(block).second)
        return false;
    const auto record = block.openAs<OdDbBlockTableRecord>();
    if (!record)
        return false;
    for (const OdDbObjectId id : record->entityIds()) {
        const auto reference = id.openAs<OdDbBlockReference>();
        if (!reference)
            continue;
        const OdDbObjectId inner = reference->blockTableRecord();
        const auto innerRecord = inner.openAs<OdDbBlockTableRecord>();
        // Tested before descending: if A holds B and B holds C, asking A for "c" rejects B,
        // descends into it and matches C there.
        if (innerRecord && innerRecord->getName().compare(name, Qt::CaseInsensitive) == 0)
            return true;
        if (referencesBlockNamed(inner, name, seen))
            return true;
    }
    return false;
}

} // namespace

bool CLuUtils::HasReferences(OdDbObjectId block, const CLuString& name)
{
    if (name.isEmpty())
        return false;
    std::set<OdDbObjectId> seen;
    return referencesBlockNamed(block, name, seen);
}
