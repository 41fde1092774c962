/*
 * Hands the restore call straight on to the tracker passed in.
 */
#include "dyninput/offset/LuOffsetInputLinks.h"

#include "dyninput/LuDynamicInputTracker.h"

namespace LuOffsetInputLinks {

void retrieveState(CLuDynamicInputTracker& tracker)
{
    tracker.retrieveState();
}

} // namespace LuOffsetInputLinks
