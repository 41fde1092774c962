/*
 * Measures regions and solids of simple shape and compares the results with values worked out by
 * hand. The fixture builds a region from its loops and measures it through a command context on
 * its document. Principal moments come back keyed by the axis they are named after, so tests check
 * both the value and the name; the naming rule is also tested alone, without a document.
 */
#include "core/measuring/LuCommandMasspropHelper.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/views/LuView.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/tables/OdDbUcs.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/Matchers.h"

using namespace testing;
using Helper = CLuCommandMasspropHelper;

namespace {

class MassProperties : public DocumentTest {
protected:
    Helper::_regionProperties measure(const OdDbRegionPtr& region)
    {
        Helper::_regionProperties properties;
        EXPECT_EQ(Helper::computeRegionProperties(&context, region, {region}, properties), eOk);
        return properties;
    }

    static OdDbRegionPtr regionOf(std::vector<OdDbRegion::Loop> loops)
    {
        const OdDbRegionPtr region = OdDbRegion::createObject();
        region->setLoops(OdGePlane::kXYPlane, std::move(loops));
        return region;
    }

    const OdDbRegion::Loop rectangle{{{0, 0}}, {{4, 0}}, {{4, 2}}, {{0, 2}}};
    CLuCommandContext context{document};
};

auto Near(double value)
{
    return DoubleNear(value, 1e-7);
}

} // namespace

TEST_F(MassProperties, OfARegionHaveTheSamePrincipalMomentsInAnyPlane)
{
    const OdDbRegionPtr region = regionOf({rectangle});
    const Helper::_regionProperties flat = measure(region);
    EXPECT_THAT(flat.area, Near(8));
    EXPECT_THAT(flat.perimeter, Near(12));
    EXPECT_THAT(flat.centroid, IsNear({2, 1}));

    for (const OdGeVector3d& axis : {OdGeVector3d::kZAxis, OdGeVector3d(1, 2, 3).normal()}) {
        ASSERT_EQ(region->transformBy(OdGeMatrix3d::rotation(0.7, axis, {5, -1, 0})), eOk);
        // About the centroid, a rectangle of 4 by 2 has the moments 4 * 8 / 12 = 8/3 and 2 * 64 /
        // 12 = 32/3. The turns add up, the first within the plane and the second out of it.
        EXPECT_THAT(measure(region).prinMoments, ElementsAre(Pair(_, Near(8.0 / 3)), Pair(_, Near(32.0 / 3))));
    }
}

TEST_F(MassProperties, OfARegionSmallerThanAUnitSquareHaveItsCentroid)
{
    const Helper::_regionProperties tile =
        measure(regionOf({{{{10, 10}}, {{10.5, 10}}, {{10.5, 10.5}}, {{10, 10.5}}}}));
    EXPECT_THAT(tile.area, Near(0.25));
    EXPECT_THAT(tile.centroid, IsNear({10.25, 10.25}));
    // The moment about the x axis is 0.5 * (10.5^3 - 10^3) / 3; divided by the area of 0.25 it
    // leaves a factor of 1 / 0.5 under the root.
    EXPECT_THAT(tile.radiiGyration[0], Near(std::sqrt((std::pow(10.5, 3) - 1000) / 3 / 0.5)));
}

TEST_F(MassProperties, OfARegionLeaveOutItsRoundHole)
{
    // Two vertices with a bulge of 1 make two half circles, a hole of radius 0.5 around the
    // centroid. It takes away an area of pi/4 and a moment of pi/64, but adds its edge, pi, to the
    // perimeter.
    const Helper::_regionProperties plate = measure(regionOf({rectangle, {{{1.5, 1}, 1}, {{2.5, 1}, 1}}}));
    EXPECT_THAT(plate.area, Near(8 - kPi / 4));
    EXPECT_THAT(plate.perimeter, Near(12 + kPi));
    EXPECT_THAT(plate.prinMoments.at(Helper::kX), Near(8.0 / 3 - kPi / 64));
}

TEST_F(MassProperties, OfASolidAreNamedAfterTheUsersAxesInWhicheverSystemItIsMeasured)
{
    const OdDb3dSolidPtr box = OdDb3dSolid::createObject();
    box->createBox(4, 2, 1);
    const OdDbUcs turned{{}, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis};
    CLuView* view = document->GetActiveView();
    view->queryX<OdAbstractViewPE>()->setUcs(view, turned);

    for (const OdGeMatrix3d& system : {OdGeMatrix3d::kIdentity, turned.toWorld()}) {
        Helper::_solidProperties properties;
        ASSERT_EQ(Helper::computeSolidProperties(&context, box, {box}, properties, system), eOk);
        // The long side lies along the world's x axis, which is the user's y axis here. The moment
        // about it is 8 * (2^2 + 1^2) / 12 = 10/3 and must be found under kY in both systems.
        EXPECT_THAT(properties.prinMoments.at(Helper::kY), Near(10.0 / 3));
    }
}

TEST(PrincipalAxes, AreNamedZWithin45DegreesOfTheNormalAndElseByTheirQuarterOfThePlane)
{
    const auto tilted = [](double fromNormal, double inPlane) {
        const double tilt = fromNormal * kPi / 180;
        const double turn = inPlane * kPi / 180;
        return OdGeVector3d(std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn), std::cos(tilt));
    };
    // The limits themselves count for Z and for X: 45 gives Z and 46 does not. Opposite directions
    // share a name, so 314, which is 46 degrees from the x axis, gives Y, and 200 gives X.
    const std::tuple<double, double, Helper::_axis> cases[] = {
        {45, 0, Helper::kZ},   {135, 90, Helper::kZ}, {46, 0, Helper::kX},   {90, 45, Helper::kX},
        {90, 46, Helper::kY},  {90, 150, Helper::kX}, {90, 260, Helper::kY}, {90, 314, Helper::kY},
        {90, 350, Helper::kX}, {120, 200, Helper::kX}};
    const Helper::_csAxes ucs{{5, 5, 5}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis};
    for (const auto& [fromNormal, inPlane, label] : cases)
        EXPECT_EQ(Helper::labelAxis3d(tilted(fromNormal, inPlane), ucs), label) << fromNormal << ", " << inPlane;
}

TEST_F(MassProperties, OfASolidAreNamedAfterTheNearestAxes)
{
    const OdDb3dSolidPtr box = OdDb3dSolid::createObject();
    box->createBox(4, 2, 1);
    box->transformBy(OdGeMatrix3d::rotation(0.3, OdGeVector3d::kZAxis) * OdGeMatrix3d::translation({2, 1, 0.5}));

    Helper::_solidProperties properties;
    ASSERT_EQ(Helper::computeSolidProperties(&context, box, {box}, properties, {}), eOk);
    EXPECT_THAT(properties.prinMoments, ElementsAre(Pair(Helper::kX, Near(10.0 / 3)), Pair(Helper::kY, Near(34.0 / 3)),
                                                    Pair(Helper::kZ, Near(40.0 / 3))));

    // With no solids the volume is zero. The values of the call before must be replaced by zeros,
    // not kept or divided by that volume.
    Helper::computeSolidProperties(&context, box, {}, properties, {});
    EXPECT_THAT(properties.centroid, IsNear({0, 0}));
    EXPECT_THAT(properties.radiiGyration, Each(0));
}
