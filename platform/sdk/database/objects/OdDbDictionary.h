#pragma once

#include "sdk/database/OdDbNameIndex.h"
#include "sdk/database/OdDbOwned.h"

class OdDbDictionaryIterator;

/// Owns objects under names, which ignore case. It works in no database too. An erased object counts as absent.
class OdDbDictionary : public OdDbObject {
    ODRX_DECLARE_MEMBERS(OdDbDictionary);

    struct Entry {
        OdString name;
        OdDbOwned object;
    };
    enum class Order { Sorted, Inserted };

    /// Null when there is no such entry, and in a dictionary that is in no database.
    virtual OdDbObjectId getAt(const OdString& name) const;
    /// Null when there is no such entry.
    OdDbObjectPtr getAt(const OdString& name, OdDb::OpenMode mode) const;
    bool has(const OdString& name) const;
    bool has(OdDbObjectId id) const { return !nameAt(id).isEmpty(); }
    /// Empty when the object is not in the dictionary.
    OdString nameAt(OdDbObjectId id) const;
    int numEntries() const;

    /// A copy of the entries: `for (const auto& [name, object] : dictionary->entries())`.
    std::vector<Entry> entries(Order order = Order::Sorted) const;
    OdSmartPtr<OdDbDictionaryIterator> newIterator(Order order = Order::Sorted) const;

    /// Adopts an object and erases the one that had the name. "*A", or a star and any other letter, gets a number that
    /// makes it unique. Throws eInvalidInput for an empty name or no object.
    OdDbObjectId setAt(const OdString& name, OdDbObject* object);
    /// False when the old name is absent or the new one is empty or taken.
    bool setName(const OdString& oldName, const OdString& newName);
    /// The object stays alive, without an owner, and can be set again. Null when there is no such entry.
    OdDbObjectId remove(const OdString& name);
    void remove(OdDbObjectId id) { remove(nameAt(id)); }
    /// The dictionary under a name, open for write; it is made when the name is free.
    OdSmartPtr<OdDbDictionary> openOrAddDictionary(const OdString& name);

    void setTreatElementsAsHard(bool hard);

    void describe(OdDbFiler& filer) override;
    void subDataReplaced() override { reindex(); }
    bool subLoaded() override;
    void subAdded() override { reindex(); }

private:
    const Entry* find(const OdString& name) const;
    /// What the index keeps beside an entry's name: where its id points, or nothing for one in no database. Whatever
    /// changes the entries in place (a copy's own copies, a drawing entered, a damaged file mended) ends in
    /// `reindex`, as for `m_slotById`.
    static std::uintptr_t wordOf(const Entry& entry);
    std::optional<int> slotOf(const OdString& name) const;
    OdString uniqueName(const OdString& stem);
    void setSlot(int slot, Entry entry);
    void index(int slot);
    void reindex();
    void describeEntries(OdDbFiler& filer, std::vector<Entry>& entries);

    /// In the order of insertion. A removed entry leaves an empty slot, so that undo can name slots by number.
    std::vector<Entry> m_slots;
    /// Numbers entries by their slot.
    OdDbNameIndex m_names;
    QHash<OdDbObjectId, int> m_slotById;
    int m_lastAnonymous = 0;
    std::int16_t m_mergeStyle = OdDb::kDrcIgnore;
    bool m_hardOwner = false;
};

using OdDbDictionaryPtr = OdSmartPtr<OdDbDictionary>;
