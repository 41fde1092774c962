#pragma once

#include "sdk/geometry/OdGeExtents2d.h"

class CLuView;

namespace CLuUtils {

/// The part of the world that the view shows, on the plane through its target that faces the eye: the box of the
/// view's corners there, in world coordinates. `eyeExtents`, when given, receives the same corners in the view's eye
/// coordinates. Both are added to. False, with nothing added, without a view, for an empty view or for corners that
/// the eye does not see on that plane.
bool GetViewportExtents(const CLuView* view, OdGeExtents2d* eyeExtents, OdGeExtents3d& extents);
/// Whether the point shows in the view's rectangle, grown (or shrunk) about its centre by `factor`.
bool IsPointInsideViewport(const CLuView* view, const OdGePoint3d& point, double factor);

} // namespace CLuUtils
