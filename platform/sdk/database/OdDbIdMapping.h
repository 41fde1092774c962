#pragma once

#include "sdk/database/OdDbObjectId.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

/// An original and what stands for it after cloning.
struct OdDbIdPair {
    OdDbObjectId key;
    OdDbObjectId value;
    /// False when the value was there already, as a layer of the same name is.
    bool isCloned = false;
    /// The caller asked for this object itself, not for one that owns or needs it.
    bool isPrimary = false;
};

/// What a deep clone made of each original. A pair that is assigned beforehand is respected: its key is not cloned,
/// and references to it become references to its value.
class OdDbIdMapping {
public:
    void assign(const OdDbIdPair& pair) { m_pairs[pair.key] = pair; }
    /// Null when the original is not mapped.
    const OdDbIdPair* find(OdDbObjectId original) const
    {
        const auto found = m_pairs.find(original);
        return found == m_pairs.end() ? nullptr : &found->second;
    }
    /// The null id when the original is not mapped.
    OdDbObjectId lookUp(OdDbObjectId original) const
    {
        const OdDbIdPair* pair = find(original);
        return pair ? pair->value : OdDbObjectId();
    }
    /// Each pair in no particular order, for work on each clone that does not depend on the others. Unlike pairs(),
    /// it sorts nothing: sorting a copy of 100,000 entities takes a sixth of the copy's instructions.
    template <typename Visit>
    void forEachPair(Visit&& visit) const
    {
        for (const auto& entry : m_pairs)
            visit(entry.second);
    }
    /// In the order in which the originals were created.
    std::vector<OdDbIdPair> pairs() const
    {
        std::vector<OdDbIdPair> all;
        all.reserve(m_pairs.size());
        for (const auto& [key, pair] : m_pairs)
            all.push_back(pair);
        std::sort(all.begin(), all.end(), [](const OdDbIdPair& a, const OdDbIdPair& b) { return a.key < b.key; });
        return all;
    }

    /// The drawings of the latest cloning.
    OdDbDatabase* origDb() const { return m_source; }
    OdDbDatabase* destDb() const { return m_destination; }

private:
    friend class OdDbCloner;

    /// Looked up for every reference that a clone holds, so by hash.
    std::unordered_map<OdDbObjectId, OdDbIdPair> m_pairs;
    OdDbDatabase* m_source = nullptr;
    OdDbDatabase* m_destination = nullptr;
};
