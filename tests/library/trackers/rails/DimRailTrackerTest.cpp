/*
 * Checks the rails that a dimension line, a radius or a dragged grip comes to rest on. Most tests
 * type a dimension command with clicks or cursor moves among its input and then read the geometry
 * of the last entity. The numbers rest on the fixture's settings, so a click between two rails
 * shows which one was chosen. Others check the history that baseline and continued dimensions go
 * on from, and which snapping a tracker picks for a kind of dimension.
 */
#include "dimensions/LuDimensionHistory.h"
#include "dimensions/rails/LuDimRailAngularSnapStrategy.h"
#include "dimensions/rails/LuDimRailLinearSnapStrategy.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbOrdinateDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/geometry/OdGeConstants.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"
#include "trackers/rails/LuDimRailTracker.h"

namespace {

using namespace testing;

/// Rails 10 from what is measured and 5 apart, turned on, in a view of 128 by 80 units.
class DimensionRails : public WorkbenchTest {
protected:
    // The view is fixed because clicks and looks at the screen depend on its scale. The angle step
    // is 15 degrees, stored in radians.
    DimensionRails()
    {
        zoomTo({-14, -30}, {114, 50});
        database()->set(OdVar::DIMRAILFIRSTOFFSET, 10.0);
        database()->set(OdVar::DIMRAILOFFSET, 5.0);
        database()->set(OdVar::DIMRAILANGLE, 15 * kPi / 180);
        database()->set(OdVar::DIMRAILSENABLED, 1);
    }

    /// The last entity, as a dimension of that kind.
    template <class Kind>
    OdSmartPtr<Kind> last() const
    {
        return drawing.entityIds().last().safeOpenObject();
    }

    // The history must exist for the database, as the pointer is followed without a check.
    CLuDimensionHistory& history() const { return *CLuDimensionHistory::Of(database()); }
};

// With rails at 10 and 15, a click at 12.6 is 2.4 from the upper and 2.6 from the lower one, so 15
// wins. Below the measured line the same rails lie at -10 and -15.
TEST_F(DimensionRails, PutAClickedDimensionLineOnTheNearestRail)
{
    type("DIMLINEAR", "0,0", "100,0", click({50, 12.6}));
    EXPECT_NEAR(last<OdDbRotatedDimension>()->dimLinePoint().y, 15, 1e-9);
    type("DIMALIGNED", "0,0", "100,0", click({50, -11.6}));
    EXPECT_NEAR(last<OdDbAlignedDimension>()->dimLinePoint().y, -10, 1e-9);
    // A typed place stays as typed.
    type("DIMLINEAR", "0,0", "100,0", "50,12.6");
    EXPECT_NEAR(last<OdDbRotatedDimension>()->dimLinePoint().y, 12.6, 1e-9);

    database()->set(OdVar::DIMRAILSENABLED, 0);
    type("DIMLINEAR", "0,0", "100,0", click({50, 12.6}));
    // The tolerance leaves room for the screen position of a click, yet is far too small for the
    // rails at 10 and 15.
    EXPECT_NEAR(last<OdDbRotatedDimension>()->dimLinePoint().y, 12.6, 0.5);
}

// The click is close to the line's end at (20, 12.8). With end point snapping on, that height must
// be taken exactly and not moved on to the rail at 15.
TEST_F(DimensionRails, GiveWayToAnObjectSnap)
{
    drawing.addLine({20, 12.8}, {-5, 30});
    odSetVar(OdVar::OSMODE, 1);
    type("DIMLINEAR", "0,0", "100,0", click({20.3, 12.6}));
    EXPECT_NEAR(last<OdDbRotatedDimension>()->dimLinePoint().y, 12.8, 1e-9);
}

// The cursor at 21.2 is 1.2 from the dimension's own rail at 20 but 0.8 from the other dimension's
// line at 22. The other one covers X from 60 to 100, so ink at (20, 22) can come only from the
// rail drawn along its line.
TEST_F(DimensionRails, MeetTheLineOfAParallelDimensionAndShowIt)
{
    type("DIMALIGNED", "60,0", "100,0", "80,22");
    const bool shownBefore = isInkNear({20, 22});
    bool shownWhileSnapped = false;
    type(
        "DIMLINEAR", "0,0", "40,0", moveTo({20, 21.2}),
        [&] {
            shownWhileSnapped = isInkNear({20, 22});
        },
        click({20, 21.2}));
    EXPECT_FALSE(shownBefore);
    EXPECT_TRUE(shownWhileSnapped);
    EXPECT_NEAR(last<OdDbRotatedDimension>()->dimLinePoint().y, 22, 1e-9);
}

TEST_F(DimensionRails, MeetADimensionThatComesInSightNearTheCursorAndDrawItsLineAcrossTheView)
{
    // Two dimensions at 45 degrees; the other's line lies 12.5 off the line through the origin, between two rails.
    const OdGeVector3d across = OdGeVector3d(-1, 1, 0).normal();
    const OdGeVector3d along = OdGeVector3d(1, 1, 0).normal();
    const OdGePoint3d otherLine = OdGePoint3d(10, 10, 0) + across * 12.5;
    // Without object snaps, moving past the ends of the dimensions cannot catch one of them
    // instead of a rail.
    odSetVar(OdVar::OSMODE, 0);
    // Seventeen digits let the typed number read back as exactly the same double.
    type("DIMALIGNED", "0,0", "20,20", QString("%1,%2").arg(otherLine.x, 0, 'g', 17).arg(otherLine.y, 0, 'g', 17));
    std::vector<bool> shown;
    // The cursor is 47.5 from the line being measured, midway between the rails at 45 and 50. The
    // other dimension's line is about 47.86 away, so it is the nearest.
    const OdGePoint3d cursor = OdGePoint3d(50, 0, 0) + across * 47.5;
    // The other dimension is out of sight when the placing begins, and found once the cursor comes near it.
    drawing.addLine({45, -5}, {55, -5});
    zoomTo({30, -20}, {70, 20});
    type(
        "DIMALIGNED", "40,-10", "60,10", moveTo({50, 5}),
        [&] {
            zoomTo({-14, -30}, {114, 50});
        },
        moveTo(otherLine), moveTo(cursor),
        [&] {
            // Beyond both dimensions, where only the rail is drawn.
            for (const double at : {-4.0, 55.0})
                shown.push_back(isInkNear(otherLine + along * (at - 10 * std::sqrt(2.0))));
        },
        click(cursor));
    // Counted along the slope, the other dimension reaches from 0 to about 28.3 and the new one
    // from about 21.2 to 49.5. The places at -4 and 55 are clear of both.
    EXPECT_THAT(shown, ElementsAre(true, true));
    // Compares only the distance across the line, since the place along it does not matter.
    EXPECT_NEAR((last<OdDbAlignedDimension>()->dimLinePoint() - otherLine).dotProduct(across), 0, 1e-9);
}

// The cursor stands at -8 degrees as seen from the centre, 7 from the step at -15 and 8 from the
// one at 0. Measured counterclockwise about Z, -15 reads as 345.
TEST_F(DimensionRails, TurnARadiusInAngleSteps)
{
    drawing.add(makeCircle({50, 10}, 10));
    const OdGeVector3d toCursor = OdGeVector3d(20, 0, 0).rotateBy(-8 * kPi / 180, OdGeVector3d::kZAxis);
    type("DIMRADIUS", click({60, 10}), click(OdGePoint3d(50, 10, 0) + toCursor));
    const OdDbRadialDimensionPtr radius = last<OdDbRadialDimension>();
    const OdGeVector3d toChord = radius->chordPoint() - radius->center();
    EXPECT_NEAR(OdGeVector3d::kXAxis.angleTo(toChord, OdGeVector3d::kZAxis), 345 * kPi / 180, 1e-9);
}

// The history grows with each dimension that is kept and starts anew with an independent one.
TEST_F(DimensionRails, GoOnFromTheLastDimensionForBaselinesAndContinuedOnes)
{
    type("DIMLINEAR", "0,0", "100,0", "50,20");
    // The U takes back the dimension to (300, 0) within the command, so only the one to (200, 0)
    // counts and the depth is 2.
    type("DIMBASELINE", "200,0", "300,0", "U", "");
    EXPECT_EQ(history().GetStackDepth(), 2);
    const OdDbRotatedDimensionPtr baseline = last<OdDbRotatedDimension>();
    EXPECT_THAT(baseline->xLine1Point(), IsNear({0, 0}));
    EXPECT_THAT(baseline->xLine2Point(), IsNear({200, 0}));
    EXPECT_NEAR(baseline->dimLinePoint().y, 20 + baseline->dimdli(), 1e-9);

    // Starts at the second point of the baseline dimension and shares its dimension line: from 200
    // to 250 it measures 50.
    type("DIMCONTINUE", "250,0", "");
    EXPECT_EQ(history().GetStackDepth(), 3);
    const OdDbRotatedDimensionPtr continued = last<OdDbRotatedDimension>();
    EXPECT_THAT(continued->xLine1Point(), IsNear({200, 0}));
    EXPECT_NEAR(continued->dimLinePoint().y, baseline->dimLinePoint().y, 1e-9);
    EXPECT_NEAR(continued->measurement(), 50, 1e-9);

    type("DIMLINEAR", "0,0", "10,0", "5,5");
    EXPECT_EQ(history().GetStackDepth(), 1);
    // Undoing the last dimension empties the history; it does not bring back the three from
    // before.
    type("U");
    EXPECT_TRUE(history().IsEmpty());
}

// The second argument of the tracker tells whether the text moves, and it matters here for the
// radius.
TEST_F(DimensionRails, ChooseTheirKindByTheDimensionAndWhatOfItMoves)
{
    // Names the strategy by its class at run time. No strategy at all also comes out as none.
    const auto kindOf = [](const CLuDimRailTracker& tracker) -> std::string {
        const LuDimRail::SnapStrategy* strategy = tracker.GetStrategy();
        if (dynamic_cast<const LuDimRail::LinearSnapStrategy*>(strategy))
            return "lines";
        if (dynamic_cast<const LuDimRail::AngularSnapStrategy*>(strategy))
            return "rays";
        return "none";
    };
    const OdDbRadialDimensionPtr radius = OdDbRadialDimension::createObject();
    radius->setCenter({0, 0, 0});
    radius->setChordPoint({5, 0, 0});
    const OdDbObjectId radiusId = drawing.add(radius);
    const OdDbRotatedDimensionPtr linear = OdDbRotatedDimension::createObject();
    linear->setXLine2Point({10, 0, 0});
    drawing.add(linear);
    const OdDbOrdinateDimensionPtr ordinate = OdDbOrdinateDimension::createObject();
    drawing.add(ordinate);

    EXPECT_EQ(kindOf(CLuDimRailTracker(linear, true)), "lines");
    EXPECT_EQ(kindOf(CLuDimRailTracker(ordinate, false)), "none");
    EXPECT_EQ(kindOf(CLuDimRailTracker(radius, false)), "rays");
    // Its text moves along lines while it is drawn level outside the circle.
    EXPECT_EQ(kindOf(CLuDimRailTracker(radius, true)), radius->dimtoh() ? "lines" : "none");
    // Flips the setting on the stored object, so that the expectation before and the one after
    // cover both values, whichever the default is. The temporary pointer closes the object at the
    // end of the statement.
    OdDbRadialDimensionPtr(radiusId.safeOpenObject(OdDb::kForWrite))->setDimtoh(!radius->dimtoh());
    EXPECT_EQ(kindOf(CLuDimRailTracker(radius, true)), radius->dimtoh() ? "lines" : "none");

    // Given the dimension it holds, it keeps what it has.
    CLuDimRailTracker tracker(radius, false);
    // The same dimension with another flag must not choose anew, so the rays stay; only a
    // different dimension brings lines.
    tracker.SetDimension(radius, true);
    EXPECT_EQ(kindOf(tracker), "rays");
    tracker.SetDimension(linear, false);
    EXPECT_EQ(kindOf(tracker), "lines");
}

// The first click selects the dimension on its line, the second takes the grip, and the last one,
// at 12.6, is nearer to the rail at 15 than to the one at 10.
TEST_F(DimensionRails, TakeTheDimensionWhoseGripIsDragged)
{
    type("DIMLINEAR", "0,0", "100,0", "50,20");
    // The grip of the second point, which no other grip shares, comes to rest on the rail at 15.
    type(click({30, 20}), click({100, 0}), moveTo({100, 8}), click({100, 12.6}));
    EXPECT_NEAR(last<OdDbRotatedDimension>()->xLine2Point().y, 15, 1e-9);

    // Once the drag has ended, other input is left alone.
    type("LINE", click({30, 12.6}), click({70, 12.6}), "");
    // Had the rails stayed active, the clicked 12.6 would have become 15.
    EXPECT_GT(std::abs(last<OdDbLine>()->startPoint().y - 15), 1e-3);
}

} // namespace
