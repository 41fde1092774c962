/*
 * Keeps both chord points in slots of the base class, so that setting either marks the picture
 * stale; the leader length is a member of its own.
 */
#pragma once

#include "sdk/entities/dimensions/OdDbDimension.h"

/// The diameter of a circle or an arc.
class OdDbDiametricDimension : public OdDbDimension {
    ODRX_DECLARE_MEMBERS(OdDbDiametricDimension);

    OdGePoint3d chordPoint() const { return point(kThird); }
    void setChordPoint(const OdGePoint3d& to) { setPoint(kThird, to); }
    OdGePoint3d farChordPoint() const { return point(kMain); }
    void setFarChordPoint(const OdGePoint3d& to) { setPoint(kMain, to); }
    double leaderLength() const { return m_leaderLength; }
    void setLeaderLength(double length);

    double measurement() const override;
    void describe(OdDbFiler& filer) override;

protected:
    Type type() const override { return kDiametric; }
    // Grips follow this order: 0 is the chord point, 1 the far one, and 2 the text position.
    std::vector<Point> definitionPoints() const override { return {kThird, kMain}; }
    // Called by subTransformBy after it has moved the points, for values kept outside them.
    void transformInPlane(const OdGeMatrix2d& matrix) override;
    OdResult buildPicture(OdDimPicture& picture) const override;

private:
    double m_leaderLength = 0;
};

using OdDbDiametricDimensionPtr = OdSmartPtr<OdDbDiametricDimension>;
