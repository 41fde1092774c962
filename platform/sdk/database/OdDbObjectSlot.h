#pragma once

#include "sdk/database/OdDbHandle.h"

class OdDbObject;
class OdDbObjectStore;

/// The slot of one object in its database: what an id points to. It holds one reference to its object, so the object is
/// open while there is any other.
struct OdDbObjectSlot {
    OdDbObjectStore* store = nullptr;
    OdDbHandle handle;
    /// Null while the id is only reserved, and after the database has gone.
    OdDbObject* object = nullptr;
};
