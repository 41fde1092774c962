#pragma once

#include "sdk/database/OdDbDatabaseReactor.h"
#include "sdk/database/OdDbObjectId.h"

#include <unordered_set>

/// Remembers which objects were changed or added while it was a reactor of their drawing.
class CLuStateMonitor : public OdDbDatabaseReactor {
public:
    void objectAppended(const OdDbDatabase* database, const OdDbObject* object) override;
    void objectModified(const OdDbDatabase* database, const OdDbObject* object) override;

    bool IsModified(OdDbObjectId id) const { return m_modified.contains(id); }
    /// Its appending was the first that was heard of it.
    bool IsNew(OdDbObjectId id) const { return m_new.contains(id); }
    void Clear();

private:
    std::unordered_set<OdDbObjectId> m_modified;
    std::unordered_set<OdDbObjectId> m_new;
};
