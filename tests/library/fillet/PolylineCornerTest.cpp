/*
 * Drives the corner helper over polylines on their own, with a line and with another polyline, and
 * compares the resulting vertices, messages and undo state with values worked out by hand. The
 * fixture's small wrappers set the radius on a shared `helper` and call one of its modes, while
 * chamfers take their sizes from useDistances or useAngle, set beforehand. These settings stay on
 * the helper until changed, so the order of statements within a test matters. The third number of
 * a vertex is the bulge of the segment that starts there: 1 is a half circle, and positive turns
 * counter-clockwise.
 */
#include "CornerTest.h"

#include "sdk/entities/dimensions/OdDbDimAssoc.h"

using namespace testing;

namespace {

using Vertices = std::vector<TestVertex>;
const Vertices kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

/// Runs with lightweight and with 2D polylines.
class PolylineCorner : public CornerTest, public WithParamInterface<bool> {
protected:
    // Both branches are converted to the common entity pointer because the conditional needs a
    // single type. The entity is not yet in a drawing, so tests can still move it into another
    // plane before adding it.
    OdDbEntityPtr make(const Vertices& vertices, bool closed = false)
    {
        return GetParam() ? OdDbEntityPtr(make2dPolyline(vertices, closed))
                          : OdDbEntityPtr(makePolyline(vertices, closed));
    }
    OdDbObjectId add(const Vertices& vertices, bool closed = false) { return drawing.add(make(vertices, closed)); }

    // Each call opens its own undo record, so one undo takes back just the latest fillet, even
    // after several calls on the same polyline.
    void filletAll(OdDbObjectId polyline, double radius)
    {
        helper.m_dRadius = radius;
        drawing->startUndoRecord();
        helper.PolylineMode(kFillet, curve(polyline));
    }
    // The picks choose the two segments. No undo record is opened here, unlike in filletAll.
    void filletSegments(OdDbObjectId polyline, const TestPoint& pick1, const TestPoint& pick2, double radius)
    {
        helper.m_dRadius = radius;
        helper.PolylineSegmentsMode(kFillet, curve(polyline), pick1, pick2);
    }
    void filletLine(OdDbObjectId polyline, const TestPoint& pick1, OdDbObjectId line, const TestPoint& pick2,
                    double radius)
    {
        helper.m_dRadius = radius;
        helper.PolylineLineMode(kFillet, curve(polyline), curve(line), pick1, pick2);
    }

    // Passes only if the attempt reports exactly this one message and leaves the drawing as it
    // was. The first call to messages() discards what earlier steps reported, which would
    // otherwise be counted with the refusal.
    void expectRefusal(const std::string& message, const std::function<void()>& attempt)
    {
        const auto before = drawing.snapshot();
        messages();
        attempt();
        EXPECT_THAT(messages(), ElementsAre(message));
        EXPECT_EQ(drawing.snapshot(), before) << message;
    }
};

INSTANTIATE_TEST_SUITE_P(Kinds, PolylineCorner, Bool(), [](const auto& info) { return info.param ? "2d" : "light"; });

TEST_P(PolylineCorner, ChamfersEveryCornerOfASquareAndUndoesInOneStep)
{
    const OdDbObjectId square = add(kSquare, kClosedCurve);
    const auto before = drawing.snapshot();
    useDistances(1, 1);
    // Separates the chamfer from the adding of the square, so that the undo below returns to the
    // snapshot with the square still in it.
    drawing->startUndoRecord();

    helper.PolylineMode(kChamfer, curve(square));

    // Each corner becomes two vertices at distance 1, as (10, 0) becomes (9, 0) and (10, 1). The
    // corner at the start is split across the list: (1, 0) comes first and (0, 1) last.
    const auto bevelled = IsPolyline({{1, 0}, {9, 0}, {10, 1}, {10, 9}, {9, 10}, {1, 10}, {0, 9}, {0, 1}}, true);
    EXPECT_THAT(drawing.entities(), ElementsAre(bevelled));
    EXPECT_THAT(messages(), ElementsAre("4 lines were chamfered"));
    drawing->undo();
    EXPECT_EQ(drawing.snapshot(), before);
    drawing->redo();
    EXPECT_THAT(square, bevelled);
}

TEST_P(PolylineCorner, ANewRadiusReplacesTheOldArcsAndZeroRemovesThem)
{
    const OdDbObjectId id = add({{0, 0}, {10, 0}, {10, 10}, {20, 10}});
    filletAll(id, 1);
    filletAll(id, 3);
    // At a right angle the arc begins one radius from the corner, hence 10 - 3 = 7. The middle
    // segment gives up 3 at both ends and keeps the stretch from 3 to 7. The second arc turns
    // right, so its bulge is negative.
    EXPECT_THAT(id, IsPolyline({{0, 0}, {7, 0, kQuarter}, {10, 3}, {10, 7, -kQuarter}, {13, 10}, {20, 10}}));

    const auto rounded = drawing.snapshot();
    filletAll(id, 0);
    EXPECT_THAT(id, IsPolyline({{0, 0}, {10, 0}, {10, 10}, {20, 10}}));
    // Only the fillet with radius zero is undone, which brings back the arcs of radius 3 and not
    // the original corners.
    drawing->undo();
    EXPECT_EQ(drawing.snapshot(), rounded);

    // A chamfer as large as the arcs keeps their vertices where they are and straightens them.
    useDistances(3, 3);
    helper.PolylineMode(kChamfer, curve(id));
    EXPECT_THAT(id, IsPolyline({{0, 0}, {7, 0}, {10, 3}, {10, 7}, {13, 10}, {20, 10}}));
}

// Only both distances at zero make a corner of no size.
TEST_P(PolylineCorner, AChamferWithOneDistanceZeroIsStillMade)
{
    useDistances(0, 2);
    const OdDbObjectId trimmed = add({{0, 0}, {10, 0}, {10, 10}});
    // The first distance is measured along the segment that arrives at the corner. At zero its
    // point coincides with the corner, so (10, 0) stays and only (10, 2) is added.
    helper.PolylineMode(kChamfer, curve(trimmed));
    EXPECT_THAT(trimmed, IsPolyline({{0, 0}, {10, 0}, {10, 2}, {10, 10}}));

    // With trimming off, the chamfer is drawn as a line of its own and the polyline keeps its
    // vertices.
    helper.m_nTrimMode = 0;
    const OdDbObjectId apart = add({{0, 20}, {10, 20}, {10, 30}});
    helper.PolylineSegmentsMode(kChamfer, curve(apart), {5, 20, 0}, {10, 25, 0});
    EXPECT_THAT(newest(), IsLine({10, 20}, {10, 22}));
    EXPECT_THAT(apart, IsPolyline({{0, 20}, {10, 20}, {10, 30}}));
}

TEST_P(PolylineCorner, TheSummaryCountsWhatWasSkipped)
{
    // An arc of radius 6 uses 6 of each side it touches, and two of them would need 12 on a side
    // of length 10. Only every other corner of the square can therefore be rounded.
    filletAll(add(kSquare, kClosedCurve), 6);
    EXPECT_THAT(messages(), ElementsAre("2 lines were filleted", "2 were too short"));
    filletAll(add({{0, 0}, {10, 0, 1}, {10, 4}, {0, 4}, {0, 9}, {0, 9}}), 1);
    EXPECT_THAT(messages(), ElementsAre("1 line was filleted", "2 were parallel"));
    // The lines on either side of the half circle converge: the second drops from (10, 4) towards
    // (0, 5) when followed backwards, and reaches y = 0 at x = 50, beyond the arc. They can meet
    // there in place of the arc.
    filletAll(add({{0, 0}, {10, 0, 1}, {10, 4}, {0, 5}}), 0);
    EXPECT_THAT(messages(), ElementsAre("1 line was filleted"));
    // Here the second line slopes the other way and reaches y = 0 at x = -30, behind the start of
    // the first one, so the pair counts as divergent.
    filletAll(add({{0, 0}, {10, 0, 1}, {10, 4}, {0, 3}}), 0);
    EXPECT_THAT(messages(), ElementsAre("0 lines were filleted", "1 was divergent"));
    // No vertex, a single one, two that coincide and a lone segment offer no corner, even when
    // closed. The summary must still appear, with a count of zero.
    for (const Vertices& degenerate :
         {Vertices{}, Vertices{{1, 1}}, Vertices{{1, 1}, {1, 1}}, Vertices{{0, 0}, {5, 0}}}) {
        filletAll(add(degenerate, kClosedCurve), 1);
        EXPECT_THAT(messages(), ElementsAre("0 lines were filleted"));
    }

    // At a square corner, 90 and 120 degrees already exceed the 180 of a triangle. The complaint
    // is expected once for the whole polyline rather than once for each corner, whether or not
    // trimming is on.
    useAngle(1, 120);
    for (const int trimMode : {0, 1}) {
        helper.m_nTrimMode = trimMode;
        helper.PolylineMode(kChamfer, curve(add(kSquare, kClosedCurve)));
        EXPECT_THAT(messages(), ElementsAre("Invalid chamfer angle", "0 lines were chamfered"));
    }
}

TEST_P(PolylineCorner, WithoutTrimmingTheResultsLieInThePolylinesPlane)
{
    helper.m_nTrimMode = 0;
    useDistances(2, 3);
    for (int round = 0; round < 20; ++round) {
        clear();
        const OdGeMatrix3d motion = anyMotion();
        const auto at = [&](double x, double y) { return motion * OdGePoint3d(x, y, 0); };
        // The path turns right at (10, 0), so the arc expected below is listed against the
        // polyline's direction: counter-clockwise about (8, -2), from (10, -2) to (8, 0).
        const OdDbObjectId id = addMoved(make({{0, 0}, {10, 0}, {10, -10}}), motion);

        filletAll(id, 2);
        EXPECT_THAT(newest(), IsArc(at(8, -2), 2, at(10, -2), at(8, 0)));
        helper.PolylineMode(kChamfer, curve(id));
        EXPECT_THAT(newest(), IsLine(at(8, 0), at(10, -3)));
        // The distances follow the order of the picks, not that of the segments. The segment
        // picked first runs down from the corner and gets 2, giving (10, -2), and the other gets
        // 3, giving (7, 0).
        helper.PolylineSegmentsMode(kChamfer, curve(id), at(10, -5), at(5, 0));
        EXPECT_THAT(newest(), IsLine(at(7, 0), at(10, -2)));
        // The corner is still on the polyline after three operations, so none of them trimmed it.
        EXPECT_THAT(id, PassesThrough({at(10, 0)}));
    }
}

TEST_P(PolylineCorner, TwoSegmentsMeetAcrossTheClosingVertexOrInPlaceOfTheOneBetween)
{
    const OdDbObjectId square = add(kSquare, kClosedCurve);
    // The corner lies at the closing vertex. The first vertex moves to (2, 0), and the arc starts
    // at a new last vertex (0, 2) and closes the polyline.
    filletSegments(square, {5, 0}, {0, 5}, 2);
    EXPECT_THAT(square, IsPolyline({{2, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 2, kQuarter}}, true));
    // The two lines are now separated by the arc, which a radius of zero replaces with the sharp
    // corner. The picks come in the opposite order and the first vertex is still (0, 0).
    filletSegments(square, {0, 5}, {5, 0}, 0);
    EXPECT_THAT(square, IsPolyline(kSquare, true));

    useDistances(1, 4);
    // Distance 1 belongs to the upright side because it is picked first, giving (10, 1), and
    // distance 4 to the bottom, giving (6, 0).
    chamfer(square, {10, 5}, square, {5, 0});
    EXPECT_THAT(square, IsPolyline({{0, 0}, {6, 0}, {10, 1}, {10, 10}, {0, 10}}, true));
}

TEST_P(PolylineCorner, OppositeSidesOfAQuadrangleMeetWhereTheyConverge)
{
    // The slanted sides lie on y = x and y = 10 - x, which meet at a right angle in (5, 5), above
    // the top side. With radius √2 the arc touches them at (4, 4) and (6, 4) and takes the place
    // of that top side. Swapping the picks must not change this.
    for (const auto& [pick1, pick2] : {std::pair<TestPoint, TestPoint>{{1, 1}, {9, 1}}, {{9, 1}, {1, 1}}}) {
        const OdDbObjectId id = add({{0, 0}, {10, 0}, {7, 3}, {3, 3}}, kClosedCurve);
        filletSegments(id, pick1, pick2, std::sqrt(2.0));
        EXPECT_THAT(id, IsPolyline({{0, 0}, {10, 0}, {6, 4, kQuarter}, {4, 4}}, true));
    }
}

TEST_P(PolylineCorner, SegmentsThatCannotMeetAreRefused)
{
    // The last but one segment is a half circle about (-5, 25) that bulges to the right, so the
    // pick at (0, 25) below lies on it.
    const OdDbObjectId id = add({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {-5, 20, 1}, {-5, 30}});
    const auto refuses = [&](const TestPoint& pick1, const TestPoint& pick2, const std::string& message) {
        expectRefusal(message, [&] { filletSegments(id, pick1, pick2, 12); });
    };
    refuses({2, 0}, {7, 0}, "Cannot fillet an entity with itself.");
    refuses({5, 10}, {0, 25}, "Cannot fillet polyline arc and line segments.");
    // Two segments lie between the picked ones here, one more than a fillet can replace.
    refuses({5, 0}, {-1, 12}, "Lines belonging to polylines must be consecutive or separated by one segment.");
    refuses({5, 0}, {5, 10}, "Lines are parallel.");
    // These sides do meet, but radius 12 needs 12 units of each and they are 10 long.
    refuses({5, 0}, {10, 5}, "No valid fillet with radius 12");

    // Extended, the bottom and the slanted top meet at (-30, 0), on the open side of the funnel
    // and away from the segment that joins them. Turning trimming off does not lift the refusal.
    const OdDbObjectId funnel = add({{0, 0}, {10, 0}, {10, 4}, {0, 3}});
    expectRefusal("Selected line segments diverge.", [&] { filletSegments(funnel, {5, 0}, {5, 3.5}, 0.1); });
    helper.m_nTrimMode = 0;
    expectRefusal("Selected line segments diverge.", [&] { filletSegments(funnel, {5, 0}, {5, 3.5}, 0.1); });
}

TEST_P(PolylineCorner, ALineJoinsAtEitherEnd)
{
    const OdDbObjectId forwards = add({{0, 0}, {8, 0}});
    // The line and the polyline both stop short of their meeting point (10, 0) and are extended to
    // it. The line then becomes part of the polyline, leaving one entity in the drawing.
    filletLine(forwards, {4, 0}, drawing.addLine({10, 2}, {10, 10}), {10, 6}, 3);
    EXPECT_THAT(drawing.entities(), ElementsAre(IsPolyline({{0, 0}, {7, 0, kQuarter}, {10, 3}, {10, 10}})));

    // The line crosses twice, and the crossing that is nearer along the polyline wins.
    const OdDbObjectId backwards = add({{0, 20}, {15, 20}, {15, 0}, {0, 0}, {0, -5}});
    // From the pick, the crossing at (10, 0) is 6 away along the polyline and the one at (10, 20)
    // is 36 away. The polyline keeps its direction, so the line goes in front and replaces the
    // vertices before the corner.
    filletLine(backwards, {4, 0}, drawing.addLine({10, 10}, {10, 2}), {10, 6}, 3);
    EXPECT_THAT(backwards, IsPolyline({{10, 10}, {10, 3, -kQuarter}, {7, 0}, {0, 0}, {0, -5}}));

    // Where the line meets a vertex, the segment on the pick's side is joined, and the one before at the vertex
    // itself; the rest of the polyline beyond the corner goes.
    const struct {
        TestPoint pick;
        Vertices joined;
    } atVertex[] = {
        {{14, 2}, {{10, 10}, {10, 0}, {20, 5}}},
        {{10, 0}, {{0, 0}, {10, 0}, {10, 10}}},
        {{6, 0}, {{0, 0}, {10, 0}, {10, 10}}},
    };
    for (const auto& [pick, joined] : atVertex) {
        // A join alters the polyline, so each pick starts from a fresh one.
        const OdDbObjectId id = add({{0, 0}, {10, 0}, {20, 5}});
        filletLine(id, pick, drawing.addLine({10, 2}, {10, 10}), {10, 6}, 0);
        EXPECT_THAT(id, IsPolyline(joined)) << "picked at x = " << pick.x;
    }

    // Both crossings lie 5 along the polyline from the pick, and the earlier one is taken.
    const OdDbObjectId tie = add({{0, 0}, {10, 0}, {10, 10}});
    // The line crosses at (5, 0) and (10, 5). Its own pick, near the lower end, decides that (0,
    // -5) is the end that is kept.
    filletLine(tie, {10, 0}, drawing.addLine({0, -5}, {15, 10}), {2, -3}, 0);
    EXPECT_THAT(tie, IsPolyline({{0, -5}, {5, 0}, {10, 0}, {10, 10}}));
}

TEST_P(PolylineCorner, ALineJoinsInAnyPlane)
{
    for (int round = 0; round < 40; ++round) {
        const OdGeMatrix3d motion = anyMotion();
        const auto at = [&](double x, double y) { return motion * OdGePoint3d(x, y, 0); };
        // Alternate rounds reverse the polyline, so the line is joined at its end in one round and
        // at its start in the next.
        const OdDbObjectId id = addMoved(make(round % 2 ? Vertices{{0, 0}, {8, 0}} : Vertices{{8, 0}, {0, 0}}), motion);

        filletLine(id, at(4, 0), addMoved(makeLine({10, 2}, {10, 10}), motion), at(10, 6), 5);

        // The arc about (5, 5) runs from (5, 0) to (10, 5), and (8, 1) lies on it, 3 across and 4
        // down from the centre. The length check rules out leftovers: two straight pieces of 5 and
        // a quarter circle.
        EXPECT_THAT(id, PassesThrough({at(0, 0), at(5, 0), at(8, 1), at(10, 5), at(10, 10)}));
        EXPECT_NEAR(curve(id)->length(), 10 + 5 * kHalfPi, 1e-7);
    }
}

TEST_P(PolylineCorner, ALineThatCannotJoinIsRefused)
{
    const OdDbObjectId id = add({{0, 0}, {8, 0, 1}, {8, 8}});
    const auto refuses = [&](const TestPoint& start, const TestPoint& end, const std::string& message) {
        const OdDbObjectId line = drawing.add(makeLine(start, end));
        expectRefusal(message, [&] { filletLine(id, {1, 0}, line, end, 7); });
    };
    refuses({5, 0, 1}, {5, 9, 1}, "Line and polyline are non coplanar.");
    refuses({5, 0}, {5, 9, 1}, "Line and polyline are non coplanar.");
    // This line runs parallel to the straight segment and crosses only the half circle, at (12,
    // 4). A crossing with an arc does not count.
    refuses({0, 4}, {20, 4}, "No intersection can be found between line and polyline line segments.");
    refuses({5, 1}, {5, 1}, "No intersection can be found between line and polyline line segments.");
    // The crossing at (5, 0) leaves 5 units on the picked side, too few for radius 7.
    refuses({5, 0}, {5, 9}, "No valid fillet with radius 7");
}

TEST_P(PolylineCorner, TwoPolylinesJoinAlikeWhicheverWayTheyRun)
{
    useDistances(2, 3);
    const Vertices level = {{0, 0}, {8, 0}};
    const Vertices levelBack = {{8, 0}, {0, 0}};
    const Vertices hook = {{10, 2}, {10, 10, 1}, {6, 10}};
    const Vertices hookBack = {{6, 10, -1}, {10, 10}, {10, 2}};
    // The four combinations of direction must give the same shape. The result runs the way the
    // first polyline does; where the second has to be turned round, its vertices are reversed and
    // its bulge changes sign.
    for (const Vertices& second : {hook, hookBack}) {
        clear();
        const OdDbObjectId forwards = add(level);
        chamfer(forwards, {4, 0}, add(second), {10, 6});
        const OdDbObjectId backwards = add(levelBack);
        chamfer(backwards, {4, 0}, add(second), {10, 6});

        EXPECT_THAT(drawing.entities(), ElementsAre(IsPolyline({{0, 0}, {8, 0}, {10, 3}, {10, 10, 1}, {6, 10}}),
                                                    IsPolyline({{6, 10, -1}, {10, 10}, {10, 3}, {8, 0}, {0, 0}})));
    }
}

TEST_P(PolylineCorner, AJoinTakesAPickOnTheLastVertexAndAPolylineThatFacesDown)
{
    useAngle(2, 45);
    const OdDbObjectId first = add({{0, 0}, {8, 0}});
    // The half turn about the y axis puts the polyline at x = 10 in the same plane but with its
    // normal pointing down. Seen from above its bulge of -1 becomes 1, as the joined result must
    // show.
    const OdDbObjectId second =
        addMoved(make({{-10, 2}, {-10, 10, -1}, {-6, 10}}), OdGeMatrix3d::rotation(kPi, OdGeVector3d::kYAxis));

    chamfer(first, {8, 0}, second, {10, 6});

    EXPECT_THAT(drawing.entities(), ElementsAre(IsPolyline({{0, 0}, {8, 0}, {10, 2}, {10, 10, 1}, {6, 10}})));
}

TEST_P(PolylineCorner, PolylinesThatCannotJoinStayAsTheyWere)
{
    const OdDbObjectId first = add({{0, 0}, {8, 0}});
    const auto refuses = [&](OdDbObjectId second, const std::string& message) {
        // The call is expected to return true even when it refuses, so the refusal shows only in
        // the message and the unchanged drawing.
        expectRefusal(message, [&] { EXPECT_TRUE(chamfer(first, {4, 0}, second, {10, 6})); });
    };
    const OdDbObjectId upright = add({{10, 2}, {10, 10}});
    // Measured from the meeting point (10, 0), a distance of 10 ends exactly at the far end (0,
    // 0). Using up the whole segment is already too much.
    useDistances(10, 3);
    refuses(upright, "Distance is too large.");
    // At a square corner, a chamfer at 90 degrees would run parallel to the second polyline and
    // never reach it. At 85 degrees it does, but about 22.9 units up, far past the end at 10.
    useAngle(2, 90);
    refuses(upright, "Invalid chamfer angle");
    useAngle(2, 85);
    refuses(upright, "Distance is too large.");
    refuses(add(kSquare, kClosedCurve), "Unable to chamfer two different curves, if one or both are closed polygons.");
    refuses(add({{10, 2, 0.1}, {10, 10}}), "Cannot chamfer polyline arc segments.");
    refuses(add({{0, 6}, {20, 6}}), "No intersection found between line and polyline segments.");
    // A polyline with a single vertex has no segment to meet.
    refuses(add({{10, 6}}), "No intersection found between line and polyline segments.");
}

TEST_P(PolylineCorner, AJoinMovesOnlyTheSecondPolylinesDimensionPoints)
{
    const OdDbObjectId first = add({{0, 0}, {8, 0}});
    const OdDbObjectId second = add({{10, 2}, {10, 10}, {20, 10}});
    const OdDbObjectId other = drawing.addLine({0, 20}, {5, 20});
    const OdDbObjectId association = [&] {
        const OdDbDimAssocPtr made = OdDbDimAssoc::createObject();
        // The association refers to edge 2 of two entities, and only one of them takes part in the
        // join. The other shows that unrelated references are left alone.
        for (const int index : {0, 1}) {
            made->setPointRef(index, OdDbOsnapPointRef::createObject());
            made->pointRef(index)->mainEntity() =
                OdDbXrefFullSubentPath({index == 0 ? second : other}, {OdDb::kEdgeSubentType, 2});
        }
        return drawing->addOdDbObject(made);
    }();
    edit(second)->addPersistentReactor(association);
    // Opens the association anew on each call, so it reads the state after the join and again
    // after the undo.
    const auto pathOf = [&](int index) { return association.openAs<OdDbDimAssoc>()->pointRef(index)->mainEntity(); };

    useDistances(2, 3);
    chamfer(first, {4, 0}, second, {10, 6});

    EXPECT_THAT(pathOf(0).objectIds(), ElementsAre(first));
    // Edges count from 1. The first polyline's segment and the chamfer now come before the
    // second's two edges, so its edge 2 becomes 4.
    EXPECT_EQ(pathOf(0).subentId().index(), 4);
    EXPECT_THAT(pathOf(1).objectIds(), ElementsAre(other));
    EXPECT_TRUE(first.openObject()->hasPersistentReactor(association));
    drawing->undo();
    EXPECT_THAT(pathOf(0).objectIds(), ElementsAre(second));
}

TEST_P(PolylineCorner, SingleVerticesAreEditedByIndex)
{
    const OdDbObjectId id = add({{0, 0}, {1, 0}, {2, 0}});

    helper.polyRemoveVertexAt(curve(id), 0);
    // An index equal to the number of vertices appends. After the removal two are left, so 2 puts
    // the new one at the end.
    helper.polyAddVertexAt(curve(id), 2, {3, 3, 0}, 0, 0, 0);
    helper.polyAddVertexAt(curve(id), 0, {-1, -1, 0}, 0.5, 0, 0);
    helper.polySetVertexAt(curve(id), 2, {2, 2, 0}, 1, 0, 0);

    EXPECT_THAT(id, IsPolyline({{-1, -1, 0.5}, {1, 0}, {2, 2, 1}, {3, 3}}));
    // Four vertices have indices 0 to 3, so removing at 4 must throw, although adding there would
    // append.
    EXPECT_THROW(helper.polyRemoveVertexAt(curve(id), 4), OdError_InvalidIndex);
    EXPECT_THROW(helper.polyRemoveVertexAt(makeLine({0, 0}, {1, 1}), 0), OdError_NotThatKindOfClass);
}

TEST_F(CornerTest, A2dPolylineKeepsItsVertexObjectsAndTheCornerTakesTheWidthsBesideIt)
{
    const OdDbObjectId id = drawing.add(make2dPolyline({{0, 0}, {10, 0}, {10, 10}}));
    // Fetches the vertices afresh each time, so an index refers to the polyline as it is then: the
    // last vertex is 2 before the fillet and 3 after it.
    const auto vertex = [&](int index) { return edit<OdDb2dPolyline>(id)->openVertices(OdDb::kForWrite).at(index); };
    vertex(0)->setEndWidth(1);
    vertex(1)->setStartWidth(2);
    const OdDbObjectId last = vertex(2)->objectId();
    helper.m_dRadius = 3;

    helper.PolylineMode(kFillet, curve(id));

    // The arc starts with the width at which the segment before it ended, 1, and ends with the
    // width at which the next one began, 2.
    EXPECT_EQ(vertex(1)->startWidth(), 1);
    EXPECT_EQ(vertex(1)->endWidth(), 2);
    EXPECT_EQ(vertex(3)->objectId(), last);
}

} // namespace
