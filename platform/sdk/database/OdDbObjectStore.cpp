#include "sdk/database/OdDbObjectStore.h"

namespace {

constexpr std::uint64_t kHighestHandseed = std::uint64_t(1) << 62;

/// The array of dense handles may have this many slots, and so many more for each stub.
constexpr std::uint64_t kDenseSlots = 1 << 16;
constexpr std::uint64_t kDenseSlotsPerStub = 4;

std::atomic<std::uint64_t> lastSerial = 0;

} // namespace

OdDbObjectStore::OdDbObjectStore(OdDbDatabase* database) : m_database(database), m_serial(++lastSerial) {}

OdDbStub* OdDbObjectStore::find(OdDbHandle handle) const
{
    if (handle.value() < m_dense.size() && m_dense[handle.value()])
        return m_dense[handle.value()];
    const auto found = m_sparse.find(handle.value());
    return found == m_sparse.end() ? nullptr : found->second;
}

OdDbStub* OdDbObjectStore::findOrAdd(OdDbHandle handle)
{
    if (OdDbStub* known = find(handle))
        return known;
    OdDbStub* stub = addUnnumbered();
    stub->handle = handle;
    index(stub);
    return stub;
}

OdDbStub* OdDbObjectStore::addUnnumbered()
{
    return &m_stubs.emplace_back(OdDbStub{.store = this});
}

OdDbStub* OdDbObjectStore::number(OdDbStub* stub)
{
    // A handle that something merely refers to is passed over, or a dangling reference would come to life.
    while (find(handseed()))
        ++m_handseed;
    stub->handle = OdDbHandle(m_handseed++);
    index(stub);
    return stub;
}

OdDbObjectId OdDbObjectStore::reserveFor(const OdDbObject* object)
{
    return OdDbObjectId(m_reservations[object] = number(addUnnumbered()));
}

OdDbStub* OdDbObjectStore::stubFor(const OdDbObject* object)
{
    const auto reservation = m_reservations.extract(object);
    return reservation ? reservation.mapped() : number(addUnnumbered());
}

void OdDbObjectStore::raiseHandseed(std::uint64_t atLeast)
{
    if (atLeast <= kHighestHandseed)
        m_handseed = std::max(m_handseed, atLeast);
}

void OdDbObjectStore::index(OdDbStub* stub)
{
    const std::uint64_t value = stub->handle.value();
    if (value >= kDenseSlots + kDenseSlotsPerStub * m_stubs.size()) {
        m_sparse.emplace(value, stub);
        return;
    }
    if (value >= m_dense.size())
        m_dense.resize(value + 1);
    m_dense[value] = stub;
}
