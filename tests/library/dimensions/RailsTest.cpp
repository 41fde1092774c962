#include "dimensions/rails/LuDimRailAngularSnapStrategy.h"
#include "dimensions/rails/LuDimRailLinearSnapStrategy.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/editing/LuCustBlockUtils.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/geometry/OdGeConstants.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/Matchers.h"

#include <QTemporaryDir>

#include <cmath>

namespace {

using namespace testing;

double degrees(double value)
{
    return value * kPi / 180;
}

// Pairs an input with its expected rail. The angle tests reuse it with degrees in both fields.
struct OffsetCase {
    double distance;
    double rail;
};

// With the first rail at 10 and steps of 5, 12.4 lies 0.48 of a step beyond the first rail and
// falls back to 10, while 12.5 is exactly half a step and goes on to 15. The sign is kept, so -13
// gives -15. A distance too far short of the first rail, such as 7, comes back unchanged.
TEST(RailOptions, TakeTheNearestRailBeyondTheFirstAndLeaveDistancesShortOfIt)
{
    LuDimRail::Options options;
    options.SetFirstOffset(10);
    options.SetOffset(5);
    for (const auto [distance, rail] :
         std::vector<OffsetCase>{{4, 4}, {7, 7}, {8, 10}, {12.4, 10}, {12.5, 15}, {-13, -15}, {0, 0}, {1000.1, 1000}}) {
        EXPECT_DOUBLE_EQ(options.GetNearestOffset(distance), rail) << distance;
    }
    // A step of zero, or one so small that it counts as zero, would give no usable rails, so the
    // distance must come back exactly as it was.
    for (const double step : {0.0, 1e-10, -1e-10}) {
        options.SetOffset(step);
        EXPECT_EQ(options.GetNearestOffset(12.3), 12.3) << step;
    }
}

// Results lie from 0 up to but not including a full turn. For example, -30 becomes 330, and 764 is
// 44 after two turns and goes to 45. 355 is nearer to 360 than to 345, and 360 is given as 0.
TEST(RailOptions, TakeTheNearestStepOfTheAngleWithinOneTurn)
{
    LuDimRail::Options options;
    options.SetAngleStep(degrees(15));
    for (const auto [angle, rail] :
         std::vector<OffsetCase>{{7, 0}, {8, 15}, {-30, 330}, {352, 345}, {355, 0}, {720 + 44, 45}}) {
        EXPECT_NEAR(options.GetNearestAngle(degrees(angle)), degrees(rail), 1e-12) << angle;
    }
    // 100 does not divide the turn, so the last gap, from 300 to 360, is shorter than the others.
    // 350 is 50 from 300 but 10 from 360, so it goes to 0.
    options.SetAngleStep(degrees(100));
    EXPECT_NEAR(options.GetNearestAngle(degrees(300)), degrees(300), 1e-12);
    EXPECT_EQ(options.GetNearestAngle(degrees(350)), 0);
    // 315 lies 45 short of the turn, less than half of 105.
    options.SetAngleStep(degrees(105));
    // The rail at 315 is left out because it stands too close to the full turn. 320 therefore goes
    // to 0, though it is only 5 away from 315. With steps of 100 the rail at 300 stayed, being 60
    // short of the turn, more than half a step.
    EXPECT_EQ(options.GetNearestAngle(degrees(320)), 0);
    options.SetAngleStep(0);
    // Without a step the angle is not even brought into one turn, so -1 stays -1.
    EXPECT_EQ(options.GetNearestAngle(-1), -1);
}

TEST(RailOptions, AreTheDrawingsOwnSavedWithItAndUndone)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("rails.dxf");
    {
        const CLuDatabasePtr drawing = CLuDatabase::Create();
        // A value other than 1 also switches the rails on, and saving the options writes it back
        // as 1.
        drawing->set(OdVar::DIMRAILSENABLED, 2);
        LuDimRail::Options options(drawing);
        EXPECT_TRUE(options.IsEnabled());
        options.SetFirstOffset(12);
        options.SetOffset(6);
        options.SetAngleStep(degrees(15));
        options.Save(drawing);
        EXPECT_EQ(drawing->get(OdVar::DIMRAILSENABLED), 1);
        drawing->SaveFile(path);
    }
    // A new drawing has its rails off, which shows that the settings went into the other drawing
    // and not into something the two share.
    const CLuDatabasePtr other = CLuDatabase::Create();
    EXPECT_FALSE(LuDimRail::Options(other).IsEnabled());

    const CLuDatabasePtr reloaded = CLuDatabase::LoadFile(path);
    const LuDimRail::Options loaded(reloaded);
    EXPECT_TRUE(loaded.IsEnabled());
    EXPECT_EQ(loaded.GetFirstOffset(), 12);
    EXPECT_EQ(loaded.GetOffset(), 6);
    EXPECT_DOUBLE_EQ(loaded.GetAngleStep(), degrees(15));

    // The record must be started before the options are saved, so that undo takes back just that
    // change.
    reloaded->startUndoRecord();
    LuDimRail::Options off = loaded;
    off.SetEnabled(false);
    off.Save(reloaded);
    reloaded->undo();
    // The options are a copy of the drawing's settings, so they have to be read afresh to see what
    // undo restored.
    EXPECT_TRUE(LuDimRail::Options(reloaded).IsEnabled());
}

/// A drawing with rails 10 apart, the first 10 from what is measured.
class Rails : public DocumentTest {
protected:
    // The rails stand at 10, 15, 20 and so on from the measured line or box, and angles go in
    // steps of 15 degrees.
    Rails()
    {
        database()->set(OdVar::DIMRAILFIRSTOFFSET, 10.0);
        database()->set(OdVar::DIMRAILOFFSET, 5.0);
        database()->set(OdVar::DIMRAILANGLE, degrees(15));
        database()->set(OdVar::DIMRAILSENABLED, 1);
    }

    // The dimension line starts 5 above the middle of the two points, whatever the rotation. Tests
    // that need it elsewhere set it afterwards.
    static OdDbRotatedDimensionPtr rotated(const TestPoint& first, const TestPoint& second, double rotation = 0)
    {
        const OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
        dimension->setXLine1Point(first);
        dimension->setXLine2Point(second);
        dimension->setDimLinePoint(OdGePoint3d(first).midpointTo(second) + OdGeVector3d(0, 5, 0));
        dimension->setRotation(rotation);
        return dimension;
    }

    static OdDbAlignedDimensionPtr aligned(const TestPoint& first, const TestPoint& second, const TestPoint& line)
    {
        const OdDbAlignedDimensionPtr dimension = OdDbAlignedDimension::createObject();
        dimension->setXLine1Point(first);
        dimension->setXLine2Point(second);
        dimension->setDimLinePoint(line);
        return dimension;
    }

    LuDimRail::LinearSnapStrategy linear(const OdDbObjectIdArray& measured = {}) const
    {
        return {database(), OdGePlane::kXYPlane, measured};
    }

    /// The point that the strategy gives for a cursor; the cursor itself where it gives none.
    static OdGePoint3d snapped(LuDimRail::SnapStrategy& strategy, const TestPoint& cursor,
                               const OdGeVector3d& offset = {})
    {
        // The strategy's result flag is dropped here. The point starts as the cursor, so a refusal
        // shows up as an unmoved cursor.
        OdGePoint3d point = cursor;
        strategy.GetSnapPoint(cursor, offset, point);
        return point;
    }
};

TEST_F(Rails, PutTheDimensionLineOnTheNearestRailOnTheCursorsSide)
{
    auto strategy = linear();
    ASSERT_TRUE(strategy.Init(rotated({0, 0}, {100, 0})));
    for (const auto [y, rail] : std::vector<OffsetCase>{{7, 7}, {8, 10}, {12.4, 10}, {12.5, 15}, {-13, -15}})
        EXPECT_THAT(snapped(strategy, {30, y}), IsNear({30, rail})) << y;
    EXPECT_EQ(strategy.GetCurrentRay(), nullptr);

    // What must lie on the rail is the cursor less the offset.
    EXPECT_THAT(snapped(strategy, {30, 14}, {0, 3, 0}), IsNear({30, 13}));
}

TEST_F(Rails, StandBeyondTheMeasuredObjectsOnEitherSide)
{
    // A box from y -4 to 6 about the dimension's points.
    const OdDbObjectId circle = drawing.add(makeCircle({50, 1}, 5));
    auto strategy = linear({circle});
    ASSERT_TRUE(strategy.Init(rotated({45, 0}, {55, 0})));
    // Distances count from the near side of the box. 15 is 9 above the top at 6 and goes to 6 + 10
    // = 16, 22 is 16 above it and goes to 6 + 15 = 21, and -13 is 9 below the bottom at -4 and
    // goes to -14.
    EXPECT_THAT(snapped(strategy, {50, 15}), IsNear({50, 16}));
    EXPECT_THAT(snapped(strategy, {50, 22}), IsNear({50, 21}));
    EXPECT_THAT(snapped(strategy, {50, -13}), IsNear({50, -14}));
}

TEST_F(Rails, FollowAnAlignedDimensionAcrossItsLine)
{
    auto strategy = linear();
    ASSERT_TRUE(strategy.Init(aligned({0, 0}, {10, 10}, {0, 10})));
    // The rails run along the diagonal between the two points, so distances are measured across
    // it, and 11 goes to 10.
    const OdGeVector3d across = OdGeVector3d(-1, 1, 0).normal();
    EXPECT_THAT(snapped(strategy, OdGePoint3d(5, 5, 0) + across * 11), IsNear(OdGePoint3d(5, 5, 0) + across * 10));
}

TEST_F(Rails, TakeTheLineOfAParallelDimensionOnATieAndKeepItForShowing)
{
    const OdDbObjectId neighbour = drawing.add(aligned({200, 0}, {300, 0}, {250, 15}));
    // Dimensions across the rails, their lines nearer the cursor than any.
    const OdDbObjectId crossing = drawing.add(aligned({0, 0}, {0, 100}, {29.95, 50}));
    const OdDbObjectId line = drawing.addLine({0, 0}, {0, 100});
    const OdDbRotatedDimensionPtr upright = rotated({30, 0}, {30, 100}, kHalfPi);
    upright->setDimLinePoint({30.05, 50, 0});
    const OdDbObjectId rotatedCrossing = drawing.add(upright);
    auto strategy = linear();
    ASSERT_TRUE(strategy.Init(rotated({0, 0}, {100, 0})));
    // The plain line is turned down and the repeated neighbour is kept once. The two upright
    // dimensions are kept in the list but must not attract the cursor, because their lines do not
    // run along the rails.
    for (const OdDbObjectId id : {neighbour, crossing, line, neighbour, rotatedCrossing})
        strategy.AppendObject(id);
    EXPECT_THAT(strategy.GetObjects(), ElementsAre(neighbour, crossing, rotatedCrossing));

    EXPECT_THAT(snapped(strategy, {30, 14.9}), IsNear({30, 15}));
    // The neighbour's line and the rail both lie at y = 15. The point is the same either way, but
    // the ray is set only when the neighbour wins, so this shows how the tie was settled.
    ASSERT_NE(strategy.GetCurrentRay(), nullptr);
    EXPECT_THAT(strategy.GetCurrentRay()->pointOnLine(), IsNear({250, 15}));

    // Nearer to another rail, the neighbour's line is not shown.
    EXPECT_THAT(snapped(strategy, {30, 9}), IsNear({30, 10}));
    EXPECT_EQ(strategy.GetCurrentRay(), nullptr);

    // A rotated dimension alongside serves as well as an aligned one.
    strategy.AppendObject(drawing.add(rotated({200, 20}, {300, 20})));
    EXPECT_THAT(snapped(strategy, {30, 24.9}), IsNear({30, 25}));
    ASSERT_NE(strategy.GetCurrentRay(), nullptr);
    EXPECT_THAT(strategy.GetCurrentRay()->pointOnLine(), IsNear({250, 25}));
}

TEST_F(Rails, ForgetOtherDimensionsOnceTheDimensionTurns)
{
    const OdDbObjectId neighbour = drawing.add(aligned({200, 0}, {300, 0}, {250, 15}));
    auto strategy = linear();
    ASSERT_TRUE(strategy.Init(rotated({0, 0}, {100, 0})));
    strategy.AppendObject(neighbour);
    // Half a turn leaves the line parallel to itself, so the collected dimensions still serve. A
    // quarter turn makes them useless and the list is emptied.
    ASSERT_TRUE(strategy.Init(rotated({0, 0}, {100, 0}, kPi)));
    EXPECT_THAT(strategy.GetObjects(), ElementsAre(neighbour));
    ASSERT_TRUE(strategy.Init(rotated({0, 0}, {100, 0}, kHalfPi)));
    EXPECT_THAT(strategy.GetObjects(), IsEmpty());

    EXPECT_FALSE(strategy.Init(nullptr));
    // Two equal points give an aligned dimension no direction, so no rails can be laid out.
    EXPECT_FALSE(strategy.Init(aligned({5, 5}, {5, 5}, {5, 9})));
    EXPECT_THAT(strategy.GetObjects(), IsEmpty());
}

TEST_F(Rails, TurnARadiusAboutItsCentreInAngleSteps)
{
    const OdDbRadialDimensionPtr radius = OdDbRadialDimension::createObject();
    radius->setCenter({10, 10, 0});
    radius->setChordPoint({15, 10, 0});
    LuDimRail::AngularSnapStrategy strategy(database(), OdGePlane::kXYPlane);
    ASSERT_TRUE(strategy.Init(radius));
    for (const auto [angle, rail] : std::vector<OffsetCase>{{352, 345}, {355, 0}, {100, 105}}) {
        // rotateBy turns the vector it is called on, so a copy of the axis constant is turned.
        const OdGeVector3d toCursor =
            OdGeVector3d(OdGeVector3d::kXAxis).rotateBy(degrees(angle), OdGeVector3d::kZAxis) * 20;
        const OdGeVector3d toRail = OdGeVector3d(OdGeVector3d::kXAxis).rotateBy(degrees(rail), OdGeVector3d::kZAxis);
        const OdGePoint3d point = snapped(strategy, OdGePoint3d(10, 10, 0) + toCursor);
        // The result is the cursor projected onto the ray, not swung round onto it. For 352 the
        // ray is at 345 and the point lies 20 times the cosine of 7 degrees from the centre, about
        // 19.85 rather than 20.
        EXPECT_THAT(point, IsNear(OdGePoint3d(10, 10, 0) + toRail * (toRail.dotProduct(toCursor)))) << angle;
    }
    EXPECT_FALSE(strategy.Init(rotated({0, 0}, {1, 0})));
}

TEST_F(Rails, LayTheTextOfARadiusOnLinesAlongTheXAxisAboveAndBelowItsCentre)
{
    const OdDbRadialDimensionPtr radius = OdDbRadialDimension::createObject();
    radius->setCenter({10, 10, 0});
    radius->setChordPoint({13, 14, 0});
    auto strategy = linear();
    ASSERT_TRUE(strategy.Init(radius));
    // Distances count from the centre's y of 10, and the slant of the radius plays no part. 22.4
    // is 12.4 above and goes to 10 + 10, while -3.5 is 13.5 below and goes to 10 - 15. The
    // cursor's x is kept.
    EXPECT_THAT(snapped(strategy, {40, 22.4}), IsNear({40, 20}));
    EXPECT_THAT(snapped(strategy, {-7, -3.5}), IsNear({-7, -5}));
}

/// Boxes of objects as a host that arranges dimensions gives them.
class Boxes : public CLuDimBoundingBoxes {
public:
    // The host is installed for as long as this object lives. The destructor clears it, so that
    // later tests run without a host and no pointer to a dead object is left behind.
    Boxes() { CLuDimBoundingBoxes::Install(this); }
    ~Boxes() override { CLuDimBoundingBoxes::Install(nullptr); }

    bool IsArrangementAvailable() const override { return true; }
    bool IsSecondFeatureAvailable() const override { return false; }
    bool AppliesTo(const CLuDatabase*) const override { return true; }
    // Gives the object's real extents, so tests can work out the rails from the shape they draw.
    OdGeExtents3d GetObjectBox(CLuDocument*, OdDbObjectId object) override
    {
        OdGeExtents3d box;
        OdDbEntityPtr(object.safeOpenObject())->getGeomExtents(box);
        return box;
    }
    double GetStepDistance(const OdDbDatabase*) const override { return 2.5; }
    bool IsArranging() const override { return arranging; }
    OdDbObjectIdArray GetArrangedDimensions() const override { return {}; }
    void SetArranging(bool on) override { arranging = on; }
    void SetStepCount(int count) override { steps.push_back(count); }

    bool arranging = false;
    std::vector<int> steps;
};

TEST_F(Rails, StandOffTheBoxOfTheMeasuredObjectAndGiveNoneOverIt)
{
    const Boxes boxes;
    // A box from (40, -5) to (60, 5).
    const OdDbObjectId circle = drawing.add(makeCircle({50, 0}, 5));
    auto strategy = linear({circle});
    ASSERT_TRUE(strategy.Init(rotated({40, 0}, {60, 0})));
    // 14 is 9 above the top of the box at 5 and goes to 5 + 10 = 15. The same rule below takes -16
    // to -15.
    EXPECT_THAT(snapped(strategy, {50, 14}), IsNear({50, 15}));
    EXPECT_THAT(snapped(strategy, {50, -16}), IsNear({50, -15}));
    OdGePoint3d untouched(1, 2, 3);
    // Over the box there is no snap at all, and the caller's point must stay as it was. The point
    // is therefore checked directly, as the helper would hide the result.
    EXPECT_FALSE(strategy.GetSnapPoint({50, 4, 0}, {}, untouched));
    EXPECT_THAT(untouched, IsNear({1, 2, 3}));
    // A cursor beside the box, whose line across the rails misses it, stands off the dimension's middle.
    EXPECT_THAT(snapped(strategy, {80, 11}), IsNear({80, 10}));
    // Here 11 counts from the dimension's points at y = 0 and goes to 10. Counted from the box's
    // top at 5 it would be only 6 away and short of the first rail.
    EXPECT_THAT(snapped(strategy, {62, 11}), IsNear({62, 10}));
}

TEST_F(Rails, StandOffTheSideOfTheBoxNearestTheCursor)
{
    const Boxes boxes;
    // A box from (46, -4) to (54, 4), less high than two rails apart.
    const OdDbObjectId circle = drawing.add(makeCircle({50, 0}, 4));
    auto strategy = linear({circle});
    ASSERT_TRUE(strategy.Init(rotated({46, 0}, {54, 0})));
    // Counted from the top at 4, 13 is 9 away and goes to 14. Counted from the bottom at -4 it
    // would be 17 away and end on 11, so the result shows which side was used.
    EXPECT_THAT(snapped(strategy, {50, 13}), IsNear({50, 14}));
    EXPECT_THAT(snapped(strategy, {50, -13}), IsNear({50, -14}));
}

} // namespace
