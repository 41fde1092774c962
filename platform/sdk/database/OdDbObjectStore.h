#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/database/OdDbStub.h"
#include "sdk/runtime/OdRxObject.h"

#include <deque>
#include <unordered_map>
#include <vector>

/// The stubs of one database, by handle.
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

    OdDbStub* find(OdDbHandle handle) const;
    OdDbStub* findOrAdd(OdDbHandle handle);
    /// A stub that has no handle until `number` gives it the next free one.
    OdDbStub* addUnnumbered();
    OdDbStub* number(OdDbStub* stub);
    std::deque<OdDbStub>& stubs() { return m_stubs; }

    /// Settles the id that an object will get when it is added, so that others can refer to it before.
    OdDbObjectId reserveFor(const OdDbObject* object);
    void cancelReservation(const OdDbObject* object) { m_reservations.erase(object); }
    /// The stub reserved for the object, else a new one.
    OdDbStub* stubFor(const OdDbObject* object);

    OdDbHandle handseed() const { return OdDbHandle(m_handseed); }
    /// Ignores a value so high that handles could run out.
    void raiseHandseed(std::uint64_t atLeast);

private:
    void index(OdDbStub* stub);

    OdDbDatabase* m_database;
    std::uint64_t m_serial;
    std::uint64_t m_handseed = 1;
    std::deque<OdDbStub> m_stubs;
    /// Handles are mostly dense and index an array; those far beyond the number of objects are hashed.
    std::vector<OdDbStub*> m_dense;
    std::unordered_map<std::uint64_t, OdDbStub*> m_sparse;
    std::unordered_map<const OdDbObject*, OdDbStub*> m_reservations;
};
