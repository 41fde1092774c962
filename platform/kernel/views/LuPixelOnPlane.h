#pragma once

#include "sdk/geometry/OdGePlane.h"
#include "sdk/graphics/OdGsDCPoint.h"

#include <array>

class CLuView;

namespace CLuUtils {

/// The corners of one pixel of the view, seen on a plane, in order round the pixel. False when the view looks along
/// the plane, so that the pixel does not meet it.
bool GetPixelModelSizeOnPlane(const CLuView* view, const OdGsDCPoint& pixel, const OdGePlane& plane,
                              std::array<OdGePoint3d, 4>& corners);

} // namespace CLuUtils
