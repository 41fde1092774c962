#pragma once

#include "sdk/entities/dimensions/OdDbDimension.h"

/// Of the four angles between two lines, the one in which the arc point lies.
class OdDb2LineAngularDimension : public OdDbDimension {
    ODRX_DECLARE_MEMBERS(OdDb2LineAngularDimension);

    double measurement() const override;
    void describe(OdDbFiler& filer) override;

protected:
    Type type() const override { return kTwoLineAngular; }
    std::vector<Point> definitionPoints() const override { return {kFirst, kSecond, kThird, kMain, kFourth}; }
};

using OdDb2LineAngularDimensionPtr = OdSmartPtr<OdDb2LineAngularDimension>;
