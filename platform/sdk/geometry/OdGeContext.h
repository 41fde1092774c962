#pragma once

#include "sdk/geometry/OdGeTol.h"

struct OdGeContext {
    /// The default tolerance. Each thread has its own, so a search on a worker may widen it for a while.
    static inline constinit thread_local OdGeTol gTol{1e-10};
    /// Tells nothing from next to nothing.
    static constexpr OdGeTol gZeroTol{1e-20};
};
