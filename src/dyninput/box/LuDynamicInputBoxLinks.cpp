/*
 * Passes a value box's requests on to the tracker, and takes a null stretch input to mean there is
 * no lock to skip.
 */
#include "dyninput/box/LuDynamicInputBoxLinks.h"

#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/stretch/LuStretchInput.h"

namespace LuDynamicInputBoxLinks {

void saveState(CLuDynamicInputTracker& tracker)
{
    tracker.saveState();
}

bool takeStretchSkipLock(const CLuDynamicInputTracker& tracker)
{
    CLuStretchInput* stretch = tracker.stretchInput();
    if (!stretch)
        return false;
    // Read before the refresh, which may change it.
    const bool skip = stretch->isSkipTabLock();
    stretch->skipTabLockEvent();
    return skip;
}

} // namespace LuDynamicInputBoxLinks
