/*
 * Feeds Qt events straight into the event filter of a note editor tracker and checks whether it
 * used them up, which result it gave and what text the entity holds. A result comes out either
 * with the event that caused it or, after calls such as close() and reject(), by asking for it
 * later, and it is handed out once. Modal dialogs are answered by responders or answer queues,
 * which must exist before the event that opens the dialog. Single-line texts also pass an answer
 * on to the command through the document's input queue, and the tests take it out again. Two tests
 * run a whole edit through a real request, with the keys sent from a timer while it waits.
 */
#include "NoteTestSupport.h"
#include "core/host/LuCustomEvent.h"
#include "support/kernel/WindowFrame.h"

#include "fields/LuDlgField.h"

#include "kernel/core/LuEvent.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/ui/LuMessageBox.h"
#include "kernel/ui/LuModalResponder.h"
#include "notes/LuNoteEditorTracker.h"
#include "notes/LuNoteGlyph.h"
#include "notes/LuNoteLine.h"
#include "notes/NoteEditorCommandSettings.h"
#include "notes/dialogs/LuDlgNoteFindReplace.h"
#include "notes/toolbars/LuDlgToolbar.h"
#include "sdk/database/objects/OdDbSummaryInfo.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/kernel/DialogAnswers.h"
#include "support/sdk/KeyPresses.h"

#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTableView>
#include <QTimer>

#include <tuple>

using testing::Each;
using testing::ElementsAre;

namespace {

// The trackers are locals of the tests, so they are gone before the fixture takes the view from
// the document. What outlives a test is the store of preferences and the tracker's static
// services, which the tests that write them put back.
class NoteTracker : public NoteEditorTest {
protected:
    NoteTracker()
    {
        document->SetViewWidget(&view);
        // Writing nullptr takes the value out of the store, so a ruler setting left by an earlier
        // test does not reach the trackers opened here.
        GetLuSystemServices()->GetPreferences()->Write("editor_data", "ruler", nullptr);
    }
    ~NoteTracker() override { document->SetViewWidget(nullptr); }

    // Makes a note that belongs to no database. The width of 60 at a text height of 2.5 keeps
    // short paragraphs on one line and wraps long ones.
    OdDbEntityPtr note(const QString& contents = {})
    {
        const OdDbMTextPtr mtext = odNew<OdDbMText>();
        mtext->setTextHeight(2.5);
        mtext->setWidth(60);
        mtext->setContents(contents);
        return mtext;
    }

    // The tests use mode 0 for single-line texts, 4 for attributes and 1 for ordinary notes. The
    // entity is kept in m_entity as well, so that its contents can be read once the edit is over.
    std::unique_ptr<CLuNoteEditorTracker> open(OdDbEntityPtr entity, int mode = 1, int helpId = 0)
    {
        m_entity = entity;
        auto tracker = std::make_unique<CLuNoteEditorTracker>(m_entity, mode, OdGePlane(), false, helpId);
        caretToEnd(*tracker);
        return tracker;
    }

    /// What the tracker made of one event for the view: whether it used it up, and the result it gave, if any.
    struct Outcome {
        bool usedUp = false;
        std::optional<int> result;
    };
    Outcome send(CLuNoteEditorTracker& tracker, QEvent& event, QObject* watched = nullptr)
    {
        // The result is given only if the filter set `handled` and filled the buffer too. An event
        // that is used up without ending the edit thus has no result.
        bool handled = false;
        OdResBufPtr result;
        const bool usedUp = tracker.eventFilter(watched ? watched : &view, &event, &handled, result);
        return {usedUp, handled && result ? std::optional(result->restype()) : std::nullopt};
    }
    // Sends a press and no release. A test that holds Shift down has to send the release itself,
    // or the editor goes on taking it as held.
    Outcome key(CLuNoteEditorTracker& tracker, int code, Qt::KeyboardModifiers modifiers = {}, const QString& text = {},
                QObject* watched = nullptr)
    {
        QKeyEvent event(QEvent::KeyPress, code, modifiers, text);
        return send(tracker, event, watched);
    }
    void type(CLuNoteEditorTracker& tracker, const QString& text)
    {
        // The upper-case character serves as the key code, as Qt numbers its letter keys, while
        // the text keeps the case: "h" gives Key_H with the text "h". No Shift is sent for
        // capitals.
        for (const QChar character : text)
            key(tracker, character.toUpper().unicode(), {}, QString(character));
    }
    // Asking takes the result away: a second call gives the next one waiting, or none. After an
    // event that gave its result at once, an empty answer shows that it is not given twice.
    static std::optional<int> reported(CLuNoteEditorTracker& tracker)
    {
        bool handled = false;
        OdResBufPtr result;
        return tracker.isInputUpdated(&handled, result) && handled ? std::optional(result->restype()) : std::nullopt;
    }
    // For MText entities; the tests of single-line texts read textString() instead.
    static QString contentsOf(const OdDbEntityPtr& entity) { return OdDbMText::cast(entity)->contents(); }

    QWidget view;
    OdDbEntityPtr m_entity;
};

} // namespace

// The result comes with the Ctrl+Return event itself, so nothing is left to be asked for
// afterwards.
TEST_F(NoteTracker, TypingAndCtrlReturnWriteTheTextAndReportAcceptedOnce)
{
    const auto tracker = open(note());
    type(*tracker, "Hi");
    key(*tracker, Qt::Key_Return, {}, "\r");
    type(*tracker, "yo");
    EXPECT_EQ(key(*tracker, Qt::Key_Return, Qt::ControlModifier).result, LuResult::kNormal);
    // Return became the break \P between "Hi" and "yo", and the editor writes the edited text
    // within braces.
    EXPECT_EQ(contentsOf(m_entity), "{Hi\\Pyo}");
    EXPECT_EQ(reported(*tracker), std::nullopt);
}

TEST_F(NoteTracker, ResultsAreReportedOneAtATimeCancelFirst)
{
    const auto tracker = open(note("Text"));
    // Both ends are asked for before anything is read. Cancel comes out first though it was asked
    // for second, and the acceptance is kept for the next question.
    tracker->close();
    tracker->reject();
    EXPECT_EQ(reported(*tracker), LuResult::kCancel);
    EXPECT_EQ(reported(*tracker), LuResult::kNormal);
    bool handled = false;
    OdResBufPtr result;
    // With both results taken, the call gives false and leaves its two outputs as they were.
    EXPECT_FALSE(tracker->isInputUpdated(&handled, result));
    EXPECT_FALSE(handled);
    EXPECT_FALSE(result);

    tracker->recur();
    bool recurred = false;
    EXPECT_TRUE(tracker->isInputUpdated(&recurred, result));
    // recur() is reported as a point and not as one of the LuResult codes.
    EXPECT_EQ(result->restype(), OdResBuf::kRtPoint3d);
}

/// The custom events that reach a widget, by type and document.
class PostedEvents : public QObject {
public:
    explicit PostedEvents(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Events of other classes fail the cast and are passed by, so that a plain QEvent which
        // happens to have the same type number is not recorded.
        if (const auto* custom = dynamic_cast<const CLuCustomEvent*>(event))
            seen.emplace_back(int(custom->type()), custom->GetDocument());
        // Returning false lets the event go on to the widget, so listening changes nothing for it.
        return false;
    }
    std::vector<std::pair<int, CLuDocument*>> seen;
};

TEST_F(NoteTracker, ACharacterTypedAsksTheMainWindowOnceToRedrawTheEdit)
{
    const WindowFrame frame;
    const auto tracker = open(note("Kept"));
    // The first call delivers whatever is waiting anywhere; the second delivers to the main window
    // what may have been posted to it meanwhile.
    const auto flushed = [&frame] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(frame.GetMainWindow());
    };
    // Emptied before the listener is installed, or the events that opening the note posted would
    // be counted with those of the two keys.
    flushed();
    PostedEvents posted(*frame.GetMainWindow());
    type(*tracker, "xy");
    flushed();
    // Other events reach the window too, so the count takes only redraws, and of these only the
    // ones for this document.
    const auto redraws = std::ranges::count_if(posted.seen, [this](const auto& seen) {
        return seen.first == int(LuEvent::kUpdateTrackers) && seen.second == document;
    });
    EXPECT_EQ(redraws, 1) << "both keys' changes are drawn in one go";
}

TEST_F(NoteTracker, EscapeCancelsUnchangedTextWithoutAskingAndTellsTheMainWindow)
{
    const WindowFrame frame;
    PostedEvents posted(*frame.GetMainWindow());
    const auto tracker = open(note("Kept"));
    // Counts the dialogs that come up. The responder leaves them open to nothing else, so a
    // question asked by mistake shows as a count above 0.
    int questions = 0;
    const CLuModalResponder responder([&](QDialog&) { ++questions; });
    EXPECT_EQ(key(*tracker, Qt::Key_Escape).result, LuResult::kCancel);
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(contentsOf(m_entity), "Kept");
    // The notice is posted, not sent, and reaches the listener only once the window's events are
    // delivered.
    QCoreApplication::sendPostedEvents(frame.GetMainWindow());
    EXPECT_THAT(posted.seen, testing::Contains(std::pair(int(LuEvent::kCommitEdit), document)));

    // That notice, come back while another edit runs, does not end it.
    const auto next = open(note("Next"));
    CLuCustomEvent notice(LuEvent::kCommitEdit, document);
    bool handled = false;
    OdResBufPtr result;
    // The notice is a commit event, but the watched object is the main window and not the view.
    // The second tracker must neither use it up nor keep a result from it.
    EXPECT_FALSE(next->eventFilter(frame.GetMainWindow(), &notice, &handled, result));
    EXPECT_FALSE(handled);
    EXPECT_FALSE(next->isInputUpdated(&handled, result));
}

TEST_F(NoteTracker, EscapeAsksAboutChangedTextInEveryMultilineMode)
{
    // One row is the answer given, the result of the Escape, and the text the entity then has. Yes
    // writes "Old!", No leaves "Old", and Cancel gives no result because the edit goes on with "!"
    // still unwritten.
    const struct {
        int answer;
        std::optional<int> result;
        const char* contents;
    } answers[] = {
        {QMessageBox::Yes, LuResult::kNormal, "{Old!}"},
        {QMessageBox::No, LuResult::kCancel, "Old"},
        {QMessageBox::Cancel, std::nullopt, "Old"},
        // Space on a button of the box answers with these.
        {LuMessageAnswer::kYes, LuResult::kNormal, "{Old!}"},
        {LuMessageAnswer::kNo, LuResult::kCancel, "Old"},
    };
    // Each answer is tried in each mode on a note and a tracker of its own, 25 edits in all, so no
    // edit starts from what another left.
    for (const int mode : {1, 5, 6, 8, 9}) {
        for (const auto& [answer, result, contents] : answers) {
            const auto tracker = open(note("Old"), mode);
            type(*tracker, "!");
            QString text;
            bool ownBox = false;
            // The capture `answer = answer` makes a copy of the structured binding that belongs to
            // the lambda.
            const CLuModalResponder responder([&, answer = answer](QDialog& dialog) {
                // The cast to a reference throws if the dialog is not a message box, so a
                // different dialog cannot pass for the question.
                auto& box = dynamic_cast<QMessageBox&>(dialog);
                // Compares by class name through the meta-object, so the test needs no header of
                // that box.
                ownBox = dialog.inherits("CLuDlgNoteMessageBox");
                text = box.text();
                box.done(answer);
            });
            EXPECT_EQ(key(*tracker, Qt::Key_Escape).result, result) << mode;
            EXPECT_TRUE(ownBox) << mode;
            EXPECT_EQ(text, "Do you want to save your text changes?");
            EXPECT_EQ(contentsOf(m_entity), contents) << mode << " " << answer;
        }
    }
}

TEST_F(NoteTracker, KeysInTheEditorsOwnWindowsAreLeftToThem)
{
    const auto tracker = open(note());
    // Plain objects with the right names are enough, which shows that the tracker goes by object
    // names and not by the classes of its windows.
    QObject height;
    height.setObjectName("heightComboBox");
    QWidget dialog;
    dialog.setObjectName("NoteFindReplaceDialog");
    // Its own name says nothing about the editor; what makes it one of the editor's is the parent
    // named above.
    QObject inDialog(&dialog);
    inDialog.setObjectName("lineEdit");
    for (QObject* watched : {&height, &inDialog}) {
        const Outcome outcome = key(*tracker, Qt::Key_A, {}, "a", watched);
        EXPECT_FALSE(outcome.usedUp);
        // Escape in these windows must not end the edit either, so no result may come with it.
        EXPECT_EQ(key(*tracker, Qt::Key_Escape, {}, {}, watched).result, std::nullopt);
    }
    tracker->close();
    // The "a" sent twice above must not have reached the note: it is accepted as empty as it was
    // opened.
    EXPECT_EQ(contentsOf(m_entity), "");
    EXPECT_FALSE(tracker->eventFiltered(&view));
}

TEST_F(NoteTracker, WhileTheContextMenuIsOpenUpAndDownAreItsAndOtherKeysTypeNothing)
{
    const auto tracker = open(note("Ab"));
    QMenu* menu = tracker->buildContextMenu();
    menu->show();
    // Not used up means that Qt passes the key on, so the menu can move its highlight. The X below
    // is used up instead, which keeps it from the menu and from the text.
    EXPECT_FALSE(key(*tracker, Qt::Key_Down).usedUp);
    EXPECT_FALSE(key(*tracker, Qt::Key_Up).usedUp);
    EXPECT_TRUE(key(*tracker, Qt::Key_X, {}, "x").usedUp);
    EXPECT_THAT(linesOf(*tracker->getActiveEditor()), ElementsAre("Ab"));

    EXPECT_TRUE(key(*tracker, Qt::Key_Escape).usedUp);
    EXPECT_FALSE(menu->isVisible()) << "Escape closes only the menu";
    EXPECT_EQ(reported(*tracker), std::nullopt);
    // Once the menu is closed the same letter is typed again, which shows that Escape left the
    // edit running.
    type(*tracker, "x");
    EXPECT_THAT(linesOf(*tracker->getActiveEditor()), ElementsAre("Abx"));
}

TEST_F(NoteTracker, AQueuedCommandLineTokenCancelsTheEditOnlyWhenThereIsOne)
{
    const auto tracker = open(note());
    // A bare event with this type number is enough: the tracker asks the queue, not the event,
    // whether there is a token.
    QEvent token(static_cast<QEvent::Type>(LuEvent::kCommandLineToken));
    EXPECT_FALSE(send(*tracker, token).usedUp);
    document->GetInputQueue()->SetDriver(nullptr);
    document->GetInputQueue()->Push(CLuAnswer::Typed("LINE"));
    const Outcome outcome = send(*tracker, token);
    EXPECT_TRUE(outcome.usedUp);
    EXPECT_EQ(outcome.result, LuResult::kCancel);
    // The token is still there: the tracker looked at it and left it for whoever reads the queue
    // after the edit.
    EXPECT_EQ(document->GetInputQueue()->GetSize(), 1);
    // Taken out by the test, so that the next part starts from an empty queue.
    document->GetInputQueue()->Drop(1);

    // A commit event that arrives at the view accepts the edit, unlike the notice that another
    // test sends with the main window as the watched object.
    QEvent commit(static_cast<QEvent::Type>(LuEvent::kCommitEdit));
    EXPECT_EQ(send(*tracker, commit).result, LuResult::kNormal);
}

TEST_F(NoteTracker, ClosingTheNoteToolBarEndsAnUnchangedEditAsCancelledInTheSameCall)
{
    const auto tracker = open(note("Kept"));
    QWidget* toolbar = tracker->formattingToolbar();
    ASSERT_NE(toolbar, nullptr);
    ASSERT_TRUE(toolbar->objectName().contains("NoteToolbar") || toolbar->objectName().contains("MultiLineToolbar"))
        << toolbar->objectName().toStdString();
    QCloseEvent close;
    // The event is given with the tool bar as the watched object, which is what tells it from a
    // closing of the view or the application. As the text is unchanged, the edit ends as cancelled
    // without a question.
    const Outcome closed = send(*tracker, close, toolbar);
    EXPECT_TRUE(closed.usedUp);
    EXPECT_EQ(closed.result, LuResult::kCancel);
    EXPECT_EQ(contentsOf(m_entity), "Kept");
    EXPECT_EQ(reported(*tracker), std::nullopt) << "reported once";
}

TEST_F(NoteTracker, DynamicInputIsHiddenWhileEditingAndShownAgainAfterwards)
{
    std::vector<bool> shown;
    // Installed before the note is opened, since the first call is expected from the opening
    // itself.
    CLuNoteEditorTracker::SetServices({.showDynamicInput = [&](CLuDocument* given, bool visible) {
        EXPECT_EQ(given, document);
        shown.push_back(visible);
    }});
    {
        // The block ends the tracker's life before the second check, so the input must be shown
        // again by the end of the closing or the destruction at the latest, and once only.
        const auto tracker = open(note("Text"));
        EXPECT_THAT(shown, ElementsAre(false));
        tracker->close();
    }
    // The services belong to the class and not to one tracker. Emptied here, they no longer hold a
    // lambda that refers to `shown`, a local of this test.
    CLuNoteEditorTracker::SetServices({});
    EXPECT_THAT(shown, ElementsAre(false, true));
}

TEST_F(NoteTracker, ClosingTheApplicationIsRefusedWhileEditing)
{
    const auto tracker = open(note());
    // A QCloseEvent starts out accepted, so the refusal needs both: the event used up, and the
    // acceptance taken back.
    QCloseEvent close;
    EXPECT_TRUE(send(*tracker, close, qApp).usedUp);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_EQ(reported(*tracker), std::nullopt);
}

TEST_F(NoteTracker, ShortcutsOfTheMenusEditTheText)
{
    const auto tracker = open(note());
    // Each row gives the whole line after its shortcut and goes on from the row before, so the
    // order matters. Rows that repeat "A:K" type nothing: an arrow, Delete, a sequence of two
    // keys, and a letter without Shift. One Ctrl+Z then takes back all three characters as a
    // single step.
    const std::pair<QKeySequence, const char*> typed[] = {
        {QKeySequence(int(Qt::SHIFT) | Qt::Key_A), "A"},
        {QKeySequence(int(Qt::SHIFT) | Qt::Key_Semicolon), "A:"},
        {QKeySequence(int(Qt::CTRL) | int(Qt::SHIFT) | Qt::Key_K), "A:K"},
        // Neither is a character, whatever the low bits of the key.
        {QKeySequence(int(Qt::SHIFT) | Qt::Key_Left), "A:K"},
        {QKeySequence(int(Qt::SHIFT) | Qt::Key_Delete), "A:K"},
        {QKeySequence(int(Qt::SHIFT) | Qt::Key_A, int(Qt::SHIFT) | Qt::Key_B), "A:K"},
        {QKeySequence(Qt::Key_B), "A:K"},
        {QKeySequence("Ctrl+Z"), ""},
        {QKeySequence("Ctrl+Y"), "A:K"},
    };
    for (const auto& [sequence, text] : typed) {
        tracker->executeShortcut(sequence);
        EXPECT_THAT(linesOf(*tracker->getActiveEditor()), ElementsAre(text)) << sequence.toString().toStdString();
    }
    // Ctrl+A selects the text first, so that the Delete after it takes the line's whole text and
    // not one character.
    tracker->executeShortcut(QKeySequence("Ctrl+A"));
    tracker->executeShortcut(QKeySequence("Delete"));
    EXPECT_THAT(linesOf(*tracker->getActiveEditor()), ElementsAre(""));

    tracker->executeShortcut(QKeySequence("Ctrl+R"));
    ASSERT_NE(tracker->getActiveEditor()->m_findReplaceDialog, nullptr);
    EXPECT_TRUE(tracker->getActiveEditor()->m_findReplaceDialog->isVisible()) << "find and replace opens";
}

// Nothing stands behind the caret and no line follows that could be joined, so Delete must do
// nothing, neither as a key nor as a shortcut.
TEST_F(NoteTracker, DeleteAtTheEndOfTheOnlySingleLineTextChangesNothing)
{
    const OdDbTextPtr text = odNew<OdDbText>();
    text->setHeight(2.5);
    text->setTextString("End");
    const auto tracker = open(text, 0);
    key(*tracker, Qt::Key_End);
    key(*tracker, Qt::Key_Delete);
    tracker->executeShortcut(QKeySequence("Delete"));
    // The count shows that the one text's editor was neither removed nor joined by another.
    EXPECT_EQ(tracker->editorCount(), 1);
    EXPECT_THAT(linesOf(*tracker->getActiveEditor()), ElementsAre("End"));
}

TEST_F(NoteTracker, EscapeAndReturnThatEndASingleLineTextGoOnToTheCommand)
{
    CLuInputQueue& queue = *document->GetInputQueue();
    queue.SetDriver(nullptr);
    // A row is the text before, the key that may end the edit, what is typed before it, and then
    // what should come of it: the result, the text, and the kind of answer passed to the command,
    // if any.
    const struct {
        const char* before;
        int key;
        const char* typed;
        std::optional<int> result;
        const char* after;
        std::optional<CLuAnswer::Kind> handedOn;
    } cases[] = {
        // Escape keeps a new text, though it reports cancel first as closing the tool bar does; an existing text
        // stays as it was.
        {"", Qt::Key_Escape, "Hi", LuResult::kCancel, "Hi", CLuAnswer::Kind::Cancel},
        {"Old", Qt::Key_Escape, "!", LuResult::kCancel, "Old", std::nullopt},
        // Return accepts on the empty line of a new text and anywhere in an existing one; on a line of new text it
        // begins the next line.
        {"", Qt::Key_Return, "", LuResult::kNormal, "", CLuAnswer::Kind::Text},
        {"Old", Qt::Key_Return, "!", LuResult::kNormal, "Old!", CLuAnswer::Kind::Text},
        {"", Qt::Key_Return, "Hi", std::nullopt, "", std::nullopt},
    };
    for (const auto& step : cases) {
        const OdDbTextPtr text = odNew<OdDbText>();
        text->setHeight(2.5);
        text->setTextString(step.before);
        const auto tracker = open(text, 0);
        key(*tracker, Qt::Key_End);
        type(*tracker, step.typed);
        // Escape and Return carry the control character of the real key as their text.
        EXPECT_EQ(key(*tracker, step.key, {}, step.key == Qt::Key_Return ? "\r" : "\x1b").result, step.result)
            << step.before << step.typed << step.key;
        // In the last row the text is still empty, though "Hi" was typed: the edit has not ended
        // and nothing has been written.
        EXPECT_EQ(text->textString(), step.after) << step.before << step.typed << step.key;
        // An answer is handed on exactly where the tracker says it has committed. The cancelled
        // change of "Old" does neither.
        EXPECT_EQ(tracker->hasCommitted(), step.handedOn.has_value());
        ASSERT_EQ(queue.GetSize(), step.handedOn ? 1 : 0) << step.before << step.typed << step.key;
        if (step.handedOn) {
            // Poll() takes the answer out, so the queue is empty again for the next row.
            const CLuAnswer answer = *queue.Poll();
            EXPECT_TRUE(answer.handedOn);
            EXPECT_EQ(answer.kind, *step.handedOn);
            // A handed-on Return must read as a plain Enter to the command, and not as typed
            // words.
            EXPECT_TRUE(answer.kind != CLuAnswer::Kind::Text || answer.IsEnter());
        }
    }
}

// The text's command waits in the text's drawing, which need not be the one shown: Escape or Return that ends the edit
// goes to it, not to the shown drawing, where it would end or repeat a command of that drawing's.
TEST_F(NoteTracker, EscapeAndReturnThatEndASingleLineTextGoOnToTheCommandOfItsOwnDrawingThoughAnotherIsActive)
{
    CLuInputQueue& queue = *document->GetInputQueue();
    queue.SetDriver(nullptr);
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    for (const auto& [key, text, kind] : {std::tuple{Qt::Key_Escape, "\x1b", CLuAnswer::Kind::Cancel},
                                          std::tuple{Qt::Key_Return, "\r", CLuAnswer::Kind::Text}}) {
        const OdDbTextPtr single = odNew<OdDbText>();
        single->setHeight(2.5);
        const auto tracker = open(single, 0);
        // Made after the tracker, so the edit belongs to the first drawing while the new one is
        // the active one when the key comes.
        CLuDocument* other = documents.AddDocument(CLuDatabase::Create());
        ASSERT_EQ(ACTIVE_DOCUMENT(), other);
        // `this->` is needed because the loop's variable `key` hides the method of that name.
        this->key(*tracker, key, {}, text);
        EXPECT_TRUE(tracker->hasCommitted()) << key;
        EXPECT_EQ(other->GetInputQueue()->GetSize(), 0) << key;
        ASSERT_EQ(queue.GetSize(), 1) << key;
        const CLuAnswer answer = *queue.Poll();
        EXPECT_TRUE(answer.handedOn);
        EXPECT_EQ(answer.kind, kind);
        // Closed in each round, so that the next one again opens its text with a single drawing
        // there.
        documents.CloseDocument(other);
    }
}

// Closing the bar on a new text reports cancel and yet keeps "Hi", just as Escape does. The
// command gets one Cancel answer, marked as handed on, so that it learns of the end.
TEST_F(NoteTracker, ClosingTheSingleLineToolBarKeepsTheTextAndGoesOnToTheCommandAsEscape)
{
    CLuInputQueue& queue = *document->GetInputQueue();
    queue.SetDriver(nullptr);
    const OdDbTextPtr text = odNew<OdDbText>();
    text->setHeight(2.5);
    const auto tracker = open(text, 0);
    QWidget* toolbar = tracker->formattingToolbar();
    ASSERT_NE(toolbar, nullptr);
    type(*tracker, "Hi");
    QCloseEvent close;
    const Outcome closed = send(*tracker, close, toolbar);
    EXPECT_TRUE(closed.usedUp);
    EXPECT_EQ(closed.result, LuResult::kCancel);
    EXPECT_EQ(text->textString(), "Hi");
    EXPECT_TRUE(tracker->hasCommitted());
    ASSERT_EQ(queue.GetSize(), 1);
    const CLuAnswer answer = *queue.Poll();
    EXPECT_TRUE(answer.handedOn);
    EXPECT_EQ(answer.kind, CLuAnswer::Kind::Cancel);
}

TEST_F(NoteTracker, EachKeyLeavesEveryLineWhereAWholeLayoutPutsIt)
{
    // The layout that ends a key passes the lines before the key's paragraph by: they must stand as they would.
    const OdDbMTextPtr mtext = odNew<OdDbMText>();
    mtext->setTextHeight(2.5);
    mtext->setWidth(40);
    mtext->setContents("alpha beta gamma delta\\Pepsilon zeta\\Peta theta iota kappa lambda\\Pmu\\P"
                       "\\pxi,l3,t3;1.\tnu\\P2.\txi\\P3.\tomicron\\Ppi\\Prho");
    const auto tracker = open(mtext);
    CLuNoteEditor& editor = *tracker->getActiveEditor();
    // Describes each line by its origin, its insertion point and every glyph with its place. The
    // numbers go through QString's default of six significant digits, so differences beyond that
    // do not count.
    const auto places = [&editor] {
        std::vector<std::string> lines;
        for (int index = 0; index < editor.lineCount(); ++index) {
            const CLuNoteLine& line = *editor.lineAt(index);
            QString text = QString("(%1 %2) (%3 %4)")
                               .arg(line.m_origin.x)
                               .arg(line.m_origin.y)
                               .arg(line.GlyphInsertionPoint().x)
                               .arg(line.GlyphInsertionPoint().y);
            for (int glyph = 0; glyph < line.glyphCount(); ++glyph) {
                const CLuNoteGlyph& shown = *line.glyphAt(glyph);
                text += QString(" %1@%2,%3").arg(shown.m_text).arg(shown.position().x).arg(shown.position().y);
            }
            lines.push_back(text.toStdString());
        }
        return lines;
    };
    // Gives the places that a layout of the whole text produces, as the measure for the partial
    // one. It changes the editor, so the places after a key have to be taken before it is called.
    const auto laidOutWhole = [&] {
        for (int index = 0; index < editor.lineCount(); ++index)
            editor.lineAt(index)->invalidateLayout();
        // The record of the last placing is dropped along with the lines' layouts, so that the
        // calculation cannot pass any line by on the strength of it.
        editor.m_lastPlacing.valid = false;
        // The caret is saved and put back because laying out may move it, and the next key must
        // act where the last one left it.
        const int line = editor.m_cursor.line();
        const int glyph = editor.m_cursor.glyph();
        editor.recalculateLines();
        editor.m_cursor.setLine(line);
        editor.m_cursor.setGlyph(glyph);
        return places();
    };
    // One continuous run on the same text: each key acts on what those before it made, so a row
    // taken out or added changes the meaning of all that follow.
    const std::vector<std::pair<int, const char*>> keys = {
        {Qt::Key_Up, ""},
        {Qt::Key_End, ""},
        {Qt::Key_X, "x"},
        {Qt::Key_W, "w"},
        {Qt::Key_Down, ""},
        {Qt::Key_Home, ""},
        {Qt::Key_Backspace, ""},
        {Qt::Key_Return, "\r"},
        {Qt::Key_Backspace, ""},
        {Qt::Key_Backspace, ""},
        {Qt::Key_Down, ""},
        {Qt::Key_End, ""},
        {Qt::Key_Delete, ""},
        {Qt::Key_Shift, ""},
        {Qt::Key_Up, ""},
        {Qt::Key_Q, "q"},
        {Qt::Key_Return, "\r"},
        {Qt::Key_Return, "\r"},
        {Qt::Key_Up, ""},
        {Qt::Key_Backspace, ""},
        // Into the numbered list below: a new item renumbers those after it, and taking it back again.
        {Qt::Key_Down, ""},
        {Qt::Key_Down, ""},
        {Qt::Key_Down, ""},
        {Qt::Key_Down, ""},
        {Qt::Key_End, ""},
        {Qt::Key_Return, "\r"},
        {Qt::Key_S, "s"},
        {Qt::Key_Backspace, ""},
        {Qt::Key_Backspace, ""},
        {Qt::Key_Backspace, ""},
        {Qt::Key_Y, "y"},
    };
    for (std::size_t step = 0; step < keys.size(); ++step) {
        // The Up after Shift selects, as a keyboard gives it: with Shift among its modifiers.
        const bool shifted = keys[step].first == Qt::Key_Up && step > 0 && keys[step - 1].first == Qt::Key_Shift;
        key(*tracker, keys[step].first, shifted ? Qt::ShiftModifier : Qt::NoModifier, keys[step].second);
        if (shifted) {
            // key() sends presses only. Without this release the editor would go on selecting with
            // the keys that follow.
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, {});
            send(*tracker, release);
        }
        const auto afterKey = places();
        // An ASSERT, as every later key would start from lines that already stand in the wrong
        // place.
        ASSERT_EQ(afterKey, laidOutWhole()) << "after key " << step << ": " << linesOf(editor).size() << " lines";
    }
}

TEST_F(NoteTracker, SettingsThatTheStoreLacksKeepTheirValues)
{
    CLuPreferences& preferences = *GetLuSystemServices()->GetPreferences();
    for (const char* key : {"note_toolbar", "simplenote_toolbar", "ruler", "wysiwyg", "opaque_background", "autocaps",
                            "spellcheck", "bkgmask_offset", "selection_color", "height_cmb_history", "spell_option"})
        preferences.Write("editor_data", key, nullptr);
    // The one value that is stored is 0, which differs from the ruler setting of a first run. It
    // shows that the store is read while the missing values stay as they are.
    preferences.Write("editor_data", "ruler", OdResBuf::newRb(OdResBuf::kRtInt32, std::int64_t(0)));
    const auto tracker = open(note());
    const _editorSettings settings = tracker->restoreSettings();
    EXPECT_FALSE(settings.ruler);
    // A record fresh from its constructor is the measure, so the test holds no copy of the default
    // values.
    const _editorSettings defaults;
    EXPECT_DOUBLE_EQ(settings.maskOffset, defaults.maskOffset);
    EXPECT_EQ(settings.selectionColor, defaults.selectionColor);
    EXPECT_EQ(settings.heightHistory, defaults.heightHistory);
    EXPECT_EQ(settings.spellOption, defaults.spellOption);
    // The store lives on after the test, so the value is taken out again.
    preferences.Write("editor_data", "ruler", nullptr);
}

TEST_F(NoteTracker, ItemsAfterTwoThatBecomeOneShowTheirNewNumbersAndUndoShowsTheOldOnesAgain)
{
    // A key lays out only the paragraphs it may change; the items below them are numbered again all the same.
    struct Case {
        const char* what;
        int item;
        int glyph; // from the item's end when negative
        std::vector<int> keys;
        std::vector<int> shown; // the place of each paragraph's label among the list's labels, -1 for none
        int undos;
    };
    // Delete at the end of item 1 joins items 1 and 2, which leaves three labels. One Backspace
    // behind the label of item 2 takes only that label: its paragraph stays without one and the
    // old third and fourth take the second and third places. The second Backspace joins the
    // paragraph to item 1, so that two steps have to be undone.
    const std::vector<Case> cases = {
        {"Delete at the end of item 1", 0, -1, {Qt::Key_Delete}, {0, 1, 2}, 1},
        {"Backspace at the start of item 2", 1, 1, {Qt::Key_Backspace}, {0, -1, 1, 2}, 1},
        {"Backspace twice at the start of item 2", 1, 1, {Qt::Key_Backspace, Qt::Key_Backspace}, {0, 1, 2}, 2},
    };
    // The same steps are run with numbers, small letters and capitals, as each kind is counted in
    // its own way.
    const std::vector<std::vector<std::string>> lists = {
        {"1.", "2.", "3.", "4."}, {"a.", "b.", "c.", "d."}, {"A.", "B.", "C.", "D."}};
    for (const std::vector<std::string>& list : lists) {
        // The long first item takes more than one line, so that line indices and item numbers part
        // ways and the search for the item's line is put to use.
        for (const char* first : {"one", "one with words enough to wrap it on to a second line"}) {
            const QString contents =
                QString("\\pxi-3,l3,t3;%1\t%2\\P%3\ttwo\\P%4\tthree\\P%5\tfour")
                    .arg(list[0].c_str(), first, list[1].c_str(), list[2].c_str(), list[3].c_str());
            for (const Case& row : cases) {
                SCOPED_TRACE(row.what);
                SCOPED_TRACE(contents.toStdString());
                const auto tracker = open(note(contents));
                CLuNoteEditor& editor = *tracker->getActiveEditor();
                // Gives one entry for each paragraph: its label without the blanks around it, or
                // an empty string if it has none.
                const auto labels = [&editor] {
                    std::vector<std::string> shown;
                    for (int index = 0; index < editor.lineCount(); ++index) {
                        const CLuNoteLine& line = *editor.lineAt(index);
                        // A wrapped line goes on with the paragraph above it and has no label of
                        // its own; counted, it would look like an item that lost its number.
                        if (line.isWrappedLine(index))
                            continue;
                        const CLuNoteGlyph* glyph = line.glyphCount() > 0 ? line.glyphAt(0) : nullptr;
                        shown.push_back(glyph && glyph->m_glyphType == CLuNoteGlyph::kListPrefix
                                            ? glyph->m_text.trimmed().toStdString()
                                            : std::string());
                    }
                    return shown;
                };
                // The item's first line, and for a place counted from the end, the last of its lines.
                int line = 0;
                for (int item = 0; item < row.item; ++item) {
                    ++line;
                    while (editor.lineAt(line)->isWrappedLine(line))
                        ++line;
                }
                // For a place counted from the end, goes on to the last wrapped line of the item,
                // since its end is not on its first line.
                while (row.glyph < 0 && line + 1 < editor.lineCount() &&
                       editor.lineAt(line + 1)->isWrappedLine(line + 1))
                    ++line;
                const int count = editor.lineAt(line)->glyphCount();
                // With -1 the marker goes to glyphCount() - 1, from where Delete takes the
                // paragraph's break. With 1 it stands right behind the label, which is glyph 0.
                editor.setMarkerPosition(line, row.glyph < 0 ? count + row.glyph : row.glyph, true, false, false);
                // Starts a new undo step, so that the undos counted in the table take back the
                // keys and nothing from before them.
                editor.markNewUndoRecord();
                ASSERT_EQ(labels(), list);

                for (const int code : row.keys)
                    key(*tracker, code);
                std::vector<std::string> expected;
                // Turns places into labels: {0, -1, 1, 2} in the list of small letters becomes
                // "a.", nothing, "b.", "c.".
                for (const int place : row.shown)
                    expected.push_back(place < 0 ? std::string() : list[place]);
                EXPECT_EQ(labels(), expected);

                for (int undo = 0; undo < row.undos; ++undo)
                    key(*tracker, Qt::Key_Z, Qt::ControlModifier);
                EXPECT_EQ(labels(), list);
            }
        }
    }
}

namespace {

/// The labels that the note's paragraphs show, one a paragraph: "-" for one outside the lists, "bullet" for a bullet.
std::string labelsShown(const CLuNoteEditor& editor)
{
    // The labels are joined by single blanks, so that a whole note compares as one string: a
    // numbered item, a lettered one and a plain paragraph give "1. a. -".
    std::string shown;
    for (int index = 0; index < editor.lineCount(); ++index) {
        const CLuNoteLine& line = *editor.lineAt(index);
        if (line.isWrappedLine(index))
            continue;
        const CLuNoteGlyph* first = line.glyphCount() > 0 ? line.glyphAt(0) : nullptr;
        std::string label = "-";
        // A bullet is told by the line's list type, not by its text, so the expected strings do
        // not depend on the character drawn for it.
        if (first && first->m_glyphType == CLuNoteGlyph::kListPrefix)
            label = line.m_listType == CLuNoteLine::kBulleted ? "bullet" : first->m_text.trimmed().toStdString();
        shown += (shown.empty() ? "" : " ") + label;
    }
    return shown;
}

} // namespace

TEST_F(NoteTracker, EachKindOfListCountsOnItsOwnAndItemsPastOtherParagraphsFollowAKeyAtOnce)
{
    // Numbers and letters each count on their own through the whole note, a bullet between them or not; a key that
    // changes an item's number is followed at once also by the items beyond paragraphs that it leaves as they were.
    const QString nested = "\\pxi-3,l3,t3;1.\tone\\P\\pxi-3,l6,t6;a.\tsub\\Pb.\tsub\\Pc.\tsub\\P\\pxi-3,l3,t3;"
                           "2.\ttwo\\P3.\tthree\\P\\U+2022\tdot\\P4.\tfour";
    const QString apart = "\\pxi-3,l3,t3;1.\tone\\P2.\ttwo\\Pplain\\Pplain too\\P3.\tthree\\P4.\tfour";
    struct Case {
        const char* what;
        // A reference to one of the two strings above, which therefore have to outlive the table.
        const QString& contents;
        int line;
        int glyph; // from the line's end when negative
        int key;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"Delete at the end of a.", nested, 1, -1, Qt::Key_Delete, "1. a. b. 2. 3. bullet 4."},
        {"Backspace after the label b.", nested, 2, 1, Qt::Key_Backspace, "1. a. - b. 2. 3. bullet 4."},
        {"Backspace after the label 2.", nested, 4, 1, Qt::Key_Backspace, "1. a. b. c. - 2. bullet 3."},
        {"Delete at the end of 3. before the bullet", nested, 5, -1, Qt::Key_Delete, "1. a. b. c. 2. 3. 4."},
        {"Backspace after the label 1.", nested, 0, 1, Qt::Key_Backspace, "- a. b. c. 1. 2. bullet 3."},
        {"Backspace after the label 2. above plain paragraphs", apart, 1, 1, Qt::Key_Backspace, "1. - - - 2. 3."},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        const auto tracker = open(note(row.contents));
        CLuNoteEditor& editor = *tracker->getActiveEditor();
        // Read from the editor rather than written out in the table, since it serves only to show
        // that one undo brings the same labels back.
        const std::string before = labelsShown(editor);
        const int count = editor.lineAt(row.line)->glyphCount();
        editor.setMarkerPosition(row.line, row.glyph < 0 ? count + row.glyph : row.glyph, true, false, false);
        editor.markNewUndoRecord();

        key(*tracker, row.key);
        EXPECT_EQ(labelsShown(editor), row.shown);
        key(*tracker, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(labelsShown(editor), before);
    }
}

TEST_F(NoteTracker, TheSettingsHaveTheirFirstRunValuesAndComeBackAsStored)
{
    CLuPreferences& preferences = *GetLuSystemServices()->GetPreferences();
    for (const char* key : {"note_toolbar", "simplenote_toolbar", "ruler", "wysiwyg", "opaque_background", "autocaps",
                            "spellcheck", "bkgmask_offset", "selection_color", "height_cmb_history", "spell_option"})
        preferences.Write("editor_data", key, nullptr);
    // What the stacking dialog keeps in a group of its own makes no stored settings.
    preferences.Write("editor_data/Stack", "Percent", OdResBuf::newRb(OdResBuf::kRtInt32, std::int64_t(70)));
    const auto tracker = open(note());
    _editorSettings first = tracker->restoreSettings();
    EXPECT_TRUE(first.noteToolbar);
    EXPECT_FALSE(first.simpleNoteToolbar);
    EXPECT_TRUE(first.ruler);
    EXPECT_FALSE(first.wysiwyg);
    EXPECT_TRUE(first.spellCheck);
    EXPECT_EQ(first.spellOption, 8);

    // Four values are changed, of which three are to come back. The history is written over to
    // show that it is not taken from the record.
    first.ruler = false;
    first.maskOffset = 2.25;
    first.spellOption = 5;
    first.heightHistory = "9;9";
    tracker->saveSettings(first);
    // The colour was not changed, so its default is stored, packed with red in the lowest byte: 0
    // + 121 * 256 + 57 * 65536 = 3766528, the colour (0, 121, 57) that is read back below.
    EXPECT_EQ(preferences.ReadInt("editor_data", "selection_color"), 3766528);
    // The fallback of -1 tells a stored 0 from a value that is missing.
    EXPECT_EQ(preferences.ReadInt("editor_data", "ruler", -1), 0);

    // A second tracker has only the store to go by, so what it gives back must have been written
    // there by the first.
    const auto next = open(note());
    const _editorSettings again = next->restoreSettings();
    EXPECT_FALSE(again.ruler);
    EXPECT_DOUBLE_EQ(again.maskOffset, 2.25);
    EXPECT_EQ(again.spellOption, 5);
    EXPECT_EQ(again.selectionColor, OdCmColor(0, 121, 57));
    EXPECT_EQ(again.heightHistory, tracker->formattingToolbar()->heightComboHistory())
        << "the history is the tool bar's, not the record's";
}

TEST_F(NoteTracker, TheDocumentKnowsOfTheEditAndKeepsItsRecordAfterwards)
{
    // No edit is running yet; without this check a tracker left from elsewhere could pass for the
    // one opened below.
    EXPECT_EQ(NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(document.get()), nullptr);
    {
        const auto tracker = open(note(), 4);
        EXPECT_EQ(NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(document.get()), tracker.get());
        EXPECT_TRUE(NOTE_EDITOR_COMMAND_SETTINGS_CLS::initSettings(document.get()).isMultilineAttribute);
    }
    // Read after the tracker is gone. The record must no longer point to it, while the flag from
    // its mode 4 is kept.
    const NOTE_EDITOR_COMMAND_DATA after = NOTE_EDITOR_COMMAND_SETTINGS_CLS::initSettings(document.get());
    EXPECT_FALSE(after.isActive);
    EXPECT_EQ(after.tracker, nullptr);
    EXPECT_TRUE(after.isMultilineAttribute);
    EXPECT_EQ(NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(document.get()), nullptr);
}

TEST_F(NoteTracker, TheModeGivesTheHelpAndAnAttributeMayBeEditedAsANote)
{
    // In mode 1 the help number given is passed over: 7 still leads to 3079. In mode 4 a number
    // given wins, as 12 does, and 0 falls back to that mode's own 3086.
    const struct {
        int mode;
        int given;
        int help;
    } rows[] = {{1, 7, 3079}, {8, 0, 3079}, {4, 0, 3086}, {4, 12, 12}};
    for (const auto& [mode, given, help] : rows) {
        const auto tracker = open(note(), mode, given);
        EXPECT_EQ(tracker->helpId(), help) << mode;
    }
    // Set after the rows above, which run with the variable as they find it. With ATTIPE at 1,
    // mode 4 is opened as mode 1, and it is the document's record that still tells it was an
    // attribute.
    odSetVar(OdVar::ATTIPE, std::int16_t(1));
    const auto tracker = open(note(), 4);
    EXPECT_EQ(tracker->mode(), 1);
    EXPECT_TRUE(NOTE_EDITOR_COMMAND_SETTINGS_CLS::initSettings(document.get()).isMultilineAttribute);
    // There is one editor, at index 0, so the nearest index on either side must throw.
    EXPECT_THROW(tracker->editorAt(1), OdError_InvalidIndex);
    EXPECT_THROW(tracker->editorAt(-1), OdError_InvalidIndex);
}

TEST_F(NoteTracker, ThroughTheRequestTheEditEndsOnceWithTheTypedText)
{
    const auto tracker = open(note());
    // The keys wait in a timer of zero delay, which fires once GetEdit() below processes events.
    // Sent directly, they would come before there is a request to take them.
    QTimer::singleShot(0, &view, [this] {
        for (const char* letter : {"O", "k"})
            pressKey(view, QChar(letter[0]).toUpper().unicode(), {}, letter);
        pressKey(view, Qt::Key_Return, Qt::ControlModifier);
        // The second Ctrl+Return comes when the first has already ended the edit; it must neither
        // end it again nor change the text.
        pressKey(view, Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_EQ(io()->GetEdit("Text", tracker.get()), LuResult::kNormal);
    EXPECT_EQ(contentsOf(m_entity), "{Ok}");
}

namespace {

/// A tracker of a pan in the middle of the edit, which tells of each event that it is shown for.
class PanProbe : public CLuTracker {
public:
    explicit PanProbe(std::function<void(const CLuHitTestInfo&)> shownFor) : m_shownFor(std::move(shownFor)) {}
    // Passes the hit on unchanged and draws nothing, so that the function given can look up which
    // document and request it came in.
    void Update(CLuTrackerContext*, CLuHitTestInfo* hit) override { m_shownFor(*hit); }

private:
    std::function<void(const CLuHitTestInfo&)> m_shownFor;
};

} // namespace

/// A middle-button press over the drawing while the note is edited pans the view of the note's drawing, in a wait
/// of its own inside the edit, also while another drawing is the active one; when the pan ends, the edit goes on with
/// the text it had. Other presses pan nothing.
TEST_F(NoteTracker, AMiddleButtonPressOverTheDrawingPansInsideTheEditWhichGoesOnAfterwards)
{
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    for (const bool anotherActive : {false, true}) {
        SCOPED_TRACE(anotherActive ? "another drawing is active" : "the note's drawing is active");
        // The request that the edit waits in. It stays null until the timer's function reads it,
        // as it does not exist before GetEdit() is called.
        const CLuRequest* edit = nullptr;
        std::vector<CLuDocument*> pannedIn;
        // For each event shown to the pan's tracker, the kind of request running at that moment
        // and whether it was the edit's own.
        std::vector<std::pair<CLuRequest::Kind, bool>> shownIn;
        std::vector<CLuDocument*> shownInDrawings;
        // Stands in for the trackers that the program would supply for a pan, and notes which
        // drawing they were asked for. It refers to locals of this round, hence the reset of the
        // services after the edit.
        CLuNoteEditorTracker::SetServices({.panTrackers = [&](CLuDocument* panned) {
            pannedIn.push_back(panned);
            std::vector<std::unique_ptr<CLuTracker>> trackers;
            trackers.push_back(std::make_unique<PanProbe>([&](const CLuHitTestInfo& hit) {
                shownInDrawings.push_back(hit.GetDocument());
                // The document need not have a request at that moment; then there is nothing to
                // record.
                if (const CLuRequest* request = hit.GetDocument()->GetUserIO()->GetRequest())
                    shownIn.emplace_back(request->kind, request == edit);
            }));
            return trackers;
        }});
        const auto tracker = open(note());
        // Activated before the edit waits, as leaving a drawing ends what waits in it; the note's drawing is active
        // again once the pan is over, so that the keys that follow reach the edit.
        CLuDocument* other = anotherActive ? documents.AddDocument(CLuDatabase::Create()) : nullptr;
        // The press goes through the input context of the note's document, which is not
        // necessarily the active one.
        const auto press = [this](Qt::MouseButton button) {
            const QMouseEvent event(QEvent::MouseButtonPress, {40, 30}, button, button, {});
            document->GetInputContext()->ProcessMouseEvent(event);
        };
        // A pan that waited in the active drawing in place of the note's would wait there for ever.
        QTimer giveUp;
        // The time limit of two seconds turns a wait in the wrong drawing into a failed check
        // instead of a test that hangs.
        giveUp.setSingleShot(true);
        giveUp.callOnTimeout([other] { other->GetInputQueue()->Push(CLuAnswer::Cancel()); });
        if (other)
            giveUp.start(2000);
        QTimer::singleShot(0, &view, [&] {
            type(*tracker, "ab");
            // Read inside the wait, when the request on top is still the edit's own and not yet
            // that of a pan.
            edit = io()->GetRequest();
            press(Qt::RightButton);
            press(Qt::LeftButton);
            EXPECT_TRUE(pannedIn.empty()) << "only the middle button pans";
            // The pan's wait ends at once here, as no answer comes; the edit beneath it goes on.
            press(Qt::MiddleButton);
            documents.ActivateDocument(document.get());
            // Typed after the pan, these letters show that the edit kept its text and its caret:
            // "ab" and "cd" come out as "{abcd}".
            type(*tracker, "cd");
            pressKey(view, Qt::Key_Return, Qt::ControlModifier);
        });
        EXPECT_EQ(io()->GetEdit("Text", tracker.get()), LuResult::kNormal);
        CLuNoteEditorTracker::SetServices({});
        if (other)
            documents.CloseDocument(other);

        // Exactly one entry: the left and the right press asked for no trackers, and the middle
        // one asked once, for the note's drawing.
        EXPECT_THAT(pannedIn, ElementsAre(document.get()));
        // Needed before the two checks below, which would both hold for an empty list.
        ASSERT_FALSE(shownIn.empty());
        EXPECT_TRUE(std::ranges::all_of(shownIn, [](const auto& shown) {
            return shown.first == CLuRequest::Kind::Tracked && !shown.second;
        })) << "the pan's trackers are shown in its own wait only";
        EXPECT_THAT(shownInDrawings, Each(document.get())) << "the pan's trackers are shown in the note's drawing";
        EXPECT_EQ(contentsOf(m_entity), "{abcd}");
    }
}

TEST_F(NoteTracker, TheEditorsDialogsAreTheNoteDialogs)
{
    const auto tracker = open(note("Text"));
    bool maskOn = false;
    bool useBackground = false;
    double offset = 1.5;
    OdCmColor color = OdCmColor::fromIndex(1);
    QString shown;
    {
        // Notes the class of the dialog while it exists, then rejects it, since the call below
        // does not return before the dialog is closed.
        const CLuModalResponder responder([&](QDialog& dialog) {
            shown = dialog.metaObject()->className();
            dialog.reject();
        });
        // The four values go in and come out by the same arguments. After a rejection the result
        // is 0, and the mask and the offset must be as they were.
        EXPECT_EQ(tracker->runBackgroundMaskDialog(maskOn, useBackground, offset, color), 0);
    }
    EXPECT_EQ(shown, "CLuDlgNoteBackgroundMask");
    EXPECT_FALSE(maskOn);
    EXPECT_DOUBLE_EQ(offset, 1.5);
    {
        // The first responder has ended with its block, so this one alone answers the stack
        // dialog.
        const CLuModalResponder responder([&](QDialog& dialog) {
            shown = dialog.metaObject()->className();
            dialog.reject();
        });
        EXPECT_EQ(tracker->runStackDialog(*tracker->getActiveEditor(), nullptr, false), 0);
    }
    EXPECT_EQ(shown, "CLuDlgNoteStack");
}

TEST_F(NoteTracker, CtrlFAndTheContextMenuInsertTheFieldChosenInTheFieldDialog)
{
    OdDbSummaryInfo info;
    info.author = "ada";
    info.title = "plan";
    oddbPutSummaryInfo(database(), info);
    const auto chooseAndAccept = [](const QString& name, const QString& format) {
        // Copies both strings into the function returned, as it runs later, when the arguments of
        // this call are gone.
        return [name, format](CLuDlgField& dialog) {
            // The lists are worked through in order: the type is looked up after the category is
            // chosen, and the format after the type.
            for (const auto& [list, text] : {std::pair("tvCategory", QString("Document")), std::pair("tvType", name),
                                             std::pair("tvFormat", format)}) {
                const QTableView& view = *dialog.findChild<QTableView*>(list);
                // By default match() stops at the first hit and compares beginnings. A size of 1
                // thus means that an entry was found, not that there is no other.
                const QModelIndexList found = view.model()->match(view.model()->index(0, 0), Qt::DisplayRole, text);
                ASSERT_EQ(found.size(), 1) << text.toStdString();
                view.selectionModel()->setCurrentIndex(found.first(),
                                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            }
            dialog.accept();
        };
    };
    DialogAnswers answers;
    // The answers are meant for the dialogs in the order of their opening: the author for Ctrl+F,
    // the title for the menu.
    answers.operate<CLuDlgField>(chooseAndAccept("Author", "Upper case"));
    answers.operate<CLuDlgField>(chooseAndAccept("Title", "Title case"));

    const auto tracker = open(note());
    tracker->executeShortcut(QKeySequence("Ctrl+F"));
    EXPECT_THAT(linesOf(*tracker->getActiveEditor()), ElementsAre("ADA"));

    const std::unique_ptr<QMenu> menu(tracker->buildContextMenu());
    const QList<QAction*> actions = menu->actions();
    // The menu entry is found by the text the user sees, so renaming it has to be followed here.
    const auto insert = std::find_if(actions.begin(), actions.end(),
                                     [](const QAction* action) { return action->text() == "Insert Field..."; });
    ASSERT_NE(insert, actions.end());
    (*insert)->trigger();
    // The second field goes in behind the first, where the caret stood: "ada" in upper case, then
    // "plan" in title case.
    EXPECT_THAT(linesOf(*tracker->getActiveEditor()), ElementsAre("ADAPlan"));
}

TEST_F(NoteTracker, TheCaretOfANoteStandsStillWhileATextBoxOfTheToolBarHasTheKeys)
{
    const auto single = [] {
        const OdDbTextPtr text = odNew<OdDbText>();
        text->setHeight(2.5);
        return OdDbEntityPtr(text);
    };
    // Mode, entity, and whether the caret is to stand still: in a note it does, in a single-line
    // text it goes on blinking.
    const std::tuple<int, OdDbEntityPtr, bool> modes[] = {{1, note(), true}, {0, single(), false}};
    for (const auto& [mode, entity, steady] : modes) {
        const auto tracker = open(entity, mode);
        ASSERT_NE(tracker->formattingToolbar(), nullptr) << mode;
        const CLuNoteMarker& caret = *tracker->getActiveEditor()->m_marker;
        tracker->formattingToolbar()->setToolbarControlsFocussed(true);
        std::vector<bool> shown;
        for (int blink = 0; blink < 3; ++blink) {
            // A timer event with the caret's own timer id is one blink, so that the test need not
            // wait for the real timer.
            QTimerEvent event(caret.m_timerId);
            send(*tracker, event);
            shown.push_back(caret.m_blinkOn);
        }
        // The single-line caret starts out shown and turns over with each event, hence off, on,
        // off. The note's stays on all three times.
        const std::vector<bool> expected = steady ? std::vector{true, true, true} : std::vector{false, true, false};
        EXPECT_EQ(shown, expected) << mode;
    }
}

/// The tool bar's undo and redo buttons learn what the editor can take back as the caret blinks, however the text
/// changed: a key typed into the drawing reaches the editor and not the bar.
TEST_F(NoteTracker, TheToolBarsUndoAndRedoButtonsFollowTheEditorAsTheCaretBlinks)
{
    const auto single = [] {
        const OdDbTextPtr text = odNew<OdDbText>();
        text->setHeight(2.5);
        return OdDbEntityPtr(text);
    };
    for (const auto& [mode, entity] : {std::pair(1, note()), std::pair(0, single())}) {
        const auto tracker = open(entity, mode);
        ASSERT_NE(tracker->formattingToolbar(), nullptr) << mode;
        const auto* undo = tracker->formattingToolbar()->findChild<QAbstractButton*>("btnUndo");
        const auto* redo = tracker->formattingToolbar()->findChild<QAbstractButton*>("btnRedo");
        ASSERT_TRUE(undo && redo) << mode;
        // Makes the caret blink once and only then reads the two buttons, as it is the blink that
        // brings them up to date. The pair is undo first, then redo.
        const auto blink = [&] {
            QTimerEvent event(tracker->getActiveEditor()->m_marker->m_timerId);
            send(*tracker, event);
            return std::pair(undo->isEnabled(), redo->isEnabled());
        };
        EXPECT_EQ(blink(), std::pair(false, false)) << mode;
        type(*tracker, "ab");
        EXPECT_EQ(blink(), std::pair(true, false)) << mode;
        key(*tracker, Qt::Key_Z, Qt::ControlModifier);
        // One Ctrl+Z takes "ab" back whole, so there is nothing left to undo and something to
        // redo.
        EXPECT_EQ(blink(), std::pair(false, true)) << mode;
        key(*tracker, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(blink(), std::pair(true, false)) << mode;
    }
}

TEST_F(NoteTracker, RemovingAllFormattingTakesTheListAndSpacingTooAndOneUndoGivesThemBack)
{
    const auto tracker = open(note("One\\PTwo"));
    CLuNoteEditor& editor = *tracker->getActiveEditor();
    editor.selectAll();
    editor.setList(20, false);
    editor.setLineSpacing(3, 2.0, true);
    // Closes the step of the preparation. Without it the Undo below could take back the list and
    // the spacing along with their removal.
    editor.IncrementUndoGroupNum();
    editor.selectAll();
    // Makes sure that there is something to remove, or the checks after the removal would hold
    // without it.
    ASSERT_EQ(editor.lineAt(1)->m_listType, 20);
    ASSERT_NE(editor.lineAt(1)->lineSpacingType(), kLineSpacingNone);

    tracker->updateStyles(CLuNoteEditor::kRemoveAllFormatting);
    EXPECT_EQ(editor.lineAt(1)->m_listType, CLuNoteLine::kNoList);
    EXPECT_EQ(editor.lineAt(1)->lineSpacingType(), kLineSpacingNone);
    // A single call has to bring back both the list and the line spacing, though two kinds of
    // formatting were taken away.
    editor.Undo();
    EXPECT_EQ(editor.lineAt(1)->m_listType, 20);
    EXPECT_NE(editor.lineAt(1)->lineSpacingType(), kLineSpacingNone);
}

// A note only looked at keeps the height of its frame; one changed by its format alone is fitted to its text.
TEST_F(NoteTracker, ANoteChangedOnlyInItsFormatIsFittedToItsTextAsAnyEditedNote)
{
    const OdDbEntityPtr entity = note("a\\Pb");
    // Far more than two lines of 2.5 high text need, so that fitting the frame to the text shows
    // as a smaller height.
    OdDbMText::cast(entity)->setHeight(20);
    const auto tracker = open(entity);
    tracker->getActiveEditor()->selectAll();
    // The change of case is the only change; no key is typed, so the editor must count formatting
    // as an edit.
    tracker->updateStyles(CLuNoteEditor::kUpperCase);
    tracker->close();
    EXPECT_EQ(contentsOf(entity), "{A\\PB}");
    EXPECT_LT(OdDbMText::cast(entity)->height(), 20);
}

TEST_F(NoteTracker, AHeightChosenForAnEmptySingleLineTextIsOneUndoStep)
{
    const OdDbTextPtr text = odNew<OdDbText>();
    text->setHeight(2.5);
    const auto tracker = open(text, 0);
    CLuNoteEditor& editor = *tracker->getActiveEditor();
    // The text is empty and has no glyph to carry a height. Style 1 holds the one that the next
    // typed character would take.
    OdGiTextStyle taller = editor.styleAt(1);
    taller.setTextSize(5);
    tracker->updateStyleSimpleNote(taller, CLuNoteEditor::kTextHeight);
    ASSERT_DOUBLE_EQ(editor.styleAt(1).textSize(), 5);
    // One Undo must be enough, though the change touched a style and not any text.
    editor.Undo();
    EXPECT_DOUBLE_EQ(editor.styleAt(1).textSize(), 2.5) << "the text to be typed has its height back";
}

TEST_F(NoteTracker, ASingleLineTextChangesAsAWholeAndKeepsTheSelection)
{
    const OdDbTextPtr text = odNew<OdDbText>();
    text->setHeight(2.5);
    text->setTextString("abcd");
    const auto tracker = open(text, 0);
    CLuNoteEditor& editor = *tracker->getActiveEditor();
    // The order is start glyph, start line, end glyph, end line, as in GetSel() below. Only the
    // "b" is selected.
    editor.SetSel(1, 0, 2, 0);
    tracker->updateStyleSimpleNote(CLuNoteEditor::kUpperCase);
    // All four letters change, not just the selected one, as a single-line text has one format
    // throughout.
    EXPECT_THAT(linesOf(editor), ElementsAre("ABCD"));
    int startGlyph = 0;
    int startLine = 0;
    int endGlyph = 0;
    int endLine = 0;
    editor.GetSel(startGlyph, startLine, endGlyph, endLine);
    // The selection must still be the one letter, although the command reached the whole text.
    EXPECT_EQ(std::tuple(startGlyph, startLine, endGlyph, endLine), std::tuple(1, 0, 2, 0));
}

TEST_F(NoteTracker, ATextTakenOffFitOrAlignGetsItsOwnWidthTurnAndHeightBackOnlyWhenAccepted)
{
    const struct {
        const char* name;
        OdDb::TextHorzMode mode;
        int attachment;
    } cases[] = {
        {"fit", OdDb::kTextFit, CLuNoteEditor::kFit},
        {"align", OdDb::kTextAlign, CLuNoteEditor::kAligned},
    };
    for (const auto& c : cases) {
        // Typed on afterwards, the text takes the width that the glyphs have.
        for (const auto& [accepted, typedOn] :
             {std::pair{true, false}, std::pair{false, false}, std::pair{true, true}}) {
            SCOPED_TRACE(std::string(c.name) + (accepted ? " accepted" : " cancelled") + (typedOn ? " typed on" : ""));
            const OdDbTextPtr text = odNew<OdDbText>();
            text->setHeight(2.5);
            text->setTextString("abcd");
            text->setHorizontalMode(c.mode);
            text->setAlignmentPoint(OdGePoint3d(20, 5, 0));
            // Works out turn and width from the two points. The position stays at the origin and
            // the other point is at (20, 5), which gives a turn of atan(5 / 20), about 0.245,
            // above the 0.1 asserted below.
            text->adjustAlignment(nullptr);
            const double widthFactor = text->widthFactor();
            const double rotation = text->rotation();
            const double height = text->height();
            ASSERT_GT(rotation, 0.1);
            const auto tracker = open(text, 0);
            // The move off Fit or Align happens in the editor first; whether the text itself keeps
            // it is settled by close() or reject().
            tracker->updateAlignment(CLuNoteEditor::kTopLeft, 0.0, 0.0);
            if (typedOn) {
                key(*tracker, Qt::Key_End);
                type(*tracker, "ef");
            }
            if (accepted) {
                tracker->close();
                // Without Fit or Align nothing is left that stretches or turns the text, so the
                // width factor is 1 and the rotation 0, while the height stays.
                EXPECT_DOUBLE_EQ(text->widthFactor(), 1.0);
                EXPECT_DOUBLE_EQ(text->rotation(), 0.0);
                EXPECT_DOUBLE_EQ(text->height(), height);
            } else {
                tracker->reject();
                EXPECT_DOUBLE_EQ(text->widthFactor(), widthFactor);
                EXPECT_DOUBLE_EQ(text->rotation(), rotation);
                EXPECT_DOUBLE_EQ(text->height(), height);
                // After a cancelled edit the text is still in its old mode with the values worked
                // out for it.
                EXPECT_EQ(text->horizontalMode(), c.mode);
            }
        }
    }
}

TEST_F(NoteTracker, UndoPutsATextTakenOffFitOrAlignBackWithItsTurnAndWidth)
{
    for (const auto& [mode, attachment] : {std::pair{OdDb::kTextFit, int(CLuNoteEditor::kFit)},
                                           std::pair{OdDb::kTextAlign, int(CLuNoteEditor::kAligned)}}) {
        // Off it to the left or to the middle, which moves the Text's points.
        for (const auto& [away, redone] :
             {std::pair{int(CLuNoteEditor::kTopLeft), false}, std::pair{int(CLuNoteEditor::kMiddleCenter), false},
              std::pair{int(CLuNoteEditor::kTopLeft), true}}) {
            SCOPED_TRACE(std::to_string(attachment) + " to " + std::to_string(away) + (redone ? " redone" : " undone"));
            const OdDbTextPtr text = odNew<OdDbText>();
            text->setHeight(2.5);
            text->setTextString("abcd");
            text->setHorizontalMode(mode);
            // A position off the origin, so that points put back wrongly would show. The turn is
            // now atan((5 - 1) / (20 - 2)), about 0.219.
            text->setPosition(OdGePoint3d(2, 1, 0));
            text->setAlignmentPoint(OdGePoint3d(20, 5, 0));
            text->adjustAlignment(nullptr);
            const double widthFactor = text->widthFactor();
            const double rotation = text->rotation();
            const auto tracker = open(text, 0);
            tracker->updateAlignment(away, 0.0, 0.0);
            CLuNoteEditor& editor = *tracker->getActiveEditor();
            editor.Undo();
            // Checked before a Redo, which would change the attachment once more.
            EXPECT_EQ(editor.m_attachment, attachment);
            if (redone)
                editor.Redo();
            tracker->close();
            EXPECT_EQ(text->horizontalMode(), redone ? OdDb::kTextLeft : mode);
            // Compared within a small tolerance, as the values have been worked out again on the
            // way through the edit.
            EXPECT_NEAR(text->rotation(), redone ? 0.0 : rotation, 1e-9);
            EXPECT_NEAR(text->widthFactor(), redone ? 1.0 : widthFactor, 1e-9);
        }
    }
}

TEST_F(NoteTracker, EscapeAndKeysLetGoInABoxOfTheToolBarLeaveANoteBeingEdited)
{
    const auto tracker = open(note("Kept"));
    ASSERT_NE(tracker->formattingToolbar(), nullptr);
    CLuNoteEditor& editor = *tracker->getActiveEditor();
    tracker->formattingToolbar()->setToolbarControlsFocussed(true);
    int questions = 0;
    const CLuModalResponder responder([&](QDialog&) { ++questions; });

    const Outcome escaped = key(*tracker, Qt::Key_Escape);
    EXPECT_FALSE(escaped.usedUp) << "the box has the key";
    EXPECT_EQ(escaped.result, std::nullopt);
    EXPECT_EQ(reported(*tracker), std::nullopt) << "the edit goes on";
    EXPECT_EQ(questions, 0);

    // Puts the editor into the state of a Shift selection begun at the start of the text, without
    // sending the press.
    editor.m_shiftDown = true;
    editor.m_shiftAnchorGlyph = editor.m_shiftAnchorLine = 0;
    QKeyEvent shift(QEvent::KeyRelease, Qt::Key_Shift, {});
    // While a box has the keys, the release is left to it and the editor's state must stay. The
    // same event sent again below, after the focus is given back, does end it.
    EXPECT_FALSE(send(*tracker, shift).usedUp);
    EXPECT_TRUE(editor.m_shiftDown) << "the editor's selection anchor is not the box's";
    EXPECT_EQ(editor.m_shiftAnchorGlyph, 0);

    tracker->formattingToolbar()->setToolbarControlsFocussed(false);
    EXPECT_TRUE(send(*tracker, shift).usedUp);
    EXPECT_FALSE(editor.m_shiftDown);
    // With the keys back at the text, Escape ends the edit at once and as cancelled, since the
    // text was not changed.
    EXPECT_EQ(key(*tracker, Qt::Key_Escape).result, LuResult::kCancel);
}

// Shift held for a selection and let go in a box of the tool bar, or in one of the editor's windows, is let go for
// the text too: the next key or click there says so. The height chosen in the box then reaches the selection, and the
// arrows move the caret without selecting. Shift pressed in the box and held into the text selects from the caret.
TEST_F(NoteTracker, ShiftLetGoWhereTheEditorDoesNotHearItIsNoLongerHeldForTheText)
{
    QWidget findDialog;
    findDialog.setObjectName("NoteFindReplaceDialog");
    const struct {
        const char* name;
        bool inBox;
    } lettingGo[] = {{"a box of the tool bar", true}, {"a window of the editor", false}};
    for (const auto& where : lettingGo) {
        const auto tracker = open(note("abcdef"));
        CLuNoteEditor& editor = *tracker->getActiveEditor();
        CLuDlgToolbar& toolbar = *tracker->formattingToolbar();
        // In the first row the release goes to the tool bar while its boxes have the focus; in the
        // second to a window known to the tracker by its name, with the focus flag off.
        QObject* elsewhere = where.inBox ? static_cast<QObject*>(&toolbar) : &findDialog;
        key(*tracker, Qt::Key_Shift, Qt::ShiftModifier);
        key(*tracker, Qt::Key_Left, Qt::ShiftModifier);
        // Two steps left from the end of "abcdef" select the "ef", glyphs 4 and 5.
        key(*tracker, Qt::Key_Left, Qt::ShiftModifier);
        ASSERT_TRUE(editor.hasSelection()) << where.name;

        toolbar.setToolbarControlsFocussed(where.inBox);
        // The release itself still carries the Shift modifier, so it does not say that Shift is
        // up. That is told by the next event without the modifier.
        QKeyEvent letGo(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
        EXPECT_FALSE(send(*tracker, letGo, elsewhere).usedUp) << where.name;
        // The Return in the other window has no modifier. From it the tracker can tell that Shift
        // is no longer held, although the editor did not get the release.
        key(*tracker, Qt::Key_Return, {}, "\r", elsewhere);
        toolbar.setToolbarControlsFocussed(false);
        OdGiTextStyle taller = editor.getCurrentOdGiTextStyle();
        taller.setTextSize(5);
        tracker->updateStyles(taller, CLuNoteEditor::kTextHeight);
        editor.UnwrapLine(false);
        std::vector<double> sizes;
        for (const CLuNoteGlyphPtr& glyph : editor.lineAt(0)->m_glyphs)
            sizes.push_back(glyph->m_textStyle.textSize());
        EXPECT_THAT(sizes, ElementsAre(2.5, 2.5, 2.5, 2.5, 5, 5)) << where.name;

        // Left without Shift leaves the selection at its start.
        key(*tracker, Qt::Key_Left);
        EXPECT_FALSE(editor.hasSelection()) << where.name;
        EXPECT_EQ(editor.m_cursor.glyph(), 4) << where.name;

        key(*tracker, Qt::Key_Shift, Qt::ShiftModifier, {}, elsewhere);
        // Shift was pressed elsewhere, but the arrow carries it. The selection must start at the
        // caret, glyph 4, and not at the anchor of the earlier one.
        key(*tracker, Qt::Key_Left, Qt::ShiftModifier);
        int startGlyph = 0;
        int startLine = 0;
        int endGlyph = 0;
        int endLine = 0;
        editor.GetSel(startGlyph, startLine, endGlyph, endLine);
        // The start is the anchor and the end the caret, so a selection made leftwards comes out
        // as 4 to 3, not sorted.
        EXPECT_THAT(std::vector({startGlyph, startLine, endGlyph, endLine}), ElementsAre(4, 0, 3, 0)) << where.name;
    }
}

// Shift let go in a box of the tool bar, and the height then chosen there with the mouse alone: the click says that
// Shift is up, so the height reaches the selection. A click with Shift still held keeps the selection being made, which
// is formatted only once it is done.
TEST_F(NoteTracker, AClickInTheToolBarAfterShiftWasLetGoThereLetsTheHeightChosenReachTheSelection)
{
    const struct {
        Qt::KeyboardModifiers held;
        // The sizes expected of the six glyphs: 5 for the selected "ef" if the click came without
        // Shift, and 2.5 throughout if Shift was held.
        std::vector<double> sizes;
    } rows[] = {{Qt::NoModifier, {2.5, 2.5, 2.5, 2.5, 5, 5}}, {Qt::ShiftModifier, {2.5, 2.5, 2.5, 2.5, 2.5, 2.5}}};
    for (const auto& row : rows) {
        const auto tracker = open(note("abcdef"));
        CLuNoteEditor& editor = *tracker->getActiveEditor();
        CLuDlgToolbar& toolbar = *tracker->formattingToolbar();
        key(*tracker, Qt::Key_Shift, Qt::ShiftModifier);
        key(*tracker, Qt::Key_Left, Qt::ShiftModifier);
        key(*tracker, Qt::Key_Left, Qt::ShiftModifier);
        ASSERT_TRUE(editor.hasSelection());

        toolbar.setToolbarControlsFocussed(true);
        // Again a release that still carries the modifier, so the click that follows is the first
        // event to tell how Shift stands.
        QKeyEvent letGo(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
        send(*tracker, letGo, &toolbar);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // A release names the button but no longer has it among those held down, hence the
            // different set for the two events.
            QMouseEvent click(type, QPointF(4, 4), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, row.held);
            EXPECT_FALSE(send(*tracker, click, &toolbar).usedUp) << "the click is the box's";
        }
        toolbar.setToolbarControlsFocussed(false);
        OdGiTextStyle taller = editor.getCurrentOdGiTextStyle();
        taller.setTextSize(5);
        tracker->updateStyles(taller, CLuNoteEditor::kTextHeight);
        editor.UnwrapLine(false);
        std::vector<double> sizes;
        for (const CLuNoteGlyphPtr& glyph : editor.lineAt(0)->m_glyphs)
            sizes.push_back(glyph->m_textStyle.textSize());
        EXPECT_EQ(sizes, row.sizes) << "Shift " << (row.held ? "held" : "up") << " in the click";
    }
}

// Unlike in a note, Escape in a box of this bar ends the edit at once, and the focus flag is
// cleared with it.
TEST_F(NoteTracker, EscapeInABoxOfTheSingleLineToolBarEndsTheEditAndGivesTheKeysBack)
{
    const OdDbTextPtr text = odNew<OdDbText>();
    text->setHeight(2.5);
    text->setTextString("Kept");
    const auto tracker = open(text, 0);
    ASSERT_NE(tracker->formattingToolbar(), nullptr);
    tracker->formattingToolbar()->setToolbarControlsFocussed(true);
    EXPECT_EQ(key(*tracker, Qt::Key_Escape).result, LuResult::kCancel);
    EXPECT_FALSE(tracker->formattingToolbar()->getToolbarControlsFocussed());
    EXPECT_EQ(text->textString(), "Kept");
}

TEST_F(NoteTracker, ASuggestionThatFailsToGoInLeavesAutoCapsAsItWas)
{
    /// Fails as the suggested word's glyphs are made.
    class HostFailingOnGlyphs : public TestNoteHost {
    public:
        // Throwing here breaks the insertion off half-way, when the editor has begun to change its
        // settings or its text.
        bool isHebrewSupportEnabled() const override { throw OdError(eNotApplicable); }
    };
    const auto tracker = open(note("teh"));
    CLuNoteEditor& editor = *tracker->getActiveEditor();
    editor.m_settings.autoCaps = true;
    editor.m_spellLine = 0;
    editor.m_spellFirstGlyph = 0;
    editor.m_spellEndGlyph = 3;
    HostFailingOnGlyphs failing;
    // The editor's host is kept and must be put back: `failing` is declared after the tracker, so
    // it is destroyed first, and the editor would be left with a dangling pointer.
    ILuNoteEditorHost* const host = editor.m_tracker;
    editor.m_tracker = &failing;
    EXPECT_THROW(tracker->slot_suggestion("the"), OdError);
    editor.m_tracker = host;
    EXPECT_TRUE(editor.m_settings.autoCaps);
}
// A note without lists loses no label, so nothing of the selection may be given up: its last character and paragraph
// lose their formatting too.
TEST_F(NoteTracker, RemovingTheFormattingOfAWholeNoteReachesItsLastCharacterAndParagraph)
{
    // Where only the paragraph formatting goes, the character heights stay and are written
    // relative to the running height: \H2x for "ab", then \H0.5x to come back to the first height,
    // as 2 * 0.5 = 1. The indents of \pxi are gone in both cases.
    const struct {
        const char* contents;
        bool all; ///< Else the paragraph formatting alone.
        const char* written;
    } rows[] = {
        {"c{\\H2x;ab}", true, "{cab}"},
        {"c{\\H2x;ab}\\P\\pxi1;d", true, "{cab\\Pd}"},
        {"\\pxi1,l2;x\\P{\\H2x;y}", true, "{x\\Py}"},
        {"c{\\H2x;ab}\\P\\pxi1;d", false, "{c\\H2x;ab\\H0.5x;\\Pd}"},
        {"\\pxi1,l2;x\\P{\\H2x;y}", false, "{x\\P\\H2x;y}"},
    };
    for (const auto& [contents, all, written] : rows) {
        const OdDbEntityPtr entity = note(contents);
        const auto tracker = open(entity);
        tracker->getActiveEditor()->selectAll();
        if (all)
            tracker->onRemoveAllFormatting();
        else
            tracker->onRemoveParagraphFormatting();
        // The entity gets the new contents on closing, so the check has to wait for it.
        tracker->close();
        EXPECT_EQ(contentsOf(entity).toStdString(), written) << contents << (all ? " all" : " paragraphs");
    }
}

// Shift held down keeps the anchor of the selection it makes. Text that goes while it is held, by a deletion or an
// Undo, may take the anchor's line with it: the selection then goes on from the caret, and what is typed over it
// replaces it within the lines that are left.
TEST_F(NoteTracker, TextThatGoesWhileShiftIsHeldLeavesNoSelectionPastTheLines)
{
    const struct {
        const char* name;
        int code;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        /// Shift+Left from the caret selects the letter before it, which the typed one replaces.
        const char* after;
    } takeAway[] = {
        {"a deletion", Qt::Key_Backspace, Qt::ShiftModifier, "\b", "N"},
        {"an undo", Qt::Key_Z, Qt::ControlModifier, "z", "onN"},
    };
    for (const auto& step : takeAway) {
        const auto tracker = open(note("one"));
        CLuNoteEditor& editor = *tracker->getActiveEditor();
        key(*tracker, Qt::Key_Return, {}, "\r");
        type(*tracker, "u");
        ASSERT_EQ(editor.lineCount(), 2) << step.name;
        key(*tracker, Qt::Key_Shift, Qt::ShiftModifier);
        // Selects upwards from the second line, so that the anchor stands on the line that is
        // about to go.
        key(*tracker, Qt::Key_Up, Qt::ShiftModifier);
        key(*tracker, step.code, step.modifiers, step.text);
        ASSERT_EQ(editor.lineCount(), 1) << step.name;

        key(*tracker, Qt::Key_Left, Qt::ShiftModifier);
        EXPECT_TRUE(editor.isValidSelection()) << step.name;
        // Typing over the selection is what would reach for a line that is gone, hence the check
        // that nothing is thrown.
        EXPECT_NO_THROW(key(*tracker, Qt::Key_N, Qt::ShiftModifier, "N")) << step.name;
        EXPECT_EQ(editor.lineCount(), 1) << step.name;
        EXPECT_THAT(linesOf(editor), ElementsAre(step.after)) << step.name;
    }
}

// The anchor of a Shift selection on the first line moves to the caret too when the selected text goes: the next
// Shift+Left selects from where the text now ends, not from past it.
TEST_F(NoteTracker, ShiftHeldOnTheFirstLineSelectsOnFromTheCaretAfterTheSelectionIsDeleted)
{
    const auto tracker = open(note("one two"));
    CLuNoteEditor& editor = *tracker->getActiveEditor();
    key(*tracker, Qt::Key_End, {});
    key(*tracker, Qt::Key_Shift, Qt::ShiftModifier);
    // Three steps left from the end select "two", with the anchor at glyph 7, beyond the four
    // glyphs that remain after the deletion.
    for (int letter = 0; letter < 3; ++letter)
        key(*tracker, Qt::Key_Left, Qt::ShiftModifier);
    key(*tracker, Qt::Key_Backspace, Qt::ShiftModifier, "\b");
    ASSERT_THAT(linesOf(editor), ElementsAre("one "));

    key(*tracker, Qt::Key_Left, Qt::ShiftModifier);
    // Typed over the selection, the N takes the place of the blank. Had nothing been selected, the
    // blank would still stand before it.
    key(*tracker, Qt::Key_N, Qt::ShiftModifier, "N");
    EXPECT_THAT(linesOf(editor), ElementsAre("oneN")) << "the blank before the caret was selected";
}

// Shift held while the tool bar's Undo is clicked: the Undo joins the note's wrapped lines into paragraphs while it
// takes text back, and wraps them again after, so that a place kept across it would name another glyph, or none. The
// selection that Shift goes on making starts at the caret as the Undo leaves it.
TEST_F(NoteTracker, ShiftHeldAcrossAnUndoOfTheToolBarSelectsOnFromTheCaretInAWrappedNote)
{
    const OdDbMTextPtr narrow = odNew<OdDbMText>();
    narrow->setTextHeight(2.5);
    narrow->setWidth(12);
    narrow->setContents("aaaa bbbb cccc dddd");
    const auto tracker = open(narrow);
    CLuNoteEditor& editor = *tracker->getActiveEditor();
    // How many lines the text makes depends on the font, so the number is read and not assumed.
    const int wrapped = editor.lineCount();
    ASSERT_GT(wrapped, 2);
    key(*tracker, Qt::Key_Return, {}, "\r");
    type(*tracker, "u");
    // Return and the letter add one short paragraph on a line of its own below the wrapped one.
    ASSERT_EQ(editor.lineCount(), wrapped + 1);

    key(*tracker, Qt::Key_Shift, Qt::ShiftModifier);
    // The letter goes, the last paragraph stays empty. A place kept in the joined paragraphs, the start of the second
    // one, would be the start of the second wrapped line once they wrap again.
    tracker->formattingToolbar()->clicked_undo();
    ASSERT_EQ(editor.lineCount(), wrapped + 1);
    // The caret is at the start of the empty last paragraph, so one step left selects the break
    // before it.
    key(*tracker, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_TRUE(editor.isValidSelection());
    // The N replaces that break, which joins the empty paragraph to the first one.
    key(*tracker, Qt::Key_N, Qt::ShiftModifier, "N");
    // Joins the wrapped lines, so that the text can be compared as one line wherever it wraps.
    editor.UnwrapLine(false);
    EXPECT_THAT(linesOf(editor), ElementsAre("aaaa bbbb cccc ddddN")) << "the paragraph's break alone was selected";
}
