/*
 * Sends mouse and key events straight to a note editor's handlers and looks at the text, caret,
 * selection and undo steps they leave. The fixture's note() builds an MText entity, opens an
 * editor on it and fits the view around it; at() picks world points on glyphs, and mouse() turns
 * them into pixels, calls the matching handler and draws the editor again. The pixels are those of
 * the fixture document's view, so its widget must be attached before an event is sent. Points are
 * taken from the laid-out lines, so a test that changes the text by a direct call lays it out and
 * redraws it before aiming again.
 */
#include "NoteTestSupport.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuView.h"
#include "notes/LuNoteEditorAxes.h"
#include "notes/LuNoteEditorTracker.h"
#include "notes/LuNoteGlyph.h"
#include "notes/LuNoteLine.h"
#include "sdk/entities/text/OdDbMText.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gmock/gmock.h>

using namespace testing;

namespace {

/// A note edited in a view 20 pixels a drawing unit, pressed, dragged and released on with the mouse.
class MouseSelection : public NoteEditorTest {
protected:
    MouseSelection() { document->SetViewWidget(&widget); }
    // The body of the destructor runs before the members are destroyed, so the document lets go of
    // the widget while it still exists.
    ~MouseSelection() override { document->SetViewWidget(nullptr); }

    CLuNoteEditorPtr note(const QString& contents, double elevation = 0)
    {
        const OdDbMTextPtr mtext = odNew<OdDbMText>();
        mtext->setLocation(OdGePoint3d(0, 0, elevation));
        mtext->setAttachment(OdDbMText::kTopLeft);
        mtext->setTextHeight(2.5);
        mtext->setWidth(60);
        mtext->setContents(contents);
        // The fixture holds a reference to each entity, so the text outlives this function and
        // stays there for as long as the test works with its editor.
        m_held.push_back(mtext);
        const CLuPlaneAxes plane = workingPlaneOf(database());
        CLuNoteEditorPtr editor = CLuNoteEditor::createObject();
        editor->setNormal(plane.normal(), plane.x, plane.y);
        editor->initialize(&host, m_held.back(), CLuNoteEditor::kMText);
        editor->createEditor(m_held.back());
        ++host.editors;
        // The flag is up only while the contents are parsed, and the layout follows once it is
        // down again. Leaving it set would have the events of the test meet an editor that still
        // believes it is reading.
        editor->m_modes.reading = true;
        editor->parseTextString();
        editor->m_modes.reading = false;
        editor->recalculateLines();
        // The window runs from -2 to 62 across, which leaves 2 units free on either side of the
        // text's width of 60. At 20 pixels a unit it is 1280 by 800 pixels.
        view().ZoomWindow({30 - 32, -20, 0}, {30 + 32, 20, 0});
        redraw(*editor);
        return editor;
    }
    void redraw(const CLuNoteEditor& editor)
    {
        ViewDraw draw(view());
        editor.subViewportDraw(&draw);
    }
    // This is the active view of the fixture's own document, which need not be the active
    // document. It is looked up at each call, so a camera changed by a test counts for the next
    // event.
    CLuView& view() const { return *document->GetActiveView(); }

    /// The middle of glyph `index` of the line; just after its last glyph for the line's glyph count.
    static OdGePoint3d at(const CLuNoteEditor& editor, int index, int lineIndex = 0)
    {
        // The line must hold at least one glyph, since a point after the text is measured from the
        // last one. For a glyph 2 wide the middle is 1 from its start and the point after it 2.4,
        // that is 0.4 past its end. The 0.8 upwards lifts the point off the baseline into the
        // letters.
        const CLuNoteLine& line = *editor.lineAt(lineIndex);
        const bool after = index >= line.glyphCount();
        const CLuNoteGlyph& glyph = *line.glyphAt(after ? line.glyphCount() - 1 : index);
        const double along = after ? glyph.m_width * 1.2 : glyph.m_width / 2;
        return glyph.position() + OdGeVector3d::kXAxis * along + OdGeVector3d::kYAxis * 0.8;
    }

    void mouse(CLuNoteEditor& editor, QEvent::Type type, const OdGePoint3d& point,
               Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {}, bool* consumed = nullptr)
    {
        // The same pixel serves as local, window and global position, which agrees with the view
        // only while the widget stands at the screen's corner. A test that moves the widget has to
        // build its own events with mapToGlobal. Rounding to whole pixels shifts the point by at
        // most half a pixel each way, 0.025 units at 20 pixels a unit.
        const QPoint pixel = view().WorldToScreen(point).toPoint();
        QMouseEvent event(type, pixel, pixel, pixel, button, button, modifiers);
        bool result = false;
        if (type == QEvent::MouseButtonPress)
            result = editor.mousePressEvent(&event);
        else if (type == QEvent::MouseMove)
            result = editor.mouseMoveEvent(&event);
        else if (type == QEvent::MouseButtonDblClick)
            result = editor.mouseDblClickEvent(&event);
        else
            result = editor.mouseReleaseEvent(&event);
        if (consumed)
            *consumed = result;
        redraw(editor);
    }
    void drag(CLuNoteEditor& editor, const OdGePoint3d& from, const OdGePoint3d& to,
              Qt::KeyboardModifiers atRelease = {})
    {
        // The pointer jumps to its goal in a single move. Modifiers go along with the release
        // alone, so whether a drop moves or copies is settled there and not at the press.
        mouse(editor, QEvent::MouseButtonPress, from);
        mouse(editor, QEvent::MouseMove, to);
        mouse(editor, QEvent::MouseButtonRelease, to, Qt::LeftButton, atRelease);
    }
    static std::string selected(const CLuNoteEditor& editor)
    {
        if (!editor.hasSelection())
            return {};
        // The ends are stored in the order they were made, so a selection drawn backwards has its
        // start after its end. Comparing pairs orders them by line first and by glyph within a
        // line. The end glyph itself is not part of the selection.
        std::pair start(editor.m_cursor.selStartLine(), editor.m_cursor.selStartGlyph());
        std::pair end(editor.m_cursor.selEndLine(), editor.m_cursor.selEndGlyph());
        if (end < start)
            std::swap(start, end);
        std::string text;
        for (int line = start.first; line <= end.first; ++line) {
            const CLuNoteLine& glyphs = *editor.lineAt(line);
            // Lines before the last one are read to their end, so a paragraph end inside the
            // selection shows up as "|": from the first glyph of "abc def" to the start of the
            // next paragraph gives "abc def|".
            const int to = line == end.first ? end.second : glyphs.glyphCount();
            for (int index = line == start.first ? start.second : 0; index < to; ++index)
                text += glyphs.glyphAt(index)->m_isLineBreak ? "|" : glyphs.glyphAt(index)->m_text.toStdString();
        }
        return text;
    }

    QWidget widget;
    std::vector<OdDbEntityPtr> m_held;
};

TEST_F(MouseSelection, DraggingTheSelectionMovesItAndWithCtrlCopiesIt)
{
    // Glyph numbers count in the text before the drop. In the first row "abc" leaves glyphs 0 to 2
    // and lands at 7, behind the last letter, which gives " defabc". In the third "def" goes to
    // the front and the blanks on both sides of it stay, so two of them meet before "ghi".
    const struct {
        int from;
        int to;
        int dropAt;
        Qt::KeyboardModifiers modifiers;
        std::string line;
        std::string dropped;
    } rows[] = {
        {0, 3, 7, Qt::NoModifier, " defabc", "abc"},
        {0, 3, 7, Qt::ControlModifier, "abc defabc", "abc"},
        {4, 7, 0, Qt::NoModifier, "defabc  ghi", "def"},
        {4, 7, 0, Qt::ControlModifier, "defabc def ghi", "def"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const CLuNoteEditorPtr editor = note(row.dropAt == 0 ? "abc def ghi" : "abc def");
        // SetSel takes the glyph before the line for each end, while setMarkerPosition takes the
        // line first.
        editor->SetSel(row.from, 0, row.to, 0);
        // Before the first glyph's middle, so that the caret goes before it.
        const OdGePoint3d drop = at(*editor, row.dropAt) - OdGeVector3d::kXAxis * (row.dropAt == 0 ? 0.3 : 0.0);
        QGuiApplication::clipboard()->setText("copied before");
        // The press has to fall inside the selection, here on its second glyph, because a press
        // elsewhere would start a new selection instead of dragging this one.
        drag(*editor, at(*editor, row.from + 1), drop, row.modifiers);
        EXPECT_EQ(linesOf(*editor), std::vector{row.line});
        EXPECT_EQ(selected(*editor), row.dropped) << "the dropped text is selected";
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "copied before") << "a drag leaves the clipboard alone";
        editor->Undo();
        EXPECT_EQ(linesOf(*editor), std::vector<std::string>{row.dropAt == 0 ? "abc def ghi" : "abc def"})
            << "one undo takes the drop back";
    }
}

TEST_F(MouseSelection, TheSelectionDroppedOnItselfOrClickedStaysWhereItIs)
{
    const CLuNoteEditorPtr editor = note("abc def");
    editor->SetSel(0, 0, 5, 0);
    // Both points lie within glyphs 0 to 4, so the text would be dropped into itself.
    drag(*editor, at(*editor, 1), at(*editor, 3));
    EXPECT_EQ(linesOf(*editor), std::vector<std::string>{"abc def"});

    // A click inside it, without a drag, leaves a caret at the click.
    editor->SetSel(0, 0, 5, 0);
    mouse(*editor, QEvent::MouseButtonPress, at(*editor, 2));
    EXPECT_TRUE(editor->hasSelection()) << "the press may start a drag";
    mouse(*editor, QEvent::MouseButtonRelease, at(*editor, 2));
    EXPECT_FALSE(editor->hasSelection());
    const std::pair collapsed(editor->m_cursor.line(), editor->m_cursor.glyph());
    // A second editor without a selection gets the same click and supplies the expected caret.
    // This way the test does not depend on which side of the glyph a click on its very middle
    // counts for.
    const CLuNoteEditorPtr plain = note("abc def");
    mouse(*plain, QEvent::MouseButtonPress, at(*plain, 2));
    mouse(*plain, QEvent::MouseButtonRelease, at(*plain, 2));
    EXPECT_EQ(collapsed, std::pair(plain->m_cursor.line(), plain->m_cursor.glyph()))
        << "the caret stands where a click puts it";
    EXPECT_EQ(linesOf(*editor), std::vector<std::string>{"abc def"});
}

TEST_F(MouseSelection, AThirdPressSoonAfterADoubleClickSelectsTheParagraph)
{
    const CLuNoteEditorPtr editor = note("abc def\\Pghi");
    // A double click is sent as one event of its own, so the plain press that follows at the same
    // place is the third of the series.
    mouse(*editor, QEvent::MouseButtonDblClick, at(*editor, 1));
    EXPECT_EQ(selected(*editor), "abc ") << "a word and the blank after it";
    mouse(*editor, QEvent::MouseButtonPress, at(*editor, 1));
    EXPECT_EQ(selected(*editor), "abc def|") << "the paragraph and its end";

    // Farther away than the drag distance the press places the caret.
    mouse(*editor, QEvent::MouseButtonRelease, at(*editor, 1));
    mouse(*editor, QEvent::MouseButtonDblClick, at(*editor, 1));
    // Four glyphs away the press no longer belongs to the double click, although it comes just as
    // soon after it.
    mouse(*editor, QEvent::MouseButtonPress, at(*editor, 5));
    EXPECT_FALSE(editor->hasSelection());
}

TEST_F(MouseSelection, TheRightAndMiddleButtonsLeaveTheCaretAndAreNotConsumed)
{
    const CLuNoteEditorPtr editor = note("abc def");
    editor->setMarkerPosition(0, 2, true, false, false);
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        // Starting from true makes sure that a false found below was returned by the handler.
        bool consumed = true;
        mouse(*editor, QEvent::MouseButtonPress, at(*editor, 5), button, {}, &consumed);
        EXPECT_FALSE(consumed) << button;
        EXPECT_EQ(editor->m_cursor.glyph(), 2) << button;
    }
}

// A press tells whether Shift is held, also where its own press or release went to another window: with Shift it
// selects from the caret to the press, without it it only places the caret, whatever the editor last heard of Shift.
TEST_F(MouseSelection, APressSelectsFromTheCaretAsItsShiftSaysWhereverShiftWentDownOrUp)
{
    // The caret starts before glyph 1 and the press falls just before glyph 4. In the first row
    // that selects "bc " although the editor has not heard of Shift. In the second it believes
    // Shift is held with an anchor at glyph 6, and a press without Shift must not select from
    // there.
    const struct {
        const char* name;
        bool heardHeld;
        Qt::KeyboardModifiers modifiers;
        std::string selected;
    } rows[] = {
        {"Shift pressed in a box of the tool bar", false, Qt::ShiftModifier, "bc "},
        {"Shift let go in a box of the tool bar", true, Qt::NoModifier, ""},
    };
    for (const auto& row : rows) {
        const CLuNoteEditorPtr editor = note("abc def");
        editor->setMarkerPosition(0, 1, true, false, false);
        editor->m_shiftDown = row.heardHeld;
        editor->m_shiftAnchorGlyph = row.heardHeld ? 6 : -1;
        editor->m_shiftAnchorLine = row.heardHeld ? 0 : -1;
        const OdGePoint3d press = at(*editor, 4) - OdGeVector3d::kXAxis * 0.3;
        mouse(*editor, QEvent::MouseButtonPress, press, Qt::LeftButton, row.modifiers);
        mouse(*editor, QEvent::MouseButtonRelease, press, Qt::LeftButton, row.modifiers);
        EXPECT_EQ(selected(*editor), row.selected) << row.name;
        // The press also corrects what the editor remembers of Shift, so that a stale state does
        // not reach the events after it.
        EXPECT_EQ(editor->m_shiftDown, row.modifiers.testFlag(Qt::ShiftModifier)) << row.name;
    }
}

} // namespace

TEST_F(MouseSelection, ASelectionMovedToTheStartOfAnEmptyListItemGoesInAfterItsNumber)
{
    const CLuNoteEditorPtr editor = note("abc def\\P");
    editor->setMarkerPosition(1, 0, true, false, false);
    editor->setList(20, false);
    // A new undo group separates making the list from the drop. Without it the Undo below could
    // take the numbering away along with the dropped text, and the prefix is expected to remain.
    editor->IncrementUndoGroupNum();
    editor->recalculateLines();
    redraw(*editor);
    // The item is read anew at each call, since the drop and the undo change its glyphs. The types
    // are listed with the texts because the number must stay a prefix while the dropped letters
    // are ordinary glyphs of type 0.
    const auto glyphsOfItem = [&editor] {
        std::vector<std::pair<int, std::string>> glyphs;
        const CLuNoteLine& item = *editor->lineAt(1);
        for (int index = 0; index < item.glyphCount(); ++index)
            glyphs.emplace_back(item.glyphAt(index)->m_glyphType, item.glyphAt(index)->m_text.toStdString());
        return glyphs;
    };
    ASSERT_THAT(glyphsOfItem(), ElementsAre(Pair(CLuNoteGlyph::kListPrefix, "1.\t")));

    editor->SetSel(4, 0, 7, 0);
    // The goal is the left edge of the number, so by position alone the text would go in before
    // it. The caret has to pass the prefix, which stays the first glyph of the line.
    drag(*editor, at(*editor, 5), editor->lineAt(1)->glyphAt(0)->position() + OdGeVector3d::kYAxis * 0.8);
    EXPECT_THAT(glyphsOfItem(),
                ElementsAre(Pair(CLuNoteGlyph::kListPrefix, "1.\t"), Pair(0, "d"), Pair(0, "e"), Pair(0, "f")));
    EXPECT_EQ(linesOf(*editor)[0], "abc ");
    EXPECT_EQ(selected(*editor), "def");
    editor->Undo();
    EXPECT_EQ(linesOf(*editor)[0], "abc def");
    EXPECT_THAT(glyphsOfItem(), ElementsAre(Pair(CLuNoteGlyph::kListPrefix, "1.\t")));
}

TEST_F(MouseSelection, AClickOnAStackSelectsItWholeAndAClickOnALetterPlacesTheCaret)
{
    const CLuNoteEditorPtr editor = note("ab\\S1/2;cd");
    // The whole stack is one glyph, so the line holds a, b, the stack, c and d, and index 5 below
    // means the place after d.
    ASSERT_EQ(editor->lineAt(0)->glyphAt(2)->m_glyphType, CLuNoteGlyph::kStack);
    mouse(*editor, QEvent::MouseButtonPress, at(*editor, 2));
    mouse(*editor, QEvent::MouseButtonRelease, at(*editor, 2));
    ASSERT_TRUE(editor->hasSelection());
    const CLuNoteEditor::SelectionRange range = editor->selectionInOrder();
    EXPECT_EQ(std::tuple(range.startGlyph, range.endGlyph), std::tuple(2, 3)) << "the stack";

    mouse(*editor, QEvent::MouseButtonPress, at(*editor, 5));
    mouse(*editor, QEvent::MouseButtonRelease, at(*editor, 5));
    EXPECT_FALSE(editor->hasSelection());
    EXPECT_EQ(std::pair(editor->m_cursor.line(), editor->m_cursor.glyph()), std::pair(0, 5)) << "after the last letter";
}

/// A press in the text of an edit whose drawing is not the active one is tested against the frame in that drawing's
/// view, where the pointer is read: it places the caret, where the active drawing's view, turned and showing another
/// part of the world, put it outside the frame and ended the edit.
TEST_F(MouseSelection, APressIsTestedAgainstTheFrameInTheViewOfTheEditsDrawingWhileAnotherIsActive)
{
    const CLuNoteEditorPtr editor = note("abc def");
    CLuDocument* other = GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create());
    ASSERT_EQ(ACTIVE_DOCUMENT(), other);
    CLuView& shown = *other->GetActiveView();
    OdGiCamera camera = shown.GetCamera();
    // The up direction is turned a quarter and the window starts at 200, far from the text between
    // 0 and 60. A pixel of the fixture's view read in this one would give a point well away from
    // the frame.
    camera.upVector = -OdGeVector3d::kXAxis;
    shown.SetCamera(camera);
    shown.ZoomWindow({200, 200, 0}, {264, 240, 0});

    // A quarter into the glyph: the caret goes before it.
    const CLuNoteGlyph& glyph = *editor->lineAt(0)->glyphAt(4);
    const OdGePoint3d inGlyph =
        glyph.position() + OdGeVector3d::kXAxis * glyph.m_width / 4 + OdGeVector3d::kYAxis * 0.8;
    bool consumed = false;
    mouse(*editor, QEvent::MouseButtonPress, inGlyph, Qt::LeftButton, {}, &consumed);
    mouse(*editor, QEvent::MouseButtonRelease, inGlyph);
    EXPECT_TRUE(consumed);
    // No close was asked of the host, so the press did not end the edit.
    EXPECT_EQ(host.closes, 0);
    EXPECT_EQ(std::pair(editor->m_cursor.line(), editor->m_cursor.glyph()), std::pair(0, 4));
}

TEST_F(MouseSelection, ARightPressOnAStackOrAFieldSelectsItForTheMenuAndElsewhereChangesNothing)
{
    // a b 1/2 c d, a field in place of the e, f.
    const CLuNoteEditorPtr editor = note("ab\\S1/2;cd ef");
    // The host answers in place of the dialog and fills in the field's code, so that no window has
    // to open.
    host.fieldDialog = [](OdDbFieldPtr& field, bool) {
        field->setFieldCode("\\AcVar Nothing");
        return 5100;
    };
    // Glyph 6 is the e: the stack counts as one glyph and the blank before e is glyph 5. The field
    // takes its place as a single glyph, which leaves f at 7.
    editor->SetSel(6, 0, 7, 0);
    editor->OnInsertField(0);
    editor->recalculateLines();
    redraw(*editor);
    ASSERT_EQ(editor->lineAt(0)->glyphAt(6)->m_glyphType, CLuNoteGlyph::kField);
    const auto rightPress = [&](int glyph) {
        bool consumed = true;
        mouse(*editor, QEvent::MouseButtonPress, at(*editor, glyph), Qt::RightButton, {}, &consumed);
        EXPECT_FALSE(consumed) << "the menu follows";
    };
    // Without a selection the tuple is -1 throughout, which no real range can equal. The range
    // comes in text order, so it reads the same for a selection made backwards.
    const auto selectedRange = [&] {
        const CLuNoteEditor::SelectionRange range = editor->selectionInOrder();
        return editor->hasSelection() ? std::tuple(range.startLine, range.startGlyph, range.endGlyph)
                                      : std::tuple(-1, -1, -1);
    };

    editor->clearSelection();
    editor->setMarkerPosition(0, 1, true, false, false);
    rightPress(2);
    EXPECT_EQ(selectedRange(), std::tuple(0, 2, 3)) << "the stack";
    EXPECT_EQ(CLuNoteEditorTracker::stackEntriesFor(*editor, CLuNoteEditor::kMText),
              CLuNoteEditorTracker::StackEntries::Unstack);
    rightPress(6);
    EXPECT_EQ(selectedRange(), std::tuple(0, 6, 7)) << "the field";

    // On a letter the caret and the selection stay, whichever way the selection runs.
    editor->SetSel(5, 0, 3, 0);
    rightPress(0);
    EXPECT_EQ(selectedRange(), std::tuple(0, 3, 5));
    editor->clearSelection();
    editor->setMarkerPosition(0, 1, true, false, false);
    rightPress(7);
    EXPECT_FALSE(editor->hasSelection());
    EXPECT_EQ(std::pair(editor->m_cursor.line(), editor->m_cursor.glyph()), std::pair(0, 1));
}

TEST_F(MouseSelection, ADoubleClickOnAStackOpensItsPropertiesAlsoWhereItOpensTheLine)
{
    std::vector<const CLuNoteGlyph*> asked;
    host.stackDialog = [&](CLuNoteEditor&, CLuNoteGlyph* glyph, bool properties) {
        EXPECT_TRUE(properties);
        asked.push_back(glyph);
        return 0;
    };
    for (const char* contents : {"\\S1/2;ab", "ab\\S1/2;cd"}) {
        const CLuNoteEditorPtr editor = note(contents);
        // A backslash in front means that the stack opens the line as glyph 0; otherwise two
        // letters come before it. At the start there is no glyph before the stack that a search
        // for a word could begin from.
        const int stack = contents[0] == '\\' ? 0 : 2;
        ASSERT_EQ(editor->lineAt(0)->glyphAt(stack)->m_glyphType, CLuNoteGlyph::kStack) << contents;
        asked.clear();
        mouse(*editor, QEvent::MouseButtonDblClick, at(*editor, stack));
        // One element in the list also means that the dialog was asked for once and not again for
        // the same double click.
        EXPECT_THAT(asked, ElementsAre(editor->lineAt(0)->glyphAt(stack))) << contents;
    }
}

TEST_F(MouseSelection, UpAndDownGoOnFromTheColumnClicked)
{
    const CLuNoteEditorPtr editor = note("abcdefghij\\Pabcdefghij\\Pabcdefghij");
    const auto press = [&editor](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        editor->keyPressEvent(&event);
    };
    // Going up and down once makes the editor remember column 8. If the click did not replace it,
    // the last Up would go to glyph 8 of the first line instead of the clicked column.
    editor->setMarkerPosition(1, 8, true, false, false);
    press(Qt::Key_Up);
    press(Qt::Key_Down);
    ASSERT_EQ(std::pair(editor->m_cursor.line(), editor->m_cursor.glyph()), std::pair(1, 8));

    mouse(*editor, QEvent::MouseButtonPress, at(*editor, 2, 1));
    mouse(*editor, QEvent::MouseButtonRelease, at(*editor, 2, 1));
    // The click falls on the middle of glyph 2, so the caret may end up on either side of it. The
    // column is taken from the editor, and the bound only makes sure that it is well away from 8.
    const int clicked = editor->m_cursor.glyph();
    ASSERT_LT(clicked, 4);
    press(Qt::Key_Up);
    EXPECT_EQ(std::pair(editor->m_cursor.line(), editor->m_cursor.glyph()), std::pair(0, clicked));
}

TEST_F(MouseSelection, ThePointerIsReadInTheViewWidgetOnTheTextsPlaneSeenFromAnAngle)
{
    // The view widget stands away from the screen's corner and the event's own position is of some other widget:
    // only its global position names the view's pixel.
    widget.move(300, 200);
    // Above the plane of the view's target, which the text's own plane must not give way to.
    const CLuNoteEditorPtr editor = note("abcdefghij", 5);
    view().Orbit(0.6, 0.4);
    redraw(*editor);
    ASSERT_NEAR(editor->m_frame.rectangle()[0].z, 5, 1e-9);
    // Corners 1 and 3 are the neighbours of corner 0, so the two edges span the frame's plane and
    // their cross product is its normal. The dot product with it below is then a distance from the
    // plane in drawing units.
    const OdGeVector3d frameNormal = (editor->m_frame.rectangle()[1] - editor->m_frame.rectangle()[0])
                                         .crossProduct(editor->m_frame.rectangle()[3] - editor->m_frame.rectangle()[0])
                                         .normal();
    for (const int index : {2, 7}) {
        SCOPED_TRACE(index);
        // A quarter into the glyph: the caret goes before it.
        const CLuNoteGlyph& glyph = *editor->lineAt(0)->glyphAt(index);
        const OdGePoint3d inGlyph =
            glyph.position() + OdGeVector3d::kXAxis * glyph.m_width / 4 + OdGeVector3d::kYAxis * 0.8;
        const QPoint pixel = view().WorldToScreen(inGlyph).toPoint();
        const QPoint global = widget.mapToGlobal(pixel);
        // The local position of (5, 5) is wrong on purpose: a caret at the right glyph can only
        // come from the global position, mapped back through the moved widget.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), global, Qt::LeftButton,
                          Qt::LeftButton, {});
        QPoint read;
        OdGePoint3d point;
        ASSERT_TRUE(editor->getWCSPoint(&press, read, point));
        EXPECT_EQ(read, pixel);
        // On the plane the frame is drawn in, and under the pointer.
        EXPECT_NEAR((point - editor->m_frame.rectangle()[0]).dotProduct(frameNormal), 0, 1e-9);
        // Projecting the point again must return to the pixel, which shows that it lies on the
        // line of sight as well as on the plane. Either check alone would let a wrong point pass.
        const QPointF shown = view().WorldToScreen(point);
        EXPECT_NEAR(shown.x(), pixel.x(), 1e-6);
        EXPECT_NEAR(shown.y(), pixel.y(), 1e-6);

        EXPECT_TRUE(editor->mousePressEvent(&press));
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), global, Qt::LeftButton,
                            Qt::NoButton, {});
        editor->mouseReleaseEvent(&release);
        EXPECT_EQ(std::pair(editor->m_cursor.line(), editor->m_cursor.glyph()), std::pair(0, index));
    }
}

TEST_F(MouseSelection, WithoutAnEntityThePointerIsReadOnThePlaneThroughTheTargetAndNoneWithoutAView)
{
    const CLuNoteEditorPtr editor = makeEditor();
    view().Orbit(0.6, 0.4);
    const QPoint pixel(120, 90);
    QMouseEvent press(QEvent::MouseButtonPress, pixel, pixel, widget.mapToGlobal(pixel), Qt::LeftButton, Qt::LeftButton,
                      {});
    QPoint read;
    OdGePoint3d point;
    ASSERT_TRUE(editor->getWCSPoint(&press, read, point));
    EXPECT_EQ(read, pixel);
    // No text gives a plane here, so the one through the view's target and square to the view
    // direction is used. A point on it has no component along that direction when measured from
    // the target.
    EXPECT_NEAR((point - view().GetTarget()).dotProduct(view().GetViewDirection()), 0, 1e-9);
    EXPECT_NEAR(view().WorldToScreen(point).x(), pixel.x(), 1e-6);
    EXPECT_NEAR(view().WorldToScreen(point).y(), pixel.y(), 1e-6);

    document->SetViewWidget(nullptr);
    // The event is the same one that was read before; with no view to read it in, the call reports
    // failure.
    EXPECT_FALSE(editor->getWCSPoint(&press, read, point));
    document->SetViewWidget(&widget);
}

TEST_F(MouseSelection, TypingAfterAClickElsewhereInTheTextIsAnUndoStepOfItsOwn)
{
    const CLuNoteEditorPtr editor = note("abc def");
    mouse(*editor, QEvent::MouseButtonPress, at(*editor, 7));
    mouse(*editor, QEvent::MouseButtonRelease, at(*editor, 7));
    QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    editor->keyPressEvent(&x);
    editor->keyPressEvent(&x);
    // The click is placed left of the middle of the first glyph so that the caret goes to the very
    // start of the text.
    mouse(*editor, QEvent::MouseButtonPress, at(*editor, 0) - OdGeVector3d::kXAxis * 0.3);
    mouse(*editor, QEvent::MouseButtonRelease, at(*editor, 0) - OdGeVector3d::kXAxis * 0.3);
    editor->keyPressEvent(&x);
    EXPECT_EQ(linesOf(*editor), std::vector<std::string>{"xabc defxx"});
    // The text went from "abc def" to "abc defxx" and, after the click, to "xabc defxx". The two
    // letters typed in a row form one step and the one after the click another, so a single undo
    // removes just the x in front.
    editor->Undo();
    EXPECT_EQ(linesOf(*editor), std::vector<std::string>{"abc defxx"}) << "the typing before the click stays";
}

TEST_F(MouseSelection, TextCopiedByADragIsWrappedToTheWidthOnceItIsDropped)
{
    const QString text = "abc def ghi jkl mno pqr";
    const CLuNoteEditorPtr editor = note(text);
    ASSERT_EQ(editor->lineCount(), 1);
    const int end = int(text.size());
    // The first 20 of the 23 characters are five words with a blank after each. Copied behind the
    // text they make 43 characters.
    editor->SetSel(0, 0, 20, 0);
    drag(*editor, at(*editor, 1), at(*editor, end), Qt::ControlModifier);
    std::string all;
    // The lines are joined with nothing between them, because wrapping must neither add nor drop a
    // character. The comparison then holds wherever the line is broken.
    for (const std::string& line : linesOf(*editor))
        all += line;
    EXPECT_EQ(all, (text + text.left(20)).toStdString());
    EXPECT_GT(editor->lineCount(), 1) << "twice the text does not fit the width of one line";
}
