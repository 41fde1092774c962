#pragma once

#include "kernel/core/LuString.h"

namespace CLuUtils {

/// "ByLayer", "ByBlock" and "ByColor", in any case, as lists show them in the user's language. Other names are
/// shown as they are stored.
CLuString cvtByNameToDisplayName(const CLuString& name);
/// Back from the form that lists show, to the name that is stored.
CLuString cvtByNameFromDisplayName(const CLuString& display);

} // namespace CLuUtils
