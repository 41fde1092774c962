#include "dyninput/offset/LuOffsetInputLinks.h"

#include "dyninput/LuDynamicInputDrawingLinks.h"

namespace LuOffsetInputLinks {

bool promptLocation(const CLuDynamicInputTracker& tracker, QPoint& location)
{
    return LuDynamicInputDrawingLinks::promptLocation(tracker, location);
}

void retrieveState(CLuDynamicInputTracker&) {}

} // namespace LuOffsetInputLinks
