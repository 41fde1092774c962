#pragma once

#include "kernel/core/LuString.h"

namespace CLuUtilsBase {

/// The login name of the user; empty when the system does not tell.
inline CLuString getUserName()
{
    return qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
}

} // namespace CLuUtilsBase
