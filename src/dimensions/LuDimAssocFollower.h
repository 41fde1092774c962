#pragma once

#include "sdk/entities/dimensions/OdDbDimAssocFollowPE.h"
#include "sdk/geometry/OdGePoint3d.h"

#include <array>
#include <optional>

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

    /// A dimension's definition points by the slot of its association that ties each.
    using SlotPoints = std::array<OdGePoint3d, 4>;

    /// The definition points that the dimension keeps in its slots; none for a kind of dimension that does not follow.
    static std::optional<SlotPoints> PointsOf(const OdDbDimension& dimension);

    /// After an edit of the dimension itself, such as a dragged grip, lets go of each tied point that the edit took
    /// from where it was (`before`) to where its geometry does not put it: else the next change of that geometry
    /// would take the point back and the edit would be lost. The association goes with its last point. The
    /// dimension may be open for write.
    static void LetGoOfMovedPoints(const OdDbDimension& dimension, const SlotPoints& before);
};
