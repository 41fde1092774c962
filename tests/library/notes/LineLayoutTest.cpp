/*
 * Lays out lines of a note editor and compares glyph positions, widths, heights and runs with
 * values worked out by hand or measured by the text engine. Text enters through read or insert,
 * which leave the lines laid out; a test that changes a line or the host afterwards calls
 * regenerateText before it looks again. Fonts, attachment and entity are set before the text goes
 * in, since the layout draws on them. The fixed metrics font gives round numbers for exact checks,
 * while Arial is checked against its own measured advances. Right to left placement hangs on a
 * switch of the host that counts both when letters are inserted and when a line is laid out.
 */
#include "NoteTestSupport.h"

#include "sdk/entities/text/OdDbText.h"
#include "sdk/text/OdGiTextShape.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

using LineLayoutTest = NoteEditorTest;

// Measures the string as a whole and returns how far the pen moves, not how wide the ink is.
double advanceOf(const QString& text, const OdGiTextStyle& style)
{
    return textExtentsBox(style, text).advance.x;
}

TEST_F(LineLayoutTest, PlacesGlyphsOneAfterTheOtherAtTheEnginesAdvances)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5);
    read(*editor, "Wave");
    const CLuNoteLine& line = *editor->lineAt(0);
    const OdGiTextStyle style = arial(2.5);
    const double start = line.glyphAt(0)->position().x + line.glyphAt(0)->m_leftBearing;
    for (int index = 1; index < 4; ++index) {
        // The first glyph's bearing is in both sums and cancels out, so the distance between two
        // glyph positions is compared: for index 3 it has to be the advance of "Wav".
        const double expected = start + advanceOf(QString("Wave").left(index), style);
        EXPECT_NEAR(line.glyphAt(index)->position().x + line.glyphAt(0)->m_leftBearing, expected, 1e-9) << index;
    }
    EXPECT_NEAR(line.glyphsWidth(), advanceOf("Wave", style), 1e-9);
    EXPECT_NEAR(line.glyphAt(0)->position().y, -2.5, 1e-12) << "the first baseline hangs one height below the top";
}

TEST_F(LineLayoutTest, OneFontGivesOneRun)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "abc def");
    const CLuNoteLine& line = *editor->lineAt(0);
    ASSERT_THAT(line.m_hebrewRuns, SizeIs(1));
    EXPECT_EQ(line.m_hebrewRuns[0]->start, 0);
    // The end of a run lies one past its last glyph: seven glyphs, the blank among them, give 0 to
    // 7.
    EXPECT_EQ(line.m_hebrewRuns[0]->end, 7);
    EXPECT_FALSE(line.m_hebrewRuns[0]->hebrewCharset);
    EXPECT_FALSE(editor->m_rtlCharset);
}

class RightToLeftTest : public NoteEditorTest {
protected:
    /// "abc" in a Latin font, then three glyphs of a Hebrew font, flagged right to left.
    CLuNoteEditorPtr mixedLine()
    {
        // Support has to be on before the letters go in, because they get their right to left flag
        // on insertion.
        host.rightToLeft = true;
        CLuNoteEditorPtr editor = makeEditor();
        read(*editor, "abc");
        OdGiTextStyle hebrew = arial(2.5);
        hebrew.setFont("Arial", false, false, 177, 34);
        hebrew.loadStyleRec(nullptr);
        for (const char16_t letter : {u'\u05D0', u'\u05D1', u'\u05D2'})
            editor->insert({QString(QChar(letter)), CLuNoteGlyph::kCharacter, &hebrew});
        return editor;
    }
};

TEST_F(RightToLeftTest, AHebrewRunStandsAfterTheLatinOneReadFromTheRight)
{
    const CLuNoteEditorPtr editor = mixedLine();
    const CLuNoteLine& line = *editor->lineAt(0);
    ASSERT_THAT(line.m_hebrewRuns, SizeIs(2));
    EXPECT_EQ(line.m_hebrewRuns[0]->end, 3);
    EXPECT_EQ(line.m_hebrewRuns[1]->start, 3);
    EXPECT_EQ(line.m_hebrewRuns[1]->end, 6);
    EXPECT_TRUE(line.m_hebrewRuns[1]->hebrewCharset);
    EXPECT_TRUE(line.m_hebrewRuns[1]->rightToLeft);
    EXPECT_TRUE(editor->m_rtlCharset);

    const CLuNoteGlyph& c = *line.glyphAt(2);
    // The Hebrew run begins where c ends. Its glyphs 3, 4 and 5 are set from right to left: 5
    // touches the Latin text, and the right edge of 3 closes the width of the run.
    const double latinEnd = c.position().x + c.m_width;
    const CLuNoteGlyph& first = *line.glyphAt(3);
    const CLuNoteGlyph& last = *line.glyphAt(5);
    EXPECT_NEAR(last.position().x, latinEnd, 1e-9) << "the last Hebrew letter is leftmost";
    EXPECT_GT(first.position().x, line.glyphAt(4)->position().x);
    EXPECT_NEAR(first.position().x + first.m_width, latinEnd + line.m_hebrewRuns[1]->width, 1e-9);
}

TEST_F(RightToLeftTest, PlacedByRunsTheLineKeepsItsBaseline)
{
    const CLuNoteEditorPtr editor = mixedLine();
    CLuNoteLine& line = *editor->lineAt(0);
    host.rightToLeft = false;
    line.regenerateText(0);
    // Kept as a copy, because the second layout moves the same glyphs. The first layout runs
    // without support and gives the baseline that the placement by runs has to keep.
    const OdGePoint3d across = line.glyphAt(0)->position();
    host.rightToLeft = true;
    line.regenerateText(0);
    for (int index = 0; index < 6; ++index)
        EXPECT_NEAR(line.glyphAt(index)->position().y, across.y, 1e-9) << index;
}

TEST_F(RightToLeftTest, WithoutSupportTheLettersStandInTheirOrder)
{
    const CLuNoteEditorPtr editor = mixedLine();
    // The letters keep the flag they got on insertion, but the layout asks the host again, so x
    // has to rise from glyph to glyph.
    host.rightToLeft = false;
    editor->lineAt(0)->regenerateText(0);
    const CLuNoteLine& line = *editor->lineAt(0);
    for (int index = 1; index < 6; ++index)
        EXPECT_GT(line.glyphAt(index)->position().x, line.glyphAt(index - 1)->position().x) << index;
}

TEST_F(RightToLeftTest, LettersOfAHebrewFontMakeTheLineRightToLeftThoughTypedWithoutSupport)
{
    // Typed while support was off, the letters are not flagged; their font's character set still marks the line, and
    // the placement by runs takes it up once support is on.
    host.rightToLeft = false;
    CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "abc");
    OdGiTextStyle hebrew = arial(2.5);
    hebrew.setFont("Arial", false, false, 177, 34);
    hebrew.loadStyleRec(nullptr);
    for (const char16_t letter : {u'\u05D0', u'\u05D1'})
        editor->insert({QString(QChar(letter)), CLuNoteGlyph::kCharacter, &hebrew});
    CLuNoteLine& line = *editor->lineAt(0);
    ASSERT_FALSE(line.glyphAt(3)->isRTL());
    host.rightToLeft = true;
    line.regenerateText(0);
    EXPECT_TRUE(editor->m_rtlCharset);
    ASSERT_THAT(line.m_hebrewRuns, SizeIs(2));
    // A run holds the two facts apart: the character set comes from the font, the direction from
    // the flags of the glyphs, which were not set here.
    EXPECT_TRUE(line.m_hebrewRuns[1]->hebrewCharset);
    EXPECT_FALSE(line.m_hebrewRuns[1]->rightToLeft);
}

TEST_F(LineLayoutTest, ARightAttachedLineEndsWithItsLastVisibleGlyph)
{
    const CLuNoteEditorPtr editor = makeEditor();
    editor->m_attachment = 3;
    read(*editor, "ab ");
    const CLuNoteLine& line = *editor->lineAt(0);
    const CLuNoteGlyph& b = *line.glyphAt(1);
    // Position, bearing and width lead past the ink of b; taking off the ink gap leads back to its
    // end. The blank behind b must not push it left of the edge at 0.
    EXPECT_NEAR(b.position().x + b.m_leftBearing + b.m_width - b.m_inkGap, 0, 1e-9) << "the ink of b ends at the edge";
    EXPECT_TRUE(line.glyphAt(2)->isGlyphBlank()) << "a trailing blank draws no line";
    EXPECT_FALSE(line.glyphAt(1)->isGlyphBlank());
}

// The method returns the moved insertion point and writes the matching attachment to its argument.
// In a width of 40, a right aligned line under a left attachment moves by 40 and becomes 3; a left
// aligned one under attachment 5 moves back by half the width, -20, and becomes 4, in the same
// row.
TEST_F(LineLayoutTest, AParagraphAlignmentMovesTheLineAcrossTheEditor)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, 40);
    CLuNoteLine& line = *editor->lineAt(0);
    line.setLineParaAlignment(CLuNoteLine::kRight);
    int attachment = 0;
    const OdGePoint3d moved = line.updateLineIpt_withAlignment(attachment);
    EXPECT_EQ(attachment, 3);
    EXPECT_NEAR(moved.x - line.GlyphInsertionPoint().x, 40, 1e-12);

    editor->m_attachment = 5;
    line.setLineParaAlignment(CLuNoteLine::kLeft);
    EXPECT_NEAR(line.updateLineIpt_withAlignment(attachment).x - line.GlyphInsertionPoint().x, -20, 1e-12);
    EXPECT_EQ(attachment, 4);

    editor->m_attachment = CLuNoteEditor::kFit;
    // 99 is no attachment, so finding it unchanged shows that a fitted text returns early without
    // writing to the argument.
    attachment = 99;
    EXPECT_EQ(line.updateLineIpt_withAlignment(attachment), line.GlyphInsertionPoint());
    EXPECT_EQ(attachment, 99);
}

TEST_F(LineLayoutTest, AStackWithoutLineSpacingAddsAThirdOfAHeight)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 1);
    editor->insert({"1/2", CLuNoteGlyph::kStack, nullptr, CLuNoteInsertion::Source::Typed, false, true, 70});
    const CLuNoteLine& line = *editor->lineAt(0);
    ASSERT_TRUE(line.m_hasStack);
    // At 70 percent of height 1 the two parts of the fraction are 0.7 high each, with a third of
    // 0.7 between them: 1.4 + 0.2333 = 1.6333. The line distance adds a third of the text height,
    // which gives 1.9667.
    const double stackHeight = 1.4 + 0.7 / 3;
    EXPECT_NEAR(line.m_maxStackHeight, stackHeight, 1e-12);
    EXPECT_NEAR(line.m_lineSpaceDistance, 1.0 / 3 + stackHeight, 1e-12);
}

TEST_F(LineLayoutTest, TopStackAlignmentPutsTheTopsOnOneLevel)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 1);
    editor->m_stackAlignment = 2;
    read(*editor, "x");
    editor->insert({"1/2", CLuNoteGlyph::kStack, nullptr, CLuNoteInsertion::Source::Typed, false, true, 70});
    const CLuNoteLine& line = *editor->lineAt(0);
    const CLuNoteGlyph& letter = *line.glyphAt(0);
    const CLuNoteGlyph& stack = *line.glyphAt(1);
    // The letter is 1 high. A stack 1.6333 high therefore lifts the letter's baseline 0.6333 above
    // the stack's position.
    EXPECT_NEAR(letter.position().y + 1, stack.position().y + stack.overallHeight(), 1e-12);
}

// Beside a stack the caret stands as high as the stack is raised by its alignment, on either side of it.
TEST_F(LineLayoutTest, TheCaretBesideAStackRisesWithTheStacksAlignment)
{
    for (const int alignment : {0, 1, 2}) {
        const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 1);
        editor->m_stackAlignment = alignment;
        read(*editor, "x");
        editor->insert({"1/2", CLuNoteGlyph::kStack, nullptr, CLuNoteInsertion::Source::Typed, false, true, 70});
        // A letter behind the stack makes caret position 2 lie between two glyphs and not at the
        // end of the line.
        editor->insert({"y"});
        const CLuNoteLine& line = *editor->lineAt(0);
        const CLuNoteGlyph& stack = *line.glyphAt(1);
        const double rise = stack.overallHeight() - stack.m_textStyle.textSize();
        // Alignment 2 raises the caret by the full surplus of the stack over its text height, 1 by
        // half of it and 0 not at all.
        const double raised = alignment == 2 ? rise : alignment == 1 ? rise / 2 : 0;
        // With hardly any rise the three alignments would expect the same caret, and the test
        // would prove nothing.
        ASSERT_GT(rise, 0.1) << alignment;

        editor->setMarkerPosition(0, 1);
        EXPECT_NEAR(editor->m_marker->location().y, stack.position().y + raised, 1e-9) << "before, " << alignment;
        editor->setMarkerPosition(0, 2);
        EXPECT_NEAR(editor->m_marker->location().y, stack.glyphNextPoint().y + raised, 1e-9) << "after, " << alignment;
    }
}

TEST_F(LineLayoutTest, AParagraphEndAddsTheSpaceAfterAndAWrappedLineNoSpaceBefore)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 1);
    read(*editor, "a\nb");
    CLuNoteLine& first = *editor->lineAt(0);
    first.setSpaceAfter(true, 2);
    first.setSpaceBefore(true, 1);
    first.regenerateText(0);
    // The line ends its paragraph and also begins it, so both spaces count: 1 before and 2 after
    // make 3.
    EXPECT_NEAR(first.m_lineHeight, first.m_lineSpaceDistance + 3, 1e-12);

    CLuNoteLine& second = *editor->lineAt(1);
    // Takes the paragraph break off the first line, so that the second line becomes a continuation
    // of the same paragraph. The space before it is still set, but no longer applies.
    editor->lineAt(0)->m_glyphs.removeLast();
    second.setSpaceBefore(true, 1);
    second.regenerateText(1);
    EXPECT_NEAR(second.m_lineHeight, second.m_lineSpaceDistance, 1e-12)
        << "a line inside its paragraph has space neither before nor after";
}

TEST_F(LineLayoutTest, AListLineGetsItsPrefixAndKeepsOnlyOne)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "item");
    CLuNoteLine& line = *editor->lineAt(0);
    line.setList(CLuNoteLine::kNumbered, false);
    line.regenerateText(0);
    // The second layout finds a prefix already there and must not put another one in front. The
    // prefix is a single glyph though its text has three characters, so "item" makes five glyphs
    // and not seven.
    line.regenerateText(0);
    ASSERT_EQ(line.glyphCount(), 5);
    EXPECT_EQ(line.glyphAt(0)->textString(), "1.\t");
    EXPECT_NE(line.glyphAt(1)->glyphType(), CLuNoteGlyph::kListPrefix);

    line.setList(CLuNoteLine::kNoList, false);
    line.regenerateText(0);
    EXPECT_EQ(line.glyphCount(), 4);
}

} // namespace

namespace {

TEST_F(LineLayoutTest, PlacesCharactersOfFixedMetricsAtExactPositions)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2);
    // Both styles are replaced before the text is read, because the glyphs take their style from
    // the editor as they are inserted.
    editor->m_styles[0] = editor->m_styles[1] = fixed(2);
    editor->m_location = {10, 20, 0};
    read(*editor, "Wave");
    const CLuNoteLine& line = *editor->lineAt(0);
    // The first character's ink starts at the location.
    for (int index = 0; index < 4; ++index) {
        // The position lies one bearing left of the ink: 10 - 0.25 = 9.75 for the first character,
        // then 11, 12.25 and 13.5. The baseline is one height below the location, 20 - 2 = 18. All
        // these numbers are exact in binary, so they can be compared without a tolerance.
        EXPECT_EQ(line.glyphAt(index)->position(), OdGePoint3d(10 - 0.25 + 1.25 * index, 18, 0)) << index;
        EXPECT_EQ(line.glyphAt(index)->m_width, 1.25);
        EXPECT_EQ(line.glyphAt(index)->m_leftBearing, 0.25);
    }
    EXPECT_EQ(line.glyphsWidth(), 5);
}

} // namespace

namespace {

/// A single-line text of height 2 from (0, 0, 0) to (7.5, 0, 0).
OdDbTextPtr stretchedText(OdDb::TextHorzMode mode)
{
    const OdDbTextPtr text = OdDbText::createObject();
    text->setHeight(2);
    text->setHorizontalMode(mode);
    text->setPosition(OdGePoint3d::kOrigin);
    text->setAlignmentPoint({7.5, 0, 0});
    return text;
}

TEST_F(LineLayoutTest, FittedSingleLineTextWidensItsLettersAndKeepsItsHeight)
{
    const OdDbTextPtr text = stretchedText(OdDb::kTextFit);
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kSingleLineText, 2);
    editor->m_styles[0] = editor->m_styles[1] = fixed(2);
    // The entity and the attachment have to be in place before the text is read, since reading
    // writes the text to the entity and fits it between its two points.
    editor->m_entity = text;
    editor->m_attachment = CLuNoteEditor::kFit;
    read(*editor, "abc");
    EXPECT_EQ(text->textString(), "abc");
    // Three letters advance 3 * 1.25 = 3.75 at height 2, half of the 7.5 to be filled. The bound
    // is loose on purpose; the lines below tie the style and the step between letters to the
    // factor that was found.
    EXPECT_GT(text->widthFactor(), 1.2);
    EXPECT_EQ(editor->getCurrentOdGiTextStyle().xScale(), text->widthFactor());
    EXPECT_EQ(editor->getCurrentOdGiTextStyle().textSize(), 2);
    EXPECT_EQ(text->height(), 2);
    const CLuNoteLine& line = *editor->lineAt(0);
    EXPECT_NEAR(line.glyphAt(1)->position().x - line.glyphAt(0)->position().x, 1.25 * text->widthFactor(), 1e-9);
}

// Unlike a fitted text, an aligned one fills its length by growing as a whole. The new height has
// to arrive in the entity, the current style and the line alike, while the width factor stays at
// 1.
TEST_F(LineLayoutTest, AlignedSingleLineTextGrowsInHeight)
{
    const OdDbTextPtr text = stretchedText(OdDb::kTextAlign);
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kSingleLineText, 2);
    editor->m_styles[0] = editor->m_styles[1] = fixed(2);
    editor->m_entity = text;
    editor->m_attachment = CLuNoteEditor::kAligned;
    read(*editor, "abc");
    EXPECT_GT(text->height(), 2.4);
    EXPECT_EQ(editor->getCurrentOdGiTextStyle().textSize(), text->height());
    EXPECT_EQ(editor->lineAt(0)->m_lineTextHeight, text->height());
    EXPECT_EQ(text->widthFactor(), 1);
    EXPECT_NEAR(editor->lineAt(0)->glyphAt(0)->giTextStyle().xScale(), 1, 1e-12);
}

} // namespace

namespace {

// Runs once for each of the attachments 1 to 9, which go row by row through left, centre and
// right.
class AttachmentTest : public NoteEditorTest, public WithParamInterface<int> {
protected:
    /// Where the ink of "ab" in the font of fixed metrics at height 2 starts, for an attachment.
    double inkStart(int attachment)
    {
        const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2);
        editor->m_styles[0] = editor->m_styles[1] = fixed(2);
        editor->m_attachment = attachment;
        read(*editor, "ab");
        const CLuNoteGlyph& a = *editor->lineAt(0)->glyphAt(0);
        return a.position().x + a.m_leftBearing;
    }
};

TEST_P(AttachmentTest, CentresOrEndsTheInkOfTheLineAtTheInsertionPoint)
{
    const int attachment = GetParam();
    // Gives 0 for left, 1 for centre and 2 for right. Attachment 6 has column 2 and is compared
    // with attachment 4, the left one of its own row.
    const int column = (attachment - 1) % 3;
    // The ink of "ab" is 2 long: a from 0.25 to 1, b from 1.5 to 2.25 after the line's start.
    EXPECT_NEAR(inkStart(attachment) - inkStart(attachment - column), -column * 1.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(AllNine, AttachmentTest, Range(1, 10));

class TrailingBlankTest : public NoteEditorTest, public WithParamInterface<const char*> {};

TEST_P(TrailingBlankTest, ARightAttachedLineEndsWithTheInkOfItsLastLetter)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2);
    editor->m_styles[0] = editor->m_styles[1] = fixed(2);
    editor->m_attachment = 3;
    read(*editor, GetParam());
    // Glyph 1 is b in all three texts, whether a blank, a tab or nothing follows.
    const CLuNoteGlyph& b = *editor->lineAt(0)->glyphAt(1);
    EXPECT_NEAR(b.position().x + b.m_leftBearing + b.m_width - b.m_inkGap, 0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Endings, TrailingBlankTest, Values("ab", "ab ", "ab\t"));

TEST_F(LineLayoutTest, CentredStackAlignmentPutsTheMiddlesOnOneLevel)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 1);
    editor->m_stackAlignment = 1;
    read(*editor, "x");
    editor->insert({"1/2", CLuNoteGlyph::kStack, nullptr, CLuNoteInsertion::Source::Typed, false, true, 70});
    const CLuNoteLine& line = *editor->lineAt(0);
    const CLuNoteGlyph& letter = *line.glyphAt(0);
    const CLuNoteGlyph& stack = *line.glyphAt(1);
    // The letter's middle is 0.5 above its baseline, that of a 1.6333 high stack 0.8167 above its
    // position, so the letter stands 0.3167 higher than the stack.
    EXPECT_NEAR(letter.position().y + 0.5, stack.position().y + stack.overallHeight() / 2, 1e-12);
    EXPECT_GT(letter.position().y, stack.position().y);
}

TEST_F(LineLayoutTest, AStackInTheLineMovesNoLetterBeforeIt)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2);
    editor->m_styles[0] = editor->m_styles[1] = fixed(2);
    read(*editor, "abc");
    editor->insert({"1/2", CLuNoteGlyph::kStack, nullptr, CLuNoteInsertion::Source::Typed, false, true, 70});
    const CLuNoteLine& line = *editor->lineAt(0);
    ASSERT_TRUE(line.m_hasStack);
    const double a = line.glyphAt(0)->position().x;
    // Index 3 is the stack itself, which starts where a fourth letter would, 3.75 behind a.
    for (int index = 1; index < 4; ++index)
        EXPECT_NEAR(line.glyphAt(index)->position().x - a, 1.25 * index, 1e-9) << index;
}

TEST_F(LineLayoutTest, AddsTheWidthsOfTheNeighbouringRunsOfTheSameKindOnly)
{
    const CLuNoteEditorPtr editor = makeEditor();
    CLuNoteLine& line = *editor->lineAt(0);
    // Hebrew 1, Hebrew 2, Latin 4, Hebrew 8, Hebrew 16.
    const std::pair<double, bool> runs[] = {{1, true}, {2, true}, {4, false}, {8, true}, {16, true}};
    // Start and end stay 0, since the sums need the widths and kinds of the runs alone. As each
    // width is a power of two, a wrong sum tells which runs went into it.
    for (const auto& [width, hebrew] : runs)
        line.m_hebrewRuns.append(new CLuHebrewData{0, 0, width, hebrew, hebrew});
    const struct {
        int run;
        double before;
        double after;
    } cases[] = {{0, 0, 2}, {1, 1, 0}, {3, 0, 16}, {4, 8, 0}};
    // The sum runs outward from the given run, leaves out its own width and stops at the first run
    // of the other kind. From run 3 that is 16 after it and 0 before it, because the Latin 4 cuts
    // off the widths 1 and 2.
    for (const auto& expected : cases) {
        double before = 0;
        double after = 0;
        line.calculateWidthOfNextSimilarFragments(expected.run, true, before, after);
        EXPECT_EQ(before, expected.before) << expected.run;
        EXPECT_EQ(after, expected.after) << expected.run;
    }
    double before = 0;
    double after = 0;
    line.calculateWidthOfNextSimilarFragments(2, false, before, after);
    EXPECT_EQ(before + after, 0) << "a Latin run between two Hebrew ones has no Latin neighbours";
}

} // namespace
