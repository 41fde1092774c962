#pragma once

#include "sdk/entities/dimensions/OdDbDimension.h"

/// Of the four angles between two lines, the one in which the arc point lies.
class OdDb2LineAngularDimension : public OdDbDimension {
    ODRX_DECLARE_MEMBERS(OdDb2LineAngularDimension);

    OdGePoint3d xLine1Start() const { return point(kFirst); }
    void setXLine1Start(const OdGePoint3d& to) { setPoint(kFirst, to); }
    OdGePoint3d xLine1End() const { return point(kSecond); }
    void setXLine1End(const OdGePoint3d& to) { setPoint(kSecond, to); }
    OdGePoint3d xLine2Start() const { return point(kThird); }
    void setXLine2Start(const OdGePoint3d& to) { setPoint(kThird, to); }
    OdGePoint3d xLine2End() const { return point(kMain); }
    void setXLine2End(const OdGePoint3d& to) { setPoint(kMain, to); }
    /// On the arc, in the angle between the lines that is measured.
    OdGePoint3d arcPoint() const { return point(kFourth); }
    void setArcPoint(const OdGePoint3d& to) { setPoint(kFourth, to); }

    double measurement() const override;
    void describe(OdDbFiler& filer) override;

protected:
    Type type() const override { return kTwoLineAngular; }
    std::vector<Point> definitionPoints() const override { return {kFirst, kSecond, kThird, kMain, kFourth}; }
    OdResult buildPicture(OdDimPicture& picture) const override;
};

using OdDb2LineAngularDimensionPtr = OdSmartPtr<OdDb2LineAngularDimension>;
