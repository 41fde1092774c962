/*
 * Checks how a note editor turns a point into a line, a glyph and a caret position, and what a
 * click there does to the selection, to a word or to a field. Most tests lay out a short text with
 * framed() and take their points from the positions the glyphs got, so they do not depend on font
 * measures. Line and glyph lookups take drawing coordinates, while notifySpecialObjectEvent and
 * pointInRect take screen pixels. The fixture's host supplies the outcome of dialogs, the tracked
 * text and the count of pan trackers. The last test opens MText entities instead and clicks on
 * their glyphs at nine attachments.
 */
#include "ContentsTestSupport.h"
#include "NoteTestSupport.h"

#include "kernel/views/LuView.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/text/OdDbMText.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <limits>

using namespace testing;

namespace {

/// An MText editor in the fixed-metrics font whose frame is a box below the origin, `width` wide.
class HitTestTest : public NoteEditorTest {
protected:
    // Styles and frame are set first, then the text is read, and only then are the lines laid out.
    // Keep this order, as the tests read glyph positions straight from the result.
    CLuNoteEditorPtr framed(const QString& text, double width = 40)
    {
        const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, width);
        editor->m_styles[0] = editor->m_styles[1] = fixed(2.5);
        // A closed outline with its first corner repeated at the end. It lies between y = 0 and y
        // = -30, so a smaller y is further down the text.
        editor->m_frame.setRectangle({OdGePoint3d(0, 0, 0), OdGePoint3d(width, 0, 0), OdGePoint3d(width, -30, 0),
                                      OdGePoint3d(0, -30, 0), OdGePoint3d(0, 0, 0)});
        read(*editor, text);
        editor->recalculateLines();
        return editor;
    }

    /// A point halfway up the line, at x.
    static OdGePoint3d onLine(const CLuNoteEditor& editor, int line, double x)
    {
        const CLuNoteLine& at = *editor.lineAt(line);
        // A line's origin is at its top, so half the line height is taken off. The middle keeps
        // the point clear of both neighbouring lines. The line has to exist.
        return {x, at.m_origin.y - at.m_lineHeight / 2, 0};
    }

    static QPoint pixelOf(const OdGePoint3d& point)
    {
        // Needs an active document with a view. The result is rounded to a whole pixel, so callers
        // aim a little inside a glyph and not at its corner.
        return ACTIVE_DOCUMENT()->GetActiveView()->WorldToScreen(point).toPoint();
    }
};

TEST_F(HitTestTest, AClickFindsTheLineByItsDistanceFromTheTopAndClampsAboveAndBelow)
{
    const CLuNoteEditorPtr editor = framed("one\ntwo\nthree");
    ASSERT_EQ(editor->lineCount(), 3);
    const double top = editor->lineAt(0)->m_origin.y;
    const double second = editor->lineAt(1)->m_origin.y;
    // The rows below rest on the lines going down the y axis.
    ASSERT_LT(second, top);

    struct Case {
        const char* where;
        double y;
        int line;
    };
    const CLuNoteLine& last = *editor->lineAt(2);
    // A point on the border of two lines belongs to the lower one. Above the text the first line
    // is taken and below it the last, so the lookup succeeds in all four rows.
    for (const Case& row :
         {Case{"above the text", 10, 0}, Case{"inside the first line", (top + second) / 2, 0},
          Case{"exactly where the second line begins", second, 1},
          Case{"below where a fourth line would begin", last.m_origin.y - 3 * last.m_lineHeight, 2}}) {
        // Values that no lookup returns, so a result that was not filled in fails the test.
        int line = -1;
        int glyph = -1;
        ASSERT_TRUE(editor->getcurrentWordIndex(OdGePoint3d(1, row.y, 0), line, glyph)) << row.where;
        EXPECT_EQ(line, row.line) << row.where;
    }
}

TEST_F(HitTestTest, BelowAFrameTopTheLinesAreCountedFromTheFirstLine)
{
    const CLuNoteEditorPtr editor = framed("one\ntwo\nthree");
    // Attaches the text at its bottom left, with the location moved to the frame's lower corner.
    // regenerateEditor then places the lines anew, and three short lines leave a gap under the top
    // of the 30 high frame.
    editor->m_attachment = 7;
    editor->m_location = OdGePoint3d(0, -30, 0);
    editor->regenerateEditor();
    const double first = editor->lineAt(0)->m_origin.y;
    // Without this gap, counting from the frame's top and from the first line would give the same
    // answers.
    ASSERT_LT(first, -1) << "a bottom-attached note starts below the frame's top";
    ASSERT_NEAR(editor->lineAt(0)->m_origin.x, 0, 1e-9);
    for (int line = 0; line < 3; ++line) {
        int found = -1;
        int glyph = -1;
        // Each point is at the very top of its line, where an offset of any size upwards would
        // already give the line before.
        ASSERT_TRUE(editor->getcurrentWordIndex(OdGePoint3d(1, editor->lineAt(line)->m_origin.y, 0), found, glyph));
        EXPECT_EQ(found, line);
    }

    // A table cell measures from the frame's top.
    editor->m_mode = CLuNoteEditor::kTableCell;
    editor->getLinePositionAtPoint(OdGePoint3d(1, editor->lineAt(1)->m_origin.y, 0), true);
    EXPECT_GT(editor->m_cursor.line(), 1) << "below the line under the point";
}

TEST_F(HitTestTest, AClickOnAGlyphsMiddleGoesBeforeItAndOutsideTheFrameToTheEnds)
{
    const CLuNoteEditorPtr editor = framed("abcd");
    const CLuNoteLine& line = *editor->lineAt(0);
    const CLuNoteGlyph& c = *line.glyphAt(2);
    const double middle = c.position().x + c.m_width / 2;
    // The middle itself still counts as the left half: the caret goes before "c", to 2, and a
    // millionth further on it goes after it, to 3.
    EXPECT_EQ(editor->getGlyphPositionAtPoint(onLine(*editor, 0, middle), 0, false), 2);
    EXPECT_EQ(editor->getGlyphPositionAtPoint(onLine(*editor, 0, middle + 1e-6), 0, false), 3);
    EXPECT_EQ(editor->getGlyphPositionAtPoint(onLine(*editor, 0, -5), 0, false), 0);
    // x = 45 lies outside the frame of 40 and x = 30 inside it but past the text; both give the
    // end of the line, as x = -5 gives its start.
    EXPECT_EQ(editor->getGlyphPositionAtPoint(onLine(*editor, 0, 45), 0, false), 4);
    EXPECT_EQ(editor->getGlyphPositionAtPoint(onLine(*editor, 0, 30), 0, false), 4) << "past the last glyph";

    // Placing the caret keeps it before the paragraph end of a line that has one.
    const CLuNoteEditorPtr paragraphs = framed("ab\ncd");
    // With true as the last argument the caret is moved as well. The first line also holds its
    // paragraph end as a glyph, and the caret has to stop before that, at 2.
    paragraphs->getGlyphPositionAtPoint(onLine(*paragraphs, 0, 45), 0, true);
    EXPECT_EQ(paragraphs->m_cursor.line(), 0);
    EXPECT_EQ(paragraphs->m_cursor.glyph(), 2);
}

TEST_F(HitTestTest, AClickPlacesTheCaretAndEndsOrCollapsesTheSelection)
{
    const CLuNoteEditorPtr editor = framed("abcd\nefgh");
    const CLuNoteGlyph& f = *editor->lineAt(1)->glyphAt(1);
    const OdGePoint3d point = onLine(*editor, 1, f.position().x + 0.1);
    // SetSel and GetSel take a glyph and its line for the start, then a glyph and its line for the
    // end.
    editor->SetSel(1, 0, 2, 0);
    ASSERT_TRUE(editor->getLinePositionAtPoint(point, false));
    EXPECT_EQ(editor->m_cursor.line(), 1);
    EXPECT_EQ(editor->m_cursor.glyph(), 1);
    int startGlyph = 0, startLine = 0, endGlyph = 0, endLine = 0;
    editor->GetSel(startGlyph, startLine, endGlyph, endLine);
    EXPECT_THAT((std::array{startGlyph, startLine, endGlyph, endLine}), ElementsAre(1, 0, 1, 1)) << "a drag";

    // With true both ends go to the point, which leaves a selection of no length.
    ASSERT_TRUE(editor->getLinePositionAtPoint(point, true));
    editor->GetSel(startGlyph, startLine, endGlyph, endLine);
    EXPECT_THAT((std::array{startGlyph, startLine, endGlyph, endLine}), ElementsAre(1, 1, 1, 1));
    EXPECT_FALSE(editor->hasSelection());
}

TEST_F(HitTestTest, ADegenerateFrameGivesNoPositionRatherThanNonsense)
{
    const CLuNoteEditorPtr editor = framed("abc");
    // All corners fall on one point, so the frame has neither a width nor directions to measure a
    // click against.
    editor->m_frame.setRectangle(
        {OdGePoint3d(5, 5, 0), OdGePoint3d(5, 5, 0), OdGePoint3d(5, 5, 0), OdGePoint3d(5, 5, 0), OdGePoint3d(5, 5, 0)});
    // Moved off the start, so that the zeros below show that the failed call put the caret back.
    editor->m_cursor.setGlyph(2);
    EXPECT_FALSE(editor->getLinePositionAtPoint(OdGePoint3d(1, -1, 0), true));
    EXPECT_EQ(editor->m_cursor.line(), 0);
    EXPECT_EQ(editor->m_cursor.glyph(), 0);
    int line = 7, glyph = 7;
    EXPECT_FALSE(editor->getcurrentWordIndex(OdGePoint3d(1, -1, 0), line, glyph));
    EXPECT_EQ(editor->getGlyphPositionAtPoint(OdGePoint3d(1, -1, 0), 0, false), 0);
}

TEST_F(HitTestTest, ASelectionContainsThePointsOverItsGlyphsOnly)
{
    const CLuNoteEditorPtr editor = framed("abcd\nefgh");
    const auto middleOf = [&](int line, int glyph) {
        const CLuNoteGlyph& at = *editor->lineAt(line)->glyphAt(glyph);
        return onLine(*editor, line, at.position().x + at.m_width / 2);
    };
    // Selected either way: from b to the end of the first line and on to f.
    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards);
        if (backwards)
            editor->SetSel(2, 1, 1, 0);
        else
            editor->SetSel(1, 0, 2, 1);
        // "b" and "f" are the first and the last selected glyph. The end is exclusive, so "g" at
        // index 2 of the second line is outside, as is "a" before the start. SetSel with the ends
        // swapped must give the same answers.
        EXPECT_TRUE(editor->isInsideSelection(middleOf(0, 1)));
        EXPECT_TRUE(editor->isInsideSelection(middleOf(1, 1)));
        EXPECT_FALSE(editor->isInsideSelection(middleOf(0, 0)));
        EXPECT_FALSE(editor->isInsideSelection(middleOf(1, 2)));
    }
    // The loop ends with the reversed selection, so the forward one is set again.
    editor->SetSel(1, 0, 2, 1);
    const double b = editor->lineAt(0)->glyphAt(1)->position().x + 0.2;
    int line = -1, glyph = -1;
    // Besides the answer, the call hands back the line and the glyph that were hit.
    EXPECT_TRUE(editor->clickedOnHasSelectionRect(onLine(*editor, 0, b), &line, &glyph));
    EXPECT_EQ(line, 0);
    EXPECT_EQ(glyph, 1);
}

TEST_F(HitTestTest, ASelectionIsHitOnlyUpToALineWithoutGlyphsAsItIsShown)
{
    // Every line but the last ends with its paragraph's end, so a line without glyphs stands inside a selection
    // only when its glyphs are taken from it here.
    const CLuNoteEditorPtr editor = framed("abcd\nefgh\nijkl");
    editor->SetSel(1, 0, 2, 2);
    // Taken before the second line loses its glyphs; the same point is tested before and after.
    const OdGePoint3d onThird = onLine(*editor, 2, editor->lineAt(2)->glyphAt(1)->position().x + 0.2);
    EXPECT_TRUE(editor->isInsideSelection(onThird));
    // The lines are not laid out again after this, so the third line stays where it was and only
    // the empty line between has changed.
    editor->lineAt(1)->m_glyphs.clear();
    EXPECT_FALSE(editor->isInsideSelection(onThird)) << "the empty second line ends the selection";
    // The part of the selection ahead of the empty line can still be hit.
    EXPECT_TRUE(editor->isInsideSelection(onLine(*editor, 0, editor->lineAt(0)->glyphAt(1)->position().x + 0.2)));
}

TEST_F(HitTestTest, ABoxReachingFarOffTheScreenKeepsTheDirectionOfItsEdges)
{
    const CLuNoteEditorPtr editor = framed("abc");
    const CLuView& view = *ACTIVE_DOCUMENT()->GetActiveView();
    // A long box that leans a tenth off the rows of the screen, as a turned note zoomed far in shows it: its far end
    // lies ten thousand times farther off than a pixel of the view can count.
    const QPointF start = view.GetScreenExtents().center();
    const QPointF along(1e12, 1e11);
    // At right angles to the long edge: -5 * 1e12 + 50 * 1e11 = 0. The box is thus about 50.2
    // pixels wide.
    const QPointF across(-5, 50);
    const std::array corners{view.ScreenToWorld(start), view.ScreenToWorld(start + along),
                             view.ScreenToWorld(start + along + across), view.ScreenToWorld(start + across)};
    // Takes a distance along the long edge and one across it, both in pixels from the start
    // corner. The point is rounded to a whole pixel, so the checks keep about 3 pixels away from
    // an edge.
    const auto pointInBox = [&](double forward, double aside) {
        const QPointF unitAlong = along / std::hypot(along.x(), along.y());
        const QPointF unitAcross = across / std::hypot(across.x(), across.y());
        return editor->pointInRect(corners.data(), (start + forward * unitAlong + aside * unitAcross).toPoint(), 4);
    };
    EXPECT_TRUE(pointInBox(100, 3)) << "just inside its edge";
    EXPECT_FALSE(pointInBox(100, -3)) << "just outside it";
    // 47 and 53 lie on either side of the far edge at about 50.2.
    EXPECT_TRUE(pointInBox(300, 47));
    EXPECT_FALSE(pointInBox(300, 53));
    // Where an edge held to the last pixel would have turned.
    EXPECT_FALSE(pointInBox(150, 160));

    // A corner that has no pixel leaves no box to click in.
    std::array broken = corners;
    broken[1].x = std::numeric_limits<double>::quiet_NaN();
    // In the unbroken box this pixel would be a hit, as it lies about 2 along and 19.9 across from
    // the start corner.
    EXPECT_FALSE(editor->pointInRect(broken.data(), (start + QPointF(0, 20)).toPoint(), 4));
}

TEST_F(HitTestTest, ADoubleClickSelectsTheWordAndASingleClickSelectsAFieldWhole)
{
    const CLuNoteEditorPtr editor = framed("abc def");
    const CLuNoteLine& line = *editor->lineAt(0);
    // The caret stands before the clicked "b" after the press.
    editor->m_cursor.setLine(0);
    // The caret is set by hand, because no press goes through the editor here before the event.
    editor->m_cursor.setGlyph(1);
    const CLuNoteGlyph& b = *line.glyphAt(1);
    ASSERT_TRUE(editor->notifySpecialObjectEvent(true, pixelOf(b.position() + OdGeVector3d(0.3, 0.5, 0)), false, false,
                                                 false, false, false));
    int startGlyph = 0, startLine = 0, endGlyph = 0, endLine = 0;
    editor->GetSel(startGlyph, startLine, endGlyph, endLine);
    // The end is exclusive: 0 to 4 covers "a", "b", "c" and the space.
    EXPECT_THAT((std::array{startGlyph, endGlyph}), ElementsAre(0, 4)) << "the word and its space";

    OdDbFieldPtr field = OdDbField::createObject();
    field->setFieldCode("\\AcVar Date");
    // The field is in the editor's list before its glyph is inserted, so the new glyph has a field
    // to go with it.
    editor->m_fields.append(field);
    editor->clearSelection();
    // "abc def" has seven glyphs, so the field goes in at the end, at index 7. Its whole value
    // "42" is one glyph.
    editor->m_cursor.setGlyph(7);
    editor->insert({"42", CLuNoteGlyph::kField});
    const CLuNoteGlyph& value = *editor->lineAt(0)->glyphAt(7);
    ASSERT_EQ(value.m_glyphType, CLuNoteGlyph::kField);
    // The caret stands after the field, at 8, and the click still has to select from 7 to 8.
    editor->m_cursor.setGlyph(8);
    EXPECT_TRUE(editor->notifySpecialObjectEvent(false, pixelOf(value.position() + OdGeVector3d(0.3, 0.5, 0)), false,
                                                 false, false, true, false));
    editor->GetSel(startGlyph, startLine, endGlyph, endLine);
    EXPECT_THAT((std::array{startGlyph, endGlyph}), ElementsAre(7, 8));
}

TEST_F(HitTestTest, ADoubleClickOnAFieldEditsItAndOnlyAnAcceptedDialogChangesTheText)
{
    const CLuNoteEditorPtr editor = framed("ab");
    OdDbFieldPtr field = OdDbField::createObject();
    editor->m_fields.append(field);
    editor->insert({"----", CLuNoteGlyph::kField});
    CLuNoteGlyph& glyph = *editor->lineAt(0)->glyphAt(2);
    const QPoint pixel = pixelOf(glyph.position() + OdGeVector3d(0.3, 0.5, 0));

    // Captured by reference, so one callback gives first a failed and later an accepted answer.
    int answer = -5001;
    // The callback must be handed the very field from the editor's list. It gives that field a
    // code and evaluates it whatever the answer, so the answer alone decides whether the glyph's
    // text follows.
    host.fieldDialog = [&](OdDbFieldPtr& edited, bool existing) {
        EXPECT_TRUE(existing);
        EXPECT_EQ(edited.get(), field.get());
        edited->setFieldCode("\\AcVar Date");
        edited->evaluate(OdDbField::kOnDemand, nullptr);
        return answer;
    };
    // Cleared after the insertion, so that a set flag can only come from the dialog.
    editor->m_dirty = false;
    editor->m_cursor.setGlyph(3);
    EXPECT_TRUE(editor->notifySpecialObjectEvent(true, pixel, false, false, false, false, false));
    EXPECT_EQ(host.dialogsRun, 1);
    EXPECT_EQ(glyph.textString(), "----") << "a failed dialog is no edit";
    EXPECT_FALSE(editor->m_dirty);

    answer = 5100;
    // Placed again, so the second event starts from the same caret as the first.
    editor->m_cursor.setGlyph(3);
    EXPECT_TRUE(editor->notifySpecialObjectEvent(true, pixel, false, false, false, false, false));
    // The text is replaced inside the glyph: the reference taken before the dialog shows the new
    // value.
    EXPECT_NE(glyph.textString(), "----");
    EXPECT_TRUE(editor->m_dirty);
}

TEST_F(HitTestTest, EditingTheFieldUnderTheCursorNeedsTheTextsOwnTextField)
{
    const CLuNoteEditorPtr editor = framed("ab");
    const OdDbFieldPtr own = OdDbField::createObject();
    editor->m_fields.append(own);
    editor->insert({"----", CLuNoteGlyph::kField});
    const CLuNoteGlyph& glyph = *editor->lineAt(0)->glyphAt(2);
    host.fieldDialog = [](OdDbFieldPtr& field, bool) {
        field->setFieldCode("\\AcVar Date");
        field->evaluate(OdDbField::kOnDemand, nullptr);
        return 5100;
    };

    const OdDbMTextPtr mtext = OdDbMText::createObject();
    // Makes the new text the one the editor works on. It has no field yet, so the first call has
    // nothing to edit and returns false.
    host.tracked = mtext;
    EXPECT_FALSE(editor->OnEditField()) << "no \"TEXT\" field: the caller edits the glyph's own";

    OdDbFieldArray children{OdDbField::createObject()};
    const OdDbFieldPtr text = OdDbField::createObject();
    // The text's own field refers to its child by index, here 0, so the array of children has to
    // be passed along with the code.
    text->setFieldCode("%<\\_FldIdx 0>%", OdDbField::kTextField, &children);
    mtext->setField("TEXT", text);
    // OnEditField takes no point and works on the glyph under the cursor, so the cursor is first
    // moved to the middle of the field.
    type(moveTo(glyph.position() + OdGeVector3d(glyph.m_width / 2, 0.5, 0)));
    EXPECT_TRUE(editor->OnEditField());
    EXPECT_NE(glyph.textString(), "----");
    // One dialog in all, so the refused call above did not open one.
    EXPECT_EQ(host.dialogsRun, 1);
    host.tracked = nullptr;
}

TEST_F(HitTestTest, TheWordUnderThePointEndsAtSeparatorsOfTheSpellingLanguage)
{
    const CLuNoteEditorPtr editor = framed("groß%%dx ab");
    struct Case {
        int language;
        int at;
        int start;
        int end;
        const char* word;
    };
    // 1033 is US English and 1031 German: the "ß" ends a word in the first and belongs to it in
    // the second. "%%d" is one glyph, so the indexes run "groß" 0 to 3, the sign 4, "x" 5, the
    // space 6 and "ab" 7 to 8, with the end given as 9.
    for (const Case& row : {Case{1033, 1, 0, 3, "gro"}, Case{1031, 1, 0, 4, "groß"}, Case{1033, 8, 7, 9, "ab"}}) {
        editor->m_spellLanguage = row.language;
        editor->SetSel(row.at, 0, row.at + 1, 0);
        CLuString word;
        int line = -1, start = -1, end = -1;
        // The point is left at its default, and the word is still found from the selected glyph:
        // the third row gives "ab" at the end of the line.
        ASSERT_TRUE(editor->getCurrentWord({}, word, line, start, end));
        EXPECT_EQ(start, row.start) << row.language;
        EXPECT_EQ(end, row.end) << row.language;
        EXPECT_EQ(word, row.word) << row.language;
    }

    // A line without a word has to fail, even though the point lies on that line.
    const CLuNoteEditorPtr empty = framed("");
    CLuString word;
    int line = -1, start = -1, end = -1;
    EXPECT_FALSE(empty->getCurrentWord(onLine(*empty, 0, 1), word, line, start, end)) << "no word on an empty line";
}

TEST_F(HitTestTest, GlyphsThatHoldNoWordOrACodeSeparateWords)
{
    const CLuNoteEditorPtr editor = framed("x");
    editor->m_spellLanguage = 1033;
    struct Case {
        int type;
        const char* text;
        int option;
        bool separates;
    };
    // "@" separates words unless option 16 is given. A "%%" code separates in upper and lower case
    // alike, and a field or a stack does so whatever its text.
    for (const Case& row :
         {Case{CLuNoteGlyph::kCharacter, "a", 0, false}, Case{CLuNoteGlyph::kCharacter, " ", 0, true},
          Case{CLuNoteGlyph::kCharacter, "@", 0, true}, Case{CLuNoteGlyph::kCharacter, "@", 16, false},
          Case{CLuNoteGlyph::kCharacter, "%%D", 0, true}, Case{CLuNoteGlyph::kCharacter, "%%p", 0, true},
          Case{CLuNoteGlyph::kField, "42", 0, true}, Case{CLuNoteGlyph::kStack, "1/2", 0, true}}) {
        EXPECT_EQ(isSpecialGlyphForSpellCheck(row.type, row.text, row.option, 1033), row.separates) << row.text;
    }
    // In French, 1036, a glyph that starts with a typographic apostrophe stays part of the word.
    EXPECT_FALSE(isSpecialGlyphForSpellCheck(CLuNoteGlyph::kCharacter, QString(QChar(0x2019)) + "s", 0, 1036));
}

TEST_F(HitTestTest, APanKeepsTheEditorOpenWithTheTrackingAidsOffAndGivesThemBack)
{
    const CLuNoteEditorPtr editor = framed("abc");
    // A value other than 0, so that both switching it off and giving it back can be seen.
    odSetVar(OdVar::AUTOSNAP, std::int16_t(39));
    int aidsDuringPan = -1;
    int trackersDuringPan = -1;
    // The first function starts the pan, the second looks at the state while it is running, and
    // "^C" then ends it.
    ask(
        [&] {
            editor->startPAN();
            return 0;
        },
        [&] {
            // Copied out here, because after the pan both values have changed back. The initial -1
            // would show that this function had not run.
            aidsDuringPan = odGetVar(OdVar::AUTOSNAP);
            trackersDuringPan = *host.panTrackersAlive;
        },
        "^C");
    EXPECT_EQ(aidsDuringPan, 0);
    EXPECT_EQ(trackersDuringPan, 1);
    EXPECT_EQ(*host.panTrackersAlive, 0) << "the pan's trackers go with it";
    EXPECT_EQ(odGetVar(OdVar::AUTOSNAP), 39);
    // Hidden once at the start and shown once at the end, in that order.
    EXPECT_THAT(host.dynamicInputHidden, ElementsAre(true, false));
    EXPECT_EQ(editor->lineAt(0)->glyphCount(), 3);
}

/// Notes opened as the tracker opens them, in the drawing's own font, with the frame they get from their entity.
class OpenedNoteHitTest : public NoteContentsTest {};

TEST_F(OpenedNoteHitTest, AClickOnAGlyphsRightHalfGoesAfterItWhereverTheNotesFrameBegins)
{
    struct Case {
        const char* contents;
        double width;
    };
    // Each row comes to three lines: the first two through their paragraph breaks, where a width
    // of 0 means no wrapping, and the last by wrapping three words at a width of 20.
    for (const Case& row : {Case{"abcdefgh\\Pabc\\Pabcdefgh", 0},
                            // An indented first line, centred and right-aligned paragraphs.
                            Case{"\\pxi2;abcdefgh\\P\\pxqc;abc\\P\\pxqr;abcdefgh", 40},
                            // A hanging indent over lines that wrap.
                            Case{"\\pxi-1,l3;abcdefgh abcdefgh abcdefgh", 20}}) {
        // The values run from top left to bottom right, nine in all, so the text lies on different
        // sides of the note's location.
        for (int attachment = OdDbMText::kTopLeft; attachment <= OdDbMText::kBottomRight; ++attachment) {
            const OdDbMTextPtr note = mtextWith(row.contents);
            note->setWidth(row.width);
            note->setAttachment(OdDbMText::AttachmentPoint(attachment));
            // Turned by 30 degrees, so a lookup that took plain x and y for the text's own
            // directions would miss.
            note->setRotation(M_PI / 6);
            const CLuNoteEditorPtr editor = openedAsTheTrackerOpens(note);
            ASSERT_EQ(editor->lineCount(), 3) << row.contents;
            // Misses are collected instead of expected one by one, so a failure lists all the
            // wrong glyphs of a note in a single message.
            std::vector<std::string> missed;
            for (int line = 0; line < editor->lineCount(); ++line) {
                // Before a line's first glyph, in its indent or beside its alignment, the caret goes to its start.
                const OdGePoint3d before = editor->lineAt(line)->glyphAt(0)->position() -
                                           editor->m_textDirection * 0.2 + editor->m_yDirection * 0.3;
                int beforeLine = -1;
                int beforeGlyph = -1;
                // The point is 0.2 back along the text and 0.3 up from the baseline. On a line
                // that starts at the frame's edge this lies outside the frame and must still find
                // that line.
                editor->getcurrentWordIndex(before, beforeLine, beforeGlyph);
                if (beforeLine != line || beforeGlyph != 0)
                    missed.push_back("before " + std::to_string(line));
                for (int glyph = 0; glyph < editor->lineAt(line)->glyphCount(); ++glyph) {
                    const CLuNoteGlyph& clicked = *editor->lineAt(line)->glyphAt(glyph);
                    // A paragraph end has no right half to click on, and the caret does not go
                    // past it.
                    if (clicked.m_isLineBreak)
                        continue;
                    // Three quarters of the way through the glyph is well inside its right half,
                    // so a click on glyph 2 has to give 3. The offsets follow the text's
                    // directions because of the rotation.
                    const OdGePoint3d point = clicked.position() + editor->m_textDirection * (clicked.m_width * 0.75) +
                                              editor->m_yDirection * 0.3;
                    int foundLine = -1;
                    int foundGlyph = -1;
                    editor->getcurrentWordIndex(point, foundLine, foundGlyph);
                    if (foundLine != line || foundGlyph != glyph + 1)
                        missed.push_back(std::to_string(line) + "," + std::to_string(glyph));
                }
            }
            EXPECT_THAT(missed, IsEmpty()) << row.contents << " attached at " << attachment;
            // Closes this editor before the loop opens the next one; three texts at nine
            // attachments make 27 of them.
            editor->destroy();
        }
    }
}

} // namespace
