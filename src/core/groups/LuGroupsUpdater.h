#pragma once

#include "sdk/database/OdDbObjectId.h"

#include <map>

class OdDbEntity;

/// Gives the copies of one copy operation groups of their own.
class CLuGroupsUpdater {
public:
    virtual ~CLuGroupsUpdater() = default;

    /// Notes the groups of the source, and detaches the copy, which is open for write, from them.
    void Add(const OdDbEntity* source, OdDbEntity* copy);
    /// Makes an anonymous group of the copies for each selectable group that was noted.
    void Update();

private:
    std::map<OdDbObjectId, OdDbObjectIdArray> m_copiesByGroup;
};
