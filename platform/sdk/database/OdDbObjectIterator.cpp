/*
 * Walks a list of owned objects in either direction, passing over empty entries and, if asked,
 * erased ones. Starting puts the position just outside one end and lets a step find the first
 * entry that qualifies, and the walk is done once the position lies outside the list. The list is
 * either a copy held here or a member of an owner, which is then pinned for as long as the
 * iterator needs it.
 */
#include "sdk/database/OdDbObjectIterator.h"

#include "sdk/database/OdDbEntity.h"

OdDbObjectIterator::OdDbObjectIterator(const OdDbObject* owner, const OdDbOwnedList& members, bool atBeginning,
                                       bool skipErased)
    : m_members(&members)
{
    auto* pinned = const_cast<OdDbObject*>(owner);
    pinned->addRef();
    ++pinned->m_pins;
    // The deleter takes back the pin before the reference, since the release may destroy the
    // object.
    m_owner.reset(pinned, [](OdDbObject* object) {
        --object->m_pins;
        object->release();
    });
    start(atBeginning, skipErased);
}

OdDbObjectIterator::OdDbObjectIterator(OdDbOwnedList members, bool atBeginning, bool skipErased)
    : m_ownMembers(std::move(members))
{
    start(atBeginning, skipErased);
}

const OdDbOwnedList& OdDbObjectIterator::members() const
{
    return m_owner ? *m_members : m_ownMembers;
}

const OdDbOwned* OdDbObjectIterator::current() const
{
    // Keeping an index rather than a pointer lets the walk survive a reallocation when the owner's
    // list grows.
    return m_position >= 0 && m_position < std::ssize(members()) ? &members()[m_position] : nullptr;
}

void OdDbObjectIterator::start(bool atBeginning, bool skipErased)
{
    // With three entries, a backward walk starts at 3 and its first step tries entry 2.
    m_position = atBeginning ? -1 : std::ssize(members());
    step(atBeginning, skipErased);
}

void OdDbObjectIterator::step(bool forward, bool skipErased)
{
    do
        m_position += forward ? 1 : -1;
    while (current() && (current()->isNull() || (skipErased && current()->isErased())));
}

OdDbObjectId OdDbObjectIterator::objectId() const
{
    return done() ? OdDbObjectId() : current()->id();
}

OdDbObjectPtr OdDbObjectIterator::object(OdDb::OpenMode mode, bool openErased, bool forceOnLockedLayer) const
{
    if (const OdDbObjectId id = objectId())
        return id.openObject(mode, openErased, forceOnLockedLayer);
    // An object in no database has a null id and is opened through its entry instead.
    return done() ? nullptr : current()->open(mode, openErased);
}

OdDbEntityPtr OdDbObjectIterator::entity(OdDb::OpenMode mode, bool openErased, bool forceOnLockedLayer) const
{
    return OdDbEntity::cast(object(mode, openErased, forceOnLockedLayer));
}
