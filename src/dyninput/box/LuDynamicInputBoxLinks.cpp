#include "dyninput/box/LuDynamicInputBoxLinks.h"

#include "dyninput/LuDynamicInputTracker.h"

#include <QPoint>

namespace LuDynamicInputBoxLinks {

void saveState(CLuDynamicInputTracker&) {}

bool promptLocation(const CLuDynamicInputTracker&, QPoint&)
{
    return false;
}

bool takeStretchSkipLock(const CLuDynamicInputTracker&)
{
    return false;
}

} // namespace LuDynamicInputBoxLinks
