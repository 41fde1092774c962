#include "sdk/database/OdDbOwned.h"

#include "sdk/database/OdDbDatabase.h"

OdDbOwned::OdDbOwned(OdDbObject* object, const OdDbObject* owner)
{
    if (!object)
        return;
    const OdDbObjectId ownerId = owner ? owner->objectId() : OdDbObjectId();

    if (!object->isDBRO()) {
        if (ownerId)
            m_id = ownerId.database()->addOdDbObject(object, ownerId);
        else
            m_loose = object;
        return;
    }

    if (ownerId && ownerId.database() != object->database())
        throw OdError(eWrongDatabase);
    m_id = object->objectId();
    if (ownerId && object->ownerId() != ownerId)
        open(OdDb::kForWrite, true)->setOwnerId(ownerId);
}

bool OdDbOwned::isErased() const
{
    // The id first: the pointer beside it is null for an object in a database, and may lie on another cache line.
    if (m_id)
        return !m_id.isValid();
    return !m_loose || m_loose->isErased();
}

OdDbObjectPtr OdDbOwned::open(OdDb::OpenMode mode, bool openErased) const
{
    if (!m_loose)
        return m_id.openObject(mode, openErased, true);
    return openErased || !m_loose->isErased() ? m_loose : nullptr;
}
