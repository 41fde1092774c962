/*
 * Checks how the points of radius, diameter and jogged dimensions follow the curve they measure
 * when it moves, grows or is erased, and how circles and arcs are picked out by their centre. The
 * fixture adds a circle of radius 10 about the origin, and two helpers hand the curve, its move
 * and the dimension's old points to the static calculator. They return its success flag together
 * with the points it wrote. The points passed in are those from before the move, while the new
 * centre is passed separately and decides which arc of a polyline is measured.
 */
#include "dimensions/LuDimensionCalculator.h"
#include "kernel/selection/LuSelectionSet.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/geometry/OdGeConstants.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/Matchers.h"

#include <tuple>

namespace {

using namespace testing;
using Calculator = CLuDimensionCalculator;

class RadialParameters : public DocumentTest {
protected:
    // The start value of 99, 99 matches no expected result, so a point that the calculator leaves
    // alone can be told from one that it writes.
    struct Points {
        bool done = false;
        OdGePoint3d chord{99, 99, 0};
        OdGePoint3d opposite{99, 99, 0};
        OdGePoint3d third{99, 99, 0};
    };

    Points radial(OdDbObjectId curve, const OdGeMatrix3d& move, const TestPoint& center, const TestPoint& chord,
                  const TestPoint& third, const TestPoint& newCenter)
    {
        Points out;
        out.done = Calculator::calcRadDiaDimParams(curve, move, center, chord, third, newCenter, out.chord,
                                                   out.opposite, out.third);
        return out;
    }

    struct JogPoints {
        bool done = false;
        OdGePoint3d chord;
        OdGePoint3d first;
        OdGePoint3d second;
        OdGePoint3d third;
    };

    // The old centre is the origin and the old chord point (10, 0), so the chord line runs along
    // the x axis. The new centre comes from the same matrix as the curve's move, which keeps the
    // two in step. The jog angle is 45 degrees.
    JogPoints jogged(OdDbObjectId curve, const OdGeMatrix3d& move, const TestPoint& first, const TestPoint& second,
                     const TestPoint& third)
    {
        JogPoints out;
        const OdGePoint3d newCenter = move * OdGePoint3d(0, 0, 0);
        out.done = Calculator::calcJoggedDimParams(curve, move, kPi / 4, {0, 0, 0}, {10, 0, 0}, first, second, third,
                                                   newCenter, out.chord, out.first, out.second, out.third);
        return out;
    }

    const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 10));
};

TEST_F(RadialParameters, FollowACircleThatMovesOrGrows)
{
    const OdGeMatrix3d move = OdGeMatrix3d::translation({5, 5, 0});
    // The circle in the drawing stays where it is, and the matrix alone says where it goes. The
    // chord point keeps its direction from the centre: (5, 5) + (6, 8) gives (11, 13), and the
    // opposite point is (5, 5) - (6, 8), or (-1, -3).
    const Points moved = radial(circle, move, {0, 0}, {6, 8}, {12, 16}, {5, 5});
    EXPECT_TRUE(moved.done);
    EXPECT_THAT(moved.chord, IsNear({11, 13}));
    EXPECT_THAT(moved.opposite, IsNear({-1, -3}));
    EXPECT_THAT(moved.third, IsNear({17, 21}));

    // Scaling by 2 makes the radius 20, and the direction (0.6, 0.8) times 20 gives (12, 16).
    const Points grown = radial(circle, OdGeMatrix3d::scaling(2), {0, 0}, {6, 8}, {12, 16}, {0, 0});
    EXPECT_THAT(grown.chord, IsNear({12, 16}));

    // A hole much smaller than a unit keeps its chord point on it too.
    const OdDbObjectId hole = drawing.add(makeCircle({0, 0}, 0.5));
    const Points small = radial(hole, move, {0, 0}, {0.3, 0.4}, {0.6, 0.8}, {5, 5});
    EXPECT_TRUE(small.done);
    EXPECT_THAT(small.chord, IsNear({5.3, 5.4}));
    EXPECT_THAT(small.opposite, IsNear({4.7, 4.6}));
}

TEST_F(RadialParameters, MeasureAPolylineByItsArcAboutTheNewCentre)
{
    // A bulge of 1 is a half circle, here of radius 10 about the origin. A positive bulge runs
    // counterclockwise, so the arc passes through (0, -10), and the chord point (0, 10) used below
    // lies on the arc's circle but not on the arc itself.
    const OdDbPolylinePtr shape = makePolyline({{-10, 0, 1}, {10, 0}, {10, -5}});
    const OdDbObjectId polyline = drawing.add(shape);
    // The old kind of polyline too, here moved along with the dimension.
    const OdDbObjectId older = drawing.add(make2dPolyline({{-10, 0, 1}, {10, 0}, {10, -5}}));
    const OdGeMatrix3d aside = OdGeMatrix3d::translation({20, 0, 0});
    for (const auto& [curve, move, center] : std::vector<std::tuple<OdDbObjectId, OdGeMatrix3d, TestPoint>>{
             {polyline, OdGeMatrix3d::kIdentity, {0, 0}}, {older, aside, {20, 0}}}) {
        const Points onArc = radial(curve, move, {0, 0}, {0, 10}, {0, 20}, center);
        EXPECT_TRUE(onArc.done);
        EXPECT_THAT(onArc.chord, IsNear(center + OdGeVector3d(0, 10, 0)));
        EXPECT_THAT(onArc.opposite, IsNear(center - OdGeVector3d(0, 10, 0)));
        JogPoints jog;
        EXPECT_TRUE(Calculator::calcJoggedDimParams(curve, move, kPi / 4, {0, 0, 0}, {0, 10, 0}, {0, 4, 0}, {1, 3, 0},
                                                    {2, 2, 0}, center, jog.chord, jog.first, jog.second, jog.third));
        EXPECT_THAT(jog.chord, IsNear(center + OdGeVector3d(0, 10, 0)));
    }

    // No arc about the centre leaves nothing to measure, and the points are not pulled onto the centre.
    const Points elsewhere = radial(polyline, OdGeMatrix3d::kIdentity, {0, 0}, {0, 10}, {0, 20}, {3, 0});
    EXPECT_FALSE(elsewhere.done);
    EXPECT_THAT(elsewhere.chord, IsNear({99, 99}));
    // The third point is written even on failure. It follows the centre by (3, 0), from (0, 20) to
    // (3, 20), although the matrix is the identity.
    EXPECT_THAT(elsewhere.third, IsNear({3, 20}));
    JogPoints jog;
    EXPECT_FALSE(Calculator::calcJoggedDimParams(polyline, OdGeMatrix3d::kIdentity, kPi / 4, {0, 0, 0}, {0, 10, 0},
                                                 {5, 2, 0}, {6, 3, 0}, {7, 4, 0}, {3, 0, 0}, jog.chord, jog.first,
                                                 jog.second, jog.third));
    // The jog's start follows the centre in the same way, from (5, 2) to (8, 2), although the
    // result is false.
    EXPECT_THAT(jog.first, IsNear({8, 2}));
    // A line has no arc at all, so the calculation fails for it about any centre.
    EXPECT_FALSE(radial(drawing.addLine({0, 0}, {1, 1}), OdGeMatrix3d::kIdentity, {0, 0}, {0, 1}, {0, 2}, {0, 0}).done);
}

TEST_F(RadialParameters, PutTheJogsStartOnTheChordLineWithinItsReach)
{
    const OdGeMatrix3d move = OdGeMatrix3d::translation({0, 10, 0});
    // Between the centre and the chord point it moves along and stays.
    const JogPoints between = jogged(circle, move, {4, 0}, {6, 2}, {8, 3});
    EXPECT_TRUE(between.done);
    EXPECT_THAT(between.chord, IsNear({10, 10}));
    EXPECT_THAT(between.first, IsNear({4, 10}));
    EXPECT_THAT(between.second, IsNear({6, 12}));
    EXPECT_THAT(between.third, IsNear({8, 13}));

    // Off the line it comes onto it, no nearer than the radius and no farther than it was.
    const JogPoints beyond = jogged(circle, move, {30, 5}, {25, 3}, {40, 2});
    EXPECT_TRUE(beyond.done);
    // The moved chord line lies at y = 10, and the start must land on it exactly, whichever
    // distance along it is chosen.
    EXPECT_NEAR(beyond.first.y, 10, 1e-9);
    const double along = beyond.first.x;
    EXPECT_GE(along, 10 - 1e-9);
    EXPECT_LE(along, OdGePoint3d(30, 5, 0).distanceTo({0, 0, 0}) + 1e-9);

    // The jog's line through the third point turns to the side of the second point.
    const JogPoints above = jogged(circle, OdGeMatrix3d::kIdentity, {30, 5}, {25, 3}, {40, 20});
    // A line at 45 degrees through (40, 20) crosses the x axis at 20 or at 60, depending on which
    // way it leans. The start may lie between the radius, 10, and its old distance, about 30.41,
    // so 60 is cut back to 30.41 while 20 stands.
    const JogPoints below = jogged(circle, OdGeMatrix3d::kIdentity, {30, 5}, {25, -3}, {40, 20});
    // Turned away from the second point, the jog's line meets the chord line far out, and the old distance holds.
    EXPECT_NEAR(above.first.x, OdGePoint3d(30, 5, 0).distanceTo({0, 0, 0}), 1e-9);
    // Turned towards it, the line meets it at 20.
    EXPECT_NEAR(below.first.x, 20, 1e-9);
}

TEST_F(RadialParameters, GiveNoPointsForACurveThatIsGone)
{
    // Undoing the circle's creation, or erasing it, while its dimension still names it.
    circle.openObject(OdDb::kForWrite)->erase(true);
    // The id still exists but names an erased object. Both helpers must report failure, and here
    // the chord point keeps its start value.
    const Points radius = radial(circle, OdGeMatrix3d::kIdentity, {0, 0}, {6, 8}, {12, 16}, {0, 0});
    EXPECT_FALSE(radius.done);
    EXPECT_THAT(radius.chord, IsNear({99, 99}));
    EXPECT_FALSE(jogged(circle, OdGeMatrix3d::kIdentity, {30, 5}, {25, 3}, {40, 2}).done);
    EXPECT_FALSE(jogged(OdDbObjectId::kNull, OdGeMatrix3d::kIdentity, {30, 5}, {25, 3}, {40, 2}).done);
}

TEST_F(RadialParameters, SelectTheCirclesAndArcsAboutACentre)
{
    const OdDbObjectId arc = drawing.add(makeArc({0, 0}, 4, 0, 1));
    const OdDbObjectId away = drawing.add(makeCircle({1, 0}, 10));
    const OdDbObjectId line = drawing.addLine({0, 0}, {1, 0});
    // The filter is a chain of three links: the type names under group 0, then one comparison for
    // each of x, y and z, then the centre they apply to.
    const OdResBufPtr filter = Calculator::createCircleArcCenterFilter("CIRCLE,ARC", {0, 0, 0});
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->restype(), 0);
    EXPECT_EQ(filter->next()->getString(), "=,=,=");
    EXPECT_THAT(filter->next()->next()->getPoint3d(), IsNear({0, 0}));

    CLuSelectionSet set(document);
    // The second circle has the right type but its centre is at (1, 0). The line starts at the
    // origin, so only its type keeps it out.
    EXPECT_EQ(set.Select({circle, arc, away, line}, filter).found, 2);
    EXPECT_THAT(set.GetIds(), ElementsAre(circle, arc));
}

} // namespace
