/*
 * Answers questions about an object, and opens it, starting from its id. The queries go through
 * the slot to the object, so a null id and a slot that holds no object give the same empty answer
 * wherever the object itself is needed. One openObject does the work and reports a result code;
 * the other two ways of opening call it and turn a failure into a null pointer or an exception.
 */
#include "sdk/database/OdDbObjectId.h"

#include "sdk/database/OdDbObject.h"
#include "sdk/database/OdDbObjectStore.h"

namespace {

/// Owners in a damaged drawing may form a ring.
constexpr int kLongestOwnerChain = 256;

OdDbObject* objectOf(OdDbObjectId id)
{
    return id ? id.slot()->object() : nullptr;
}

/// Whether the slot holds an object, and whether it is erased, from the slot alone.
bool holdsErased(const OdDbObjectSlot& slot)
{
    assert(!slot.object() || slot.holdsErased() == slot.object()->isErased());
    return slot.holdsErased();
}

} // namespace

bool OdDbObjectId::isValid() const
{
    return objectOf(*this) && !holdsErased(*m_slot);
}

bool OdDbObjectId::isErased() const
{
    return objectOf(*this) && holdsErased(*m_slot);
}

bool OdDbObjectId::isEffectivelyErased() const
{
    const OdDbObject* object = objectOf(*this);
    // The object itself counts towards the limit. In a ring where A owns B and B owns A, neither
    // erased, the loop gives up after 256 looks and the answer is false.
    for (int depth = 0; object && depth < kLongestOwnerChain; ++depth) {
        if (object->isErased())
            return true;
        object = objectOf(object->ownerId());
    }
    return false;
}

OdDbDatabase* OdDbObjectId::database() const
{
    return m_slot ? m_slot->store->database() : nullptr;
}

OdDbHandle OdDbObjectId::getHandle() const
{
    return m_slot ? m_slot->handle : OdDbHandle();
}

OdRxClass* OdDbObjectId::objectClass() const
{
    const OdDbObject* object = objectOf(*this);
    return object ? object->isA() : nullptr;
}

OdResult OdDbObjectId::openObject(OdDbObjectPtr& object, OdDb::OpenMode mode, bool openErased,
                                  bool forceOnLockedLayer) const
{
    OdDbObject* found = objectOf(*this);
    const bool writing = mode == OdDb::kForWrite;

    // The first test that fails decides the code: an erased entity on a locked layer, opened for
    // writing without either permission, gives eWasErased.
    OdResult result = eOk;
    if (!found)
        result = eNullObjectId;
    else if (found->isErased() && !openErased)
        result = eWasErased;
    else if (writing && !forceOnLockedLayer && found->isOnLockedLayer())
        result = eOnLockedLayer;

    // The caller's pointer is replaced on failure too, so it does not go on holding what it held
    // before.
    object = result == eOk ? found : nullptr;
    if (object && writing)
        object->beginWriting();
    return result;
}

OdDbObjectPtr OdDbObjectId::openObject(OdDb::OpenMode mode, bool openErased, bool forceOnLockedLayer) const
{
    OdDbObjectPtr object;
    openObject(object, mode, openErased, forceOnLockedLayer);
    return object;
}

OdDbObjectPtr OdDbObjectId::safeOpenObject(OdDb::OpenMode mode, bool openErased, bool forceOnLockedLayer) const
{
    OdDbObjectPtr object;
    odCheck(openObject(object, mode, openErased, forceOnLockedLayer));
    return object;
}

bool OdDbObjectId::operator<(const OdDbObjectId& other) const
{
    // Two null ids compare false both ways, as a strict ordering needs.
    if (!m_slot || !other.m_slot)
        return other.m_slot && !m_slot;
    if (m_slot->store != other.m_slot->store)
        return m_slot->store->serial() < other.m_slot->store->serial();
    if (m_slot->handle != other.m_slot->handle)
        return m_slot->handle < other.m_slot->handle;
    // While a file is read, several objects may be waiting for a handle.
    return std::less<>()(m_slot, other.m_slot);
}
