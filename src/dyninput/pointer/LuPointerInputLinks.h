#pragma once

#include "kernel/core/LuString.h"

class CLuDynamicInputTracker;
struct OdGePoint3d;
struct OdGeVector3d;

/// What the pointer input asks of the tracker's other parts, in one place. Where such a part is not built yet, the
/// answer is the one it gives while it is absent: the saved box state is not kept yet.
namespace LuPointerInputLinks {

/// The drawing's elevation lifts points off the plane, so they get a third coordinate box.
bool hasElevation(const CLuDynamicInputTracker& tracker);
bool insideHover(const CLuDynamicInputTracker& tracker);
bool keywordMenuShown(const CLuDynamicInputTracker& tracker);
void showKeywordList(CLuDynamicInputTracker& tracker, bool show);
bool isKeyword(CLuDynamicInputTracker& tracker, const CLuString& text);
bool isSnapOverride(CLuDynamicInputTracker& tracker, const CLuString& text);
/// The prompt's default value as plain text; empty without one.
CLuString defaultValue(const CLuDynamicInputTracker& tracker);
/// Empty without a prompt.
CLuString promptText(const CLuDynamicInputTracker& tracker);
void clearErrorPrompt(CLuDynamicInputTracker& tracker);
void saveState(CLuDynamicInputTracker& tracker);
void retrieveState(CLuDynamicInputTracker& tracker);
/// The point of the grip under the cursor; false when there is none.
bool hoveredGripPoint(const CLuDynamicInputTracker& tracker, OdGePoint3d& point);
/// The centre and the axis of the ellipse that an elliptical-arc command draws; zero while none is known.
void ellipse(const CLuDynamicInputTracker& tracker, OdGePoint3d& centre, OdGeVector3d& axis);

} // namespace LuPointerInputLinks
