#pragma once

#include "sdk/database/OdDbFullSubentPath.h"
#include "sdk/geometry/OdGePoint3d.h"

/// Something found under the cursor.
struct CLuPick {
    /// The entity of the view's block first, then those nested in it, down to the one that was hit.
    OdDbObjectIdArray path;
    /// The part of the innermost entity; 0 for the whole.
    OdGsMarker marker = 0;
    /// The world point of the drawn shape that looks nearest to the cursor. On a curve it lies on a chord.
    OdGePoint3d point;
    /// In pixels.
    double distance = 0;

    OdDbObjectId GetEntityId() const { return path.first(); }
    OdDbFullSubentPath GetSubentPath() const
    {
        return OdDbFullSubentPath(path, marker ? OdDbSubentId(OdDb::kEdgeSubentType, marker) : OdDbSubentId());
    }
};
