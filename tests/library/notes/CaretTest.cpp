/*
 * Checks how the caret of a note editor is drawn and where it stands in the text. The drawing
 * tests set height, location, slant or visibility on the marker and look at the lines that a
 * recording draw object collects. The placing tests read text, move the caret with
 * setMarkerPosition and compare the marker's location with the glyphs beside it. On an empty line
 * there is no glyph to compare with, so the location is kept, a letter is typed and the two are
 * compared. The last test makes sure that two editors share neither caret nor selection.
 */
#include "ContentsTestSupport.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

using CaretTest = NoteEditorTest;

/// The angle of the caret's stroke from the up direction, in degrees, and its two ends.
struct Stroke {
    double slant = 0;
    OdGePoint3d bottom;
    OdGePoint3d top;
};

// The first line drawn is the stroke itself, from bottom to top. The arguments of atan2 are x
// before y, so that the angle is measured from the up direction and a lean to the right is
// positive: (0, 4) gives 0 degrees.
Stroke strokeOf(const RecordingDraw& draw)
{
    const RecordingDraw::Line& line = draw.lines.at(0);
    const OdGeVector3d along = line.to - line.from;
    return {OdGe::toDegrees(std::atan2(along.x, along.y)), line.from, line.to};
}

TEST_F(CaretTest, ReachesAThirdBelowItsLocationAndAFullHeightAbove)
{
    const CLuNoteEditorPtr editor = makeEditor();
    CLuNoteMarker& caret = *editor->getMarker();
    caret.setHeight(3);
    // With height 3 the stroke goes from 3 / 3 = 1 below the location to 3 above it, and the two
    // bars are 3 / 5 = 0.6 wide.
    caret.setLocation({10, 0, 0}, false, 1, false);
    RecordingDraw draw;
    EXPECT_FALSE(caret.subWorldDraw(&draw));
    ASSERT_THAT(draw.lines, SizeIs(3));
    EXPECT_EQ(draw.lines[0].from, OdGePoint3d(10, -1, 0));
    EXPECT_EQ(draw.lines[0].to, OdGePoint3d(10, 3, 0));
    EXPECT_NEAR(draw.lines[1].to.x - draw.lines[1].from.x, 0.6, 1e-12) << "bars a fifth of the height wide";
}

TEST_F(CaretTest, IsSlantedForItalicAndObliqueText)
{
    const CLuNoteEditorPtr editor = makeEditor();
    CLuNoteMarker& caret = *editor->getMarker();
    caret.setItalic(true);
    RecordingDraw italic;
    caret.subWorldDraw(&italic);
    EXPECT_NEAR(strokeOf(italic).slant, 12, 1e-9);

    // Italic's 12 degrees and the style's obliquing angle add up: 12 - 12 leaves the caret
    // upright.
    editor->m_styles[1].setObliquingAngle(OdGe::toRadians(-12));
    RecordingDraw upright;
    caret.subWorldDraw(&upright);
    EXPECT_NEAR(strokeOf(upright).slant, 0, 1e-9);
}

TEST_F(CaretTest, ATopPointIsTakenDownByTheCaretsHeight)
{
    const CLuNoteEditorPtr editor = makeEditor();
    CLuNoteMarker& caret = *editor->getMarker();
    caret.setHeight(2);
    // The second argument says that the point is the caret's top, so the location is a height
    // lower: 5 - 2 = 3.
    caret.setLocation({1, 5, 0}, true, 1, false);
    EXPECT_EQ(caret.location(), OdGePoint3d(1, 3, 0));
    // With vertical support on, a top point is kept as it is, unless the last argument is true,
    // which takes the height off again.
    editor->setVerticalSupport(true);
    caret.setLocation({1, 5, 0}, true, 1, false);
    EXPECT_EQ(caret.location(), OdGePoint3d(1, 5, 0));
    caret.setLocation({1, 5, 0}, true, 1, true);
    EXPECT_EQ(caret.location(), OdGePoint3d(1, 3, 0));
}

TEST_F(CaretTest, BlinksAndHides)
{
    const CLuNoteEditorPtr editor = makeEditor();
    CLuNoteMarker& caret = *editor->getMarker();
    // A call with false turns the blink over: the first call hides the caret and the second brings
    // it back.
    caret.DrawTextMarker(false);
    RecordingDraw off;
    caret.subWorldDraw(&off);
    EXPECT_THAT(off.lines, IsEmpty());
    caret.DrawTextMarker(false);
    RecordingDraw on;
    caret.subWorldDraw(&on);
    EXPECT_THAT(on.lines, SizeIs(3));
    caret.DrawTextMarker(true);
    caret.DrawTextMarker(true);
    EXPECT_TRUE(caret.m_blinkOn);

    caret.setVisible(false);
    RecordingDraw hidden;
    // The blink is on here, so visibility alone keeps the lines away. The result is true for a
    // hidden caret and false for one that has drawn itself.
    EXPECT_TRUE(caret.subWorldDraw(&hidden));
    EXPECT_THAT(hidden.lines, IsEmpty());
}

TEST_F(CaretTest, StandsAfterTheLastCharacterAndBeforeTheParagraphEnd)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "ab\ncd");
    // Place 99 is far beyond the line, which holds a, b and a paragraph end, and is brought back
    // to 2.
    editor->setMarkerPosition(0, 99);
    EXPECT_EQ(editor->m_cursor.line(), 0);
    EXPECT_EQ(editor->m_cursor.glyph(), 2) << "never after the paragraph end";
    const CLuNoteGlyph& b = *editor->lineAt(0)->glyphAt(1);
    EXPECT_EQ(editor->getMarker()->location(), b.glyphNextPoint());

    // The last line has no paragraph end, so place 2 comes after its last glyph.
    editor->setMarkerPosition(1, 2);
    EXPECT_EQ(editor->m_cursor.glyph(), 2);
    EXPECT_EQ(editor->getMarker()->location(), editor->lineAt(1)->glyphAt(1)->glyphNextPoint());
    EXPECT_NEAR(editor->getMarker()->height(), 2.5, 1e-12);
}

TEST_F(CaretTest, StandsOnAnEmptyLineAtTheHeightOfTheTextTypedThere)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "ab\n");
    editor->setMarkerPosition(1, 0);
    // The location is kept before the letter is read, as typing moves the caret on.
    const OdGePoint3d empty = editor->getMarker()->location();
    read(*editor, "c");
    EXPECT_NEAR(editor->lineAt(1)->glyphAt(0)->m_position.y, empty.y, 0.1 * 2.5)
        << "on the baseline, not a line's height above it";
}

using EmptyLastLineCaret = NoteContentsTest;

TEST_F(EmptyLastLineCaret, StandsWhereTheLetterTypedThereGoesWhateverTheAttachment)
{
    for (int attachment = OdDbMText::kTopLeft; attachment <= OdDbMText::kBottomRight; ++attachment) {
        // Opened as the tracker opens a note that ends in a paragraph break.
        const OdDbMTextPtr mtext = mtextWith("ab\\P");
        mtext->setDatabaseDefaults(database());
        mtext->setLocation({10, 20, 0});
        mtext->setAttachment(static_cast<OdDbMText::AttachmentPoint>(attachment));
        const CLuNoteEditorPtr editor = openedAsTheTrackerOpens(mtext);

        editor->setMarkerPosition(1, 0, true, false, false);
        // Taken before the insertion, which moves both the caret and, in a centred or
        // right-attached note, the start of the line.
        const OdGePoint3d caret = editor->getMarker()->location();
        editor->insert({"x"});
        const CLuNoteGlyph& typed = *editor->lineAt(1)->glyphAt(0);
        // On its baseline, and at its start, middle or end as the note is attached.
        EXPECT_NEAR(caret.y, typed.m_position.y, 0.1 * 2.5) << "attachment " << attachment;
        EXPECT_GE(caret.x, typed.m_position.x - 0.1 * 2.5) << "attachment " << attachment;
        EXPECT_LE(caret.x, typed.glyphNextPoint().x + 1e-9) << "attachment " << attachment;
        editor->destroy();
    }
}

} // namespace

TEST_F(CaretTest, EachEditorOfAnEditKeepsItsOwnCaretAndSelection)
{
    // A table's cells and a run of single-line texts are edited by one editor each.
    const CLuNoteEditorPtr first = makeEditor(CLuNoteEditor::kSingleLineText);
    read(*first, "abc");
    first->setMarkerPosition(0, 2);
    const CLuNoteEditorPtr second = makeEditor(CLuNoteEditor::kSingleLineText);
    read(*second, "xy");
    second->selectAll();
    // Selecting and moving in the second editor comes after the first one's caret is placed. State
    // shared between them would show as glyph 1 or a selection in the first.
    second->setMarkerPosition(0, 1);
    EXPECT_EQ(std::pair(first->m_cursor.line(), first->m_cursor.glyph()), std::pair(0, 2));
    EXPECT_FALSE(first->hasSelection());
    EXPECT_EQ(std::pair(second->m_cursor.line(), second->m_cursor.glyph()), std::pair(0, 1));
}
