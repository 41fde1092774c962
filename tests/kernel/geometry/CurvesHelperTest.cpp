#include "kernel/geometry/LuCurvesHelper.h"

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
