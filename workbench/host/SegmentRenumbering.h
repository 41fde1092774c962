#pragma once

#include "sdk/database/OdDbObjectId.h"

#include <functional>

namespace workbench {

// The fillet and chamfer engines leave it to their host to give associative dimensions the new numbers of a polyline's
// segments. Each of these runs an edit and then does so; for any entity but a polyline it only runs the edit.

/// For an edit that makes corners within the polyline.
void editCornersOf(OdDbObjectId polyline, const std::function<void()>& edit);
/// For an edit that joins a line to one of its ends.
void editEndOf(OdDbObjectId polyline, const std::function<void()>& edit);

} // namespace workbench
