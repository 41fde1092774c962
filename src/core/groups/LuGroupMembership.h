#pragma once

#include "sdk/database/objects/OdDbGroup.h"

/// The groups that hold an entity. A plain clone of a member has its groups as reactors, but is in none of them.
inline OdDbObjectIdArray groupsOf(const OdDbObject& entity)
{
    OdDbObjectIdArray groups = entity.getPersistentReactors();
    groups.removeIf([&](OdDbObjectId id) {
        const auto group = id.openAs<OdDbGroup>();
        return !group || !group->has(entity.objectId());
    });
    return groups;
}
