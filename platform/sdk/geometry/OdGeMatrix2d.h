#pragma once

#include "sdk/geometry/OdGePoint2d.h"

/// An affine transformation of the plane. It acts on columns: in `a * b`, b is applied first.
struct OdGeMatrix2d {
    double entry[2][3] = {{1, 0, 0}, {0, 1, 0}};

    static const OdGeMatrix2d kIdentity;

    static OdGeMatrix2d translation(const OdGeVector2d& step);
    static OdGeMatrix2d scaling(double factor, const OdGePoint2d& center = {});
    OdGeMatrix2d& setCoordSystem(const OdGePoint2d& origin, const OdGeVector2d& xAxis, const OdGeVector2d& yAxis);

    bool operator==(const OdGeMatrix2d&) const = default;
    OdGeMatrix2d operator*(const OdGeMatrix2d& first) const;
    OdGeVector2d operator*(const OdGeVector2d& v) const
    {
        return {entry[0][0] * v.x + entry[0][1] * v.y, entry[1][0] * v.x + entry[1][1] * v.y};
    }
    OdGePoint2d operator*(const OdGePoint2d& point) const
    {
        return OdGePoint2d(entry[0][2], entry[1][2]) + *this * point.asVector();
    }

    double det() const { return entry[0][0] * entry[1][1] - entry[0][1] * entry[1][0]; }
    /// Throws eDegenerateGeometry when there is none.
    OdGeMatrix2d inverse() const;
};

inline constexpr OdGeMatrix2d OdGeMatrix2d::kIdentity{};
