#pragma once

class CLuDynamicInputTracker;

/// What the offset input asks of the tracker, in one place. Where that part of the tracker is not built yet, the
/// answer is the one it gives while the part is absent: no saved boxes.
namespace LuOffsetInputLinks {

/// Gives the boxes back the states that were saved before a nested request.
void retrieveState(CLuDynamicInputTracker& tracker);

} // namespace LuOffsetInputLinks
