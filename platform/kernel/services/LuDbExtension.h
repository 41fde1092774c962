#pragma once

#include "sdk/runtime/OdArray.h"

#include <functional>

class OdDbDatabase;
class OdDbEntity;
struct OdGePoint3d;
struct OdGeVector3d;

namespace CLuDbExtension {

/// Runs a task on the main thread, the only one that may change a drawing or show a dialog, and returns when it has
/// run: at once on that thread, else once its event loop gets to it. An exception reaches the caller.
void StaticExecuteInMainThread(const std::function<void()>& task);

/// The names of the steps that undo (or redo) would take back one by one, the next one first. A mark of the user's is
/// named "*MARK*".
OdStringArray GetUndoHistory(const OdDbDatabase& database, bool redo);

/// Moves the world positions in an entity's extended data that lie at a point by an offset, as stretching that point
/// moves them; every other item stays. The entity must be open for write when it has such a position there.
void MoveXDataHidden(OdDbEntity& entity, const OdGePoint3d& point, const OdGeVector3d& offset);

} // namespace CLuDbExtension
