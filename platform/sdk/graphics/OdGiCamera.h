#pragma once

#include "sdk/geometry/OdGeExtents3d.h"
#include "sdk/geometry/OdGeMatrix3d.h"

/// From where a drawing is seen, and how much of it.
///
/// Eye coordinates have their origin at the target, x to the right, y upwards and z towards the viewer. The field is
/// measured in the plane of the target.
struct OdGiCamera {
    OdGePoint3d position{0, 0, 1};
    OdGePoint3d target;
    OdGeVector3d upVector = OdGeVector3d::kYAxis;
    double fieldWidth = 1;
    double fieldHeight = 1;
    bool perspective = false;

    bool operator==(const OdGiCamera&) const = default;

    /// From the target to the eye.
    OdGeVector3d direction() const { return position - target; }
    OdGeMatrix3d eyeToWorld() const;
    OdGeMatrix3d worldToEye() const;
    /// Everything is finite, and the direction and the field are large enough to compute with.
    bool isValid() const;

    /// Moves the eye and the target by a step in eye coordinates.
    void dolly(const OdGeVector3d& step);
    /// A factor above 1 enlarges.
    void zoom(double factor);
    /// Shows a box in eye coordinates, with a field `margin` times its size. A box of no size is only centred.
    void fit(const OdGeExtents3d& eyeBox, double margin = 1);
};
