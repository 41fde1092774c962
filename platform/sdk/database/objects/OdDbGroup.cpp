/*
 * Keeps a group's members twice, as an ordered list and as a set for quick lookup, and the two
 * must change together. Additions pass through `insertMember` and then `attachTo`; removals pass
 * through `dismiss`, which calls `removeMember` and takes the reactor off. `insertMember` and
 * `removeMember` each record the other as their undo step and leave reactors alone.
 */
#include "sdk/database/objects/OdDbGroup.h"

#include "sdk/database/OdDbEntity.h"
#include "sdk/database/OdDbFiler.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbGroup, OdDbObject, "AcDbGroup", "GROUP");

namespace {

bool isEntity(OdDbObjectId id)
{
    return id.isValid() && id.objectClass()->isDerivedFrom(OdDbEntity::desc());
}

/// Grouping changes nothing that a locked layer protects.
OdDbObjectPtr openMember(OdDbObjectId id)
{
    return id.openObject(OdDb::kForWrite, true, true);
}

} // namespace

OdString OdDbGroup::name() const
{
    const auto dictionary = ownerId().openAs<OdDbDictionary>();
    return dictionary ? dictionary->nameAt(objectId()) : OdString();
}

void OdDbGroup::setSelectable(bool selectable)
{
    assertWriteEnabled();
    m_selectable = selectable;
}

void OdDbGroup::append(OdDbObjectId entity)
{
    if (!isEntity(entity))
        throw OdError(eInvalidInput);
    // Only a group that is in a database has one to compare with.
    if (isDBRO() && entity.database() != database())
        throw OdError(eWrongDatabase);
    if (m_memberSet.contains(entity))
        return;
    insertMember(m_members.size(), entity);
    attachTo(entity);
}

void OdDbGroup::append(const OdDbObjectIdArray& entities)
{
    for (const OdDbObjectId entity : entities)
        append(entity);
}

void OdDbGroup::remove(OdDbObjectId entity)
{
    if (m_memberSet.contains(entity))
        dismiss(m_members.indexOf(entity));
}

void OdDbGroup::clear()
{
    // Goes from the back, so no index shifts: three members leave as 2, 1, 0, and undo puts them
    // back as 0, 1, 2.
    while (!m_members.empty())
        dismiss(m_members.size() - 1);
}

OdDbObjectIdArray OdDbGroup::allEntityIds() const
{
    // Filters a copy; an erased member keeps its place in `m_members` and shows again once
    // unerased.
    OdDbObjectIdArray ids = m_members;
    ids.removeIf([](OdDbObjectId id) { return !id.isValid() || id.isEffectivelyErased(); });
    return ids;
}

void OdDbGroup::insertMember(int index, OdDbObjectId entity)
{
    recordPartialUndo([index](OdDbObject& self) { static_cast<OdDbGroup&>(self).removeMember(index); });
    m_members.insertAt(index, entity);
    m_memberSet.insert(entity);
}

void OdDbGroup::removeMember(int index)
{
    const OdDbObjectId entity = m_members[index];
    recordPartialUndo([index, entity](OdDbObject& self) { static_cast<OdDbGroup&>(self).insertMember(index, entity); });
    m_members.removeAt(index);
    m_memberSet.remove(entity);
}

void OdDbGroup::dismiss(int index)
{
    // Opened before the removal, after which the index would name the next member or none. A
    // member that does not open still leaves the list.
    const OdDbObjectPtr member = openMember(m_members[index]);
    removeMember(index);
    if (member)
        member->removePersistentReactor(objectId());
}

void OdDbGroup::attachTo(OdDbObjectId entity) const
{
    // Outside a database nothing is attached; `subAdded` makes up for it later.
    if (const OdDbObjectPtr member = isDBRO() ? openMember(entity) : nullptr)
        member->addPersistentReactor(objectId());
}

void OdDbGroup::describe(OdDbFiler& filer)
{
    OdDbObject::describe(filer);
    filer.subclass("AcDbGroup");
    filer.field(300, m_description);
    if (filer.isFile()) {
        // Derived from the name when written; when read, the value lands in this local and is
        // dropped.
        bool anonymous = isAnonymous();
        filer.field(70, anonymous);
    }
    filer.field(71, m_selectable);

    if (filer.isFile() && !filer.isLoading()) {
        OdDbObjectIdArray live = allEntityIds();
        live.removeIf([&](OdDbObjectId member) { return !filer.holds(member); });
        filer.list(OdDbFiler::kUnstored, 340, live);
    } else if (filer.purpose() != OdDbFiler::Purpose::Undo) {
        filer.list(OdDbFiler::kUnstored, 340, m_members);
    }
}

void OdDbGroup::subDataReplaced()
{
    m_memberSet = QSet<OdDbObjectId>(m_members.begin(), m_members.end());
}

bool OdDbGroup::subLoaded()
{
    m_memberSet.clear();
    // Empties the list and refills it with what is valid: A, B, A, null becomes A, B.
    for (const OdDbObjectId member : std::exchange(m_members, {})) {
        if (!isEntity(member) || m_memberSet.contains(member))
            continue;
        m_members.append(member);
        m_memberSet.insert(member);
    }
    subAdded();
    return true;
}

void OdDbGroup::subAdded()
{
    const OdDbObjectIdArray members = m_members;
    for (const OdDbObjectId member : members)
        attachTo(member);
}
