/*
 * Collects the copies under each source group, then builds one new group per collected entry. Add
 * is to be called for every copied entity before a single Update, which does not empty the
 * collection.
 */
#include "core/groups/LuGroupsUpdater.h"

#include "core/groups/LuGroupMembership.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbGroup.h"

void CLuGroupsUpdater::Add(const OdDbEntity* source, OdDbEntity* copy)
{
    for (const OdDbObjectId group : groupsOf(*source))
        m_copiesByGroup[group].append(copy->objectId());
    for (const OdDbObjectId reactor : copy->getPersistentReactors()) {
        // Erased groups are opened too, so that the copy loses them as reactors as well.
        if (reactor.openAs<OdDbGroup>(OdDb::kForRead, true))
            copy->removePersistentReactor(reactor);
    }
}

void CLuGroupsUpdater::Update()
{
    if (m_copiesByGroup.empty())
        return;
    const OdDbDatabase* database = m_copiesByGroup.begin()->second.first().database();
    const OdDbDictionaryPtr dictionary = database->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite);
    for (const auto& [sourceId, copies] : m_copiesByGroup) {
        // A source that no longer opens is not passed over; its copies still get a group.
        if (const auto source = sourceId.openAs<OdDbGroup>(); source && !source->isSelectable())
            continue;
        const OdDbGroupPtr group = OdDbGroup::createObject();
        // The group enters the database first, since its members refer to it by its id. The name
        // "*A" asks for a generated anonymous name.
        dictionary->setAt("*A", group);
        group->append(copies);
    }
}
