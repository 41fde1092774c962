/*
 * Checks how the fillet engine builds the arc between two lines and between a circle and a line,
 * down to the tangent points it hands back. The corner tests call a static method and need no
 * drawing. The others go through a fixture that makes an engine for each call and collects the arc
 * and its tangent points in shared fields. Those fields keep their values from one call to the
 * next, so a test that expects them untouched sets them first.
 */
#include "fillet/LuFilletEngine.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/geometry/OdGeCircArc3d.h"
#include "sdk/geometry/OdGeLineSeg3d.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"

#include <numbers>

using namespace testing;

namespace {

const OdGeLineSeg3d kAlongX({-10, 0, 0}, {10, 0, 0});
const OdGeLineSeg3d kUpY({0, 0, 0}, {0, 10, 0});

/// The construction with a circle of radius 5 round the origin, in the XY plane, showing its messages.
class TangentLines : public WorkbenchTest {
protected:
    bool filletCircleAnd(const OdGeLineSeg3d& line, const TestPoint& onLine, double radius, const TestPoint& onArc)
    {
        CLuFilletEngine engine = makeEngine();
        return engine.getArcTanCircleLine(OdGeCircArc3d(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 5), line, onArc,
                                          onLine, radius, fillet, onCircle, onStraight,
                                          OdGeMatrix3d::worldToPlane(OdGeVector3d::kZAxis));
    }
    bool stretchedHolds(const TestPoint& point, const TestPoint& stretchTo)
    {
        return makeEngine().isValidRadiusFillet(OdGeLineSeg3d({0, 0, 0}, {10, 0, 0}), point, stretchTo, 2);
    }

    OdGeCircArc3d fillet;
    OdGePoint3d onCircle;
    OdGePoint3d onStraight;

private:
    CLuFilletEngine makeEngine()
    {
        // A field rather than a local holds the block, so it is still referenced while the caller
        // uses the returned engine.
        m_block = database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        CLuFilletEngine engine(document, m_block);
        engine.m_bShowMessages = true;
        return engine;
    }

    OdDbBlockTableRecordPtr m_block;
};

} // namespace

TEST(TangentLinesCorner, RoundsTheQuadrantOfThePicksFromTheFirstLineToTheSecond)
{
    OdGeCircArc3d fillet;
    OdGePoint3d tangent1;
    OdGePoint3d tangent2;
    for (const double side : {1.0, -1.0}) {
        ASSERT_EQ(CLuFilletEngine::getArcTan2Line(kAlongX, kUpY, TestPoint{5 * side, 0}, TestPoint{0, 5}, 1, fillet,
                                                  tangent1, tangent2),
                  1);
        EXPECT_THAT(tangent1, IsNear({side, 0}));
        EXPECT_THAT(tangent2, IsNear({0, 1}));
        EXPECT_THAT(fillet.startPoint(), IsNear(tangent1));
        EXPECT_THAT(fillet.endPoint(), IsNear(tangent2));
        // The middle of the arc tells the short arc from its complement, which has the same ends.
        // With radius 1 in a right angle the centre is sqrt(2) from the corner, so the near side
        // of the circle is sqrt(2) - 1 away, the far side sqrt(2) + 1.
        const OdGePoint3d middle = fillet.evalPoint((fillet.startAng() + fillet.endAng()) / 2);
        EXPECT_NEAR(middle.distanceTo(OdGePoint3d::kOrigin), std::numbers::sqrt2 - 1, 1e-9);
    }
    // Touching points beyond both segments are still given; the caller stretches the segments to them.
    ASSERT_EQ(CLuFilletEngine::getArcTan2Line(OdGeLineSeg3d({2, 0, 0}, {10, 0, 0}),
                                              OdGeLineSeg3d({0, 2, 0}, {0, 10, 0}), TestPoint{5, 0}, TestPoint{0, 5},
                                              20, fillet, tangent1, tangent2),
              1);
    EXPECT_THAT(tangent1, IsNear({20, 0}));
    EXPECT_THAT(tangent2, IsNear({0, 20}));
}

TEST(TangentLinesCorner, GivesNothingForPicksOffTheSegmentsOrLinesThatDoNotMeet)
{
    struct Case {
        const char* what;
        OdGeLineSeg3d second;
        TestPoint firstPick;
        TestPoint secondPick;
        int result;
    };
    // Lines in one plane that give no arc return 0, as does a pick outside its segment: x = 12 on
    // a segment that ends at 10. Lines that pass each other at different heights return -1.
    const Case cases[] = {
        {"pick beyond an end", kUpY, {12, 0}, {0, 5}, 0},
        {"parallel", OdGeLineSeg3d({0, 1, 0}, {10, 1, 0}), {5, 0}, {5, 1}, 0},
        {"collinear", OdGeLineSeg3d({12, 0, 0}, {20, 0, 0}), {5, 0}, {15, 0}, 0},
        {"skew", OdGeLineSeg3d({0, 0, 1}, {0, 10, 1}), {5, 0}, {0, 5, 1}, -1},
    };
    for (const Case& c : cases) {
        OdGeCircArc3d fillet;
        OdGePoint3d tangent1(7, 7, 7);
        OdGePoint3d tangent2(7, 7, 7);
        EXPECT_EQ(CLuFilletEngine::getArcTan2Line(kAlongX, c.second, c.firstPick, c.secondPick, 1, fillet, tangent1,
                                                  tangent2),
                  c.result)
            << c.what;
        EXPECT_EQ(tangent1, OdGePoint3d(7, 7, 7)) << c.what;
    }
}

TEST_F(TangentLines, AnArcAndALinePickedInsideTheCircleMeetInsideIt)
{
    const OdGeLineSeg3d chord({-10, 2, 0}, {10, 2, 0});
    // The pick on the circle is above the chord, so the centre is 1 above it at y = 3. Touching
    // the circle from inside puts the centre 5 - 1 = 4 from the origin, hence x = sqrt(16 - 9) =
    // sqrt(7). The contact on the circle is the centre pushed out by 5 / 4.
    ASSERT_TRUE(filletCircleAnd(chord, {1, 2}, 1, {0, 5}));
    EXPECT_THAT(fillet.center(), IsNear({std::sqrt(7.0), 3}));
    EXPECT_THAT(onCircle, IsNear({std::sqrt(7.0) * 1.25, 3.75}));
    EXPECT_THAT(onStraight, IsNear({std::sqrt(7.0), 2}));
    EXPECT_NEAR(fillet.radius(), 1, 1e-9);
    EXPECT_EQ(history(), "");

    // Inside, a fillet as large as the circle leaves no room.
    EXPECT_FALSE(filletCircleAnd(chord, {1, 2}, 5, {0, 5}));
    EXPECT_EQ(history(), "No valid fillet with radius 5\n");
}

TEST_F(TangentLines, AnArcAndALineWithoutAFilletSayWhy)
{
    const struct {
        OdGeLineSeg3d line;
        TestPoint onLine;
        double radius;
        const char* message;
    } cases[] = {
        {OdGeLineSeg3d({-10, 20, 0}, {10, 20, 0}), {1, 20}, 1, "No valid fillet with radius 1\n"},
        {OdGeLineSeg3d({-10, 20, 0}, {10, 20, 0}), {1, 20}, 0, "No valid fillet with radius 0\n"},
        // A line that touches the circle where the fillet would touch both: nothing to round.
        {OdGeLineSeg3d({-10, 5, 0}, {10, 5, 0}), {1, 5}, 1, "No valid fillet with radius 1\n"},
        // A sharp corner is no arc, though the two meet.
        {OdGeLineSeg3d({-10, 2, 0}, {10, 2, 0}), {1, 2}, 0, ""},
    };
    for (const auto& c : cases) {
        // The history grows over the rows, so only the text added by this call is compared.
        const std::string before = history();
        onCircle = OdGePoint3d(7, 7, 7);
        EXPECT_FALSE(filletCircleAnd(c.line, c.onLine, c.radius, {0, 5})) << c.message;
        EXPECT_EQ(history().substr(before.size()), c.message);
        EXPECT_EQ(onCircle, OdGePoint3d(7, 7, 7)) << c.message;
    }
}

TEST_F(TangentLines, APointHoldsOnASegmentStretchedToAnotherPoint)
{
    // The segment runs from x = 0 to 10 and is first stretched to the second point where that lies
    // outside. Stretching to 15 covers 12 and 15 but not 16. Stretching to 5 changes nothing, so
    // 12 fails. The last row shows that a point one unit beside the line still holds.
    const struct {
        TestPoint point;
        TestPoint stretchTo;
        bool holds;
    } cases[] = {
        {{12, 0}, {15, 0}, true}, {{15, 0}, {15, 0}, true},  {{16, 0}, {15, 0}, false},
        {{-3, 0}, {-5, 0}, true}, {{-6, 0}, {-5, 0}, false}, {{12, 0}, {5, 0}, false},
        {{5, 0}, {5, 0}, true},   {{0, 0}, {5, 0}, true},    {{5, 1}, {5, 0}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stretchedHolds(c.point, c.stretchTo), c.holds) << c.point.x << "," << c.point.y;
    EXPECT_THAT(history(), HasSubstr("No valid fillet with radius 2\n"));
}
