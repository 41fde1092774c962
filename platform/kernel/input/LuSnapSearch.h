#pragma once

#include "kernel/input/LuOsnapPoint.h"

class CLuView;

/// The best snap point, in the given bits of OSMODE, of the entities within the aperture round a pixel.
/// Perpendiculars and tangents come from `lastPoint`. A running snap takes only points under the cursor, but for
/// centres, perpendiculars and tangents, which lie away from the entity's outline where the cursor touches it; a
/// snap that the user asked for by name takes any point of a touched entity.
std::optional<CLuOsnapPoint> luFindSnapPoint(const CLuView& view, const QPointF& pixel, int modes,
                                             const OdGePoint3d& lastPoint, bool asked = false);
