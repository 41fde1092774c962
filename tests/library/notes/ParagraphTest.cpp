#include "NoteTestSupport.h"

#include <gmock/gmock.h>

#include <functional>

using namespace testing;

namespace {

using ParagraphTest = NoteEditorTest;

std::size_t recordsOf(const CLuNoteEditor& editor, int type)
{
    return static_cast<std::size_t>(std::ranges::count_if(
        editor.m_undoStack, [type](const MainMTextStruct& record) { return record.type == type; }));
}

TEST_F(ParagraphTest, SpacingChangesOnlyWhatDiffersAndKeepsTheOtherSide)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "a\nb\nc");
    for (int index = 0; index < 3; ++index)
        editor->lineAt(index)->setSpaceAfter(true, index);
    editor->SetSel(1, 2, 0, 0);

    editor->setLineParaSpacing(2.0, -1.0, true);
    for (int index = 0; index < 3; ++index) {
        EXPECT_DOUBLE_EQ(editor->lineAt(index)->spaceBefore(), 2);
        EXPECT_DOUBLE_EQ(editor->lineAt(index)->spaceAfter(), index) << "each keeps its own space after";
    }
    EXPECT_EQ(recordsOf(*editor, MainMTextStruct::kSpaceBeforeAfter), 3u);
    const MainMTextStruct::SpaceBeforeAfter& last = editor->m_undoStack.back().spaceBeforeAfter;
    EXPECT_EQ(last.firstLine, 2);
    EXPECT_DOUBLE_EQ(last.newBefore, 2);
    EXPECT_DOUBLE_EQ(last.oldAfter, 2);
    editor->setLineParaSpacing(2.0, -1.0, true);
    EXPECT_EQ(recordsOf(*editor, MainMTextStruct::kSpaceBeforeAfter), 3u) << "the same values again record nothing";

    editor->setLineSpacing(0, 0.0, true);
    EXPECT_EQ(editor->lineAt(1)->lineSpacingType(), kLineSpacingMultiple);
    EXPECT_DOUBLE_EQ(editor->lineAt(1)->lineSpacingFactor(), 0);
    editor->markNewUndoRecord();
    editor->setLineSpacing(kLineSpacingExactly, 1.5, true);
    EXPECT_EQ(recordsOf(*editor, MainMTextStruct::kLineSpacing), 6u);
    editor->markNewUndoRecord();
    editor->Undo();
    EXPECT_EQ(editor->lineAt(0)->lineSpacingType(), kLineSpacingMultiple);
}

TEST_F(ParagraphTest, ParagraphSettingsWrapTheTextAgainAsTheyChangeIt)
{
    // Each joins the wrapped lines to change the paragraph, which must then be wrapped again to the width.
    const std::vector<std::pair<const char*, std::function<void(CLuNoteEditor&)>>> settings = {
        {"indent", [](CLuNoteEditor& editor) { editor.setLineIndent(5, true); }},
        {"left margin", [](CLuNoteEditor& editor) { editor.setLineLeftMargin(5, true); }},
        {"right margin", [](CLuNoteEditor& editor) { editor.setLineRightMargin(5, true); }},
        {"space before", [](CLuNoteEditor& editor) { editor.setLineParaSpacing(1, -1, true); }},
        {"line spacing", [](CLuNoteEditor& editor) { editor.setLineSpacing(kLineSpacingMultiple, 2, true); }},
        {"alignment", [](CLuNoteEditor& editor) { editor.setLineParaAlignment(CLuNoteLine::kCenter, true); }},
    };
    for (const auto& [name, change] : settings) {
        const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, 30);
        read(*editor, "one two three four five six seven eight nine ten");
        editor->recalculateLines();
        ASSERT_GT(editor->lineCount(), 2) << name;
        editor->setMarkerPosition(0, 1);
        change(*editor);
        EXPECT_GT(editor->lineCount(), 2) << name;
    }
}

TEST_F(ParagraphTest, ClearsTheTabStopsOfTheSelectedParagraphsOnly)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "a\nb\nc");
    for (int index = 0; index < 3; ++index)
        editor->lineAt(index)->setTabPositions({{10, CLuTabulation::kLeft}, {20, CLuTabulation::kRight}});
    editor->SetSel(1, 1, 0, 0);
    editor->clearTab(true);
    EXPECT_THAT(editor->lineAt(0)->tabPositions(), IsEmpty());
    EXPECT_THAT(editor->lineAt(1)->tabPositions(), IsEmpty());
    EXPECT_THAT(editor->lineAt(2)->tabPositions(), SizeIs(2));
}

TEST_F(ParagraphTest, FindsATabStopInAnySelectedParagraph)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "a\nb\nc");
    editor->lineAt(2)->setTabPositions({{10, CLuTabulation::kLeft}});
    g_iIndexOfLine = 0;
    EXPECT_FALSE(editor->checkDuplicate(10));
    editor->SetSel(0, 0, 1, 2);
    EXPECT_TRUE(editor->checkDuplicate(10 + 1e-12));
    EXPECT_FALSE(editor->checkDuplicate(10 + 1e-6));
    editor->SetSel(0, 2, 1, 2);
    EXPECT_TRUE(editor->checkDuplicate(10)) << "a selection inside one line searches that line";
}

TEST_F(ParagraphTest, TabStopsOfAnUpwardSelectionChangeAndComeBackPerParagraph)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "a\nb\nc");
    editor->lineAt(0)->setTabPositions({{5, CLuTabulation::kLeft}});
    editor->lineAt(1)->setTabPositions({{7, CLuTabulation::kRight}});
    editor->markNewUndoRecord();
    editor->SetSel(1, 1, 0, 0);
    editor->setTab(CLuTabulation::kCenter, 20);
    EXPECT_EQ(editor->lineAt(0)->tabPositions().size(), 2);
    EXPECT_EQ(editor->lineAt(1)->tabPositions().size(), 2);
    EXPECT_THAT(editor->lineAt(2)->tabPositions(), IsEmpty());

    editor->markNewUndoRecord();
    editor->Undo();
    EXPECT_EQ(editor->lineAt(0)->tabPositions(), (CLuTabulationArray{{5, CLuTabulation::kLeft}}));
    EXPECT_EQ(editor->lineAt(1)->tabPositions(), (CLuTabulationArray{{7, CLuTabulation::kRight}}));
}

TEST_F(ParagraphTest, CombinesSelectedParagraphsIntoOneSelectedParagraph)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "a\nb\nc");
    editor->lineAt(0)->setList(CLuNoteLine::kNumbered, false);
    editor->lineAt(0)->addBullet(CLuNoteLine::kNumbered);
    editor->m_autoCaps = true;
    editor->SetSel(1, 0, 1, 2);
    editor->onCombineParagraph();
    EXPECT_THAT(linesOf(*editor), ElementsAre(EndsWith("a b c"))) << "the letters keep their case";
    EXPECT_EQ(editor->lineAt(0)->m_listType, CLuNoteLine::kNumbered);
    int startGlyph = 0, startLine = 0, endGlyph = 0, endLine = 0;
    editor->GetSel(startGlyph, startLine, endGlyph, endLine);
    EXPECT_EQ(startLine, 0);
    EXPECT_EQ(endLine, 0);
    EXPECT_EQ(endGlyph - startGlyph, 5);

    editor->Undo();
    EXPECT_THAT(linesOf(*editor), ElementsAre(EndsWith("a"), "b", "c")) << "one step, as it was one action";

    const CLuNoteEditorPtr partly = makeEditor();
    read(*partly, "ab\ncd\nef");
    partly->SetSel(1, 0, 1, 1);
    partly->onCombineParagraph();
    EXPECT_THAT(linesOf(*partly), ElementsAre("ab cd", "ef")) << "the rest of the paragraph follows";
}

TEST_F(ParagraphTest, SelectsTheWholeParagraphOfAWrappedLine)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, 12);
    read(*editor, "aaa bbb ccc\nd");
    editor->recalculateLines();
    ASSERT_GT(editor->lineCount(), 2);
    editor->selectLine(1);
    int startGlyph = 0, startLine = 0, endGlyph = 0, endLine = 0;
    editor->GetSel(startGlyph, startLine, endGlyph, endLine);
    EXPECT_EQ(startLine, 0);
    EXPECT_EQ(startGlyph, 0);
    EXPECT_EQ(endLine, editor->lineCount() - 2);
    EXPECT_EQ(endGlyph, editor->lineAt(endLine)->glyphCount());
}

} // namespace

namespace {

TEST_F(ParagraphTest, CombiningParagraphsUpToAListItemKeepsTheTextInOrderAndUndoesInOneStep)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "abc\ndef\nghi");
    editor->setMarkerPosition(2, 0);
    editor->setList(CLuNoteLine::kUpperLetters, false);
    editor->clearSelection();
    editor->markNewUndoRecord();
    // From b to after the g of the item, made upwards.
    editor->SetSel(2, 2, 1, 0);
    editor->markNewUndoRecord();
    editor->onCombineParagraph();
    EXPECT_THAT(linesOf(*editor), ElementsAre("abc def ghi"));
    EXPECT_EQ(editor->lineAt(0)->m_listType, CLuNoteLine::kNoList) << "the first paragraph's list";
    editor->markNewUndoRecord();
    editor->Undo();
    ASSERT_EQ(editor->lineCount(), 3);
    EXPECT_THAT(linesOf(*editor), ElementsAre("abc", "def", EndsWith("ghi")));
    EXPECT_EQ(editor->lineAt(2)->m_listType, CLuNoteLine::kUpperLetters);
}

} // namespace

namespace {

TEST_F(ParagraphTest, CombiningFromTheMiddleOfAWrappedParagraphIsTakenBackWhole)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, 20);
    read(*editor, "aaaa bbbb cccc dddd\neeee ffff");
    editor->recalculateLines();
    ASSERT_THAT(linesOf(*editor), ElementsAre("aaaa bbbb ", "cccc dddd", "eeee ffff"));
    editor->markNewUndoRecord();
    // From the second c, on the paragraph's second line, to the third e.
    editor->SetSel(1, 1, 3, 2);
    editor->markNewUndoRecord();
    editor->onCombineParagraph();
    editor->markNewUndoRecord();
    const auto joined = [&] {
        std::string text;
        for (const std::string& line : linesOf(*editor))
            text += line;
        return text;
    };
    ASSERT_EQ(joined(), "aaaa bbbb cccc dddd eeee ffff");
    editor->Undo();
    editor->UnwrapLine(true);
    EXPECT_THAT(linesOf(*editor), ElementsAre("aaaa bbbb cccc dddd", "eeee ffff"));
    editor->Redo();
    EXPECT_EQ(joined(), "aaaa bbbb cccc dddd eeee ffff");
}

} // namespace
