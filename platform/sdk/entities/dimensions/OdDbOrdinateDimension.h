#pragma once

#include "sdk/entities/dimensions/OdDbDimension.h"

/// How far a point lies from an origin, horizontally or vertically.
class OdDbOrdinateDimension : public OdDbDimension {
    ODRX_DECLARE_MEMBERS(OdDbOrdinateDimension);

    OdGePoint3d origin() const { return point(kMain); }
    void setOrigin(const OdGePoint3d& to) { setPoint(kMain, to); }
    bool isUsingXAxis() const { return hasFlag(kMeasuresX); }
    void useXAxis() { setFlag(kMeasuresX, true); }

    double measurement() const override;
    void describe(OdDbFiler& filer) override;

protected:
    Type type() const override { return kOrdinate; }
    std::vector<Point> definitionPoints() const override { return {kFirst, kSecond, kMain}; }
};

using OdDbOrdinateDimensionPtr = OdSmartPtr<OdDbOrdinateDimension>;
