#pragma once

#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/geometry/OdGeScale3d.h"

/// A transformation of space. It acts on columns: in `a * b`, b is applied first. Points are divided by their fourth
/// coordinate, so it can also be a perspective.
struct OdGeMatrix3d {
    double entry[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static const OdGeMatrix3d kIdentity;

    static OdGeMatrix3d translation(const OdGeVector3d& step);
    static OdGeMatrix3d rotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& center = {});
    static OdGeMatrix3d scaling(double factor, const OdGePoint3d& center = {});
    static OdGeMatrix3d scaling(const OdGeScale3d& factors, const OdGePoint3d& center = {});
    static OdGeMatrix3d mirroring(const OdGePlane& plane);
    /// Flattens space onto a plane along a direction.
    static OdGeMatrix3d projection(const OdGePlane& plane, const OdGeVector3d& direction);
    /// The system at the world origin whose axes follow from the normal by the arbitrary-axis rule.
    static OdGeMatrix3d planeToWorld(const OdGeVector3d& normal);
    static OdGeMatrix3d worldToPlane(const OdGeVector3d& normal);
    /// The plane's own origin and axes.
    static OdGeMatrix3d planeToWorld(const OdGePlane& plane);
    static OdGeMatrix3d worldToPlane(const OdGePlane& plane);

    OdGeMatrix3d& setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
                                 const OdGeVector3d& zAxis);
    void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis, OdGeVector3d& zAxis) const;
    OdGePoint3d getCsOrigin() const { return {entry[0][3], entry[1][3], entry[2][3]}; }
    OdGeVector3d getCsXAxis() const { return column(0); }
    OdGeVector3d getCsYAxis() const { return column(1); }
    OdGeVector3d getCsZAxis() const { return column(2); }
    /// Replaces the translation and keeps the rest.
    OdGeMatrix3d& setTranslation(const OdGeVector3d& step);

    bool operator==(const OdGeMatrix3d&) const = default;
    double operator()(int row, int col) const { return entry[row][col]; }
    double& operator()(int row, int col) { return entry[row][col]; }
    OdGeMatrix3d operator*(const OdGeMatrix3d& first) const;
    OdGeMatrix3d& operator*=(const OdGeMatrix3d& first) { return *this = *this * first; }
    OdGeVector3d operator*(const OdGeVector3d& v) const { return column(0) * v.x + column(1) * v.y + column(2) * v.z; }
    OdGePoint3d operator*(const OdGePoint3d& point) const
    {
        const OdGePoint3d image = getCsOrigin() + *this * point.asVector();
        const double w = entry[3][0] * point.x + entry[3][1] * point.y + entry[3][2] * point.z + entry[3][3];
        return w == 1 || w == 0 ? image : image / w;
    }

    /// Throws eDegenerateGeometry when the matrix is singular.
    OdGeMatrix3d inverse() const;
    OdGeMatrix3d& invert() { return *this = inverse(); }
    bool isSingular() const;
    /// Of the three axes; negative for a mirror image.
    double det() const { return column(0).crossProduct(column(1)).dotProduct(column(2)); }
    /// The length of the longest axis.
    double scale() const;
    bool isEqualTo(const OdGeMatrix3d& other, const OdGeTol& tol = OdGeContext::gTol) const;
    /// The axes stay at right angles.
    bool isScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;
    /// The axes stay at right angles and equally long, so shapes keep their form.
    bool isUniScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;
    /// What the matrix does to coordinates in the plane of `normal` and `elevation`. Both become those of the plane's
    /// image.
    OdGeMatrix2d convertToLocal(OdGeVector3d& normal, double& elevation) const;

private:
    OdGeVector3d column(int index) const { return {entry[0][index], entry[1][index], entry[2][index]}; }
};

inline constexpr OdGeMatrix3d OdGeMatrix3d::kIdentity{};
