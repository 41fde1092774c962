/*
 * Gives names to the base class's points and flag for an ordinate dimension, and adds no data of
 * its own. The origin, the measured point and the leader's end are the slots kMain, kFirst and
 * kSecond, and the setters go through setPoint. The measured axis is the single flag kMeasuresX,
 * so useXAxis and useYAxis undo each other.
 */
#pragma once

#include "sdk/entities/dimensions/OdDbDimension.h"

/// How far a point lies from an origin, horizontally or vertically.
class OdDbOrdinateDimension : public OdDbDimension {
    ODRX_DECLARE_MEMBERS(OdDbOrdinateDimension);

    OdGePoint3d origin() const { return point(kMain); }
    void setOrigin(const OdGePoint3d& to) { setPoint(kMain, to); }
    /// The point whose distance from the origin is measured.
    OdGePoint3d definingPoint() const { return point(kFirst); }
    void setDefiningPoint(const OdGePoint3d& to) { setPoint(kFirst, to); }
    OdGePoint3d leaderEndPoint() const { return point(kSecond); }
    void setLeaderEndPoint(const OdGePoint3d& to) { setPoint(kSecond, to); }
    bool isUsingXAxis() const { return hasFlag(kMeasuresX); }
    void useXAxis() { setFlag(kMeasuresX, true); }
    void useYAxis() { setFlag(kMeasuresX, false); }

    double measurement() const override;
    void describe(OdDbFiler& filer) override;

protected:
    Type type() const override { return kOrdinate; }
    // Every slot that has an accessor above must be listed here.
    std::vector<Point> definitionPoints() const override { return {kFirst, kSecond, kMain}; }
    const double* directionInFile() const override { return horizontalRotationInFile(); }
    OdResult buildPicture(OdDimPicture& picture) const override;
};

using OdDbOrdinateDimensionPtr = OdSmartPtr<OdDbOrdinateDimension>;
