#pragma once

#include "kernel/core/LuString.h"

class CLuDynamicInputTracker;

/// What the dimension input asks of the tracker's other parts, in one place. Where such a part is not built yet, the
/// answer is the one it gives while it is absent: no saved state, and the prompt of the waiting request.
namespace LuDimensionInputLinks {

void retrieveState(CLuDynamicInputTracker& tracker);
/// The prompt that the prompt input shows; empty without a request.
CLuString promptText(const CLuDynamicInputTracker& tracker);

} // namespace LuDimensionInputLinks
