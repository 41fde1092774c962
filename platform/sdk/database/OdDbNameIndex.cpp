/*
 * Finds the number that belongs to a name, regardless of case, through a hash table with open
 * addressing. Folded names lie one after another in `m_characters`, each followed by a word that
 * the caller supplies; `m_keys` locates them by number and `m_buckets` by hash. `assign` keeps the
 * three in step, replacing, growing and compacting as needed, and lookups only fold, hash and
 * probe.
 */
#include "sdk/database/OdDbNameIndex.h"

#include <QChar>

#include <algorithm>
#include <cstring>

namespace {

/// Buckets are grown before more than this share of them is taken, which keeps a run of taken buckets short.
constexpr std::size_t kLoadNumerator = 3;
constexpr std::size_t kLoadDenominator = 4;
// Doubling from 16 keeps the size a power of two, which the masks in `remove` rely on.
constexpr std::size_t kFirstBuckets = 16;

// ASCII is folded by arithmetic, 'A' (0x41) to 'a' (0x61), and only other units need the Unicode
// tables.
char16_t foldedUnit(char16_t unit)
{
    if (unit < 0x80)
        return unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit;
    return QChar::toCaseFolded(unit);
}

} // namespace

// Folds one to one, so the result is as long as the name. A surrogate pair is folded as one
// character; a surrogate standing alone is treated as a single unit.
void OdDbNameIndex::fold(QStringView name, Folded& folded)
{
    folded.resize(name.size());
    const QChar* const units = name.data();
    for (qsizetype at = 0; at < name.size(); ++at) {
        const char16_t unit = units[at].unicode();
        if (QChar::isHighSurrogate(unit) && at + 1 < name.size() && units[at + 1].isLowSurrogate()) {
            const char32_t folded32 = QChar::toCaseFolded(QChar::surrogateToUcs4(unit, units[at + 1].unicode()));
            folded[at] = QChar::highSurrogate(folded32);
            folded[++at] = QChar::lowSurrogate(folded32);
        } else {
            folded[at] = foldedUnit(unit);
        }
    }
}

std::uint32_t OdDbNameIndex::hashOf(const Folded& folded)
{
    // FNV-1a, then a finaliser that spreads names differing in their last character over distant buckets.
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char16_t unit : folded)
        hash = (hash ^ unit) * 0x100000001b3u;
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdu;
    hash ^= hash >> 33;
    return static_cast<std::uint32_t>(hash);
}

// Comparing hash and length first spares most character comparisons; the characters still decide,
// since different names can share a 32-bit hash.
bool OdDbNameIndex::Bucket::holds(std::uint32_t wanted, const Folded& folded, const Dense<char16_t>& characters) const
{
    return hash == wanted && length == std::size_t(folded.size()) &&
           std::memcmp(characters.data() + offset, folded.data(), length * sizeof(char16_t)) == 0;
}

const OdDbNameIndex::Bucket* OdDbNameIndex::bucketOf(const QString& name) const
{
    // Stops at the first, where a walk through all that share the name would go on to the end of the run.
    Folded folded;
    fold(name, folded);
    const std::uint32_t hash = hashOf(folded);
    // An empty bucket ends the search, which is why the table must never fill up and why `remove`
    // must leave no hole within a run.
    for (std::size_t at = home(hash); m_buckets.size() && !m_buckets[at].isEmpty(); at = next(at)) {
        if (m_buckets[at].holds(hash, folded, m_characters))
            return &m_buckets[at];
    }
    return nullptr;
}

std::uintptr_t OdDbNameIndex::wordAfter(std::uint32_t offset, std::uint32_t length) const
{
    std::uintptr_t word = 0;
    // Copied bytewise, because a position among 16-bit units need not be aligned for a word.
    std::memcpy(&word, m_characters.data() + offset + length, sizeof(word));
    return word;
}

std::optional<std::uint32_t> OdDbNameIndex::find(const QString& name) const
{
    const Bucket* bucket = bucketOf(name);
    return bucket ? std::optional(bucket->number) : std::nullopt;
}

std::optional<OdDbNameIndex::Found> OdDbNameIndex::findWithWord(const QString& name) const
{
    const Bucket* bucket = bucketOf(name);
    if (!bucket)
        return std::nullopt;
    return Found{.number = bucket->number, .word = wordAfter(bucket->offset, bucket->length)};
}

void OdDbNameIndex::writeWord(const Key& key, std::uintptr_t word)
{
    std::memcpy(m_characters.data() + key.offset + key.length, &word, sizeof(word));
}

// Gives the number a new name and word in place of its former ones; an empty name just removes it.
// Numbers skipped by the resize get keys of length 0, which stand for no name.
void OdDbNameIndex::assign(std::uint32_t number, const QString& name, std::uintptr_t word)
{
    if (number >= m_keys.size())
        m_keys.resize(std::size_t(number) + 1);
    if (m_keys[number].length > 0) {
        remove(number, m_keys[number]);
        // The old characters and their word stay where they are and are only counted, until
        // compaction drops them.
        m_unusedCharacters += m_keys[number].length + kWordUnits;
        m_keys[number] = {};
        --m_named;
    }
    if (name.isEmpty())
        return;

    Folded folded;
    fold(name, folded);
    const Key key{.offset = static_cast<std::uint32_t>(m_characters.size()),
                  .length = static_cast<std::uint32_t>(folded.size()),
                  .hash = hashOf(folded)};
    m_characters.insert(m_characters.end(), folded.begin(), folded.end());
    m_characters.resize(m_characters.size() + kWordUnits);
    m_keys[number] = key;
    writeWord(key, word);
    ++m_named;
    // Growing comes before inserting, as a new index has no buckets at all. Compacting comes last:
    // it moves offsets, and the local `key` would then insert an outdated one.
    growIfFull();
    insert(number, key);
    if (m_unusedCharacters > m_characters.size() / 2)
        compactCharacters();
}

void OdDbNameIndex::clear()
{
    *this = OdDbNameIndex();
}

// Does not look for an equal name, so two numbers may share one; a lookup returns whichever it
// meets first.
void OdDbNameIndex::insert(std::uint32_t number, const Key& key)
{
    std::size_t at = home(key.hash);
    while (!m_buckets[at].isEmpty())
        at = next(at);
    m_buckets[at] = {.hash = key.hash, .number = number, .offset = key.offset, .length = key.length};
}

void OdDbNameIndex::remove(std::uint32_t number, const Key& key)
{
    std::size_t gap = home(key.hash);
    // Searches by number, not by name, so the right bucket goes even when names are equal. The
    // number must be in the table.
    while (m_buckets[gap].number != number)
        gap = next(gap);
    // Moves back each later bucket of the run that may stand in the gap, so that no probe stops short of its key.
    for (std::size_t at = next(gap); !m_buckets[at].isEmpty(); at = next(at)) {
        const std::size_t mask = m_buckets.size() - 1;
        const std::size_t wandered = (at - home(m_buckets[at].hash)) & mask;
        // A bucket may move back only if that does not put it before its home. With the gap at 5
        // and a bucket at 7, home 4 gives 3 >= 2 and it moves; home 6 gives 1 < 2 and it stays.
        // The mask keeps the distances right where a run wraps round the end.
        if (wandered >= ((at - gap) & mask)) {
            m_buckets[gap] = m_buckets[at];
            gap = at;
        }
    }
    m_buckets[gap] = {};
}

void OdDbNameIndex::growIfFull()
{
    // `m_named` already counts the name about to go in: with 16 buckets the twelfth still fits (48
    // <= 48), and the thirteenth doubles them to 32.
    if (m_named * kLoadDenominator <= m_buckets.size() * kLoadNumerator)
        return;
    const Dense<Bucket> old = std::exchange(m_buckets, Dense<Bucket>(std::max(kFirstBuckets, m_buckets.size() * 2)));
    for (const Bucket& bucket : old) {
        if (!bucket.isEmpty())
            insert(bucket.number, {.offset = bucket.offset, .length = bucket.length, .hash = bucket.hash});
    }
}

void OdDbNameIndex::compactCharacters()
{
    Dense<char16_t> kept;
    kept.reserve(m_characters.size() - m_unusedCharacters);
    for (Key& key : m_keys) {
        if (key.length == 0)
            continue;
        const auto first = m_characters.begin() + key.offset;
        key.offset = static_cast<std::uint32_t>(kept.size());
        // The word moves along with its characters, since it is found only by its place behind
        // them.
        kept.insert(kept.end(), first, first + key.length + kWordUnits);
    }
    m_characters = std::move(kept);
    m_unusedCharacters = 0;
    // Each bucket has its own copy of the offset, which would otherwise still point into the old
    // layout.
    for (Bucket& bucket : m_buckets) {
        if (!bucket.isEmpty())
            bucket.offset = m_keys[bucket.number].offset;
    }
}
