/*
 * Builds 4x4 matrices from geometric descriptions, inverts and compares them, and carries planar
 * coordinates through a transformation. Rotation, scaling, mirroring and projection each describe
 * what happens to a vector and leave it to one helper to turn that into a matrix with a fixed
 * point. Inversion and the singularity test share one elimination. Plane systems are built from
 * the plane's axes, and convertToLocal combines them with the matrix to get a 2D one.
 */
#include "sdk/geometry/OdGeMatrix3d.h"

#include "sdk/geometry/OdGeMatrix2d.h"
#include "sdk/geometry/OdGePlane.h"

#include <algorithm>
#include <optional>

namespace {

/// The matrix that does `image` to vectors and leaves `center` where it is.
OdGeMatrix3d about(const OdGePoint3d& center, auto image)
{
    OdGeMatrix3d matrix;
    // The images of the three unit axes become the columns, so `image` must be linear.
    matrix.setCoordSystem({}, image(OdGeVector3d::kXAxis), image(OdGeVector3d::kYAxis), image(OdGeVector3d::kZAxis));
    // The translation is still zero here, so `matrix * center` is the linear part alone. Scaling
    // by 2 about (1, 0, 0) moves the center to (2, 0, 0), and the translation (-1, 0, 0) brings it
    // back.
    return matrix.setTranslation(center - matrix * center);
}

/// Gauss-Jordan elimination with partial pivoting.
std::optional<OdGeMatrix3d> inverseOf(OdGeMatrix3d matrix)
{
    // Starts as the identity and receives the same row operations as `matrix`. Once `matrix` has
    // become the identity, this is its inverse.
    OdGeMatrix3d result;
    for (int col = 0; col < 4; ++col) {
        int best = col;
        for (int row = col + 1; row < 4; ++row) {
            if (std::abs(matrix(row, col)) > std::abs(matrix(best, col)))
                best = row;
        }
        const double pivot = matrix(best, col);
        // Rejects zero, subnormal, infinite and NaN pivots before the division. There is no
        // tolerance, so a tiny but normal pivot such as 1e-100 still counts as invertible.
        if (!std::isnormal(pivot))
            return std::nullopt;
        for (int i = 0; i < 4; ++i) {
            std::swap(matrix(col, i), matrix(best, i));
            std::swap(result(col, i), result(best, i));
            matrix(col, i) /= pivot;
            result(col, i) /= pivot;
        }
        for (int row = 0; row < 4; ++row) {
            // Read before the inner loop, which overwrites this very entry. The zero for the pivot
            // row keeps it from being subtracted from itself.
            const double factor = row == col ? 0 : matrix(row, col);
            for (int i = 0; i < 4; ++i) {
                matrix(row, i) -= factor * matrix(col, i);
                result(row, i) -= factor * result(col, i);
            }
        }
    }
    return result;
}

} // namespace

OdGeMatrix3d OdGeMatrix3d::translation(const OdGeVector3d& step)
{
    return OdGeMatrix3d().setTranslation(step);
}

OdGeMatrix3d OdGeMatrix3d::rotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& center)
{
    return about(center, [&](OdGeVector3d v) { return v.rotateBy(angle, axis); });
}

OdGeMatrix3d OdGeMatrix3d::scaling(double factor, const OdGePoint3d& center)
{
    return scaling(OdGeScale3d(factor), center);
}

OdGeMatrix3d OdGeMatrix3d::scaling(const OdGeScale3d& factors, const OdGePoint3d& center)
{
    return about(center, [&](const OdGeVector3d& v) {
        return OdGeVector3d(v.x * factors.sx, v.y * factors.sy, v.z * factors.sz);
    });
}

OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGePlane& plane)
{
    // Takes away the part along the normal twice, which relies on a normal of unit length. For the
    // plane z = 5, z becomes 10 - z.
    return about(plane.pointOnPlane(),
                 [&](const OdGeVector3d& v) { return v - plane.normal() * (2 * v.dotProduct(plane.normal())); });
}

OdGeMatrix3d OdGeMatrix3d::projection(const OdGePlane& plane, const OdGeVector3d& direction)
{
    // The parallel plane through the origin keeps the zero vector at zero, which makes the
    // projection linear as `about` needs. The real plane comes back in through its point.
    const OdGePlane throughOrigin({}, plane.normal());
    return about(plane.pointOnPlane(), [&](const OdGeVector3d& v) {
        return (OdGePoint3d::kOrigin + v).project(throughOrigin, direction).asVector();
    });
}

OdGeMatrix3d OdGeMatrix3d::planeToWorld(const OdGeVector3d& normal)
{
    // The comparison is exact, so a normal that is merely close to z goes through the plane's
    // axes.
    return normal == OdGeVector3d::kZAxis ? kIdentity : planeToWorld(OdGePlane({}, normal));
}

OdGeMatrix3d OdGeMatrix3d::worldToPlane(const OdGeVector3d& normal)
{
    return normal == OdGeVector3d::kZAxis ? kIdentity : worldToPlane(OdGePlane({}, normal));
}

OdGeMatrix3d OdGeMatrix3d::planeToWorld(const OdGePlane& plane)
{
    return OdGeMatrix3d().setCoordSystem(plane.pointOnPlane(), plane.xAxis(), plane.yAxis(), plane.normal());
}

OdGeMatrix3d OdGeMatrix3d::worldToPlane(const OdGePlane& plane)
{
    const OdGeVector3d x = plane.xAxis(), y = plane.yAxis(), z = plane.normal();
    OdGeMatrix3d matrix;
    // The axes are laid out as rows here, the transpose of planeToWorld. That is its inverse
    // because the axes are perpendicular unit vectors.
    matrix.setCoordSystem({}, {x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z});
    // The origin has to be turned into plane axes first, so the linear part must be in place by
    // now.
    return matrix.setTranslation(matrix * -plane.pointOnPlane().asVector());
}

OdGeMatrix3d& OdGeMatrix3d::setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                           const OdGeVector3d& yAxis, const OdGeVector3d& zAxis)
{
    // Replaces the whole matrix, so a perspective in the fourth row is lost.
    return *this = {{{xAxis.x, yAxis.x, zAxis.x, origin.x},
                     {xAxis.y, yAxis.y, zAxis.y, origin.y},
                     {xAxis.z, yAxis.z, zAxis.z, origin.z},
                     {0, 0, 0, 1}}};
}

void OdGeMatrix3d::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                                  OdGeVector3d& zAxis) const
{
    origin = getCsOrigin();
    xAxis = getCsXAxis();
    yAxis = getCsYAxis();
    zAxis = getCsZAxis();
}

OdGeMatrix3d& OdGeMatrix3d::setTranslation(const OdGeVector3d& step)
{
    for (int row = 0; row < 3; ++row)
        entry[row][3] = step[row];
    return *this;
}

OdGeMatrix3d OdGeMatrix3d::operator*(const OdGeMatrix3d& first) const
{
    OdGeMatrix3d product;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            // A new matrix is the identity, so its ones must be cleared before summing.
            product(row, col) = 0;
            for (int i = 0; i < 4; ++i)
                product(row, col) += entry[row][i] * first(i, col);
        }
    }
    return product;
}

OdGeMatrix3d OdGeMatrix3d::inverse() const
{
    if (const auto result = inverseOf(*this))
        return *result;
    throw OdError(eDegenerateGeometry);
}

bool OdGeMatrix3d::isSingular() const
{
    return !inverseOf(*this);
}

double OdGeMatrix3d::scale() const
{
    return std::max({column(0).length(), column(1).length(), column(2).length()});
}

bool OdGeMatrix3d::isEqualTo(const OdGeMatrix3d& other, const OdGeTol& tol) const
{
    // Entries are compared one by one with an absolute tolerance, translations included.
    const auto close = [&](double a, double b) { return std::abs(a - b) <= tol.equalVector(); };
    return std::ranges::equal(entry, other.entry,
                              [&](const auto& a, const auto& b) { return std::ranges::equal(a, b, close); });
}

bool OdGeMatrix3d::isScaledOrtho(const OdGeTol& tol) const
{
    // Unit axes make the test depend on the angles and not on how long the axes are.
    const OdGeVector3d x = column(0).normal(), y = column(1).normal(), z = column(2).normal();
    return x.isPerpendicularTo(y, tol) && y.isPerpendicularTo(z, tol) && z.isPerpendicularTo(x, tol);
}

bool OdGeMatrix3d::isUniScaledOrtho(const OdGeTol& tol) const
{
    const double shortest = std::min({column(0).length(), column(1).length(), column(2).length()});
    // The allowed difference grows with the scale. Mirror images pass too, as the sign of the
    // determinant is not looked at.
    return isScaledOrtho(tol) && scale() - shortest <= tol.equalVector() * scale();
}

OdGeMatrix2d OdGeMatrix3d::convertToLocal(OdGeVector3d& normal, double& elevation) const
{
    // Takes plane coordinates to their place in space after the transformation. It must use the
    // incoming normal and elevation, which are overwritten below.
    const OdGeMatrix3d image = *this * planeToWorld(normal) * translation({0, 0, elevation});
    // The normal comes from the transformed axes, since a transformed normal need not stay
    // perpendicular under uneven scaling. Mirroring x turns the normal z into -z, and elevation 3
    // into -3. If the plane collapses to a line or point, the old normal stays.
    const OdGeVector3d imageNormal = image.getCsXAxis().crossProduct(image.getCsYAxis());
    if (!imageNormal.isZeroLength(OdGeContext::gZeroTol))
        normal = imageNormal.normal();
    const OdGeMatrix3d local = worldToPlane(normal) * image;
    elevation = local.getCsOrigin().z;
    return OdGeMatrix2d().setCoordSystem(local.getCsOrigin().convert2d(), local.getCsXAxis().convert2d(),
                                         local.getCsYAxis().convert2d());
}
