#pragma once

#include "sdk/database/OdDbOwned.h"

class OdDbEntity;

/// Walks the objects that another owns or lists: the entities of a block, vertices, attributes, members of a group.
/// They need not be in a database.
class OdDbObjectIterator : public OdRxObject {
public:
    /// Follows a list that is a member of `owner`, and so sees what is appended meanwhile. An owner in a database is
    /// not kept open.
    OdDbObjectIterator(const OdDbObject* owner, const OdDbOwnedList& members, bool atBeginning = true,
                       bool skipErased = true);
    /// Walks a list of its own.
    explicit OdDbObjectIterator(OdDbOwnedList members, bool atBeginning = true, bool skipErased = true);

    void start(bool atBeginning = true, bool skipErased = true);
    bool done() const { return !current(); }
    void step(bool forward = true, bool skipErased = true);

    /// Null for an object in no database.
    OdDbObjectId objectId() const;
    /// Null when done. As with any opening, writing to an entity on a locked layer fails unless forced.
    OdDbObjectPtr object(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false,
                         bool forceOnLockedLayer = false) const;
    OdSmartPtr<OdDbEntity> entity(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false,
                                  bool forceOnLockedLayer = false) const;

private:
    const OdDbOwnedList& members() const;
    const OdDbOwned* current() const;

    OdDbOwnedList m_ownMembers;
    const OdDbOwnedList* m_members = &m_ownMembers;
    /// Keeps the owner of the list alive.
    std::shared_ptr<const OdDbObject> m_owner;
    std::ptrdiff_t m_position = 0;
};

using OdDbObjectIteratorPtr = OdSmartPtr<OdDbObjectIterator>;
