#pragma once

#include "sdk/entities/dimensions/OdDbDimAssocFollowPE.h"

class OdDbDimension;

/// Makes associative dimensions follow the geometry they measure: when that changes, each dimension takes its points
/// from the geometry again and places its dimension line as it was placed relative to them.
///
/// Inside a transaction the dimensions follow when the outermost one ends, so that a dimension moved together with
/// its geometry is not moved twice. The host installs it once, for every drawing.
class CLuDimAssocFollower : public OdDbDimAssocFollowPE {
public:
    static void Install();
    static void Uninstall();

    void geometryChanged(OdDbDimAssoc& association, const OdDbObject& geometry) override;

    /// Gives the association's dimension the points of its geometry now. The association must be open for write; it
    /// loses the points that no longer evaluate, and is erased with the last. False when the dimension is none that
    /// follows, or nothing changed.
    static bool Follow(OdDbDimAssoc& association);
};
