#pragma once

#include "sdk/database/OdDbObject.h"

#include <cstdint>
#include <utility>
#include <vector>

/// An object that belongs to another: a vertex, an attribute, an entry of a dictionary, an entity of a block.
///
/// While the owner is in no database it holds the object itself. When the owner enters one, so does everything that
/// its description lists as owned, and from then on it is held by id. Cloning the owner clones the object.
///
/// A block's list holds one of these for each of its entities, so it takes one word: the id's slot, or the object
/// itself with the lowest bit set. Both lie on boundaries of at least 8 bytes.
class OdDbOwned {
public:
    OdDbOwned() = default;
    explicit OdDbOwned(OdDbObjectId id) : m_held(reinterpret_cast<std::uintptr_t>(id.slot())) {}
    /// Gives an object to an owner; if the owner is in a database and the object is not, the object is added to it.
    OdDbOwned(OdDbObject* object, const OdDbObject* owner);
    OdDbOwned(const OdDbOwned& other) : m_held(other.m_held)
    {
        if (OdDbObject* object = loose())
            object->addRef();
    }
    OdDbOwned(OdDbOwned&& other) noexcept : m_held(std::exchange(other.m_held, 0)) {}
    OdDbOwned& operator=(OdDbOwned other) noexcept
    {
        std::swap(m_held, other.m_held);
        return *this;
    }
    ~OdDbOwned()
    {
        if (OdDbObject* object = loose())
            object->release();
    }

    bool isNull() const { return m_held == 0; }
    /// Also true when there is no object, as in the place of an erased one in a clone's list.
    bool isErased() const;
    /// Null while the object is in no database.
    OdDbObjectId id() const
    {
        return OdDbObjectId(m_held & kLoose ? nullptr : reinterpret_cast<OdDbObjectSlot*>(m_held));
    }
    /// Null when there is no object or it is erased. A locked layer is no obstacle: the owner decides that.
    OdDbObjectPtr open(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;

private:
    static constexpr std::uintptr_t kLoose = 1;

    /// The object that is in no database, with the reference that this holds to it.
    OdDbObject* loose() const { return m_held & kLoose ? reinterpret_cast<OdDbObject*>(m_held & ~kLoose) : nullptr; }
    void holdLoose(OdDbObject* object);

    std::uintptr_t m_held = 0;
};

using OdDbOwnedList = std::vector<OdDbOwned>;
