#include "sdk/database/objects/OdDbDictionary.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/database/objects/OdDbDictionaryIterator.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbDictionary, OdDbObject, "AcDbDictionary", "DICTIONARY");

namespace {

constexpr int kNoSlot = -1;
constexpr int kSoftOwnerCode = 350;
constexpr int kHardOwnerCode = 360;

/// Whether an entry of a file can stay: it has a name and an object other than the dictionary, and no entry before it
/// among those `kept` (all, when null) has the name.
bool isSound(const std::vector<OdDbDictionary::Entry>& entries, const OdDbNameIndex& names, OdDbObjectId dictionary,
             int slot, const std::vector<bool>* kept)
{
    const OdDbDictionary::Entry& entry = entries[slot];
    if (entry.name.isEmpty() || entry.object.isErased() || entry.object.id() == dictionary)
        return false;
    bool namesake = false;
    names.forEachUnder(entry.name, [&](std::uint32_t other) {
        namesake = namesake || (std::cmp_less(other, slot) && (!kept || (*kept)[other]));
    });
    return !namesake;
}

bool asksForUniqueName(const OdString& name)
{
    return name.size() == 2 && name.front() == '*' && name.back().isLetter();
}

} // namespace

const OdDbDictionary::Entry* OdDbDictionary::find(const OdString& name) const
{
    const std::optional<int> slot = slotOf(name);
    return !slot || m_slots[*slot].object.isErased() ? nullptr : &m_slots[*slot];
}

std::optional<int> OdDbDictionary::slotOf(const OdString& name) const
{
    const std::optional<std::uint32_t> slot = m_names.find(name);
    return slot ? std::optional<int>(static_cast<int>(*slot)) : std::nullopt;
}

OdDbObjectId OdDbDictionary::getAt(const OdString& name) const
{
    // The index keeps where each entry's id points beside its name, so that only an entry held in no database is read.
    // Not through `find`: reading the entry as well is one more miss among many entries, which made a look-up among
    // 100,000 names about a tenth slower (67 ns against 60) and the growth from 1,000 names larger (1.43 against 1.35).
    const std::optional<OdDbNameIndex::Found> found = m_names.findWithWord(name);
    if (found && found->word) {
        const OdDbObjectId id(reinterpret_cast<OdDbObjectSlot*>(found->word));
        return id.isValid() ? id : OdDbObjectId();
    }
    const Entry* entry = found ? &m_slots[found->number] : nullptr;
    return entry && !entry->object.isErased() ? entry->object.id() : OdDbObjectId();
}

OdDbObjectPtr OdDbDictionary::getAt(const OdString& name, OdDb::OpenMode mode) const
{
    const Entry* entry = find(name);
    return entry ? entry->object.open(mode) : nullptr;
}

bool OdDbDictionary::has(const OdString& name) const
{
    return find(name);
}

OdString OdDbDictionary::nameAt(OdDbObjectId id) const
{
    const int slot = m_slotById.value(id, kNoSlot);
    return slot == kNoSlot || !id.isValid() ? OdString() : m_slots[slot].name;
}

int OdDbDictionary::numEntries() const
{
    return std::count_if(m_slots.begin(), m_slots.end(), [](const Entry& entry) { return !entry.object.isErased(); });
}

std::vector<OdDbDictionary::Entry> OdDbDictionary::entries(Order order) const
{
    std::vector<Entry> live;
    std::copy_if(m_slots.begin(), m_slots.end(), std::back_inserter(live),
                 [](const Entry& entry) { return !entry.object.isErased(); });
    if (order == Order::Sorted)
        std::sort(live.begin(), live.end(), [](const Entry& a, const Entry& b) { return a.name.iCompare(b.name) < 0; });
    return live;
}

OdDbDictionaryIteratorPtr OdDbDictionary::newIterator(Order order) const
{
    return odNew<OdDbDictionaryIterator>(entries(order));
}

OdDbObjectId OdDbDictionary::setAt(const OdString& name, OdDbObject* object)
{
    if (name.isEmpty() || !object || object == this)
        throw OdError(eInvalidInput);
    if (!isWriteEnabled())
        throw OdError(eNotOpenForWrite);

    const OdString key = asksForUniqueName(name) ? uniqueName(name) : name;
    const OdDbObjectPtr replaced = getAt(key, OdDb::kForWrite);
    if (replaced.get() == object)
        return object->objectId();

    // An object has one owner and one name.
    if (const auto formerOwner = object->ownerId().openAs<OdDbDictionary>(OdDb::kForWrite))
        formerOwner->remove(object->objectId());
    const OdDbOwned owned(object, this);
    setSlot(slotOf(key).value_or(static_cast<int>(m_slots.size())), {key, owned});
    if (replaced)
        replaced->erase();
    return owned.id();
}

OdString OdDbDictionary::uniqueName(const OdString& stem)
{
    OdString name;
    do
        name = stem + QString::number(++m_lastAnonymous);
    while (m_names.contains(name));
    return name;
}

bool OdDbDictionary::setName(const OdString& oldName, const OdString& newName)
{
    const Entry* entry = find(oldName);
    if (!entry || newName.isEmpty() || (has(newName) && find(newName) != entry))
        return false;

    const Entry renamed{newName, entry->object};
    const int slot = *slotOf(oldName);
    // An erased object may still have the new name.
    if (const int taken = slotOf(newName).value_or(slot); taken != slot)
        setSlot(taken, {});
    setSlot(slot, renamed);
    return true;
}

OdDbObjectId OdDbDictionary::remove(const OdString& name)
{
    const OdDbObjectPtr object = getAt(name, OdDb::kForWrite);
    if (!object)
        return {};
    setSlot(*slotOf(name), {});
    object->removePersistentReactor(objectId());
    object->setOwnerId({});
    return object->objectId();
}

OdDbDictionaryPtr OdDbDictionary::openOrAddDictionary(const OdString& name)
{
    if (const OdDbObjectPtr existing = getAt(name, OdDb::kForWrite))
        return existing;
    const OdDbDictionaryPtr added = OdDbDictionary::createObject();
    added->setTreatElementsAsHard(m_hardOwner);
    upgradeOpen();
    setAt(name, added);
    return added;
}

void OdDbDictionary::setTreatElementsAsHard(bool hard)
{
    assertWriteEnabled();
    m_hardOwner = hard;
}

void OdDbDictionary::setSlot(int slot, Entry entry)
{
    const Entry former = slot < std::ssize(m_slots) ? m_slots[slot] : Entry();
    recordPartialUndo([slot, former](OdDbObject& self) { static_cast<OdDbDictionary&>(self).setSlot(slot, former); });

    m_slotById.remove(former.object.id());
    m_slots.resize(std::max<std::size_t>(m_slots.size(), slot + 1));
    m_slots[slot] = std::move(entry);
    index(slot);
    while (!m_slots.empty() && m_slots.back().name.isEmpty())
        m_slots.pop_back();
}

void OdDbDictionary::index(int slot)
{
    const Entry& entry = m_slots[slot];
    m_names.assign(slot, entry.name, wordOf(entry));
    if (entry.object.id())
        m_slotById.insert(entry.object.id(), slot);
}

void OdDbDictionary::reindex()
{
    m_names.clear();
    m_slotById.clear();
    for (int slot = 0; slot < std::ssize(m_slots); ++slot)
        index(slot);
}

bool OdDbDictionary::subLoaded()
{
    // Reading indexed every entry, so the index tells of an earlier one of the same name without folding it again.
    // Mending the file's links may have left an entry without its object, which goes here too.
    int slot = 0;
    while (slot < std::ssize(m_slots) && isSound(m_slots, m_names, objectId(), slot, nullptr))
        ++slot;
    if (slot == std::ssize(m_slots))
        return true;

    std::vector<bool> kept(m_slots.size(), true);
    std::vector<Entry> sound(m_slots.begin(), m_slots.begin() + slot);
    for (; slot < std::ssize(m_slots); ++slot) {
        kept[slot] = isSound(m_slots, m_names, objectId(), slot, &kept);
        if (kept[slot])
            sound.push_back(m_slots[slot]);
    }
    m_slots = std::move(sound);
    reindex();
    return true;
}

void OdDbDictionary::describe(OdDbFiler& filer)
{
    OdDbObject::describe(filer);
    filer.subclass("AcDbDictionary");
    filer.optional(280, m_hardOwner, false);
    filer.field(281, m_mergeStyle);
    if (filer.purpose() == OdDbFiler::Purpose::Undo)
        return;

    if (filer.isFile() && !filer.isLoading()) {
        std::vector<Entry> live = entries(Order::Inserted);
        describeEntries(filer, live);
        return;
    }
    describeEntries(filer, m_slots);
    if (filer.isLoading())
        reindex();
}

std::uintptr_t OdDbDictionary::wordOf(const Entry& entry)
{
    return reinterpret_cast<std::uintptr_t>(entry.object.id().slot());
}

void OdDbDictionary::describeEntries(OdDbFiler& filer, std::vector<Entry>& entries)
{
    filer.list(OdDbFiler::kUnstored, 3, entries, [&](Entry& entry) {
        filer.field(3, entry.name);
        // Files do not always keep to the code that the flag calls for.
        if (!filer.field(m_hardOwner ? kHardOwnerCode : kSoftOwnerCode, entry.object) && filer.isLoading())
            filer.field(m_hardOwner ? kSoftOwnerCode : kHardOwnerCode, entry.object);
    });
}
