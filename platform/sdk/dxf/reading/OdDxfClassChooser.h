#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/dxf/reading/OdDxfRecord.h"

#include <string>
#include <unordered_map>

/// Makes the object for a record: of the registered class that models it, else one that keeps it as it is.
class OdDxfClassChooser {
public:
    OdDxfClassChooser();

    OdDbObjectPtr newEntity(const OdDxfRecord& record) const;
    /// For a vertex or an attribute, whose class depends on the entity that it follows.
    OdDbObjectPtr newFollower(const OdDxfRecord& record, const OdDxfRecord& leader) const;
    OdDbObjectPtr newObject(const OdDxfRecord& record) const;

private:
    /// Looked up by the bytes of a record, without a copy.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    using Classes = std::unordered_map<std::string, OdRxClass*, NameHash, std::equal_to<>>;

    static OdRxClass* find(const Classes& classes, std::string_view key);
    OdRxClass* entityClass(const OdDxfRecord& record) const;

    Classes m_entitiesByType;
    Classes m_entitiesByName;
    Classes m_objectsByType;
};
