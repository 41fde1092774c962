#include "NoteTestSupport.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/views/LuView.h"
#include "notes/LuNoteEditorAxes.h"
#include "notes/LuNoteEditorTracker.h"
#include "notes/LuNoteGlyph.h"
#include "notes/LuNoteLine.h"
#include "sdk/entities/text/OdDbMText.h"

#include <QApplication>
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
    ~MouseSelection() override { document->SetViewWidget(nullptr); }

    CLuNoteEditorPtr note(const QString& contents)
    {
        const OdDbMTextPtr mtext = odNew<OdDbMText>();
        mtext->setAttachment(OdDbMText::kTopLeft);
        mtext->setTextHeight(2.5);
        mtext->setWidth(60);
        mtext->setContents(contents);
        m_held.push_back(mtext);
        const CLuPlaneAxes plane = activeWorkingPlane();
        CLuNoteEditorPtr editor = CLuNoteEditor::createObject();
        editor->setNormal(plane.normal(), plane.x, plane.y);
        editor->initialize(&host, m_held.back(), CLuNoteEditor::kMText);
        editor->createEditor(m_held.back());
        ++host.editors;
        editor->m_converting = true;
        editor->parseTextString();
        editor->m_converting = false;
        editor->recalculateLines();
        view().ZoomWindow({30 - 32, -20, 0}, {30 + 32, 20, 0});
        redraw(*editor);
        return editor;
    }
    void redraw(const CLuNoteEditor& editor)
    {
        ViewDraw draw(view());
        editor.subViewportDraw(&draw);
    }
    CLuView& view() const { return *document->GetActiveView(); }

    /// The middle of glyph `index` of the line; just after its last glyph for the line's glyph count.
    static OdGePoint3d at(const CLuNoteEditor& editor, int index, int lineIndex = 0)
    {
        const CLuNoteLine& line = *editor.lineAt(lineIndex);
        const bool after = index >= line.glyphCount();
        const CLuNoteGlyph& glyph = *line.glyphAt(after ? line.glyphCount() - 1 : index);
        const double along = after ? glyph.m_width * 1.2 : glyph.m_width / 2;
        return glyph.position() + OdGeVector3d::kXAxis * along + OdGeVector3d::kYAxis * 0.8;
    }

    void mouse(CLuNoteEditor& editor, QEvent::Type type, const OdGePoint3d& point,
               Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {}, bool* consumed = nullptr)
    {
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
        mouse(editor, QEvent::MouseButtonPress, from);
        mouse(editor, QEvent::MouseMove, to);
        mouse(editor, QEvent::MouseButtonRelease, to, Qt::LeftButton, atRelease);
    }
    static std::string selected(const CLuNoteEditor& editor)
    {
        if (!editor.hasSelection())
            return {};
        std::pair start(editor.m_selStartLine, editor.m_selStartGlyph);
        std::pair end(editor.m_selEndLine, editor.m_selEndGlyph);
        if (end < start)
            std::swap(start, end);
        std::string text;
        for (int line = start.first; line <= end.first; ++line) {
            const CLuNoteLine& glyphs = *editor.lineAt(line);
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
        editor->SetSel(row.from, 0, row.to, 0);
        // Before the first glyph's middle, so that the caret goes before it.
        const OdGePoint3d drop = at(*editor, row.dropAt) - OdGeVector3d::kXAxis * (row.dropAt == 0 ? 0.3 : 0.0);
        drag(*editor, at(*editor, row.from + 1), drop, row.modifiers);
        EXPECT_EQ(linesOf(*editor), std::vector{row.line});
        EXPECT_EQ(selected(*editor), row.dropped) << "the dropped text is selected";
        editor->Undo();
        EXPECT_EQ(linesOf(*editor), std::vector<std::string>{row.dropAt == 0 ? "abc def ghi" : "abc def"})
            << "one undo takes the drop back";
    }
}

TEST_F(MouseSelection, TheSelectionDroppedOnItselfOrClickedStaysWhereItIs)
{
    const CLuNoteEditorPtr editor = note("abc def");
    editor->SetSel(0, 0, 5, 0);
    drag(*editor, at(*editor, 1), at(*editor, 3));
    EXPECT_EQ(linesOf(*editor), std::vector<std::string>{"abc def"});

    // A click inside it, without a drag, leaves a caret at the click.
    editor->SetSel(0, 0, 5, 0);
    mouse(*editor, QEvent::MouseButtonPress, at(*editor, 2));
    EXPECT_TRUE(editor->hasSelection()) << "the press may start a drag";
    mouse(*editor, QEvent::MouseButtonRelease, at(*editor, 2));
    EXPECT_FALSE(editor->hasSelection());
    const std::pair collapsed(g_iIndexOfLine, g_iIndexOfMarker);
    const CLuNoteEditorPtr plain = note("abc def");
    mouse(*plain, QEvent::MouseButtonPress, at(*plain, 2));
    mouse(*plain, QEvent::MouseButtonRelease, at(*plain, 2));
    EXPECT_EQ(collapsed, std::pair(g_iIndexOfLine, g_iIndexOfMarker)) << "the caret stands where a click puts it";
    EXPECT_EQ(linesOf(*editor), std::vector<std::string>{"abc def"});
}

TEST_F(MouseSelection, AThirdPressSoonAfterADoubleClickSelectsTheParagraph)
{
    const CLuNoteEditorPtr editor = note("abc def\\Pghi");
    mouse(*editor, QEvent::MouseButtonDblClick, at(*editor, 1));
    EXPECT_EQ(selected(*editor), "abc ") << "a word and the blank after it";
    mouse(*editor, QEvent::MouseButtonPress, at(*editor, 1));
    EXPECT_EQ(selected(*editor), "abc def|") << "the paragraph and its end";

    // Farther away than the drag distance the press places the caret.
    mouse(*editor, QEvent::MouseButtonRelease, at(*editor, 1));
    mouse(*editor, QEvent::MouseButtonDblClick, at(*editor, 1));
    mouse(*editor, QEvent::MouseButtonPress, at(*editor, 5));
    EXPECT_FALSE(editor->hasSelection());
}

TEST_F(MouseSelection, TheRightAndMiddleButtonsLeaveTheCaretAndAreNotConsumed)
{
    const CLuNoteEditorPtr editor = note("abc def");
    editor->setMarkerPosition(0, 2, true, false, false);
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        bool consumed = true;
        mouse(*editor, QEvent::MouseButtonPress, at(*editor, 5), button, {}, &consumed);
        EXPECT_FALSE(consumed) << button;
        EXPECT_EQ(g_iIndexOfMarker, 2) << button;
    }
}

} // namespace

TEST_F(MouseSelection, ASelectionMovedToTheStartOfAnEmptyListItemGoesInAfterItsNumber)
{
    const CLuNoteEditorPtr editor = note("abc def\\P");
    editor->setMarkerPosition(1, 0, true, false, false);
    editor->setList(20, false);
    editor->IncrementUndoGroupNum();
    editor->recalculateLines();
    redraw(*editor);
    const auto glyphsOfItem = [&editor] {
        std::vector<std::pair<int, std::string>> glyphs;
        const CLuNoteLine& item = *editor->lineAt(1);
        for (int index = 0; index < item.glyphCount(); ++index)
            glyphs.emplace_back(item.glyphAt(index)->m_glyphType, item.glyphAt(index)->m_text.toStdString());
        return glyphs;
    };
    ASSERT_THAT(glyphsOfItem(), ElementsAre(Pair(CLuNoteGlyph::kListPrefix, "1.\t")));

    editor->SetSel(4, 0, 7, 0);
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
    ASSERT_EQ(editor->lineAt(0)->glyphAt(2)->m_glyphType, CLuNoteGlyph::kStack);
    mouse(*editor, QEvent::MouseButtonPress, at(*editor, 2));
    mouse(*editor, QEvent::MouseButtonRelease, at(*editor, 2));
    ASSERT_TRUE(editor->hasSelection());
    const CLuNoteEditor::SelectionRange range = editor->selectionInOrder();
    EXPECT_EQ(std::tuple(range.startGlyph, range.endGlyph), std::tuple(2, 3)) << "the stack";

    mouse(*editor, QEvent::MouseButtonPress, at(*editor, 5));
    mouse(*editor, QEvent::MouseButtonRelease, at(*editor, 5));
    EXPECT_FALSE(editor->hasSelection());
    EXPECT_EQ(std::pair(g_iIndexOfLine, g_iIndexOfMarker), std::pair(0, 5)) << "after the last letter";
}

TEST_F(MouseSelection, ARightPressOnAStackOrAFieldSelectsItForTheMenuAndElsewhereChangesNothing)
{
    // a b 1/2 c d, a field in place of the e, f.
    const CLuNoteEditorPtr editor = note("ab\\S1/2;cd ef");
    host.fieldDialog = [](OdDbFieldPtr& field, bool) {
        field->setFieldCode("\\AcVar Nothing");
        return 5100;
    };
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
    EXPECT_EQ(std::pair(g_iIndexOfLine, g_iIndexOfMarker), std::pair(0, 1));
}

TEST_F(MouseSelection, UpAndDownGoOnFromTheColumnClicked)
{
    const CLuNoteEditorPtr editor = note("abcdefghij\\Pabcdefghij\\Pabcdefghij");
    const auto press = [&editor](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        editor->keyPressEvent(&event);
    };
    editor->setMarkerPosition(1, 8, true, false, false);
    press(Qt::Key_Up);
    press(Qt::Key_Down);
    ASSERT_EQ(std::pair(g_iIndexOfLine, g_iIndexOfMarker), std::pair(1, 8));

    mouse(*editor, QEvent::MouseButtonPress, at(*editor, 2, 1));
    mouse(*editor, QEvent::MouseButtonRelease, at(*editor, 2, 1));
    const int clicked = g_iIndexOfMarker;
    ASSERT_LT(clicked, 4);
    press(Qt::Key_Up);
    EXPECT_EQ(std::pair(g_iIndexOfLine, g_iIndexOfMarker), std::pair(0, clicked));
}
