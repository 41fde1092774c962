/*
 * Changes the lines and the circle that bound an associative hatch and checks whether the hatch's
 * loops follow. The fixture builds the drawing and keeps only ids, so each test reopens an entity,
 * changes it and then measures the loop afresh by its bounding box. Loop 0 is the square and loop
 * 1 the circle, in the order in which they were appended.
 */
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/hatch/OdDbHatchWatcherPE.h"
#include "support/sdk/TestDrawing.h"

#include <gmock/gmock.h>

namespace {

using namespace testing;

/// An associative hatch of a square of four lines, of side 4, with a circle inside.
class HatchFollowing : public Test {
protected:
    HatchFollowing()
    {
        drawing.withLines({{{0, 0}, {4, 0}}, {{4, 0}, {4, 4}}, {{4, 4}, {0, 4}}, {{0, 4}, {0, 0}}});
        // Read before the circle is added, so that it holds the four lines only: bottom, right,
        // top, left.
        sides = drawing.entityIds();
        const OdDbCirclePtr circle = OdDbCircle::createObject();
        circle->setCenter({2, 2, 0});
        circle->setRadius(1);
        circleId = drawing.add(circle);

        const OdDbHatchPtr hatch = OdDbHatch::createObject();
        hatch->setAssociative(true);
        hatch->appendLoop(OdDbHatch::kExternal, sides);
        hatch->appendLoop(OdDbHatch::kOutermost, OdDbObjectIdArray{circleId});
        hatchId = drawing.add(hatch);
    }

    OdDbHatchPtr hatch() const { return hatchId.safeOpenObject(); }
    // The box stands for the loop's shape in the checks. For the circle of radius 1 around (2, 2)
    // it starts at (1, 1).
    OdGeExtents2d boxOfLoop(int loop) const
    {
        OdDbHatch::EdgeArray edges;
        hatch()->getLoopAt(loop, edges);
        OdGeExtents2d box;
        for (const OdGeCurve2d* edge : edges)
            box.addExt(edge->getGeomExtents());
        return box;
    }
    // Opened for writing by a pointer that callers use as a temporary, so the line is let go at
    // the end of the statement, before the hatch is read.
    static OdDbLinePtr line(OdDbObjectId id) { return id.safeOpenObject(OdDb::kForWrite); }

    TestDrawing drawing;
    OdDbObjectIdArray sides;
    OdDbObjectId circleId;
    OdDbObjectId hatchId;
};

TEST_F(HatchFollowing, FollowACornerOnceBothOfItsSidesHaveMoved)
{
    line(sides[1])->setEndPoint({6, 5, 0});
    // The right side now ends at (6, 5) while the top still starts at (4, 4). The outline is open,
    // so the hatch keeps its former loop until the second line meets the first again.
    EXPECT_EQ(boxOfLoop(0).maxPoint(), OdGePoint2d(4, 4));
    line(sides[2])->setStartPoint({6, 5, 0});
    EXPECT_TRUE(boxOfLoop(0).maxPoint().isEqualTo({6, 5}));
    EXPECT_EQ(hatch()->loopTypeAt(0), OdDbHatch::kExternal);
    OdDbObjectIdArray followed;
    hatch()->getAssocObjIdsAt(0, followed);
    // Following replaces the loop's edges but keeps its type and the ids it follows, in their
    // order.
    EXPECT_EQ(followed, sides);
}

TEST_F(HatchFollowing, FollowACircleThatGrows)
{
    OdDbCirclePtr(circleId.safeOpenObject(OdDb::kForWrite))->setRadius(1.5);
    // The radius of 1.5 puts the corner at 2 - 1.5 = 0.5, and the square's loop stays as it was.
    EXPECT_TRUE(boxOfLoop(1).minPoint().isEqualTo({0.5, 0.5}));
    EXPECT_TRUE(boxOfLoop(0).maxPoint().isEqualTo({4, 4}));
}

TEST_F(HatchFollowing, StayWhileFollowingIsPausedOrTheHatchStandsAlone)
{
    {
        const OdDbHatch::FollowingPause paused;
        OdDbCirclePtr(circleId.safeOpenObject(OdDb::kForWrite))->setRadius(1.5);
    }
    // The end of the pause does not make up for the change. The loop stays behind until something
    // evaluates it.
    EXPECT_TRUE(boxOfLoop(1).minPoint().isEqualTo({1, 1}));

    OdDbHatchPtr(hatchId.safeOpenObject(OdDb::kForWrite))->setAssociative(false);
    OdDbCirclePtr(circleId.safeOpenObject(OdDb::kForWrite))->setRadius(1.8);
    EXPECT_TRUE(boxOfLoop(1).minPoint().isEqualTo({1, 1}));
}

TEST_F(HatchFollowing, CatchUpThroughItsWatcherWithWhatChangedMeanwhile)
{
    {
        const OdDbHatch::FollowingPause paused;
        OdDbCirclePtr(circleId.safeOpenObject(OdDb::kForWrite))->setRadius(1.5);
    }
    const auto* watcher = dynamic_cast<const OdDbHatchWatcherPE*>(hatch()->queryX<OdDbEvalWatcherPE>());
    ASSERT_TRUE(watcher);
    // The watcher is told which entities changed and brings up to date only the loops that these
    // bound, so naming the sides leaves the circle's loop alone.
    watcher->evaluate(OdDbHatchPtr(hatchId.safeOpenObject(OdDb::kForWrite)), sides);
    EXPECT_TRUE(boxOfLoop(1).minPoint().isEqualTo({1, 1})) << "the circle is not among them";
    watcher->evaluate(OdDbHatchPtr(hatchId.safeOpenObject(OdDb::kForWrite)), OdDbObjectIdArray{circleId});
    EXPECT_TRUE(boxOfLoop(1).minPoint().isEqualTo({0.5, 0.5}));
}

TEST_F(HatchFollowing, KeepTheLoopWhenItsEntitiesNoLongerMeet)
{
    // The same move as in the first corner test, but without the bottom line. The other three no
    // longer close, so the hatch keeps the last complete square.
    OdDbLinePtr(sides[0].safeOpenObject(OdDb::kForWrite))->erase();
    line(sides[1])->setEndPoint({6, 5, 0});
    line(sides[2])->setStartPoint({6, 5, 0});
    EXPECT_EQ(boxOfLoop(0).maxPoint(), OdGePoint2d(4, 4));
}

} // namespace
