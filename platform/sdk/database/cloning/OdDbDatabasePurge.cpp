/*
 * Finds which of the given objects nothing holds by a hard reference. purge only narrows the
 * caller's list by these counts and erases nothing.
 */
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbReferences.h"
#include "sdk/database/annotation/OdDbAnnotationScale.h"
#include "sdk/database/variables/OdDbVariableStore.h"

#include <unordered_map>

OdIntArray OdDbDatabase::countHardReferences(const OdDbObjectIdArray& ids) const
{
    std::unordered_map<OdDbObjectId, int> counts;
    for (const OdDbObjectId id : ids)
        counts[id] = 0;
    const auto count = [&](OdDbObjectId id) {
        // Ids outside the question are ignored, not added to the map.
        if (const auto found = counts.find(id); id && found != counts.end())
            ++found->second;
    };

    for (const OdDbObjectId id : m_variables->hardReferences())
        count(id);
    // The current annotation scale is in use even if no entity carries it.
    if (const OdDbAnnotationScalePtr current = cannoscale())
        count(current->uniqueIdentifier());
    for (const OdDbObjectId holder : allObjectIds()) {
        if (holder.isEffectivelyErased())
            continue;
        const OdDbObjectPtr object = holder.openObject();
        odDbForEachReference(object, [&](OdDbObjectId& id, OdDbReference kind) {
            // An object that refers to itself does not keep itself in use.
            if (kind == OdDbReference::Hard && id != holder)
                count(id);
        });
        for (const OdDbObjectId id : odDbXDataReferences(object, *this)) {
            if (id != holder)
                count(id);
        }
    }

    OdIntArray result;
    for (const OdDbObjectId id : ids)
        result.append(counts[id]);
    return result;
}

// One call finds one level: if A is held only by B and both are listed, A counts 1 and drops out
// while B stays. A qualifies once B is erased.
void OdDbDatabase::purge(OdDbObjectIdArray& ids) const
{
    const OdIntArray counts = countHardReferences(ids);
    OdDbObjectIdArray unused;
    for (int index = 0; index < ids.size(); ++index) {
        const OdDbObjectPtr object = ids[index].openObject();
        if (object && object->database() == this && counts[index] == 0 && !object->isPermanent())
            unused.append(ids[index]);
    }
    ids = unused;
}
