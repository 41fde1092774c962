#pragma once

#include "sdk/database/OdGiDrawable.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/runtime/OdObjectPool.h"

#include <functional>
#include <memory>

class OdDbField;
class OdDbFiler;
class OdDbIdMapping;
class OdDbObjectReactor;
class OdDbObjectStore;

/// The base of everything a drawing stores.
///
/// In a database, an object is opened through its id and closes when the last smart pointer goes; if it was changed,
/// the reactors hear of it then. In no database it is always writable and can do everything but have an id.
/// A class lists its data once, in `describe`, and calls `assertWriteEnabled` before each change.
class OdDbObject : public OdGiDrawable {
    ODRX_DECLARE_MEMBERS(OdDbObject);

    OdDbObject();
    OdDbObject(const OdDbObject&) = delete;
    OdDbObject& operator=(const OdDbObject&) = delete;
    ~OdDbObject() override;

    /// Objects live in memory of their own, `OdObjectPool`, which keeps a large drawing's on few pages.
    static void* operator new(std::size_t bytes) { return OdObjectPool::allocateObject(bytes); }
    static void operator delete(void* memory, std::size_t bytes) noexcept
    {
        OdObjectPool::releaseObject(memory, bytes);
    }

    void release() final;

    OdDbObjectId objectId() const { return OdDbObjectId(m_slot); }
    OdDbObjectId id() const override { return objectId(); }
    OdDbHandle getDbHandle() const;
    OdDbObjectId ownerId() const { return m_owner; }
    void setOwnerId(OdDbObjectId owner);
    /// Whether the object is in a database.
    bool isDBRO() const { return m_slot; }
    /// The database that holds the object, else the one that gave it defaults or held its original; may be null.
    OdDbDatabase* database() const;

    bool isReadEnabled() const;
    bool isWriteEnabled() const { return !m_slot || m_writeOpens > 0; }
    /// Throws eOnLockedLayer for an entity on a locked layer. Harmless when already writable.
    void upgradeOpen();
    /// Notifies the changes made so far, and ends writing unless someone else began it too.
    void downgradeOpen();
    /// Announces a change: throws eNotOpenForWrite, or keeps the old state for undo and marks the object modified.
    void assertWriteEnabled();
    bool isModifiedXData() const;
    bool isUndoing() const;

    OdResult erase(bool erasing = true);
    bool isErased() const { return m_erased; }
    /// Puts an object that is in no database, of any class, behind this one's id and in its place. Undoable.
    /// This object is then in no database.
    void handOverTo(OdDbObject* successor, bool keepXData = true, bool keepExtensionDictionary = true);

    /// A copy in no database, with copies of all that the object owns and without its persistent reactors.
    OdRxObjectPtr clone() const override;
    /// Takes the data of an object of the same class; the id, the owner and the persistent reactors stay.
    void copyFrom(const OdRxObject* source) override;

    /// A copy of one application's extended data, or of all, each led by its 1001 name; null when there is none.
    OdResBufPtr xData(const OdString& application = {}) const;
    /// Replaces the data of each application that the chain names. A name with no items removes that application's.
    void setXData(const OdResBuf* chain);

    /// Null while there is none, and for an object in no database.
    OdDbObjectId extensionDictionary() const;
    /// The extension dictionary, in a database or not. Opening for write makes it when there is none.
    OdDbObjectPtr openExtensionDictionary(OdDb::OpenMode mode = OdDb::kForRead) const;

    // Fields, by key; that of an object's text is "TEXT". They work in no database too.

    bool hasFields() const;
    /// An OdDbDictionary; null while the object has no field.
    OdDbObjectPtr getFieldDictionary(OdDb::OpenMode mode = OdDb::kForRead) const;
    /// Null when there is none.
    OdSmartPtr<OdDbField> getField(const OdString& key, OdDb::OpenMode mode = OdDb::kForRead) const;
    /// Adopts the field, and erases the one that had the key.
    void setField(const OdString& key, OdDbField* field);
    /// The field stays alive, with its children, and can be set again; gives its id, null when there was none.
    OdDbObjectId removeField(const OdString& key);
    /// The same for the field with the id, whatever its key.
    OdDbObjectId removeField(OdDbObjectId field);

    void addReactor(OdDbObjectReactor* reactor) const;
    void removeReactor(OdDbObjectReactor* reactor) const;
    /// Persistent reactors are objects of the drawing, kept in the order in which they were added.
    void addPersistentReactor(OdDbObjectId reactor);
    void removePersistentReactor(OdDbObjectId reactor);
    bool hasPersistentReactor(OdDbObjectId reactor) const;
    OdDbObjectIdArray getPersistentReactors() const;

    /// The groups of the object's record in a file that its class does not model, as OdDxfKeptGroups.h lays out.
    OdResBufPtr keptGroups() const;
    void setKeptGroups(OdResBufPtr groups);

    /// Lists the object's data, the base class's first. Copying, undo, cloning, purging and files all go through it.
    /// This class lists nothing to a file: its handle, owner, reactors and extended data frame the record there.
    virtual void describe(OdDbFiler& filer);

    // Hooks, which a class overrides when it has something to do.

    /// Its data was just replaced through `describe`: drop what was computed from the old.
    virtual void subDataReplaced() {}
    /// The whole file has been read, so the objects it refers to can be opened. Returns false if it is beyond repair.
    virtual bool subLoaded() { return true; }
    /// It has just received its id.
    virtual void subAdded() {}
    /// It is a fresh deep clone whose references have been translated.
    virtual void subCloned(const OdDbIdMapping&) {}
    /// It is about to be erased or unerased, which a failure prevents.
    virtual OdResult subErase(bool /*erasing*/) { return eOk; }
    /// It was modified and is about to close; it is still writable. Not called by undo.
    virtual void subClose() {}
    /// An object that has this one as a persistent reactor closed after a change. Not called by undo.
    virtual void modified(const OdDbObject* /*subject*/) {}
    virtual void erased(const OdDbObject* /*subject*/, bool /*erasing*/) {}
    /// Whether it must stay in the drawing even when nothing refers to it.
    virtual bool isPermanent() const { return false; }

protected:
    /// Whether opening for write needs forcing.
    virtual bool isOnLockedLayer() const { return false; }
    /// Lets an object that is in no database answer `database`.
    void rememberDatabase(OdDbDatabase* database);
    /// Announces a change to a member that is too large to be described for Purpose::Undo. The action gets the object,
    /// open for write, and takes the change back by a function that records the opposite one.
    void recordPartialUndo(std::function<void(OdDbObject&)> takeBack);

private:
    friend class OdDbCloner;
    friend class OdDbDatabase;
    friend class OdDbLoader;
    friend class OdDbObjectId;
    friend class OdDbObjectIterator;
    friend class OdDbUndoHistory;

    struct Extras;
    /// What happened to the object since the reactors last heard of it.
    enum Event : std::uint8_t {
        kModified = 1,
        kXDataModified = 2,
        kAppended = 4,
        kErasureToggled = 8,
        kAppendingToggled = 16,
    };
    enum class Extent { UndoData, AllData };

    Extras& extras() const;
    void noteEvent(Event event);
    void beginWriting();
    bool hasOneOpener() const;
    void report();
    void reportOnce(unsigned events);
    void notifyPersistentReactors(bool erasureChanged) const;

    void enter(OdDbObjectSlot* slot);
    void leave();
    void addToDatabase(OdDbObjectStore& store, OdDbObjectId owner, std::vector<OdDbObjectPtr>& added);
    void addOwnedToDatabase(std::vector<OdDbObjectPtr>& added);
    void registerApplications() const;
    void requireWriteEnabled() const;

    static OdDbObjectPtr openForUndo(OdDbObjectId id);
    void saveState(Extent extent);
    void toggleErased(Event event);
    void recordToggle(Event event, bool wasErased);
    void replaceWith(OdDbObject& successor);

    using CloneObserver = std::function<void(const OdDbObject& original, OdDbObject& copy)>;
    OdDbObjectPtr shallowCopy() const;
    OdDbObjectPtr deepCopy(const CloneObserver& observer = {}) const;
    void copyOwned(const CloneObserver& observer);
    void takeDataOf(const OdDbObject& donor);
    OdDbObjectIdArray ownedIds() const;
    void eraseFormerlyOwned(const OdDbObjectIdArray& formerlyOwned);

    std::uint32_t m_savedInEpoch = 0;
    OdDbObjectSlot* m_slot = nullptr;
    OdDbObjectId m_owner;
    /// The store of the database that an object in none remembers.
    OdSmartPtr<OdDbObjectStore> m_remembered;
    /// All that few objects have.
    mutable std::unique_ptr<Extras> m_extras;
    /// References that keep the object alive but not open.
    mutable std::atomic<int> m_pins = 0;
    std::uint8_t m_events = 0;
    std::uint8_t m_eventsInReport = 0;
    /// How often it was opened or upgraded for write, and not downgraded, since it last closed.
    std::uint8_t m_writeOpens = 0;
    bool m_erased = false;
};

template <class T>
OdSmartPtr<T> OdDbObjectId::openAs(OdDb::OpenMode mode, bool openErased) const
{
    return T::cast(openObject(mode, openErased));
}
