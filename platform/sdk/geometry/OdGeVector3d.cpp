/*
 * Works out angles, perpendiculars, projections and rotations of space vectors. perpVector and
 * orthoProject are what OdGePlane builds its axes with, while angleOnPlane reads those axes back.
 * The direction tests compare unit vectors, so their tolerance applies to the sine or cosine of
 * the angle, not to lengths.
 */
#include "sdk/geometry/OdGeVector3d.h"

#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGePlane.h"

double OdGeVector3d::angleTo(const OdGeVector3d& other) const
{
    // Adding zero turns a negative zero, which would give pi, into a positive one.
    return std::atan2(crossProduct(other).length(), dotProduct(other) + 0.0);
}

double OdGeVector3d::angleTo(const OdGeVector3d& other, const OdGeVector3d& reference) const
{
    // Directions that differ only by rounding must not come out a full turn apart.
    constexpr double kRounding = 1e-14;
    const double angle = angleTo(other);
    // The cross product points against reference when the turn is clockwise as seen from its tip.
    // From x to y about -z the plain angle is pi / 2 and the result 3 pi / 2.
    return angle > kRounding && crossProduct(other).dotProduct(reference) < 0 ? kTwoPi - angle : angle;
}

double OdGeVector3d::angleOnPlane(const OdGePlane& plane) const
{
    // Uses the two in-plane components, so the part along the plane's normal has no effect.
    return OdGeVector2d(dotProduct(plane.xAxis()), dotProduct(plane.yAxis())).angle();
}

OdGeVector3d& OdGeVector3d::normalize(const OdGeTol& tol, OdGe::ErrorCondition& status)
{
    // Judged first, because normalize replaces the vector whose length is being tested.
    status = isZeroLength(tol) ? OdGe::kZeroLength : OdGe::kOk;
    return normalize(tol);
}

OdGeVector3d OdGeVector3d::perpVector() const
{
    constexpr double kNearPole = 1.0 / 64;
    if (isZeroLength(OdGeContext::gZeroTol))
        return kXAxis;
    const OdGeVector3d unit = normal();
    // Close to the z axis the product with z would almost vanish and its direction would be
    // unstable, so y is used there. (0,0,1) gives (1,0,0), while (1,0,0) gives (0,1,0).
    const bool nearPole = std::abs(unit.x) < kNearPole && std::abs(unit.y) < kNearPole;
    return (nearPole ? kYAxis : kZAxis).crossProduct(unit).normal();
}

OdGeVector3d OdGeVector3d::orthoProject(const OdGeVector3d& planeNormal) const
{
    const OdGeVector3d unit = planeNormal.normal();
    // With a normal of (0,0,5), (1,2,3) becomes (1,2,0). A zero normal takes nothing away.
    return *this - unit * dotProduct(unit);
}

OdGeVector3d& OdGeVector3d::rotateBy(double angle, const OdGeVector3d& axis)
{
    if (axis.isZeroLength(OdGeContext::gZeroTol))
        return *this;
    const OdGeVector3d unit = axis.normal();
    const OdGeVector3d along = unit * dotProduct(unit);
    // The part along the axis stays, and the rest turns by the right-hand rule. The cross product
    // can take the whole vector, as its part along the axis contributes nothing.
    return *this = along + (*this - along) * std::cos(angle) + unit.crossProduct(*this) * std::sin(angle);
}

OdGeVector3d& OdGeVector3d::transformBy(const OdGeMatrix3d& matrix)
{
    return *this = matrix * *this;
}

bool OdGeVector3d::isParallelTo(const OdGeVector3d& other, const OdGeTol& tol) const
{
    return !isZeroLength(tol) && !other.isZeroLength(tol) && normal().crossProduct(other.normal()).isZeroLength(tol);
}

bool OdGeVector3d::isCodirectionalTo(const OdGeVector3d& other, const OdGeTol& tol) const
{
    return isParallelTo(other, tol) && dotProduct(other) > 0;
}

bool OdGeVector3d::isPerpendicularTo(const OdGeVector3d& other, const OdGeTol& tol) const
{
    return !isZeroLength(tol) && !other.isZeroLength(tol) &&
           std::abs(normal().dotProduct(other.normal())) <= tol.equalVector();
}
