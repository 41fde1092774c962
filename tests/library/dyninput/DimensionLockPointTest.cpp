#include "dyninput/dimension/LuDimensionLockPoint.h"

#include <gmock/gmock.h>

#include "sdk/geometry/OdGeConstants.h"

namespace {

constexpr double kTolerance = 1e-9;

double degrees(double value)
{
    return value * kPi / 180;
}

MATCHER_P3(IsPoint, x, y, z, "")
{
    *result_listener << "(" << arg.x << ", " << arg.y << ", " << arg.z << ")";
    return std::abs(arg.x - x) < 1e-4 && std::abs(arg.y - y) < 1e-4 && std::abs(arg.z - z) < 1e-4;
}

const CLuDimensionPlane kWorldPlane(OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis));

CLuDimensionLock lockFrom(const OdGePoint3d& base, const OdGePoint3d& current)
{
    return {.base = base, .current = current};
}

OdGePoint3d lockPoint(const CLuDimensionPlane& plane, const CLuDimensionLock& lock)
{
    CLuDimensionHalfTurn halfTurn;
    return dimensionLockPoint(plane, lock, halfTurn);
}

TEST(DimensionLockPoint, ALockedLengthLiesAlongTheCursor)
{
    CLuDimensionLock lock = lockFrom({0, 0, 0}, {6, 8, 0});
    lock.length = CLuDimensionValue{5, true};
    lock.angle = CLuDimensionValue{degrees(10), false};
    EXPECT_THAT(lockPoint(kWorldPlane, lock), IsPoint(3, 4, 0));

    lock.current = {3, 4, 0};
    EXPECT_THAT(lockPoint(kWorldPlane, lock), IsPoint(3, 4, 0));
}

TEST(DimensionLockPoint, ALockedAngleKeepsTheCursorsDistance)
{
    CLuDimensionLock lock = lockFrom({0, 0, 0}, {0, 10, 0});
    lock.length = CLuDimensionValue{3, false};
    lock.angle = CLuDimensionValue{degrees(45), true};
    EXPECT_THAT(lockPoint(kWorldPlane, lock), IsPoint(7.0711, 7.0711, 0));
}

TEST(DimensionLockPoint, BothLockedFixTheRelativePolarPoint)
{
    CLuDimensionLock lock = lockFrom({1, 2, 0}, {40, -3, 0});
    lock.length = CLuDimensionValue{10, true};
    lock.angle = CLuDimensionValue{degrees(30), true};
    EXPECT_THAT(lockPoint(kWorldPlane, lock), IsPoint(1 + 10 * std::cos(degrees(30)), 2 + 5, 0));
}

TEST(DimensionLockPoint, OrthoLetsTheCursorLeadALockedAngle)
{
    CLuDimensionLock lock = lockFrom({0, 0, 0}, {0, 7, 0});
    lock.orthoSnap = true;
    lock.angle = CLuDimensionValue{degrees(45), true};
    EXPECT_THAT(lockPoint(kWorldPlane, lock), IsPoint(0, 7, 0));
    lock.length = CLuDimensionValue{5, true};
    EXPECT_THAT(lockPoint(kWorldPlane, lock), IsPoint(0, 7, 0));
}

TEST(DimensionLockPoint, NothingLockedGivesTheOrigin)
{
    CLuDimensionLock lock = lockFrom({5, 5, 0}, {6, 8, 0});
    lock.length = CLuDimensionValue{5, false};
    lock.angle = CLuDimensionValue{degrees(45), false};
    EXPECT_THAT(lockPoint(kWorldPlane, lock), IsPoint(0, 0, 0));
}

// The first time a negative length is locked the point turns half a turn; the angle box then shows the turned
// angle, its smaller side, so later updates turn the angle back instead.
TEST(DimensionLockPoint, ANegativeLengthTurnsThePointOnceAndThenTheAngle)
{
    CLuDimensionHalfTurn halfTurn;
    CLuDimensionLock lock = lockFrom({0, 0, 0}, {3, 3, 0});
    lock.length = CLuDimensionValue{-5, true};
    lock.angle = CLuDimensionValue{degrees(30), true};
    lock.angleBelowPi = true;
    EXPECT_THAT(dimensionLockPoint(kWorldPlane, lock, halfTurn),
                IsPoint(5 * std::cos(degrees(210)), 5 * std::sin(degrees(210)), 0));
    EXPECT_TRUE(halfTurn.flipped);
    EXPECT_TRUE(halfTurn.belowPi);

    // The box now reads 150 degrees, the smaller angle to the turned point: the point stays where it was.
    lock.angle->value = degrees(150);
    EXPECT_THAT(dimensionLockPoint(kWorldPlane, lock, halfTurn),
                IsPoint(5 * std::cos(degrees(210)), 5 * std::sin(degrees(210)), 0));

    CLuDimensionHalfTurn above{.flipped = true, .belowPi = false};
    lock.angle->value = degrees(200);
    EXPECT_THAT(dimensionLockPoint(kWorldPlane, lock, above),
                IsPoint(5 * std::cos(degrees(200)), 5 * std::sin(degrees(200)), 0));
}

struct TurnedPlaneCase {
    const char* name;
    OdGePlane plane;
    OdGePoint3d base;
    double length;
    double angle;
    OdGePoint3d expected;
};

// Lengths and angles are laid off in the working plane, the angle from its own X axis, whatever way the user's
// coordinate system is turned or tilted and wherever the base lies.
TEST(DimensionLockPoint, LaysTheValuesOffInATurnedOrTiltedPlane)
{
    const TurnedPlaneCase cases[] = {
        {"turned a quarter about Z",
         OdGePlane({0, 0, 0}, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis),
         {2, 3, 0},
         5,
         0,
         {2, 8, 0}},
        {"turned, at an angle",
         OdGePlane({0, 0, 0}, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis),
         {0, 0, 0},
         2,
         degrees(90),
         {-2, 0, 0}},
        {"front, raised",
         OdGePlane({0, 0, 0}, OdGeVector3d::kXAxis, OdGeVector3d::kZAxis),
         {1, 4, 2},
         2,
         degrees(90),
         {1, 4, 4}},
        {"side", OdGePlane({0, 0, 0}, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis), {1, 1, 1}, 3, 0, {1, 4, 1}},
    };
    for (const TurnedPlaneCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        const CLuDimensionPlane plane(entry.plane);
        CLuDimensionLock lock = lockFrom(entry.base, entry.base + OdGeVector3d(1, 1, 1));
        lock.length = CLuDimensionValue{entry.length, true};
        lock.angle = CLuDimensionValue{entry.angle, true};
        EXPECT_THAT(lockPoint(plane, lock), IsPoint(entry.expected.x, entry.expected.y, entry.expected.z));
    }
}

TEST(DimensionLockPoint, MeasuresAnglesFromThePlanesXAxis)
{
    const CLuDimensionPlane turned(OdGePlane({0, 0, 0}, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis));
    EXPECT_NEAR(turned.angleOf({1, 1, 0}, {1, 5, 0}), 0, kTolerance);
    EXPECT_NEAR(turned.angleOf({1, 1, 0}, {0, 1, 0}), degrees(90), kTolerance);
    EXPECT_NEAR(turned.angleOf({1, 1, 0}, {1, 0, 0}), degrees(180), kTolerance);
    EXPECT_NEAR(kWorldPlane.angleOf({0, 0, 0}, {1, -1, 0}), degrees(315), kTolerance);
    EXPECT_EQ(kWorldPlane.angleOf({2, 2, 0}, {2, 2, 0}), 0);
}

} // namespace
