/*
 * Describes a radius by two base class points, the centre in kMain and the chord point in kThird,
 * plus a leader length stored here.
 */
#pragma once

#include "sdk/entities/dimensions/OdDbDimension.h"

/// The radius of a circle or an arc.
class OdDbRadialDimension : public OdDbDimension {
    ODRX_DECLARE_MEMBERS(OdDbRadialDimension);

    OdGePoint3d center() const { return point(kMain); }
    void setCenter(const OdGePoint3d& to) { setPoint(kMain, to); }
    OdGePoint3d chordPoint() const { return point(kThird); }
    void setChordPoint(const OdGePoint3d& to) { setPoint(kThird, to); }
    double leaderLength() const { return m_leaderLength; }
    void setLeaderLength(double length);

    double measurement() const override;
    void describe(OdDbFiler& filer) override;

protected:
    Type type() const override { return kRadial; }
    // The slots kFirst and kSecond have no meaning for this dimension and are left out.
    std::vector<Point> definitionPoints() const override { return {kMain, kThird}; }
    void transformInPlane(const OdGeMatrix2d& matrix) override;
    OdResult buildPicture(OdDimPicture& picture) const override;

private:
    // A plain number rather than a definition point, so definitionPoints does not cover it.
    double m_leaderLength = 0;
};

using OdDbRadialDimensionPtr = OdSmartPtr<OdDbRadialDimension>;
