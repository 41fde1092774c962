#include "kernel/commands/LuCommandState.h"
#include "kernel/core/LuEvent.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/input/LuRequest.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuEditTracker.h"
#include "sdk/database/values/OdResBuf.h"
#include "support/kernel/DocumentTest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

/// An edit whose answers the test gives: it notes the events it sees and ends when `decide` says so.
class ScriptedEdit : public CLuEditTracker {
public:
    bool eventFilter(QObject* watched, QEvent* event, bool* handled, OdResBufPtr& result) override
    {
        seen.push_back({watched, static_cast<int>(event->type())});
        const std::optional<int> ending = decide ? decide(watched, event) : std::nullopt;
        if (ending) {
            result = OdResBuf::newRb(*ending);
            *handled = true;
        }
        return ending.has_value() || (takesKeys && event->type() == QEvent::KeyPress);
    }

    bool isInputUpdated(bool* handled, OdResBufPtr& result) override
    {
        ++polls;
        if (!pending)
            return false;
        result = OdResBuf::newRb(*std::exchange(pending, std::nullopt));
        *handled = true;
        return true;
    }

    int count(int type) const
    {
        return static_cast<int>(
            std::ranges::count_if(seen, [type](const auto& event) { return event.second == type; }));
    }

    std::function<std::optional<int>(QObject*, QEvent*)> decide;
    std::optional<int> pending;
    /// Uses up every key pressed, as a text editor does.
    bool takesKeys = false;
    std::vector<std::pair<QObject*, int>> seen;
    int polls = 0;
};

constexpr int kFinish = QEvent::User + 7;
/// Long after an edit that hears what it waits for has ended.
constexpr int kGiveUpMs = 1000;

class EditRequest : public DocumentTest {
protected:
    /// Posts an event that the scripted edits take as their cue to end.
    static void finishLater(QObject* receiver)
    {
        QCoreApplication::postEvent(receiver, new QEvent(static_cast<QEvent::Type>(kFinish)));
    }

    static std::optional<int> endOnFinish(QEvent* event, int result)
    {
        return event->type() == kFinish ? std::optional(result) : std::nullopt;
    }

    QObject target;
};

} // namespace

TEST_F(EditRequest, ReturnsTheOneResultThatTheTrackerGivesAndThenLetsEventsPass)
{
    for (const int given : {LuResult::kNormal, LuResult::kCancel, int(OdResBuf::kRtPoint3d)}) {
        ScriptedEdit edit;
        int endings = 0;
        edit.decide = [&](QObject*, QEvent* event) -> std::optional<int> {
            if (event->type() != kFinish)
                return std::nullopt;
            ++endings;
            return given;
        };
        finishLater(&target);
        finishLater(&target);
        EXPECT_EQ(io()->GetEdit("Text", &edit), given);
        EXPECT_EQ(endings, 1) << given;
        EXPECT_EQ(io()->GetRequest(), nullptr);

        // The second cue arrives after the request, and no one hears it.
        const auto before = edit.seen.size();
        QCoreApplication::processEvents();
        EXPECT_EQ(edit.seen.size(), before);
    }
}

TEST_F(EditRequest, KeysTypedAfterTheKeyThatEndsAnEditReachTheNextRequestInTheirOrder)
{
    QWidget widget;
    ScriptedEdit first;
    first.decide = [](QObject*, QEvent* event) -> std::optional<int> {
        const bool tab = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab;
        return tab ? std::optional(int(OdResBuf::kRtPoint3d)) : std::nullopt;
    };
    QString typed;
    ScriptedEdit next;
    next.decide = [&](QObject*, QEvent* event) -> std::optional<int> {
        if (event->type() == QEvent::KeyPress)
            typed += static_cast<QKeyEvent*>(event)->text();
        return typed == "cd" ? std::optional(int(LuResult::kNormal)) : endOnFinish(event, LuResult::kCancel);
    };
    // The window system delivers a batch of keys in one go, as the person typed them: a Tab, then the next text.
    QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t"));
    QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, "c"));
    QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier, "d"));
    EXPECT_EQ(io()->GetEdit("Cell", &first), int(OdResBuf::kRtPoint3d));

    QTimer::singleShot(0, &target, [&] { finishLater(&target); });
    EXPECT_EQ(io()->GetEdit("Next cell", &next), LuResult::kNormal) << "the keys were lost";
    EXPECT_EQ(typed, "cd");
}

TEST_F(EditRequest, KeysTypedAfterAKeyThatEndsTheEditInASlotReachTheNextRequestInTheirOrder)
{
    QWidget widget;
    ScriptedEdit first;
    QString typedInFirst;
    // Tab ends the edit only once its slot has run: the tracker tells it when asked.
    first.decide = [&](QObject*, QEvent* event) -> std::optional<int> {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab)
            first.pending = int(OdResBuf::kRtPoint3d);
        else if (event->type() == QEvent::KeyPress)
            typedInFirst += static_cast<QKeyEvent*>(event)->text();
        return std::nullopt;
    };
    QString typed;
    ScriptedEdit next;
    next.decide = [&](QObject*, QEvent* event) -> std::optional<int> {
        if (event->type() == QEvent::KeyPress)
            typed += static_cast<QKeyEvent*>(event)->text();
        return typed == "cd" ? std::optional(int(LuResult::kNormal)) : endOnFinish(event, LuResult::kCancel);
    };
    QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b"));
    QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t"));
    QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, "c"));
    QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier, "d"));
    EXPECT_EQ(io()->GetEdit("Cell", &first), int(OdResBuf::kRtPoint3d));
    EXPECT_EQ(typedInFirst, "b");

    QTimer::singleShot(0, &target, [&] { finishLater(&target); });
    EXPECT_EQ(io()->GetEdit("Next cell", &next), LuResult::kNormal) << "the keys were lost";
    EXPECT_EQ(typed, "cd");
}

// A table's context menu opened over the text of its cell: Escape closes the menu, and the edit goes on.
TEST_F(EditRequest, AMenuThatPopsUpOverTheEditHasItsOwnKeys)
{
    ScriptedEdit edit;
    edit.takesKeys = true;
    edit.decide = [](QObject*, QEvent* event) { return endOnFinish(event, LuResult::kNormal); };
    QMenu menu;
    menu.addAction("One");
    menu.addAction("Two");
    bool closed = false;
    int keysSeen = -1;
    QTimer::singleShot(0, &target, [&] {
        menu.popup({0, 0});
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&menu, &escape);
        closed = !menu.isVisible();
        keysSeen = edit.count(QEvent::KeyPress);
        menu.hide();
        finishLater(&target);
    });
    EXPECT_EQ(io()->GetEdit("Text", &edit), LuResult::kNormal);
    EXPECT_TRUE(closed) << "the edit took the menu's Escape";
    EXPECT_EQ(keysSeen, 0);
}

// A note whose columns are dropped as it is written says so in a message box, once its edit has ended: Return on
// the box closes it, and is not kept for the request that follows.
TEST_F(EditRequest, AMessageBoxThatTheEndingEditShowsHasItsOwnKeys)
{
    QWidget view;
    ScriptedEdit edit;
    bool closedByKey = false;
    edit.decide = [&](QObject* watched, QEvent* event) -> std::optional<int> {
        if (watched != &view || event->type() != QEvent::KeyPress)
            return std::nullopt;
        // The edit knows that it has ended before the box is shown, as a note's does while it is written back.
        edit.pending = LuResult::kNormal;
        QMessageBox box(QMessageBox::NoIcon, "Workbench", "Dynamic property for columns is not supported.",
                        QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        QTimer::singleShot(0, &box, [&box] { QTest::keyClick(&box, Qt::Key_Return); });
        QTimer::singleShot(2000, &box, [&box] { box.done(-1); });
        closedByKey = box.exec() == QMessageBox::Ok;
        return std::nullopt;
    };
    QCoreApplication::postEvent(&view, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier));
    EXPECT_EQ(io()->GetEdit("Text", &edit), LuResult::kNormal);
    EXPECT_TRUE(closedByKey) << "the box did not get its Return";
}

TEST_F(EditRequest, TheTrackerDrawsAmongTheRequestsTrackersAndIsNoLongerShownAfterwards)
{
    ScriptedEdit edit;
    CLuTracker other;
    std::vector<CLuTracker*> trackers{&other};
    edit.decide = [&](QObject*, QEvent* event) -> std::optional<int> {
        if (event->type() != kFinish)
            return std::nullopt;
        const CLuRequest* request = io()->GetRequest();
        EXPECT_TRUE(request && request->kind == CLuRequest::Kind::Edit);
        if (request) {
            EXPECT_THAT(*request->trackers, testing::ElementsAre(&other, &edit));
        }
        EXPECT_FALSE(io()->IsInputBusy());
        return LuResult::kNormal;
    };
    finishLater(&target);
    EXPECT_EQ(io()->GetEdit("Text", &edit, &trackers), LuResult::kNormal);
    EXPECT_EQ(trackers.size(), 1u);
}

TEST_F(EditRequest, TimerEventsOfTheApplicationReachTheTracker)
{
    ScriptedEdit edit;
    const int timer = qApp->startTimer(1);
    edit.decide = [&](QObject* watched, QEvent* event) -> std::optional<int> {
        if (event->type() == QEvent::Timer && watched == qApp && edit.count(QEvent::Timer) >= 3)
            return LuResult::kNormal;
        return std::nullopt;
    };
    EXPECT_EQ(io()->GetEdit("Text", &edit), LuResult::kNormal);
    qApp->killTimer(timer);
    EXPECT_GE(edit.count(QEvent::Timer), 3);
}

TEST_F(EditRequest, AnEventThatTheWidgetsPassUpwardsIsSeenOnce)
{
    QWidget parent;
    QWidget* child = new QWidget(&parent);
    ScriptedEdit edit;
    edit.decide = [&](QObject*, QEvent* event) { return endOnFinish(event, LuResult::kNormal); };
    QTimer::singleShot(0, [&] {
        // Neither widget takes the key, so Qt offers it to the child and then to the parent.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(child, &press);
        QKeyEvent again(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
        QApplication::sendEvent(child, &again);
        finishLater(&target);
    });
    EXPECT_EQ(io()->GetEdit("Text", &edit), LuResult::kNormal);
    EXPECT_EQ(edit.count(QEvent::KeyPress), 2);
}

TEST_F(EditRequest, AResultSetInASlotIsTakenAfterTheEvent)
{
    ScriptedEdit edit;
    QTimer::singleShot(0, &target, [&] { edit.pending = LuResult::kCancel; });
    EXPECT_EQ(io()->GetEdit("Text", &edit), LuResult::kCancel);
    EXPECT_GE(edit.polls, 1);
    EXPECT_FALSE(edit.pending);
}

TEST_F(EditRequest, NestsAndHandsTheEventsToTheInnermostEditOnly)
{
    ScriptedEdit outer;
    ScriptedEdit inner;
    int innerResult = 0;
    inner.decide = [&](QObject*, QEvent* event) { return endOnFinish(event, LuResult::kCancel); };
    outer.decide = [&](QObject*, QEvent* event) -> std::optional<int> {
        if (event->type() == QEvent::User && innerResult == 0) {
            // A dialog that the edit opens asks for another text, as picking in the drawing would.
            const auto before = outer.seen.size();
            finishLater(&target);
            innerResult = io()->GetEdit("Inner", &inner);
            EXPECT_EQ(outer.seen.size(), before);
            return std::nullopt;
        }
        return endOnFinish(event, LuResult::kNormal);
    };
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QTimer::singleShot(0, &target, [&] { finishLater(&target); });
    EXPECT_EQ(io()->GetEdit("Outer", &outer), LuResult::kNormal);
    EXPECT_EQ(innerResult, LuResult::kCancel);
    EXPECT_EQ(inner.count(kFinish), 1);
    EXPECT_EQ(outer.count(kFinish), 1);
}

// A slot that the key sets off ends the edit after the key was filtered, as a tool button's click does: the edit
// ends then, not only once some other event comes.
TEST_F(EditRequest, AnEditThatASlotEndsAfterItsKeyEndsAtOnce)
{
    QWidget view;
    ScriptedEdit edit;
    edit.decide = [&](QObject* watched, QEvent* event) -> std::optional<int> {
        if (watched == &view && event->type() == QEvent::KeyPress)
            QTimer::singleShot(0, &view, [&edit] { edit.pending = LuResult::kNormal; });
        return endOnFinish(event, LuResult::kCancel);
    };
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &target, [this] { finishLater(&target); });
    giveUp.start(kGiveUpMs);
    QCoreApplication::postEvent(&view, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(io()->GetEdit("Text", &edit), LuResult::kNormal);
    EXPECT_LT(clock.elapsed(), kGiveUpMs / 2);
}

// Typed while the edit runs, or queued before it began, as a script gives it.
TEST_F(EditRequest, ALineOnTheCommandLineIsToldToTheTrackerAndStaysQueued)
{
    for (const bool queuedBefore : {false, true}) {
        SCOPED_TRACE(queuedBefore ? "queued before" : "typed during");
        ScriptedEdit edit;
        int queuedAtToken = 0;
        edit.decide = [&](QObject*, QEvent* event) -> std::optional<int> {
            if (event->type() != LuEvent::kCommandLineToken)
                return endOnFinish(event, LuResult::kNormal);
            queuedAtToken = document->GetInputQueue()->GetSize();
            return LuResult::kCancel;
        };
        const auto queue = [this] { document->GetInputQueue()->Push(CLuAnswer::Typed("LINE")); };
        if (queuedBefore)
            queue();
        else
            QTimer::singleShot(0, &target, queue);
        // An edit that never hears of the line would wait for ever.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, &target, [this] { finishLater(&target); });
        giveUp.start(kGiveUpMs);
        CLuString after;
        EXPECT_EQ(ask([&] {
                      const int result = io()->GetEdit("Text", &edit);
                      io()->GetString(false, "Next", {}, &after);
                      return result;
                  }),
                  LuResult::kCancel);
        EXPECT_EQ(queuedAtToken, 1);
        EXPECT_EQ(after, "LINE");
    }
}

TEST_F(EditRequest, TheTrackerHearsOfTheCommandLineOnlyWhenALineIsQueued)
{
    ScriptedEdit edit;
    edit.decide = [](QObject*, QEvent* event) { return endOnFinish(event, LuResult::kNormal); };
    QTimer::singleShot(20, &target, [this] { finishLater(&target); });
    EXPECT_EQ(io()->GetEdit("Text", &edit), LuResult::kNormal);
    EXPECT_EQ(edit.count(LuEvent::kCommandLineToken), 0) << "nothing was typed on the command line";
}

/// An edit that keeps its text when asked to, as the note editor does; or one that cannot, as with a composition of
/// the input method still open.
class EndedEdit : public EditRequest {
protected:
    static void keepOnCommit(ScriptedEdit& edit, bool keeps)
    {
        edit.decide = [keeps](QObject*, QEvent* event) -> std::optional<int> {
            return keeps && event->type() == LuEvent::kCommitEdit ? std::optional(int(LuResult::kNormal))
                                                                  : std::nullopt;
        };
    }
};

// Input that ends, as when another command is chosen or the drawing is closed, ends the edit at once, with its text
// kept where the tracker can keep it.
TEST_F(EndedEdit, EndsWhenInputEndsAndKeepsTheTextWhereTheTrackerCan)
{
    for (const bool keeps : {true, false}) {
        ScriptedEdit edit;
        keepOnCommit(edit, keeps);
        QTimer::singleShot(0, &target, [this] { document->GetCommandState()->CancelAll(); });
        EXPECT_EQ(ask([&] { return io()->GetEdit("Text", &edit); }), keeps ? LuResult::kNormal : LuResult::kCancel);
        EXPECT_EQ(edit.count(LuEvent::kCommitEdit), 1) << keeps;
    }
}

TEST_F(EndedEdit, EndsWhenItsDrawingIsLeftAndKeepsTheText)
{
    ScriptedEdit edit;
    keepOnCommit(edit, true);
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    QTimer::singleShot(0, &target, [&] { documents.AddDocument(CLuDatabase::Create()); });
    EXPECT_EQ(ask([&] { return io()->GetEdit("Text", &edit); }), LuResult::kNormal);
    EXPECT_EQ(edit.count(LuEvent::kCommitEdit), 1);
    EXPECT_NE(ACTIVE_DOCUMENT(), document);
    EXPECT_TRUE(document->GetCommandState()->IsQuiescent());
}

// Asked for another text inside its own, as a dialog of the editor may ask, the edit ends once the inner one has.
TEST_F(EndedEdit, EndsAfterTheEditsMadeInsideIt)
{
    ScriptedEdit outer;
    ScriptedEdit inner;
    keepOnCommit(inner, true);
    std::vector<std::string> ended;
    outer.decide = [&](QObject* watched, QEvent* event) -> std::optional<int> {
        if (event->type() == QEvent::User && watched == &target && ended.empty()) {
            QTimer::singleShot(0, &target, [this] { document->GetCommandState()->CancelAll(); });
            EXPECT_EQ(io()->GetEdit("Inner", &inner), LuResult::kNormal);
            ended.push_back("inner");
            return std::nullopt;
        }
        if (event->type() != LuEvent::kCommitEdit)
            return std::nullopt;
        ended.push_back("outer");
        return LuResult::kNormal;
    };
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    EXPECT_EQ(ask([&] { return io()->GetEdit("Outer", &outer); }), LuResult::kNormal);
    EXPECT_THAT(ended, testing::ElementsAre("inner", "outer"));
}

// A window that the editor opens, as its field dialog, is the editor's until it closes: input that ends meanwhile,
// as when a pick made from the dialog is cancelled by leaving the drawing, ends the edit only then, so that what the
// window gives joins the text that is kept.
TEST_F(EndedEdit, EndsOnceAWindowThatItOpenedHasClosed)
{
    ScriptedEdit edit;
    std::vector<std::string> happened;
    edit.decide = [&](QObject* watched, QEvent* event) -> std::optional<int> {
        if (event->type() == QEvent::User && watched == &target) {
            QWidget window;
            window.setWindowModality(Qt::ApplicationModal);
            window.show();
            QEventLoop shown;
            QTimer::singleShot(0, &target, [this] { document->GetCommandState()->CancelAll(); });
            QTimer::singleShot(100, &shown, [&] {
                window.hide();
                shown.quit();
            });
            shown.exec();
            happened.push_back("window closed");
            return std::nullopt;
        }
        if (event->type() != LuEvent::kCommitEdit)
            return std::nullopt;
        happened.push_back("kept");
        return LuResult::kNormal;
    };
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    EXPECT_EQ(ask([&] { return io()->GetEdit("Text", &edit); }), LuResult::kNormal);
    EXPECT_THAT(happened, testing::ElementsAre("window closed", "kept"));
}

TEST_F(EndedEdit, FailsAtOnceWhenInputHasEndedBefore)
{
    ScriptedEdit edit;
    keepOnCommit(edit, true);
    EXPECT_EQ(ask([&] {
                  document->GetCommandState()->CancelAll();
                  return io()->GetEdit("Text", &edit);
              }),
              LuResult::kCancel);
    EXPECT_EQ(edit.count(LuEvent::kCommitEdit), 0) << "nothing could have been typed";
}

// Keys typed while another drawing is the active one are that drawing's, though this one's edit runs beneath.
TEST_F(EditRequest, HearsNothingWhileAnotherDrawingIsActive)
{
    CLuDocument* other = GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create());
    ASSERT_EQ(ACTIVE_DOCUMENT(), other);
    ScriptedEdit edit;
    edit.takesKeys = true;
    edit.decide = [](QObject*, QEvent* event) {
        return event->type() == LuEvent::kCommitEdit ? std::optional(int(LuResult::kNormal)) : std::nullopt;
    };
    QLineEdit line;
    QTimer::singleShot(0, &target, [&] {
        QTest::keyClicks(&line, "abc");
        document->GetInputQueue()->End();
    });
    EXPECT_EQ(io()->GetEdit("Text", &edit), LuResult::kNormal);
    EXPECT_EQ(edit.count(QEvent::KeyPress), 0);
    EXPECT_EQ(line.text(), "abc");
    document->GetInputQueue()->Resume();
}
