#include "dyninput/offset/LuOffsetInputLinks.h"

namespace LuOffsetInputLinks {

void retrieveState(CLuDynamicInputTracker&) {}

} // namespace LuOffsetInputLinks
