/*
 * Checks what a style or a format command does to a selection: to the glyph sizes, the line texts,
 * the undo stack and the undo group. The tests fill an editor with read(), select with SetSel()
 * and call drawLines(), or updateSimpleNote() for a single-line text. sizesOf() flattens the
 * result into one list, so an unselected glyph that changed shows up as clearly as a selected one
 * that did not.
 */
#include "NoteTestSupport.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

using SelectionFormattingTest = NoteEditorTest;

// Line breaks are skipped, so "ab\ncd\nef" gives six sizes, not eight.
std::vector<double> sizesOf(const CLuNoteEditor& editor)
{
    std::vector<double> sizes;
    for (const CLuNoteLinePtr& line : editor.m_lines) {
        for (const CLuNoteGlyphPtr& glyph : line->m_glyphs) {
            if (!glyph->m_isLineBreak)
                sizes.push_back(glyph->giTextStyle().textSize());
        }
    }
    return sizes;
}

TEST_F(SelectionFormattingTest, RestylesExactlyTheSelectedGlyphsInOneGroup)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "ab\ncd\nef");
    // The selection runs from the b of the first line to the e of the third, which leaves a and f
    // at 2.5.
    editor->SetSel(1, 2, 1, 0);
    editor->drawLines(arial(5), CLuNoteEditor::kTextHeight);
    EXPECT_THAT(sizesOf(*editor), ElementsAre(2.5, 5, 5, 5, 5, 2.5));

    editor->markNewUndoRecord();
    editor->Undo();
    EXPECT_THAT(sizesOf(*editor), Each(2.5)) << "one Undo takes the whole change back";
    editor->Undo();
    EXPECT_THAT(linesOf(*editor), ElementsAre("")) << "and the typing before it is a group of its own";
}

TEST_F(SelectionFormattingTest, ChangesNothingWithoutASelection)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "ab");
    const std::size_t records = editor->m_undoStack.size();
    editor->drawLines(arial(5), CLuNoteEditor::kTextHeight);
    editor->drawLines(CLuNoteEditor::kUpperCase);
    EXPECT_THAT(sizesOf(*editor), Each(2.5));
    EXPECT_THAT(linesOf(*editor), ElementsAre("ab"));
    EXPECT_EQ(editor->m_undoStack.size(), records);
}

TEST_F(SelectionFormattingTest, RemovingParagraphFormattingLeavesTheGroupToItsCaller)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, 100);
    read(*editor, "ab");
    editor->lineAt(0)->setIndent(5);
    editor->SetSel(0, 0, 2, 0);
    const int group = editor->m_undoGroup;
    editor->drawLines(CLuNoteEditor::kRemoveParagraphFormatting);
    EXPECT_EQ(editor->m_undoGroup, group);
    EXPECT_EQ(editor->lineAt(0)->getIndent(), 0);
    // Selected anew, so that the second command does not depend on what the first left selected.
    editor->SetSel(0, 0, 2, 0);
    editor->drawLines(CLuNoteEditor::kUpperCase);
    EXPECT_GT(editor->m_undoGroup, group);
    EXPECT_THAT(linesOf(*editor), ElementsAre("AB"));
}

TEST_F(SelectionFormattingTest, ASingleLineTextTakesAStyleWholeAndKeepsItsCaret)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kSingleLineText);
    read(*editor, "abc");
    // The caret stands between a and b with nothing selected, yet all three glyphs must take the
    // style.
    editor->setMarkerPosition(0, 1);
    editor->markNewUndoRecord();
    editor->updateSimpleNote(arial(4), CLuNoteEditor::kTextHeight);
    EXPECT_THAT(sizesOf(*editor), Each(4));
    EXPECT_DOUBLE_EQ(editor->getCurrentOdGiTextStyle().textSize(), 4);
    EXPECT_FALSE(editor->hasSelection());
    EXPECT_FALSE(editor->m_internalSelection);
    EXPECT_EQ(editor->m_cursor.glyph(), 1);

    editor->Undo();
    EXPECT_THAT(sizesOf(*editor), Each(2.5));
}

} // namespace
