#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbObjectId.h"

namespace CLuUtils {

/// As lists show a linetype: "ByLayer" and "ByBlock" as they are, Continuous in the user's language, any other by its
/// record's name. Empty for an id that opens no linetype.
CLuString LineTypeToDisplayString(OdDbObjectId linetype);

} // namespace CLuUtils
