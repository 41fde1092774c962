/*
 * Runs small stub commands through a document's command state and reads, from inside the command's
 * body and again once it has returned, what the dynamic input tracker holds to be going on. The
 * first fixture ties a tracker of its own to a plain document. The second looks up the tracker of
 * a workbench document, so that typed input, context reactors and changes of the active document
 * take part. The closing test has no fixture and creates and destroys the document manager's
 * reactor itself. Much of the tracker's state lasts only as long as a command, so bodies copy it
 * into locals, and the expectations follow after the run.
 */
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/pointer/LuPointerInput.h"
#include "dyninput/reactors/LuDynamicInputContextReactor.h"
#include "dyninput/reactors/LuDynamicInputDocumentManagerReactor.h"
#include "kernel/commands/LuCommand.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/runtime/commands/OdEditor.h"
#include "support/kernel/DocumentTest.h"
#include "support/workbench/WorkbenchTest.h"
#include "workbench/window/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QWidget>

#include <functional>

namespace {

using Tracker = CLuDynamicInputTracker;

/// A command of the given name and flags that runs `body` while it is under way.
class Command : public CLuCommand {
public:
    Command(const char* name, int flags, std::function<void()> body = {})
        : CLuCommand(name, flags), m_body(std::move(body))
    {}

    int Execute(CLuCommandContext*) override
    {
        // The body may be left out, and calling an empty std::function would throw
        // std::bad_function_call.
        if (m_body)
            m_body();
        return LuResult::kNormal;
    }

private:
    std::function<void()> m_body;
};

/// A command that is cancelled once `body` has run.
class CancelledCommand : public Command {
public:
    using Command::Command;
    int Execute(CLuCommandContext* context) override
    {
        // The body runs first, so a test can look at the tracker while the command is still under
        // way. The throw then takes the place of a result, which is why nothing is returned.
        Command::Execute(context);
        throw OdEdCancel();
    }
};

// Both the view and the tracker are members, so they are destroyed before the document that the
// base class holds.
class DynamicInputReactors : public DocumentTest {
protected:
    DynamicInputReactors()
    {
        document->SetViewWidget(&view);
        tracker.Init(document.get());
    }
    // The body runs while the tracker member is still alive, so the tracker is taken off the
    // document before the object itself goes.
    ~DynamicInputReactors() override { Tracker::eraseTracker(document.get()); }

    // Kind decides how the command ends: Command returns normally, CancelledCommand throws after
    // its body. Locals that the body captures by reference can be read as soon as run returns, and
    // the tests count on the cancellation not coming out of Run.
    template <class Kind = Command>
    void run(const char* name, int flags = 0, std::function<void()> body = {})
    {
        const OdSmartPtr<Kind> command = odNew<Kind>(name, flags, std::move(body));
        document->GetCommandState()->Run(command.get());
    }

    QWidget view;
    Tracker tracker;
};

// These are bits, so a command can have several of them, as in kLisp | kTransparent.
constexpr int kLisp = OdEdCommand::kDefinedByLisp;
constexpr int kTransparent = OdEdCommand::kTransparent;
constexpr int kHidden = OdEdCommand::kHidden;

TEST_F(DynamicInputReactors, ClassifiesTheCommandWhileItRunsAndForgetsItAfterwards)
{
    // One name turns on two modes here: _POLYLINE counts as a linear command and as a polyline
    // command. Both locals start as false, so a body that never ran would fail the test.
    bool linear = false, polyline = false;
    run("_POLYLINE", 0, [&] {
        linear = tracker.IsLinearCommand();
        polyline = tracker.IsInsidePolylineCommand();
    });
    EXPECT_TRUE(linear);
    EXPECT_TRUE(polyline);
    EXPECT_FALSE(tracker.IsLinearCommand());
}

TEST_F(DynamicInputReactors, CountsLispCommandsAsNestedOnlyWhileTheyRun)
{
    // Neither expected count is -1, so a body that did not run cannot pass unnoticed.
    int during = -1;
    run("_LISPDEFINED", kLisp, [&] { during = tracker.m_nNestingCount; });
    EXPECT_EQ(during, 1);
    EXPECT_EQ(tracker.m_nNestingCount, 0);

    // Cancelled while dynamic input is off: the count falls all the same, and the next command is followed.
    odSetVar(OdVar::DYNMODE, 0);
    run<CancelledCommand>("_LISPDEFINED", kLisp, [&] { during = tracker.m_nNestingCount; });
    EXPECT_EQ(during, 1);
    EXPECT_EQ(tracker.m_nNestingCount, 0);
    // Dynamic input is on again for the _LINE below, which tests the count by its effect: had it
    // stayed at 1, the command would be taken for a nested one and not be classified.
    odSetVar(OdVar::DYNMODE, 3);

    bool linear = false;
    run("_LINE", 0, [&] { linear = tracker.IsLinearCommand(); });
    EXPECT_TRUE(linear) << "a later command is not taken for a nested one";
}

TEST_F(DynamicInputReactors, LeavesTheCountAloneForACommandWhoseStartItDidNotRaise)
{
    // A LISP-defined command that ends inside an ordinary one lowers only what it raised.
    int inner = -1, outer = -1;
    // The count is 1 while the inner command runs, 0 when it has ended, and still 0 after _LINE.
    // If each ending command lowered it, the end of _LINE would bring it to -1.
    run("_LINE", kTransparent, [&] {
        run("_LISPDEFINED", kLisp | kTransparent, [&] { inner = tracker.m_nNestingCount; });
        outer = tracker.m_nNestingCount;
    });
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 0);
    EXPECT_EQ(tracker.m_nNestingCount, 0);
}

TEST_F(DynamicInputReactors, SavesTheBoxesForATransparentCommandAndTakesThemUpAfterwards)
{
    bool transparent = false, saved = false, linear = false;
    run("_LINE", 0, [&] {
        // This runs from the body of _LINE, so the transparent command really interrupts one that
        // is under way.
        run("_ZOOMTHING", kTransparent, [&] {
            transparent = tracker.IsTransparentCommand();
            saved = tracker.m_bStateSaved;
        });
        // Read after the inner command has ended and before _LINE does, the only moment that shows
        // whether the interrupted command kept its mode.
        linear = tracker.IsLinearCommand();
    });
    EXPECT_TRUE(transparent);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(linear) << "the interrupted command is still what it was";
    EXPECT_FALSE(tracker.IsTransparentCommand());
    EXPECT_FALSE(tracker.m_bStateSaved);

    run("_LINE", 0, [&] {
        // Only the transparent flag makes an exception for _SETVARIABLE; the state is expected to
        // be saved for it as for the other command. The local still holds true from the first
        // half, so the false below has to come from this body.
        run("_SETVARIABLE", kTransparent, [&] {
            transparent = tracker.IsTransparentCommand();
            saved = tracker.m_bStateSaved;
        });
    });
    EXPECT_FALSE(transparent) << "setting a variable is no interruption";
    EXPECT_TRUE(saved);
}

TEST_F(DynamicInputReactors, ForgetsTheCommandWhenLispEnds)
{
    // The mode is set by hand and no command runs, so only the notification on the next line can
    // clear it.
    tracker.setLinearCommand(true);
    odedEditor()->reactors().notify(&OdEditorReactor::lispEnded, nullptr);
    EXPECT_FALSE(tracker.IsLinearCommand());
}

TEST_F(DynamicInputReactors, HidesForViewCommandsOtherThanZoomUntilTheyEnd)
{
    // The name counts as a whole: _ZOOM leaves the tracker showing, while _ZOOMDYNAMIC, which
    // begins with the same letters, hides it.
    for (const auto& [name, hidden] :
         {std::pair{"_ZOOM", false}, {"_ZOOMDYNAMIC", true}, {"_PAN", true}, {"BATCHPLOT", true}, {"_ERASE", false}}) {
        // Starting from the opposite of what is expected makes each row fail if its body does not
        // run, whichever answer the row wants.
        bool during = !hidden;
        run(name, 0, [&] { during = tracker.hideTrackerWithInCommand(); });
        EXPECT_EQ(during, hidden) << name;
        EXPECT_FALSE(tracker.hideTrackerWithInCommand()) << name;
    }
    bool during = false;
    run<CancelledCommand>("_ZOOMDYNAMIC", 0, [&] { during = tracker.hideTrackerWithInCommand(); });
    EXPECT_TRUE(during);
    EXPECT_FALSE(tracker.hideTrackerWithInCommand()) << "a cancelled view command shows it again";
}

TEST_F(DynamicInputReactors, IgnoresHiddenCommandsButTheGripDrag)
{
    bool hiddenFlag = false, stretch = false;
    run("_SECRETLINE", kHidden, [&] { hiddenFlag = tracker.IsHiddenCommand(); });
    EXPECT_TRUE(hiddenFlag);
    EXPECT_FALSE(tracker.IsHiddenCommand());

    // The command is hidden like the one above, yet the tracker still enters the stretch mode for
    // it.
    run("_SNAPGRIP", kHidden, [&] { stretch = tracker.IsInsideStretchCommand(); });
    EXPECT_TRUE(stretch);
    EXPECT_FALSE(tracker.IsInsideStretchCommand()) << "a grip drag leaves the stretch mode when it ends";

    // Hidden and stretch mode are on together during a grip drag, so a cancellation has two flags
    // to clear. A hidden flag left on would keep the tracker from following later commands.
    run<CancelledCommand>("_SNAPGRIP", kHidden, [&] {
        stretch = tracker.IsInsideStretchCommand();
        hiddenFlag = tracker.IsHiddenCommand();
    });
    EXPECT_TRUE(stretch);
    EXPECT_TRUE(hiddenFlag);
    EXPECT_FALSE(tracker.IsInsideStretchCommand()) << "and when it is cancelled";
    EXPECT_FALSE(tracker.IsHiddenCommand()) << "the requests of what runs next are followed";
}

TEST_F(DynamicInputReactors, LeavesNoCommandsMessagesMutedAfterItEndsOrIsCancelled)
{
    // 3 has the two lowest bits set. Clearing the lowest one when the command ends leaves 2, so
    // the test can tell that from a reset to 0.
    const auto mute = [] { odSetVar(OdVar::NOMUTT, static_cast<short>(3)); };
    const auto muted = [] { return static_cast<int>(static_cast<std::int16_t>(odGetVar(OdVar::NOMUTT))); };
    run("_LINE", 0, mute);
    EXPECT_EQ(muted(), 2) << "only the lowest bit goes";
    run<CancelledCommand>("_LINE", 0, mute);
    EXPECT_EQ(muted(), 2) << "cancelled";
    // The commands leave the second bit set, so the variable is put back by hand.
    odSetVar(OdVar::NOMUTT, static_cast<short>(0));
}

TEST_F(DynamicInputReactors, OnlyLeavesTheStretchModeWhenACommandIsCancelledWithDynamicInputOff)
{
    // Everything is set in the body, after the command has started, so the cancellation meets
    // dynamic input off with both the stretch mode and the hiding on. The body throws by itself,
    // so the plain Command will do.
    run("_LINE", 0, [&] {
        odSetVar(OdVar::DYNMODE, 0);
        tracker.setInsideStretchCommand(true);
        tracker.setHideTrackerWithInCommand(true);
        throw OdEdCancel();
    });
    EXPECT_FALSE(tracker.IsInsideStretchCommand());
    EXPECT_TRUE(tracker.hideTrackerWithInCommand()) << "nothing else is reset";
}

TEST_F(DynamicInputReactors, ReloadsItsVariablesWhenTheyChangeAndOnlyDynModeWhileNested)
{
    // The cache is filled first, so that the changes below are measured against loaded values.
    tracker.updateSystemVariables(document.get());
    odSetVar(OdVar::DYNPROMPT, 0);
    EXPECT_EQ(tracker.systemVariables().dynPrompt, 0);
    odSetVar(OdVar::DYNPROMPT, 1);
    EXPECT_EQ(tracker.systemVariables().dynPrompt, 1);

    // The order matters: the change of DYNPROMPT is passed over while nested, and the change of
    // DYNMODE after it then reloads the cache, which picks up the 0 as well.
    run("_LISPDEFINED", kLisp, [&] {
        odSetVar(OdVar::DYNPROMPT, 0);
        odSetVar(OdVar::DYNMODE, 1);
    });
    EXPECT_EQ(tracker.systemVariables().dynMode, 1);
    EXPECT_EQ(tracker.systemVariables().dynPrompt, 0) << "DYNMODE reloads the whole cache";

    // With no change of DYNMODE after it, the cache keeps 0 although the variable is now 1, and
    // the end of the command does not catch up either.
    run("_LISPDEFINED", kLisp, [&] { odSetVar(OdVar::DYNPROMPT, 1); });
    EXPECT_EQ(tracker.systemVariables().dynPrompt, 0) << "another variable is not followed while nested";
}

TEST_F(DynamicInputReactors, StopsFollowingOnceDeInit)
{
    tracker.DeInit();
    // A second round shows that the tracker can be tied to the document again and still lets go of
    // it completely.
    tracker.Init(document.get());
    tracker.DeInit();
    odSetVar(OdVar::DYNPROMPT, 0);
    EXPECT_FALSE(tracker.systemVariables().valid);
    // It starts as true, so the false expected below must have been read while the command ran.
    bool linear = true;
    run("_LINE", 0, [&] { linear = tracker.IsLinearCommand(); });
    EXPECT_FALSE(linear);
}

/// With the workbench's host, as in the application.
class DynamicInputInTheWorkbench : public WorkbenchTest {};

TEST_F(DynamicInputInTheWorkbench, GivesEachDocumentATrackerThatFollowsItsRequests)
{
    Tracker* tracker = Tracker::GetTracker(document.get());
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->document(), document.get());
    const CLuDynamicInputDocumentManagerReactor* documents = CLuDynamicInputDocumentManagerReactor::Get();
    ASSERT_NE(documents, nullptr);
    // The chain has three links: the manager's reactor keeps a context reactor for the document,
    // that reactor is attached to the document's input context, and it passes requests on to the
    // tracker.
    CLuDynamicInputContextReactor* reactor = documents->contextReactorOf(document.get());
    ASSERT_NE(reactor, nullptr);
    EXPECT_TRUE(document->GetInputContext()->GetReactors().contains(reactor));

    bool followed = false;
    // The arguments form a script: strings are typed, functions run in between while the request
    // waits, and ^C cancels.
    type(
        "LINE", [&] { followed = tracker->m_bPointRequestActive; }, "^C");
    EXPECT_TRUE(followed) << "the point request reached the tracker";
    EXPECT_FALSE(tracker->m_bPointRequestActive);
}

TEST_F(DynamicInputInTheWorkbench, ShowsTheCoordinatesAtTheCursorInTheFirstRequestOfANewDocument)
{
    // The request begins before the view has ever been updated.
    QWidget view;
    // The size leaves room for the position (300, 300) used below.
    view.resize(1280, 800);
    view.show();
    document->SetViewWidget(&view);
    const Tracker* tracker = Tracker::GetTracker(document.get());
    int pointerType = -2;
    bool shown = false;
    std::vector<std::string> texts;
    // Two positions are involved: the system cursor goes to a pixel inside the view, and moveTo
    // then gives the drawing point (2, 3). The boxes show the drawing point with four decimals.
    type(
        "LINE", [&] { QCursor::setPos(view.mapToGlobal(QPoint(300, 300))); }, moveTo({2, 3}),
        [&] {
            pointerType = tracker->pointerInput()->pointerType();
            shown = tracker->pointerInput()->isVisible();
            for (const CLuDynamicInputBox* box : tracker->pointerInput()->boxes())
                texts.push_back(box->text().toStdString());
        },
        "^C");
    EXPECT_EQ(pointerType, CLuPointerInput::kPoint);
    EXPECT_TRUE(shown);
    EXPECT_THAT(texts, testing::ElementsAre("2.0000", "3.0000"));
}

TEST_F(DynamicInputInTheWorkbench, GivesTheBoxesBackAsTheyWereTypedInOnceATransparentCommandHasEnded)
{
    QWidget view;
    view.resize(1280, 800);
    view.show();
    document->SetViewWidget(&view);
    Tracker* tracker = Tracker::GetTracker(document.get());
    int pointerType = -2;
    CLuString text;
    type(
        "LINE", [&] { QCursor::setPos(view.mapToGlobal(QPoint(300, 300))); }, moveTo({2, 3}),
        [&] {
            CLuPointerInput* pointer = tracker->pointerInput();
            ASSERT_FALSE(pointer->boxes().empty());
            // Typing is imitated in two steps, since the state is set apart from the text.
            pointer->boxes().front()->setText("7");
            pointer->boxes().front()->setState(LuDynamicInputValues::Typed);
            // What the interrupting command asks for lays the boxes out for itself.
            const OdSmartPtr<Command> zoom = odNew<Command>("_ZOOMTHING", kTransparent, [&] {
                // Type, layout and text are all changed here, so the restore has to bring back the
                // point boxes and the 7 in place of the distance and the 12.
                pointer->setPointerType(CLuPointerInput::kDistance);
                pointer->initialize();
                pointer->setTextForcible("12");
            });
            document->GetCommandState()->Run(zoom.get());
            // Read inside the waiting LINE request, straight after the transparent command has
            // ended and before any further cursor move.
            pointerType = pointer->pointerType();
            text = pointer->boxes().front()->text();
        },
        "^C");
    EXPECT_EQ(pointerType, CLuPointerInput::kPoint);
    EXPECT_EQ(text, "7");
}

TEST_F(DynamicInputInTheWorkbench, KeepsWhatWasTypedBeforeATransparentCommandWhenTheCursorMovesOn)
{
    QWidget view;
    view.resize(1280, 800);
    view.show();
    // The restored box takes the focus as it does in the window.
    QApplication::setActiveWindow(&view);
    // Declared after its parent, it is destroyed first and takes itself off the view, which would
    // otherwise delete it as a child.
    QLineEdit elsewhere(&view);
    elsewhere.show();
    document->SetViewWidget(&view);
    Tracker* tracker = Tracker::GetTracker(document.get());
    struct Row {
        const char* typed;
        LuDynamicInputValues::eState state;
    };
    // An entry that is no number, such as 7x, is kept like a valid one, together with its Invalid
    // state.
    for (const Row row : {Row{"7", LuDynamicInputValues::Typed}, Row{"7x", LuDynamicInputValues::Invalid}}) {
        std::vector<std::string> texts;
        LuDynamicInputValues::eState state = LuDynamicInputValues::Live;
        type(
            "LINE", [&] { QCursor::setPos(view.mapToGlobal(QPoint(300, 300))); }, moveTo({2, 3}),
            [&] {
                CLuPointerInput* pointer = tracker->pointerInput();
                ASSERT_GE(pointer->boxes().size(), 2U);
                pointer->boxes().front()->setText(row.typed);
                pointer->boxes().front()->setState(row.state);
                // The interrupting command's prompt takes the keys, as the command line does in the window.
                const OdSmartPtr<Command> pan =
                    odNew<Command>("_PANTHING", kTransparent, [&] { elsewhere.setFocus(); });
                document->GetCommandState()->Run(pan.get());
            },
            moveTo({4, 5}),
            [&] {
                for (const CLuDynamicInputBox* box : tracker->pointerInput()->boxes())
                    texts.push_back(box->text().toStdString());
                state = tracker->pointerInput()->boxes().front()->state();
            },
            "^C");
        // The cursor has moved from (2, 3) to (4, 5) by now. The second box still reads 3.0000 and
        // not 5.0000, because a typed first box holds the whole row.
        EXPECT_THAT(texts, testing::ElementsAre(row.typed, "3.0000"))
            << "while a box is typed in the boxes stand still";
        EXPECT_EQ(state, row.state) << row.typed;
    }
}

TEST_F(DynamicInputInTheWorkbench, CatchesUpWithVariablesChangedInAnotherDocumentWhenItBecomesCurrent)
{
    Tracker* tracker = Tracker::GetTracker(document.get());
    tracker->updateSystemVariables(document.get());
    CLuDocumentManager* manager = GetLuSystemServices()->GetDocuments();
    CLuDocument* other = manager->AddDocument(CLuDatabase::Create());
    manager->ActivateDocument(other);
    // The other document is active at this moment, so the change passes the tracker by and its
    // cache keeps the 1 that it loaded before.
    odSetVar(OdVar::DYNPROMPT, 0);
    EXPECT_EQ(tracker->systemVariables().dynPrompt, 1) << "it follows only while its document is the active one";
    tracker->OnMainSelectionSetChanged();
    EXPECT_EQ(tracker->document(), document.get()) << "a change of selection leaves it with its own document";

    manager->ActivateDocument(document.get());
    // Activating the document again is enough to reload the cache; no variable changes in between.
    EXPECT_EQ(tracker->systemVariables().dynPrompt, 0);
    manager->CloseDocument(other);
}

TEST_F(DynamicInputInTheWorkbench, ForgetsADocumentWhenItCloses)
{
    CLuDocumentManager* manager = GetLuSystemServices()->GetDocuments();
    CLuDocument* other = manager->AddDocument(CLuDatabase::Create());
    // Both lookups must succeed before the close, or the nulls afterwards would prove nothing.
    ASSERT_NE(Tracker::GetTracker(other), nullptr);
    ASSERT_NE(CLuDynamicInputDocumentManagerReactor::Get()->contextReactorOf(other), nullptr);
    manager->CloseDocument(other);
    EXPECT_EQ(Tracker::GetTracker(other), nullptr);
    EXPECT_EQ(CLuDynamicInputDocumentManagerReactor::Get()->contextReactorOf(other), nullptr);
}

TEST_F(DynamicInputInTheWorkbench, IsOnInTheWindowAndSwitchedWithF12KeepingItsKinds)
{
    EXPECT_EQ(odGetVar(OdVar::DYNMODE), 3);
    workbench::StatusBar bar;
    const QList<QAction*> actions = bar.findChildren<QAction*>();
    const auto found = std::ranges::find_if(actions, [](QAction* action) { return action->text() == "Dynamic Input"; });
    ASSERT_NE(found, actions.end());
    QAction& dynamicInput = **found;
    EXPECT_EQ(dynamicInput.shortcut(), QKeySequence(Qt::Key_F12));

    // Switching turns the sign over and keeps the number: 2 becomes -2 and then 2 again, so the
    // chosen kinds survive being off. 0 has no sign to turn, so from there the switch goes to 3.
    odSetVar(OdVar::DYNMODE, 2);
    dynamicInput.trigger();
    EXPECT_EQ(odGetVar(OdVar::DYNMODE), -2);
    EXPECT_FALSE(Tracker::GetTracker(document.get())->validateTracker());
    dynamicInput.trigger();
    EXPECT_EQ(odGetVar(OdVar::DYNMODE), 2);

    odSetVar(OdVar::DYNMODE, 0);
    dynamicInput.trigger();
    EXPECT_EQ(odGetVar(OdVar::DYNMODE), 3) << "switched on from nothing, it shows everything";
}

TEST(DynamicInputDocuments, FollowsOnlyDocumentsThatHaveATrackerWhenTheyAreCreated)
{
    // No workbench host is there to do it, so the reactor is created here and destroyed at the
    // end.
    CLuDynamicInputDocumentManagerReactor::Create();
    CLuDocumentManager* manager = GetLuSystemServices()->GetDocuments();
    CLuDocument* untracked = manager->AddDocument(CLuDatabase::Create());
    EXPECT_EQ(CLuDynamicInputDocumentManagerReactor::Get()->contextReactorOf(untracked), nullptr);

    Tracker tracker;
    tracker.Init(untracked);
    CLuDynamicInputDocumentManagerReactor& documents = *CLuDynamicInputDocumentManagerReactor::Get();
    // The document was added before it had a tracker and got no context reactor then, so its
    // creation is announced again by hand.
    documents.DocumentCreated(untracked);
    CLuDynamicInputContextReactor* reactor = documents.contextReactorOf(untracked);
    ASSERT_NE(reactor, nullptr);
    // Taking the reactor off the context shows that the second announcement attaches it again and
    // does not make a new one.
    untracked->GetInputContext()->RemoveReactor(reactor);
    documents.DocumentCreated(untracked);
    EXPECT_EQ(documents.contextReactorOf(untracked), reactor) << "a second announcement adds the same reactor again";
    EXPECT_TRUE(untracked->GetInputContext()->GetReactors().contains(reactor));

    manager->CloseDocument(untracked);
    Tracker::eraseTracker(untracked);
    CLuDynamicInputDocumentManagerReactor::Destroy();
    EXPECT_EQ(CLuDynamicInputDocumentManagerReactor::Get(), nullptr);
}

} // namespace
