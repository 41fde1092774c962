#pragma once

#include "sdk/database/OdDbObjectId.h"

/// Numbers the parts of an entity as it draws them; 0 is the whole. Segment s of a polyline is s + 1.
using OdGsMarker = std::int64_t;

/// A face, edge or vertex of an entity.
class OdDbSubentId {
public:
    OdDbSubentId() = default;
    OdDbSubentId(OdDb::SubentType type, OdGsMarker index) : m_type(type), m_index(index) {}

    OdDb::SubentType type() const { return m_type; }
    OdGsMarker index() const { return m_index; }
    void setType(OdDb::SubentType type) { m_type = type; }
    void setIndex(OdGsMarker index) { m_index = index; }

    bool operator==(const OdDbSubentId&) const = default;

private:
    OdDb::SubentType m_type = OdDb::kNullSubentType;
    OdGsMarker m_index = 0;
};

/// A part of a nested entity: the block references from the outermost inwards, then the entity, and the part.
class OdDbFullSubentPath {
public:
    OdDbFullSubentPath() = default;
    explicit OdDbFullSubentPath(OdDbObjectIdArray objectIds, OdDbSubentId subentId = {})
        : m_objectIds(std::move(objectIds)), m_subentId(subentId)
    {}

    const OdDbObjectIdArray& objectIds() const { return m_objectIds; }
    OdDbObjectIdArray& objectIds() { return m_objectIds; }
    const OdDbSubentId& subentId() const { return m_subentId; }
    OdDbSubentId& subentId() { return m_subentId; }

    bool operator==(const OdDbFullSubentPath&) const = default;

private:
    OdDbObjectIdArray m_objectIds;
    OdDbSubentId m_subentId;
};

using OdDbFullSubentPathArray = OdArray<OdDbFullSubentPath>;
