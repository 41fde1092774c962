#pragma once

class CLuDynamicInputTracker;

/// What a value box asks of the parts of dynamic input that are not built yet. Each answers as dynamic input does
/// without that part: no saved state and no stretch input.
namespace LuDynamicInputBoxLinks {

void saveState(CLuDynamicInputTracker& tracker);
/// Reads the stretch input's flag that keeps leaving a box from locking it, then has the input refresh it.
bool takeStretchSkipLock(const CLuDynamicInputTracker& tracker);

} // namespace LuDynamicInputBoxLinks
