#pragma once

#include "sdk/entities/dimensions/OdDbDimension.h"

/// A radius whose line has a jog and starts from a stand-in for the distant centre.
class OdDbRadialDimensionLarge : public OdDbDimension {
    ODRX_DECLARE_MEMBERS(OdDbRadialDimensionLarge);

    OdGePoint3d center() const { return point(kMain); }
    void setCenter(const OdGePoint3d& to) { setPoint(kMain, to); }
    OdGePoint3d chordPoint() const { return point(kThird); }
    void setChordPoint(const OdGePoint3d& to) { setPoint(kThird, to); }
    /// Where the line starts, in place of the centre that lies far away.
    OdGePoint3d overrideCenter() const { return point(kFirst); }
    void setOverrideCenter(const OdGePoint3d& to) { setPoint(kFirst, to); }
    /// The middle of the jog.
    OdGePoint3d jogPoint() const { return point(kSecond); }
    void setJogPoint(const OdGePoint3d& to) { setPoint(kSecond, to); }
    /// Between the jog and the line, in radians.
    double jogAngle() const { return m_jogAngle; }
    void setJogAngle(double angle);

    double measurement() const override;
    void describe(OdDbFiler& filer) override;

protected:
    Type type() const override { return kLargeRadial; }
    std::vector<Point> definitionPoints() const override { return {kMain, kThird, kFirst, kSecond}; }
    OdResult buildPicture(OdDimPicture& picture) const override;

private:
    double m_jogAngle = kPi / 4;
};

using OdDbRadialDimensionLargePtr = OdSmartPtr<OdDbRadialDimensionLarge>;
