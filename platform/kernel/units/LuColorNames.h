#pragma once

#include "kernel/core/LuString.h"

class OdCmColor;

namespace CLuUtils {

/// As lists show it: "ByLayer", "Red", "Color 42" or "10,20,30".
CLuString ColorToDisplayString(const OdCmColor& color);

} // namespace CLuUtils
