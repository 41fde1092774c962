/*
 * Checks how the note editor breaks text into lines, places them, and carries lists, selections
 * and undo across the breaks. A test makes an editor with a mode, height and width, puts text in
 * with read(), has it laid out and compares the lines or glyph positions. Widths are mostly
 * measured from sample text and not written as numbers, so that the place of a break follows from
 * the font. Changes made directly to a line or to the editor's fields are checked after another
 * layout.
 */
#include "NoteTestSupport.h"

#include "sdk/text/OdGiTextShape.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

using WrapTest = NoteEditorTest;

// Measures the advance of the text, which is the room it takes on a line, blanks included.
double widthOf(const QString& text, double height)
{
    return textExtentsBox(NoteEditorTest::arial(height), text).advance.x;
}

TEST_F(WrapTest, BreaksAfterTheBlankAndFlowsBackWhenThereIsRoom)
{
    // Room for one b less than the text needs, so "bbb" has to move down as a whole. The blank
    // stays at the end of the first line.
    const double width = widthOf("aaa bb", 1);
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 1, width);
    read(*editor, "aaa bbb");
    editor->recalculateLines();
    EXPECT_THAT(linesOf(*editor), ElementsAre("aaa ", "bbb"));
    EXPECT_TRUE(editor->lineAt(1)->isWrappedLine(1));
    EXPECT_LT(editor->lineAt(1)->glyphAt(0)->position().y, editor->lineAt(0)->glyphAt(0)->position().y);
    // The glyph's position and its left bearing cancel out, so the second line begins at x = 0,
    // without the indent that the blank would give if it had moved down.
    EXPECT_NEAR(editor->lineAt(1)->glyphAt(0)->position().x + editor->lineAt(1)->glyphAt(0)->m_leftBearing, 0, 1e-9);

    // Both widths change together, and the break must go, as it was made by wrapping and is not
    // part of the text.
    editor->m_width = editor->m_definedWidth = 100;
    editor->recalculateLines();
    EXPECT_THAT(linesOf(*editor), ElementsAre("aaa bbb"));
}

TEST_F(WrapTest, AWordWiderThanTheNoteStaysWholeButACellBreaksIt)
{
    // Half of what the eight letters need, and there is no blank to break at. A note lets the word
    // stick out, a table cell splits it.
    const double width = widthOf("aaaa", 1);
    const CLuNoteEditorPtr note = makeEditor(CLuNoteEditor::kMText, 1, width);
    read(*note, "aaaaaaaa");
    note->recalculateLines();
    EXPECT_THAT(linesOf(*note), ElementsAre("aaaaaaaa"));

    const CLuNoteEditorPtr cell = makeEditor(CLuNoteEditor::kTableCell, 1, width);
    read(*cell, "aaaaaaaa");
    cell->recalculateLines();
    EXPECT_THAT(linesOf(*cell), SizeIs(Gt(1u)));
    for (const std::string& text : linesOf(*cell))
        EXPECT_LE(widthOf(QString::fromStdString(text), 1), width + 1e-9) << text;
}

TEST_F(WrapTest, NothingWrapsWithoutADefinedWidthOrInSingleLineText)
{
    // The first case has no width to wrap at. The other two have a width of 1, far too little for
    // the text at height 1, so there it is the mode that keeps the text on one line.
    for (const auto& [mode, width] :
         {std::pair(int(CLuNoteEditor::kMText), 0.0), std::pair(int(CLuNoteEditor::kSingleLineText), 1.0),
          std::pair(int(CLuNoteEditor::kDimensionText), 1.0)}) {
        const CLuNoteEditorPtr editor = makeEditor(mode, 1, width);
        read(*editor, "aaa bbb ccc");
        editor->recalculateLines();
        EXPECT_THAT(linesOf(*editor), SizeIs(1)) << mode;
    }
}

TEST_F(WrapTest, TheLinesOfASingleLineTextStandOnePitchApart)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kSingleLineText, 2);
    read(*editor, "a\nb\nc");
    // Marks the editor for a full layout, so that the origins compared below come from
    // regenerateEditor().
    editor->setDirty(true);
    editor->regenerateEditor();
    ASSERT_EQ(editor->lineCount(), 3);
    const OdGeVector3d first = editor->lineAt(0)->m_origin - editor->lineAt(1)->m_origin;
    const OdGeVector3d second = editor->lineAt(1)->m_origin - editor->lineAt(2)->m_origin;
    // Projecting on the editor's own up direction gives the distance down from one line to the
    // next, which must exceed the text height of 2.
    EXPECT_GT(first.dotProduct(editor->m_yDirection), 2.0) << "more than a text height down";
    EXPECT_TRUE(second.isEqualTo(first, OdGeTol(1e-9))) << "each below the one before it";
}

TEST_F(WrapTest, ASelectionKeepsItsGlyphsAcrossAWrap)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 1, 100);
    read(*editor, "aaa bbb");
    // From before the third a to before the last b: "a bb", glyphs 2 to 6.
    editor->SetSel(2, 0, 6, 0);
    editor->m_width = editor->m_definedWidth = widthOf("aaa bb", 1);
    editor->recalculateLines();
    ASSERT_THAT(linesOf(*editor), ElementsAre("aaa ", "bbb"));
    EXPECT_EQ(editor->m_cursor.selStartLine(), 0);
    EXPECT_EQ(editor->m_cursor.selStartGlyph(), 2);
    EXPECT_EQ(editor->m_cursor.selEndLine(), 1);
    // The first line keeps four glyphs, "aaa ", so the old end 6 becomes 6 - 4 = 2 on the second
    // line.
    EXPECT_EQ(editor->m_cursor.selEndGlyph(), 2);
}

TEST_F(WrapTest, AParagraphBreakCarriesTheParagraphOnAndContinuesTheList)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "one");
    CLuNoteLine& first = *editor->lineAt(0);
    first.setList(CLuNoteLine::kNumbered, false);
    first.setIndent(5);
    first.m_tabs = {{7, CLuTabulation::kLeft}};
    editor->regenerateEditor();
    // The label of a list item is a glyph too, so the end of the line is taken from glyphCount()
    // after the layout and not from the three letters.
    editor->m_cursor.setGlyph(first.glyphCount());
    editor->insertLine(false);
    read(*editor, "two");
    ASSERT_EQ(editor->lineCount(), 2);
    const CLuNoteLine& second = *editor->lineAt(1);
    EXPECT_EQ(second.m_listType, CLuNoteLine::kNumbered);
    // The label is glyph 0 and has counted on from the first item. linesOf() below shows the text
    // without it.
    EXPECT_EQ(second.glyphAt(0)->textString(), "2.\t");
    EXPECT_DOUBLE_EQ(second.getIndent(), first.getIndent());
    EXPECT_EQ(second.tabPositions(), first.tabPositions());
    EXPECT_THAT(linesOf(*editor), ElementsAre("one", "two"));
}

TEST_F(WrapTest, ABreakOnAnEmptyListItemEndsTheList)
{
    const CLuNoteEditorPtr editor = makeEditor();
    CLuNoteLine& first = *editor->lineAt(0);
    first.setList(CLuNoteLine::kBulleted, false);
    editor->regenerateEditor();
    // Position 1 is behind the label, with nothing else in the item.
    editor->m_cursor.setGlyph(1);
    editor->insertLine(false);
    // The break takes the list away from the line it was made on as well as from the new one.
    EXPECT_EQ(editor->lineAt(0)->m_listType, CLuNoteLine::kNoList);
    EXPECT_EQ(editor->lineAt(1)->m_listType, CLuNoteLine::kNoList);
}

TEST_F(WrapTest, UndoTakesBackTheBreaksThatCarryOnAndEndAListAndRedoMakesThemAgain)
{
    // Lists are numbered as the text is laid out, and their labels show the numbers from the next layout on.
    const auto listsOf = [](CLuNoteEditor& editor) {
        for (int pass = 0; pass < 2; ++pass) {
            editor.setDirty(true);
            editor.regenerateEditor();
        }
        std::vector<std::pair<int, std::string>> lines;
        for (int index = 0; index < editor.lineCount(); ++index) {
            // Writes each line as its list type and its text, with the label included and a
            // paragraph break shown as |, so that a comparison notices changes in any of them.
            std::string text;
            for (const CLuNoteGlyphPtr& glyph : editor.lineAt(index)->m_glyphs)
                text += glyph->m_isLineBreak ? "|" : glyph->textString().toStdString();
            lines.emplace_back(editor.lineAt(index)->m_listType, text);
        }
        return lines;
    };
    const auto undoAndRedoAll = [&](CLuNoteEditor& editor, const auto& before) {
        // The state after typing is kept first. Undoing everything must lead back to before, and
        // redoing everything to this state.
        const auto typed = listsOf(editor);
        while (editor.hasUndo())
            editor.Undo();
        EXPECT_EQ(listsOf(editor), before);
        while (editor.hasRedo())
            editor.Redo();
        EXPECT_EQ(listsOf(editor), typed);
    };

    const CLuNoteEditorPtr single = makeEditor();
    single->lineAt(0)->setList(CLuNoteLine::kNumbered, false);
    single->regenerateEditor();
    // Taken with the list already set, so undoing must stop at an empty numbered item and not at a
    // plain line.
    const auto empty = listsOf(*single);
    single->m_cursor.setGlyph(1);
    for (const char* key : {"o", "n", "e"})
        single->insert({key});
    // The second break, on the empty second item, ends the list there.
    single->insertLine(false);
    single->insertLine(false);
    ASSERT_THAT(listsOf(*single), ElementsAre(Pair(CLuNoteLine::kNumbered, "1.\tone|"), Pair(CLuNoteLine::kNoList, "|"),
                                              Pair(CLuNoteLine::kNoList, "")));
    undoAndRedoAll(*single, empty);

    // Between two items, the new items come and go above the second.
    const CLuNoteEditorPtr two = makeEditor();
    read(*two, "one\ntwo");
    for (const int line : {0, 1})
        two->lineAt(line)->setList(CLuNoteLine::kNumbered, false);
    // Empties the undo history, so that undoing everything ends at the two given items and not
    // before they were there.
    two->m_undoStack.clear();
    const auto items = listsOf(*two);
    // The last glyph of the first line is its paragraph break, so this is the place behind "one"
    // and in front of the break.
    two->setMarkerPosition(0, two->lineAt(0)->glyphCount() - 1);
    two->insertLine(false);
    two->insert({"x"});
    two->insertLine(false);
    // Two lines and two breaks make four: one, x, an empty item and two.
    ASSERT_EQ(two->lineCount(), 4);
    undoAndRedoAll(*two, items);
}

TEST_F(WrapTest, ListsAreNumberedAcrossOtherLinesUnlessALineCountsAfresh)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "a\nb\nc\nd");
    for (const int index : {0, 1, 3})
        editor->lineAt(index)->setList(CLuNoteLine::kNumbered, false);
    editor->lineAt(2)->setList(CLuNoteLine::kBulleted, false);
    editor->regenerateEditor();
    // The first layout counts the items, and the labels take up the numbers in the second.
    editor->regenerateEditor();
    EXPECT_EQ(editor->lineAt(0)->bulletInc(), "1");
    EXPECT_EQ(editor->lineAt(1)->bulletInc(), "2");
    // The bulleted line between them neither counts nor starts the numbering again, so the fourth
    // line is item 3.
    EXPECT_EQ(editor->lineAt(3)->bulletInc(), "3");
    EXPECT_EQ(editor->lineAt(3)->glyphAt(0)->textString(), "3.\t");

    // With a counter of its own the line shows the number it was given, and no longer the 3 that
    // follows from the lines above.
    editor->lineAt(3)->m_ownCounter = true;
    editor->lineAt(3)->m_numberCounter = "7";
    editor->regenerateEditor();
    EXPECT_EQ(editor->lineAt(3)->bulletInc(), "7");
}

TEST_F(WrapTest, ABottomAttachedNoteEndsAtItsLocation)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 1);
    editor->m_attachment = 7;
    read(*editor, "a\nb\nc");
    const CLuNoteLine& first = *editor->lineAt(0);
    const CLuNoteLine& last = *editor->lineAt(2);
    // From the top of the first line down to the last baseline there are two full line heights,
    // and then just the glyph height of the last line, since nothing follows below it.
    const double height = editor->lineAt(0)->m_lineHeight + editor->lineAt(1)->m_lineHeight + last.m_maxGlyphHeight;
    EXPECT_NEAR(first.m_origin.y, height, 1e-9);
    EXPECT_NEAR(last.glyphAt(0)->position().y, 0, 1e-9) << "the last baseline lies on the location";
}

} // namespace

namespace {

/// Where every glyph of the editor stands, line by line.
std::vector<std::vector<OdGePoint3d>> positionsOf(const CLuNoteEditor& editor)
{
    std::vector<std::vector<OdGePoint3d>> lines;
    for (const CLuNoteLinePtr& line : editor.m_lines) {
        auto& positions = lines.emplace_back();
        for (int index = 0; index < line->glyphCount(); ++index)
            positions.push_back(line->glyphAt(index)->position());
    }
    return lines;
}

// Each paragraph is much wider than the width used below, so the text has both wrapped lines and
// real paragraph ends.
const QString kParagraphs = "one two three four five six seven eight nine ten\n"
                            "alpha beta gamma delta epsilon zeta eta theta iota\n"
                            "red green blue cyan magenta yellow black white";

TEST_F(WrapTest, AKeystrokeLaysOutOnlyWhatChangedAndEndsAsAFullLayoutWould)
{
    const double width = widthOf("one two three four", 1);
    const CLuNoteEditorPtr typed = makeEditor(CLuNoteEditor::kMText, 1, width);
    read(*typed, kParagraphs);
    typed->recalculateLines();
    // The line and glyph refer to the layout as the earlier strokes left it. They jump up and down
    // the text, so lines above and below each change have to stay right, and the blank can open a
    // new place to break.
    for (const auto& [line, glyph, character] : {std::tuple(1, 3, 'X'), std::tuple(0, 0, 'Y'), std::tuple(4, 2, ' '),
                                                 std::tuple(6, 5, 'Z'), std::tuple(2, 1, 'W')}) {
        typed->m_cursor.setLine(line);
        typed->m_cursor.setGlyph(glyph);
        // Lives to the end of this turn of the loop, so it spans one insertion and its layout, and
        // the next keystroke gets a batch of its own.
        const CLuNoteEditor::LayoutBatch batch(*typed);
        typed->insert({QString(QChar(character))});
        typed->recalculateLines();
    }

    const CLuNoteEditorPtr fresh = makeEditor(CLuNoteEditor::kMText, 1, width);
    QString text;
    for (const CLuNoteLinePtr& line : typed->m_lines) {
        text += line->getSelectionText(0, line->glyphCount());
        // Just a real paragraph end becomes a newline. The wrapped ends are left out, so the fresh
        // editor has to find them again by itself.
        if (line->glyphCount() > 0 && line->glyphAt(line->glyphCount() - 1)->m_isLineBreak)
            text += '\n';
    }
    read(*fresh, text);
    fresh->recalculateLines();
    EXPECT_EQ(linesOf(*typed), linesOf(*fresh));
    const auto expected = positionsOf(*fresh);
    const auto actual = positionsOf(*typed);
    // The sizes are asserted before the glyphs are compared one by one, as the indices below are
    // used for both lists.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t line = 0; line < actual.size(); ++line) {
        ASSERT_EQ(actual[line].size(), expected[line].size()) << line;
        for (std::size_t glyph = 0; glyph < actual[line].size(); ++glyph)
            EXPECT_TRUE(actual[line][glyph].isEqualTo(expected[line][glyph], OdGeTol(1e-9)))
                << "line " << line << " glyph " << glyph;
    }
}

TEST_F(WrapTest, ALineThatOnlyMovesIsMovedWithItsGlyphs)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 1);
    editor->m_styles[0] = editor->m_styles[1] = fixed(1);
    read(*editor, "a\nb");
    const OdGePoint3d before = editor->lineAt(1)->glyphAt(0)->position();
    // Nothing but the location changes, so the text and its breaks stay as they are and the glyph
    // has to move by the same (0, 10, 0).
    editor->m_location = {0, 10, 0};
    editor->regenerateEditor();
    EXPECT_EQ(editor->lineAt(1)->glyphAt(0)->position(), before + OdGeVector3d(0, 10, 0));
}

} // namespace

namespace {

TEST_F(WrapTest, ARightMarginNarrowsTheRoomOfEveryLineOfItsParagraph)
{
    // Ten drawing units hold sixteen characters of fixed metrics at height 1; a right margin of four holds nine.
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 1, 10);
    editor->m_styles[0] = editor->m_styles[1] = fixed(1);
    read(*editor, "aaa bbb ccc");
    editor->recalculateLines();
    EXPECT_THAT(linesOf(*editor), ElementsAre("aaa bbb ccc"));

    // The eleven characters fitted into sixteen. With room for nine, "aaa bbb " takes eight, and
    // "ccc" would need eleven, so it moves down whole.
    editor->lineAt(0)->setRight(4);
    editor->recalculateLines();
    EXPECT_THAT(linesOf(*editor), ElementsAre("aaa bbb ", "ccc"));
}

} // namespace
