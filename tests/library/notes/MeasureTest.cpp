#include "NoteTestSupport.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

using MeasureTest = NoteEditorTest;

/// An editor writing in the fixed font, where every character advances 0.625 heights.
class FixedMeasureTest : public NoteEditorTest {
protected:
    CLuNoteEditorPtr editorAt(double height, double width = 0)
    {
        CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, height, width);
        // Both styles take the same font, so a glyph is as wide in one as in the other: 1.5625 at
        // height 2.5.
        editor->m_styles[0] = editor->m_styles[1] = fixed(height);
        return editor;
    }
    static const CLuNoteGlyph& glyph(const CLuNoteEditor& editor, int line, int index)
    {
        return *editor.lineAt(line)->glyphAt(index);
    }
};

TEST_F(FixedMeasureTest, ATabGoesToTheNextDefaultStopOfFourHeights)
{
    const CLuNoteEditorPtr editor = editorAt(2.5);
    read(*editor, "\t");
    EXPECT_DOUBLE_EQ(glyph(*editor, 0, 0).m_width, 10);
    EXPECT_EQ(glyph(*editor, 0, 0).m_inkGap, 0);

    const CLuNoteEditorPtr after = editorAt(1);
    read(*after, "aaa\t");
    // The stop lies 4 from the start of the line, not 4 from the tab: the three letters take 1.875
    // and leave 2.125.
    EXPECT_DOUBLE_EQ(glyph(*after, 0, 3).m_width, 4 - 3 * 0.625);
}

TEST_F(FixedMeasureTest, AStopMustLieBeyondTheTabByMoreThanItsTolerance)
{
    const CLuNoteEditorPtr editor = editorAt(1);
    editor->lineAt(0)->m_tabs = {{10, CLuTabulation::kLeft}};
    read(*editor, "\t");
    EXPECT_DOUBLE_EQ(glyph(*editor, 0, 0).m_width, 10);

    CLuNoteLine& line = *editor->lineAt(0);
    const CLuNoteGlyphPtr tab = makeGlyph("\t", fixed(1), editor);
    tab->setGlyphType(CLuNoteGlyph::kTab);
    const CLuNoteGlyphPtr lead = makeGlyph("a", fixed(1), editor);
    // The lead is the one glyph before the tab, so its width alone sets where the tab starts. At
    // 9.999999 the stop at 10 is 0.000001 ahead, which is within the tolerance, and the tab runs
    // on to the next multiple of 4.
    line.m_glyphs = {lead};
    lead->m_width = 9.999999;
    editor->createExtent(tab, &line, 1, true, 0);
    EXPECT_NEAR(tab->m_width, 12 - 9.999999, 1e-9) << "too close to the stop at 10: the default stop at 12";
}

struct AlignedTab {
    const char* name;
    int kind;
    const char* following;
    double width;
};

class TabKindTest : public FixedMeasureTest, public WithParamInterface<AlignedTab> {};

TEST_P(TabKindTest, TakesTheTextAfterItIntoAccount)
{
    const CLuNoteEditorPtr editor = editorAt(1);
    editor->lineAt(0)->m_tabs = {{20, GetParam().kind}};
    read(*editor, QString("\t") + GetParam().following);
    editor->lineAt(0)->regenerateText(0);
    EXPECT_NEAR(glyph(*editor, 0, 0).m_width, GetParam().width, 1e-12);
}

// The stop is at 20 and a character is 0.625 wide. Four letters take 2.5, so a right tab ends at
// 17.5 and a centre tab, giving up half of that, at 18.75. A decimal tab gives up only what stands
// before the separator: "12" takes 1.25, "1" 0.625 and "123" 1.875. The 34 letters of the last row
// take 21.25, more than the 20 there are, and the tab shrinks to 0 instead of turning negative.
INSTANTIATE_TEST_SUITE_P(Kinds, TabKindTest,
                         Values(AlignedTab{"Left", CLuTabulation::kLeft, "abcd", 20},
                                AlignedTab{"Right", CLuTabulation::kRight, "abcd", 17.5},
                                AlignedTab{"Centre", CLuTabulation::kCenter, "abcd", 18.75},
                                AlignedTab{"DecimalPoint", CLuTabulation::kDecimalPoint, "12.5", 18.75},
                                AlignedTab{"DecimalComma", CLuTabulation::kDecimalComma, "1,25", 19.375},
                                AlignedTab{"DecimalSpace", CLuTabulation::kDecimalSpace, "123 4", 18.125},
                                AlignedTab{"RightBeforeTooMuch", CLuTabulation::kRight,
                                           "abcdefghijklmnopqrstuvwxyzabcdefgh", 0}),
                         [](const TestParamInfo<AlignedTab>& info) { return info.param.name; });

TEST_F(FixedMeasureTest, ATabInAnEditorWithoutAHeightStaysFinite)
{
    const CLuNoteEditorPtr editor = editorAt(2);
    // Default stops four times this height apart would all fall on 0. With the glyph's height of 2
    // they are 8 apart, and the letter before the tab takes 1.25 of that.
    editor->m_textHeight = 0;
    read(*editor, "a\t");
    const double width = glyph(*editor, 0, 1).m_width;
    EXPECT_TRUE(std::isfinite(width));
    EXPECT_DOUBLE_EQ(width, 8 - 1.25) << "the glyph's own height stands in";
}

TEST_F(FixedMeasureTest, AJustifiedLineSharesTheRoomThatIsLeftAmongItsWords)
{
    const CLuNoteEditorPtr editor = editorAt(1, 100);
    CLuNoteLine& line = *editor->lineAt(0);
    read(*editor, "a b  c d e ");
    // With a line after it the measured one is not the last, which justified setting customarily
    // leaves unstretched.
    editor->m_lines.append(editor->createLine());
    line.setLineParaAlignment(CLuNoteLine::kJustified);
    line.regenerateText(0);
    const double natural = 0.625;
    // The last word ends at the right edge; the two blanks between two words make one gap.
    const double share = (100 - 10 * natural) / 4;
    const OdGePoint3d start = glyph(*editor, 0, 0).m_position;
    // Each pair is a glyph that opens a word and the number of gaps before it. One gap adds 93.75
    // / 4 = 23.4375, so c, glyph 5 after two gaps, starts at 3.125 + 46.875 = 50. The blank after
    // e has no part in the sharing.
    for (const auto& [index, words] : {std::pair(2, 1), {5, 2}, {7, 3}, {9, 4}}) {
        EXPECT_NEAR(glyph(*editor, 0, index).m_position.distanceTo(start), index * natural + words * share, 1e-9)
            << index;
    }
    for (int index = 0; index < line.glyphCount(); ++index)
        EXPECT_NEAR(glyph(*editor, 0, index).m_width, natural, 1e-12) << "blanks keep their width: " << index;
}

TEST_F(FixedMeasureTest, StacksAreMeasuredFromTheirParts)
{
    const CLuNoteEditorPtr editor = editorAt(1);
    // At 70 percent a character is 0.4375 wide, and 0.7 / 6 is added once. Parts set one above the
    // other count by the wider one, "12" in 12/3; with # they stand side by side and all three
    // characters count. Of .25 just two characters count.
    for (const auto& [text, character, width] :
         {std::tuple("12/3", L'/', 0.7 / 6 + 2 * 0.625 * 0.7), std::tuple("12#3", L'#', 0.7 / 6 + 3 * 0.625 * 0.7),
          std::tuple("1~.25", L'~', 0.7 / 6 + 2 * 0.625 * 0.7)}) {
        const CLuNoteGlyphPtr stack = makeGlyph(text, fixed(1), editor);
        stack->setGlyphType(CLuNoteGlyph::kStack);
        stack->setGlyphStackType(character);
        stack->setGlyphStackPercent(70);
        editor->createExtent(stack, nullptr, 0, true, -1);
        EXPECT_NEAR(stack->m_width, width, 1e-9) << text;
        EXPECT_NEAR(stack->overallHeight(), character == L'#' ? 1.4 : 1.4 + 0.7 / 3, 1e-12) << text;
        EXPECT_NEAR(stack->m_extraAscent, stack->overallHeight() - 1, 1e-12);
    }
}

TEST_F(FixedMeasureTest, AParagraphEndIsATenthOfAHeightWide)
{
    const CLuNoteEditorPtr editor = editorAt(2);
    read(*editor, "a\nb");
    const CLuNoteGlyph& end = glyph(*editor, 0, 1);
    ASSERT_TRUE(end.m_isLineBreak);
    EXPECT_DOUBLE_EQ(end.m_width, 0.2);
    EXPECT_EQ(end.m_inkGap, 0);
}

TEST_F(FixedMeasureTest, InkAboveTheHeightAndBelowTheBaselineIsMeasured)
{
    const CLuNoteEditorPtr editor = editorAt(1);
    read(*editor, "Hq");
    EXPECT_EQ(glyph(*editor, 0, 0).m_extraAscent, 0);
    // The advance is 0.625 and the ink takes 0.375 of it, so 0.25 is left as the gap.
    EXPECT_DOUBLE_EQ(glyph(*editor, 0, 0).m_inkGap, 0.625 - 0.375);
    EXPECT_DOUBLE_EQ(editor->lineAt(0)->m_lineTextHeight, 1.25) << "the descender of q lowers the line";
}

} // namespace

namespace {

TEST_F(MeasureTest, AListPrefixWiderThanTheFirstTabStopRunsToTheNextOne)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 1);
    editor->m_styles[0] = editor->m_styles[1] = fixed(1);
    read(*editor, "item");
    CLuNoteLine& line = *editor->lineAt(0);
    // One character of this font is already 0.625 wide, past the stop at 0.5, so a prefix with any
    // text in it has to go on to the stop at 6.
    line.m_tabs = {{0.5, CLuTabulation::kLeft}, {6, CLuTabulation::kLeft}};
    line.setList(CLuNoteLine::kNumbered, false);
    line.regenerateText(0);
    ASSERT_EQ(line.glyphAt(0)->glyphType(), CLuNoteGlyph::kListPrefix);
    EXPECT_NEAR(line.glyphAt(0)->m_width, 6, 1e-9) << "the item's text starts at the second stop";
}

} // namespace
