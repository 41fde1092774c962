#include "boundary/LuHatchEngine.h"
#include "kernel/views/LuView.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "support/workbench/WorkbenchTest.h"

namespace {

using namespace testing;

OdDbHatchPtr hatchWithLoops(const std::vector<int>& types)
{
    const OdDbHatchPtr hatch = OdDbHatch::createObject();
    for (int index = 0; index < int(types.size()); ++index) {
        const double x = 10.0 * index;
        hatch->appendLoop(types[index] | OdDbHatch::kPolyline, {{x, 0}, {x + 4, 0}, {x + 4, 4}}, {});
    }
    return hatch;
}

TEST(HatchLoopQueries, TellTheKindsOfALoopAndItsSeedPoint)
{
    const OdDbHatchPtr hatch = hatchWithLoops(
        {OdDbHatch::kDerived | OdDbHatch::kExternal, OdDbHatch::kTextbox, OdDbHatch::kDerived | OdDbHatch::kOutermost});
    EXPECT_THAT((std::vector<int>{CLuHatchEngine::LoopToSeedIndex(hatch, 0), CLuHatchEngine::LoopToSeedIndex(hatch, 1),
                                  CLuHatchEngine::LoopToSeedIndex(hatch, 2)}),
                ElementsAre(0, -1, 1));

    const struct {
        bool (*query)(OdDbHatch*, unsigned int);
        std::vector<bool> answers;
    } queries[] = {
        {CLuHatchEngine::isExternalLoop, {true, false, false}},  {CLuHatchEngine::isPolylineLoop, {true, true, true}},
        {CLuHatchEngine::isDerivedLoop, {true, false, true}},    {CLuHatchEngine::isTextboxLoop, {false, true, false}},
        {CLuHatchEngine::isOutermostLoop, {false, false, true}},
    };
    for (const auto& [query, answers] : queries) {
        for (unsigned int loop = 0; loop < 3; ++loop)
            EXPECT_EQ(query(hatch, loop), answers[loop]) << loop;
    }
}

TEST(HatchLoopQueries, FindNoKindAndLeaveTheSeedsForALoopThatIsNotThere)
{
    const OdDbHatchPtr hatch = hatchWithLoops({OdDbHatch::kDerived | OdDbHatch::kExternal});
    hatch->appendSeedPoint({1, 1});
    for (const auto query :
         {CLuHatchEngine::isExternalLoop, CLuHatchEngine::isPolylineLoop, CLuHatchEngine::isDerivedLoop,
          CLuHatchEngine::isTextboxLoop, CLuHatchEngine::isOutermostLoop}) {
        EXPECT_FALSE(query(hatch, 1));
        EXPECT_FALSE(query(nullptr, 0));
    }
    EXPECT_EQ(CLuHatchEngine::LoopToSeedIndex(hatch, 1), -1);
    CLuHatchEngine::TransformSingleHatchLoop(hatch, 1, OdGeMatrix3d::translation({5, 0, 0}));
    EXPECT_TRUE(hatch->getSeedPointAt(0).isEqualTo({1, 1}));
}

TEST(HatchLoopQueries, MoveTheSeedPointOfAnExternalDerivedLoopThatHasItAlone)
{
    constexpr int kDerivedExternal = OdDbHatch::kDerived | OdDbHatch::kExternal;
    const struct {
        const char* loop;
        std::vector<int> types;
        std::vector<OdGePoint2d> seeds;
        bool moves;
    } cases[] = {
        {"external and derived", {kDerivedExternal, OdDbHatch::kDerived}, {{1, 1}, {2, 2}}, true},
        {"derived only", {OdDbHatch::kDerived, kDerivedExternal}, {{1, 1}, {2, 2}}, false},
        {"sharing its seed point", {kDerivedExternal, OdDbHatch::kDerived}, {{1, 1}, {1, 1 + 1e-11}}, false},
        {"beyond the seed points", {kDerivedExternal}, {}, false},
    };
    for (const auto& [loop, types, seeds, moves] : cases) {
        SCOPED_TRACE(loop);
        const OdDbHatchPtr hatch = hatchWithLoops(types);
        for (const OdGePoint2d& seed : seeds)
            hatch->appendSeedPoint(seed);
        CLuHatchEngine::TransformSingleHatchLoop(hatch, 0, OdGeMatrix3d::translation({5, 0, 0}));
        if (seeds.empty())
            continue;
        EXPECT_TRUE(hatch->getSeedPointAt(0).isEqualTo(moves ? OdGePoint2d(6, 1) : seeds[0]));
        EXPECT_TRUE(hatch->getSeedPointAt(1).isEqualTo(seeds[1]));
    }

    const OdDbHatchPtr hatch = hatchWithLoops({kDerivedExternal});
    EXPECT_EQ(seedPointCount(hatch, {1, 1}), 0);
    hatch->appendSeedPoint({1, 1});
    hatch->appendSeedPoint({1 + 1e-11, 1});
    hatch->appendSeedPoint({1 + 1e-6, 1});
    EXPECT_EQ(seedPointCount(hatch, {1, 1}), 2);
    EXPECT_EQ(seedPointCount(nullptr, {1, 1}), 0);
}

using HatchPixels = WorkbenchTest;

TEST_F(HatchPixels, MeasureAPixelOnThePlaneOfTheHatch)
{
    zoomTo({0, 0}, {100, 100});
    const CLuView* view = document->GetActiveView();
    double size = -1;
    ASSERT_TRUE(CLuHatchEngine::GetPixelSize(view, OdGePlane::kXYPlane, {50, 50, 0}, size));
    EXPECT_NEAR(size, view->GetPixelSize({50, 50, 0}), 1e-9);

    // A plane that the view looks along has no pixels on it.
    double unchanged = -1;
    EXPECT_FALSE(CLuHatchEngine::GetPixelSize(view, OdGePlane({0, 0, 0}, OdGeVector3d::kXAxis), {0, 50, 0}, unchanged));
    EXPECT_EQ(unchanged, -1);
}

} // namespace
