#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/database/OdDbObjectSlot.h"
#include "sdk/runtime/OdHugePages.h"
#include "sdk/runtime/OdRxObject.h"

#include <unordered_map>
#include <vector>

/// The slots of one database, by handle.
///
/// Objects that outlive the database keep its store alive, so the ids in them stay safe to use: they open nothing.
class OdDbObjectStore : public OdRxObject {
public:
    explicit OdDbObjectStore(OdDbDatabase* database);

    /// Null once the database has gone.
    OdDbDatabase* database() const { return m_database; }
    void forgetDatabase() { m_database = nullptr; }
    /// Orders the ids of different databases.
    std::uint64_t serial() const { return m_serial; }

    OdDbObjectSlot* find(OdDbHandle handle) const;
    OdDbObjectSlot* findOrAdd(OdDbHandle handle);
    /// A slot that has no handle until `number` gives it the next free one.
    OdDbObjectSlot* addUnnumbered();
    OdDbObjectSlot* number(OdDbObjectSlot* slot);
    std::size_t slotCount() const { return m_slotCount; }
    /// In the order in which they were added.
    template <class Visit>
    void forEachSlot(Visit visit)
    {
        for (Chunk& chunk : m_slots) {
            for (OdDbObjectSlot& slot : chunk)
                visit(slot);
        }
    }

    /// Settles the id that an object will get when it is added, so that others can refer to it before.
    OdDbObjectId reserveFor(const OdDbObject* object);
    void cancelReservation(const OdDbObject* object) { m_reservations.erase(object); }
    /// The slot reserved for the object, else a new one.
    OdDbObjectSlot* slotFor(const OdDbObject* object);

    OdDbHandle handseed() const { return OdDbHandle(m_handseed); }
    /// Ignores a value so high that handles could run out.
    void raiseHandseed(std::uint64_t atLeast);

private:
    void index(OdDbObjectSlot* slot);

    OdDbDatabase* m_database;
    std::uint64_t m_serial;
    std::uint64_t m_handseed = 1;
    /// Each is filled up to the capacity it was given, so that slots never move. They grow with the drawing, up to a
    /// huge page each, as do the dense handles: an id and a handle are looked up in them at random.
    using Chunk = std::vector<OdDbObjectSlot, OdHugePageAllocator<OdDbObjectSlot>>;
    std::vector<Chunk> m_slots;
    std::size_t m_slotCount = 0;
    /// Handles are mostly dense and index an array; those far beyond the number of objects are hashed.
    std::vector<OdDbObjectSlot*, OdHugePageAllocator<OdDbObjectSlot*>> m_dense;
    std::unordered_map<std::uint64_t, OdDbObjectSlot*> m_sparse;
    std::unordered_map<const OdDbObject*, OdDbObjectSlot*> m_reservations;
};
