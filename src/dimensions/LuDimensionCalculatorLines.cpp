// Where the dimension line of a linear dimension goes when the points it measures move: it keeps its look.

#include "dimensions/LuDimensionCalculator.h"

#include "sdk/geometry/OdGeConstants.h"
#include "sdk/geometry/OdGePlane.h"

#include <cmath>

using Calculator = CLuDimensionCalculator;

namespace {

/// The level of the new dimension line across its offset direction, as a value along that direction.
struct Offsets {
    double k1 = 0; ///< From the old first point to the old line.
    double k2 = 0; ///< From the old second point to the old line.
    double yA = 0; ///< Of the new first point.
    double yB = 0; ///< Of the new second point.
    double g1 = 0; ///< From the old first point to the new second.
    double g2 = 0; ///< From the old second point to the new first.
};

double newLevel(const Offsets& at)
{
    const double m = std::abs(at.k1) <= std::abs(at.k2) ? std::abs(at.k1) : std::abs(at.k2);
    const double h = at.yB - at.yA;
    const double besideA = h >= 0 ? at.yA + m : at.yA - m;
    if ((at.k1 < 0) != (at.k2 < 0)) {
        if (2 * m > std::abs(h))
            return std::max(at.yA, at.yB) + m;
        // Between the points, the line keeps its distance from the one it was nearer, on the side of the other.
        const bool firstWasNearer = std::abs(at.k1) <= std::abs(at.k2);
        const double besideB = h >= 0 ? at.yB - m : at.yB + m;
        return firstWasNearer ? besideA : besideB;
    }

    // The old line lay on one side of both points: did the points change ends across it?
    const double side = at.k1 >= 0 ? 1 : -1;
    const bool firstWasNearer = std::abs(at.k1) <= std::abs(at.k2);
    const double towards = firstWasNearer ? side * at.g1 : side * at.g2;
    const double away = firstWasNearer ? side * at.g2 : side * at.g1;
    const bool changedEnds = towards >= 2 * m || away <= -2 * m;
    if (changedEnds && 2 * m <= std::abs(h))
        return besideA;
    return at.k1 >= 0 ? std::max(at.yA, at.yB) + m : std::min(at.yA, at.yB) - m;
}

} // namespace

bool Calculator::calcAlignedDimLinePoint(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3,
                                         const OdGePoint3d& p4, const OdGePoint3d& p5, const OdGeVector3d& normal,
                                         OdGePoint3d& out)
{
    const OdGeVector3d along = p5 - p4;
    if (along.isZeroLength()) {
        out = p5;
        return true;
    }
    const OdGeVector3d offset = p3 - p2;
    OdGeVector3d aside = along;
    aside.rotateBy(-kHalfPi, normal);
    if (!aside.isZeroLength())
        aside.normalize();
    if (offset.crossProduct(p2 - p1).dotProduct(normal) < 0)
        aside = -aside;
    out = p5 + aside * offset.length();
    return true;
}

bool Calculator::calcRotatedDimLinePoint(const OdGePlane& plane, const OdGePoint3d& p1, const OdGePoint3d& p2,
                                         const OdGePoint3d& p3, const OdGePoint3d& p4, const OdGePoint3d& p5,
                                         double rotation, double /*unused*/, OdGePoint3d& out)
{
    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    plane.getCoordSystem(origin, xAxis, yAxis);
    const OdGeVector3d normal = plane.normal();
    const OdGeVector3d along = xAxis.rotateBy(rotation, normal);
    const OdGeVector3d across = yAxis.rotateBy(rotation, normal);
    const OdGePoint3d a = p4.project(plane, normal);
    const OdGePoint3d b = p5.project(plane, normal);

    Offsets at;
    at.k1 = across.dotProduct(p3 - p1);
    at.k2 = across.dotProduct(p3 - p2);
    const OdGePoint3d foot1 = p1 + across * at.k1;
    const OdGePoint3d foot2 = p2 + across * at.k2;
    const double fromFirst = p3.distanceTo(foot1);
    const double measured = foot2.distanceTo(foot1);
    const double ratio = measured == 0 ? fromFirst : fromFirst / measured;
    const double signedRatio = along.dotProduct(p3 - p1) < 0 ? -ratio : ratio;

    at.yA = across.dotProduct(a.asVector());
    at.yB = across.dotProduct(b.asVector());
    at.g1 = across.dotProduct(b - p1);
    at.g2 = across.dotProduct(a - p2);
    const double level = newLevel(at);
    const OdGePoint3d footA = a + across * (level - at.yA);
    const OdGePoint3d footB = b + across * (level - at.yB);
    out = measured == 0 ? footA + along * signedRatio : footA + along * (signedRatio * footB.distanceTo(footA));
    return true;
}
