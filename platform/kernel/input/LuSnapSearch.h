#pragma once

#include "kernel/input/LuOsnapPoint.h"

#include "sdk/geometry/OdGeCurve3d.h"

#include <vector>

class CLuView;

/// The best snap point, in the given bits of OSMODE, of the entities within the aperture round a pixel.
/// Perpendiculars and tangents come from `lastPoint`. A running snap takes only points under the cursor, but for
/// centres, perpendiculars and tangents, which lie away from the entity's outline where the cursor touches it; a
/// snap that the user asked for by name takes any point of a touched entity.
std::optional<CLuOsnapPoint> luFindSnapPoint(const CLuView& view, const QPointF& pixel, int modes,
                                             const OdGePoint3d& lastPoint, bool asked = false);

/// The stretches of a bounded curve that pass within `reach` pixels of a pixel of the view, each with a little more on
/// either side, in the curve's order: only there can an intersection under the cursor lie. An unbounded curve is given
/// whole.
std::vector<OdGeInterval> luStretchesNear(const OdGeCurve3d& curve, const CLuView& view, const QPointF& pixel,
                                          double reach);
