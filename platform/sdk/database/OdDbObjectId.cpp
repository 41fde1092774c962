#include "sdk/database/OdDbObjectId.h"

#include "sdk/database/OdDbObject.h"
#include "sdk/database/OdDbObjectStore.h"

namespace {

/// Owners in a damaged drawing may form a ring.
constexpr int kLongestOwnerChain = 256;

OdDbObject* objectOf(OdDbObjectId id)
{
    return id ? id.stub()->object : nullptr;
}

} // namespace

bool OdDbObjectId::isValid() const
{
    const OdDbObject* object = objectOf(*this);
    return object && !object->isErased();
}

bool OdDbObjectId::isErased() const
{
    const OdDbObject* object = objectOf(*this);
    return object && object->isErased();
}

bool OdDbObjectId::isEffectivelyErased() const
{
    const OdDbObject* object = objectOf(*this);
    for (int depth = 0; object && depth < kLongestOwnerChain; ++depth) {
        if (object->isErased())
            return true;
        object = objectOf(object->ownerId());
    }
    return false;
}

OdDbDatabase* OdDbObjectId::database() const
{
    return m_stub ? m_stub->store->database() : nullptr;
}

OdDbHandle OdDbObjectId::getHandle() const
{
    return m_stub ? m_stub->handle : OdDbHandle();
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

    OdResult result = eOk;
    if (!found)
        result = eNullObjectId;
    else if (found->isErased() && !openErased)
        result = eWasErased;
    else if (writing && !forceOnLockedLayer && found->isOnLockedLayer())
        result = eOnLockedLayer;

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
    if (!m_stub || !other.m_stub)
        return other.m_stub && !m_stub;
    if (m_stub->store != other.m_stub->store)
        return m_stub->store->serial() < other.m_stub->store->serial();
    if (m_stub->handle != other.m_stub->handle)
        return m_stub->handle < other.m_stub->handle;
    // While a file is read, several objects may be waiting for a handle.
    return std::less<>()(m_stub, other.m_stub);
}
