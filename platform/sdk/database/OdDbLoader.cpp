/*
 * Puts objects read from a file straight into the store's slots, bypassing the ordinary way of
 * adding. Objects go in through `add`; those without a usable handle wait in `m_unnumbered` until
 * `finishHandles`, because a handle picked earlier might belong to a record still to be read.
 */
#include "sdk/database/OdDbLoader.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbObjectExtras.h"
#include "sdk/database/OdDbObjectStore.h"

OdDbLoader::OdDbLoader(OdDbDatabase& database) : m_database(database), m_unrecorded(database.undoHistory()) {}

OdDbObjectId OdDbLoader::idOf(OdDbHandle handle)
{
    return m_database.getOdDbObjectId(handle, true);
}

OdDbObjectId OdDbLoader::add(OdDbObject* object, OdDbHandle handle, OdDbObjectId owner)
{
    if (object->isDBRO())
        throw OdError(eAlreadyInDatabase);
    OdDbObjectStore& store = *m_database.m_store;
    OdDbObjectSlot* slot = idOf(handle).slot();
    // A slot without an object is free for this one, and the seed moves past its handle: 0x2F
    // raises it to at least 0x30. A null handle or a second record with the same handle takes the
    // other branch.
    if (slot && !slot->object())
        store.raiseHandseed(handle.value() + 1);
    else
        slot = m_unnumbered.emplace_back(store.addUnnumbered());

    object->enter(slot);
    object->m_owner = owner;
    return object->objectId();
}

void OdDbLoader::finishHandles(OdDbHandle handseed)
{
    m_database.m_store->raiseHandseed(handseed.value());
    // The seed is raised first, so that these numbers take it into account. Emptying the list
    // keeps a second call from numbering a slot twice.
    for (OdDbObjectSlot* slot : std::exchange(m_unnumbered, {}))
        m_database.m_store->number(slot);
}

void OdDbLoader::setNamedObjectsDictionary(OdDbObjectId dictionary)
{
    m_database.m_namedObjects = dictionary;
}

void OdDbLoader::setOwner(OdDbObject* object, OdDbObjectId owner)
{
    object->m_owner = owner;
}

void OdDbLoader::setExtensionDictionary(OdDbObject* object, OdDbObjectId dictionary)
{
    // A null id creates no extras for an object that has none, but still clears a dictionary set
    // earlier.
    if (dictionary || object->m_extras)
        object->extras().extensionDictionary = OdDbOwned(dictionary);
}

bool OdDbLoader::hasExtensionDictionary(const OdDbObject& object)
{
    return object.m_extras && object.m_extras->extensionDictionary.id();
}

void OdDbLoader::setPersistentReactors(OdDbObject* object, const OdDbObjectIdArray& reactors)
{
    if (!reactors.empty() || object->m_extras)
        object->extras().persistentReactors = reactors;
}

void OdDbLoader::discard(OdDbObject* object)
{
    object->m_erased = true;
    if (object->m_slot)
        object->m_slot->noteErased(true);
}
