#pragma once

#include "sdk/runtime/OdHugePages.h"

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <cstdint>
#include <optional>
#include <vector>

/// Finds the numbers under which a symbol table or a dictionary keeps its entries by their names, which ignore case.
///
/// The owner numbers its entries densely from 0 and gives each a name, or none; several may share one where the owner
/// allows it. A look-up folds the name's case on the stack, hashes it, and probes one array of buckets that compares
/// the hash before the characters, which all keys keep together in one more array: among a hundred thousand names it
/// touches about two cache lines, on huge pages once the arrays are large, and allocates nothing.
///
/// The owner may keep one word with each name, such as where its entry's id points, which a look-up reads beside the
/// characters that it has just compared, so that it need not reach the owner's entry for it.
class OdDbNameIndex {
public:
    /// Case-folded text, as `QString::toCaseFolded` gives it, without a copy on the heap for a usual name.
    using Folded = QVarLengthArray<char16_t, 64>;
    static void fold(QStringView name, Folded& folded);

    /// Puts the number under the name, taking it from under the one it had. An empty name puts it under none.
    void assign(std::uint32_t number, const QString& name, std::uintptr_t word = 0);
    void clear();

    /// Calls `visit` with each number under the name, in no particular order.
    template <class Visit>
    void forEachUnder(const QString& name, Visit visit) const
    {
        Folded folded;
        fold(name, folded);
        const std::uint32_t hash = hashOf(folded);
        for (std::size_t at = home(hash); m_buckets.size() && !m_buckets[at].isEmpty(); at = next(at)) {
            if (m_buckets[at].holds(hash, folded, m_characters))
                visit(m_buckets[at].number);
        }
    }
    /// One number under the name.
    std::optional<std::uint32_t> find(const QString& name) const;
    struct Found {
        std::uint32_t number = 0;
        std::uintptr_t word = 0;
    };
    /// The same, with the word kept with it.
    std::optional<Found> findWithWord(const QString& name) const;
    bool contains(const QString& name) const { return find(name).has_value(); }
    /// The numbers that have a name.
    std::size_t size() const { return m_named; }

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    /// A word follows the characters of each key, in this many of them.
    static constexpr std::size_t kWordUnits = sizeof(std::uintptr_t) / sizeof(char16_t);

    template <class T>
    using Dense = std::vector<T, OdHugePageAllocator<T>>;

    /// Where a key's characters lie among all of them.
    struct Key {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
        std::uint32_t hash = 0;
    };
    struct Bucket {
        std::uint32_t hash = 0;
        std::uint32_t number = kNone;
        std::uint32_t offset = 0;
        std::uint32_t length = 0;

        bool isEmpty() const { return number == kNone; }
        bool holds(std::uint32_t wanted, const Folded& folded, const Dense<char16_t>& characters) const;
    };

    static std::uint32_t hashOf(const Folded& folded);
    const Bucket* bucketOf(const QString& name) const;
    std::uintptr_t wordAfter(std::uint32_t offset, std::uint32_t length) const;
    void writeWord(const Key& key, std::uintptr_t word);
    std::size_t home(std::uint32_t hash) const { return hash & (m_buckets.size() - 1); }
    std::size_t next(std::size_t at) const { return (at + 1) & (m_buckets.size() - 1); }

    void insert(std::uint32_t number, const Key& key);
    void remove(std::uint32_t number, const Key& key);
    void growIfFull();
    void compactCharacters();

    Dense<Bucket> m_buckets;
    /// By number; a number without a name has a key of length 0.
    Dense<Key> m_keys;
    /// The characters of each key, and the word kept with it after them.
    Dense<char16_t> m_characters;
    /// Characters of keys that are no longer used, dropped when they outnumber the rest.
    std::size_t m_unusedCharacters = 0;
    std::size_t m_named = 0;
};
