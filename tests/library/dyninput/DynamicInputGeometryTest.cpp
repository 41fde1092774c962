#include "dyninput/LuDynamicInputGeometry.h"
#include "dyninput/LuDynamicInputScreen.h"
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/LuDynamicInputUtils.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/views/LuView.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/geometry/OdGeExtents3d.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/Matchers.h"

using namespace LuDynamicInputGeometry;

namespace {

/// The sample view of 1280 x 800 pixels shows x from -32 to 32, 20 pixels a unit.
class DynamicInputGeometry : public DocumentTest {
protected:
    DynamicInputGeometry() { tracker.Init(document); }
    ~DynamicInputGeometry() override { CLuDynamicInputTracker::eraseTracker(document); }

    /// The tip of the side's direction, drawn from the origin.
    static TestPoint sideOf(const TestPoint& a, const TestPoint& b, const TestPoint& c = {0, 0})
    {
        OdGeVector3d side;
        CLuDynamicInputUtils::perpendicularVec(a, b, side, false, c);
        return OdGePoint3d::kOrigin + side;
    }

    CLuDynamicInputTracker tracker;
};

TEST_F(DynamicInputGeometry, DimensionsGoToTheSideOfNegativeX)
{
    struct Case {
        TestPoint from, to;
        TestPoint side;
    };
    const Case cases[] = {
        {{0, 0}, {5, 0}, {0, 1}},
        {{5, 0}, {0, 0}, {0, -1}},
        {{0, 0}, {0, 5}, {-1, 0}},
        {{0, 5}, {0, 0}, {-1, 0}},
        {{1, 1}, {4, 4}, {-std::sqrt(0.5), std::sqrt(0.5)}},
    };
    for (const Case& c : cases)
        EXPECT_THAT(sideOf(c.from, c.to), IsNear(c.side)) << c.from.x << "," << c.from.y;

    // Towards a third point, as it is.
    EXPECT_THAT(sideOf({0, 0}, {5, 0}, {3, -4}), IsNear({0.6, -0.8}));
    // Points that coincide have no side.
    EXPECT_THAT(sideOf({2, 2}, {2, 2}), IsNear({0, 0}));

    // While a grip is hovered the side is always counter-clockwise.
    tracker.setValidHoverPoint(true);
    EXPECT_THAT(sideOf({0, 5}, {0, 0}), IsNear({1, 0}));
    EXPECT_THAT(sideOf({0, 0}, {5, 0}), IsNear({0, 1}));
}

TEST_F(DynamicInputGeometry, WithASnapTheSideTurnsInThePlaneOfTheSegment)
{
    document->GetInputContext()->GetInputPointManager()->SetOsnapPoint(
        CLuOsnapPoint(OdDb::kOsModeEnd, OdGePoint3d(0, 5, 0), {}));
    tracker.setValidHoverPoint(true);
    // The plane through the segment and the working plane's X axis faces up.
    EXPECT_THAT(sideOf({0, 0}, {0, 5}), IsNear({-1, 0}));
    // Along X the plane cannot be made, and the working plane's normal stays.
    EXPECT_THAT(sideOf({0, 0}, {5, 0}), IsNear({0, 1}));
}

TEST_F(DynamicInputGeometry, AnArcShowsTheSideThatWasAskedFor)
{
    // Three quarters counter-clockwise, or the quarter the other way round.
    const AngleArc wide = angleArcBetween(0, kHalfPi * 3, false);
    EXPECT_NEAR(wide.shownSweep(), kHalfPi * 3, 1e-12);
    EXPECT_NEAR(labelAngle(wide, false), kHalfPi * 3, 1e-12);
    const AngleArc narrow = angleArcBetween(0, kHalfPi * 3, true);
    EXPECT_NEAR(narrow.start, kHalfPi * 3, 1e-12);
    EXPECT_NEAR(narrow.shownSweep(), kHalfPi, 1e-12);

    // Rays less than half a degree apart show nothing.
    EXPECT_EQ(angleArcBetween(1, 1 + OdGe::toRadians(0.4), true).shownSweep(), 0);
    EXPECT_NEAR(angleArcBetween(1, 1 + OdGe::toRadians(0.6), true).shownSweep(), OdGe::toRadians(0.6), 1e-12);
}

TEST_F(DynamicInputGeometry, TheVisiblePartOfAnArcIsBetweenItsCrossings)
{
    struct Case {
        bool startInside, endInside;
        std::vector<double> crossings;
        ParamRange expected;
    };
    const ParamRange whole{0, 4};
    const Case cases[] = {
        {true, false, {3, 1, 2}, {0, 1}}, {false, true, {3, 1, 2}, {3, 4}}, {false, false, {3, 1, 2}, {3, 2}},
        {true, true, {1, 3}, {3, 4}},     {true, true, {0.5, 3}, {3, 4}},   {true, true, {1.5, 3.8}, {0, 1.5}},
        {false, false, {1, 3}, {1, 3}},   {true, false, {2}, {0, 2}},       {false, true, {2}, {2, 4}},
        {false, false, {}, {0, 4}},
    };
    for (const Case& c : cases) {
        const ParamRange range = visibleArcRange(whole, c.startInside, c.endInside, c.crossings);
        EXPECT_EQ(range.lo, c.expected.lo);
        EXPECT_EQ(range.hi, c.expected.hi);
    }
    EXPECT_NEAR(middleParam({6, 7}), 6.5 - kTwoPi, 1e-12);
}

TEST_F(DynamicInputGeometry, TheMiddleOfALineIsThatOfItsVisiblePart)
{
    // The view shows x from -32 to 32 and y from -20 to 20.
    EXPECT_THAT(CLuDynamicInputUtils::getLineMidPoint(makeLine({-10, 0}, {10, 4})), IsNear({0, 2}));
    EXPECT_THAT(CLuDynamicInputUtils::getLineMidPoint(makeLine({-100, 0}, {10, 0})), IsNear({-11, 0}));
    // Only a start off the view counts, on the model tab.
    EXPECT_THAT(CLuDynamicInputUtils::getLineMidPoint(makeLine({10, 0}, {-100, 0})), IsNear({-45, 0}));
    // Through the whole view: the middle of what shows between its two crossings.
    EXPECT_THAT(CLuDynamicInputUtils::getLineMidPoint(makeLine({-100, 1}, {60, 1})), IsNear({0, 1}));

    const OdDbArcPtr closed = makeArc({0, 0}, 5, 1, 1);
    EXPECT_THAT(CLuDynamicInputUtils::getArcMidPt(closed), IsNear({5 * std::cos(1), 5 * std::sin(1)}));
    EXPECT_THAT(CLuDynamicInputUtils::getArcMidPt(makeArc({0, 0}, 5, 0, kPi)), IsNear({0, 5}));
    // Its top is above the view: the label goes on a part that shows.
    const OdGePoint3d visible = CLuDynamicInputUtils::getArcMidPt(makeArc({0, 0}, 30, 0, kPi));
    EXPECT_NEAR(visible.distanceTo(OdGePoint3d::kOrigin), 30, 1e-9);
    EXPECT_LT(visible.y, 20);
}

TEST_F(DynamicInputGeometry, APixelStepIsMeasuredInTheDrawing)
{
    // Twenty pixels right and down, at 20 pixels a unit.
    EXPECT_NEAR(CLuDynamicInputUtils::getOffsetDist({}, TestPoint(3, 4)), std::sqrt(2.0), 1e-9);
    zoomTo({-64, -40}, {64, 40});
    EXPECT_NEAR(CLuDynamicInputUtils::getOffsetDist({}, TestPoint(3, 4)), 2 * std::sqrt(2.0), 1e-9);
}

TEST_F(DynamicInputGeometry, APointFarOutsideTheViewHasAPixelInReach)
{
    const CLuView& view = *document->GetActiveView();
    EXPECT_EQ(LuDynamicInputScreen::toWidget(view, {1, -2, 0}), QPoint(660, 440));
    for (const double far : {1e200, -1e200, 1e15}) {
        const QPoint pixel = LuDynamicInputScreen::toWidget(view, {far, far, 0});
        EXPECT_LT(std::abs(pixel.x()), std::numeric_limits<int>::max() / 4) << far;
        EXPECT_EQ(pixel.x() > 0, far > 0) << far;
    }
}

TEST_F(DynamicInputGeometry, ADimensionInsideAClosedPolylineIsTurnedOver)
{
    const OdDbPolylinePtr square = makeRectangle({0, 0}, {10, 10});
    // Along the bottom to +X the dimension goes up, into the square; down the left side it goes out.
    EXPECT_TRUE(CLuDynamicInputUtils::ReversePerpendicularDirection(square, TestPoint(0, 0), TestPoint(10, 0)));
    EXPECT_FALSE(CLuDynamicInputUtils::ReversePerpendicularDirection(square, TestPoint(0, 10), TestPoint(0, 0)));
    // Along the top to +X it goes up, out of the square.
    EXPECT_FALSE(CLuDynamicInputUtils::ReversePerpendicularDirection(square, TestPoint(0, 10), TestPoint(10, 10)));
}

TEST_F(DynamicInputGeometry, TheOutlineOfABoxClosesOnItsFirstCorner)
{
    OdSmartPtr<OdDb3dPolyline> outline = OdDb3dPolyline::createObject();
    CLuDynamicInputUtils::createPolylineFromExtents(OdGeExtents3d({1, 2, 0}, {5, 7, 0}), outline);
    EXPECT_THAT(outline->points(),
                testing::ElementsAre(IsNear({1, 2}), IsNear({1, 7}), IsNear({5, 7}), IsNear({5, 2}), IsNear({1, 2})));
}

} // namespace
