#pragma once

#include "sdk/database/OdDbEntity.h"

class OdDbViewport;

/// The rectangle of a viewport on its sheet, as a closed polyline in no drawing. A viewport clipped by an entity of
/// its own shows that entity instead, which this does not look at.
OdDbEntityPtr viewportRectangle(const OdDbViewport& viewport);
