#include "kernel/geometry/LuCurvesHelper.h"

#include "kernel/geometry/LuCurves.h"
#include "kernel/geometry/LuIntersect.h"
#include "support/sdk/Matchers.h"

using namespace LuCurvesHelper;

namespace {

TEST(CurvesHelper, MovesOneEndAlongTheCurve)
{
    const OdGeCircArc3d quarter({}, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1, 0, kHalfPi);
    EXPECT_NEAR(GetBulgeAngle(ExtendGeObjectTo(quarter, {-3, 0, 0}, true), true), -1, 1e-12);
    EXPECT_THAT(ExtendGeObjectTo(quarter, {0, -3, 0}, false).startPoint(), IsNear({0, -1}));
    EXPECT_EQ(ExtendGeObjectTo(quarter, {1, -1e-13, 0}, true).sweep(), 0);
    EXPECT_THAT(ExtendGeObjectTo(OdGeLineSeg3d(), {5, 2, 0}, true).endPoint(), IsNear({5, 0}));
}

TEST(CurvesHelper, LargeCurvesMeetWithinAToleranceOfTheirSize)
{
    const OdDbLinePtr first = makeLine({0, 0}, {1e4, 0}), second = makeLine({5, 1e-7}, {5, 10});
    OdGeExtents3d extents;
    ASSERT_TRUE(GetDbObjectExtents(first, extents));
    ASSERT_FALSE(GetDbObjectExtents(makeRay({0, 0}, {1, 0}), extents));

    OdGePoint3dArray points;
    LuIntersect::intersectWith(first, second, OdDb::kOnBothOperands, points,
                               NormalizeGeometricTolerance(OdGeContext::gTol, extents));
    LuIntersect::intersectWith(first, second, OdDb::kOnBothOperands, points, OdGeContext::gTol);
    EXPECT_EQ(points.size(), 1);
}

} // namespace

namespace {

const OdGeVector3d kLookingDown(0, 0, -1);

TEST(CurvesHelper, SignedDistanceIsPositiveToTheLeftOfTheCurve)
{
    const OdDbLinePtr line = makeLine({0, 0}, {10, 0});
    EXPECT_NEAR(GetSignedDistance(line, TestPoint(4, 1), kLookingDown), 1, 1e-12);
    EXPECT_NEAR(GetSignedDistance(line, TestPoint(4, -2.5), kLookingDown), -2.5, 1e-12);
    // Seen from above, a point above the plane lies where it shows.
    EXPECT_NEAR(GetSignedDistance(line, TestPoint(4, 3, 7), kLookingDown), 3, 1e-12);
    EXPECT_EQ(GetSignedDistance(nullptr, TestPoint(4, 1), kLookingDown), 0);

    // A counter-clockwise circle has its inside to the left, and its offset outwards is the positive one.
    const OdDbCirclePtr circle = makeCircle({0, 0}, 2);
    EXPECT_NEAR(GetSignedDistance(circle, TestPoint(0.5, 0), kLookingDown), 1.5, 1e-12);
    EXPECT_NEAR(GetOffsetDistanceByObjectType(circle, 1.5), -1.5, 1e-12);
    EXPECT_NEAR(GetOffsetDistanceByObjectType(line, 1.5), 1.5, 1e-12);
}

/// The offset by the signed distance of a point, adapted to the curve, runs through that point: whatever the kind
/// of curve, its way round and the side of the point.
TEST(CurvesHelper, OffsetBySignedDistanceRunsThroughThePoint)
{
    const std::vector<std::pair<const char*, OdDbCurvePtr>> curves = {
        {"line", makeLine({0, 0}, {10, 0})},
        {"construction line", makeXline({0, 0}, {10, 3})},
        {"circle", makeCircle({5, 0}, 4)},
        {"arc", makeArc({5, 0}, 4, 0.2, 2.8)},
        {"ellipse", makeEllipse({5, 0}, 6, 3)},
        {"open polyline", makePolyline({{0, 0}, {8, 0}, {8, 4, 0.5}, {12, 4}})},
        {"counter-clockwise loop", makePolyline({{0, 0}, {10, 0}, {10, 6}, {0, 6}}, kClosedCurve)},
        {"clockwise loop", makePolyline({{0, 0}, {0, 6}, {10, 6}, {10, 0}}, kClosedCurve)},
        {"3D polyline loop", make3dPolyline({{0, 0}, {0, 6}, {10, 6}, {10, 0}}, kClosedCurve)},
        {"spline", makeSpline({{0, 0}, {3, 2}, {6, -1}, {10, 1}})},
    };
    const TestPoint probes[] = {{5, 1.2}, {5, -1.1}, {4.5, 2.2}, {6, 0.7}};
    for (const auto& [name, curve] : curves) {
        for (const TestPoint& probe : probes) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(probe.x) + "," + std::to_string(probe.y));
            const double distance = GetOffsetDistanceByObjectType(curve, GetSignedDistance(curve, probe, kLookingDown));
            OdArray<OdRxObjectPtr> parallels;
            if (!LuCurves::offsetCurve(curve, distance, LuCurves::kOffsetAsCurve, parallels, true))
                continue; // An inward offset past the middle has nothing left.
            double nearest = 1e300;
            for (const OdRxObjectPtr& parallel : parallels) {
                OdGePoint3d closest;
                ASSERT_EQ(OdDbCurve::cast(parallel)->getClosestPointTo(probe, closest), eOk);
                nearest = std::min(nearest, closest.distanceTo(probe));
            }
            EXPECT_LT(nearest, 1e-6);
        }
    }
}

TEST(CurvesHelper, OffsetComesApartIntoLinesAndArcsOnRequest)
{
    const OdDbPolylinePtr polyline = makePolyline({{0, 0}, {4, 0}, {4, 4, 0.5}, {8, 4}});
    OdArray<OdRxObjectPtr> whole, apart;
    ASSERT_TRUE(LuCurves::offsetCurve(polyline, 1, LuCurves::kOffsetAsCurve, whole, true));
    ASSERT_TRUE(LuCurves::offsetCurve(polyline, 1, LuCurves::kOffsetExploded, apart, true));
    EXPECT_EQ(whole.size(), 1);
    EXPECT_EQ(apart.size(), 3);
    EXPECT_TRUE(OdDbArc::cast(apart[2]));

    OdArray<OdRxObjectPtr> none;
    EXPECT_FALSE(LuCurves::offsetCurve(makeCircle({0, 0}, 1), -1.5, LuCurves::kOffsetAsCurve, none, true));
    EXPECT_FALSE(LuCurves::offsetCurve(nullptr, 1, LuCurves::kOffsetAsCurve, none, true));
    EXPECT_TRUE(none.empty());
}

} // namespace
