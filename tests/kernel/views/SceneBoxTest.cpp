/*
 * Checks CLuSceneBox, which keeps a box in single precision and rounds its sides outwards, so that
 * the kept box never loses part of the exact one. The parameterised test takes boxes through the
 * rounding and back; the others cover exactness, touching sides, and boxes that are invalid or too
 * large.
 */
#include "kernel/views/LuSceneBox.h"

#include <gmock/gmock.h>

#include <limits>

using namespace testing;

namespace {

// One exact box in double precision, with the name that its test instance carries.
struct Sides {
    const char* name;
    OdGePoint3d min;
    OdGePoint3d max;
};

class SceneBox : public TestWithParam<Sides> {};

/// Each side, whatever way single precision rounds it, lies outside the box or on it, and no further than one step.
TEST_P(SceneBox, HoldsTheBoxItWasMadeFromWithinAStepOfEachSide)
{
    const OdGeExtents3d exact(GetParam().min, GetParam().max);
    const OdGeExtents3d kept = CLuSceneBox(exact).extents();
    ASSERT_TRUE(kept.isValidExtents());
    // With zero tolerance no side may fall short by even a rounding error.
    EXPECT_TRUE(kept.contains(exact, OdGeTol(0, 0)));
    for (int axis = 0; axis < 3; ++axis) {
        const double below = exact.minPoint()[axis];
        const double above = exact.maxPoint()[axis];
        EXPECT_LE(kept.minPoint()[axis], below) << "axis " << axis;
        EXPECT_GE(kept.maxPoint()[axis], above) << "axis " << axis;
        // Slightly more than 2^-23, about 1.19e-7, the widest relative gap between neighbouring
        // floats. A side at 0 is allowed no error at all.
        EXPECT_LE(below - kept.minPoint()[axis], std::abs(below) * 1.2e-7) << "axis " << axis;
        EXPECT_LE(kept.maxPoint()[axis] - above, std::abs(above) * 1.2e-7) << "axis " << axis;
    }
    // The two predicates together must foretell whether the round trip changes nothing: true for
    // Flat, whose 5 and 2.5 are exact in binary, and false for APoint, as 0.1 is not.
    EXPECT_EQ(CLuSceneBox::isExactAcross(exact) && CLuSceneBox::isExactInDepth(exact), kept == exact);
}

INSTANTIATE_TEST_SUITE_P(Rounding, SceneBox,
                         Values(Sides{"Fractions", {0.1, 10.1, -0.1}, {0.3, 10.3, 0.7}},
                                Sides{"LargerFractions", {0.3, 10.3, 0.7}, {1.1, 20.2, 3.3}},
                                Sides{"Negative", {-1e6 - 0.1, -123456.789, -0.7}, {-0.3, -0.1, -1e-9}},
                                Sides{"Flat", {-5, 0, 0}, {5, 2.5, 0}},
                                Sides{"APoint", {0.1, 0.1, 0.1}, {0.1, 0.1, 0.1}},
                                Sides{"Far", {1e15 + 3, -1e15 - 3, 0}, {1e15 + 7, -1e15 + 5, 1e-30}}),
                         [](const TestParamInfo<Sides>& info) { return info.param.name; });

TEST(SceneBoxSides, TellsWhetherItRoundedAnySideAndWhetherItLiesOnASide)
{
    // Across means X and Y, in depth means Z, so the inexact 0.1 in Z matters only to the second.
    EXPECT_TRUE(CLuSceneBox::isExactAcross({{-5, 0, 0.1}, {5, 2.5, 0.1}}));
    EXPECT_FALSE(CLuSceneBox::isExactInDepth({{-5, 0, 0.1}, {5, 2.5, 0.1}}));
    EXPECT_FALSE(CLuSceneBox::isExactAcross({{-5, 0, 0}, {5, 2.1, 0}}));
    EXPECT_FALSE(CLuSceneBox::isExactAcross({{0.1, 0, 0}, {5, 2.5, 0}}));
    EXPECT_TRUE(CLuSceneBox::isExactInDepth({{0.1, 0, 0}, {5, 2.5, 0}}));
    EXPECT_TRUE(CLuSceneBox::isExactAcross(OdGeExtents3d()));

    const OdGeExtents3d whole({0, 0, 0}, {10, 10, 1});
    EXPECT_TRUE(CLuSceneBox({{0, 2, 0.5}, {1, 3, 0.5}}).touchesSideAcross(whole));
    // Touches at Y = 10 only; its Z of 0.5 lies between 0 and 1, so in depth it touches nothing.
    EXPECT_TRUE(CLuSceneBox({{5, 2, 0.5}, {6, 10, 0.5}}).touchesSideAcross(whole));
    EXPECT_FALSE(CLuSceneBox({{5, 2, 0.5}, {6, 10, 0.5}}).touchesSideInDepth(whole));
    EXPECT_TRUE(CLuSceneBox({{5, 2, 0}, {6, 9, 0.5}}).touchesSideInDepth(whole));
    EXPECT_TRUE(CLuSceneBox({{5, 2, 0.5}, {6, 9, 1}}).touchesSideInDepth(whole));
    EXPECT_FALSE(CLuSceneBox({{5, 2, 0.5}, {6, 9, 0.5}}).touchesSideAcross(whole));
}

TEST(SceneBoxSides, KeepsAnInvalidBoxInvalidAndWhatSinglePrecisionCannotHoldAsFarAsItCan)
{
    EXPECT_FALSE(CLuSceneBox().isValidExtents());
    EXPECT_FALSE(CLuSceneBox(OdGeExtents3d()).isValidExtents());
    EXPECT_EQ(CLuSceneBox(OdGeExtents3d()).extents(), OdGeExtents3d());

    const OdGeExtents3d huge({-1e300, 1e300, 0}, {1e300, 2e300, 1});
    const OdGeExtents3d kept = CLuSceneBox(huge).extents();
    ASSERT_TRUE(kept.isValidExtents());
    EXPECT_TRUE(kept.contains(huge, OdGeTol(0, 0)));
    // 1e300 is beyond the float range. A minimum must not be rounded up, so it stops at the
    // largest finite float, still below the exact side.
    EXPECT_EQ(kept.minPoint().y, std::numeric_limits<float>::max());
    EXPECT_FALSE(CLuSceneBox::isExactAcross(huge));
}

} // namespace
