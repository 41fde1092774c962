// The database's objects, dictionaries, undo and transactions.

#include "sdk/database/OdDbDatabase.h"

#include "sdk/database/OdDbDatabaseReactor.h"
#include "sdk/database/OdDbObjectStore.h"
#include "sdk/database/objects/OdDbDictionaryWithDefault.h"
#include "sdk/database/objects/OdDbPlaceHolder.h"
#include "sdk/database/undo/OdDbTransactionReactor.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/database/variables/OdDbVariableStore.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_MEMBERS(OdDbDatabase, OdRxObject);

// Members are built in the order of their declaration, so the store exists before the variable
// store. The undo history comes last, so neither of the two that receive the database here may use
// it while they are constructed.
OdDbDatabase::OdDbDatabase()
    : m_store(odNew<OdDbObjectStore>(this)), m_variables(std::make_unique<OdDbVariableStore>(*this)),
      m_undoHistory(std::make_unique<OdDbUndoHistory>())
{}

OdDbDatabase::~OdDbDatabase()
{
    // A reactor may take a counted pointer to the database while it says goodbye.
    ++m_references;
    // Goes out before anything is taken apart, so that a reactor can still read the objects and
    // variables.
    m_reactors.notify(&OdDbDatabaseReactor::goodbye, this);

    // Objects that someone still holds live on in no database.
    std::vector<OdDbObjectPtr> objects;
    // The counted pointers keep each object alive until the destructor ends, so that none is
    // destroyed in the middle of the walk over the slots.
    objects.reserve(m_store->slotCount());
    m_store->forEachSlot([&](OdDbObjectSlot& slot) {
        if (slot.object())
            objects.emplace_back(slot.object())->leave();
    });
    // The store is counted too and can outlive the database, so it must not go on referring to it.
    m_store->forgetDatabase();
}

// Objects

OdDbObjectId OdDbDatabase::addOdDbObject(OdDbObject* object, OdDbObjectId owner)
{
    if (!object)
        throw OdError(eInvalidInput);
    // The checks come before the first change, so a refused object leaves the drawing as it was. A
    // null owner passes them.
    if (object->isDBRO())
        throw OdError(eAlreadyInDatabase);
    if (owner && owner.database() != this)
        throw OdError(eWrongDatabase);

    // What the object owns stays open until the whole is in place.
    std::vector<OdDbObjectPtr> added;
    object->addToDatabase(*m_store, owner, added);
    return object->objectId();
}

OdDbObjectId OdDbDatabase::getOdDbObjectId(OdDbHandle handle, bool createIfMissing) const
{
    if (handle.isNull())
        return {};
    // The id that comes back is not null, even though its slot may have no object yet.
    if (createIfMissing)
        return OdDbObjectId(m_store->findOrAdd(handle));
    OdDbObjectSlot* slot = m_store->find(handle);
    // A slot that was only reserved counts as unknown. After a call with `createIfMissing` for
    // handle 2F, a plain query for 2F still gives null until an object has taken the slot.
    return OdDbObjectId(slot && slot->object() ? slot : nullptr);
}

OdDbHandle OdDbDatabase::handseed() const
{
    return m_store->handseed();
}

OdDbObjectIdArray OdDbDatabase::allObjectIds() const
{
    OdDbObjectIdArray ids;
    ids.reserve(static_cast<int>(m_store->slotCount()));
    m_store->forEachSlot([&](OdDbObjectSlot& slot) {
        if (slot.object())
            ids.append(OdDbObjectId(&slot));
    });
    const auto byHandle = [](OdDbObjectId first, OdDbObjectId second) {
        return first.slot()->handle < second.slot()->handle;
    };
    // One linear pass spares the sort when the slots already come in the order of their handles.
    if (!std::is_sorted(ids.begin(), ids.end(), byHandle))
        std::stable_sort(ids.begin(), ids.end(), byHandle);
    return ids;
}

// Dictionaries

OdDbObjectId OdDbDatabase::getNamedObjectsDictionaryId() const
{
    if (!m_namedObjects.isValid()) {
        // A mere query may get here, so the creation must not become a step that the user can
        // undo. The guard lasts until the end of this block.
        const OdDbUndoHistory::Unrecorded unrecorded(*m_undoHistory);
        m_namedObjects = const_cast<OdDbDatabase*>(this)->addOdDbObject(OdDbDictionary::createObject());
    }
    return m_namedObjects;
}

OdDbObjectId OdDbDatabase::getDictionaryId(const OdString& key, bool createIfMissing) const
{
    // Without this, a query that may create nothing would still create the named-objects
    // dictionary in the next step.
    if (!m_namedObjects && !createIfMissing)
        return {};
    const OdDbDictionaryPtr root = getNamedObjectsDictionaryId().safeOpenObject();
    // An entry that is not a dictionary gives null here, just as a missing one does.
    const auto found = OdDbDictionary::cast(root->getAt(key, OdDb::kForRead));
    if (found || !createIfMissing)
        return found ? found->objectId() : OdDbObjectId();
    // The root is opened for read and upgraded only now, so a successful lookup does not touch it.
    root->upgradeOpen();
    return root->setAt(key, OdDbDictionary::createObject());
}

OdDbObjectId OdDbDatabase::getGroupDictionaryId(bool createIfMissing) const
{
    return getDictionaryId("ACAD_GROUP", createIfMissing);
}

OdDbObjectId OdDbDatabase::getLayoutDictionaryId(bool createIfMissing) const
{
    return getDictionaryId("ACAD_LAYOUT", createIfMissing);
}

OdDbObjectId OdDbDatabase::getPlotStyleNameDictionaryId(bool createIfMissing) const
{
    const OdString key = "ACAD_PLOTSTYLENAME";
    // Only asks, since `getDictionaryId` would create a plain dictionary, and this one needs a
    // default entry.
    if (const OdDbObjectId found = getDictionaryId(key, false); found || !createIfMissing)
        return found;

    const OdDbDictionaryPtr root = getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    const OdDbDictionaryWithDefaultPtr names = OdDbDictionaryWithDefault::createObject();
    // The dictionary joins the drawing before it gets its entry, so that the placeholder is added
    // to a dictionary that already has its place.
    root->setAt(key, names);
    names->setDefaultId(names->setAt("Normal", OdDbPlaceHolder::createObject()));
    return names->objectId();
}

// Undo

void OdDbDatabase::startUndoRecord(const OdString& name)
{
    m_undoHistory->beginStep(name);
}

bool OdDbDatabase::hasUndo() const
{
    return m_undoHistory->hasUndo();
}

bool OdDbDatabase::hasRedo() const
{
    return m_undoHistory->hasRedo();
}

void OdDbDatabase::undo()
{
    m_undoHistory->undo();
}

void OdDbDatabase::redo()
{
    m_undoHistory->redo();
}

bool OdDbDatabase::isUndoing() const
{
    return m_undoHistory->isUndoing();
}

void OdDbDatabase::disableUndoRecording(bool disable)
{
    m_undoHistory->disableRecording(disable);
}

void OdDbDatabase::recordUndo(std::function<void()> takeBack)
{
    m_undoHistory->record(std::move(takeBack));
}

// Transactions

void OdDbDatabase::startTransaction()
{
    // The history comes first, so that whatever a reactor changes on hearing of the start belongs
    // to the new transaction.
    m_undoHistory->beginTransaction();
    m_transactionReactors.notify(&OdDbTransactionReactor::transactionStarted, this);
}

void OdDbDatabase::endTransaction()
{
    const int depth = numActiveTransactions();
    if (depth == 0)
        return;
    // The transaction is still open here, so changes that reactors make now are part of it. The
    // depth noted before tells whether it survived: if it was 2 and a reactor aborts the inner
    // one, 1 is left, and going on would end the outer transaction by mistake.
    m_transactionReactors.notify(&OdDbTransactionReactor::transactionAboutToEnd, this);
    // A reactor may have aborted it.
    if (numActiveTransactions() < depth)
        return;
    m_undoHistory->endTransaction();
    m_transactionReactors.notify(&OdDbTransactionReactor::transactionEnded, this);
}

void OdDbDatabase::abortTransaction()
{
    if (numActiveTransactions() == 0)
        return;
    // Reactors hear of it only after the changes have been taken back, so they see the restored
    // drawing.
    m_undoHistory->abortTransaction();
    m_transactionReactors.notify(&OdDbTransactionReactor::transactionAborted, this);
}

int OdDbDatabase::numActiveTransactions() const
{
    return m_undoHistory->transactionDepth();
}
