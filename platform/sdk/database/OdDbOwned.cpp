/*
 * Ties an object to its owner and opens it again later. An object that enters or is in a database
 * is held by id; otherwise its address is held with a counted reference.
 */
#include "sdk/database/OdDbOwned.h"

#include "sdk/database/OdDbDatabase.h"

OdDbOwned::OdDbOwned(OdDbObject* object, const OdDbObject* owner)
{
    if (!object)
        return;
    const OdDbObjectId ownerId = owner ? owner->objectId() : OdDbObjectId();

    if (!object->isDBRO()) {
        if (ownerId)
            *this = OdDbOwned(ownerId.database()->addOdDbObject(object, ownerId));
        else
            holdLoose(object);
        return;
    }

    // This is checked before anything changes, so a refused object keeps its old owner.
    if (ownerId && ownerId.database() != object->database())
        throw OdError(eWrongDatabase);
    *this = OdDbOwned(object->objectId());
    // Erased objects are opened too, so that their owner is also corrected.
    if (ownerId && object->ownerId() != ownerId)
        open(OdDb::kForWrite, true)->setOwnerId(ownerId);
}

void OdDbOwned::holdLoose(OdDbObject* object)
{
    object->addRef();
    m_held = reinterpret_cast<std::uintptr_t>(object) | kLoose;
}

bool OdDbOwned::isErased() const
{
    if (const OdDbObject* object = loose())
        return object->isErased();
    const OdDbObjectId held = id();
    return !held.isValid();
}

OdDbObjectPtr OdDbOwned::open(OdDb::OpenMode mode, bool openErased) const
{
    const OdDbObject* object = loose();
    // The final true forces the opening past a locked layer.
    if (!object)
        return id().openObject(mode, openErased, true);
    return openErased || !object->isErased() ? OdDbObjectPtr(object) : nullptr;
}
