/*
 * Drives the methods of one note line directly: glyph access, margins, spacing, tab stops, list
 * counters and prefixes, fields and selection boxes. The line comes from an editor and leans on it
 * for width, text height, current style, fields and the undo stack, so many tests prepare the
 * editor first. Several set fields of the line by hand to stand for what a layout would have left,
 * and then call a single step of that layout. The spacing rules and the counters are checked from
 * tables of cases.
 */
#include "NoteTestSupport.h"

#include "sdk/entities/text/OdDbMText.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

using LineTest = NoteEditorTest;

TEST_F(LineTest, GlyphLookupsClampToTheLine)
{
    const CLuNoteEditorPtr editor = makeEditor();
    CLuNoteLine& line = *editor->lineAt(0);
    // Clamping needs a glyph to clamp to, so an empty line gives null even for index 0 and callers
    // have to check for it.
    EXPECT_EQ(line.glyphAt(0), nullptr);
    read(*editor, "abc");
    EXPECT_EQ(line.glyphAt(-4)->textString(), "a");
    EXPECT_EQ(line.glyphAt(1)->textString(), "b");
    EXPECT_EQ(line.glyphAt(99)->textString(), "c");
    // The editor has a single line, so both indices clamp to it.
    EXPECT_EQ(editor->lineAt(-1), editor->lineAt(5));

    // Removal does not clamp as the lookup does: an index outside the line is ignored, otherwise 7
    // would take the c and -1 the a.
    line.removeGlyphAt(7);
    line.removeGlyphAt(-1);
    EXPECT_EQ(line.glyphCount(), 3);
}

TEST_F(LineTest, IndentsAreGivenInDrawingUnitsAndReadInTextHeights)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5);
    CLuNoteLine& line = *editor->lineAt(0);
    line.setIndent(5);
    // 5 drawing units at a text height of 2.5 are stored as 2 heights.
    EXPECT_DOUBLE_EQ(line.m_indent, 2);
    EXPECT_DOUBLE_EQ(line.getIndent(), 2);

    editor->m_indentsInTextHeights = false;
    line.setIndent(5);
    // With the setting off the 5 is stored as given, and the division by 2.5 moves to the reading
    // side. Code that uses m_indent directly must know which of the two units it holds.
    EXPECT_DOUBLE_EQ(line.m_indent, 5);
    EXPECT_DOUBLE_EQ(line.getIndent(), 2);
}

// The text height is 1 here, so drawing units and text heights are the same number.
TEST_F(LineTest, MarginsStayInsideTheEditor)
{
    const CLuNoteEditorPtr unbounded = makeEditor(CLuNoteEditor::kMText, 1, 0);
    CLuNoteLine& free = *unbounded->lineAt(0);
    free.setIndent(50);
    EXPECT_DOUBLE_EQ(free.getIndent(), 50) << "no width, no limit on the first line";
    free.setLeft(50);
    EXPECT_DOUBLE_EQ(free.getLeft(), 0) << "the left margin is limited by the width even when that is 0";

    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 1, 40);
    CLuNoteLine& line = *editor->lineAt(0);
    line.setRight(10);
    line.setIndent(35);
    // The right margin takes 10 of the 40, which leaves 30 for the indent asked to be 35.
    EXPECT_DOUBLE_EQ(line.getIndent(), 30);
    line.setLeft(12);
    // The wider of the two left insets counts, the indent of 30 and not the left margin of 12, so
    // 40 - 30 = 10 is what the right margin may take.
    line.setRight(30);
    EXPECT_DOUBLE_EQ(line.getRight(), 10) << "the right margin never pushes the wider inset out";

    const CLuNoteEditorPtr narrowed = makeEditor(CLuNoteEditor::kMText, 1, 40);
    CLuNoteLine& inset = *narrowed->lineAt(0);
    inset.setRight(10);
    inset.setLeft(35);
    EXPECT_DOUBLE_EQ(inset.getLeft(), 30) << "the left margin stops at the right one";
}

TEST_F(LineTest, SpacingAndSpaceValuesReadAsZeroWhileSwitchedOff)
{
    const CLuNoteEditorPtr editor = makeEditor();
    CLuNoteLine& line = *editor->lineAt(0);
    line.setLineSpacing(kLineSpacingExactly, 2);
    EXPECT_EQ(line.lineSpacingType(), kLineSpacingExactly);
    line.setLineSpacing(kLineSpacingNone, 3);
    EXPECT_EQ(line.lineSpacingType(), kLineSpacingNone);
    // Switching the spacing off ignores the 3 that comes with it and keeps the factor set before.
    EXPECT_EQ(line.lineSpacingFactor(), 2);

    line.setSpaceBefore(true, 1.5);
    // The two spaces share one switch, and the last call decides. Switching off here makes the
    // space before read as 0 too, although it was set with true; its value stays stored.
    line.setSpaceAfter(false, 2);
    EXPECT_EQ(line.spaceBefore(), 0);
    EXPECT_EQ(line.m_spaceBefore, 1.5);
}

// One row of the spacing table, for a text height of 1. The fields distance and forNext are the
// expected results: the line's own distance and the part it hands on to the line below. The fields
// about the previous line matter when lineIndex is above 0.
struct SpacingCase {
    const char* name;
    LineSpacing type;
    double value;
    int lineIndex;
    double glyphHeight;
    double previousGlyphHeight;
    double distance;
    double forNext;
    LineSpacing previousType = kLineSpacingNone;
};

class SpacingRuleTest : public NoteEditorTest, public WithParamInterface<SpacingCase> {};

TEST_P(SpacingRuleTest, GivesTheDistanceToTheNextLine)
{
    const SpacingCase& spacing = GetParam();
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 1);
    editor->m_lines.append(editor->createLine());
    CLuNoteLine& previous = *editor->lineAt(0);
    previous.m_maxGlyphHeight = spacing.previousGlyphHeight;
    // For index 0 there is no line above, and previous is the very line under test, so its spacing
    // is left alone.
    if (spacing.lineIndex > 0)
        previous.setLineSpacing(spacing.previousType, 1);
    // As the previous line's own layout leaves it.
    previous.m_lineSpaceDistance = 5.0 / 3 * spacing.previousGlyphHeight;
    previous.m_lineSpaceForNext = 0.5;
    // With index 0 this is the same object as previous, and the glyph height set below replaces
    // the one written above.
    CLuNoteLine& line = *editor->lineAt(spacing.lineIndex);
    line.m_lineTextHeight = 1;
    line.m_maxGlyphHeight = spacing.glyphHeight;
    line.setLineSpacing(spacing.type, spacing.value);
    line.setLineSpaceDistance(spacing.lineIndex, 0, 0, 1);
    EXPECT_NEAR(line.m_lineSpaceDistance, spacing.distance, 1e-12);
    EXPECT_NEAR(line.m_lineSpaceForNext, spacing.forNext, 1e-12);
}

// A glyph of height 1 needs 5/3, of which 2/3 lie below it. Exactly 2 gives 2 on the first line
// and hands on 2 * 2/3 = 4/3. Below a line that is itself spaced exactly, the 0.5 it handed on is
// added: 2.5. Below a line of the note's own spacing with glyphs 1.5 high, that line already holds
// 2.5 - 1.5 = 1 under its glyphs, so 10/3 - 1 = 7/3 remains.
INSTANTIATE_TEST_SUITE_P(
    Rules, SpacingRuleTest,
    Values(SpacingCase{"None", kLineSpacingNone, 0, 0, 1, 1, 5.0 / 3, 2.0 / 3},
           // Nothing above the first line adds to it.
           SpacingCase{"ExactlyOnTheFirstLine", kLineSpacingExactly, 2, 0, 1, 1, 2, 4.0 / 3},
           SpacingCase{"Exactly", kLineSpacingExactly, 2, 1, 1, 1, 2.5, 4.0 / 3, kLineSpacingExactly},
           // The whole distance below the previous baseline, less what the line before holds
           // below it.
           SpacingCase{"ExactlyAfterTheNotesOwnSpacing", kLineSpacingExactly, 2, 1, 1, 1.5, 10.0 / 3 - (2.5 - 1.5),
                       4.0 / 3},
           SpacingCase{"AtLeastOnTheFirstLine", kLineSpacingAtLeast, 1, 0, 1, 1, 1, 2.0 / 3},
           SpacingCase{"AtLeastBelowATallerLine", kLineSpacingAtLeast, 1, 1, 1, 2, 1 + 4.0 / 3, 2.0 / 3},
           SpacingCase{"Multiple", kLineSpacingMultiple, 2, 1, 1, 1, 1.5, 4.0 / 3 + 1}),
    [](const TestParamInfo<SpacingCase>& info) { return info.param.name; });

// Below a line of the note's own spacing that follows a spaced one, the whole distance counts: that line's height
// holds no room below its baseline to take away.
TEST_F(LineTest, AnExactlySpacedLineBelowOneSpacedByTheNoteAfterASpacedOneTakesTheWholeDistance)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 1);
    editor->m_lines.append(editor->createLine());
    editor->m_lines.append(editor->createLine());
    CLuNoteLine& spaced = *editor->lineAt(0);
    spaced.setLineSpacing(kLineSpacingExactly, 1);
    // This line has no spacing of its own but follows one that has, which is what sets it apart
    // from the case in the table.
    CLuNoteLine& own = *editor->lineAt(1);
    own.m_maxGlyphHeight = 1;
    own.m_lineSpaceDistance = 5.0 / 3;
    CLuNoteLine& line = *editor->lineAt(2);
    line.m_lineTextHeight = 1;
    line.m_maxGlyphHeight = 1;
    line.setLineSpacing(kLineSpacingExactly, 2);
    line.setLineSpaceDistance(2, 0, 0, 1);
    // Twice 5/3 is 10/3. If the middle line's own room of 5/3 - 1 = 2/3 were taken off, the result
    // would be 8/3.
    EXPECT_NEAR(line.m_lineSpaceDistance, (1 + 2.0 / 3) * 2, 1e-12);
}

TEST_F(LineTest, ALineChangedBehindItsLayoutIsDrawnAgain)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "ab");
    CLuNoteLine& line = *editor->lineAt(0);
    // Asking for the revision must not change it, since a second call with nothing touched in
    // between has to give the same number.
    const std::uint64_t drawn = line.drawRevision();
    EXPECT_EQ(line.drawRevision(), drawn) << "nothing changed";
    // Goes past the line's own methods and straight to its array, so no method has a chance to
    // report the change; the revision has to notice it from the glyphs.
    line.m_glyphs.removeAt(1);
    EXPECT_NE(line.drawRevision(), drawn) << "the toolbars and dialogs change glyphs in place";
}

TEST_F(LineTest, SingleLineTextIsSpacedByOneAndAHalfHeights)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kSingleLineText, 2);
    CLuNoteLine& line = *editor->lineAt(0);
    line.m_lineTextHeight = 2;
    line.m_maxGlyphHeight = 7;
    line.setLineSpacing(kLineSpacingExactly, 3);
    line.setLineSpaceDistance(0, 9, 0, 1);
    // 1.5 times the text height of 2. The glyph height of 7, the exact spacing of 3 and the 9
    // passed in must all have no effect.
    EXPECT_DOUBLE_EQ(line.m_lineSpaceDistance, 3);
}

TEST_F(LineTest, TabStopsStayOrderedAndUnique)
{
    const CLuNoteEditorPtr editor = makeEditor();
    CLuNoteLine& line = *editor->lineAt(0);
    line.setTab(CLuTabulation::kRight, 2);
    // 9 is no known kind and becomes a left stop. The stop was set second but lies before the one
    // at 2, so it has to be sorted in front.
    line.setTab(9, 1);
    // Lies within the tolerance of the stop at 2, so no third one is added and the first stop's
    // kind, right, stays.
    line.setTab(CLuTabulation::kCenter, 2 + 1e-12);
    ASSERT_THAT(line.tabPositions(), SizeIs(2));
    EXPECT_EQ(line.tabPositions()[0], (CLuTabulation{1, CLuTabulation::kLeft}));
    EXPECT_EQ(line.tabPositions()[1], (CLuTabulation{2, CLuTabulation::kRight}));
    EXPECT_EQ(editor->m_undoStack.size(), 3u) << "even the stop that was there records its change";
    EXPECT_EQ(editor->m_undoStack.back().type, MainMTextStruct::kTabStops);
    EXPECT_THAT(editor->m_undoStack.back().tabs.oldTabs, SizeIs(2));

    line.removeDuplicateTabs(0, 2);
    ASSERT_THAT(line.tabPositions(), SizeIs(1));
    EXPECT_EQ(line.tabPositions()[0], (CLuTabulation{1, CLuTabulation::kLeft})) << "the dragged stop takes over";
    // An index past the end is ignored, so the stop that is left survives until the next call.
    line.deleteTab(5);
    line.deleteTab(0);
    EXPECT_THAT(line.tabPositions(), IsEmpty());
}

TEST_F(LineTest, TabStopsOfOneParagraphLeaveTheOthersAlone)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "a\nb");
    // A stop is written with its position first and its kind second, the reverse of the arguments
    // of setTab.
    editor->lineAt(0)->m_tabs = {{15, CLuTabulation::kLeft}};
    editor->m_cursor.setLine(1);
    editor->lineAt(1)->setTab(CLuTabulation::kLeft, 20);
    EXPECT_EQ(editor->lineAt(0)->tabPositions(), (CLuTabulationArray{{15, CLuTabulation::kLeft}}));
    EXPECT_EQ(editor->lineAt(1)->tabPositions(), (CLuTabulationArray{{20, CLuTabulation::kLeft}}));
}

// One step of a list counter: the text it has before and the text it must have after.
struct CounterStep {
    int listType;
    const char* from;
    const char* to;
};

class CounterTest : public NoteEditorTest, public WithParamInterface<CounterStep> {};

TEST_P(CounterTest, CountsLikeAnOdometer)
{
    const CLuNoteEditorPtr editor = makeEditor();
    CLuNoteLine& line = *editor->lineAt(0);
    // Set directly and not through setList, because the counter needs nothing but the kind of list
    // to know its range of characters.
    line.m_listType = GetParam().listType;
    EXPECT_EQ(line.bulletValIncrement(GetParam().from).toStdString(), GetParam().to);
}

// Counting starts at the last character. In "az" the z wraps to a and carries, so a becomes b:
// "ba". When the carry leaves the front, a character is added, as from "zz" to "aaa" or from "9"
// to "10". "/" and "@" stand just before "0" and "A" in the character table, so one step from them
// gives the first value of a list. A bulleted list does not count at all.
INSTANTIATE_TEST_SUITE_P(
    Counters, CounterTest,
    Values(CounterStep{CLuNoteLine::kNumbered, "9", "10"}, CounterStep{CLuNoteLine::kNumbered, "199", "200"},
           CounterStep{CLuNoteLine::kNumbered, "/", "0"}, CounterStep{CLuNoteLine::kLowerLetters, "z", "aa"},
           CounterStep{CLuNoteLine::kLowerLetters, "az", "ba"}, CounterStep{CLuNoteLine::kLowerLetters, "zz", "aaa"},
           CounterStep{CLuNoteLine::kUpperLetters, "Z", "AA"}, CounterStep{CLuNoteLine::kUpperLetters, "@", "A"},
           CounterStep{CLuNoteLine::kBulleted, "x", "x"},
           // Outside its range a character starts it again and carries.
           CounterStep{CLuNoteLine::kNumbered, ".", "10"}));

TEST_F(LineTest, ANewCounterFollowsTheOneItIsGiven)
{
    const CLuNoteEditorPtr editor = makeEditor();
    CLuNoteLine& line = *editor->lineAt(0);
    line.setList(CLuNoteLine::kNumbered, false);
    // The counter passed in is the one already used, so the line keeps its successor, "3".
    line.setBulletInc("2");
    EXPECT_EQ(line.bulletInc(), "3");
    EXPECT_EQ(line.bulletValDecrement("3"), "2");
    // Leaving the list starts the counter again at "1", and a line outside a list offers no next
    // counter.
    line.setList(CLuNoteLine::kNoList, false);
    EXPECT_EQ(line.m_numberCounter, "1");
    EXPECT_EQ(line.bulletInc(), "");
}

TEST_F(LineTest, OnlyALineThatStartsWithItsListPrefixHasAnExplicitOne)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "item");
    CLuNoteLine& line = *editor->lineAt(0);
    // The method looks at the first glyph. Without a prefix even true leaves the mark off, and
    // with one even false sets it.
    line.SetIsHavingExplicitBullet(true);
    EXPECT_FALSE(line.m_isHavingExplicitBullet);
    line.addBullet(CLuNoteLine::kNumbered);
    line.SetIsHavingExplicitBullet(false);
    EXPECT_TRUE(line.m_isHavingExplicitBullet) << "the argument is not what counts";
}

TEST_F(LineTest, ABulletIsAnEscapedBulletCharacterAndATab)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "item");
    CLuNoteLine& line = *editor->lineAt(0);
    line.addBullet(CLuNoteLine::kBulleted);
    ASSERT_EQ(line.glyphCount(), 5);
    const CLuNoteGlyph& prefix = *line.glyphAt(0);
    // The bullet is kept as an escape sequence of plain characters, followed by the tab that leads
    // to the text. All of it sits in one glyph, so the four letters become five glyphs.
    EXPECT_EQ(prefix.textString(), "\\U+2022\t");
    EXPECT_EQ(prefix.glyphType(), CLuNoteGlyph::kListPrefix);
    EXPECT_EQ(prefix.m_textStyle.ttfDescriptor().typeface(), "Symbol");
    // The prefix is measured as soon as it is added, without a new layout by the test.
    EXPECT_GT(prefix.m_width, 0);

    line.removeBullet();
    EXPECT_EQ(line.glyphCount(), 4);
    EXPECT_EQ(line.m_listType, CLuNoteLine::kNoList);
    // Must look at the first glyph before it removes anything, otherwise the second call would
    // take the i of "item".
    line.removeBullet();
    EXPECT_EQ(line.glyphCount(), 4) << "a line without a prefix keeps its glyphs";
}

TEST_F(LineTest, ANumberedPrefixShowsTheCounter)
{
    const CLuNoteEditorPtr editor = makeEditor();
    CLuNoteLine& line = *editor->lineAt(0);
    line.m_numberCounter = "7";
    line.addBullet(CLuNoteLine::kNumbered);
    EXPECT_EQ(line.glyphAt(0)->textString(), "7.\t");
}

TEST_F(LineTest, ReadsTheFirstTabOfItsParagraphCodes)
{
    const CLuNoteEditorPtr editor = makeEditor();
    CLuNoteLine& line = *editor->lineAt(0);
    double tab = 0;
    double unused = 0;
    // Without paragraph codes there is nothing to read, and the result says so. One variable
    // serves for both other values, as the test looks at the tab alone.
    EXPECT_FALSE(line.getIndentValues(tab, unused, unused));
    line.m_paragraphCodes = "\\pxt12.5;";
    EXPECT_TRUE(line.getIndentValues(tab, unused, unused));
    EXPECT_DOUBLE_EQ(tab, 12.5);
}

} // namespace

namespace {

// Who gives the field up depends on the note. Without a text field the removed field leaves the
// editor's list at once. With one it stays in that list and is also entered among the removed
// fields.
TEST_F(LineTest, ARemovedFieldGlyphGivesItsFieldUpAsTheNoteKeepsIt)
{
    for (const bool hasTextField : {false, true}) {
        const OdDbMTextPtr note = OdDbMText::createObject();
        if (hasTextField)
            note->setField("TEXT", OdDbField::createObject());
        const CLuNoteEditorPtr editor = makeEditor();
        editor->m_entity = note;
        const OdDbFieldPtr field = OdDbField::createObject();
        // The field has to be in the editor's list before its glyph goes in, so that the glyph's
        // removal has a field to give up.
        editor->m_fields.append(field);
        editor->insert({"42", CLuNoteGlyph::kField});
        CLuNoteLine& line = *editor->lineAt(0);
        ASSERT_EQ(line.m_fieldCount, 1);
        line.removeGlyphAt(0);
        EXPECT_EQ(line.m_fieldCount, 0);
        if (hasTextField) {
            EXPECT_EQ(editor->m_removedFields, OdDbFieldArray{field}) << "a child of the text field, to be taken off";
            EXPECT_EQ(editor->m_fields, OdDbFieldArray{field});
        } else {
            EXPECT_THAT(editor->m_fields, IsEmpty());
            EXPECT_THAT(editor->m_removedFields, IsEmpty());
        }
    }
}

TEST_F(LineTest, AGlyphInsertedAtTheFrontHangsBelowTheLinesStart)
{
    const CLuNoteEditorPtr editor = makeEditor();
    CLuNoteLine& line = *editor->lineAt(0);
    line.setStartGlyphPosition({5, 5, 0});
    line.m_lineTextHeight = 2;
    const CLuNoteGlyphPtr first = makeGlyph("a", arial(2), editor);
    line.insertGlyphAt(0, first);
    // The baseline hangs one text height below the start of the line: 5 - 2 = 3.
    EXPECT_EQ(first->position(), OdGePoint3d(5, 3, 0));
    // No layout has measured the glyph, so its width is set by hand. The next glyph starts at 5 +
    // 1.5 = 6.5.
    first->m_width = 1.5;
    const CLuNoteGlyphPtr second = makeGlyph("b", arial(2), editor);
    line.insertGlyphAt(1, second);
    EXPECT_EQ(second->position(), OdGePoint3d(6.5, 3, 0));
}

TEST_F(LineTest, RightToLeftSelectionHasOneBoxForEachGlyphWhereItIsDrawn)
{
    const CLuNoteEditorPtr editor = makeEditor();
    editor->m_styles[0] = editor->m_styles[1] = fixed(1);
    read(*editor, "abc");
    const CLuNoteLine& line = *editor->lineAt(0);
    // Begins with one box, to tell whether a call leaves the array alone or replaces what it
    // holds. The empty range keeps that box; the full range gives three boxes and not four.
    OdArray<OdGePoint3dArray> boxes{{OdGePoint3d::kOrigin}};
    line.getHebrewSelectionRect(1, 1, boxes);
    EXPECT_THAT(boxes, SizeIs(1)) << "an empty range leaves the boxes alone";
    line.getHebrewSelectionRect(0, 3, boxes);
    ASSERT_THAT(boxes, SizeIs(3));
    for (int index = 0; index < 3; ++index) {
        EXPECT_NEAR(boxes[index][0].x, line.glyphAt(index)->position().x, 1e-12);
        // Half of the 1.25 that a character of this font advances at height 2. Corners 0 and 1 are
        // the left and right ends of the top edge, and corner 3 lies one line height below corner
        // 0.
        EXPECT_NEAR(boxes[index][1].x - boxes[index][0].x, 0.625, 1e-12);
        EXPECT_NEAR(boxes[index][0].y - boxes[index][3].y, line.m_lineHeight, 1e-12);
    }
    line.getHebrewSelectionRect(1, 2, boxes);
    ASSERT_THAT(boxes, SizeIs(1)) << "only the glyphs of the range";
    EXPECT_NEAR(boxes[0][0].x, line.glyphAt(1)->position().x, 1e-12);
}

} // namespace

namespace {

// Adds rows to the same table test under a prefix of its own. With a minimum of 2 on the first
// line, glyphs of the text height give 4/3 + 1 = 7/3, while a glyph 1.5 high gives 2/3 + 1.5 =
// 13/6, so a taller glyph can make the distance smaller. Below a line with glyphs 1.5 high the sum
// is 1 + 7/6 + 4/3 = 3.5. In each row 1 is handed on, half the minimum.
INSTANTIATE_TEST_SUITE_P(
    AtLeast, SpacingRuleTest,
    Values(SpacingCase{"FirstLineOfAGlyphBetweenHeightAndMinimum", kLineSpacingAtLeast, 2, 0, 1.5, 1, 2.0 / 3 + 1.5, 1},
           SpacingCase{"FirstLineOfGlyphsOfTheTextHeight", kLineSpacingAtLeast, 2, 0, 1, 1, 4.0 / 3 + 1, 1},
           SpacingCase{"BelowALineOfTheTextHeight", kLineSpacingAtLeast, 2, 1, 1.5, 1, 1.5 + 1 + 2.0 / 3, 1},
           SpacingCase{"BelowALineOfATallerGlyph", kLineSpacingAtLeast, 2, 1, 1, 1.5,
                       1 + (10.0 / 3 - 1.5 - 2.0 / 3) + 4.0 / 3, 1}),
    [](const TestParamInfo<SpacingCase>& info) { return info.param.name; });

TEST_F(LineTest, ErasingARangeKeepsTheGlyphsAroundItAndTheirWidth)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "abcde");
    CLuNoteLine& line = *editor->lineAt(0);
    // The widths are read first, as the glyphs are gone after the erasing.
    const double b = line.glyphAt(1)->m_width;
    const double c = line.glyphAt(2)->m_width;
    const double width = line.glyphsWidth();
    // The end is not part of the range: 1 to 3 takes b and c and leaves d.
    line.eraseGlyphs(1, 3);
    EXPECT_THAT(linesOf(*editor), ElementsAre("ade"));
    EXPECT_NEAR(line.glyphsWidth(), width - b - c, 1e-12);

    // Both ends are cut to the line. -4 to 1 takes the a and leaves "de", then 1 to 99 takes the
    // e.
    line.eraseGlyphs(-4, 1);
    line.eraseGlyphs(1, 99);
    EXPECT_THAT(linesOf(*editor), ElementsAre("d"));
}

TEST_F(LineTest, ADraggedTabStopThatMeetsNoOtherOnlyMoves)
{
    const CLuNoteEditorPtr editor = makeEditor();
    CLuNoteLine& line = *editor->lineAt(0);
    line.m_tabs = {{5, CLuTabulation::kLeft}, {10, CLuTabulation::kRight}};
    // Moves stop 0 from 5 to 7. It keeps its kind and stays in front of the stop at 10, so the
    // order of the array holds.
    line.removeDuplicateTabs(0, 7);
    EXPECT_EQ(line.tabPositions(), (CLuTabulationArray{{7, CLuTabulation::kLeft}, {10, CLuTabulation::kRight}}));
}

TEST_F(LineTest, AListPrefixIsNeverUnderlinedOverlinedOrStruck)
{
    const CLuNoteEditorPtr editor = makeEditor();
    OdGiTextStyle marked = arial(2.5);
    marked.setUnderlined(true);
    marked.setOverlined(true);
    marked.setStriked(true);
    // The letter that the prefix will stand before carries all three marks, so a prefix that
    // copied its style unchanged would show them.
    editor->insert({"a", CLuNoteGlyph::kCharacter, &marked});
    CLuNoteLine& line = *editor->lineAt(0);
    for (const int type : {CLuNoteLine::kNumbered, CLuNoteLine::kBulleted}) {
        line.addBullet(type);
        const CLuNoteGlyph& prefix = *line.glyphAt(0);
        EXPECT_FALSE(prefix.m_textStyle.isUnderlined()) << type;
        EXPECT_FALSE(prefix.m_textStyle.isOverlined()) << type;
        EXPECT_FALSE(prefix.m_textStyle.isStriked()) << type;
        // The marks are kept twice, in the style and as flags of the glyph, and both have to be
        // off.
        EXPECT_FALSE(prefix.m_underline || prefix.m_overline || prefix.m_strikeThrough) << type;
        // Takes the prefix off again, so that the next kind of list also starts from the marked
        // letter.
        line.removeBullet();
    }
}

TEST_F(LineTest, AListGivenToALineTakesTheCurrentStyleAndColourForItsNextPrefix)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "item");
    CLuNoteLine& line = *editor->lineAt(0);
    // Changed after the text was read, so the letters keep their old size and a bullet style of
    // size 4 can come from the current style alone.
    editor->m_styles[1] = arial(4);
    editor->m_currentColor.setRGB(10, 20, 30);
    line.modifyBullet(CLuNoteLine::kNumbered);
    EXPECT_EQ(line.glyphAt(0)->textString(), "1.\t");
    EXPECT_EQ(line.m_bulletStyle.textSize(), 4);
    EXPECT_EQ(line.m_bulletColor, editor->m_currentColor);
}

} // namespace
