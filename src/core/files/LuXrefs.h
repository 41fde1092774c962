#pragma once

#include "sdk/database/tables/OdDbBlockTableRecord.h"

/// Unloads an external reference, which is open for write. One that cannot be unloaded stays as it was.
void luUnloadXref(OdDbBlockTableRecord* xrefBlock);
/// Has the references to the block drawn again, and posts LuEvent::kXrefGraphicsUpdated to the application.
void luUpdateXrefGraphics(OdSmartPtr<OdDbBlockTableRecord> xrefBlock);
