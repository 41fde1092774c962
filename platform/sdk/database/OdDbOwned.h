#pragma once

#include "sdk/database/OdDbObject.h"

#include <vector>

/// An object that belongs to another: a vertex, an attribute, an entry of a dictionary, an entity of a block.
///
/// While the owner is in no database it holds the object itself. When the owner enters one, so does everything that
/// its description lists as owned, and from then on it is held by id. Cloning the owner clones the object.
class OdDbOwned {
public:
    OdDbOwned() = default;
    explicit OdDbOwned(OdDbObjectId id) : m_id(id) {}
    /// Gives an object to an owner; if the owner is in a database and the object is not, the object is added to it.
    OdDbOwned(OdDbObject* object, const OdDbObject* owner);

    bool isNull() const { return m_id.isNull() && m_loose.isNull(); }
    /// Also true when there is no object, as in the place of an erased one in a clone's list.
    bool isErased() const;
    /// Null while the object is in no database.
    OdDbObjectId id() const { return m_id; }
    /// Null when there is no object or it is erased. A locked layer is no obstacle: the owner decides that.
    OdDbObjectPtr open(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;

private:
    OdDbObjectId m_id;
    OdDbObjectPtr m_loose;
};

using OdDbOwnedList = std::vector<OdDbOwned>;
