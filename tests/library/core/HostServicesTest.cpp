/*
 * Exercises small host services against one document fixture: reset commands, the render gate, the
 * view used for zoom and pan, wheel sums, tablet menus and runner detection. Some of them keep
 * what they are given beyond the call, so a test that installs a local gate takes it back before
 * the local ends. For services with a start and a stop call, the tests also pin down what a
 * repeated start means.
 */
#include "core/host/LuCommandReset.h"
#include "core/host/LuCommandsBase.h"
#include "core/host/LuORVELQTGate.h"
#include "core/host/LuRenderBaseGate.h"
#include "core/host/LuRunner.h"
#include "core/tablet/LuSectionManager.h"
#include "core/views/LuMouseWheelAccumulator.h"
#include "core/views/LuMultiDrawHelper.h"
#include "core/views/LuViewModificationSwitch.h"
#include "core/views/LuZoomPan.h"
#include "kernel/commands/LuCommand.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/files/LuCommonFilePreview.h"
#include "kernel/input/LuAnswer.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/views/LuView.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/runtime/commands/OdEdCommandStack.h"
#include "support/kernel/DocumentTest.h"

namespace {

using HostServices = DocumentTest;

class CountingCommand : public CLuCommand, public CLuCommandReset {
public:
    explicit CountingCommand(const char* name) : CLuCommand(name), CLuCommandReset(this) {}
    int Execute(CLuCommandContext*) override { return LuResult::kNormal; }
    void Reset() override { ++resets; }

    int resets = 0;
};

TEST_F(HostServices, EachResetterHasACompanionCommandWhileBothLive)
{
    auto first = odNew<CountingCommand>("_ONE");
    const auto twin = odNew<CountingCommand>("_ONE");
    const auto last = odNew<CountingCommand>("_TWO");
    InitializeResetCommands();
    // A repeated start must not register the companions twice: one _RESET_ONE below still raises
    // the count by one, and for the first _ONE, not its twin.
    InitializeResetCommands();

    type("_RESET_ONE", "_RESET_TWO");
    EXPECT_EQ(std::tuple(first->resets, twin->resets, last->resets), std::tuple(1, 0, 1));

    first = nullptr;
    EXPECT_FALSE(odedRegCmds()->lookupCmd("_RESET_ONE"));
    UnInitializeResetCommands();
    EXPECT_FALSE(odedRegCmds()->lookupCmd("_RESET_TWO"));
}

TEST_F(HostServices, TheFileDialogHasPreviewsWhileTheLibraryRuns)
{
    InitCommandsBase();
    InitCommandsBase();
    EXPECT_TRUE(LuCommonFile::UI::IPreviewFactory::Create());
    // Starts are not counted, so a single stop undoes both.
    UninitCommandsBase();
    EXPECT_FALSE(LuCommonFile::UI::IPreviewFactory::Create());
}

TEST_F(HostServices, MultiDrawBracketsEachOwnerAndMissingGatesAreHarmless)
{
    struct Gate : CLuRenderBaseGate {
        void DrawTripod(CLuTrackerContext*, const OdDbUcs&, QRgb) override { ADD_FAILURE(); }
        void DrawPaperSpaceIcon(CLuTrackerContext*, QRgb) override { ADD_FAILURE(); }
        void BeginMultiDraw(CLuTrackerContext*, const OdDbObjectId&, int mode) override
        {
            calls += "(" + std::to_string(mode);
        }
        void EndMultiDraw(CLuTrackerContext*) override { calls += ")"; }
        std::string calls;
    } gate;
    SetLuRenderBaseGate(&gate);
    // The temporary opens with "(4", ChangeId closes that and opens again, and the destructor at
    // the end of the statement adds the last bracket, which gives "(4)(4)". The helper is
    // therefore gone before the gate is taken away.
    CLuMultiDrawHelper(nullptr, database()->getModelSpaceId()).ChangeId(database()->getPaperSpaceId());
    SetLuRenderBaseGate(nullptr);
    CLuMultiDrawHelper(nullptr, {}).ChangeId({});
    EXPECT_EQ(gate.calls, "(4)(4)");

    OdDbEntityPtr entity;
    EXPECT_EQ(GetNoteEditor(nullptr, entity, 4, 0, {}, nullptr, nullptr, false), LuResult::kError);
}

TEST_F(HostServices, InALockedViewportTheSheetIsPannedAndZoomed)
{
    const auto valueInsideSwitch = [this] {
        // The guard lives until the return value has been read, so the lambda reports the value
        // that holds while the switch is in force.
        const CLuViewModificationSwitch guard(document);
        return database()->GetViewModification();
    };
    EXPECT_EQ(valueInsideSwitch(), 0);

    database()->setCurrentLayout(database()->createLayout("Sheet"));
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setWidth(4);
    viewport->setHeight(3);
    viewport->setOn();
    const OdDbObjectId id = drawing.add(viewport, database()->getPaperSpaceId());
    viewport = nullptr;
    database()->set(OdVar::CVPORT, 2);
    ASSERT_EQ(database()->activeViewportId(), id);
    EXPECT_EQ(valueInsideSwitch(), 0);
    EXPECT_TRUE(GetLuViewForZoomPan(document)->IsFloatingView());

    id.openAs<OdDbViewport>(OdDb::kForWrite)->setLocked();
    EXPECT_EQ(valueInsideSwitch(), 1);
    EXPECT_EQ(database()->GetViewModification(), 0);
    EXPECT_TRUE(GetLuViewForZoomPan(document)->IsPaperSpaceView());
}

TEST_F(HostServices, TheWheelCountsForEachKnownInterface)
{
    using Wheel = CLuMouseWheelAccumulator;
    Wheel wheel;
    // The result is dropped but the 30 stays in the sum: the next 30 for this interface gives 60,
    // and after a set to 0 it gives 30.
    wheel.getAccumulatedDelta(30, Wheel::kDrawableWindow);
    wheel.setAccumulatedDelta(7, Wheel::kLastInterface);
    EXPECT_EQ(wheel.getAccumulatedDelta(30, Wheel::enumInterface(5)), 0);
    EXPECT_EQ(wheel.getAccumulatedDelta(30, Wheel::enumInterface(-1)), 0);
    EXPECT_EQ(wheel.getAccumulatedDelta(30, Wheel::kDrawableWindow), 60);
    wheel.setAccumulatedDelta(0, Wheel::kDrawableWindow);
    EXPECT_EQ(wheel.getAccumulatedDelta(30, Wheel::kDrawableWindow), 30);
}

TEST_F(HostServices, ARectangleGrowsWithItsTopUpwards)
{
    QRect rect;
    AddPointToRect(rect, {5, 7});
    AddPointToRect(rect, {2, 9});
    // The larger y is the top here, so Qt's own height for this rectangle is 7 - 9 + 1 = -1. The
    // first point must replace the null rectangle; joined with it, the left edge would be 0
    // instead of 2.
    EXPECT_EQ(rect.topLeft(), QPoint(2, 9));
    EXPECT_EQ(rect.bottomRight(), QPoint(5, 7));
}

TEST_F(HostServices, ATabletPointFindsItsCellCountingRowsFromBelow)
{
    CLuUITabletMenu menu(2, 3);
    menu.SetItem(0, 2, {"^^REGEN "});
    CLuSectionManager tablet;
    tablet.AddSection(new TBSECTIONINFO{&menu, {}});
    // This call also gives the section its area, which was empty when it was added: x from 0 to 99
    // and y from 0 to 49. A cell is about 33 wide and 25 high, so (70, 30) lies in column 2 of the
    // upper row, row 0.
    ASSERT_TRUE(tablet.SectionExist(&menu, 0, 49, 99, 0));

    // In turn: the lower row, which has no item, the right edge, the column before, and a point
    // above the section.
    for (const QPoint& miss : {QPoint(70, 10), QPoint(99, 30), QPoint(65, 30), QPoint(70, 50)})
        EXPECT_FALSE(tablet.GetItemFromTBPoints(miss, true));
    EXPECT_EQ(tablet.GetItemFromTBPoints({70, 30}, true), menu.GetItem(0, 2));
    // With true, a hit also queues the item's text, here without the carets and the trailing
    // blank. The misses above have queued nothing ahead of it.
    EXPECT_EQ(document->GetInputQueue()->Poll().value().text, "REGEN");

    CLuUITabletMenu other(1, 1);
    EXPECT_FALSE(tablet.SectionExist(&other, 0, 9, 9, 0)) << "a menu that has no section";
    auto* section = new TBSECTIONINFO{&other, QRect(200, 0, 10, 10)};
    other.SetItem(0, 0, {"LINE"});
    tablet.AddSection(section);
    tablet.RemoveSection(section);
    EXPECT_FALSE(tablet.GetItemFromTBPoints({205, 5}, false));
    EXPECT_EQ(tablet.GetItemFromTBPoints({70, 30}, false), menu.GetItem(0, 2)) << "the other sections stay";
}

TEST_F(HostServices, ACommandRunsInsideARunnerWhileAnswersWaitOrAScriptDrivesIt)
{
    CLuCommandContext context(document);
    CLuInputQueue& queue = *document->GetInputQueue();
    // The fixture drives every request itself; a user at the keyboard does not.
    queue.SetDriver({});
    EXPECT_FALSE(IsCommandInsideRunner(nullptr));
    EXPECT_FALSE(IsCommandInsideRunner(&context));
    queue.Push(CLuAnswer::Typed("0,0"));
    EXPECT_TRUE(IsCommandInsideRunner(&context));
    queue.Drop(1);
    EXPECT_FALSE(IsCommandInsideRunner(&context));
    // Having a driver is what counts, even one that answers false.
    queue.SetDriver([] { return false; });
    EXPECT_TRUE(IsCommandInsideRunner(&context));
}

} // namespace
