#pragma once

#include "sdk/geometry/OdGeMatrix3d.h"

class OdDbFiler;

/// A user coordinate system, in world terms.
struct OdDbUcs {
    OdGePoint3d origin;
    OdGeVector3d xAxis = OdGeVector3d::kXAxis;
    OdGeVector3d yAxis = OdGeVector3d::kYAxis;

    OdGeVector3d zAxis() const { return xAxis.crossProduct(yAxis); }
    OdGeMatrix3d toWorld() const { return OdGeMatrix3d().setCoordSystem(origin, xAxis, yAxis, zAxis()); }
    /// With unit axes at right angles; axes that span no plane give way to some that do.
    OdDbUcs squared() const;
    bool operator==(const OdDbUcs&) const = default;

    /// One of the six that look from the drawing's sides (OdDb::OrthographicView), relative to another system, at the
    /// origin given. Any other number gives the other system's axes.
    static OdDbUcs orthographic(int view, const OdDbUcs& base, const OdGePoint3d& origin);

    /// The origin under `code`, the axes under the two codes that follow.
    void describe(OdDbFiler& filer, int code);
};
