#pragma once

#include "kernel/core/LuString.h"

/// Where a user keeps things.
struct CLuProfile {
    CLuString templateFolder{};
    /// The template from which a drawing was last made; empty for none.
    CLuString lastTemplatePath{};
};
