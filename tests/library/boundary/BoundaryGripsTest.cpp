/*
 * Draws a hatch and a revision-style cloud outline, then edits them by their grips as a user
 * would. Each fixture ends its constructor by selecting its object, because the tests click on
 * grips that must already be shown. A test clicks a grip, moves, clicks again, and then opens the
 * object anew by its stored id, so that it reads what the drawing holds.
 */
#include "library/trackers/grips/GripTest.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/geometry/OdGeCircArc2d.h"
#include "sdk/geometry/OdGeLineSeg2d.h"

namespace {

using namespace testing;

/// A hatch of a rectangle of four line edges, 10 by 5, with a circle of radius 1 inside, selected by a click.
class BoundaryGrips : public GripTest {
protected:
    BoundaryGrips()
    {
        const OdDbHatchPtr made = OdDbHatch::createObject();
        // Each edge starts where the one before ends, so edge number n of loop 0 starts at corner
        // n: edge 2 starts at (10, 5).
        made->appendLoop(OdDbHatch::kExternal,
                         OdDbHatch::EdgeArray{new OdGeLineSeg2d({0, 0}, {10, 0}), new OdGeLineSeg2d({10, 0}, {10, 5}),
                                              new OdGeLineSeg2d({10, 5}, {0, 5}), new OdGeLineSeg2d({0, 5}, {0, 0})});
        made->appendLoop(OdDbHatch::kOutermost, OdDbHatch::EdgeArray{new OdGeCircArc2d({7, 2.5}, 1)});
        hatch = drawing.add(made);
        zoomTo({-5, -5}, {20, 12});
        select({hatch});
    }

    OdGePoint2d cornerOfLoop(int loop, int edge) const
    {
        OdDbHatch::EdgeArray edges;
        OdDbHatchPtr(hatch.safeOpenObject())->getLoopAt(loop, edges);
        return edges[edge]->startPoint();
    }

    OdDbObjectId hatch;
};

TEST_F(BoundaryGrips, GiveAHatchTheGripsOfItsBoundaryBesideItsOwn)
{
    // The middle, four corners, and the circle's centre and quadrants.
    EXPECT_EQ(countGrips(), 1 + 4 + 5);
    EXPECT_THAT(gripsAt({10, 5}), SizeIs(1));
    EXPECT_THAT(gripsAt({8, 2.5}), SizeIs(1));
}

TEST_F(BoundaryGrips, DragACornerOfTheBoundaryAndTheHatchFollows)
{
    type(click({10, 5}), moveTo({12, 7}), click({12, 7}));
    EXPECT_THAT(cornerOfLoop(0, 2), IsNear({12, 7}));
    // The neighbouring corner must stay, which shows that one corner was stretched and not the
    // whole loop moved.
    EXPECT_THAT(cornerOfLoop(0, 1), IsNear({10, 0}));
    EXPECT_THAT(gripsAt({12, 7}), SizeIs(1));
    EXPECT_TRUE(gripsAt({10, 5}).empty());

    type("U");
    EXPECT_THAT(cornerOfLoop(0, 2), IsNear({10, 5}));
}

TEST_F(BoundaryGrips, MoveTheWholeHatchByItsMiddleGrip)
{
    OdGeExtents3d box;
    OdDbHatchPtr(hatch.safeOpenObject())->getGeomExtents(box);
    const OdGePoint3d middle = box.center();
    const OdGePoint3d away = middle + OdGeVector3d(0, 6, 0);
    type(click(middle), moveTo(away), click(away));
    // The move is 6 upwards, so corner (0, 0) lands on (0, 6) and corner (10, 5) on (10, 11).
    EXPECT_THAT(cornerOfLoop(0, 0), IsNear({0, 6}));
    EXPECT_THAT(gripsAt({10, 11}), SizeIs(1));
}

} // namespace

namespace {

class CloudGrips : public GripTest {
protected:
    CloudGrips()
    {
        zoomTo({-5, -5}, {20, 12});
        type("CLOUD", "Radius", "1", "Rectangular", "0,0", "10,5");
        // The cloud is found as the last entity, so nothing may be added between the command and
        // this line.
        cloud = drawing.entityIds().last();
        select({cloud});
    }

    OdDbPolylinePtr cloudPolyline() const { return cloud.safeOpenObject(); }

    OdDbObjectId cloud;
};

TEST_F(CloudGrips, ShowTheCornersOfTheOutlineAndLayTheCloudAlongTheDraggedOne)
{
    EXPECT_EQ(countGrips(), 4);
    const int arcs = cloudPolyline()->numVerts();
    type(click({10, 5}), moveTo({14, 9}), click({14, 9}));
    EXPECT_EQ(cloudPolyline()->objectId(), cloud);
    // The outline grows longer while the arc radius stays 1, so more arcs are needed to go round
    // it.
    EXPECT_GT(cloudPolyline()->numVerts(), arcs);
    EXPECT_THAT(cloudPolyline(), PassesThrough({{14, 9}}, 1.0));
    EXPECT_THAT(gripsAt({14, 9}), SizeIs(1));
}

} // namespace
