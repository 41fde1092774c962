#pragma once

#include "sdk/geometry/OdGeMatrix3d.h"

#include <optional>

/// What a transformation does to the plane of an entity.
///
/// The normal stays on the side to which the old one is taken, so a drawing that is mirrored in its own plane keeps
/// looking up, and its arcs run the other way round instead.
struct OdDbPlaneImage {
    OdGeVector3d normal;
    double scale = 1;      ///< Of lengths in the plane; the mean, if they are not all scaled alike.
    bool uniform = true;   ///< Circles stay circles.
    bool mirrored = false; ///< What ran counter-clockwise about the old normal runs clockwise about the new one.

    /// Nothing when the plane is flattened to a line.
    static std::optional<OdDbPlaneImage> of(const OdGeMatrix3d& matrix, const OdGeVector3d& normal)
    {
        constexpr double kRelativeTolerance = 1e-9;
        const OdGeVector3d xAxis = normal.perpVector();
        const OdGeVector3d u = matrix * xAxis;
        const OdGeVector3d v = matrix * normal.crossProduct(xAxis);
        const OdGeVector3d across = u.crossProduct(v);
        const double negligible = kRelativeTolerance * std::max(u.lengthSqrd(), v.lengthSqrd());
        if (!(across.length() > negligible))
            return std::nullopt;

        const bool mirrored = across.dotProduct(matrix * normal) < 0;
        const bool uniform =
            std::abs(u.lengthSqrd() - v.lengthSqrd()) <= negligible && std::abs(u.dotProduct(v)) <= negligible;
        return OdDbPlaneImage{(mirrored ? -across : across) / across.length(), std::sqrt(across.length()), uniform,
                              mirrored};
    }
};
