// Copying one object with what it owns, and handing its id over to another.

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbObjectExtras.h"
#include "sdk/database/OdDbObjectStore.h"
#include "sdk/database/OdDbReferences.h"
#include "sdk/database/OdDbSnapshot.h"
#include "sdk/runtime/OdRxClass.h"

#include <unordered_set>

namespace {

/// What `target` is to read in order to take the data of `source`. A description begins with that of the base class,
/// so a target of a derived class goes on with the rest of its own.
OdDbSnapshot dataFor(const OdDbObject& target, const OdDbObject& source)
{
    OdDbSnapshot data(source, OdDbFiler::Purpose::Copy);
    if (!source.isKindOf(target.isA())) {
        const OdDbObjectPtr basePart = source.isA()->create();
        data.appendRest(OdDbSnapshot(target, OdDbFiler::Purpose::Copy), *basePart);
    }
    return data;
}

} // namespace

OdRxObjectPtr OdDbObject::clone() const
{
    return deepCopy();
}

OdDbObjectPtr OdDbObject::shallowCopy() const
{
    const OdDbObjectPtr copy = isA()->create();
    copy->m_remembered = m_slot ? m_slot->store : m_remembered.get();
    OdDbSnapshot(*this, OdDbFiler::Purpose::Copy).applyTo(*copy);
    return copy;
}

OdDbObjectPtr OdDbObject::deepCopy(const CloneObserver& observer) const
{
    OdDbObjectPtr copy = shallowCopy();
    if (observer)
        observer(*this, *copy);
    copy->copyOwned(observer);
    return copy;
}

/// Replaces all that the object owns, at any depth, with copies in no database.
void OdDbObject::copyOwned(const CloneObserver& observer)
{
    std::vector<OdDbObject*> copies{this};
    // In a damaged drawing an object may own its owner.
    std::unordered_set<OdDbObjectId> seen;
    for (std::size_t next = 0; next < copies.size(); ++next) {
        odDbForEachOwned(copies[next], [&](OdDbOwned& owned) {
            const OdDbObjectPtr original = !owned.id() || seen.insert(owned.id()).second ? owned.open() : nullptr;
            const OdDbObjectPtr copy = original ? original->shallowCopy() : nullptr;
            owned = OdDbOwned(copy, nullptr);
            if (!copy)
                return;
            copies.push_back(copy);
            if (observer)
                observer(*original, *copy);
        });
    }
    for (auto copy = copies.rbegin(); copy != copies.rend(); ++copy)
        (*copy)->subDataReplaced();
}

void OdDbObject::copyFrom(const OdRxObject* source)
{
    const OdDbObjectPtr original = cast(source);
    if (!original || !(original->isKindOf(isA()) || isKindOf(original->isA())))
        throw OdError_NotThatKindOfClass();
    requireWriteEnabled();
    if (original.get() != this)
        takeDataOf(*original->deepCopy());
}

/// The donor is in no database and gives up what it owns.
void OdDbObject::takeDataOf(const OdDbObject& donor)
{
    const OdDbSnapshot data = dataFor(*this, donor);
    if (!m_slot) {
        if (donor.m_remembered)
            m_remembered = donor.m_remembered;
        data.applyTo(*this);
        subDataReplaced();
        return;
    }

    const OdDbObjectIdArray formerlyOwned = ownedIds();
    saveState(Extent::AllData);
    noteEvent(kModified);
    data.applyTo(*this);

    std::vector<OdDbObjectPtr> added;
    addOwnedToDatabase(added);
    registerApplications();
    subDataReplaced();
    eraseFormerlyOwned(formerlyOwned);
}

OdDbObjectIdArray OdDbObject::ownedIds() const
{
    OdDbObjectIdArray ids;
    odDbForEachOwned(this, [&](OdDbOwned& owned) { ids.append(owned.id()); });
    return ids;
}

void OdDbObject::eraseFormerlyOwned(const OdDbObjectIdArray& formerlyOwned)
{
    const OdDbObjectIdArray current = ownedIds();
    const std::unordered_set<OdDbObjectId> kept(current.begin(), current.end());
    for (const OdDbObjectId id : formerlyOwned) {
        if (const OdDbObjectPtr orphan = kept.contains(id) ? nullptr : id.openObject(OdDb::kForWrite, false, true))
            orphan->toggleErased(kErasureToggled);
    }
}

void OdDbObject::handOverTo(OdDbObject* successor, bool keepXData, bool keepExtensionDictionary)
{
    if (!m_slot)
        throw OdError(eNoDatabase);
    if (!successor)
        throw OdError(eInvalidInput);
    if (successor->isDBRO())
        throw OdError(eAlreadyInDatabase);
    requireWriteEnabled();

    successor->m_owner = m_owner;
    if (m_extras) {
        successor->extras().persistentReactors = m_extras->persistentReactors;
        if (keepXData)
            successor->setXData(m_extras->xData);
        if (keepExtensionDictionary && extensionDictionary())
            successor->m_extras->extensionDictionary = m_extras->extensionDictionary;
    }

    const OdDbObjectPtr keepAlive = this;
    const OdDbObjectIdArray formerlyOwned = ownedIds();
    replaceWith(*successor);
    // This object stays whole for those who still hold it, with vertices of its own.
    copyOwned({});

    std::vector<OdDbObjectPtr> added;
    successor->addOwnedToDatabase(added);
    successor->registerApplications();
    successor->subAdded();
    successor->eraseFormerlyOwned(formerlyOwned);
}
