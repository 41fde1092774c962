/*
 * Declares a linear dimension whose direction is an angle of its own rather than the line between
 * the measured points. The points are kept by the base class under its roles, kFirst and kSecond
 * for what is measured and kMain for the dimension line, so the class adds just the rotation. The
 * protected overrides give the base class the type, points, direction and picture of this kind.
 */
#pragma once

#include "sdk/entities/dimensions/OdDbDimension.h"

/// The distance between two points in a given direction.
class OdDbRotatedDimension : public OdDbDimension {
    ODRX_DECLARE_MEMBERS(OdDbRotatedDimension);

    OdGePoint3d xLine1Point() const { return point(kFirst); }
    void setXLine1Point(const OdGePoint3d& to) { setPoint(kFirst, to); }
    OdGePoint3d xLine2Point() const { return point(kSecond); }
    void setXLine2Point(const OdGePoint3d& to) { setPoint(kSecond, to); }
    OdGePoint3d dimLinePoint() const { return point(kMain); }
    void setDimLinePoint(const OdGePoint3d& to) { setPoint(kMain, to); }
    /// Of the dimension line, from the x axis of the normal's plane.
    double rotation() const { return m_rotation; }
    void setRotation(double angle);

    double measurement() const override;
    void describe(OdDbFiler& filer) override;

protected:
    Type type() const override { return kRotated; }
    std::vector<Point> definitionPoints() const override { return {kFirst, kSecond, kMain}; }
    const double* directionInFile() const override { return m_rotationInFile.held(); }
    OdResult buildPicture(OdDimPicture& picture) const override;
    void transformInPlane(const OdGeMatrix2d& matrix) override;

private:
    double m_rotation = 0;
    // Kept apart from m_rotation; directionInFile hands out what this holds, not the working
    // angle.
    FileForm<double> m_rotationInFile;
};

using OdDbRotatedDimensionPtr = OdSmartPtr<OdDbRotatedDimension>;
