#pragma once

#include "sdk/database/OdDbObjectId.h"

/// Decides which objects an edit may change: all but the entities on locked layers.
class CLuModificationFilterManager {
public:
    /// Never null.
    static CLuModificationFilterManager* GetManager();

    /// Those that may be changed, in the same order.
    OdDbObjectIdArray FilterObjects(const OdDbObjectIdArray& ids) const;
};
