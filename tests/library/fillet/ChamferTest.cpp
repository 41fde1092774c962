/*
 * Runs chamfers through typed commands and through the engine, then compares the drawing, the
 * messages and the recorded actions with what was expected. `ChamferCommand` types whole CHAMFER
 * commands into a document that holds one right-angled corner. `ChamferEngine`, an alias of the
 * shared corner fixture, builds engines directly and so chooses ids, picks and sizes itself.
 * `JoinedDimensions` ties an association to each segment of two polylines, joins them, and checks
 * which polyline and segment each association names afterwards. Two of the tests run the fillet
 * engine as well, because a join and a recording have to behave alike there.
 */
#include "CornerTest.h"

#include "fillet/LuFilletEngine.h"
#include "kernel/documents/LuActionRecorder.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/dimensions/OdDbDimAssoc.h"

using namespace testing;

namespace {

// The two lines meet at a right angle in the origin, so distances a and b give a chamfer from (-a,
// 0) to (0, b).
class ChamferCommand : public WorkbenchTest {
protected:
    ChamferCommand()
    {
        drawing.withLines({{{-10, 0}, {0, 0}}, {{0, 0}, {0, 10}}});
        // The window holds every point that the tests pick; the lowest is (7, -18).
        zoomTo({-20, -20}, {20, 20});
    }
};

TEST_F(ChamferCommand, TrimsBothLinesAndUndoesInOneStep)
{
    const auto before = drawing.snapshot();

    // The first distance goes with the first pick: 2 is cut from the horizontal line and 3 from
    // the vertical one. The new line comes after the two trimmed ones, and `ElementsAre` fixes
    // that order.
    type("CHAMFER", "Distance", "2", "3", "-5,0", "0,5");
    EXPECT_THAT(drawing.entities(),
                ElementsAre(IsLine({-10, 0}, {-2, 0}), IsLine({0, 3}, {0, 10}), IsLine({-2, 0}, {0, 3})));

    // A single U has to take back both trims and the new line; a chamfer spread over several undo
    // records would leave part of itself behind.
    type("U");
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(ChamferCommand, RemembersBothMethodsAndTheTrimMode)
{
    // The empty answer accepts the default for the second distance, which is the first one, 4.
    // Choosing Angle afterwards makes length and angle the current method, so this run draws from
    // (-2, 0) to (0, 2) while the distances stay stored.
    type("CHAMFER", "Trim", "Notrim", "Distance", "4", "", "Angle", "2", "45", "-5,0", "0,5");
    // Here the method is all that is chosen again. The line from (-4, 0) to (0, 4) shows that both
    // distances of 4 were kept, and the uncut source lines show that Notrim was kept too.
    type("CHAMFER", "Method", "Distance", "-8,0", "0,8");

    EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({-10, 0}, {0, 0}), IsLine({0, 0}, {0, 10}),
                                                IsLine({-2, 0}, {0, 2}), IsLine({-4, 0}, {0, 4})));
}

TEST_F(ChamferCommand, ShiftMakesASharpCornerWhateverTheSettings)
{
    // Neither line reaches the corner (0, 15) yet: the vertical one stops at (0, 10) and this one
    // starts at (5, 15), so both have to be extended.
    const OdDbObjectId line = drawing.addLine({5, 15}, {15, 15});

    // Shift is held on the second pick alone. It overrides Notrim as well as the distances: both
    // lines are changed and no chamfer line is added, which leaves three entities.
    type("CHAMFER", "Trim", "Notrim", "Distance", "2", "3", click({0, 5}), click({10, 15}, Qt::ShiftModifier));

    EXPECT_THAT(line, IsLine({0, 15}, {15, 15}));
    EXPECT_THAT(drawing.entities(), AllOf(SizeIs(3), Contains(IsLine({0, 0}, {0, 15}))));
}

TEST_F(ChamferCommand, TakesAWholePolylineAndNothingElse)
{
    const OdDbObjectId polyline = drawing.add(makePolyline({{5, 0}, {15, 0}, {15, 10}}));

    // At the corner (15, 0) the first distance is taken back along the incoming segment, giving
    // (14, 0), and the second forward along the outgoing one, giving (15, 2).
    type("CHAMFER", "Distance", "1", "2", "Polyline", "10,0");
    EXPECT_THAT(polyline, IsPolyline({{5, 0}, {14, 0}, {15, 2}, {15, 10}}));

    // This pick lands on one of the fixture's plain lines.
    type("CHAMFER", "Polyline", "-5,0");
    EXPECT_THAT(history(), HasSubstr("Specified entity is not a PolyLine"));
}

TEST_F(ChamferCommand, DimensionsStayWithTheirSegments)
{
    // Closed, so five vertices make five segments: 1 is the bottom, 2 the right side, 3 the short
    // diagonal, 4 the top and 5 the left side.
    const OdDbObjectId polyline = drawing.add(makePolyline({{5, -15}, {15, -15}, {15, -7}, {13, -5}, {5, -5}}, true));
    // The path gets a marker but no polyline id, so the persistent reactor is what links the
    // polyline to the association.
    const auto associate = [&](int marker) {
        const OdDbDimAssocPtr association = OdDbDimAssoc::createObject();
        association->setPointRef(0, OdDbOsnapPointRef::createObject());
        association->pointRef(0)->mainEntity().subentId() = {OdDb::kEdgeSubentType, marker};
        const OdDbObjectId id = drawing->addOdDbObject(association);
        edit(polyline)->addPersistentReactor(id);
        return id;
    };
    // The diagonal, 3, gets no association, because the third chamfer below swallows that segment.
    const std::array associations{associate(1), associate(2), associate(4), associate(5)};
    // Opens the associations anew on each call, so the markers are those the drawing holds after
    // the latest command or undo.
    const auto markers = [&] {
        std::vector<OdGsMarker> result;
        for (const OdDbObjectId id : associations)
            result.push_back(id.openAs<OdDbDimAssoc>()->pointRef(0)->mainEntity().subentId().index());
        return result;
    };

    // This cuts the corner between segments 1 and 2. The chamfer becomes segment 2 and everything
    // behind it moves up by one: 2, 4 and 5 turn into 3, 5 and 6.
    type("CHAMFER", "Distance", "1", "1", "15,-11", "10,-15");
    EXPECT_THAT(markers(), ElementsAre(1, 3, 5, 6));
    // The leading U brings back the uncut polyline, so each case starts from 1, 2, 4, 5. Here the
    // corner between segments 5 and 1 is cut, and the chamfer becomes segment 6 without shifting
    // the others.
    type("U", "CHAMFER", "Distance", "1", "1", "5,-10", "10,-15");
    EXPECT_THAT(markers(), ElementsAre(1, 2, 4, 5)) << "the closing corner comes after every segment";
    // The right side and the top are not neighbours. With both distances 0 they are extended to
    // (15, -5), the diagonal between them disappears, and the top and the left side move down to 3
    // and 4.
    type("U", "CHAMFER", "Distance", "0", "0", "15,-11", "9,-5");
    EXPECT_THAT(markers(), ElementsAre(1, 2, 3, 4));
    // All five corners are cut, so a chamfer follows each segment and segment n becomes 2n - 1: 4
    // turns into 7 and 5 into 9.
    type("U", "CHAMFER", "Distance", "1", "1", "Polyline", "10,-15");
    EXPECT_THAT(markers(), ElementsAre(1, 3, 7, 9));
    // Undo has to bring back the markers along with the vertices.
    type("U");
    EXPECT_THAT(markers(), ElementsAre(1, 2, 4, 5));

    // Opening the polyline drops the left side as a segment. The line added next stops at (7,
    // -16), one short of the bottom.
    edit<OdDbPolyline>(polyline)->setClosed(false);
    drawing.addLine({7, -19}, {7, -16});
    // The join starts with the line: it is segment 1, the chamfer 2 and the rest of the bottom 3.
    // Each marker therefore grows by 2, even that of the dropped left side, from 5 to 7.
    type("CHAMFER", "Distance", "1", "1", "7,-18", "12,-15");
    EXPECT_THAT(markers(), ElementsAre(3, 4, 6, 7)) << "the line and the chamfer come first";
}

using ChamferEngine = CornerTest;

TEST_F(ChamferEngine, RefusesPairsOfTheWrongKinds)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {0, 10});
    const OdDbObjectId ray = drawing.add(makeRay({0, 0}, {0, 10}));
    const OdDbObjectId polyline = drawing.add(makePolyline({{-10, 0}, {-5, 1}, {0, 0}}));
    const auto before = drawing.snapshot();
    useDistances(1, 1);

    EXPECT_FALSE(chamfer({}, {0, 0}, line, {0, 5}));
    EXPECT_FALSE(chamfer(polyline, {-5, 1}, ray, {0, 5}));
    // The same pair in the other order returns true although it is refused with the same message,
    // so the result alone does not show whether a chamfer was made.
    EXPECT_TRUE(chamfer(ray, {0, 5}, polyline, {-5, 1}));
    EXPECT_THAT(messages(), AllOf(SizeIs(3), Each("Cannot chamfer between these two entities.")));
    // `messages` goes on from where it last stopped, so the one message expected next belongs to
    // this call.
    EXPECT_TRUE(chamfer(line, {0, 2}, line, {0, 5}));
    EXPECT_THAT(messages(), ElementsAre("Cannot chamfer an entity with itself."));
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(ChamferEngine, RecordsTheSnappedPicksAndTheClassOfAnErasedLine)
{
    const OdDbObjectId line = drawing.addLine({10, 2}, {10, 10});
    const OdDbObjectId polyline = drawing.add(makePolyline({{0, 0}, {8, 0}}));
    CLuActionRecorder& recorder = *document->GetActionRecorder();
    recorder.SetRecording(true);

    // The picks lie 0.2 and 0.3 off their curves, and the action has to hold the nearest points on
    // them, (10, 6) and (4, 0). The polyline absorbs the line, whose entity is erased, yet the
    // action must still name its handle and class.
    chamfer(line, {10.2, 6}, polyline, {4, 0.3});

    EXPECT_TRUE(line.isErased());
    ASSERT_THAT(recorder.GetActions(), SizeIs(1));
    const auto& [kind, items] = recorder.GetActions().front();
    EXPECT_EQ(kind, LuActionKind::kChamfer);
    // An ASSERT, because the indexing below would read past the end of a shorter list.
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(std::get<OdArray<OdDbHandle>>(items[0]).first(), line.getHandle());
    EXPECT_EQ(std::get<OdArray<const OdRxClass*>>(items[1]).first(), OdDbLine::desc());
    EXPECT_THAT(std::get<OdGePoint3d>(items[2]), IsNear({10, 6}));
    EXPECT_THAT(std::get<OdGePoint3d>(items[5]), IsNear({4, 0}));
}

// The fillet engine shares this with the chamfer engine.
TEST_F(ChamferEngine, RecordsTheCornersOfALightweightPolylineAsOneActionOfItsCommand)
{
    CLuActionRecorder& recorder = *document->GetActionRecorder();
    const struct {
        const char* command;
        int kind;
        // Puts the two engine classes behind one signature, so that the loop can treat them alike.
        std::function<bool(const OdDbObjectId&)> run;
    } cases[] = {
        {"CHAMFER", LuActionKind::kChamfer,
         [&](const OdDbObjectId& id) { return CLuChamferEngine(document, space, id).ChamferPolyline(); }},
        {"FILLET", LuActionKind::kFillet,
         [&](const OdDbObjectId& id) { return CLuFilletEngine(document, space, id).FilletPolyline(); }},
    };
    for (const auto& [command, kind, run] : cases) {
        const OdDbObjectId polyline = drawing.add(makePolyline({{0, 0}, {10, 0}, {10, 10}}));
        // Switching recording off and on starts a new list; with the first round's action still in
        // it, the second round would count two.
        recorder.SetRecording(false);
        recorder.SetRecording(true);

        EXPECT_TRUE(run(polyline)) << command;
        // Both engines refuse a plain line, and a refusal must not be recorded: the count is taken
        // after this call and still has to be 1.
        EXPECT_FALSE(run(drawing.addLine({0, 0}, {0, 5}))) << command;

        ASSERT_THAT(recorder.GetActions(), SizeIs(1)) << command;
        const auto& [recorded, items] = recorder.GetActions().front();
        EXPECT_EQ(recorded, kind);
        ASSERT_EQ(items.size(), 3u);
        EXPECT_EQ(std::get<CLuString>(items[0]), command);
        EXPECT_EQ(std::get<OdDbHandle>(items[1]), polyline.getHandle());
        EXPECT_EQ(std::get<const OdRxClass*>(items[2]), OdDbPolyline::desc());
    }
}

TEST_F(ChamferEngine, ForGivenObjectsItIsSilentAndKeepsTheSettingsItWasMadeWith)
{
    const OdDbObjectId polyline = drawing.add(makePolyline({{0, 0}, {10, 0}, {10, 10}}));
    drawing->set(OdVar::CHAMFERA, 1);
    drawing->set(OdVar::CHAMFERB, 2);
    // The sizes are read from the drawing's variables while the engine is built. The CHAMFERA of 5
    // set afterwards has no effect, and the corner (10, 0) is cut by 1 and 2, at (9, 0) and (10,
    // 2).
    CLuChamferEngine engine(document, space, polyline);
    drawing->set(OdVar::CHAMFERA, 5);

    EXPECT_TRUE(engine.ChamferPolyline());

    EXPECT_THAT(polyline, IsPolyline({{0, 0}, {9, 0}, {10, 2}, {10, 10}}));
    EXPECT_THAT(messages(), IsEmpty());
}

/// Two polylines that meet at (10, 0) once joined; each segment carries a dimension.
class JoinedDimensions : public CornerTest {
protected:
    // What an association points at: a polyline and the number of a segment in it. The stream
    // operator lets a failed comparison print the marker and the handle.
    struct Tie {
        OdDbObjectId owner;
        OdGsMarker marker = 0;
        bool operator==(const Tie&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Tie& tie)
        {
            return out << "marker " << tie.marker << " of " << tie.owner.getHandle().ascii().toStdString();
        }
    };

    // Gives each segment of both polylines one association, in order. With a first polyline of two
    // segments, entries 0 and 1 belong to it and entries 2 to 4 to the second. The parameter hides
    // the member of the same name, hence `this->`.
    void draw(OdDbCurvePtr first)
    {
        this->first = drawing.add(first);
        second = drawing.add(makePolyline({{10, -10}, {10, -5}, {10, 5}, {15, 5}}));
        for (const OdDbObjectId polyline : {this->first, second}) {
            // Markers count from 1, so the loop includes the number of edges itself.
            for (OdGsMarker marker = 1; marker <= std::ssize(edit<OdDbCurve>(polyline)->edges()); ++marker) {
                const OdDbDimAssocPtr association = OdDbDimAssoc::createObject();
                association->setPointRef(0, OdDbOsnapPointRef::createObject());
                OdDbXrefFullSubentPath& path = association->pointRef(0)->mainEntity();
                // The path names the polyline as well as the segment, since a join can change
                // both.
                path.objectIds().append(polyline);
                path.subentId() = {OdDb::kEdgeSubentType, marker};
                const OdDbObjectId id = drawing->addOdDbObject(association);
                edit(polyline)->addPersistentReactor(id);
                associations.push_back(id);
            }
        }
    }
    /// What each dimension names, the first polyline's first.
    std::vector<Tie> ties() const
    {
        std::vector<Tie> found;
        for (const OdDbObjectId id : associations) {
            const OdDbFullSubentPath& path = id.openAs<OdDbDimAssoc>()->pointRef(0)->mainEntity();
            found.push_back({path.objectIds().last(), path.subentId().index()});
        }
        return found;
    }
    // The path and the reactor list are separate records: an association that moved to the joined
    // polyline has to be in that polyline's list too, or it would not be notified of later
    // changes.
    bool isReactorOfFirst(OdDbObjectId association) const
    {
        return first.openObject()->getPersistentReactors().contains(association);
    }

    OdDbObjectId first;
    OdDbObjectId second;
    // Grows with each `draw`. A test that draws repeatedly has to empty it, because `clear` erases
    // entities and leaves this list alone.
    std::vector<OdDbObjectId> associations;
};

TEST_F(JoinedDimensions, FollowTheSegmentThatCarriesTheirGeometry)
{
    // The second polyline is picked on its second segment, of which the part above the corner stays; its first
    // segment is cut away, and its dimension keeps naming the erased polyline.
    const std::vector<TestVertex> ahead{{0, 5}, {0, 0}, {8, 0}};
    const std::vector<TestVertex> behind{{8, 0}, {0, 0}, {0, 5}};
    struct Case {
        const char* name;
        std::vector<TestVertex> first;
        // True draws the first polyline as a 2D polyline instead of a lightweight one; the joined
        // shape must still be found under its id.
        bool heavy;
        double distance;
        std::vector<OdGsMarker> onFirst;
        std::vector<OdGsMarker> onSecond;
        std::vector<TestVertex> joined;
    };
    // With the corner ahead, the joined polyline starts with the first one: its segments stay 1
    // and 2, the chamfer is 3, and the second's last two become 4 and 5. With the corner behind,
    // it starts at the far end of the second: (15, 5) to (10, 5) is 1, (10, 5) to (10, 1) is 2,
    // the chamfer is 3, and the first's own segments are 4 and 5. Distance 0 adds no segment, so
    // the numbers after the corner are one lower.
    const Case cases[] = {
        {"chamfer ahead", ahead, false, 1, {1, 2}, {1, 4, 5}, {{0, 5}, {0, 0}, {9, 0}, {10, 1}, {10, 5}, {15, 5}}},
        {"corner ahead", ahead, false, 0, {1, 2}, {1, 3, 4}, {{0, 5}, {0, 0}, {10, 0}, {10, 5}, {15, 5}}},
        {"chamfer behind", behind, false, 1, {4, 5}, {1, 2, 1}, {{15, 5}, {10, 5}, {10, 1}, {9, 0}, {0, 0}, {0, 5}}},
        {"corner behind", behind, false, 0, {3, 4}, {1, 2, 1}, {{15, 5}, {10, 5}, {10, 0}, {0, 0}, {0, 5}}},
        {"2D chamfer behind", behind, true, 1, {4, 5}, {1, 2, 1}, {{15, 5}, {10, 5}, {10, 1}, {9, 0}, {0, 0}, {0, 5}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        clear();
        associations.clear();
        draw(row.heavy ? OdDbCurvePtr(make2dPolyline(row.first)) : OdDbCurvePtr(makePolyline(row.first)));
        useDistances(row.distance, row.distance);

        chamfer(first, {4, 0}, second, {10, 3});

        // Ends the whole test on a wrong shape, since the markers below number the segments of
        // exactly this one.
        ASSERT_THAT(first, IsPolyline(row.joined));
        EXPECT_TRUE(second.isErased());
        const std::vector<Tie> expected{{first, row.onFirst[0]},
                                        {first, row.onFirst[1]},
                                        {second, row.onSecond[0]},
                                        {first, row.onSecond[1]},
                                        {first, row.onSecond[2]}};
        EXPECT_THAT(ties(), ElementsAreArray(expected));
        EXPECT_TRUE(isReactorOfFirst(associations[3]));
        EXPECT_TRUE(isReactorOfFirst(associations[4]));
    }
}

// As with two lines, the first distance is measured along the polyline picked first, whichever side of its pick the
// corner lies on and so whichever polyline the joined one starts with.
TEST_F(ChamferEngine, MeasuresTheFirstDistanceAlongThePolylinePickedFirstWhereverTheCornerLies)
{
    const struct {
        const char* name;
        std::vector<TestVertex> first;
        std::vector<TestVertex> joined;
    } cases[] = {
        {"corner ahead of the pick", {{0, 5}, {0, 0}, {8, 0}}, {{0, 5}, {0, 0}, {9, 0}, {10, 3}, {10, 5}, {15, 5}}},
        {"corner behind the pick", {{8, 0}, {0, 0}, {0, 5}}, {{15, 5}, {10, 5}, {10, 3}, {9, 0}, {0, 0}, {0, 5}}},
    };
    for (const auto& [name, vertices, joined] : cases) {
        SCOPED_TRACE(name);
        clear();
        const OdDbObjectId first = drawing.add(makePolyline(vertices));
        const OdDbObjectId second = drawing.add(makePolyline({{10, -10}, {10, -5}, {10, 5}, {15, 5}}));
        // Unequal distances make a swap visible: 1 along the first polyline and 3 up the second
        // give (9, 0) and (10, 3), while swapped they would give (7, 0) and (10, 1).
        useDistances(1, 3);
        chamfer(first, {4, 0}, second, {10, 3});
        EXPECT_THAT(first, IsPolyline(joined));
    }
}

// The length runs along the first polyline, and the chamfer leaves it at the angle: on a corner of 60 degrees, a
// chamfer 2 long at 30 degrees reaches the second polyline 1 from the corner.
TEST_F(ChamferEngine, AJoinByLengthAndAngleMeetsTheSecondPolylineWhereTheAngleLeads)
{
    // The sine of 60 degrees. The second polyline rises by h per unit of length and crosses the
    // extended first one at (10, 0).
    const double h = std::sqrt(3.0) / 2;
    const OdDbObjectId first = drawing.add(makePolyline({{0, 0}, {8, 0}}));
    const OdDbObjectId second = drawing.add(makePolyline({{13, -6 * h}, {7, 6 * h}}));
    useAngle(2, 30);

    // Going back 2 from (10, 0) leads to (8, 0), where the first polyline already ends. Angles of
    // 60 and 30 degrees leave a right angle at the second polyline, so it is met 2 sin 30° = 1
    // from the corner, at (9.5, h).
    chamfer(first, {4, 0}, second, {8.5, 3 * h});

    EXPECT_THAT(first, IsPolyline({{0, 0}, {8, 0}, {9.5, h}, {7, 6 * h}}));
    EXPECT_TRUE(second.isErased());
}

// The two chamfer vertices take their widths from the last vertex of the joined polyline and of the second one, or,
// where both are thin, from the first vertex.
TEST_F(ChamferEngine, GivesTheChamferOfAJoinTheWidthsOfTheEndsBesideIt)
{
    struct Widths {
        double start = 0;
        double end = 0;
        bool operator==(const Widths&) const = default;
    };
    // The larger width goes to the start of the chamfer and the smaller to its end, whichever way
    // round the source has them: (1, 2) becomes (2, 1). The vertex after the chamfer gets the
    // smaller width twice.
    const struct {
        const char* name;
        Widths firstOfFirst; // the first polyline's first vertex
        Widths lastOfSecond; // the second polyline's last vertex, which ends the joined one
        Widths chamferStart;
        Widths chamferEnd;
    } cases[] = {
        {"wider at the start", {0, 0}, {2, 1}, {2, 1}, {1, 1}},
        {"wider at the end", {0, 0}, {1, 2}, {2, 1}, {1, 1}},
        {"thin ends", {0, 4}, {0, 0}, {4, 0}, {0, 0}},
    };
    for (const auto& [name, firstOfFirst, lastOfSecond, chamferStart, chamferEnd] : cases) {
        SCOPED_TRACE(name);
        clear();
        const OdDbPolylinePtr one = makePolyline({{0, 5}, {0, 0}, {8, 0}});
        const OdDbPolylinePtr two = makePolyline({{10, -10}, {10, -5}, {10, 5}, {15, 5}});
        // Clears every width first, so that the two vertices set next are the sole source of any
        // width.
        for (const OdDbPolylinePtr& polyline : {one, two}) {
            for (int i = 0; i < polyline->numVerts(); ++i)
                polyline->setWidthsAt(i, 0, 0);
        }
        one->setWidthsAt(0, firstOfFirst.start, firstOfFirst.end);
        two->setWidthsAt(3, lastOfSecond.start, lastOfSecond.end);
        const OdDbObjectId first = drawing.add(one);
        const OdDbObjectId second = drawing.add(two);
        useDistances(1, 1);
        chamfer(first, {4, 0}, second, {10, 3});

        const OdDbPolylinePtr joined = first.openAs<OdDbPolyline>();
        // Makes sure that vertices 2 and 3 exist and are the ends of the chamfer; their widths are
        // read by index next.
        ASSERT_THAT(first, IsPolyline({{0, 5}, {0, 0}, {9, 0}, {10, 1}, {10, 5}, {15, 5}}));
        Widths at9;
        Widths at10;
        joined->getWidthsAt(2, at9.start, at9.end);
        joined->getWidthsAt(3, at10.start, at10.end);
        EXPECT_EQ(at9, chamferStart) << at9.start << ", " << at9.end;
        EXPECT_EQ(at10, chamferEnd) << at10.start << ", " << at10.end;
    }
}

TEST_F(ChamferEngine, JoinsNoPolylineThatLeavesThePlaneOfTheFirst)
{
    // Upright in the plane x = 10, its picked segment running along y on the ground. What follows it either goes up,
    // or bends on the ground in an arc, which would not keep its shape in the first polyline's plane, or runs on
    // along the ground, which the first polyline can carry.
    const struct {
        const char* name;
        std::vector<TestVertex> upright;
        bool joins;
    } cases[] = {
        {"going up", {{-10, 0}, {-5, 0}, {5, 0}, {5, 5}}, false},
        {"an arc on the ground", {{-10, 0}, {-5, 0}, {5, 0, 0.5}, {8, 0}}, false},
        {"straight on the ground", {{-10, 0}, {-5, 0}, {5, 0}, {8, 0}}, true},
    };
    for (const auto& [name, vertices, joins] : cases) {
        SCOPED_TRACE(name);
        clear();
        const OdDbObjectId first = drawing.add(makePolyline({{0, 5}, {0, 0}, {8, 0}}));
        const OdDbPolylinePtr upright = makePolyline(vertices);
        // With this normal a vertex's x and y run along the drawing's y and z, and the elevation
        // is the drawing's x: the vertex (5, 5) stands at (10, 5, 5).
        upright->setNormal(OdGeVector3d::kXAxis);
        upright->setElevation(10);
        const OdDbObjectId second = drawing.add(upright);
        ASSERT_THAT(second, PassesThrough({{10, -5, 0}, {10, 5, 0}}));
        const auto before = drawing.snapshot();
        useDistances(1, 1);

        chamfer(first, {4, 0}, second, {10, 3, 0});

        if (joins) {
            // The upright polyline's last vertex (8, 0) stands at (10, 8, 0), which becomes (10,
            // 8) in the plane of the first.
            EXPECT_THAT(first, IsPolyline({{0, 5}, {0, 0}, {9, 0}, {10, 1}, {10, 5}, {10, 8}}));
            EXPECT_THAT(messages(), IsEmpty());
        } else {
            EXPECT_THAT(messages(), ElementsAre("Cannot chamfer between these two entities."));
            EXPECT_EQ(drawing.snapshot(), before);
        }
    }
}

TEST_F(JoinedDimensions, FollowAFilletJoinToo)
{
    draw(makePolyline({{0, 5}, {0, 0}, {8, 0}}));
    CLuFilletEngine fillet(document, space);
    fillet.m_ids = {first, second};
    fillet.m_pickPoints = {OdGePoint3d(4, 0, 0), OdGePoint3d(10, 3, 0)};
    // At a right angle the arc begins and ends one radius from the corner, at (9, 0) and (10, 1).
    fillet.m_dRadius = 1;

    fillet.FilletEntities();

    ASSERT_THAT(first, IsPolyline({{0, 5}, {0, 0}, {9, 0, kQuarter}, {10, 1}, {10, 5}, {15, 5}}));
    // The arc is segment 3, so the two kept segments of the second polyline become 4 and 5.
    EXPECT_THAT(ties(), ElementsAre(Tie{first, 1}, Tie{first, 2}, Tie{second, 1}, Tie{first, 4}, Tie{first, 5}));
}

TEST_F(ChamferEngine, UpdateLineCutsOrExtends)
{
    const OdDbLinePtr line = makeLine({0, 0}, {10, 0});

    // The first point marks the part to keep, and the end on the side of the second point moves
    // there: (3, 0) lies right of (1, 0), so the end at (10, 0) is cut back.
    CLuChamferEngine::updateLine(line, {1, 0, 0}, {3, 0, 0});
    // Now the new point lies to the left, so the start is extended to it and the end has to stay
    // at (3, 0).
    CLuChamferEngine::updateLine(line, {1, 0, 0}, {-4, 0, 0});

    EXPECT_THAT(line, RunsBetween({-4, 0}, {3, 0}));
}

} // namespace
