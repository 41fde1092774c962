#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/runtime/OdHugePages.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

/// Finds the number of a scene's entry by its entity. It keeps the numbers alone, in one array probed from the id's
/// hash, and reads the id of a number from the entries themselves through `idOf`: a few bytes an entity, where a map
/// of nodes took more than thirty. Numbers are only added, until all are cleared.
class CLuEntryNumbers {
public:
    /// `idOf(number)` gives the id of each number that was inserted.
    template <class IdOf>
    std::optional<int> find(OdDbObjectId id, IdOf idOf) const
    {
        if (m_buckets.empty())
            return std::nullopt;
        for (std::size_t at = home(id);; at = next(at)) {
            const int number = m_buckets[at];
            if (number == kEmpty)
                return std::nullopt;
            if (idOf(number) == id)
                return number;
        }
    }

    /// Puts the number under the id, which has none yet.
    template <class IdOf>
    void insert(OdDbObjectId id, int number, IdOf idOf)
    {
        reserve(m_count + 1, idOf);
        place(id, number);
        ++m_count;
    }

    /// Makes room for so many without growing again.
    template <class IdOf>
    void reserve(std::size_t count, IdOf idOf)
    {
        const std::size_t wanted = bucketsFor(count);
        if (wanted <= m_buckets.size())
            return;
        const Buckets old = std::exchange(m_buckets, Buckets(wanted, kEmpty));
        for (const int number : old) {
            if (number != kEmpty)
                place(idOf(number), number);
        }
    }

    void clear()
    {
        m_buckets = {};
        m_count = 0;
    }
    std::size_t size() const { return m_count; }

private:
    static constexpr int kEmpty = -1;
    using Buckets = std::vector<int, OdHugePageAllocator<int>>;

    /// At most three buckets in four are taken, which keeps a run of taken buckets short.
    static std::size_t bucketsFor(std::size_t count)
    {
        return count == 0 ? 0 : std::bit_ceil(std::max<std::size_t>(16, count + count / 3 + 1));
    }

    /// Slots lie at regular steps in memory, so their addresses are spread over the buckets by Fibonacci hashing.
    std::size_t home(OdDbObjectId id) const
    {
        const auto address = reinterpret_cast<std::uintptr_t>(id.slot());
        return static_cast<std::size_t>((std::uint64_t(address) * 0x9e3779b97f4a7c15u) >> shift());
    }
    int shift() const { return 64 - std::countr_zero(m_buckets.size()); }
    std::size_t next(std::size_t at) const { return (at + 1) & (m_buckets.size() - 1); }

    void place(OdDbObjectId id, int number)
    {
        std::size_t at = home(id);
        while (m_buckets[at] != kEmpty)
            at = next(at);
        m_buckets[at] = number;
    }

    Buckets m_buckets;
    std::size_t m_count = 0;
};
