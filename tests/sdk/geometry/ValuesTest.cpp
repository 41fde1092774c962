/*
 * Checks the small geometric values on their own: plane axes, matrices, angles and boxes, mostly
 * at the borders where rounding or an empty operand could tip the result.
 */
#include "RandomFigures.h"

#include "sdk/geometry/OdGeExtents2d.h"
#include "sdk/geometry/OdGeMatrix2d.h"

using GeometryValues = RandomFigures;

TEST_F(GeometryValues, PlaneAxesFollowTheArbitraryAxisRule)
{
    // The rule switches its helper axis when the unit normal's x and y are both under 1/64, about
    // 0.0156. So 0.01 still gives +X while 0.02 flips to -X; a zero normal falls back to the
    // world's X.
    const std::pair<OdGeVector3d, OdGeVector3d> xAxisOfNormal[] = {
        {{0, 0, 5}, {1, 0, 0}},    {{0, 0, -1}, {-1, 0, 0}},   {{1, 0, 0}, {0, 1, 0}},
        {{0, 0.01, 1}, {1, 0, 0}}, {{0, 0.02, 1}, {-1, 0, 0}}, {{0, 0, 0}, {1, 0, 0}}};
    for (const auto& [normal, xAxis] : xAxisOfNormal) {
        EXPECT_CLOSE(OdGeMatrix3d::planeToWorld(normal).getCsXAxis(), xAxis, 1e-15);
        EXPECT_TRUE((OdGeMatrix3d::worldToPlane(normal) * OdGeMatrix3d::planeToWorld(normal)).isEqualTo({}));
    }
}

TEST_F(GeometryValues, MatricesInvertAndActInAPlane)
{
    for (int i = 0; i < 100; ++i) {
        const OdGeMatrix3d matrix = motion(50) * OdGeMatrix3d::mirroring({point(), direction()}) *
                                    OdGeMatrix3d::scaling(number(0.1, 9), point());
        EXPECT_TRUE((matrix.inverse() * matrix).isEqualTo({}));
        EXPECT_TRUE(matrix.isUniScaledOrtho());
        EXPECT_LT(matrix.det(), 0);

        // `convertToLocal` rewrites both the normal and the elevation to those of the transformed
        // plane. `image` therefore has to be computed before that call, and the check after it
        // reads the new values.
        OdGeVector3d normal = direction();
        double elevation = 3;
        const OdGePoint3d image = matrix * OdGeMatrix3d::planeToWorld(normal) * OdGePoint3d(1, 2, elevation);
        const OdGeMatrix2d local = matrix.convertToLocal(normal, elevation);
        EXPECT_CLOSE(OdGeMatrix3d::planeToWorld(normal) * OdGePoint3d(local * OdGePoint2d(1, 2), elevation), image,
                     1e-11);
        EXPECT_CLOSE(local.inverse() * local * OdGePoint2d(1, 2), OdGePoint2d(1, 2), 1e-11);
    }
    EXPECT_THROW(OdGeMatrix3d::projection(OdGePlane::kXYPlane, {1, 2, 3}).inverse(), OdError);
}

TEST_F(GeometryValues, AnglesStayWithinOneTurn)
{
    EXPECT_DOUBLE_EQ(OdGeVector3d::kXAxis.angleTo({0, -1, 0}, kUp), 3 * kHalfPi);
    EXPECT_NEAR(OdGeVector3d::kXAxis.angleTo({1, -1e-17, 0}, kUp), 0, 1e-15);
    // Adding a full turn to -1e-20 rounds to exactly two pi, which is outside the range, so the
    // result has to be 0.
    EXPECT_EQ(OdGe::normalizeAngle(-1e-20), 0);
    EXPECT_EQ(OdGe::sweepBetween(1, 1), kTwoPi);
}

TEST_F(GeometryValues, BoxesTellHowTheyLieToEachOther)
{
    const OdGeExtents2d box({0, 0}, {4, 4});
    EXPECT_EQ(box.intersectWith({}), OdGe::kIntersectUnknown);
    EXPECT_EQ(box.intersectWith({{5, 0}, {6, 1}}), OdGe::kIntersectNot);
    EXPECT_EQ(box.intersectWith({{1, 1}, {2, 2}}), OdGe::kIntersectOpIn);
    EXPECT_EQ(box.intersectWith({{-1, -1}, {5, 5}}), OdGe::kIntersectOpOut);
    EXPECT_EQ(box.intersectWith({{3, 3}, {5, 5}}), OdGe::kIntersectOk);
    // An empty box takes on the one added to it, and adding an empty one changes nothing.
    EXPECT_EQ(OdGeExtents2d().addExt(box).addExt({}), box);
}
