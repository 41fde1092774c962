#pragma once

#include "sdk/entities/dimensions/OdDbDimension.h"

/// The angle between two points as seen from a centre, on the side where the arc point lies.
class OdDb3PointAngularDimension : public OdDbDimension {
    ODRX_DECLARE_MEMBERS(OdDb3PointAngularDimension);

    OdGePoint3d xLine1Point() const { return point(kFirst); }
    void setXLine1Point(const OdGePoint3d& to) { setPoint(kFirst, to); }
    OdGePoint3d xLine2Point() const { return point(kSecond); }
    void setXLine2Point(const OdGePoint3d& to) { setPoint(kSecond, to); }
    OdGePoint3d centerPoint() const { return point(kThird); }
    void setCenterPoint(const OdGePoint3d& to) { setPoint(kThird, to); }

    /// On the arc, in the angle that is measured.
    OdGePoint3d arcPoint() const { return point(kMain); }
    void setArcPoint(const OdGePoint3d& to) { setPoint(kMain, to); }

    double measurement() const override;
    void describe(OdDbFiler& filer) override;

protected:
    Type type() const override { return kThreePointAngular; }
    std::vector<Point> definitionPoints() const override { return {kFirst, kSecond, kThird, kMain}; }
    OdResult buildPicture(OdDimPicture& picture) const override;
};

using OdDb3PointAngularDimensionPtr = OdSmartPtr<OdDb3PointAngularDimension>;
