#pragma once

#include "sdk/database/OdDbObjectId.h"

#include <QPolygonF>

class OdDbViewport;
class OdGiProjection;

/// Follows the line of a closed entity, whatever its layer and linetype.
class CLuOutlineTracer {
public:
    /// The entity's line in the projection's pixels.
    static QPolygonF Trace(OdDbObjectId entity, const OdGiProjection& projection);
    /// The outline to which a sheet's viewport is clipped, in the pixels of the sheet's projection; empty when the
    /// viewport shows all of its rectangle.
    static QPolygonF ClipOf(const OdDbViewport& viewport, const OdGiProjection& sheet);
};
