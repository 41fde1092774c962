#pragma once

class CLuDynamicInputTracker;
class CLuOffsetInput;
class CLuStretchInput;
class OdDbObjectId;
class QKeyEvent;
struct OdGePoint3d;

/// What the tracker's key routing and its lock look-ups ask of the offset and stretch inputs and of the saved box
/// state, in one place. Where a part is not built yet, the answer is the one it gives while it is absent: an input
/// takes no key, holds no lock and takes no focus, and no state is saved.
namespace LuDynamicInputTrackerLinks {

bool processEvent(CLuOffsetInput& input, QKeyEvent* event);
bool processEvent(CLuStretchInput& input, QKeyEvent* event);

bool isLocked(const CLuStretchInput& input);
bool isLockedFor(const CLuStretchInput& input, const OdDbObjectId& id);
bool isLockedStrictly(CLuStretchInput& input);
bool stretchLockPoint(CLuStretchInput& input, const OdDbObjectId& id, OdGePoint3d& point);

bool catchesFocus(const CLuOffsetInput& input);
bool catchesFocus(const CLuStretchInput& input);

/// Keeps the boxes' texts and states for after a transparent command or an expression.
void saveState(CLuDynamicInputTracker& tracker);

} // namespace LuDynamicInputTrackerLinks
