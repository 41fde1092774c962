#pragma once

#include "sdk/entities/dimensions/OdDbDimension.h"

/// A radius whose line has a jog and starts from a stand-in for the distant centre.
class OdDbRadialDimensionLarge : public OdDbDimension {
    ODRX_DECLARE_MEMBERS(OdDbRadialDimensionLarge);

    OdGePoint3d center() const { return point(kMain); }
    void setCenter(const OdGePoint3d& to) { setPoint(kMain, to); }
    OdGePoint3d chordPoint() const { return point(kThird); }

    double measurement() const override;
    void describe(OdDbFiler& filer) override;

protected:
    Type type() const override { return kLargeRadial; }
    std::vector<Point> definitionPoints() const override { return {kMain, kThird, kFirst, kSecond}; }

private:
    double m_jogAngle = 0;
};

using OdDbRadialDimensionLargePtr = OdSmartPtr<OdDbRadialDimensionLarge>;
