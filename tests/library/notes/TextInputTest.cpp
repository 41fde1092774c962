/*
 * Drives the note editor's tracker through its event filter and checks the text in the editor or
 * in the entity. One fixture opens a multi-line note for compositions, keys and drops; the other
 * opens a single-line text and follows the row of editors that presses beside it start. Both
 * register a widget of their own as the document's view before they build the tracker, and destroy
 * the tracker before they take the widget away. Typed text shows in the editor at once, but
 * reaches the entity only when the edit is written, as by close(), recur() or the commit event.
 */
#include "NoteTestSupport.h"

#include "kernel/core/LuEvent.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/trackers/LuTrackerLayer.h"
#include "kernel/views/LuView.h"
#include "notes/LuNoteEditorTracker.h"
#include "notes/TextEdit.h"
#include "notes/toolbars/LuDlgToolbar.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/sdk/Matchers.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>

namespace {

/// A note open in the tracker, whose events reach it as the host hands them on: those for the hidden text edit too.
class TextInput : public NoteEditorTest, public QObject {
protected:
    TextInput()
    {
        document->SetViewWidget(&view);
        GetLuSystemServices()->GetPreferences()->Write("editor_data", "ruler", nullptr);
        const OdDbMTextPtr mtext = odNew<OdDbMText>();
        mtext->setTextHeight(2.5);
        mtext->setWidth(60);
        mtext->setContents("Ab");
        m_entity = mtext;
        tracker = std::make_unique<CLuNoteEditorTracker>(m_entity, 1, OdGePlane(), false, 0);
        caretToEnd(*tracker);
        QCoreApplication::instance()->installEventFilter(this);
    }
    // The filter comes off first, so no event is handed to a tracker that is being destroyed, and
    // the view is unregistered only after the tracker is gone.
    ~TextInput() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        tracker.reset();
        document->SetViewWidget(nullptr);
    }

    // Installed on the application, this sees the events of all its objects, so it picks out input
    // method events for the hidden edit and lets the rest pass. What compose() sends to the view
    // and the tracker hands to its hidden edit comes back to the tracker here. Returning true ends
    // the delivery.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!tracker || watched != tracker->hiddenTextEdit() || event->type() != QEvent::InputMethod)
            return false;
        bool handled = false;
        OdResBufPtr result;
        return tracker->eventFilter(watched, event, &handled, result);
    }

    /// A composition step of the input method, as the view receives it.
    bool compose(const QString& preEdit, const QString& commit = {})
    {
        // Each step carries the whole open word, not just what was added: "k", then "ka". The
        // commit string is text that is now final, and preEdit is then the next open word. With
        // both empty the composition is given up.
        QInputMethodEvent event(preEdit, {});
        event.setCommitString(commit);
        return send(event);
    }
    // Returns whether the tracker kept the event from its target. Tests that need the handled flag
    // or the result call the filter themselves.
    bool send(QEvent& event, QObject* watched = nullptr)
    {
        bool handled = false;
        OdResBufPtr result;
        return tracker->eventFilter(watched ? watched : &view, &event, &handled, result);
    }
    CLuNoteEditor& editor() const { return *tracker->getActiveEditor(); }
    // Puts each glyph still being composed in brackets of its own, so "Ab" with "ka" open reads
    // "Ab[k][a]". Lines are joined without a separator.
    QString text() const
    {
        QString all;
        for (int line = 0; line < editor().lineCount(); ++line) {
            for (const CLuNoteGlyphPtr& glyph : editor().lineAt(line)->m_glyphs)
                all += glyph->m_isPreEdit ? "[" + glyph->m_text + "]" : glyph->m_text;
        }
        return all;
    }
    // Ends the edit, so it is the last step of a test. A word still being composed has to be
    // committed first, because close() does nothing while one is open.
    QString written()
    {
        tracker->close();
        return OdDbMText::cast(m_entity)->contents();
    }

    QWidget view;
    OdDbEntityPtr m_entity;
    std::unique_ptr<CLuNoteEditorTracker> tracker;
};

TEST_F(TextInput, TheHiddenTextEditStaysHiddenAndIsNamedForTheDispatch)
{
    const CTextEdit* edit = tracker->hiddenTextEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->objectName(), "virtual-textedit");
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(edit->height(), edit->sizeHint().height());
    EXPECT_TRUE(view.testAttribute(Qt::WA_InputMethodEnabled));
}

TEST_F(TextInput, AComposedWordIsShownOpenThenCommittedAsTypedText)
{
    compose("k");
    compose("ka");
    EXPECT_EQ(text(), "Ab[k][a]");
    EXPECT_TRUE(editor().isAnyGlyphOpenInPreEdit());
    // While the word is composed the edit cannot be accepted, so the composition is not torn apart.
    tracker->close();
    // These are still the contents the entity began with, without the braces that a written edit
    // puts around them.
    EXPECT_EQ(OdDbMText::cast(m_entity)->contents(), "Ab");

    compose({}, "か");
    EXPECT_EQ(text(), "Abか");
    EXPECT_FALSE(editor().isAnyGlyphOpenInPreEdit());
    EXPECT_TRUE(tracker->hiddenTextEdit()->toPlainText().isEmpty());
    EXPECT_EQ(written(), QString("{Abか}"));
}

TEST_F(TextInput, ACommitThatStartsTheNextWordKeepsItOpen)
{
    compose("ab");
    // One event does both: "AB" takes the place of the open "ab", and "c" becomes the new open
    // word behind it.
    compose("c", "AB");
    EXPECT_EQ(text(), "AbAB[c]");
    compose({}, "C");
    EXPECT_EQ(written(), QString("{AbABC}"));
}

TEST_F(TextInput, KeysThatWouldTearAComposedWordApartAreSwallowedWhileItIsOpen)
{
    compose("ka");
    // Alt with X carries the text "x", so the check of the text after each key would also show a
    // letter that slipped in.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    } swallowed[] = {{Qt::Key_Home, {}, ""},
                     {Qt::Key_End, {}, ""},
                     {Qt::Key_F4, {}, ""},
                     {Qt::Key_Menu, {}, ""},
                     {Qt::Key_X, Qt::AltModifier, "x"}};
    for (const auto& each : swallowed) {
        SCOPED_TRACE(each.key);
        QKeyEvent press(QEvent::KeyPress, each.key, each.modifiers, each.text);
        EXPECT_TRUE(send(press));
        EXPECT_EQ(text(), "Ab[k][a]");
    }
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPoint(1, 1), Qt::LeftButton, Qt::LeftButton, {});
    EXPECT_TRUE(send(doubleClick));
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton, Qt::LeftButton, {});
    EXPECT_TRUE(send(press)) << "a press is swallowed too";
    // The middle button pans the view, which tears nothing apart.
    QMouseEvent middle(QEvent::MouseButtonPress, QPoint(1, 1), Qt::MiddleButton, Qt::MiddleButton, {});
    EXPECT_FALSE(send(middle));
    EXPECT_EQ(text(), "Ab[k][a]");
    // The composition is still alive after all of this: the commit replaces "ka", which gives
    // "AbX" and not "AbkaX".
    compose({}, "X");
    EXPECT_EQ(written(), QString("{AbX}"));
}

TEST_F(TextInput, AGivenUpCompositionLeavesTheTextAsBeforeWithoutAnUndoStep)
{
    const std::size_t records = editor().m_undoStack.size();
    // The first round sends "x" twice unchanged, the second grows from "x" to "xyz". The undo
    // records are compared after both, so a step left by either round would show.
    for (const QString& composed : {QString("x"), QString("xyz")}) {
        compose(composed.left(1));
        compose(composed);
        compose({});
        EXPECT_EQ(text(), "Ab") << composed.toStdString();
        EXPECT_FALSE(editor().isAnyGlyphOpenInPreEdit());
    }
    EXPECT_EQ(editor().m_undoStack.size(), records);
}

// Input ends from outside, as when the drawing's tab is left or the window closes, with a word still composed: the
// word is kept with the text, as when the focus leaves a text field; the edit ended as cancelled and dropped all.
TEST_F(TextInput, InputEndingWhileAWordIsComposedKeepsTheTextWithTheWord)
{
    compose("k");
    compose("ka");
    // An event type of the application's own, cast to fit QEvent. Unlike close(), it ends the edit
    // even with a word open, and "ka" is written as if it had been committed.
    QEvent ended(static_cast<QEvent::Type>(LuEvent::kCommitEdit));
    bool handled = false;
    OdResBufPtr result;
    tracker->eventFilter(&view, &ended, &handled, result);
    ASSERT_TRUE(handled);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->restype(), LuResult::kNormal) << "kept, as Enter keeps it";
    EXPECT_FALSE(editor().isAnyGlyphOpenInPreEdit());
    EXPECT_EQ(OdDbMText::cast(m_entity)->contents(), "{Abka}");
}

TEST_F(TextInput, ALetterThatReachesTheTextWhileAWordIsComposedTakesThePlaceOfTheComposedWord)
{
    compose("k");
    compose("ka");
    // A plain letter is not among the swallowed keys. It replaces the open "ka", so the text is
    // "Abz" and not "Abkaz".
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, "z");
    send(key);
    EXPECT_EQ(text(), "Abz");
}

TEST_F(TextInput, AKeyAfterACommittedCompositionGoesOnAfterIt)
{
    compose("q");
    compose({}, "Q");
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, "z");
    send(key);
    EXPECT_EQ(written(), QString("{AbQz}"));
}

TEST_F(TextInput, CompositionForAnotherWidgetNeverReachesIt)
{
    QWidget other;
    other.setObjectName("prompt");
    compose("a");
    // The composition that the hidden text edit did not hand on is dropped, not passed to the command line.
    tracker->setForwardInputMethod(false);
    QInputMethodEvent stray("zz", {});
    // True means the other widget does not get the event. As the open word is unchanged too, "zz"
    // has gone to neither of them.
    EXPECT_TRUE(send(stray, &other));
    EXPECT_EQ(text(), "Ab[a]");
}

/// A drop of the data at the view's centre.
bool drop(CLuNoteEditorTracker& tracker, QWidget& view, QMimeData& data, QEvent::Type type = QEvent::Drop)
{
    // In Qt the drag move event derives from the drop event and the drag enter event from the drag
    // move event, so one pointer holds any of the three. The event only points to the data, which
    // must outlive it.
    const QPoint centre = view.rect().center();
    std::unique_ptr<QDropEvent> event;
    if (type == QEvent::Drop)
        event = std::make_unique<QDropEvent>(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    else if (type == QEvent::DragMove)
        event = std::make_unique<QDragMoveEvent>(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    else
        event = std::make_unique<QDragEnterEvent>(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Cleared first, so that acceptance seen at the end can only have come from the tracker. That
    // flag is the answer here, not the return value of the filter.
    event->setAccepted(false);
    bool handled = false;
    OdResBufPtr result;
    tracker.eventFilter(&view, event.get(), &handled, result);
    return event->isAccepted();
}

TEST_F(TextInput, APressInTheViewTakesTheCompositionBackFromTheToolBarsHeightBox)
{
    QLineEdit* heightBox = tracker->formattingToolbar()->findChild<QComboBox*>("heightComboBox")->lineEdit();
    QMouseEvent intoBox(QEvent::MouseButtonPress, {2, 2}, Qt::LeftButton, Qt::LeftButton, {});
    // Sent through the application to the box itself, where send() would go straight to the
    // tracker's filter.
    QCoreApplication::sendEvent(heightBox, &intoBox);
    compose({}, "x");
    EXPECT_EQ(text(), "Ab") << "what is composed while the box has the keys is the box's";

    QMouseEvent intoView(QEvent::MouseButtonPress, {2, 2}, Qt::LeftButton, Qt::LeftButton, {});
    send(intoView);
    compose({}, "か");
    EXPECT_EQ(text(), "Abか");
}

TEST_F(TextInput, DragsCarryingTextOrRichTextAreAcceptedAndOthersNot)
{
    for (const QEvent::Type type : {QEvent::DragEnter, QEvent::DragMove}) {
        QMimeData text;
        text.setText("x");
        QMimeData rich;
        rich.setHtml("<b>x</b>");
        QMimeData picture;
        picture.setData("image/png", "PNG");
        EXPECT_TRUE(drop(*tracker, view, text, type));
        EXPECT_TRUE(drop(*tracker, view, rich, type));
        EXPECT_FALSE(drop(*tracker, view, picture, type));
    }
    QMimeData picture;
    picture.setData("image/png", "PNG");
    EXPECT_FALSE(drop(*tracker, view, picture));
    // Covers the drags as well: the four accepted steps, two kinds of data on entering and on
    // moving, must not insert anything before a drop.
    EXPECT_EQ(text(), "Ab");
}

TEST_F(TextInput, DroppedPlainTextGoesInAtTheCaretLineByLine)
{
    QMimeData data;
    data.setText("cd\nef");
    EXPECT_TRUE(drop(*tracker, view, data));
    // The constructor left the caret behind "Ab", so the first line joins it, and the line break
    // is written as the paragraph code \P.
    EXPECT_EQ(written(), QString("{Abcd\\Pef}"));
}

TEST_F(TextInput, RichTextFromAnotherProgramArrivesAsItsPlainText)
{
    QMimeData data;
    data.setHtml("<html><body><p><span style=\"font-size: 12pt\">Whole words</span></p></body></html>");
    // With plain text beside the markup, the plain text is taken whole. The next test leaves it
    // out and gets a single character.
    data.setText("Whole words");
    EXPECT_TRUE(drop(*tracker, view, data));
    EXPECT_EQ(written(), QString("{AbWhole words}"));
}

TEST_F(TextInput, RichTextAloneGivesItsFirstCharacterInItsFontAndSize)
{
    QMimeData data;
    data.setHtml("<span style=\"font-size: 12pt; font-family: \"Serif\">AB</span>");
    EXPECT_TRUE(drop(*tracker, view, data));
    // Of "AB" only the "A" goes in. It is the third glyph, at index 2, behind the "A" and "b" that
    // were there.
    ASSERT_EQ(text(), "AbA");
    const CLuNoteGlyph& dropped = *editor().lineAt(0)->m_glyphs[2];
    EXPECT_DOUBLE_EQ(dropped.m_textStyle.textSize(), 12);
    EXPECT_EQ(dropped.m_textStyle.ttfDescriptor().typeface(), "Serif");

    QMimeData bare;
    bare.setHtml("<p>\">Z</p>");
    drop(*tracker, view, bare);
    // "Z" follows the glyph dropped before, so it stands at index 3. Its markup names no size, and
    // the size of styleAt(0) is expected instead.
    const CLuNoteGlyph& plain = *editor().lineAt(0)->m_glyphs[3];
    EXPECT_EQ(plain.m_text, "Z");
    EXPECT_DOUBLE_EQ(plain.m_textStyle.textSize(), editor().styleAt(0).textSize());
}

} // namespace

namespace {

/// A new single-line text open in the tracker, as the single-line text command opens it.
class FurtherText : public NoteEditorTest {
protected:
    FurtherText() { document->SetViewWidget(&view); }
    ~FurtherText() override
    {
        tracker.reset();
        // open() may have left 0 or 1 here; 2 is put back so that the setting does not carry over.
        odSetVar(OdVar::DTEXTED, std::int16_t(2));
        document->SetViewWidget(nullptr);
    }
    // An empty text stands for a new one, any other for a text that exists already; the tests rely
    // on that difference. The setting is written before the tracker is built. The alignment point
    // lies 5 to the right of the position, which is the length that aligned and fitted text has to
    // keep.
    void open(const QString& text, int setting, OdDb::TextHorzMode horizontal = OdDb::kTextLeft,
              OdDb::TextVertMode vertical = OdDb::kTextBase)
    {
        odSetVar(OdVar::DTEXTED, std::int16_t(setting));
        const OdDbTextPtr single = odNew<OdDbText>();
        single->setHeight(2.5);
        single->setPosition({1, 2, 0});
        single->setTextString(text);
        single->setHorizontalMode(horizontal);
        single->setVerticalMode(vertical);
        single->setAlignmentPoint({6, 2, 0});
        entity = single;
        // The new tracker is built before the assignment destroys an old one, so a test that opens
        // several texts in turn resets the tracker in between.
        tracker = std::make_unique<CLuNoteEditorTracker>(entity, 0, OdGePlane(), false, 0);
    }
    void type(const QString& text)
    {
        for (const QChar character : text) {
            // Qt's key codes for Latin letters are those of the capitals, so the code comes from
            // the upper case character, while the event's text keeps the character as typed.
            QKeyEvent press(QEvent::KeyPress, character.toUpper().unicode(), {}, QString(character));
            bool handled = false;
            OdResBufPtr result;
            tracker->eventFilter(&view, &press, &handled, result);
        }
    }
    // Empty as long as the edit goes on, otherwise the kind of result it ended with.
    std::optional<int> reported()
    {
        bool handled = false;
        OdResBufPtr result;
        return tracker->isInputUpdated(&handled, result) && handled ? std::optional(result->restype()) : std::nullopt;
    }
    /// The hit tests read the frames that the last draw drew.
    void redraw()
    {
        CLuTrackerLayer layer;
        CLuTrackerContext context(document, document->GetActiveView(), nullptr, &layer);
        const CLuHitTestInfo hit(document, {});
        tracker->DrawRQTracker(&context, &hit);
    }
    bool send(QEvent& event)
    {
        bool handled = false;
        OdResBufPtr result;
        return tracker->eventFilter(&view, &event, &handled, result);
    }
    // The point is in the drawing's coordinates and is turned into a pixel by the active view, so
    // the view must have its size and zoom before this is called. Alt is held unless the caller
    // says otherwise.
    void press(const OdGePoint3d& point, Qt::KeyboardModifiers modifiers = Qt::AltModifier)
    {
        const QPoint pixel = document->GetActiveView()->WorldToScreen(point).toPoint();
        QMouseEvent event(QEvent::MouseButtonPress, pixel, view.mapToGlobal(pixel), Qt::LeftButton, Qt::LeftButton,
                          modifiers);
        send(event);
    }

    QWidget view;
    OdDbEntityPtr entity;
    std::unique_ptr<CLuNoteEditorTracker> tracker;
};

} // namespace

TEST_F(FurtherText, APressBesideANewTextStartsAnotherThereWhoseTextTheCommandGets)
{
    open({}, 2);
    type("first");
    tracker->pressedOutsideNewText({10, -5, 0});
    ASSERT_EQ(tracker->editorCount(), 2);
    EXPECT_EQ(tracker->getActiveEditor(), tracker->editorAt(1));
    type("second");
    // Begins a third text that is left empty, to show that it is not written.
    tracker->pressedOutsideNewText({10, -10, 0});
    tracker->close();
    EXPECT_EQ(reported(), LuResult::kNormal);
    // What the edit wrote, in the drawing or for the command to add: the first text and the second where it was
    // begun; the empty third is left out.
    std::map<QString, OdGePoint3d> written;
    // The map is keyed by the string, so a text met both in the drawing and among the command's
    // texts counts once. Entities that are not single-line text, and empty texts, are passed over.
    const auto take = [&written](const OdDbEntityPtr& each) {
        if (const OdDbTextPtr text = OdDbText::cast(each); text && !text->textString().isEmpty())
            written[text->textString()] = text->position();
    };
    take(entity);
    for (const OdDbEntityPtr& further : tracker->continuationTexts())
        take(further);
    const OdDbBlockTableRecordPtr model = database()->getModelSpaceId().openAs<OdDbBlockTableRecord>();
    for (const OdDbObjectIteratorPtr each = model->newIterator(); !each->done(); each->step())
        take(OdDbEntity::cast(each->objectId().openObject()));
    ASSERT_EQ(written.size(), 2u);
    ASSERT_TRUE(written.contains("first"));
    ASSERT_TRUE(written.contains("second"));
    EXPECT_TRUE(written["second"].isEqualTo({10, -5, 0})) << "where the press was";
}

// The further text is read in before it is typed into; once read, what is typed there is typed text, as in the first:
// a code folds into its character, and Undo gives the characters typed back first.
TEST_F(FurtherText, ACodeTypedInAFurtherTextUndoesAsInTheFirst)
{
    open({}, 2);
    type("%%d");
    tracker->pressedOutsideNewText({10, -5, 0});
    type("%%d");
    ASSERT_EQ(tracker->editorCount(), 2);
    for (int each = 0; each < 2; ++each) {
        CLuNoteEditor& editor = *tracker->editorAt(each);
        ASSERT_EQ(editor.lineAt(0)->glyphCount(), 1) << each;
        // Each editor keeps undo steps of its own: the single glyph of the folded code goes back
        // to the three typed ones, "%", "%" and "d". The first editor is undone although it is not
        // the active one.
        editor.Undo();
        EXPECT_EQ(editor.lineAt(0)->glyphCount(), 3) << each;
    }
}

// A further text that holds a field is the field's text and has no string of its own until the field is evaluated:
// it was left out as empty, with what was typed before the field.
TEST_F(FurtherText, OneThatHoldsAFieldIsTheCommandsToo)
{
    open({}, 2);
    type("first");
    tracker->pressedOutsideNewText({10, -5, 0});
    type("at ");
    // As the field dialog's answer is put in.
    const OdDbFieldPtr chosen = OdDbField::createObject();
    chosen->setFieldCode("\\AcVar Filename");
    CLuNoteEditor& second = *tracker->getActiveEditor();
    // The field joins the editor's list before the glyph that stands for it is inserted.
    second.m_fields.append(chosen);
    second.insert({"name", CLuNoteGlyph::kField});
    tracker->close();
    EXPECT_EQ(reported(), LuResult::kNormal);

    const std::vector<OdDbEntityPtr> further = tracker->continuationTexts();
    // Only the second text is listed; the first is the entity that the tracker was given.
    ASSERT_EQ(further.size(), 1u);
    const OdDbFieldPtr field = further.front()->getField("TEXT");
    ASSERT_TRUE(field);
    // The typed "at " and the field end up in one field code, with the inner field between %< and
    // >%.
    EXPECT_EQ(field->getFieldCode(OdDbField::kExpandedCode), "at %<\\AcVar Filename>%");
}

TEST_F(FurtherText, APressWithAltHeldGoesBackToTheTextUnderIt)
{
    open({}, 2);
    type("first");
    tracker->pressedOutsideNewText({1, -8, 0});
    type("second");
    ASSERT_EQ(tracker->getActiveEditor(), tracker->editorAt(1));
    // The window from (-5, -15) to (25, 10) takes in both texts, which start at (1, 2) and (1,
    // -8). Size and zoom must be set before the redraw, whose frames the press is tested against.
    view.resize(800, 600);
    document->GetActiveView()->ZoomWindow({-5, -15, 0}, {25, 10, 0});
    redraw();

    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    send(alt);
    // Inside the first text's frame, which single-line text draws at its start.
    const std::array<OdGePoint3d, 5>& frame = tracker->editorAt(0)->m_frame.rectangle();
    // Corners 0 and 2 lie opposite each other, so halfway between them is the middle of the frame.
    press(frame[0] + (frame[2] - frame[0]) / 2);
    EXPECT_EQ(tracker->getActiveEditor(), tracker->editorAt(0)) << "the first text, under the press";
    EXPECT_EQ(tracker->editorCount(), 2);
    EXPECT_EQ(reported(), std::nullopt) << "the edit goes on";
    type("!");
    EXPECT_THAT(linesOf(*tracker->editorAt(0)), testing::ElementsAre("first!")) << "the caret stands at its end";
    EXPECT_THAT(linesOf(*tracker->editorAt(1)), testing::ElementsAre("second"));

    // Alt let go where the editor did not see it: a press without it is a plain press again.
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    // No release of Alt is sent, only a key press without the modifier. With the caret at the end
    // of "first!", Right also moves on to the second text, so the press that follows starts from
    // there.
    send(right);
    ASSERT_EQ(tracker->getActiveEditor(), tracker->editorAt(1));
    press(frame[0] + (frame[2] - frame[0]) / 2, Qt::NoModifier);
    EXPECT_NE(tracker->getActiveEditor(), tracker->editorAt(0));
}

TEST_F(FurtherText, AFurtherTextIsJustifiedAsTheOneBeforeAndAnAlignedOrFittedOneKeepsItsLength)
{
    // The offsets follow from the height of 2.5: nothing on the baseline, half of it, 1.25, for
    // the middle and all of it for the top. The further text is still empty, so its width adds
    // nothing across. Aligned and fitted text keeps the 5 between the points (1, 2) and (6, 2).
    const struct {
        OdDb::TextHorzMode horizontal;
        OdDb::TextVertMode vertical;
        TestPoint alignmentFromPosition;
    } justifications[] = {
        {OdDb::kTextRight, OdDb::kTextBase, {0, 0}}, {OdDb::kTextCenter, OdDb::kTextVertMid, {0, 1.25}},
        {OdDb::kTextMid, OdDb::kTextBase, {0, 0}},   {OdDb::kTextLeft, OdDb::kTextTop, {0, 2.5}},
        {OdDb::kTextAlign, OdDb::kTextBase, {5, 0}}, {OdDb::kTextFit, OdDb::kTextBase, {5, 0}}};
    for (const auto& each : justifications) {
        SCOPED_TRACE(testing::Message() << int(each.horizontal) << ", " << int(each.vertical));
        tracker.reset();
        open({}, 2, each.horizontal, each.vertical);
        type("first");
        tracker->pressedOutsideNewText({10, -5, 0});
        ASSERT_EQ(tracker->editorCount(), 2);
        const OdDbTextPtr next = OdDbText::cast(tracker->editorAt(1)->m_entity);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->horizontalMode(), each.horizontal);
        EXPECT_EQ(next->verticalMode(), each.vertical);
        EXPECT_THAT(OdGePoint3d::kOrigin + (next->alignmentPoint() - next->position()),
                    IsNear(each.alignmentFromPosition));
    }
}

TEST_F(FurtherText, MovingPastTheFirstOrTheLastTextChangesNothing)
{
    open({}, 2);
    type("first");
    tracker->pressedOutsideNewText({10, -5, 0});
    type("second");
    ASSERT_EQ(tracker->editorCount(), 2);
    ASSERT_EQ(tracker->getActiveEditor(), tracker->editorAt(1));

    // Each mode starts from the editor that has no neighbour on that side: 1, the last, for the
    // next ones and 0, the first, for the previous ones. Two of the modes remove the active
    // editor, so the count shows that nothing is removed when there is nowhere to go.
    const struct {
        SNoteEditorActivationMode mode;
        int from;
    } refused[] = {{kNextEditorAtStart, 1},   {kNextEditorSelected, 1},     {kRemoveActiveForNext, 1},
                   {kPreviousEditorAtEnd, 0}, {kPreviousEditorSelected, 0}, {kPreviousEditorRemovingActive, 0}};
    for (const auto& each : refused) {
        SCOPED_TRACE(int(each.mode));
        tracker->setActiveEditor(each.from);
        EXPECT_FALSE(tracker->activateEditor(each.mode, {}));
        EXPECT_EQ(tracker->getActiveEditor(), tracker->editorAt(each.from));
        EXPECT_EQ(tracker->editorCount(), 2);
    }
    EXPECT_THAT(linesOf(*tracker->editorAt(0)), testing::ElementsAre("first"));
    EXPECT_THAT(linesOf(*tracker->editorAt(1)), testing::ElementsAre("second"));
}

TEST_F(FurtherText, ADragOverTheTextInTheViewSelectsWhatItPassed)
{
    open("abcdefgh", 2);
    view.resize(800, 600);
    document->GetActiveView()->ZoomWindow({-5, -15, 0}, {25, 10, 0});
    redraw();
    CLuNoteEditor& editor = *tracker->getActiveEditor();
    // Aims a quarter of the way into the glyph, nearer its start than its end, so the caret falls
    // before it: from index 1 to index 5 the drag selects "bcde". The 0.8 upwards lifts the point
    // off the baseline into the letters, which are 2.5 high.
    const auto pixelAt = [&](int index) {
        const CLuNoteGlyph& glyph = *editor.lineAt(0)->glyphAt(index);
        const OdGePoint3d point =
            glyph.position() + OdGeVector3d::kXAxis * glyph.m_width / 4 + OdGeVector3d::kYAxis * 0.8;
        return document->GetActiveView()->WorldToScreen(point).toPoint();
    };
    const auto mouse = [&](QEvent::Type type, int index, Qt::MouseButtons buttons) {
        const QPoint pixel = pixelAt(index);
        QMouseEvent event(type, pixel, view.mapToGlobal(pixel), Qt::LeftButton, buttons, {});
        send(event);
    };
    // A first click leaves the whole text, selected at the start, for the caret: a press in a selection drags it.
    mouse(QEvent::MouseButtonPress, 1, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, 1, Qt::NoButton);
    ASSERT_FALSE(editor.hasSelection());
    mouse(QEvent::MouseButtonPress, 1, Qt::LeftButton);
    mouse(QEvent::MouseMove, 5, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, 5, Qt::NoButton);
    int startGlyph = 0, startLine = 0, endGlyph = 0, endLine = 0;
    editor.GetSel(startGlyph, startLine, endGlyph, endLine);
    // The smaller and larger index are compared, so the test does not depend on which end of the
    // drag GetSel names first.
    EXPECT_EQ(std::min(startGlyph, endGlyph), 1);
    EXPECT_EQ(std::max(startGlyph, endGlyph), 5);
    EXPECT_EQ(reported(), std::nullopt) << "the edit goes on";
}

TEST_F(FurtherText, OtherSettingsAndExistingTextEndTheEditInstead)
{
    open({}, 0);
    type("only");
    tracker->pressedOutsideNewText({10, -5, 0});
    EXPECT_EQ(tracker->editorCount(), 1);
    EXPECT_EQ(reported(), LuResult::kNormal);
    tracker.reset();

    // With setting 2 a new text could go on to another, so the refusal here comes from the text
    // being an existing one.
    open("Existing", 2);
    EXPECT_FALSE(tracker->createNextEditor());
    EXPECT_EQ(tracker->editorCount(), 1);
}

TEST_F(FurtherText, GoingOnWritesTheTextAndEndsTheEditUnlessFurtherTextsFollow)
{
    // Only a new text under setting 2 goes on; each of the other rows changes one of these two
    // conditions and ends the edit.
    const struct {
        const char* existing;
        int setting;
        std::optional<int> result;
    } rows[] = {
        {"", 2, std::nullopt},
        {"", 0, LuResult::kNormal},
        {"", 1, LuResult::kNormal},
        {"Old", 2, LuResult::kNormal},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.existing << " " << row.setting);
        open(row.existing, row.setting);
        type("x");
        // A script waiting for its next line hears that the edit ended, and only then.
        int ended = 0;
        // The lambda refers to a counter local to this round. The reset at the end of the round
        // destroys the tracker, and the connection with it, before the counter goes out of scope.
        QObject::connect(tracker.get(), &CLuNoteEditorTracker::editEnded, [&ended] { ++ended; });
        tracker->recur();
        EXPECT_EQ(reported(), row.result);
        EXPECT_EQ(ended, row.result ? 1 : 0);
        EXPECT_FALSE(OdDbText::cast(entity)->textString().isEmpty()) << "the text is written either way";
        tracker.reset();
    }
}

TEST_F(FurtherText, ATextWrittenWhileTheEditGoesOnIsDrawnAgainAtTheNextRedraw)
{
    open({}, 2);
    type("x");
    tracker->recur();
    ASSERT_EQ(reported(), std::nullopt);
    // Counts whatever the active editor draws, of any kind, since the test only asks whether it
    // draws at all.
    const auto drawn = [this] {
        RecordingDraw draw;
        tracker->getActiveEditor()->subWorldDraw(&draw);
        return draw.lines.size() + draw.polygons.size() + draw.texts.size();
    };
    EXPECT_EQ(drawn(), 0u) << "written back, the editor draws nothing until the view is drawn again";
    redraw();
    EXPECT_GT(drawn(), 0u);
}

TEST_F(FurtherText, DeleteAtTheEndOfATextThatAnotherFollowsGivesWayToTheNext)
{
    for (const bool byShortcut : {false, true}) {
        SCOPED_TRACE(byShortcut ? "the menus' shortcut" : "the key");
        open({}, 2);
        type("first");
        tracker->pressedOutsideNewText({1, -8, 0});
        type("second");
        QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        send(up);
        ASSERT_EQ(tracker->getActiveEditor(), tracker->editorAt(0));
        ASSERT_EQ(tracker->getActiveEditor()->m_cursor.glyph(), 5) << "at the end of the first text";
        if (byShortcut) {
            // This way in does not pass through the event filter, so both ways are run and must
            // end alike.
            tracker->executeShortcut(QKeySequence("Delete"));
        } else {
            QKeyEvent remove(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
            send(remove);
        }
        // The first text goes with its contents: "first" is not joined to the second, whose text
        // stays as typed.
        ASSERT_EQ(tracker->editorCount(), 1);
        EXPECT_THAT(linesOf(*tracker->getActiveEditor()), testing::ElementsAre("second"));
        EXPECT_EQ(std::pair(tracker->getActiveEditor()->m_cursor.line(), tracker->getActiveEditor()->m_cursor.glyph()),
                  std::pair(0, 0))
            << "at the start of the next";
        tracker.reset();
    }
}
