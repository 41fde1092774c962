/*
 * Keeps the objects that an unmodelled record owns in step with its kept groups. The positions of
 * the owning groups are noted after loading, passed on by filers that are not files, and used to
 * write the current ids back into the groups.
 */
#include "sdk/dxf/unmodelled/OdDbUnmodelledRecord.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/dxf/groups/OdDxfGroup.h"

#include <unordered_set>

void OdDbUnmodelledRecord::describeRecord(OdDbFiler& filer)
{
    if (filer.isFile())
        return;
    filer.field(OdDbFiler::kUnstored, m_dxfName);
    filer.list(OdDbFiler::kUnstored, OdDbFiler::kUnstored, m_owned, [&](Owned& owned) {
        filer.field(OdDbFiler::kUnstored, owned.groupIndex);
        filer.field(OdDxf::kHardOwner, owned.object);
    });
}

void OdDbUnmodelledRecord::findOwned(const OdDbObject& self)
{
    // Starting with the extension dictionary keeps it out of the list, and the set also drops a
    // second group that names the same object.
    std::unordered_set<OdDbObjectId> seen{self.extensionDictionary()};
    int index = 0;
    for (const OdResBuf& group : OdResBufRange(self.keptGroups())) {
        const OdDbObjectPtr object = OdDxf::isOwnership(group.restype()) ? group.getObjectId().openObject() : nullptr;
        if (object && object->ownerId() == self.objectId() && seen.insert(object->objectId()).second)
            m_owned.push_back({index, OdDbOwned(object->objectId())});
        ++index;
    }
}

void OdDbUnmodelledRecord::renameOwned(OdDbObject& self) const
{
    if (m_owned.empty())
        return;
    const OdResBufPtr groups = OdResBuf::copyChain(self.keptGroups());
    auto owned = m_owned.begin();
    int index = 0;
    for (OdResBuf& group : OdResBufRange(groups)) {
        // One pass is enough because the entries are in group order: for indexes 2 and 5 the third
        // and sixth groups are changed, and counting stops after the last entry.
        if (owned != m_owned.end() && owned->groupIndex == index++)
            group.setObjectId((owned++)->object.id());
    }
    self.setKeptGroups(groups);
}
