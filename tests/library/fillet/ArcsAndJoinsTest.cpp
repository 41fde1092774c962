/*
 * Runs whole fillets in a drawing and checks what is left in it: trimmed curves, the new arc or
 * the joined polyline, messages, undo and the recorded action. Some tests type the FILLET command,
 * others hand an engine two ids, two picks and a radius and call FilletEntities. Two polylines can
 * end up as one under the first's id, while circles stay whole. Several tests undo or erase a
 * row's result before the next row, because their checks look at the entire drawing. The
 * FilletGeometry tests need no drawing and check the angle, plane and tangent helpers on their
 * own.
 */
#include "fillet/LuFilletEngine.h"
#include "fillet/LuGeometry.h"
#include "kernel/documents/LuActionRecorder.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/dimensions/OdDbDimAssoc.h"
#include "sdk/geometry/OdGeCircArc3d.h"
#include "sdk/geometry/OdGeLineSeg3d.h"
#include "support/sdk/Matchers.h"
#include "support/sdk/TestFigures.h"
#include "support/workbench/WorkbenchTest.h"

#include <random>

using namespace testing;

namespace {

// Expected coordinates are written with about six decimals, so they cannot be matched much closer
// than this.
constexpr double kRounded = 1e-5;
constexpr double kQuarterBulge = 0.41421356237309503;

class ArcsAndJoins : public WorkbenchTest {
protected:
    // Runs the engine without the command, so the exact picks reach it. Pick n belongs to entity
    // n. The answer is that of FilletEntities, which is true for some pairs that get no fillet as
    // well.
    bool runEngine(const OdDbObjectIdArray& ids, const OdGePoint3dArray& picks, double radius)
    {
        const OdDbBlockTableRecordPtr block = database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        CLuFilletEngine engine(document, block);
        engine.m_ids = ids;
        engine.m_pickPoints = picks;
        engine.m_dRadius = radius;
        return engine.FilletEntities();
    }

    // Both stop 2 short of the corner (10, 0) where their lines meet, so a fillet of radius 3 cuts
    // 1 off each, and one of radius 2 just bridges the gap.
    void addTwoPolylines()
    {
        drawing.add(makePolyline({{0, 0}, {8, 0}}));
        drawing.add(makePolyline({{10, 10}, {10, 2}}));
    }
};

} // namespace

TEST_F(ArcsAndJoins, FilletsInsideOneCircleAndOutsideAnotherAndLeavesBothWhole)
{
    drawing.add(makeCircle({0, 0}, 10));
    drawing.add(makeCircle({3, 0}, 2));
    // The fillet lies inside the big circle, its centre 10 - 3 = 7 from that circle's centre, and
    // outside the small one, 2 + 3 = 5 from its centre. Above the x axis that gives (5.5,
    // 4.330127).
    type("FILLET", "Radius", "3", "8.660254,5", "5,0");
    EXPECT_THAT(drawing.entities(),
                ElementsAre(IsCircle({0, 0}, 10), IsCircle({3, 0}, 2),
                            IsArc({5.5, 4.330127}, 3, {4, 1.732051}, {7.857143, 6.185896}, kRounded)));
}

TEST_F(ArcsAndJoins, TrimsALineToItsFilletWithACircleInEitherOrder)
{
    drawing.addLine({-20, 0}, {-2, 0});
    drawing.add(makeCircle({0, 0}, 5));
    const auto before = drawing.snapshot();
    // The undo restores the figure, and the picks are then swapped. The line must be cut at the
    // same spot, x = -sqrt(7 * 7 - 2 * 2) = -6.708204, whichever curve comes first.
    for (const auto& [first, second] : {std::pair("-15,0", "-3,4"), std::pair("-3,4", "-15,0")}) {
        type("FILLET", "Radius", "2", first, second);
        EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({-20, 0}, {-6.708204, 0}, kRounded), IsCircle({0, 0}, 5),
                                                    IsArc({-6.708204, 2}, 2, kRounded)));
        type("U");
        EXPECT_EQ(drawing.snapshot(), before);
    }

    // The line is picked inside the circle this time. A fillet of radius 5 in there would have its
    // centre 5 - 5 = 0 from the circle's centre, so on the line instead of 5 off it.
    type("FILLET", "Radius", "5", "-3,0", "-3,4");
    EXPECT_THAT(history(), HasSubstr("No valid fillet with radius 5\n"));
    EXPECT_THAT(drawing.entities(), SizeIs(2));
}

TEST_F(ArcsAndJoins, TrimsTwoArcs)
{
    drawing.add(makeArc({0, 0}, 5, 0, kPi));
    drawing.add(makeArc({12, 0}, 5, 0, kPi));
    // The fillet's centre is 5 + 2 = 7 from both others, at x = 6 and y = sqrt(49 - 36) =
    // 3.605551. Arcs run counter-clockwise, so the first one loses its start at (5, 0) and the
    // second its end at (7, 0).
    type("FILLET", "Radius", "2", "3,4", "9,4");
    EXPECT_THAT(drawing.entities(), ElementsAre(IsArc({0, 0}, 5, {4.285714, 2.575394}, {-5, 0}, kRounded),
                                                IsArc({12, 0}, 5, {17, 0}, {7.714286, 2.575394}, kRounded),
                                                IsArc({6, 3.605551}, 2, kRounded)));
}

TEST_F(ArcsAndJoins, MeasuresAPickThatAFilletWouldCutOffTheShorterWayRound)
{
    // Of the two fillets outside both circles, the right one lies 119 degrees along the first arc from its pick and
    // cuts the second pick off the second arc, 25 degrees before the tangent point; the left one lies 219 degrees
    // along the first and 1 degree along the second. Were the cut-off pick measured round the far side (335 degrees),
    // the left one would win.
    constexpr double kDegree = kPi / 180;
    drawing.add(makeArc({0, 0}, 5, 135 * kDegree, 45 * kDegree));
    drawing.add(makeArc({4, 11}, 3, 180 * kDegree, 300 * kDegree));
    // The first arc grows from its end at 45 degrees to the tangent point at about 59. The second
    // starts at about 265 instead of 180 and so loses the part with its pick at 240.
    type("FILLET", "Radius", "2", "2.5,-4.330127", "2.5,8.401924");
    EXPECT_THAT(drawing.entities(), ElementsAre(IsArc({0, 0}, 5, {-3.535534, 3.535534}, {2.553794, 4.298621}, kRounded),
                                                IsArc({4, 11}, 3, {3.745187, 8.010841}, {5.5, 8.401924}, kRounded),
                                                IsArc({3.575311, 6.018069}, 2, kRounded)));
}

TEST_F(ArcsAndJoins, LeavesTwoArcsAsTheyWereWithoutTrimming)
{
    drawing.add(makeArc({0, 0}, 5, 0, kPi));
    drawing.add(makeArc({12, 0}, 5, 0, kPi));
    // The figure and picks are those of the trimming test, so the same fillet must come out and
    // only the ends of the arcs may differ.
    type("FILLET", "Radius", "2", "Trim", "Notrim", "3,4", "9,4");
    EXPECT_THAT(drawing.entities(), ElementsAre(IsArc({0, 0}, 5, {5, 0}, {-5, 0}), IsArc({12, 0}, 5, {17, 0}, {7, 0}),
                                                IsArc({6, 3.605551}, 2, kRounded)));
}

TEST_F(ArcsAndJoins, TrimAnArcToItsFilletWithACircleOnlyInTrimMode)
{
    drawing.add(makeCircle({0, 0}, 4));
    const OdDbObjectId arc = drawing.add(makeArc({10, 0}, 4, kPi / 2, kPi * 3 / 2));
    const auto whole = IsArc({10, 0}, 4, {10, 4}, {10, -4});
    const auto fillet = IsArc({5, std::sqrt(24.0)}, 3, kRounded);

    // The engine takes the trim mode from this drawing variable; the ids, picks and radius of the
    // two runs are the same.
    database()->set(OdVar::TRIMMODE, 0);
    runEngine({arc, drawing.entityIds().first()}, {{7.2, 2.8, 0}, {2.8, 2.8, 0}}, 3);
    EXPECT_THAT(drawing.entities(), ElementsAre(IsCircle({0, 0}, 4), whole, fillet));

    database()->set(OdVar::TRIMMODE, 1);
    // Nothing is undone in between, so this run lays a second fillet over the first and the list
    // ends with two equal ones. The arc now ends at the tangent point, (10, 0) + 4 / 7 * (-5,
    // 4.898979) = (7.142857, 2.799417).
    runEngine({arc, drawing.entityIds().first()}, {{7.2, 2.8, 0}, {2.8, 2.8, 0}}, 3);
    EXPECT_THAT(drawing.entities(), ElementsAre(IsCircle({0, 0}, 4), Not(whole), fillet, fillet));
    EXPECT_THAT(arc, IsArc({10, 0}, 4, {10, 4}, {7.142857, 2.799417}, kRounded));
}

TEST_F(ArcsAndJoins, KeepsThePickedPartsAtASharpCorner)
{
    // The line is picked on the half of its chord that is farther from the corner.
    drawing.addLine({-20, 0}, {20, 0});
    drawing.add(makeArc({0, 0}, 5, -1, 2));
    // The line also meets the arc's circle at (-5, 0), but that is at pi radians, beyond the arc's
    // end at 2. The corner is therefore (5, 0), although the pick at x = -1 is nearer the other
    // crossing.
    type("FILLET", "Radius", "0", "-1,0", "4,3");
    EXPECT_THAT(drawing.entities(),
                ElementsAre(IsLine({-20, 0}, {5, 0}), IsArc({0, 0}, 5, {5, 0}, {5 * cos(2), 5 * sin(2)})));
}

TEST_F(ArcsAndJoins, LengthensAnArcThatIsPickedAtItsVeryEndToASharpCorner)
{
    const OdDbObjectId arc = drawing.add(makeArc({0, 0}, 5, 0, kPi / 4));
    const OdDbObjectId circle = drawing.add(makeCircle({-5, 5}, 5));
    // The pick (3, 4) is at 53 degrees, past the arc's end at 45. The two circles cross at 90 and
    // 180 degrees; the arc grows to the first of these, (0, 5), and keeps its start.
    runEngine({arc, circle}, {{3, 4, 0}, {-5, 10, 0}}, 0);
    EXPECT_THAT(arc, IsArc({0, 0}, 5, {5, 0}, {0, 5}));
}

TEST_F(ArcsAndJoins, ChoosesTheSameFilletOfTwoCirclesAtAnySize)
{
    // Both centres are equally far from the second pick, so the first one decides.
    for (const double size : {1e-2, 1e4, 1e6}) {
        for (double turn = 0; turn < kTwoPi; turn += 0.25) {
            const auto at = [&](double x, double y) {
                // Shifts x = 5.5 to the origin, scales and then turns, so one set of coordinates
                // serves each size and direction.
                return OdGeMatrix3d::rotation(turn, OdGeVector3d::kZAxis) * OdGePoint3d((x - 5.5) * size, y * size, 0);
            };
            const OdDbObjectId outer = drawing.add(makeCircle(at(0, 0), 10 * size));
            const OdDbObjectId inner = drawing.add(makeCircle(at(3, 0), 2 * size));
            // A mirrored fillet at (5.5, -4.330127) is just as far from the pick at (5, 0), so the
            // pick at (8, 6) has to settle it. Circles of earlier turns remain in the drawing,
            // which is why only the last entity is checked, with a tolerance that grows with the
            // figure.
            runEngine({outer, inner}, {at(8, 6), at(5, 0)}, 3 * size);
            EXPECT_THAT(drawing.entities().back(), IsArc(at(5.5, 4.330127), 3 * size, kRounded * size));
        }
    }
}

TEST_F(ArcsAndJoins, ChoosesTheFilletOfTwoCirclesNearestTheWayFromAPickToTheOtherCircle)
{
    // The way from the first pick to the second centre passes above; the second pick, below, only settles ties.
    const OdDbObjectId first = drawing.add(makeCircle({0, 0}, 5));
    const OdDbObjectId second = drawing.add(makeCircle({12, 0}, 5));
    // Where x = 6, the way from (3, 4) to (12, 0) is at y = 2.67, near the fillet centre at
    // 3.605551 and far from its mirror image at -3.605551. The second pick alone would favour the
    // lower one.
    runEngine({first, second}, {{3, 4, 0}, {9, -4, 0}}, 2);
    EXPECT_THAT(drawing.entities().back(), IsArc({6, 3.605551}, 2, kRounded));
}

TEST_F(ArcsAndJoins, JoinsTwoPolylinesUnderTheFirstsId)
{
    addTwoPolylines();
    const OdDbObjectId first = drawing.entityIds().first();
    // The straight parts end 3 from the corner, at (7, 0) and (10, 3), and the bulge sits on the
    // vertex where the arc begins. The second polyline's id is gone afterwards.
    type("FILLET", "Radius", "3", "4,0", "10,6");
    EXPECT_THAT(drawing.entityIds(), ElementsAre(first));
    EXPECT_THAT(first, IsPolyline({{0, 0}, {7, 0, kQuarterBulge}, {10, 3}, {10, 10}}));

    // Shift held at the second pick overrides the radius of 3, and the polylines meet at the sharp
    // corner (10, 0).
    type("U", "FILLET", "Radius", "3", "4,0", click({10, 6}, Qt::ShiftModifier));
    EXPECT_THAT(drawing.entities(), ElementsAre(IsPolyline({{0, 0}, {10, 0}, {10, 10}})));

    type("U", moveTo({0, 9}), "FILLET", "Radius", "3", "Trim", "Notrim", "4,0", "10,6");
    EXPECT_THAT(drawing.entities(), ElementsAre(IsPolyline({{0, 0}, {8, 0}}), _, IsArc({7, 3}, 3)));

    // Picks snapped to the polylines' last vertices take their last segments.
    type("U", "FILLET", "Trim", "Trim", "Radius", "2", "8,0", "10,2");
    // Radius 2 puts the tangent points exactly on the old last vertices, so the segments keep
    // their lengths and only gain the arc between them.
    EXPECT_THAT(first, IsPolyline({{0, 0}, {8, 0, kQuarterBulge}, {10, 2}, {10, 10}}));
}

TEST_F(ArcsAndJoins, GivesTheJoinedPolylineOnlyThePropertiesBothShareAndTheDrawingsDefaultsForTheRest)
{
    drawing.addLayer("Walls");
    drawing.addLayer("Guides");
    constexpr auto kHalf = static_cast<OdDb::LineWeight>(50);
    constexpr auto kThird = static_cast<OdDb::LineWeight>(30);
    struct Look {
        const char* layer;
        int color;
        const char* linetype;
        OdDb::LineWeight weight;
    };
    const Look first = {"Walls", 1, "Continuous", kHalf};
    // What the drawing gives a new curve: its current layer, and everything else by layer.
    const Look defaults = {"0", 256, "ByLayer", OdDb::kLnWtByLayer};
    // The middle rows each depart from the first look in one property, so a default that spread to
    // a property both share would show.
    const struct {
        const char* what;
        Look second;
        Look joined;
    } rows[] = {
        {"all agree", first, first},
        {"layers differ", {"Guides", 1, "Continuous", kHalf}, {defaults.layer, 1, "Continuous", kHalf}},
        {"colours differ", {"Walls", 3, "Continuous", kHalf}, {"Walls", defaults.color, "Continuous", kHalf}},
        {"linetypes differ", {"Walls", 1, "ByBlock", kHalf}, {"Walls", 1, defaults.linetype, kHalf}},
        {"lineweights differ", {"Walls", 1, "Continuous", kThird}, {"Walls", 1, "Continuous", defaults.weight}},
        {"all differ", {"Guides", 3, "ByBlock", kThird}, defaults},
    };
    const auto dress = [](OdDbObjectId id, const Look& look) {
        const OdDbEntityPtr entity = id.safeOpenObject(OdDb::kForWrite);
        odCheck(entity->setLayer(look.layer));
        entity->setColorIndex(look.color);
        odCheck(entity->setLinetype(look.linetype));
        entity->setLineWeight(look.weight);
        return id;
    };
    for (const auto& row : rows) {
        const OdDbObjectId id = dress(drawing.add(makePolyline({{0, 0}, {8, 0}})), first);
        dress(drawing.add(makePolyline({{10, 10}, {10, 2}})), row.second);
        ASSERT_TRUE(runEngine({id, drawing.entityIds().last()}, {{4, 0, 0}, {10, 6, 0}}, 3)) << row.what;
        ASSERT_THAT(drawing.entityIds(), ElementsAre(id)) << row.what;
        const OdDbEntityPtr joined = id.safeOpenObject(OdDb::kForWrite);
        EXPECT_EQ(joined->layer(), OdString(row.joined.layer)) << row.what;
        EXPECT_EQ(joined->colorIndex(), row.joined.color) << row.what;
        EXPECT_EQ(joined->linetype(), OdString(row.joined.linetype)) << row.what;
        EXPECT_EQ(joined->lineWeight(), row.joined.weight) << row.what;
        // The next row expects its joined polyline to be the only entity in the drawing.
        joined->erase();
    }
}

TEST_F(ArcsAndJoins, JoinsTwoPolylinesAtASharpCornerKeepingThePickedSides)
{
    using Vertices = std::vector<TestVertex>;
    const Vertices upright = {{10, 10}, {10, 2}};
    // The joined polyline runs in the direction of the first. If the first keeps its beginning,
    // the second is appended, turned round where needed; if it keeps its end, as with the pick at
    // 15, the second goes in front: (10, 10), (10, 0), (20, 0).
    const struct {
        Vertices first;
        TestPoint firstPick;
        Vertices second;
        bool trim;
        Vertices joined;
    } cases[] = {
        // The corner lies ahead of a pick on the first polyline's second segment.
        {{{-10, 0}, {0, 0}, {8, 0}}, {4, 0}, upright, true, {{-10, 0}, {0, 0}, {10, 0}, {10, 10}}},
        // It cuts the picked segment back, on the side away from the pick; trimming or not.
        {{{0, 0}, {20, 0}}, {4, 0}, upright, false, {{0, 0}, {10, 0}, {10, 10}}},
        {{{0, 0}, {20, 0}}, {15, 0}, upright, true, {{10, 10}, {10, 0}, {20, 0}}},
        // The second polyline keeps its far part with its arc; the first loses what lies past the corner.
        {{{0, 0}, {8, 0}, {8, -5, 0.5}, {0, -5}},
         {4, 0},
         {{10, 2}, {10, 10, 0.4}, {6, 10}},
         true,
         {{0, 0}, {10, 0}, {10, 10, 0.4}, {6, 10}}},
    };
    for (const auto& c : cases) {
        const OdDbObjectId first = drawing.add(makePolyline(c.first));
        const OdDbObjectId second = drawing.add(makePolyline(c.second));
        // With radius 0 the polylines are joined even when TRIMMODE is 0, whereas a fillet of
        // radius 3 without trimming leaves two polylines and a separate arc.
        database()->set(OdVar::TRIMMODE, c.trim ? 1 : 0);
        const OdDbBlockTableRecordPtr block = database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        CLuFilletEngine engine(document, block);
        engine.m_ids = {first, second};
        engine.m_pickPoints = {c.firstPick, {10, 6, 0}};
        engine.m_dRadius = 0;
        EXPECT_TRUE(engine.FilletEntities());
        EXPECT_THAT(drawing.entityIds(), ElementsAre(first));
        EXPECT_THAT(first, IsPolyline(c.joined)) << c.firstPick.x;
        first.safeOpenObject(OdDb::kForWrite)->erase();
    }
}

TEST_F(ArcsAndJoins, RefusesAndChangesNothing)
{
    addTwoPolylines();
    drawing.add(makeRectangle({-20, -10}, {-10, 10}));
    drawing.add(makeRay({0, 15}, {1, 15}));
    // From the corner (10, 0), a fillet of radius 11 would have to touch the first polyline at x =
    // 10 - 11 = -1, before its beginning at 0, so there is no room for it.
    database()->set(OdVar::FILLETRAD, 11);
    const auto before = drawing.snapshot();

    const std::array<const char*, 3> runs[] = {
        {"4,0", "10,6", "No valid fillet with radius 11\n"},
        {"4,0", "-20,0", "Cannot fillet between these two entities.\n"},
        {"5,15", "10,6", "Cannot fillet between these two entities.\n"},
        {"5,15", "6,15", "Cannot fillet an entity with itself.\n"},
        {"Polyline", "5,15", "Specified entity is not a PolyLine\n"},
    };
    // One snapshot serves all rows, since none of them may change the drawing.
    for (const auto& [first, second, message] : runs) {
        type("FILLET", first, second);
        EXPECT_THAT(history(), EndsWith(message));
        EXPECT_EQ(drawing.snapshot(), before) << message;
    }
}

// The joined polyline would lie in the first one's plane: a second one that stands up out of it, though its picked
// segment lies in that plane, is not flattened into it.
TEST_F(ArcsAndJoins, JoinsNoPolylineThatStandsUpOutOfThePlaneOfTheFirst)
{
    drawing.add(makePolyline({{0, 0}, {8, 0}}));
    // The rotation applies first and the shift after it, which gives (10, 10, 0), (10, 2, 0) and
    // (10, 2, 5). The picked segment is the same as in addTwoPolylines, so only the third vertex
    // stands in the way of a join.
    const OdDbPolylinePtr upright = makePolyline({{0, 10}, {0, 2}, {-5, 2}});
    odCheck(upright->transformBy(OdGeMatrix3d::translation({10, 0, 0}) *
                                 OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kYAxis)));
    drawing.add(upright);
    const auto before = drawing.snapshot();
    for (const double radius : {3.0, 0.0}) {
        runEngine(drawing.entityIds(), {{4, 0, 0}, {10, 6, 0}}, radius);
        EXPECT_EQ(drawing.snapshot(), before) << "radius " << radius;
    }
}

TEST_F(ArcsAndJoins, AnswersWhetherAPairWasTakenAndSaysWhyNothingWasMade)
{
    const OdDbObjectId line = drawing.addLine({0, -20}, {10, -20});
    const OdDbObjectId ray = drawing.add(makeRay({0, 15}, {1, 15}));
    const OdDbObjectId polyline = drawing.add(makePolyline({{2, 20}, {2, 10}}));
    const OdDbObjectId ellipse = drawing.add(makeEllipse({30, 0}, 5, 2));
    const OdDbObjectId arc = drawing.add(makeArc({0, 0}, 5, 0, kPi));
    const OdDbObjectId apart = drawing.add(makeCircle({20, 0}, 5));
    const OdDbObjectId crossing = drawing.add(makeCircle({12, 0}, 5));
    const OdDbObjectId touching = drawing.add(makeCircle({10, -20}, 5));
    const OdDbObjectId touched = drawing.add(makeCircle({0, -20}, 5));
    const auto before = drawing.snapshot();
    // The answer tells whether the engine takes on such a pair, not whether it made anything: a
    // line with itself, or two curves that do not meet, are taken and get a message.
    struct Case {
        OdDbObjectId first, second;
        OdGePoint3d pick1, pick2;
        bool taken;
        const char* message;
        double radius = 0;
    };
    // Two crossing circles with radius 0 are taken without a word, although circles are not
    // trimmed and nothing changes. The arc and the circle round (20, 0) have a gap of 20 - 5 - 5 =
    // 10 between them, so there is no corner.
    const Case cases[] = {
        {line, ellipse, {5, -20, 0}, {25, 0, 0}, false, "Cannot fillet between these two entities.\n"},
        {ray, polyline, {5, 15, 0}, {2, 12, 0}, false, "Cannot fillet between these two entities.\n"},
        {line, line, {1, -20, 0}, {5, -20, 0}, true, "Cannot fillet an entity with itself.\n"},
        {arc, apart, {0, 5, 0}, {15, 0, 0}, true, "No valid fillet with radius 0\n"},
        {apart, crossing, {15, 0, 0}, {7, 0, 0}, true, ""},
        // Picked where the circles touch, the fillet would touch both there too.
        {touched, touching, {0, -15, 0}, {5, -20, 0}, true, "No valid fillet with radius 2\n", 2},
    };
    for (const Case& row : cases) {
        // Only the text that this run adds is compared, so an empty message checks that the engine
        // stayed silent.
        const std::string earlier = history();
        EXPECT_EQ(runEngine({row.first, row.second}, {row.pick1, row.pick2}, row.radius), row.taken) << row.message;
        EXPECT_EQ(history().substr(earlier.size()), row.message);
        EXPECT_EQ(drawing.snapshot(), before) << row.message;
    }
}

TEST_F(ArcsAndJoins, RecordsTheClassOfAnErasedEntity)
{
    addTwoPolylines();
    // Read before the fillet, because the second polyline is erased by it while its handle and
    // class must still be in the record.
    const OdDbObjectIdArray ids = drawing.entityIds();
    document->GetActionRecorder()->SetRecording(true);
    type("FILLET", "4,0", "10,6");
    // Items 0 and 2 hold the first entity's handles and pick; items 3, 4 and 5 hold the second's
    // handles, classes and pick.
    const auto& items = document->GetActionRecorder()->GetActions().at(0).items;
    EXPECT_THAT(std::get<OdArray<const OdRxClass*>>(items.at(4)), ElementsAre(OdDbPolyline::desc()));
    EXPECT_THAT(std::get<OdArray<OdDbHandle>>(items.at(0)), ElementsAre(ids[0].getHandle()));
    EXPECT_THAT(std::get<OdArray<OdDbHandle>>(items.at(3)), ElementsAre(ids[1].getHandle()));
    EXPECT_EQ(std::get<OdGePoint3d>(items.at(2)), OdGePoint3d(4, 0, 0));
    EXPECT_EQ(std::get<OdGePoint3d>(items.at(5)), OdGePoint3d(10, 6, 0));
}

TEST_F(ArcsAndJoins, RecordsNothingInsideAnotherOperationOrWithoutCustomActions)
{
    addTwoPolylines();
    CLuActionRecorder& recorder = *document->GetActionRecorder();
    recorder.SetRecording(true);
    // Answers with the running total of recorded actions, not with those of one call. The undo
    // brings both polylines back for the next call and leaves the total as it is.
    const auto recordedAfterFillet = [&] {
        type("FILLET", "4,0", "10,6", "U");
        return recorder.GetActions().size();
    };

    {
        // The fillet counts as part of a larger operation while this object lives, so the block
        // must end before the next call.
        const CLuActionRecorder::Operation outer(recorder);
        EXPECT_EQ(recordedAfterFillet(), 0u);
    }
    EXPECT_EQ(recordedAfterFillet(), 1u);
    recorder.EnableCustomActions(false);
    EXPECT_EQ(recordedAfterFillet(), 1u);
}

TEST_F(ArcsAndJoins, RenumbersTheSegmentsThatDimensionsReferTo)
{
    const OdDbObjectId polyline = drawing.add(makePolyline({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}));
    // Makes an association with one edge reference per marker and attaches it to the polyline as a
    // persistent reactor. The function it returns reopens the association on each call and reads
    // the second reference, so it shows the state after a fillet or an undo.
    const auto associate = [&](std::initializer_list<int> markers) {
        const OdDbDimAssocPtr association = OdDbDimAssoc::createObject();
        for (int point = 0; const int marker : markers) {
            const auto reference = OdDbOsnapPointRef::createObject();
            reference->mainEntity().subentId() = {OdDb::kEdgeSubentType, marker};
            association->setPointRef(point++, reference);
        }
        const OdDbObjectId id = database()->addOdDbObject(association);
        polyline.safeOpenObject(OdDb::kForWrite)->addPersistentReactor(id);
        return [id] { return id.openAs<OdDbDimAssoc>()->pointRef(1)->mainEntity().subentId().index(); };
    };
    const auto after = associate({3, 4});
    const auto across = associate({1, 4});

    // The fillet at (10, 0) puts an arc between segments 2 and 3, so the old segment 4 becomes 5.
    // The association on 1 and 4 has a reference on either side of that corner and is expected to
    // stay.
    type("FILLET", "Radius", "1", "7,0", "10,5");
    EXPECT_EQ(after(), 5);
    EXPECT_EQ(across(), 4);
    type("U");
    EXPECT_EQ(after(), 4);
}

TEST_F(ArcsAndJoins, RenumbersSegmentReferencesOnlyBelowTheLimitAndFromTheEditOn)
{
    const OdDbObjectId polyline = drawing.add(makePolyline({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}));
    const OdDbDimAssocPtr association = OdDbDimAssoc::createObject();
    const auto reference = OdDbOsnapPointRef::createObject();
    reference->mainEntity().subentId() = {OdDb::kEdgeSubentType, 3};
    association->setPointRef(0, reference);
    const OdDbObjectId id = database()->addOdDbObject(association);
    const OdDbObjectId notAnAssociation = drawing.add(makeLine({0, 0}, {1, 1}));
    // The plain line is attached first, so the engine has to pass over a reactor that is no
    // association and still reach the one behind it.
    for (const OdDbObjectId reactor : {notAnAssociation, id})
        polyline.safeOpenObject(OdDb::kForWrite)->addPersistentReactor(reactor);
    const auto marker = [&] { return id.openAs<OdDbDimAssoc>()->pointRef(0)->mainEntity().subentId().index(); };

    // Segment 2 is the one edited; a limit that it does not stay below leaves every reference alone.
    CLuFilletEngine::recomputeAssociativePolylinePoints(edit<OdDbCurve>(polyline), 1, 2, 3, 2);
    EXPECT_EQ(marker(), 3);
    // With the limit out of the way, the reference moves by the last argument: 3 + 2 = 5.
    CLuFilletEngine::recomputeAssociativePolylinePoints(edit<OdDbCurve>(polyline), 2, 1, 4, 2);
    EXPECT_EQ(marker(), 5);
    // A reference before the edited segment stays.
    CLuFilletEngine::recomputeAssociativePolylinePoints(edit<OdDbCurve>(polyline), 5, 0, 9, -1);
    EXPECT_EQ(marker(), 5);
}

TEST_F(ArcsAndJoins, AreTangentOnThePickedSideWhereverTheFigureLies)
{
    enum Kind { kLine, kRay, kXline, kArc, kCircle, kStraightPolyline, kBulgedPolyline };
    const std::pair<Kind, Kind> pairs[] = {{kLine, kArc},
                                           {kLine, kCircle},
                                           {kRay, kArc},
                                           {kXline, kCircle},
                                           {kArc, kArc},
                                           {kArc, kCircle},
                                           {kCircle, kCircle},
                                           {kStraightPolyline, kStraightPolyline},
                                           {kStraightPolyline, kBulgedPolyline},
                                           {kBulgedPolyline, kBulgedPolyline}};
    // The fixed seed repeats the same figures in each run, so a failing round can be run again.
    std::mt19937 random(7);
    const auto between = [&](double low, double high) { return std::uniform_real_distribution(low, high)(random); };
    const auto sign = [&] { return random() % 2 ? 1.0 : -1.0; };

    // Each curve passes through the origin along the x axis.
    const auto make = [&](Kind kind) -> OdDbCurvePtr {
        const double r = between(8, 12);
        switch (kind) {
        case kLine:
            return makeLine({-9, 0}, {9, 0});
        case kRay:
            return makeRay({-9, 0}, {9, 0});
        case kXline:
            return makeXline({-9, 0}, {9, 0});
        case kArc:
            // The circle's lowest point, at -90 degrees, is the origin, and the arc reaches 1
            // radian to either side of it.
            return makeArc({0, r}, r, -kHalfPi - 1, -kHalfPi + 1);
        case kCircle:
            return makeCircle({0, r}, r);
        case kStraightPolyline:
            return makePolyline({{-12, 3}, {-9, 0}, {9, 0}, {12, 3}});
        default:
            // The same kind of arc written as a bulge: it spans 2 radians, and the bulge is the
            // tangent of a quarter of that, tan(0.5).
            return makePolyline({{-r * sin(1), r - r * cos(1), tan(0.5)}, {r * sin(1), r - r * cos(1)}});
        }
    };

    // Each of the ten pairs comes up 40 times, in either order. Every third round is tilted out of
    // the xy plane, and since 3 and 10 share no factor, each pair is tried tilted too.
    for (int round = 0; round < 400; ++round) {
        auto [kind1, kind2] = pairs[round % std::size(pairs)];
        if (sign() < 0)
            std::swap(kind1, kind2);
        const OdGeVector3d axis =
            round % 3 ? OdGeVector3d::kZAxis : OdGeVector3d(between(-1, 1), between(-1, 1), 1).normal();
        const OdGeMatrix3d place = OdGeMatrix3d::translation({between(-1e3, 1e3), between(-1e3, 1e3), between(-5, 5)}) *
                                   OdGeMatrix3d::rotation(between(0, kTwoPi), axis);
        // The second curve is turned about the common point within the same plane, so the two stay
        // coplanar. An angle of 1.1 to 2 radians keeps them well away from parallel.
        const OdGeMatrix3d frames[] = {place,
                                       place * OdGeMatrix3d::rotation(sign() * between(1.1, 2), OdGeVector3d::kZAxis)};

        OdDbObjectIdArray ids;
        OdGePoint3dArray picks;
        std::vector<OdDbCurvePtr> originals;
        // The number of ids so far selects the frame, 0 and then 1, so the id may only be appended
        // as the last step. The pick is found before the curve is moved and then moved with the
        // same frame.
        for (const Kind kind : {kind1, kind2}) {
            const OdDbCurvePtr curve = make(kind);
            OdGePoint3d pick;
            // The pick lies about 3 from the corner, on a random side. Between straight curves the
            // tangent points are at most 0.8 / tan(0.55) = 1.3 from it, so the pick stays on the
            // part that is kept.
            curve->getClosestPointTo({3 * sign(), 0, 0}, pick);
            picks.append(frames[ids.size()] * pick);
            curve->transformBy(frames[ids.size()]);
            // The engine changes the curve in the drawing, so tangency is measured against a copy
            // of the whole one.
            originals.push_back(curve->clone());
            ids.append(drawing.add(curve));
        }
        const auto before = drawing.snapshot();
        const double radius = between(0.2, 0.8);
        SCOPED_TRACE(Message() << "round " << round << ", kinds " << kind1 << " and " << kind2);
        ASSERT_TRUE(runEngine(ids, picks, radius));

        std::optional<OdGeCircArc3d> fillet;
        // The fillet is an entity of its own or, between polylines, an edge of the joined one. Its
        // radius of at most 0.8 cannot be mistaken for that of a figure's own arc, which is at
        // least 8.
        for (const OdDbEntity::Edge& edge : drawing.entities().back()->edges()) {
            const auto* arc = dynamic_cast<const OdGeCircArc3d*>(edge.curve.get());
            if (arc && std::abs(arc->radius() - radius) < 1e-7)
                fillet = *arc;
        }
        ASSERT_TRUE(fillet) << history();
        const OdGePoint3d corner = place * OdGePoint3d::kOrigin;
        for (int index : {0, 1}) {
            OdGePoint3d touch;
            // The point of the untrimmed curve nearest the fillet's centre is where the two touch,
            // and it has to be an end of the fillet.
            originals[index]->getClosestPointTo(fillet->center(), touch);
            EXPECT_THAT(touch, AnyOf(IsNear(fillet->startPoint()), IsNear(fillet->endPoint())));
            // A positive product puts the tangent point on the same side of the corner as the
            // pick.
            EXPECT_GT((touch - corner).dotProduct(picks[index] - corner), 0);
            // After a join the second polyline's id is no longer valid, and both kept parts are
            // looked for in the first.
            const auto kept = ids[ids[index].isValid() ? index : 0].openAs<OdDbCurve>();
            EXPECT_THAT(kept, PassesThrough({picks[index], touch}));
        }

        // The undo comes before the erasing, as it brings back a second polyline that was joined
        // into the first; both curves can then be removed for the next round.
        database()->undo();
        ASSERT_EQ(drawing.snapshot(), before);
        for (const OdDbObjectId id : ids)
            id.safeOpenObject(OdDb::kForWrite)->erase();
    }
}

TEST(FilletGeometry, NormalizesAnyNegativeAngleAtOnce)
{
    // At this size adding 2 pi to a double changes nothing, so a loop that added it until the
    // angle was positive would never end.
    double a = -1e300;
    double b = 3 * kPi;
    LuGeometry::normalize(kPi, a, b);
    EXPECT_THAT(a, AllOf(Ge(0), Lt(kTwoPi)));
    // The first argument is subtracted, 3 pi - pi, and the full turn that results is not folded to
    // 0.
    EXPECT_DOUBLE_EQ(b, kTwoPi);
}

TEST(FilletGeometry, FindsThePlaneOfFourPointsOrTwoLinesWithinASizeTolerance)
{
    const double far = 1e7;
    // Points that coincide or lie on one line count as coplanar with kind kLinear, and the plane
    // must still hold them. An offset of 1e-6 is too much near the origin, while 5e-8 passes at
    // 1e7, where neighbouring doubles are already about 2e-9 apart.
    const struct {
        const char* what;
        std::array<TestPoint, 4> points;
        bool coplanar;
        OdDb::Planarity kind;
    } cases[] = {
        {"coincident", {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}}, true, OdDb::kLinear},
        {"collinear", {{{0, 0}, {1, 1}, {2, 2}, {5, 5}}}, true, OdDb::kLinear},
        {"one point off", {{{0, 0}, {1, 0}, {0, 1}, {1, 1, 1e-6}}}, false, OdDb::kNonPlanar},
        {"far off the origin",
         {{{far, far}, {far + 1, far}, {far, far + 1}, {far + 1, far + 1, 5e-8}}},
         true,
         OdDb::kPlanar},
    };
    for (const auto& c : cases) {
        OdGePlane plane;
        // Starts with a value that the first three rows do not expect, so a kind left unset would
        // be noticed.
        OdDb::Planarity kind = OdDb::kPlanar;
        const auto& [p0, p1, p2, p3] = c.points;
        EXPECT_EQ(LuGeometry::GetPlane(p0, p1, p2, p3, plane, &kind, OdGeContext::gTol), c.coplanar) << c.what;
        EXPECT_EQ(kind, c.kind) << c.what;
        if (c.coplanar) {
            EXPECT_TRUE(plane.isOn(p3)) << c.what;
        }
    }

    OdGePlane plane;
    OdDb::Planarity kind = OdDb::kNonPlanar;
    const OdGeLineSeg3d level({0, 0, 0}, {4, 0, 0});
    EXPECT_TRUE(LuGeometry::GetPlane(level, OdGeLineSeg3d({1, 1, 0}, {1, 5, 0}), plane, &kind, OdGeContext::gTol));
    EXPECT_EQ(kind, OdDb::kPlanar);
    // The second line would reach z = 0 at (1, -1, 0), off the first one, so the two are skew. A
    // caller that does not want the kind may pass null.
    EXPECT_FALSE(LuGeometry::GetPlane(level, OdGeLineSeg3d({1, 1, 1}, {1, 5, 3}), plane, nullptr, OdGeContext::gTol));
}

TEST(FilletGeometry, BulgesAnglesAndDistancesOnArcs)
{
    // The sizes are tangents of a quarter angle: tan(22.5 degrees) for 90 degrees, and tan(67.5
    // degrees) for -90, which counts as 270.
    EXPECT_DOUBLE_EQ(LuGeometry::calcBulge(kPi / 2, {0, 0, 0}, {1, 0, 0}), -0.41421356237309503);
    EXPECT_DOUBLE_EQ(LuGeometry::calcBulge(-kPi / 2, {1, 0, 0}, {1, 0, 0}), 2.414213562373095);

    double a = kPi + 0.5;
    double b = kPi - 0.5;
    // Both angles are measured from pi: the first leaves 0.5, and the second gives -0.5, which is
    // raised by a full turn.
    LuGeometry::normalize(kPi, a, b);
    EXPECT_DOUBLE_EQ(a, 0.5);
    EXPECT_DOUBLE_EQ(b, kTwoPi - 0.5);

    // An arc of radius 2 from 10 to 100 degrees; the first point beyond its start is reached over the start.
    const auto on = [](double degrees) {
        const double angle = OdGe::toRadians(degrees);
        return TestPoint(2 * std::cos(angle), 2 * std::sin(angle));
    };
    const OdDbArcPtr arc = makeArc({0, 0}, 2, OdGe::toRadians(10), OdGe::toRadians(100));
    EXPECT_NEAR(LuGeometry::getDist(arc, on(20), on(80)), 2 * OdGe::toRadians(60), 1e-9);
    // 300 degrees is 70 before the arc's start but 200 past its end, so the way to 20 measures 80
    // degrees and not 280. In the next check 130 is only 30 past the end and is reached over that
    // end, 110 degrees from 20.
    EXPECT_NEAR(LuGeometry::getDist(arc, on(300), on(20)), 2 * OdGe::toRadians(80), 1e-9);
    EXPECT_NEAR(LuGeometry::getDist(arc, on(130), on(20)), 2 * OdGe::toRadians(110), 1e-9);
}

TEST(FilletGeometry, ATangentOnAnArcPointsTowardsItsNearerEnd)
{
    const auto along = [](double degrees) {
        const double angle = OdGe::toRadians(degrees);
        return OdGeVector3d(-std::sin(angle), std::cos(angle), 0);
    };
    const auto at = [](double degrees) {
        const double angle = OdGe::toRadians(degrees);
        return OdGePoint3d(std::cos(angle), std::sin(angle), 0);
    };
    const OdDbArcPtr half = makeArc({0, 0}, 1, 0, kPi);
    OdGeVector3d tangent;
    ASSERT_EQ(LuGeometry::getTangent(half, at(90), tangent), eOk);
    EXPECT_TRUE(tangent.normal().isEqualTo(along(90))) << "the middle goes forwards";
    // 80 degrees is nearer the start at 0 than the end at 180, so the tangent points backwards.
    // Normalizing leaves only the direction to be compared, not the length.
    ASSERT_EQ(LuGeometry::getTangent(half, at(80), tangent), eOk);
    EXPECT_TRUE(tangent.normal().isEqualTo(-along(80)));

    // A point beyond a quarter arc is reached by lengthening it at the end nearer the reference.
    const OdGeCircArc3d quarter(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1, 0, kPi / 2);
    // 120 lies past the end at 90, and the reference at 80 is nearer that end than the start, so
    // the tangent goes on forwards.
    ASSERT_EQ(LuGeometry::getTangent(quarter, at(120), at(80), tangent), eOk);
    EXPECT_TRUE(tangent.normal().isEqualTo(along(120)));
    // 30 lies on the arc, nearer its start, and the tangent points back to that start, which is
    // also away from the reference.
    ASSERT_EQ(LuGeometry::getTangent(quarter, at(30), at(80), tangent), eOk);
    EXPECT_TRUE(tangent.normal().isEqualTo(-along(30)));
}
