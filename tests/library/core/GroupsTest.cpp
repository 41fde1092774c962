/*
 * Checks the GROUP command, the functions of CLuGroupHandler behind it and the selection requests
 * that fill an array with ids. Entities are mostly picked by typing points on the three lines, so
 * the fixture first zooms to an area that contains them. Results are read from the group
 * dictionary, the history and the highlighted selection sets. Command tests run whole dialogues
 * with type, while the others call the handler directly to reach its return values and exceptions.
 */
#include "core/groups/LuGroupHandler.h"
#include "core/selection/LuSelectionRequests.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/selection/LuSelectionSets.h"
#include "library/core/EditingTest.h"
#include "support/kernel/WindowFrame.h"

namespace {

using namespace testing;

/// Three lines, at the heights 0, 2 and 4.
class Groups : public EditingTest {
protected:
    Groups() { zoomTo({-5, -5}, {15, 10}); }

    OdDbObjectIdArray membersOf(const OdString& name) const
    {
        return read<OdDbGroup>(groups()->getAt(name))->allEntityIds();
    }

    // Collects over all selection sets of the document, because a command may highlight entities
    // in a set of its own and not in the current one.
    std::set<OdDbObjectId> highlighted() const
    {
        std::set<OdDbObjectId> ids;
        for (const CLuSelectionSet* set : document->GetSelectionSets()->GetAll()) {
            if (set->IsHighlighted())
                ids.insert(set->GetIds().begin(), set->GetIds().end());
        }
        return ids;
    }

    const OdDbObjectId low = drawing.addLine({0, 0}, {10, 0});
    const OdDbObjectId middle = drawing.addLine({0, 2}, {10, 2});
    const OdDbObjectId high = drawing.addLine({0, 4}, {10, 4});
    CLuCommandContext context{document};
};

TEST_F(Groups, AreCreatedChangedAndDissolved)
{
    // The empty second step takes the default, which is to create a group. The name is stored in
    // capitals, hence PAIR.
    type("GROUP", "", "pair", "5,0", "5,2", "");
    EXPECT_THAT(membersOf("PAIR"), ElementsAre(low, middle));
    EXPECT_THAT(history(), HasSubstr("EGroup PAIR made of 2 object(s)."));
    type("GROUP", "Add", "pair", "5,0", "5,4", "");
    EXPECT_THAT(membersOf("PAIR"), ElementsAre(low, middle, high));
    EXPECT_THAT(history(), HasSubstr("EGroup PAIR has 3 object(s)."));
    type("GROUP", "Remove", "pair", "5,2", "");
    EXPECT_THAT(membersOf("PAIR"), ElementsAre(low, high));
    EXPECT_THAT(history(), HasSubstr("EGroup PAIR has 2 object(s)."));

    type("GROUP", "Remove", "pair", "5,0", "^C");
    EXPECT_THAT(membersOf("PAIR"), ElementsAre(low, high));
    EXPECT_EQ(odGetVar(OdVar::PICKSTYLE), 1);
    // The two are the reports of Add and Remove from before.
    EXPECT_EQ(timesShown("EGroup PAIR has"), 2) << "a cancelled change tells nothing";

    // Only the low line is picked, but the high one moves along as a member of the group.
    type("MOVE", "5,0", "", "0,0", "1,0");
    EXPECT_THAT(high, IsLine({1, 4}, {11, 4}));
    type("GROUP", "Ungroup", "", "5,4");
    EXPECT_EQ(groups()->numEntries(), 0);
    EXPECT_THAT(history(), HasSubstr("EGroup PAIR ungrouped; its 2 object(s) stay."));
    type("GROUP", "", "none", "");
    EXPECT_EQ(groups()->numEntries(), 0);
    EXPECT_THAT(history(), HasSubstr("Nothing selected: no EGroup made."));
    // Members keep a persistent reactor for the group they are in, and ungrouping has to remove
    // that too.
    EXPECT_THAT(read<OdDbObject>(low)->getPersistentReactors(), IsEmpty());
}

TEST_F(Groups, AreListedByPattern)
{
    addGroup("DOOR", {low});
    write<OdDbGroup>(addGroup("WINDOW&amp;", {high}))->setSelectable(false);
    struct : WindowFrame {
        bool IsHistoryShown() const override { return shown; }
        void ShowHistory(bool show) override { shown = show; }
        bool shown = false;
    } frame;
    type("GROUP", "List", "");
    // The frame starts with the history hidden, so only the command can have shown it.
    EXPECT_TRUE(frame.shown) << "a listing brings the history into view";
    // Names are padded to 32 characters: DOOR has 4 and gets 28 spaces, WINDOW&amp; has 11 and
    // gets 21.
    EXPECT_THAT(history(), HasSubstr("Defined EGroups. Selectable\n DOOR" + std::string(28, ' ') + "Yes\n WINDOW&amp;" +
                                     std::string(21, ' ') + "No"));
    type("GROUP", "List", "w*");
    // DOOR stays at the one mention from the first listing, while WINDOW is in both. The pattern
    // matches although it is typed in lower case.
    EXPECT_EQ(timesShown(" DOOR"), 1);
    EXPECT_EQ(timesShown(" WINDOW"), 2);
}

TEST_F(Groups, NamesAreAskedForUntilOneWillDo)
{
    addGroup("DOOR", {low});
    const auto nameAfter = [&](bool mustExist, const std::vector<UserStep>& steps) {
        CLuString name;
        EXPECT_EQ(
            runAsCommand([&] { return CLuGroupHandler::getGroupName(io(), groups(), "Name", name, mustExist); }, steps),
            LuResult::kNormal);
        return name;
    };
    // A name may have 31 characters but not 32, and may not contain an asterisk. The steps after a
    // refusal answer the repeated question.
    EXPECT_EQ(nameAfter(false, {QString(32, 'a'), "a*", QString(31, 'a')}), QString(31, 'A'));
    EXPECT_EQ(nameAfter(false, {"*"}), "*");
    EXPECT_EQ(nameAfter(false, {"a*", ""}), "") << "a refused name must not come back";
    // With mustExist set, an unknown name and a lone asterisk lead to the question again, though
    // the asterisk was accepted above. The name that is found comes back in capitals.
    EXPECT_EQ(nameAfter(true, {"gate", "?", "*", "door"}), "DOOR");
    EXPECT_THAT(history(), AllOf(HasSubstr("EGroup GATE is not defined."), HasSubstr("Defined EGroups.")));
}

TEST_F(Groups, AChangeStartsFromTheMembersOfTheGroupAlone)
{
    addGroup("DOOR", {low});
    CLuSelectionSet set(document);
    for (const bool remove : {false, true}) {
        // The set already holds a line that is no member. If it were not emptied first, the pass
        // that adds would bring this line into the group.
        set.AddIds({high});
        EXPECT_EQ(
            runAsCommand(
                [&] { return CLuGroupHandler::changeEntities(io(), &context, &set, groups(), remove, "DOOR"); }, {""}),
            LuResult::kNormal);
        EXPECT_THAT(membersOf("DOOR"), ElementsAre(low)) << remove;
    }
}

TEST_F(Groups, OnlyTheMembersOfOneGroupCanBeUngrouped)
{
    const auto canUngroup = [&](const OdDbObjectIdArray& ids) {
        document->GetSelectionSet()->Clear();
        document->GetSelectionSet()->AddIds(ids);
        // Grouping needs nothing more than a selection, so it is checked along with each case.
        EXPECT_EQ(CLuGroupHandler::canGroup(), !ids.empty());
        return CLuGroupHandler::canUngroup();
    };
    addGroup("A", {low, middle});
    EXPECT_TRUE(canUngroup({low, middle}));
    EXPECT_FALSE(canUngroup({}));
    // The high line is in no group. Once B exists, the middle line is in two, so low and middle
    // together no longer point to a single group, while low alone still does.
    EXPECT_FALSE(canUngroup({low, high}));
    addGroup("B", {middle});
    EXPECT_FALSE(canUngroup({low, middle}));
    EXPECT_TRUE(canUngroup({low}));
    odSetVar(OdVar::PICKSTYLE, 2);
    // PICKSTYLE 2 turns the selection of groups off, and the selection that has just passed is
    // then refused.
    EXPECT_FALSE(canUngroup({low}));
}

TEST_F(Groups, OfOneEntityAreShownInTurnFromTheLargest)
{
    const OdDbObjectId small = addGroup("SMALL", {low, middle});
    const OdDbObjectId large = addGroup("LARGE", {low, middle, high});
    EXPECT_TRUE(sortGroupByEntities(large, small));
    // Returns a step that runs between two answers, when the command is waiting. The count is
    // copied because shows has returned by then.
    const auto shows = [&](std::size_t count) { return [=, this] { EXPECT_THAT(highlighted(), SizeIs(count)); }; };

    // The line at 5,0 is in both groups. The larger is offered first, then the smaller, then the
    // larger again as the turn wraps around. The last Next leads to SMALL, which the empty answer
    // ungroups.
    type("GROUP", "Ungroup", "", "5,0", shows(3), "Next", shows(2), "Next", shows(3), "Next", "");
    EXPECT_FALSE(small.isValid());
    EXPECT_TRUE(large.isValid());
    EXPECT_THAT(highlighted(), IsEmpty());
}

TEST_F(Groups, ThatAreUnknownAreRefused)
{
    CLuString name;
    CLuSelectionSet set(document);
    OdDbObjectIdArray found;
    EXPECT_EQ(CLuGroupHandler::changeEntities(io(), &context, &set, groups(), false, "NONE"), LuResult::kError);
    // An empty list of ids and an entity without a group both throw, whereas an unknown name gives
    // an error status and a null id just gives false.
    EXPECT_THROW(CLuGroupHandler::IterateGroup(io(), groups(), &context, {}, name), OdError_InvalidIndex);
    EXPECT_THROW(CLuGroupHandler::IterateGroup(io(), groups(), &context, {low}, name), OdError);
    EXPECT_FALSE(CLuGroupHandler::isSelEntitiesInGrp({OdDbObjectId::kNull, low}, found));
}

using SelectionRequests = Groups;

TEST_F(SelectionRequests, FillTheArrayOnlyWhenTheySucceed)
{
    const OdDbObjectId circle = drawing.add(makeCircle({5, 8}, 1));
    {
        CLuHighlightArray ids(document);
        const auto selectCircles = [&] {
            return GetLuSelectionSetIds(&context, ids, "Circles", 0, {OdDbCircle::desc()});
        };
        // Choosing nothing is a normal end with an empty array, not a cancel.
        EXPECT_EQ(ask(selectCircles, ""), LuResult::kNormal);
        EXPECT_THAT(ids, IsEmpty());
        // ALL covers the three lines as well, but the list of classes lets only the circle
        // through.
        EXPECT_EQ(ask(selectCircles, "ALL", ""), LuResult::kNormal);
        EXPECT_THAT(ids, ElementsAre(circle));
        EXPECT_THAT(highlighted(), ElementsAre(circle));
        EXPECT_EQ(ask(selectCircles, "^C"), LuResult::kCancel);
        // The circle from the previous request must not remain after a cancel.
        EXPECT_THAT(ids, IsEmpty());
    }
    // The highlight ends with the array, which went out of scope with the block above.
    EXPECT_THAT(highlighted(), IsEmpty());

    CLuHighlightArray picked(document);
    // The point 6,8 lies on the circle, with its centre at 5,8 and radius 1. It is not a line, so
    // the question is repeated and 5,2 then picks the middle line.
    EXPECT_EQ(ask([&] { return GetLuEntselIds(&context, picked, "Line", OdDbLine::desc()); }, "6,8", "5,2"),
              LuResult::kNormal);
    EXPECT_THAT(picked, ElementsAre(middle));
}

} // namespace
