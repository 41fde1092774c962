#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/dxf/reading/OdDxfRecord.h"

#include <map>
#include <string>

/// Makes the object for a record: of the registered class that models it, else one that keeps it as it is.
class OdDxfClassChooser {
public:
    OdDxfClassChooser();

    OdDbObjectPtr newEntity(const OdDxfRecord& record) const;
    /// For a vertex or an attribute, whose class depends on the entity that it follows.
    OdDbObjectPtr newFollower(const OdDxfRecord& record, const OdDxfRecord& leader) const;
    OdDbObjectPtr newObject(const OdDxfRecord& record) const;

private:
    using Classes = std::map<std::string, OdRxClass*, std::less<>>;

    static OdRxClass* find(const Classes& classes, std::string_view key);
    OdRxClass* entityClass(const OdDxfRecord& record) const;

    Classes m_entitiesByType;
    Classes m_entitiesByName;
    Classes m_objectsByType;
};
