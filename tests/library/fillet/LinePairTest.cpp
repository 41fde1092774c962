/*
 * Checks fillets and chamfers between two straight entities, largely by calling the helper without
 * an engine. Database entities go through `ProcessDbLines` or `TrimLinear`, and the drawing and
 * messages are examined afterwards. The plane functions take 2D lines and picks instead, answer
 * with a number, and may replace the caller's pointers by trimmed lines that the caller then owns.
 * Throughout, a pick tells which part of an entity is to stay. The triangle test stands apart and
 * uses no drawing.
 */
#include "CornerTest.h"

#include "fillet/lines/LuTriangle.h"
#include "sdk/geometry/OdGeCircArc2d.h"
#include "sdk/geometry/OdGeLineSeg2d.h"
#include "sdk/geometry/OdGeRay2d.h"

using namespace testing;

namespace {

class LinePair : public CornerTest {
protected:
    void fillet(OdDbObjectId first, const TestPoint& pick1, OdDbObjectId second, const TestPoint& pick2, double radius)
    {
        helper.m_dRadius = radius;
        // Opens the undo record ahead of the changes, so that one `undo` takes back the trims and
        // the arc together.
        drawing->startUndoRecord();
        helper.ProcessDbLines(kFillet, curve(first), curve(second), pick1, pick2);
    }

    /// A line, a ray or a construction line through the origin, drawn either way.
    OdDbEntityPtr anyStraight(const OdGeVector3d& direction)
    {
        // For a unit direction the points lie 100 from the origin. Either sign leaves the origin
        // and the pick at 50 on the entity, even on a ray.
        const OdGePoint3d end = OdGePoint3d::kOrigin + direction * (uniform(0, 1) < 0.5 ? 100 : -100);
        const OdGePoint3d start = end * -1;
        const double kind = uniform(0, 3);
        if (kind < 1)
            return makeLine(start, end);
        return kind < 2 ? OdDbEntityPtr(makeRay(start, end)) : OdDbEntityPtr(makeXline(start, end));
    }
};

TEST_F(LinePair, AnyTwoInAnyPlaneGetATangentArcOnThePickedSideAndUndoInOneStep)
{
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        clear();
        const double angle = uniform(0.3, kPi - 0.3);
        // The ranges keep the tangent points short of the picks at 50: the largest setback is
        // about 5 / tan 0.15 = 33.
        const double radius = uniform(0.1, 5);
        const OdGeVector3d along1 = OdGeVector3d::kXAxis;
        const OdGeVector3d along2(OdGeVector2d::polar(angle));
        const OdGeMatrix3d motion = anyMotion();
        // Expected points are worked out flat around the origin and then carried along by the
        // motion that the entities got.
        const auto at = [&](const OdGeVector3d& offset) { return motion * (OdGePoint3d::kOrigin + offset); };
        const OdDbObjectId first = addMoved(anyStraight(along1), motion);
        const OdDbObjectId second = addMoved(anyStraight(along2), motion);
        const auto before = drawing.snapshot();

        fillet(first, at(along1 * 50), second, at(along2 * 50), radius);

        const double setback = radius / std::tan(angle / 2);
        const OdGeVector3d bisector = (along1 + along2).normal();
        const double toCenter = radius / std::sin(angle / 2);
        ASSERT_THAT(newest(), IsArc(at(bisector * toCenter), radius));
        // The middle point is the one nearest the corner, which tells this arc from the rest of
        // the same circle.
        EXPECT_THAT(newest(),
                    PassesThrough({at(along1 * setback), at(bisector * (toCenter - radius)), at(along2 * setback)}));
        // The arc turns by what the angle lacks to a half turn, so lines at a right angle get a
        // quarter circle.
        EXPECT_NEAR(OdDbArcPtr(newest())->length(), radius * (kPi - angle), 1e-7);
        EXPECT_GE(OdDbArcPtr(newest())->normal().z, 0);
        for (const auto& [id, along] : {std::pair(first, along1), std::pair(second, along2)}) {
            // The point at 90 lies within the 100 where a line, or a ray drawn towards the corner,
            // has its end.
            EXPECT_THAT(id, PassesThrough({at(along * setback), at(along * 90)}));
            EXPECT_THAT(id, Not(PassesThrough({at(along * (setback - 0.001))})));
        }
        drawing->undo();
        ASSERT_EQ(drawing.snapshot(), before);
    }
}

TEST_F(LinePair, AConstructionLineBecomesARayUnderItsOwnId)
{
    const OdDbObjectId layer = drawing.addLayer("Guides");
    const OdDbObjectId guide = drawing.add(makeXline({0, 0}, {1, 0}));
    edit(guide)->setLayer(layer);

    fillet(guide, {-5, 0}, drawing.addLine({0, 0}, {0, 10}), {0, 5}, 2);

    // The class has changed from construction line to ray, yet the id taken before the fillet has
    // to open it and the layer has to be kept.
    const OdDbRayPtr ray = guide.openAs<OdDbRay>();
    ASSERT_TRUE(ray);
    EXPECT_THAT(ray->basePoint(), IsNear({-2, 0}));
    EXPECT_THAT(ray->unitDir(), IsNear({-1, 0}));
    EXPECT_EQ(ray->layerId(), layer);
    EXPECT_THAT(newest(), IsArc({-2, 2}, 2, {-2, 0}, {0, 2}));
}

TEST_F(LinePair, ParallelLinesGetAHalfCircleAtThePickedEnd)
{
    const OdDbObjectId lower = drawing.addLine({0, 0}, {10, 0});
    const OdDbObjectId upper = drawing.addLine({0, 4}, {7, 4});

    // The gap of 4 fixes the radius at 2, so the 50 has no effect. The picked end of the first
    // line places the cap, and the upper line is extended from x = 7 to x = 10 to meet it.
    fillet(lower, {9, 0}, upper, {6, 4}, 50);
    EXPECT_THAT(drawing.entities(),
                ElementsAre(IsLine({0, 0}, {10, 0}), IsLine({0, 4}, {10, 4}), IsArc({10, 2}, 2, {10, 0}, {10, 4})));

    // Picked near its left end, the lower line gets a cap there, and the radius of 0 is ignored
    // just the same.
    fillet(lower, {1, 0}, upper, {6, 4}, 0);
    EXPECT_THAT(newest(), IsArc({0, 2}, 2, {0, 4}, {0, 0}));

    // Drawn the other way, the upper line reaches the cap only once it is trimmed.
    clear();
    const OdDbObjectId bottom = drawing.addLine({0, 0}, {10, 0});
    const OdDbObjectId top = drawing.addLine({7, 4}, {0, 4});
    const auto before = drawing.snapshot();
    helper.m_nTrimMode = 0;
    fillet(bottom, {9, 0}, top, {6, 4}, 1);
    EXPECT_EQ(drawing.snapshot(), before);
    EXPECT_THAT(messages(), IsEmpty());
    helper.m_nTrimMode = 1;
    fillet(bottom, {9, 0}, top, {6, 4}, 1);
    EXPECT_THAT(drawing.entities(),
                ElementsAre(IsLine({0, 0}, {10, 0}), IsLine({10, 4}, {0, 4}), IsArc({10, 2}, 2, {10, 0}, {10, 4})));
}

TEST_F(LinePair, RadiusZeroExtendsToTheCorner)
{
    // The first line grows by 3 and the second loses the 4 below the corner. Two entities in the
    // result mean that no arc of radius 0 was added.
    fillet(drawing.addLine({-10, 0}, {-3, 0}), {-5, 0}, drawing.addLine({0, -4}, {0, 10}), {0, 5}, 0);

    EXPECT_THAT(drawing.entities(), UnorderedElementsAre(IsLine({-10, 0}, {0, 0}), IsLine({0, 0}, {0, 10})));
}

TEST_F(LinePair, WhatCannotBeDoneLeavesTheDrawingAsItWas)
{
    struct Case {
        CLuFilletChamferHelper::Operation operation;
        OdDbCurvePtr first;
        std::string message;
    };
    // A radius of 2.5 at this right angle uses up 2.5 of the first entity and the distance uses up
    // 3, but there are 2 between (-2, 0) and the corner. The rows without a message lie on the
    // second line's own axis or have no length.
    const std::vector<Case> cases = {
        {kFillet, makeLine({-2, 0}, {0, 0}), "No valid fillet with radius 2.5"},
        {kFillet, makeRay({-2, 0}, {0, 0}), "No valid fillet with radius 2.5"},
        {kChamfer, makeLine({-2, 0}, {0, 0}), "Distance is too large."},
        {kChamfer, makeLine({-2, 0}, {-2, 9}), "Lines are parallel."},
        {kFillet, makeXline({-2, 0}, {-2, 9}), "The first entity must be a line or a ray for cap filleting."},
        {kFillet, makeLine({-9, 0, 5}, {0, 0, 5}), "Lines are non coplanar."},
        {kChamfer, makeArc({-5, 0}, 5, 0, kPi), "Cannot chamfer between these two entities."},
        {kChamfer, makeSpline({{-9, 0}, {-5, 2}, {0, 0}}), "Cannot chamfer between these two entities."},
        {kFillet, makeLine({0, 0}, {0, 10}), ""},
        {kFillet, makeLine({0, -9}, {0, -1}), ""},
        {kFillet, makeLine({-1, 0}, {-1, 0}), ""},
        {kChamfer, makeLine({0, 0}, {0, 0}), ""},
    };
    helper.m_dRadius = 2.5;
    useDistances(3, 3);
    const OdDbObjectId second = drawing.addLine({0, 0}, {0, 10});
    for (const Case& row : cases) {
        SCOPED_TRACE(describeEntity(row.first));
        const OdDbObjectId first = drawing.add(row.first);
        // The entities of earlier rows stay in the drawing, so each row compares with a snapshot
        // taken after its own was added.
        const auto before = drawing.snapshot();
        OdGePoint3d pick;
        // Puts the pick on the entity, at its point nearest to (-1, 0).
        row.first->getClosestPointTo({-1, 0, 0}, pick);

        helper.ProcessDbLines(row.operation, curve(first), curve(second), pick, {0, 5, 0});

        EXPECT_EQ(messages(), row.message.empty() ? std::vector<std::string>() : std::vector{row.message});
        EXPECT_EQ(drawing.snapshot(), before);
    }
}

TEST_F(LinePair, AChamferAngleMustReachTheSecondLine)
{
    const OdDbObjectId first = drawing.addLine({-10, 0}, {0, 0});
    const OdDbObjectId second = drawing.addLine({0, 0}, {0, -10});
    // At 90 degrees the chamfer runs parallel to the second line, and beyond that it leads away
    // from it.
    for (const double degrees : {90, 120, 180}) {
        useAngle(2, degrees);
        chamfer(first, {-5, 0}, second, {0, -5});
        EXPECT_THAT(messages(), ElementsAre("Invalid chamfer angle"));
    }

    useAngle(2, 60);
    chamfer(first, {-5, 0}, second, {0, -5});
    EXPECT_THAT(newest(), IsLine({-2, 0}, {0, -2 * std::sqrt(3.0)}));
}

TEST_F(LinePair, TheNewEntityTakesWhatTheSourcesShare)
{
    const OdDbObjectId layer = drawing.addLayer("Walls");
    const OdDbObjectIdArray ids = drawing.withLines({{{-10, 0}, {0, 0}}, {{0, 0}, {0, 10}}}).entityIds();
    for (int index = 0; index < 2; ++index) {
        const auto line = edit<OdDbLine>(ids[index]);
        line->setLayer(layer);
        line->setThickness(2);
        line->setLinetypeScale(3);
        // The one property that differs, 1 against 2, so the arc takes the drawing's current color
        // instead.
        line->setColorIndex(index + 1);
    }

    fillet(ids[0], {-5, 0}, ids[1], {0, 5}, 2);

    const OdDbArcPtr arc = newest();
    EXPECT_EQ(arc->layerId(), layer);
    EXPECT_EQ(arc->thickness(), 2);
    EXPECT_EQ(arc->linetypeScale(), 3);
    EXPECT_EQ(arc->color(), drawing->get(OdVar::CECOLOR));
}

TEST_F(LinePair, TrimLinearChangesTheClassWhereItMust)
{
    const OdDbObjectId id = drawing.add(makeXline({0, 0}, {1, 0}));

    // True keeps the part that leads up to the point, false the part that leads on from it, in the
    // entity's own direction. Each call opens the id again, because the object behind it can
    // change its class.
    EXPECT_TRUE(helper.TrimLinear(curve(id), {8, 0, 0}, true));
    EXPECT_THAT(id.openAs<OdDbRay>()->unitDir(), IsNear({-1, 0}));
    // The ray now runs left from (8, 0), so the part from (6, 0) on is the one with smaller x.
    EXPECT_TRUE(helper.TrimLinear(curve(id), {6, 0, 0}, false));
    EXPECT_TRUE(helper.TrimLinear(curve(id), {1, 0, 0}, true));
    EXPECT_THAT(id, IsLine({6, 0}, {1, 0}));
    EXPECT_FALSE(helper.TrimLinear(makeCircle({0, 0}, 1), {1, 0, 0}, true));
}

TEST_F(LinePair, ThePlaneGeometryTellsHowTheEntitiesRun)
{
    struct Case {
        OdGeLineSeg2d second;
        int trimMode;
        int result;
    };
    helper.m_dRadius = 2;
    // The first line ends at the corner, where the second is meant to start. Reversed, the second
    // gives 3; 1.5 long, it is shorter than the setback of 2 and gives 1, but 0 with trimming off.
    // A parallel one gives 2 and one on the same axis 5.
    for (Case row : {Case{{{0, 0}, {0, 10}}, 1, 0}, Case{{{0, 10}, {0, 0}}, 1, 3}, Case{{{0, 0}, {0, 1.5}}, 1, 1},
                     Case{{{0, 0}, {0, 1.5}}, 0, 0}, Case{{{0, 4}, {-10, 4}}, 0, 2}, Case{{{1, 0}, {9, 0}}, 1, 5}}) {
        OdGeLineSeg2d first({-10, 0}, {0, 0});
        OdGeLinearEnt2d* line1 = &first;
        OdGeLinearEnt2d* line2 = &row.second;
        OdGeCircArc2d arc;
        helper.m_nTrimMode = row.trimMode;

        EXPECT_EQ(helper.FilletGeLines(line1, line2, {-1, 0}, row.second.midPoint(), arc), row.result);

        // The pointers are replaced for results 0 and 3 with trimming on. Otherwise they still
        // point at the local objects, which must not be deleted.
        ASSERT_EQ(line1 != &first, row.trimMode && (row.result == 0 || row.result == 3));
        if (line1 != &first) {
            const std::unique_ptr<OdGeLinearEnt2d> trimmed1(line1), trimmed2(line2);
            EXPECT_THAT(trimmed1->endPoint(), IsNear(arc.startPoint()));
            // Of the length of 10, the setback of 2 is gone.
            EXPECT_NEAR(trimmed2->length(), 8, 1e-9);
        }
    }

    // Without both entities nothing is built, and the arc is a point at the origin; the trim alone cuts both.
    {
        OdGeLineSeg2d first({-10, 0}, {0, 0});
        OdGeLineSeg2d second({0, 0}, {0, 10});
        OdGeLinearEnt2d* line1 = &first;
        OdGeLinearEnt2d* none = nullptr;
        OdGeCircArc2d arc({5, 5}, 3);
        OdGeLineSeg2d chamfer;
        EXPECT_EQ(helper.FilletGeLines(line1, none, {-1, 0}, {0, 5}, arc), 4);
        // The arc passed in is overwritten even when a line is missing.
        EXPECT_EQ(arc.radius(), 0);
        EXPECT_THAT(arc.center(), IsNear({0, 0}));
        EXPECT_EQ(helper.ChamferGeLines(none, line1, {0, 5}, {-1, 0}, chamfer), 4);

        OdGeLinearEnt2d* line2 = &second;
        // The first two points are the cuts, the last two the picks on the parts to keep.
        EXPECT_EQ(helper.TrimLinearEnts(line1, line2, {-3, 0}, {0, 4}, {-1, 0}, {0, 1}), 0);
        ASSERT_NE(line1, &first);
        const std::unique_ptr<OdGeLinearEnt2d> trimmed1(line1), trimmed2(line2);
        EXPECT_THAT(trimmed1->endPoint(), IsNear({-3, 0}));
        EXPECT_THAT(trimmed2->startPoint(), IsNear({0, 4}));
    }

    // A ray that runs away from the corner is the wrong way round for a line, but once trimmed it is the ray it was.
    for (const int trimMode : {0, 1}) {
        OdGeRay2d first({0, 0}, OdGeVector2d(-1, 0));
        OdGeLineSeg2d second({0, 0}, {0, 10});
        OdGeLinearEnt2d* line1 = &first;
        OdGeLinearEnt2d* line2 = &second;
        OdGeCircArc2d arc;
        helper.m_nTrimMode = trimMode;

        // Starting at the corner, the ray counts as reversed while it is left alone. Trimmed, it
        // still runs left, now from the tangent point (-2, 0).
        EXPECT_EQ(helper.FilletGeLines(line1, line2, {-1, 0}, {0, 5}, arc), trimMode ? 0 : 3);

        if (line1 != &first) {
            const std::unique_ptr<OdGeLinearEnt2d> trimmed1(line1), trimmed2(line2);
            EXPECT_EQ(trimmed1->type(), OdGe::kRay2d);
            EXPECT_THAT(trimmed1->pointOnLine(), IsNear(arc.startPoint()));
        }
    }
}

TEST(Triangle, HoldsThePointsOfItsEdgesWhicheverWayItRuns)
{
    EXPECT_TRUE(PointInTriangle({1, 1}, {0, 0}, {4, 0}, {0, 4}));
    // The vertices run clockwise here, and (2, 2) lies on the edge x + y = 4, which counts as
    // inside.
    EXPECT_TRUE(PointInTriangle({2, 2}, {0, 0}, {0, 4}, {4, 0}));
    EXPECT_FALSE(PointInTriangle({3, 3}, {0, 0}, {4, 0}, {0, 4}));
}

} // namespace
