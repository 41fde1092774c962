/*
 * Runs entity selection the way a user drives it, by typed options, points and clicks, and checks
 * which entities end up in the selection set. The fixture draws two lines and a circle and offers
 * forEntities, which wraps one selection prompt so that the test helpers can feed it steps.
 * Selections build on each other within a test: the previous one can be recalled, and one made
 * before a command is taken over by it. The last test calls the set directly and watches it
 * through a reactor.
 */
#include "kernel/selection/LuSelectionSet.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbGroup.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "support/kernel/DocumentTest.h"

using namespace testing;

namespace {

class Selection : public DocumentTest {
protected:
    std::function<int()> forEntities(int options = 0)
    {
        // The returned function runs after forEntities has returned, so options is captured by
        // value. Clearing first keeps the result of one run out of the next.
        return [=, this] {
            set.Clear();
            return io()->DoSSGet(CLuUserIO::kInteractive, &set, {}, {}, nullptr, options);
        };
    }

    // Creation order matters: the circle is drawn last, which is why the option "L" finds it.
    const OdDbObjectId low = drawing.addLine({0, 0}, {10, 0});
    const OdDbObjectId high = drawing.addLine({0, 5}, {10, 5});
    const OdDbObjectId circle = drawing.add(makeCircle({20, 0}, 2));
    CLuSelectionSet set{document};
};

} // namespace

TEST_F(Selection, TakesEveryMethod)
{
    // The rows run in order on one document, and "P" recalls the two lines taken by the row just
    // before it. The circle spans x from 18 to 22, so a window up to x = 19 drawn left to right
    // leaves it out, while the same box drawn right to left takes it for being touched. Fence and
    // polygon need two empty answers, one to end their points and one to end the selection.
    const std::pair<std::vector<UserStep>, OdDbObjectIdArray> runs[] = {
        {{"5,0", ""}, {low}},
        {{"ALL", ""}, {low, high, circle}},
        {{"L", ""}, {circle}},
        {{"-1,-3", "19,3", ""}, {low}},
        {{"19,3", "-1,-3", ""}, {low, circle}},
        {{"C", "4,-1", "6,6", ""}, {low, high}},
        {{"P", "R", "5,5", ""}, {low}},
        {{"F", "5,9", "5,3", "20,1", "", ""}, {high, circle}},
        {{"WP", "-1,4", "15,4", "5,12", "-1,7", "", ""}, {high}},
        {{"nonsense", click({5, 5}), click({5, 0}), click({5, 5}, Qt::ShiftModifier), ""}, {low}},
    };
    for (const auto& [steps, expected] : runs) {
        EXPECT_EQ(runAsCommand(forEntities(), steps), LuResult::kNormal);
        EXPECT_THAT(set.GetIds(), ElementsAreArray(expected)) << history();
    }
    EXPECT_EQ(ask(forEntities(), ""), LuResult::kNone);
    // The point hits nothing, so the prompt is still open when the cancel comes.
    EXPECT_EQ(ask(forEntities(), "-5,-5", "^C"), LuResult::kCancel);
}

TEST_F(Selection, PreviousLeavesOutWhatIsFrozenOrInAnotherSpace)
{
    ask(forEntities(), "ALL", "");
    const OdDbObjectId layer = drawing.addLayer("Frozen");
    high.openAs<OdDbEntity>(OdDb::kForWrite)->setLayer(layer);
    layer.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsFrozen(true);
    ask(forEntities(), "P", "");
    EXPECT_THAT(set.GetIds(), ElementsAre(low, circle));

    // Leaves model space, where the three entities lie. Nothing of the previous selection remains
    // to take, so the result is the same as for an empty answer.
    database()->set(OdVar::TILEMODE, false);
    EXPECT_EQ(ask(forEntities(), "P", ""), LuResult::kNone);
}

TEST_F(Selection, TakesWholeGroupsAndLeavesOutLockedLayersWhenAsked)
{
    {
        // The block ends before the selection starts, so that the group, held open by this
        // pointer, is closed by then.
        const auto group = OdDbGroup::createObject();
        database()->getGroupDictionaryId().openAs<OdDbDictionary>(OdDb::kForWrite)->setAt("Pair", group);
        group->append({low, high});
        const OdDbObjectId layer = drawing.addLayer("Locked");
        high.openAs<OdDbEntity>(OdDb::kForWrite)->setLayer(layer);
        layer.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);
    }
    ask(forEntities(), "5,0", "");
    EXPECT_THAT(set.GetIds(), ElementsAre(low, high));
    // Picking the lower line still brings in its whole group, but the upper line is on the locked
    // layer and is dropped with this option. The message counts both.
    ask(forEntities(CLuSelectionSet::kRejectLocked), "5,0", "");
    EXPECT_THAT(set.GetIds(), ElementsAre(low));
    EXPECT_THAT(history(), HasSubstr("1 found, 1 on a locked layer"));
}

TEST_F(Selection, MadeBeforeACommandIsTakenWithoutAsking)
{
    // The first click picks the lower line. The second hits nothing and starts a box, which the
    // third closes from right to left, so the circle is taken though it lies partly outside.
    type(click({5, 0}), click({25, 3}), click({21, -3}));
    EXPECT_THAT(document->GetSelectionSet()->GetIds(), ElementsAre(low, circle));
    // An entity erased after it was selected must not be handed to the command.
    circle.safeOpenObject(OdDb::kForWrite)->erase();

    EXPECT_EQ(ask(forEntities()), LuResult::kNormal);
    EXPECT_THAT(set.GetIds(), ElementsAre(low));
    // The command has used up the selection made beforehand, so a second command would have to
    // ask.
    EXPECT_TRUE(document->GetSelectionSet()->IsEmpty());
}

TEST_F(Selection, PicksOneEntityOfTheWantedClass)
{
    OdGePoint3d pick;
    bool byPoint = false;
    set.AddClassFilter(OdDbCircle::desc());
    // The first point hits a line, which the class filter turns down, so the prompt goes on to the
    // second. That one lies on the circle's edge, at 20 + 2 = 22, and is the point reported back.
    EXPECT_EQ(ask([&] { return io()->DoEntsel("Circle", &set, nullptr, pick, byPoint); }, "5,0", "22,0"),
              LuResult::kNormal);
    EXPECT_THAT(set.GetIds(), ElementsAre(circle));
    EXPECT_EQ(pick, OdGePoint3d(22, 0, 0));
}

namespace {

/// Keeps what each selection that the user makes was about to take in.
class StartedSelections : public CLuSelectionSetReactor {
public:
    // Stores a copy of the data, so that the test can read it after the call has ended.
    void OnSelectionStarted(const CLuSelectionData* data) override { started.push_back(*data); }
    // The reactor lives on the test's stack, so counting references must not delete it. The test
    // removes it from the set, which outlives it.
    void addRef() override {}
    void release() override {}

    std::vector<CLuSelectionData> started;
};

} // namespace

TEST_F(Selection, RecordsHowEachSelectionWasMadeUntilCleared)
{
    StartedSelections reactor;
    set.AddReactor(&reactor);
    set.Select({circle});
    set.SelectAtPoint({5, 0, 0}, document->GetActiveView());
    set.SelectByShape(LuSelectionShape::Window, {{-1, 4, 0}, {11, 6, 0}}, document->GetActiveView());
    set.RemoveReactor(&reactor);

    ASSERT_EQ(reactor.started.size(), 2u) << "a selection by the program is the program's own business";
    EXPECT_EQ(reactor.started[0].method, CLuSelectionSet::kByPick);
    EXPECT_THAT(reactor.started[0].objects, ElementsAre(low));
    EXPECT_EQ(reactor.started[1].method, CLuSelectionSet::kByShape);
    EXPECT_THAT(reactor.started[1].objects, ElementsAre(high));

    std::vector<std::pair<int, int>> methods;
    for (const CLuSelectionSet::MethodEntry& entry : set.GetMethods())
        methods.emplace_back(entry.method, entry.kind);
    // The direct Select leaves no entry: the first one is the pick at (5, 0), and the window,
    // given by two points, accounts for the other two.
    EXPECT_THAT(methods, ElementsAre(std::pair(1, 1), std::pair(2, 2), std::pair(2, 2)));
    EXPECT_TRUE(set.GetMethods()[0].point.isEqualTo({5, 0, 0}));

    set.Clear();
    EXPECT_TRUE(set.GetMethods().empty());
}
