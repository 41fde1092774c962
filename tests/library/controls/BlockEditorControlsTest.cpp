/*
 * Tests the controls that serve block editing: the box of visibility states, the editing-state
 * actions and the dimension feature actions. Small fakes of the host's services are put in place
 * through static Install calls, so a test that swaps one has to leave things in order before it
 * ends. Which editing-state actions are on is driven by the REFEDITNAME and BLOCKEDITOR variables,
 * the entries on two history stacks and the states kept for the active block. The tests change one
 * of these at a time and ask the actions again.
 */
#include "StyleControlTest.h"
#include "controls/blocks/LuEditingStateActions.h"
#include "controls/blocks/LuQtVisibilityStateComboBox.h"
#include "core/state/LuRefEditSettings.h"
#include "core/state/LuValueStack.h"
#include "kernel/documents/LuHistoryStack.h"
#include "kernel/editing/LuCustBlockUtils.h"
#include "kernel/ui/LuUIManager.h"
#include "sdk/runtime/commands/OdEdCommand.h"
#include "sdk/runtime/commands/OdEdCommandStack.h"

#include <map>

#include <QPixmap>

using testing::ElementsAre;

namespace {

/// The visibility states that a block editor would keep, for the block ids that a test gives them.
class VisibilityStates : public CLuCustBlockUtils {
public:
    // Construction installs the fake, so the controls reach it without being handed a pointer;
    // destruction installs null, so that no pointer to a dead object stays behind.
    VisibilityStates() { Install(this); }
    ~VisibilityStates() override { Install(nullptr); }

    unsigned GetVisibilityStateCount(OdDbObjectId block) const override
    {
        // A block without an entry has zero states. The name and current-state calls go through
        // at(), which throws for such a block, so a caller has to ask for the count first.
        return blocks.contains(block) ? static_cast<unsigned>(blocks.at(block).names.size()) : 0;
    }
    CLuString GetVisibilityStateName(OdDbObjectId block, unsigned index) const override
    {
        return blocks.at(block).names.at(index);
    }
    unsigned GetCurrentVisibilityState(OdDbObjectId block) const override { return blocks.at(block).current; }
    void SetCurrentVisibilityState(OdDbObjectId block, unsigned index) override
    {
        // Counts every call, also one that sets the state already current, which lets a test tell
        // a mere reload of the box from a choice.
        blocks[block].current = index;
        ++changes;
    }

    struct States {
        QStringList names;
        unsigned current = 0;
    };
    std::map<OdDbObjectId, States> blocks;
    int changes = 0;
};

/// The command that closes the block editor, run through the command stack as any other.
class CloseBlockEditor : public OdEdCommand {
public:
    OdString groupName() const override { return "BLOCKEDITORTEST"; }
    OdString globalName() const override { return "_CBCLOSE"; }
    // The body is empty because the test needs no more than a command of this global name running
    // on the stack.
    void execute(OdEdCommandContext*) override {}
};

/// Every action of the editing-state tool bar, each asked afresh whether it applies.
class ComponentActions {
public:
    ComponentActions()
    {
        // Builds one control per integer in the range, so the enumerators have to be consecutive.
        // The expected lists in the tests hold these same integers.
        for (int action = CLuComponentControl::kNotEditing; action <= CLuComponentControl::kVisibilityStates9; ++action)
            m_actions[action] = std::make_unique<CLuComponentControl>(nullptr, nullptr,
                                                                      static_cast<CLuComponentControl::Action>(action));
    }

    /// The actions that are on now, in their order.
    std::vector<int> enabled() const
    {
        // UpdateInternal comes before isEnabled because the tests change variables and stacks
        // after the controls were built. The map runs in ascending key order, which ElementsAre
        // relies on.
        std::vector<int> on;
        for (const auto& [action, control] : m_actions) {
            control->UpdateInternal();
            if (control->isEnabled())
                on.push_back(action);
        }
        return on;
    }

private:
    std::map<int, std::unique_ptr<CLuComponentControl>> m_actions;
};

// The fake is a member of the derived fixture, so it is installed before a test body runs and
// uninstalled before the base fixture is torn down.
class BlockEditorControls : public StyleControlTest {
protected:
    VisibilityStates states;
    // Read once at construction; a test that made another block active would have to ask for the
    // id again.
    const OdDbObjectId space = database()->GetActiveBlockId();
};

} // namespace

TEST_F(BlockEditorControls, TheVisibilityBoxListsTheStatesAndMakesAChoiceCurrent)
{
    // Current state 1 rather than 0 shows that the box takes over the block's state and does not
    // just stand on its first row. The change count of 0 shows that filling it writes nothing
    // back.
    states.blocks[space] = {{"Open", "Closed", "Half"}, 1};
    auto* box = add(new CLuQtVisibilityStateComboBox);
    EXPECT_EQ(texts(*box), QStringList({"Open", "Closed", "Half"}));
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(states.changes, 0);

    // Drops what was heard during the set-up, so that the list holds the announcements of one
    // choice.
    announcements.events.clear();
    box->setCurrentIndex(2);
    EXPECT_EQ(states.blocks[space].current, 2u);
    EXPECT_THAT(announcements.events, ElementsAre("start VISIBILITY_STATE_INDEX", "end VISIBILITY_STATE_INDEX"));
    box->setCurrentIndex(0);
    EXPECT_EQ(states.blocks[space].current, 0u) << "the first state is one to choose too";

    // State 7 does not exist among three. The box falls back to row 0 without writing it: the
    // count stays at 2, for the two choices made above.
    states.blocks[space].current = 7;
    box->loadItems();
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(states.changes, 2);

    // A host without a block editor has no visibility states to offer.
    CLuCustBlockUtils::Install(nullptr);
    box->loadItems();
    EXPECT_EQ(box->count(), 0);
    EXPECT_FALSE(box->isEnabled());
    CLuCustBlockUtils::Install(&states);
}

TEST_F(BlockEditorControls, TheVisibilityBoxFollowsCommandsUntilTheBlockEditorCloses)
{
    auto* box = add(new CLuQtVisibilityStateComboBox);
    EXPECT_EQ(box->count(), 0);
    EXPECT_FALSE(box->isEnabled());

    // The states appear without the box being told; it picks them up when the next command runs.
    states.blocks[space] = {{"Open", "Closed"}, 0};
    type("ZOOM", "Extents");
    EXPECT_EQ(box->count(), 2);
    EXPECT_TRUE(box->isEnabled());

    // Once this command has run, the box stops following: the block gets a third name, yet after
    // another ZOOM the box still has 2 rows.
    OdStaticRxObject<CloseBlockEditor> close;
    odedRegCmds()->executeCommand(&close, nullptr);
    states.blocks[space].names << "Half";
    type("ZOOM", "Extents");
    EXPECT_EQ(box->count(), 2);
}

TEST_F(BlockEditorControls, ComponentActionsFollowTheEditOfAReference)
{
    database()->RegisterHistoryStack("BEDIT", std::make_unique<CLuValueStack<CLuRefEditSettings>>());
    const ComponentActions actions;
    const auto enabled = [&] { return actions.enabled(); };
    EXPECT_THAT(enabled(), ElementsAre(0, 6, 7, 8, 9));

    database()->set(OdVar::REFEDITNAME, OdString("Door"));
    CLuRefEditSettings block;
    database()->GetHistoryStack(CLuRefEditSettings::kStackName)->Push(&block);
    EXPECT_THAT(enabled(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
    database()->GetHistoryStack(CLuRefEditSettings::kStackName)->Pop();
    // An edit marked as an xref loses action 3 and keeps 1, 2, 4 and 5.
    CLuRefEditSettings xref;
    xref.SetIsXref(true);
    database()->GetHistoryStack(CLuRefEditSettings::kStackName)->Push(&xref);
    EXPECT_THAT(enabled(), ElementsAre(1, 2, 4, 5, 6, 7, 8, 9));

    // A reference named as edited while no edit is on the stack
    database()->GetHistoryStack(CLuRefEditSettings::kStackName)->Pop();
    // The name alone keeps 1, 2, 4 and 5 on, while action 3 needs an edit on the stack that is no
    // xref.
    EXPECT_THAT(enabled(), ElementsAre(1, 2, 4, 5, 6, 7, 8, 9));

    database()->set(OdVar::REFEDITNAME, OdString());
    database()->set(OdVar::BLOCKEDITOR, 1);
    // With the block editor on, an empty BEDIT stack and no states, not even action 0 is left.
    EXPECT_THAT(enabled(), ElementsAre());
    CLuRefEditSettings editing;
    database()->GetHistoryStack("BEDIT")->Push(&editing);
    states.blocks[space] = {{"Open"}, 0};
    EXPECT_THAT(enabled(), ElementsAre(6, 7, 8, 9));
    database()->set(OdVar::BLOCKEDITOR, 0);
}

// The block editor opened during an edit in place leaves only the block-in-place action of the edit, and its own
// actions wait for an edit on its stack and for a block with visibility states.
TEST_F(BlockEditorControls, ComponentActionsOfAReferenceEditGiveWayToTheBlockEditor)
{
    database()->RegisterHistoryStack("BEDIT", std::make_unique<CLuValueStack<CLuRefEditSettings>>());
    const ComponentActions actions;
    const auto enabled = [&] { return actions.enabled(); };
    database()->set(OdVar::REFEDITNAME, OdString("Door"));
    CLuRefEditSettings block;
    database()->GetHistoryStack(CLuRefEditSettings::kStackName)->Push(&block);
    database()->set(OdVar::BLOCKEDITOR, 1);
    EXPECT_THAT(enabled(), ElementsAre(3));

    // Actions 6 to 9 need two things, tried here in turn: an entry on the stack without states,
    // then both, then the states without the entry. They come on in the middle case alone.
    CLuRefEditSettings editing;
    database()->GetHistoryStack("BEDIT")->Push(&editing);
    EXPECT_THAT(enabled(), ElementsAre(3)) << "a block without visibility states";
    states.blocks[space] = {{"Open", "Closed"}, 0};
    EXPECT_THAT(enabled(), ElementsAre(3, 6, 7, 8, 9));
    database()->GetHistoryStack("BEDIT")->Pop();
    EXPECT_THAT(enabled(), ElementsAre(3)) << "nothing on the block editor's stack";
    database()->set(OdVar::BLOCKEDITOR, 0);
    database()->GetHistoryStack(CLuRefEditSettings::kStackName)->Pop();
}

// Both kinds of action show their item's picture and tips, and hand the item to its context when triggered.
TEST_F(BlockEditorControls, ActionsShowTheirItemAndRunItWhenTriggered)
{
    // Records the item pointers, so the test checks that the very item was handed over, once by
    // each action.
    struct Context : CLuUIContext {
        void OnCommand(const CLuUIItemDefinition* item) override { run.push_back(item); }
        CLuUIMenuElement* GetMenuContext(const CLuString&, const OdArray<OdDbObjectId>&) override { return nullptr; }
        std::vector<const CLuUIItemDefinition*> run;
    } context;
    CLuUIItemDefinition item(1, &context);
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    item.SetIcon(QIcon(picture));
    item.SetToolTip("Close the reference edit");
    item.SetStatusText("Ends the edit in place");

    CLuComponentControl component(nullptr, &item, CLuComponentControl::kNotEditing);
    CLuKPDimensionFeaturesControl feature(nullptr, &item, CLuKPDimensionFeaturesControl::kArrangement);
    for (QAction* action : std::initializer_list<QAction*>{&component, &feature}) {
        EXPECT_FALSE(action->icon().isNull());
        EXPECT_EQ(action->toolTip(), "Close the reference edit");
        EXPECT_EQ(action->statusTip(), "Ends the edit in place");
        // A disabled QAction ignores trigger(), so the action is switched on by hand whatever the
        // drawing made of it.
        action->setEnabled(true);
        action->trigger();
    }
    EXPECT_THAT(context.run, ElementsAre(&item, &item));

    // An item that no context runs is only shown.
    CLuUIItemDefinition loose(2, nullptr);
    CLuComponentControl shown(nullptr, &loose, CLuComponentControl::kNotEditing);
    shown.setEnabled(true);
    shown.trigger();
    EXPECT_THAT(context.run, ElementsAre(&item, &item));
}

TEST_F(BlockEditorControls, DimensionFeatureActionsShowOnlyWhatTheHostOffers)
{
    // Built while no host service is installed, so it starts hidden and disabled.
    CLuKPDimensionFeaturesControl arrangement(nullptr, nullptr, CLuKPDimensionFeaturesControl::kArrangement);
    EXPECT_FALSE(arrangement.isVisible());
    EXPECT_FALSE(arrangement.isEnabled());

    // Visibility follows the two availability answers, and the enabled state of a shown action
    // follows AppliesTo. The other overrides are there to complete the interface.
    struct Features : CLuDimBoundingBoxes {
        bool IsArrangementAvailable() const override { return true; }
        bool IsSecondFeatureAvailable() const override { return false; }
        bool AppliesTo(const CLuDatabase* database) const override { return applies && database != nullptr; }
        OdGeExtents3d GetObjectBox(CLuDocument*, OdDbObjectId) override { return {}; }
        double GetStepDistance(const OdDbDatabase*) const override { return 1; }
        bool IsArranging() const override { return false; }
        OdDbObjectIdArray GetArrangedDimensions() const override { return {}; }
        void SetArranging(bool) override {}
        void SetStepCount(int) override {}
        bool applies = true;
    } features;
    CLuDimBoundingBoxes::Install(&features);
    CLuKPDimensionFeaturesControl second(nullptr, nullptr, CLuKPDimensionFeaturesControl::kSecondFeature);
    // This control was built before the service was installed, so it has to ask again; the second
    // one was built afterwards.
    arrangement.UpdateInternal();
    EXPECT_TRUE(arrangement.isVisible());
    EXPECT_TRUE(arrangement.isEnabled());
    EXPECT_FALSE(second.isVisible());

    // Offered, but of no use in this drawing: shown, and greyed.
    features.applies = false;
    arrangement.UpdateInternal();
    EXPECT_TRUE(arrangement.isVisible());
    EXPECT_FALSE(arrangement.isEnabled());
    // The service is a local object, so it is taken out before it goes out of scope.
    CLuDimBoundingBoxes::Install(nullptr);
}
