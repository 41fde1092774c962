/*
 * Checks how paragraph spacing, tab stops, combining and selection behave in a note editor, down
 * to the undo records they leave. A test reads text in, selects with SetSel(start glyph, start
 * line, end glyph, end line), applies a change and looks at the lines again. A line here is a
 * laid-out line, so in an editor with a wrap width one paragraph can span several, and line
 * numbers shift when it is wrapped or joined. markNewUndoRecord closes the current undo step, so
 * that the next Undo takes back just what came after the mark before it.
 */
#include "NoteTestSupport.h"

#include <gmock/gmock.h>

#include <functional>

using namespace testing;

namespace {

using ParagraphTest = NoteEditorTest;

// Counts the records of one type on the undo stack, which is how the tests tell a recorded change
// from one skipped as unchanged.
std::size_t recordsOf(const CLuNoteEditor& editor, int type)
{
    return static_cast<std::size_t>(std::ranges::count_if(
        editor.m_undoStack, [type](const MainMTextStruct& record) { return record.type == type; }));
}

TEST_F(ParagraphTest, SpacingChangesOnlyWhatDiffersAndKeepsTheOtherSide)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "a\nb\nc");
    // The spaces after are 0, 1 and 2, so one copied from another line would show.
    for (int index = 0; index < 3; ++index)
        editor->lineAt(index)->setSpaceAfter(true, index);
    editor->SetSel(1, 2, 0, 0);

    // A negative value leaves that side as it is, so -1 here keeps the spaces after.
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

    // A type of 0 is read back as kLineSpacingMultiple, with the factor kept as given.
    editor->setLineSpacing(0, 0.0, true);
    EXPECT_EQ(editor->lineAt(1)->lineSpacingType(), kLineSpacingMultiple);
    EXPECT_DOUBLE_EQ(editor->lineAt(1)->lineSpacingFactor(), 0);
    editor->markNewUndoRecord();
    editor->setLineSpacing(kLineSpacingExactly, 1.5, true);
    // Two calls over three lines make six records.
    EXPECT_EQ(recordsOf(*editor, MainMTextStruct::kLineSpacing), 6u);
    editor->markNewUndoRecord();
    // Takes back only the second call, since a mark stands between the two, so the type left by
    // the first one returns.
    editor->Undo();
    EXPECT_EQ(editor->lineAt(0)->lineSpacingType(), kLineSpacingMultiple);
}

TEST_F(ParagraphTest, SpaceBeforeAParagraphMovesItDownAtOnce)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "a\nb");
    editor->recalculateLines();
    const double before = editor->lineAt(1)->glyphAt(0)->m_position.y;
    editor->SetSel(0, 1, 1, 1);
    editor->setLineParaSpacing(5, -1, true);
    // Moving down lowers y, so a space of 5 before the paragraph takes 5 off.
    EXPECT_NEAR(editor->lineAt(1)->glyphAt(0)->m_position.y, before - 5, 1e-9) << "the paragraph is laid out again";

    // Set without laying out, the space shows at the next layout all the same.
    editor->setLineParaSpacing(-1, 2, false);
    editor->SetSel(0, 0, 1, 0);
    editor->setLineParaSpacing(-1, 3, false);
    editor->recalculateLines();
    EXPECT_NEAR(editor->lineAt(1)->glyphAt(0)->m_position.y, before - 8, 1e-9);
}

TEST_F(ParagraphTest, RecordsAChangedParagraphFormatAndNothingForAnUnchangedOne)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "a\nb");
    editor->markNewUndoRecord();
    const std::size_t typed = editor->m_undoStack.size();
    const CLuNoteEditor::ParagraphFormat unchanged = editor->paragraphFormat(0);
    // recordParagraphChange takes the format from before the change and compares it with the line
    // as it is now; here the two are equal.
    editor->recordParagraphChange(0, unchanged);
    EXPECT_EQ(editor->m_undoStack.size(), typed) << "nothing changed, so nothing to undo";

    // Only the kind of spacing changes, its factor stays.
    CLuNoteLine& line = *editor->lineAt(1);
    // Set on the line directly, the spacing records nothing by itself, so the single record
    // counted below comes from recordParagraphChange.
    line.setLineSpacing(kLineSpacingMultiple, 1);
    const CLuNoteEditor::ParagraphFormat multiple = editor->paragraphFormat(1);
    line.setLineSpacing(kLineSpacingExactly, 1);
    editor->recordParagraphChange(1, multiple);
    EXPECT_EQ(recordsOf(*editor, MainMTextStruct::kLineSpacing), 1u);
    editor->markNewUndoRecord();
    editor->Undo();
    EXPECT_EQ(editor->lineAt(1)->lineSpacingType(), kLineSpacingMultiple);

    // Only the space before changes, the space after stays.
    const CLuNoteEditor::ParagraphFormat unspaced = editor->paragraphFormat(0);
    // unspaced was taken before this, so it holds the value that undo has to bring back.
    editor->lineAt(0)->setSpaceBefore(true, 1.5);
    editor->recordParagraphChange(0, unspaced);
    EXPECT_EQ(recordsOf(*editor, MainMTextStruct::kSpaceBeforeAfter), 1u);
    editor->markNewUndoRecord();
    editor->Undo();
    EXPECT_DOUBLE_EQ(editor->lineAt(0)->spaceBefore(), unspaced.spaceBefore);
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
        // Each setting gets a fresh editor, so the wrapping left by one can't hide a failure of
        // the next.
        const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, 30);
        read(*editor, "one two three four five six seven eight nine ten");
        editor->recalculateLines();
        ASSERT_GT(editor->lineCount(), 2) << name;
        editor->setMarkerPosition(0, 1);
        change(*editor);
        // The text is one paragraph, so lines left joined would give a count of 1.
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
    editor->m_cursor.setLine(0);
    EXPECT_FALSE(editor->checkDuplicate(10));
    editor->SetSel(0, 0, 1, 2);
    // Positions match within a tolerance: 1e-12 away is the same stop, 1e-6 away is another.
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
    // The two lines started with different stops, so giving both the stops of one line would fail
    // here.
    EXPECT_EQ(editor->lineAt(0)->tabPositions(), (CLuTabulationArray{{5, CLuTabulation::kLeft}}));
    EXPECT_EQ(editor->lineAt(1)->tabPositions(), (CLuTabulationArray{{7, CLuTabulation::kRight}}));
}

TEST_F(ParagraphTest, CombinesSelectedParagraphsIntoOneSelectedParagraph)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "a\nb\nc");
    editor->lineAt(0)->setList(CLuNoteLine::kNumbered, false);
    // The label becomes part of the line's text, which is why the checks below use EndsWith for
    // this line.
    editor->lineAt(0)->addBullet(CLuNoteLine::kNumbered);
    // Turned on so that joining is tried under it: b and c must stay small.
    editor->m_settings.autoCaps = true;
    editor->SetSel(1, 0, 1, 2);
    editor->onCombineParagraph();
    EXPECT_THAT(linesOf(*editor), ElementsAre(EndsWith("a b c"))) << "the letters keep their case";
    EXPECT_EQ(editor->lineAt(0)->m_listType, CLuNoteLine::kNumbered);
    int startGlyph = 0, startLine = 0, endGlyph = 0, endLine = 0;
    editor->GetSel(startGlyph, startLine, endGlyph, endLine);
    EXPECT_EQ(startLine, 0);
    EXPECT_EQ(endLine, 0);
    // "a b c" is five glyphs, the label not among them. Comparing the difference leaves open at
    // which glyph the text starts.
    EXPECT_EQ(endGlyph - startGlyph, 5);

    editor->Undo();
    EXPECT_THAT(linesOf(*editor), ElementsAre(EndsWith("a"), "b", "c")) << "one step, as it was one action";

    const CLuNoteEditorPtr partly = makeEditor();
    read(*partly, "ab\ncd\nef");
    // Starts after a and ends after c, yet both paragraphs are joined whole.
    partly->SetSel(1, 0, 1, 1);
    partly->onCombineParagraph();
    EXPECT_THAT(linesOf(*partly), ElementsAre("ab cd", "ef")) << "the rest of the paragraph follows";

    // A selection that reaches past the lines selects nothing there is: nothing is combined, nor doubled.
    const CLuNoteEditorPtr past = makeEditor();
    read(*past, "ab\ncd");
    past->SetSel(1, 0, 4, 5);
    EXPECT_NO_THROW(past->onCombineParagraph());
    EXPECT_THAT(linesOf(*past), ElementsAre("ab", "cd"));
}

TEST_F(ParagraphTest, CombinedParagraphsAreLaidOutAsAFreshLayoutLaysThemOut)
{
    // The first paragraph is a list item, whose label comes back after the text is joined.
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, 20);
    read(*editor, "aaaa bbbb\ncccc dddd");
    editor->setMarkerPosition(0, 0);
    editor->setList(CLuNoteLine::kNumbered, false);
    editor->recalculateLines();
    editor->SetSel(0, 0, 1, 1);
    editor->onCombineParagraph();
    ASSERT_GT(editor->lineCount(), 1) << "one paragraph, wrapped at the width";
    EXPECT_FALSE(editor->lineAt(0)->glyphAt(editor->lineAt(0)->glyphCount() - 1)->m_isLineBreak);
    const std::vector<std::string> lines = linesOf(*editor);
    std::vector<OdGePoint3d> positions;
    for (int index = 0; index < editor->lineCount(); ++index) {
        for (const CLuNoteGlyphPtr& glyph : editor->lineAt(index)->m_glyphs)
            positions.push_back(glyph->m_position);
    }

    // A second layout must change nothing: first the texts are compared, then the position of each
    // glyph in the same order as it was stored.
    editor->recalculateLines();
    EXPECT_EQ(linesOf(*editor), lines);
    std::size_t at = 0;
    for (int index = 0; index < editor->lineCount(); ++index) {
        for (const CLuNoteGlyphPtr& glyph : editor->lineAt(index)->m_glyphs) {
            // Stops the test before positions is read past its end, should the second layout give
            // more glyphs than the first.
            ASSERT_LT(at, positions.size());
            EXPECT_TRUE(glyph->m_position.isEqualTo(positions[at++])) << "glyph " << at;
        }
    }
}

// Over a selection that reaches past the lines of a wrapped note, combining leaves the note as it was laid out, its
// lines wrapped at the width as before.
TEST_F(ParagraphTest, CombiningNothingInAWrappedNoteLeavesItsLinesWrapped)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, 20);
    read(*editor, "aaaa bbbb cccc\ndddd");
    editor->recalculateLines();
    const std::vector<std::string> wrapped = linesOf(*editor);
    ASSERT_GT(wrapped.size(), 2U) << "the first paragraph wraps at the width";
    editor->SetSel(1, 0, 4, 9);
    EXPECT_NO_THROW(editor->onCombineParagraph());
    EXPECT_EQ(linesOf(*editor), wrapped);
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
    // The last line holds d, a paragraph of its own, so the wrapped one ends on the line before
    // it.
    EXPECT_EQ(endLine, editor->lineCount() - 2);
    EXPECT_EQ(endGlyph, editor->lineAt(endLine)->glyphCount());

    // Ideographs break without blanks: in a note 3 wide, each is a line of one glyph.
    const CLuNoteEditorPtr narrow = makeEditor(CLuNoteEditor::kMText, 2.5, 3);
    read(*narrow, QString::fromUtf8("\u6F22\u5B57\u6587"));
    narrow->recalculateLines();
    ASSERT_EQ(narrow->lineCount(), 3);
    ASSERT_EQ(narrow->lineAt(0)->glyphCount(), 1);
    // From the last line the search has to go up past lines that hold a single glyph.
    narrow->selectLine(2);
    narrow->GetSel(startGlyph, startLine, endGlyph, endLine);
    EXPECT_EQ(startLine, 0) << "a line of one letter is part of the paragraph too";
    EXPECT_EQ(startGlyph, 0);
    EXPECT_EQ(endLine, 2);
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
    // Joining dropped the item's list along with its label, and the one undo must bring back both.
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
    // The blank at which a line wraps stays at its end, as in "aaaa bbbb ", so putting the lines
    // end to end gives the text wherever it is wrapped.
    const auto joined = [&] {
        std::string text;
        for (const std::string& line : linesOf(*editor))
            text += line;
        return text;
    };
    ASSERT_EQ(joined(), "aaaa bbbb cccc dddd eeee ffff");
    editor->Undo();
    // Joins wrapped lines, so that the result is compared by paragraph and not by where the lines
    // break.
    editor->UnwrapLine(true);
    EXPECT_THAT(linesOf(*editor), ElementsAre("aaaa bbbb cccc dddd", "eeee ffff"));
    // Redo starts from the unwrapped lines here, not from the wrapped ones that combining began
    // with, and must still give the same text.
    editor->Redo();
    EXPECT_EQ(joined(), "aaaa bbbb cccc dddd eeee ffff");
}

} // namespace
