#pragma once

#include "sdk/database/OdDbHandle.h"

#include <cassert>
#include <cstdint>

class OdDbObject;
class OdDbObjectStore;

/// The slot of one object in its database: what an id points to. It holds one reference to its object, so the object is
/// open while there is any other.
///
/// It also tells whether its object is erased, as the object does, so that asking that of an id, which every look-up
/// by name does, reaches no further than the slot: among many objects, the object's own memory is one more miss.
struct OdDbObjectSlot {
public:
    explicit OdDbObjectSlot(OdDbObjectStore* store) : store(store) {}

    /// Null while the id is only reserved, and after the database has gone.
    OdDbObject* object() const { return reinterpret_cast<OdDbObject*>(m_object & ~kErased); }
    bool holdsErased() const { return m_object & kErased; }
    void hold(OdDbObject* object, bool erased)
    {
        const auto address = reinterpret_cast<std::uintptr_t>(object);
        assert((address & kErased) == 0);
        m_object = address | (erased ? kErased : 0);
    }
    void noteErased(bool erased) { m_object = (m_object & ~kErased) | (erased ? kErased : 0); }

    OdDbObjectStore* store = nullptr;
    OdDbHandle handle;

private:
    /// Objects lie on boundaries of 16 bytes, so the lowest bit of their address is free to tell this.
    static constexpr std::uintptr_t kErased = 1;

    std::uintptr_t m_object = 0;
};
