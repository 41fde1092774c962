#include "sdk/database/OdDbObjectStore.h"

#include <algorithm>

namespace {

constexpr std::uint64_t kHighestHandseed = std::uint64_t(1) << 62;

/// The array of dense handles may have this many entries, and so many more for each slot.
constexpr std::uint64_t kDenseEntries = 1 << 16;
constexpr std::uint64_t kDenseEntriesPerSlot = 4;

/// A small drawing takes little memory for its slots, and a large one has them on as few pages as it can.
constexpr std::size_t kFirstChunk = 64;
constexpr std::size_t kLargestChunk = OdHugePages::kPageSize / sizeof(OdDbObjectSlot);

std::atomic<std::uint64_t> lastSerial = 0;

} // namespace

OdDbObjectStore::OdDbObjectStore(OdDbDatabase* database) : m_database(database), m_serial(++lastSerial) {}

OdDbObjectSlot* OdDbObjectStore::find(OdDbHandle handle) const
{
    if (handle.value() < m_dense.size() && m_dense[handle.value()])
        return m_dense[handle.value()];
    const auto found = m_sparse.find(handle.value());
    return found == m_sparse.end() ? nullptr : found->second;
}

OdDbObjectSlot* OdDbObjectStore::findOrAdd(OdDbHandle handle)
{
    if (OdDbObjectSlot* known = find(handle))
        return known;
    OdDbObjectSlot* slot = addUnnumbered();
    slot->handle = handle;
    index(slot);
    return slot;
}

OdDbObjectSlot* OdDbObjectStore::addUnnumbered()
{
    if (m_slots.empty() || m_slots.back().size() == m_slots.back().capacity()) {
        const std::size_t doubled = kFirstChunk << std::min<std::size_t>(m_slots.size(), 16);
        m_slots.emplace_back().reserve(std::min(doubled, kLargestChunk));
    }
    ++m_slotCount;
    return &m_slots.back().emplace_back(this);
}

OdDbObjectSlot* OdDbObjectStore::number(OdDbObjectSlot* slot)
{
    // A handle that something merely refers to is passed over, or a dangling reference would come to life.
    while (find(handseed()))
        ++m_handseed;
    slot->handle = OdDbHandle(m_handseed++);
    index(slot);
    return slot;
}

OdDbObjectId OdDbObjectStore::reserveFor(const OdDbObject* object)
{
    return OdDbObjectId(m_reservations[object] = number(addUnnumbered()));
}

OdDbObjectSlot* OdDbObjectStore::slotFor(const OdDbObject* object)
{
    const auto reservation = m_reservations.extract(object);
    return reservation ? reservation.mapped() : number(addUnnumbered());
}

void OdDbObjectStore::raiseHandseed(std::uint64_t atLeast)
{
    if (atLeast <= kHighestHandseed)
        m_handseed = std::max(m_handseed, atLeast);
}

void OdDbObjectStore::index(OdDbObjectSlot* slot)
{
    const std::uint64_t value = slot->handle.value();
    if (value >= kDenseEntries + kDenseEntriesPerSlot * m_slotCount) {
        m_sparse.emplace(value, slot);
        return;
    }
    if (value >= m_dense.size())
        m_dense.resize(value + 1);
    m_dense[value] = slot;
}
