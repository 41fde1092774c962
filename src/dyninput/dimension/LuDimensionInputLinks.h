#pragma once

#include "kernel/core/LuString.h"

class CLuDynamicInputTracker;

/// What the dimension input asks of the tracker's other parts, in one place. Where such a part is not built yet, the
/// answer is the one it gives while it is absent: no keywords and no saved state; the prompt is that of the waiting
/// request.
namespace LuDimensionInputLinks {

bool isKeyword(CLuDynamicInputTracker& tracker, const CLuString& text);
void retrieveState(CLuDynamicInputTracker& tracker);
/// Empty without a request.
CLuString promptText(const CLuDynamicInputTracker& tracker);

} // namespace LuDimensionInputLinks
