#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbObjectId.h"

namespace CLuUtils {

/// Whether the block definition holds a reference to the block of that name (ignoring case), directly or through
/// the references nested in it. Inserting such a block into the one named would make that block contain itself.
bool HasReferences(OdDbObjectId block, const CLuString& name);

} // namespace CLuUtils
