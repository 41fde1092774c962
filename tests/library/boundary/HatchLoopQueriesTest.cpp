/*
 * Checks what CLuHatchEngine reads from a hatch and its loops, and how it moves seed points,
 * refreshes an associative hatch, finds a boundary and measures a pixel. The first tests build
 * hatches in memory with hatchWithLoops and depend on one rule: seed points belong to derived
 * loops only, in loop order, so a loop's index and its seed's index can differ. The later ones
 * need a drawing or an open document with a view, because object ids, the UCS and the zoom take
 * part in the result.
 */
#include "boundary/LuBoundaryData.h"
#include "boundary/LuHatchEngine.h"
#include "kernel/views/LuView.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "support/sdk/Entities.h"
#include "support/sdk/TestDrawing.h"
#include "support/workbench/WorkbenchTest.h"

namespace {

using namespace testing;

// Gives each type a triangle 4 wide, placed 10 apart so that no two touch. The polyline bit is
// added to every loop, and no seed points are made; tests that need them append them.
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
    // A loop's seed index is the number of derived loops before it. The text box loop in the
    // middle is not derived and gets -1, so loop 2 has seed 1.
    EXPECT_THAT((std::vector<int>{CLuHatchEngine::LoopToSeedIndex(hatch, 0), CLuHatchEngine::LoopToSeedIndex(hatch, 1),
                                  CLuHatchEngine::LoopToSeedIndex(hatch, 2)}),
                ElementsAre(0, -1, 1));

    // Each row holds a query and its answers for loops 0, 1 and 2 in turn.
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
    // With a single loop, index 1 is the first one past the end.
    const OdDbHatchPtr hatch = hatchWithLoops({OdDbHatch::kDerived | OdDbHatch::kExternal});
    hatch->appendSeedPoint({1, 1});
    for (const auto query :
         {CLuHatchEngine::isExternalLoop, CLuHatchEngine::isPolylineLoop, CLuHatchEngine::isDerivedLoop,
          CLuHatchEngine::isTextboxLoop, CLuHatchEngine::isOutermostLoop}) {
        EXPECT_FALSE(query(hatch, 1));
        // A null hatch answers false too, so callers need no check of their own.
        EXPECT_FALSE(query(nullptr, 0));
    }
    EXPECT_EQ(CLuHatchEngine::LoopToSeedIndex(hatch, 1), -1);
    EXPECT_EQ(CLuHatchEngine::LoopToSeedIndex(nullptr, 0), -1);
    // The only seed belongs to loop 0. A call for the absent loop 1 must not move it.
    CLuHatchEngine::TransformSingleHatchLoop(hatch, 1, OdGeMatrix3d::translation({5, 0, 0}));
    EXPECT_TRUE(hatch->getSeedPointAt(0).isEqualTo({1, 1}));
}

TEST(HatchLoopQueries, MoveTheSeedPointOfAnExternalDerivedLoopThatHasItAlone)
{
    constexpr int kDerivedExternal = OdDbHatch::kDerived | OdDbHatch::kExternal;
    // The seed moves only if loop 0 is both external and derived and no other seed lies on the
    // same point. In the third case the seeds are 1e-11 apart, which counts as the same point, so
    // both stay. The last case has a derived loop but no seeds at all.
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
        // Without seeds there is nothing to read back: the case only shows that the call copes
        // with a seed index past the end.
        if (seeds.empty())
            continue;
        // The shift by 5 in X takes (1,1) to (6,1); the seed of the other loop stays in every
        // case.
        EXPECT_TRUE(hatch->getSeedPointAt(0).isEqualTo(moves ? OdGePoint2d(6, 1) : seeds[0]));
        EXPECT_TRUE(hatch->getSeedPointAt(1).isEqualTo(seeds[1]));
    }

    // A hatch seen from below has its X axis along the world's -X: the seed moves the other way in its plane.
    const OdDbHatchPtr below = hatchWithLoops({kDerivedExternal});
    // Seed points are stored in the plane of the hatch, so the world matrix has to be carried into
    // that plane first. With X reversed, 1 - 5 gives -4, and Y stays 1.
    below->setNormal(-OdGeVector3d::kZAxis);
    below->setElevation(2);
    below->appendSeedPoint({1, 1});
    CLuHatchEngine::TransformSingleHatchLoop(below, 0, OdGeMatrix3d::translation({5, 0, 0}));
    EXPECT_TRUE(below->getSeedPointAt(0).isEqualTo({-4, 1}));
    // A move within the plane must not change its height.
    EXPECT_EQ(below->elevation(), 2);

    const OdDbHatchPtr hatch = hatchWithLoops({kDerivedExternal});
    EXPECT_EQ(seedPointCount(hatch, {1, 1}), 0);
    hatch->appendSeedPoint({1, 1});
    hatch->appendSeedPoint({1 + 1e-11, 1});
    hatch->appendSeedPoint({1 + 1e-6, 1});
    // The count includes the point itself and the one 1e-11 away, but not the one 1e-6 away.
    EXPECT_EQ(seedPointCount(hatch, {1, 1}), 2);
    EXPECT_EQ(seedPointCount(nullptr, {1, 1}), 0);
}

TEST(HatchLoopQueries, BringAnAssociativeHatchUpToDateThroughItsWatcher)
{
    TestDrawing drawing;
    const OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter({2, 2, 0});
    circle->setRadius(1);
    const OdDbObjectId circleId = drawing.add(circle);
    const OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->setAssociative(true);
    hatch->appendLoop(OdDbHatch::kExternal, OdDbObjectIdArray{circleId});
    const OdDbObjectId hatchId = drawing.add(hatch);
    // Opens the hatch anew at each call, so it reads the loop as it is at that moment and not as
    // it was when the lambda was made.
    auto lowestCorner = [&] {
        OdDbHatch::EdgeArray edges;
        OdDbHatchPtr(hatchId.safeOpenObject())->getLoopAt(0, edges);
        OdGeExtents2d box;
        for (const OdGeCurve2d* edge : edges)
            box.addExt(edge->getGeomExtents());
        return box.minPoint();
    };
    {
        // The pause lasts to the end of this block. The circle grows while it holds, so the hatch
        // does not follow by itself and the watcher below has something left to do.
        const OdDbHatch::FollowingPause paused;
        OdDbCirclePtr(circleId.safeOpenObject(OdDb::kForWrite))->setRadius(1.5);
    }
    // Still the corner for radius 1, 2 - 1, which proves that the hatch is out of date before the
    // watcher is called.
    ASSERT_TRUE(lowestCorner().isEqualTo({1, 1}));

    OdArray<OdDbObjectId> changed{circleId};
    // A null hatch is passed over.
    CLuHatchEngine::evaluateByWatcher(nullptr, changed);
    CLuHatchEngine::evaluateByWatcher(OdDbHatchPtr(hatchId.safeOpenObject(OdDb::kForWrite)), changed);
    // The loop now follows radius 1.5: 2 - 1.5 is 0.5 on both axes.
    EXPECT_TRUE(lowestCorner().isEqualTo({0.5, 0.5}));
}

using HatchBoundary = WorkbenchTest;

TEST_F(HatchBoundary, IsFoundAroundAPointOrFromGivenObjectsInTheUcsOfTheView)
{
    // Four lines that overshoot the corners by 1, so the 10 by 5 rectangle is bounded by their
    // crossings and not by their ends.
    OdArray<OdDbObjectId> sides;
    for (const auto& [start, end] : std::vector<std::pair<TestPoint, TestPoint>>{
             {{0, -1}, {0, 6}}, {{10, -1}, {10, 6}}, {{-1, 0}, {11, 0}}, {{-1, 5}, {11, 5}}})
        sides.append(drawing.add(makeLine(start, end)));
    // Brings all the sides into view before the search starts.
    zoomTo({-5, -5}, {15, 10});
    CLuView* view = document->GetActiveView();
    // Turned a quarter and moved: the world corner (0,0) is (-1,3) in it, (10,5) is (4,-7).
    view->queryX<OdAbstractViewPE>()->setUcs(view, {{3, 1, 0}, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis});

    // An empty object list makes the engine search around the point; a filled one limits it to
    // those objects. All three forms must give the same loop, even with a matrix that moves by
    // 100.
    const struct {
        const char* form;
        OdArray<OdDbObjectId> objects;
        OdGeMatrix3d matrix;
    } forms[] = {
        {"around the point", {}, {}},
        {"from the objects", sides, {}},
        {"whatever matrix is given", sides, OdGeMatrix3d::translation({100, 0, 0})},
    };
    for (const auto& [form, objects, matrix] : forms) {
        SCOPED_TRACE(form);
        CLuBoundaryData data;
        ASSERT_TRUE(
            CLuHatchEngine::CalculateBoundaryData(document, {2, 2, 0}, objects, matrix, true, 0, data, {}, 0, false));
        ASSERT_EQ(data.m_loopPoints.size(), 1u);
        // A world point (x, y) becomes (y - 1, 3 - x) in this UCS, so (10,0) is (-1,-7) and (0,5)
        // is (4,3). The corners may come in any order.
        EXPECT_THAT(data.m_loopPoints[0], UnorderedElementsAre(OdGePoint2d(-1, 3), OdGePoint2d(4, 3),
                                                               OdGePoint2d(4, -7), OdGePoint2d(-1, -7)));
        EXPECT_TRUE(data.m_isValid);
    }

    CLuBoundaryData outside;
    // The point (20,20) lies outside the rectangle, so no boundary encloses it.
    EXPECT_FALSE(CLuHatchEngine::CalculateBoundaryData(document, {20, 20, 0}, {}, {}, true, 0, outside, {}, 0, false));
    CLuBoundaryData cancelled;
    // The callback asks to stop by returning true. The call then fails and leaves no loop points
    // behind.
    EXPECT_FALSE(CLuHatchEngine::CalculateBoundaryData(
        document, {2, 2, 0}, sides, {}, true, 0, cancelled, [] { return true; }, 0, false));
    EXPECT_TRUE(cancelled.m_loopPoints.empty());
    CLuBoundaryData nowhere;
    EXPECT_FALSE(CLuHatchEngine::CalculateBoundaryData(nullptr, {2, 2, 0}, sides, {}, true, 0, nowhere, {}, 0, false));
}

using HatchPixels = WorkbenchTest;

TEST_F(HatchPixels, MeasureAPixelOnThePlaneOfTheHatch)
{
    zoomTo({0, 0}, {100, 100});
    const CLuView* view = document->GetActiveView();
    // No pixel has a negative size, so -1 shows whether the function wrote to the argument.
    double size = -1;
    ASSERT_TRUE(CLuHatchEngine::GetPixelSize(view, OdGePlane::kXYPlane, {50, 50, 0}, size));
    // On the XY plane the size agrees with the one the view itself reports at that point.
    EXPECT_NEAR(size, view->GetPixelSize({50, 50, 0}), 1e-9);

    // A plane that the view looks along has no pixels on it.
    double unchanged = -1;
    // The plane's normal is X, so the view sees it edge-on. The function returns false and leaves
    // the size alone, as it does for a null view.
    EXPECT_FALSE(CLuHatchEngine::GetPixelSize(view, OdGePlane({0, 0, 0}, OdGeVector3d::kXAxis), {0, 50, 0}, unchanged));
    EXPECT_EQ(unchanged, -1);
    EXPECT_FALSE(CLuHatchEngine::GetPixelSize(nullptr, OdGePlane::kXYPlane, {50, 50, 0}, unchanged));
    EXPECT_EQ(unchanged, -1);
}

} // namespace
