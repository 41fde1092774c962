#pragma once

class CLuDynamicInputTracker;
class CLuStretchInput;
class OdDbObjectId;
class QKeyEvent;
struct OdGePoint3d;

/// What the tracker's key routing and its lock look-ups ask of parts of dynamic input that are not built
/// yet, in one place: the stretch input and the saved box state. Where a part is absent, the answer is
/// the one it gives then: an input takes no key, holds no lock and takes no focus, and no state is saved.
namespace LuDynamicInputTrackerLinks {

bool processEvent(CLuStretchInput& input, QKeyEvent* event);

bool isLocked(const CLuStretchInput& input);
bool isLockedFor(const CLuStretchInput& input, const OdDbObjectId& id);
bool isLockedStrictly(CLuStretchInput& input);
bool stretchLockPoint(CLuStretchInput& input, const OdDbObjectId& id, OdGePoint3d& point);

bool catchesFocus(const CLuStretchInput& input);

/// Keeps the boxes' texts and states for after a transparent command or an expression.
void saveState(CLuDynamicInputTracker& tracker);

} // namespace LuDynamicInputTrackerLinks
