/*
 * Keeps its three points in the base class's slots, so each setter goes through setPoint, which
 * asserts write access and marks the picture stale.
 */
#pragma once

#include "sdk/entities/dimensions/OdDbDimension.h"

/// The distance between two points.
class OdDbAlignedDimension : public OdDbDimension {
    ODRX_DECLARE_MEMBERS(OdDbAlignedDimension);

    OdGePoint3d xLine1Point() const { return point(kFirst); }
    void setXLine1Point(const OdGePoint3d& to) { setPoint(kFirst, to); }
    OdGePoint3d xLine2Point() const { return point(kSecond); }
    void setXLine2Point(const OdGePoint3d& to) { setPoint(kSecond, to); }
    OdGePoint3d dimLinePoint() const { return point(kMain); }
    void setDimLinePoint(const OdGePoint3d& to) { setPoint(kMain, to); }

    double measurement() const override;
    void describe(OdDbFiler& filer) override;

protected:
    Type type() const override { return kAligned; }
    // The order numbers the grips in moveGripPointsAt: 0 and 1 are the measured points, 2 the
    // dimension line point, and 3 the text position.
    std::vector<Point> definitionPoints() const override { return {kFirst, kSecond, kMain}; }
    OdResult buildPicture(OdDimPicture& picture) const override;
};

using OdDbAlignedDimensionPtr = OdSmartPtr<OdDbAlignedDimension>;
