/*
 * Checks what drawGlyphs does to a run of glyphs in a line and what it leaves on the editor's undo
 * stack. A test fills an editor with text, takes its first line, calls drawGlyphs with a range and
 * one style code, and reads the glyphs, the line or the stack back. One overload takes a text
 * style from which the code picks a property; the other, without a style, serves case changes and
 * the removal of formatting. The last two numbers of a range are its first glyph and the one past
 * its last, so 1, 2 means glyph 1 alone.
 */
#include "NoteTestSupport.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

using FormattingTest = NoteEditorTest;

// Counts over the whole stack, including whatever filling the editor has put there. Callers
// therefore take the count before the change and compare the difference.
std::size_t recordsOfType(const CLuNoteEditor& editor, int type)
{
    return std::ranges::count_if(editor.m_undoStack,
                                 [type](const MainMTextStruct& record) { return record.type == type; });
}

TEST_F(FormattingTest, BoldChangesOnlyOutlineGlyphsAndRecordsEach)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "ab");
    CLuNoteLine& line = *editor->lineAt(0);
    OdGiTextStyle shape = line.glyphAt(1)->giTextStyle();
    // Turns the second glyph into one drawn with a shape font, leaving the first with its outline
    // font, so that one call meets both kinds.
    shape.setFileName("txt.shx");
    shape.setFont("", false, false, 0, 0);
    line.glyphAt(1)->setGiTextStyle(shape);
    ASSERT_TRUE(line.glyphAt(1)->giTextStyle().isShxFont());
    const std::size_t before = recordsOfType(*editor, MainMTextStruct::kGlyphProperties);

    OdGiTextStyle bold = arial(2.5);
    bold.setFont("Arial", true, false, 0, 34);
    line.drawGlyphs(0, 0, 2, bold, CLuNoteEditor::kBold);
    EXPECT_TRUE(line.glyphAt(0)->giTextStyle().ttfDescriptor().isBold());
    EXPECT_TRUE(line.glyphAt(1)->giTextStyle().isShxFont());
    // The range holds two glyphs but adds one record: the glyph that bold passes over must not
    // leave an undo step.
    EXPECT_EQ(recordsOfType(*editor, MainMTextStruct::kGlyphProperties), before + 1);
}

TEST_F(FormattingTest, AFontChangeLeavesACharacterTheNewFontLacksInItsOwnAndRecordsEveryGlyph)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, QString::fromUtf8("a\u4e2d"));
    CLuNoteLine& line = *editor->lineAt(0);
    const std::size_t before = recordsOfType(*editor, MainMTextStruct::kGlyphProperties);

    OdGiTextStyle chosen = arial(2.5);
    chosen.setFont("osifont", false, false, 0, 34);
    // The style has to load its font first, since the next line asks that font whether it has the
    // character.
    chosen.loadStyleRec(database());
    ASSERT_FALSE(chosen.getFont()->hasCharacter(U'\u4e2d'));
    line.drawGlyphs(0, 0, 2, chosen, CLuNoteEditor::kFont);
    EXPECT_EQ(line.glyphAt(0)->giTextStyle().ttfDescriptor().typeface(), "osifont");
    EXPECT_EQ(line.glyphAt(1)->giTextStyle().ttfDescriptor().typeface(), "Arial") << "it would show nothing there";
    // Both glyphs are recorded, even the one that kept its font. This differs from bold, where a
    // glyph that is passed over gets no record.
    EXPECT_EQ(recordsOfType(*editor, MainMTextStruct::kGlyphProperties), before + 2);
}

TEST_F(FormattingTest, EachStyleCodeCopiesOneProperty)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "a");
    CLuNoteLine& line = *editor->lineAt(0);
    // Differs from the glyph in several properties at once, so a code that copied more than its
    // own would show. After kTextHeight the size is 5, but the width factor is still 1 and not
    // 0.8.
    OdGiTextStyle given = arial(5);
    given.setXScale(0.8);
    given.setTrackingPercent(1.2);
    given.setObliquingAngle(0.2);
    given.setUnderlined(true);

    line.drawGlyphs(0, 0, 1, given, CLuNoteEditor::kTextHeight);
    EXPECT_EQ(line.glyphAt(0)->giTextStyle().textSize(), 5);
    EXPECT_EQ(line.glyphAt(0)->giTextStyle().xScale(), 1) << "only the height was asked for";
    line.drawGlyphs(0, 0, 1, given, CLuNoteEditor::kWidthFactor);
    line.drawGlyphs(0, 0, 1, given, CLuNoteEditor::kTracking);
    line.drawGlyphs(0, 0, 1, given, CLuNoteEditor::kOblique);
    line.drawGlyphs(0, 0, 1, given, CLuNoteEditor::kUnderline);
    const CLuNoteGlyph& glyph = *line.glyphAt(0);
    EXPECT_EQ(glyph.giTextStyle().xScale(), 0.8);
    EXPECT_EQ(glyph.giTextStyle().trackingPercent(), 1.2);
    EXPECT_EQ(glyph.giTextStyle().obliquingAngle(), 0.2);
    EXPECT_TRUE(glyph.m_underline) << "the glyph's own flag follows its style";

    // Carries size 9 as well as the new character set. The glyph must stay at 5, the height it was
    // given by the first call above.
    OdGiTextStyle hebrew = arial(9);
    hebrew.setFont("Arial", false, false, 177, 34);
    line.drawGlyphs(0, 0, 1, hebrew, CLuNoteEditor::kCharset);
    EXPECT_EQ(line.glyphAt(0)->giTextStyle().ttfDescriptor().charSet(), 177);
    EXPECT_EQ(line.glyphAt(0)->giTextStyle().textSize(), 5) << "only the character set was asked for";
}

TEST_F(FormattingTest, CaseChangesKeepThePreviousTextForUndo)
{
    const CLuNoteEditorPtr editor = makeEditor();
    // The whole stack is a single glyph, so the range 0, 1 covers all of its text, and one record
    // holds both spellings.
    editor->insert({"ab/cd", CLuNoteGlyph::kStack});
    CLuNoteLine& line = *editor->lineAt(0);
    line.drawGlyphs(0, 0, 1, CLuNoteEditor::kUpperCase);
    EXPECT_EQ(line.glyphAt(0)->textString(), "AB/CD");
    const MainMTextStruct& record = editor->m_undoStack.back();
    EXPECT_EQ(record.property.before->textString(), "ab/cd");
    EXPECT_EQ(record.property.after->textString(), "AB/CD");
}

TEST_F(FormattingTest, RemovingParagraphFormattingResetsTheLineAndRecordsIt)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, 100);
    read(*editor, "abc");
    CLuNoteLine& line = *editor->lineAt(0);
    // Each property gets a value other than its reset one, so a property that was missed would
    // show. The values are set before the stack is measured, so nothing done here counts towards
    // the records expected below.
    line.setLineParaAlignment(CLuNoteLine::kCenter);
    line.setIndent(5);
    line.setLeft(2.5);
    line.setRight(7.5);
    line.setLineSpacing(kLineSpacingExactly, 2);
    line.m_tabs = {{10, CLuTabulation::kRight}};
    const std::size_t before = editor->m_undoStack.size();

    line.drawGlyphs(0, 0, 3, CLuNoteEditor::kRemoveParagraphFormatting);
    EXPECT_EQ(line.lineParaAlignment(), CLuNoteLine::kNotSet);
    EXPECT_EQ(line.getIndent(), 0);
    EXPECT_EQ(line.getLeft(), 0);
    EXPECT_EQ(line.getRight(), 0);
    EXPECT_EQ(line.lineSpacingType(), kLineSpacingNone);
    EXPECT_THAT(line.tabPositions(), IsEmpty());
    // Three glyphs with two records each make six, although the formatting belongs to the line.
    // They come in pairs, which is why the first spacing record is at before + 1.
    EXPECT_EQ(editor->m_undoStack.size(), before + 6) << "a line and a spacing record for each glyph";
    // The record has to be filled before the line is reset; taken afterwards, it would hold zeros
    // and no tabs, and undo would have nothing to restore.
    const MainMTextStruct& first = editor->m_undoStack[before];
    EXPECT_EQ(first.type, MainMTextStruct::kGlyphAndParagraph);
    EXPECT_DOUBLE_EQ(first.lineAndGlyph.oldIndent, 5) << "the previous values are in drawing units";
    EXPECT_DOUBLE_EQ(first.lineAndGlyph.oldLeft, 2.5);
    EXPECT_DOUBLE_EQ(first.lineAndGlyph.oldRight, 7.5);
    EXPECT_EQ(first.lineAndGlyph.oldAlignment, CLuNoteLine::kCenter);
    EXPECT_EQ(first.lineAndGlyph.oldTabs, (CLuTabulationArray{{10, CLuTabulation::kRight}}));
    EXPECT_EQ(editor->m_undoStack[before + 1].type, MainMTextStruct::kLineSpacing);
    EXPECT_EQ(editor->m_undoStack[before + 1].spacing.oldType, kLineSpacingExactly);
}

TEST_F(FormattingTest, RemovingAllFormattingRecordsTheCharacterStyleItTookAway)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "a");
    CLuNoteLine& line = *editor->lineAt(0);
    OdGiTextStyle big = line.glyphAt(0)->giTextStyle();
    big.setTextSize(9);
    line.glyphAt(0)->setGiTextStyle(big);
    // Size and colour are both changed, because the colour is kept on the glyph and not in its
    // text style. Removal has to reset the two separately, and the record has to keep both.
    line.glyphAt(0)->m_color.setColorIndex(3);

    line.drawGlyphs(0, 0, 1, CLuNoteEditor::kRemoveAllFormatting);
    EXPECT_EQ(line.glyphAt(0)->giTextStyle().textSize(), 2.5);
    EXPECT_EQ(line.glyphAt(0)->m_color, editor->m_entityColor);
    // Searches by type instead of taking the last record, since a removal can add records of other
    // types too. The assertion below must come before the iterator is used.
    const auto record = std::ranges::find_if(editor->m_undoStack, [](const MainMTextStruct& each) {
        return each.type == MainMTextStruct::kGlyphAndParagraph;
    });
    ASSERT_NE(record, editor->m_undoStack.end());
    EXPECT_EQ(record->lineAndGlyph.before->giTextStyle().textSize(), 9) << "undo must give the size back";
    EXPECT_EQ(record->lineAndGlyph.before->m_color.colorIndex(), 3);
}

TEST_F(FormattingTest, RemovingCharacterFormattingTakesAwayTheLinesTheGlyphDraws)
{
    for (const int code : {CLuNoteEditor::kRemoveCharacterFormatting, CLuNoteEditor::kRemoveAllFormatting}) {
        // A new editor for each code, as the first removal would leave the second nothing to take
        // away.
        const CLuNoteEditorPtr editor = makeEditor();
        OdGiTextStyle marked = arial(2.5);
        marked.setUnderlined(true);
        marked.setOverlined(true);
        marked.setStriked(true);
        editor->insert({"a", CLuNoteGlyph::kCharacter, &marked});
        CLuNoteLine& line = *editor->lineAt(0);
        // Makes sure that insert has passed the style's three marks on to the glyph's own flags;
        // otherwise the check after the removal would prove nothing.
        ASSERT_TRUE(line.glyphAt(0)->m_underline && line.glyphAt(0)->m_overline && line.glyphAt(0)->m_strikeThrough);
        line.drawGlyphs(0, 0, 1, code);
        const CLuNoteGlyph& glyph = *line.glyphAt(0);
        EXPECT_FALSE(glyph.m_underline || glyph.m_overline || glyph.m_strikeThrough) << code;
    }
}

TEST_F(FormattingTest, AStyleChangeRestylesOnlyTheFirstGlyphAndRecordsNothing)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "ab");
    CLuNoteLine& line = *editor->lineAt(0);
    // Set on the glyph's flag and not in its style. The restyled glyph must still come out
    // underlined, so the flag has to be carried into the new style.
    line.glyphAt(0)->m_underline = true;
    // The size of 7 is given to the editor's own style, while the call below passes a default one.
    // Finding 7 on the glyph shows that kTextStyle reads the editor's style and not the argument.
    editor->m_styles[1].setTextSize(7);
    const std::size_t before = editor->m_undoStack.size();
    line.drawGlyphs(0, 0, 2, OdGiTextStyle(), CLuNoteEditor::kTextStyle);
    EXPECT_EQ(line.glyphAt(0)->giTextStyle().textSize(), 7);
    EXPECT_TRUE(line.glyphAt(0)->giTextStyle().isUnderlined());
    EXPECT_EQ(line.glyphAt(1)->giTextStyle().textSize(), 2.5);
    EXPECT_EQ(editor->m_undoStack.size(), before);
}

TEST_F(FormattingTest, AnEmptyRangeChangesNothing)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "ab");
    CLuNoteLine& line = *editor->lineAt(0);
    const std::size_t before = editor->m_undoStack.size();
    // The range starts at 2 and ends at 1, so it holds no glyph. Neither the text nor the stack
    // may change.
    line.drawGlyphs(0, 2, 1, CLuNoteEditor::kUpperCase);
    EXPECT_EQ(line.getSelectionText(0, 2), "ab");
    EXPECT_EQ(editor->m_undoStack.size(), before);
}

} // namespace

namespace {

TEST_F(FormattingTest, AStyleChangeReachesNoGlyphAfterItsRange)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "abc");
    CLuNoteLine& line = *editor->lineAt(0);
    OdGiTextStyle underlined = arial(2.5);
    underlined.setUnderlined(true);
    // Covers glyph 1 alone, with a neighbour on each side to show a range that reaches too far
    // either way.
    line.drawGlyphs(0, 1, 2, underlined, CLuNoteEditor::kUnderline);
    EXPECT_FALSE(line.glyphAt(0)->m_underline);
    EXPECT_TRUE(line.glyphAt(1)->m_underline);
    EXPECT_FALSE(line.glyphAt(2)->m_underline);
    line.drawGlyphs(0, 0, 1, CLuNoteEditor::kUpperCase);
    EXPECT_THAT(linesOf(*editor), ElementsAre("Abc"));
}

TEST_F(FormattingTest, ATallerLetterPushesTheRestOfTheLineAlong)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2);
    // Both styles are replaced before the text is read, so the letters are made with known widths:
    // 1.25 each at height 2.
    editor->m_styles[0] = editor->m_styles[1] = fixed(2);
    read(*editor, "abc");
    CLuNoteLine& line = *editor->lineAt(0);
    line.drawGlyphs(0, 0, 1, fixed(4), CLuNoteEditor::kTextHeight);
    // At height 4 the first letter is twice as wide, 2.5, so the second has to start there. The
    // line is then 2.5 + 1.25 + 1.25 = 5 wide, which fails if the later glyphs are not placed
    // again.
    EXPECT_NEAR(line.glyphAt(1)->position().x - line.glyphAt(0)->position().x, 2.5, 1e-9);
    EXPECT_NEAR(line.glyphsWidth(), 2.5 + 1.25 + 1.25, 1e-9);
}

TEST_F(FormattingTest, LowerCaseLowersEveryLetterOfTheRange)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "ABCD");
    CLuNoteLine& line = *editor->lineAt(0);
    // Covers B and C. A and D, just outside the range, stay capitals, so a slip of one at either
    // end would show.
    line.drawGlyphs(0, 1, 3, CLuNoteEditor::kLowerCase);
    EXPECT_THAT(linesOf(*editor), ElementsAre("AbcD"));
}

} // namespace
