/*
 * Checks what a selection in a note editor shows, covers and yields: the caret and the style shown
 * by the host, the highlight's corner points, the text of a range of glyphs, and the grouping of
 * glyphs into drawn texts. Most tests fill an editor, take its first line and ask that line
 * directly, with a start index and an end index that is not included. Expected corners are worked
 * out from the glyphs' own positions and widths, so they follow the layout instead of fixed
 * numbers. The editor's mode matters throughout, since notes, single-line texts and table cells
 * measure their highlights differently.
 */
#include "NoteTestSupport.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

using SelectionTest = NoteEditorTest;

TEST_F(SelectionTest, SelectingAllHidesTheCaretAndShowsTheStyleUnlessTheLastLineHoldsOnlyItsListPrefix)
{
    OdGiTextStyle bold = arial(2.5);
    bold.setFont("Arial", true, false, 0, 34);
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "ab\nc");
    // The style is replaced after the text was read, so the glyphs were not read with it; what the
    // host is shown must still match it.
    editor->m_styles[1] = bold;
    editor->selectAll();
    EXPECT_TRUE(editor->isSelectAll());
    EXPECT_TRUE(editor->getMarker()->m_hiddenBySelection);
    EXPECT_EQ(host.shownStyle.ttfDescriptor(), bold.ttfDescriptor()) << "the tool bar shows the style";

    const CLuNoteEditorPtr list = makeEditor();
    read(*list, "ab\n");
    list->lineAt(1)->setList(CLuNoteLine::kBulleted, false);
    // Makes the bullet the one glyph of the last line, which is the case where the caret must stay
    // visible.
    list->lineAt(1)->addBullet(CLuNoteLine::kBulleted);
    ASSERT_EQ(list->lineAt(1)->glyphCount(), 1);
    list->selectAll();
    EXPECT_FALSE(list->getMarker()->m_hiddenBySelection) << "the caret stays where it is";
}

TEST_F(SelectionTest, SelectingAllLeavesTheLayoutAsItWasAlsoWhereShowingTheSelectionFails)
{
    // The tool bar that is told the selection's colour fails.
    struct FailingHost : TestNoteHost {
        void updateColor(const OdCmColor&) override { throw OdError(eNotApplicable); }
    } failing;
    // Both starting states are needed: a call that ended by switching the layout on would pass
    // with true alone.
    for (const bool laidOut : {true, false}) {
        const CLuNoteEditorPtr editor = makeEditor();
        read(*editor, "ab\nc");
        editor->m_layout.setEnabled(laidOut);
        editor->selectAll();
        EXPECT_EQ(editor->m_layout.enabled(), laidOut);

        editor->m_tracker = &failing;
        EXPECT_THROW(editor->selectAll(), OdError);
        EXPECT_EQ(editor->m_layout.enabled(), laidOut) << "the failure leaves the layout as it found it";
        // The fixture's host goes back in before the editor goes out of scope, so it is not left
        // pointing at the failing one.
        editor->m_tracker = &host;
    }
}

TEST_F(SelectionTest, ARectangleRunsFromTheTopOfTheLineOverTheSelectedGlyphs)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "abcd");
    const CLuNoteLine& line = *editor->lineAt(0);
    OdGePoint3dArray corners;
    // The range covers b and c. The corners run from top left to top right, bottom right and
    // bottom left, so 0 and 3 share the left edge and 1 and 2 the right one.
    line.getSelectionRect(1, 3, corners);
    ASSERT_THAT(corners, SizeIs(4));
    const double width = line.getSelectionWidth(1, 3);
    EXPECT_NEAR(corners[0].x, line.glyphAt(1)->position().x, 1e-12);
    EXPECT_NEAR(corners[1].x - corners[0].x, width, 1e-12);
    EXPECT_NEAR(corners[0].y, line.m_origin.y, 1e-12);
    EXPECT_NEAR(corners[0].y - corners[3].y, line.m_lineHeight, 1e-12);

    // An empty range within the line gives four points at the origin, while a range beyond the
    // last glyph gives no points at all.
    OdGePoint3dArray empty;
    line.getSelectionRect(2, 2, empty);
    EXPECT_THAT(empty, Each(Eq(OdGePoint3d::kOrigin)));
    // Each() also holds for an empty array, so this size check is what proves that four points
    // came back.
    EXPECT_THAT(empty, SizeIs(4));
    OdGePoint3dArray outside;
    line.getSelectionRect(9, 10, outside);
    EXPECT_THAT(outside, IsEmpty());
}

TEST_F(SelectionTest, ASelectionFromTheStartOfANoteLineBeginsWhereItsInkBeginsAndEndsWhereItDid)
{
    // A line is moved back by its first glyph's left bearing; the frame stands where the ink begins, and so must the
    // highlight. A single-line text is not moved, and neither is its highlight.
    for (const int mode : {int(CLuNoteEditor::kMText), int(CLuNoteEditor::kSingleLineText)}) {
        const CLuNoteEditorPtr editor = makeEditor(mode);
        read(*editor, "Wave");
        const CLuNoteLine& line = *editor->lineAt(0);
        const CLuNoteGlyph& first = *line.glyphAt(0);
        // With a bearing of zero the ink and the pen would begin at the same x, and the two modes
        // could not be told apart.
        ASSERT_GT(std::abs(first.m_leftBearing), 1e-6) << "the test font's W has ink that does not begin at its pen";
        OdGePoint3dArray corners;
        line.getSelectionRect(0, 2, corners);
        ASSERT_THAT(corners, SizeIs(4));
        const bool note = mode != CLuNoteEditor::kSingleLineText;
        // With the first glyph at x 0 and a left bearing of 0.05, the highlight begins at 0.05 in
        // a note and at 0 in a single-line text.
        EXPECT_NEAR(corners[0].x, first.position().x + (note ? first.m_leftBearing : 0), 1e-9) << mode;
        EXPECT_NEAR(corners[3].x, corners[0].x, 1e-9) << mode;
        EXPECT_NEAR(corners[1].x, line.glyphAt(2)->position().x, 1e-9) << mode << ": the end stays";

        OdGePoint3dArray later;
        line.getSelectionRect(1, 2, later);
        EXPECT_NEAR(later[0].x, line.glyphAt(1)->position().x, 1e-9) << mode << ": later glyphs begin at their pen";
    }
}

TEST_F(SelectionTest, ASelectionOnASpreadLineReachesItsLastGlyphWhereTheLayoutPutIt)
{
    // A justified or distributed line moves its glyphs apart: the highlight, and what a press inside it hits, must
    // reach the last selected glyph, not stop at the sum of the glyphs' own widths.
    for (const int alignment : {CLuNoteLine::kJustified, CLuNoteLine::kDistributed}) {
        const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 1, 20);
        // The 36-letter word at the end makes the text too long for one line of width 20, so there
        // is a first line that the alignment can spread.
        read(*editor, "ab cd ef gh abcdefghijklmnopqrstuvwxyzabcdefghij");
        for (const CLuNoteLinePtr& line : editor->m_lines)
            line->setLineParaAlignment(alignment);
        // The alignment is set after the text was laid out, so the lines are laid out again before
        // any position is read.
        editor->recalculateLines();
        ASSERT_GT(editor->lineCount(), 1) << alignment;
        const CLuNoteLine& line = *editor->lineAt(0);
        const int count = line.glyphCount();
        // The right edge as the layout has it: the glyph's own position plus its own width,
        // whatever gaps lie before it.
        const auto endOf = [&](int index) { return line.glyphAt(index)->position().x + line.glyphAt(index)->m_width; };
        // Guards the test: on a line that is not spread, the sum of the widths would reach the
        // same edge and the checks below would prove nothing.
        ASSERT_GT(endOf(count - 1) - line.glyphAt(0)->position().x, line.getSelectionWidth(0, count) + 1)
            << alignment << ": the line is spread";

        // The whole line, a stretch inside it, and one that stops before the last glyph: the end
        // edge must follow the last selected glyph in each case.
        const std::pair<int, int> ranges[] = {{0, count}, {1, 5}, {4, count - 1}};
        for (const auto& [start, end] : ranges) {
            OdGePoint3dArray corners;
            line.getSelectionRect(start, end, corners);
            ASSERT_THAT(corners, SizeIs(4));
            EXPECT_NEAR(corners[1].x, endOf(end - 1), 1e-9) << alignment << " " << start << "-" << end;
            EXPECT_NEAR(corners[2].x, corners[1].x, 1e-9);
        }
    }
}

TEST_F(SelectionTest, ASelectionOfAListLineStartsAfterItsPrefix)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "item");
    CLuNoteLine& line = *editor->lineAt(0);
    line.setList(CLuNoteLine::kBulleted, false);
    // Puts the bullet in as glyph 0. A range from 0 therefore starts at the point after that
    // glyph, and its width is that of the glyphs from 1 on.
    line.regenerateText(0);
    OdGePoint3dArray corners;
    line.getSelectionRect(0, line.glyphCount(), corners);
    EXPECT_NEAR(corners[0].x, line.glyphAt(0)->glyphNextPoint().x, 1e-12);
    EXPECT_NEAR(corners[1].x - corners[0].x, line.getSelectionWidth(1, line.glyphCount()), 1e-12);
}

TEST_F(SelectionTest, ACellLineIsAsTallAsItsStack)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kTableCell, 1);
    editor->insert({"1/2", CLuNoteGlyph::kStack, nullptr, CLuNoteInsertion::Source::Typed, false, true, 90});
    const CLuNoteLine& line = *editor->lineAt(0);
    ASSERT_GT(line.m_maxStackHeight, line.m_maxGlyphHeight * 4 / 3 - 1);
    OdGePoint3dArray corners;
    line.getSelectionRect(0, 1, corners);
    // A stack taller than the tallest letter sets the height, otherwise four thirds of that letter
    // do. With a letter of 3, a stack of 5 gives 5, and a stack of 2 gives 4.
    const double expected =
        line.m_maxStackHeight > line.m_maxGlyphHeight ? line.m_maxStackHeight : line.m_maxGlyphHeight * 4 / 3;
    EXPECT_NEAR(corners[0].y - corners[3].y, expected, 1e-12);
}

TEST_F(SelectionTest, SingleLineTextIsWrittenWithItsLineSwitches)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kSingleLineText);
    read(*editor, "abc");
    CLuNoteLine& line = *editor->lineAt(0);
    for (const int index : {0, 1})
        line.glyphAt(index)->m_textStyle.setUnderlined(true);
    EXPECT_EQ(line.getSelectionText(0, 3).toStdString(), "abc") << "switches only while the text is written";
    editor->markClosing();
    // The code is a switch: it stands before a, where underlining begins, and again before c,
    // where it ends.
    EXPECT_EQ(line.getSelectionText(0, 3).toStdString(), "%%Uab%%Uc");

    line.glyphAt(0)->m_textStyle.setUnderlined(false);
    line.glyphAt(1)->m_textStyle.setUnderlined(false);
    line.glyphAt(1)->m_textStyle.setOverlined(true);
    // Now b alone carries a line, so the switch is written on both sides of it and a stays plain.
    EXPECT_EQ(line.getSelectionText(0, 3).toStdString(), "a%%Ob%%Oc");
}

TEST_F(SelectionTest, SpecialGlyphsGiveTheirMeaningAsTextAndTheirLookOnTheClipboard)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "x\t");
    editor->insert({"1#2", CLuNoteGlyph::kStack});
    editor->insert({"3^4", CLuNoteGlyph::kStack});
    editor->insert({"12.5", CLuNoteGlyph::kPlaceholder});
    const CLuNoteLine& line = *editor->lineAt(0);
    // The pieces follow each other without a separator: "1#23^4" is the stack 1#2 and then the
    // stack 3^4, and the placeholder gives "<>" instead of its 12.5.
    EXPECT_EQ(line.getSelectionText(0, line.glyphCount()).toStdString(), "x\t1#23^4<>");
    EXPECT_EQ(line.getSelectionTextForClipboard(0, line.glyphCount()).toStdString(), "x\t1/23/412.5")
        << "a diagonal fraction and a tolerance are plain fractions in text";

    const CLuNoteEditorPtr paragraphs = makeEditor();
    read(*paragraphs, "ab\nc");
    const CLuNoteLine& ended = *paragraphs->lineAt(0);
    ASSERT_TRUE(ended.glyphAt(2)->m_isLineBreak);
    EXPECT_EQ(ended.getSelectionText(0, 3).toStdString(), "ab") << "the paragraph end is the caller's to write";
    EXPECT_EQ(ended.getSelectionTextForClipboard(0, 3).toStdString(), "ab");
}

TEST_F(SelectionTest, AFieldGivesItsValueNeverItsCode)
{
    const CLuNoteEditorPtr editor = makeEditor();
    const OdDbFieldPtr field = OdDbField::createObject();
    field->setFieldCode("\\AcVar Date");
    field->evaluate(OdDbField::kAutomatic, nullptr);
    // The field is put into the editor's list before the glyph that stands for it is inserted.
    editor->m_fields.append(field);
    editor->insert({"value", CLuNoteGlyph::kField});
    const CLuNoteLine& line = *editor->lineAt(0);
    const CLuString value = field->getFieldCode(OdDbField::kEvaluatedText);
    // Without this check a field whose value was its own code would pass the comparisons below.
    ASSERT_FALSE(value.contains("AcVar"));
    EXPECT_EQ(line.getSelectionText(0, 1), value);
    EXPECT_EQ(line.getSelectionTextForClipboard(0, 1), value);
}

TEST_F(SelectionTest, RunDrawingDrawsLikeGlyphsWithOneText)
{
    const CLuNoteEditorPtr editor = makeEditor();
    editor->m_runDrawing = true;
    read(*editor, "abcd");
    CLuNoteLine& line = *editor->lineAt(0);
    RecordingDraw one;
    line.subWorldDraw(&one);
    ASSERT_THAT(one.texts, SizeIs(1));
    EXPECT_EQ(one.texts[0].text, "abcd");

    line.glyphAt(2)->m_color.setColorIndex(3);
    RecordingDraw two;
    line.subWorldDraw(&two);
    // The coloured c breaks the run, which leaves "ab", "c" and "d"; d does not join a and b again
    // across it.
    ASSERT_THAT(two.texts, SizeIs(3));
    EXPECT_EQ(two.texts[0].text, "ab");

    editor->m_runDrawing = false;
    RecordingDraw each;
    line.subWorldDraw(&each);
    // With run drawing off, a and b are drawn apart although they still look alike.
    EXPECT_THAT(each.texts, SizeIs(4));
}

TEST_F(SelectionTest, RunDrawingJoinsLettersOfOneShapeFontWhateverTheCaseOfItsFileName)
{
    const CLuNoteEditorPtr editor = makeEditor();
    editor->m_runDrawing = true;
    read(*editor, "abc");
    CLuNoteLine& line = *editor->lineAt(0);
    // Changes the font file and leaves the rest of the glyph's style alone, so the file name is
    // what the runs are told apart by.
    const auto inShapes = [&line](int index, const char* file) {
        OdGiTextStyle style = line.glyphAt(index)->m_textStyle;
        style.setFileName(file);
        line.glyphAt(index)->m_textStyle = style;
    };
    inShapes(0, "romans.shx");
    inShapes(1, "ROMANS.SHX");
    inShapes(2, "simplex.shx");
    RecordingDraw draw;
    line.subWorldDraw(&draw);
    ASSERT_THAT(draw.texts, SizeIs(2));
    EXPECT_EQ(draw.texts[0].text, "ab");
    EXPECT_EQ(draw.texts[1].text, "c") << "another shape font begins another run";
}

} // namespace

namespace {

TEST_F(SelectionTest, RightToLeftBoxesOfACellHangFourThirdsOfItsTallestLetterBelowItsTop)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kTableCell, 1);
    editor->m_styles[0] = editor->m_styles[1] = fixed(1);
    read(*editor, "ab");
    const CLuNoteLine& line = *editor->lineAt(0);
    ASSERT_GT(line.m_maxGlyphHeight, 0);
    // With no stack on the line the height is four thirds of the tallest letter: a letter of 0.75
    // gives boxes 1 high.
    ASSERT_EQ(line.m_maxStackHeight, 0);
    const double height = line.m_maxGlyphHeight * 4 / 3;
    OdArray<OdGePoint3dArray> boxes;
    line.getHebrewSelectionRect(0, 2, boxes);
    // There is one box for each glyph here, where getSelectionRect() gives a single rectangle for
    // the whole range.
    ASSERT_THAT(boxes, SizeIs(2));
    for (const OdGePoint3dArray& box : boxes) {
        ASSERT_THAT(box, SizeIs(4));
        EXPECT_NEAR(box[1].x - box[0].x, 0.625, 1e-12);
        EXPECT_NEAR(box[1].y, box[0].y, 1e-12);
        // The corners are compared as whole points, so the lower edge must lie straight under the
        // upper one, at the full height.
        EXPECT_NEAR(box[2].distanceTo(box[1] - height * OdGeVector3d::kYAxis), 0, 1e-12);
        EXPECT_NEAR(box[3].distanceTo(box[0] - height * OdGeVector3d::kYAxis), 0, 1e-12);
    }
}

} // namespace
