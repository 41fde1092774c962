/*
 * Drives the caret and the selection of a note editor with the keys that move them, and checks
 * where they end up. Most tests build a framed editor, put the caret or a selection in place, send
 * keys through shiftMarker and read back line and glyph. A caret place is a pair of line and glyph
 * index, where the glyph index counts the glyphs before the caret, a list prefix included. The
 * caret, the selection, the Shift anchor and the glyph remembered for moves up and down all live
 * in the editor, so the order of the calls within a test matters.
 */
#include "NoteTestSupport.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

class CaretKeysTest : public NoteEditorTest {
protected:
    // Gives an editor with the text already laid out in a frame 60 wide and 30 high. Its font has
    // a fixed width, so that equal glyph indexes on different lines stand straight above one
    // another, which the tests of Up, Down and the page keys count on.
    CLuNoteEditorPtr framed(int mode, const QString& text)
    {
        const CLuNoteEditorPtr editor = makeEditor(mode, 2.5, 0);
        // The styles are set before the text is read, since the glyphs are made from them.
        editor->m_styles[0] = editor->m_styles[1] = fixed(2.5);
        // The fifth corner repeats the first to close the outline.
        editor->m_frame.setRectangle({OdGePoint3d(0, 0, 0), OdGePoint3d(60, 0, 0), OdGePoint3d(60, -30, 0),
                                      OdGePoint3d(0, -30, 0), OdGePoint3d(0, 0, 0)});
        read(*editor, text);
        editor->regenerateEditor();
        return editor;
    }

    static void caretAt(CLuNoteEditor& editor, int line, int glyph) { editor.m_cursor.moveTo(line, glyph); }
    static std::pair<int, int> caret(const CLuNoteEditor& editor)
    {
        return {editor.m_cursor.line(), editor.m_cursor.glyph()};
    }
    // The ends come as glyph, line, glyph, line, the same order that SetSel takes.
    static std::array<int, 4> selectionOf(const CLuNoteEditor& editor)
    {
        std::array<int, 4> ends{};
        editor.GetSel(ends[0], ends[1], ends[2], ends[3]);
        return ends;
    }
};

TEST_F(CaretKeysTest, UpThenDownComesBackToTheSameGlyphUnlessASideStepForgetsIt)
{
    const CLuNoteEditorPtr editor = framed(CLuNoteEditor::kMText, "abcdefgh\nab\nabcdefgh");
    editor->setMarkerPosition(2, 7);
    editor->shiftMarker(Qt::Key_Up, false);
    EXPECT_EQ(caret(*editor), std::pair(1, 2)) << "the short line's end, before its paragraph end";
    editor->shiftMarker(Qt::Key_Down, false);
    EXPECT_EQ(caret(*editor), std::pair(2, 7));

    editor->shiftMarker(Qt::Key_Up, false);
    // A move sideways drops the remembered glyph 7: the caret goes from 2 to 1, and Down then
    // starts from there.
    editor->shiftMarker(Qt::Key_Left, false);
    editor->shiftMarker(Qt::Key_Down, false);
    EXPECT_EQ(caret(*editor).first, 2);
    EXPECT_LE(caret(*editor).second, 2) << "below the caret's place, not the remembered glyph";
}

TEST_F(CaretKeysTest, ArrowsCollapseASelectionToItsEndsAndShiftRebuildsItFromTheAnchor)
{
    const CLuNoteEditorPtr editor = framed(CLuNoteEditor::kMText, "abcdef");
    // The selection runs backwards, from 4 to 1. Left goes to its lower end, whichever end was set
    // first.
    editor->SetSel(4, 0, 1, 0);
    editor->shiftMarker(Qt::Key_Left, false);
    EXPECT_EQ(caret(*editor), std::pair(0, 1));
    EXPECT_FALSE(editor->hasSelection());

    editor->SetSel(1, 0, 4, 0);
    editor->shiftMarker(Qt::Key_Right, false);
    EXPECT_EQ(caret(*editor), std::pair(0, 4));

    editor->setMarkerPosition(0, 2);
    // Shift and its anchor are set by hand because shiftMarker is called directly here, without a
    // key press that would set them.
    editor->m_shiftDown = true;
    editor->m_shiftAnchorGlyph = 2;
    editor->m_shiftAnchorLine = 0;
    editor->shiftMarker(Qt::Key_Right, false);
    editor->shiftMarker(Qt::Key_Right, false);
    EXPECT_THAT(selectionOf(*editor), ElementsAre(2, 0, 4, 0));
    editor->shiftMarker(Qt::Key_Up, false);
    EXPECT_THAT(selectionOf(*editor), ElementsAre(2, 0, 0, 0)) << "to the start of the text";
    EXPECT_EQ(caret(*editor), std::pair(0, 4)) << "the caret stays";
}

TEST_F(CaretKeysTest, LeftAndRightCrossLinesButNeverAListPrefixOrAParagraphEnd)
{
    const CLuNoteEditorPtr editor = framed(CLuNoteEditor::kMText, "ab\ncd");
    editor->setMarkerPosition(0, 2);
    editor->shiftMarker(Qt::Key_Right, false);
    EXPECT_EQ(caret(*editor), std::pair(1, 0));
    editor->shiftMarker(Qt::Key_Left, false);
    EXPECT_EQ(caret(*editor), std::pair(0, 2));

    editor->lineAt(0)->setList(CLuNoteLine::kBulleted, false);
    editor->lineAt(1)->setList(CLuNoteLine::kBulleted, false);
    editor->regenerateEditor();
    // As list items both lines have their prefix at glyph 0, so place 1 is the first one in the
    // text.
    editor->setMarkerPosition(0, 1);
    editor->shiftMarker(Qt::Key_Left, false);
    EXPECT_EQ(caret(*editor), std::pair(0, 1)) << "the first item's prefix is not passed";
    editor->setMarkerPosition(1, 1);
    editor->shiftMarker(Qt::Key_Left, false);
    // One less than the glyph count is the place before the paragraph end, the last glyph of the
    // line.
    EXPECT_EQ(caret(*editor), std::pair(0, editor->lineAt(0)->glyphCount() - 1));
}

TEST_F(CaretKeysTest, HomeEndAndThePageKeysGoToTheEndsOfTheLineOrText)
{
    const CLuNoteEditorPtr editor = framed(CLuNoteEditor::kMText, "abcd\nef\nghij");
    editor->setMarkerPosition(1, 1);
    editor->shiftMarker(Qt::Key_End, false);
    EXPECT_EQ(caret(*editor), std::pair(1, 2));
    editor->shiftMarker(Qt::Key_Home, false);
    EXPECT_EQ(caret(*editor), std::pair(1, 0));
    // The second argument stands for Control: with it, End and Home go to the ends of the whole
    // text instead of the line.
    editor->shiftMarker(Qt::Key_End, true);
    EXPECT_EQ(caret(*editor), std::pair(2, 4));
    editor->shiftMarker(Qt::Key_Home, true);
    EXPECT_EQ(caret(*editor), std::pair(0, 0));

    editor->setMarkerPosition(2, 2);
    // The frame holds all three lines, so one page up reaches the first of them, and the caret
    // keeps its glyph 2.
    editor->shiftMarker(Qt::Key_PageUp, false);
    EXPECT_EQ(caret(*editor), std::pair(0, 2)) << "straight above";
    editor->shiftMarker(Qt::Key_PageDown, false);
    EXPECT_EQ(caret(*editor), std::pair(2, 2));
}

TEST_F(CaretKeysTest, ControlWithAnArrowStepsByWords)
{
    const CLuNoteEditorPtr editor = framed(CLuNoteEditor::kMText, "abc def ghi");
    editor->setMarkerPosition(0, 6);
    // The words start at 0, 4 and 8. From 6, inside "def", Left goes to that word's own start at
    // 4, and Right goes on from there to 8.
    editor->shiftMarker(Qt::Key_Left, true);
    EXPECT_EQ(caret(*editor), std::pair(0, 4));
    EXPECT_FALSE(editor->hasSelection());
    editor->shiftMarker(Qt::Key_Right, true);
    EXPECT_EQ(caret(*editor), std::pair(0, 8)) << "the start of the next word";

    // Before a paragraph's end, the next word is the next paragraph's first.
    const CLuNoteEditorPtr paragraphs = framed(CLuNoteEditor::kMText, "abc\ndef");
    paragraphs->setMarkerPosition(0, 3);
    paragraphs->shiftMarker(Qt::Key_Right, true);
    EXPECT_EQ(caret(*paragraphs), std::pair(1, 0));
}

TEST_F(CaretKeysTest, TheCaretOfSingleLineTextStepsOverLineToggles)
{
    const CLuNoteEditorPtr editor = framed(CLuNoteEditor::kSingleLineText, "a");
    editor->insert({"%%u", CLuNoteGlyph::kLineToggle});
    read(*editor, "bc");
    ASSERT_EQ(editor->lineAt(0)->glyphAt(1)->m_glyphType, CLuNoteGlyph::kLineToggle);

    // The method takes the place that a plain step has reached and corrects glyph and line in
    // place. Right from 1 gives 2, just past the toggle, which shows nothing, so the caret must go
    // one further, to 3.
    int glyph = 2;
    int line = 0;
    editor->UpdateMarkerPosForSplGlyphs(glyph, line, Qt::Key_Right);
    EXPECT_EQ(glyph, 3) << "from between a and the toggle, Right lands between b and c";
    glyph = 1;
    editor->UpdateMarkerPosForSplGlyphs(glyph, line, Qt::Key_Left);
    EXPECT_EQ(glyph, 0) << "from between the toggle and b, Left lands before a";

    // A toggle that opens a line is stepped over onto the line before, but never off the start of the text.
    const CLuNoteEditorPtr lines = framed(CLuNoteEditor::kSingleLineText, "ab\n");
    lines->insert({"%%u", CLuNoteGlyph::kLineToggle});
    read(*lines, "cd");
    ASSERT_EQ(lines->lineAt(1)->glyphAt(0)->m_glyphType, CLuNoteGlyph::kLineToggle);
    glyph = 0;
    line = 1;
    lines->UpdateMarkerPosForSplGlyphs(glyph, line, Qt::Key_Left);
    EXPECT_EQ(std::pair(line, glyph), std::pair(0, 2)) << "before the first line's end";
    const CLuNoteEditorPtr opening = framed(CLuNoteEditor::kSingleLineText, "");
    opening->insert({"%%u", CLuNoteGlyph::kLineToggle});
    read(*opening, "a");
    // Nothing comes before this toggle, and the numbers must not go below zero.
    glyph = 0;
    line = 0;
    opening->UpdateMarkerPosForSplGlyphs(glyph, line, Qt::Key_Left);
    EXPECT_EQ(std::pair(line, glyph), std::pair(0, 0));
    line = 0;

    const CLuNoteEditorPtr note = framed(CLuNoteEditor::kMText, "a");
    note->insert({"%%u", CLuNoteGlyph::kLineToggle});
    glyph = 1;
    note->UpdateMarkerPosForSplGlyphs(glyph, line, Qt::Key_Left);
    EXPECT_EQ(glyph, 1) << "only single-line text has toggles to step over";
}

TEST_F(CaretKeysTest, SelectAllCoversTheTextAndIsKnownAsSuch)
{
    const CLuNoteEditorPtr editor = framed(CLuNoteEditor::kMText, "ab\ncd");
    EXPECT_FALSE(editor->isSelectAll());
    editor->selectAll();
    EXPECT_TRUE(editor->hasSelection());
    EXPECT_TRUE(editor->isSelectAll());
    EXPECT_TRUE(editor->getMarker()->m_hiddenBySelection);

    editor->SetSel(2, 1, 0, 0);
    EXPECT_TRUE(editor->isSelectAll()) << "made backwards";
    EXPECT_TRUE(editor->isValidSelection());
    EXPECT_THAT(selectionOf(*editor), ElementsAre(0, 0, 2, 1)) << "and put in order";
    editor->SetSel(3, 0, 9, 1);
    EXPECT_FALSE(editor->isValidSelection());
    editor->SetSel(0, 0, 1, 1);
    EXPECT_FALSE(editor->isSelectAll()) << "the last letter is left out";
    const CLuNoteEditorPtr ended = framed(CLuNoteEditor::kMText, "ab\n");
    // A text that ends in a break has one more line without glyphs. Its only place is glyph 0, and
    // a selection up to there has left nothing out.
    ASSERT_EQ(ended->lineAt(ended->lineCount() - 1)->glyphCount(), 0);
    ended->SetSel(0, 0, 0, ended->lineCount() - 1);
    EXPECT_TRUE(ended->isSelectAll()) << "up to the empty paragraph after the last break";
}

} // namespace
