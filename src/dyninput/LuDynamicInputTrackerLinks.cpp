#include "dyninput/LuDynamicInputTrackerLinks.h"

#include "dyninput/stretch/LuStretchInput.h"
#include "sdk/geometry/OdGePoint3d.h"

namespace LuDynamicInputTrackerLinks {

bool processEvent(CLuStretchInput&, QKeyEvent*)
{
    return false;
}

bool isLocked(const CLuStretchInput&)
{
    return false;
}

bool isLockedFor(const CLuStretchInput&, const OdDbObjectId&)
{
    return false;
}

bool isLockedStrictly(CLuStretchInput& input)
{
    return input.isLockedStrictly();
}

bool stretchLockPoint(CLuStretchInput&, const OdDbObjectId&, OdGePoint3d&)
{
    return false;
}

bool catchesFocus(const CLuStretchInput&)
{
    return false;
}

void saveState(CLuDynamicInputTracker&) {}

} // namespace LuDynamicInputTrackerLinks
