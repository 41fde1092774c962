#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbObjectId.h"

/// How a linetype is named to the user: "ByLayer" and "ByBlock" as they are, Continuous in the user's language, any
/// other by its record's name. Empty for an id that opens no linetype.
CLuString luLinetypeDisplayName(OdDbObjectId linetype);
