#pragma once

#include "kernel/input/LuOsnapPoint.h"

class CLuView;

/// The best snap point, in the given bits of OSMODE, of the entities within the aperture round a pixel.
/// Perpendiculars and tangents come from `lastPoint`.
std::optional<CLuOsnapPoint> luFindSnapPoint(const CLuView& view, const QPointF& pixel, int modes,
                                             const OdGePoint3d& lastPoint);
