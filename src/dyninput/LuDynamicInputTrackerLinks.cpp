#include "dyninput/LuDynamicInputTrackerLinks.h"

#include "dyninput/LuDynamicInputTracker.h"

#include "dyninput/stretch/LuStretchInput.h"
#include "sdk/geometry/OdGePoint3d.h"

namespace LuDynamicInputTrackerLinks {

bool processEvent(CLuStretchInput& input, QKeyEvent* event)
{
    return input.processEvent(event);
}

bool isLocked(const CLuStretchInput& input)
{
    return input.isLocked();
}

bool isLockedFor(const CLuStretchInput& input, const OdDbObjectId& id)
{
    return input.isLocked(id);
}

bool isLockedStrictly(CLuStretchInput& input)
{
    return input.isLockedStrictly();
}

bool stretchLockPoint(CLuStretchInput& input, const OdDbObjectId& id, OdGePoint3d& point)
{
    return input.getLockPoint(id, point);
}

bool catchesFocus(const CLuStretchInput& input)
{
    return input.isEditorAvailableToCatchFocus();
}

void saveState(CLuDynamicInputTracker& tracker)
{
    tracker.saveState();
}

} // namespace LuDynamicInputTrackerLinks
