/*
 * Checks that the caret, clicks, selections and field hits of a note editor meet the glyphs on the
 * drawing when the text flows from top to bottom. open() makes a note, opens an editor on it and
 * keeps both in m_note and m_editor, which the helpers read, so a test has to call it before them.
 * Recorded drawing output goes through placeOf() into distances down and across the lines, so the
 * same comparisons serve a turned note, and pointAt() goes back the other way to make click
 * points. Boxes from drawnInk() are matched by order with the indices from inkedGlyphs().
 * drawnInk() draws the note and not the editor, so text typed in a test is looked for there after
 * accept().
 */
#include "ContentsTestSupport.h"

#include "kernel/views/LuView.h"
#include "notes/LuNoteMarker.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/text/OdGiTextShape.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <limits>
#include <numbers>

using namespace testing;

namespace {

/// From where to where, in one direction.
struct Span {
    // The ends start inside out, so the first value added becomes both of them: adding 3 gives 3
    // to 3. A span that was given nothing has a length of minus infinity and a middle of 0, so a
    // check of its length near zero fails, while a check of its middle alone could pass.
    double from = std::numeric_limits<double>::max();
    double to = std::numeric_limits<double>::lowest();

    void add(double value)
    {
        from = std::min(from, value);
        to = std::max(to, value);
    }
    double middle() const { return (from + to) / 2; }
    double length() const { return to - from; }
    // Both comparisons are strict, so spans that merely touch do not overlap: 0 to 2 and 2 to 5 do
    // not, 0 to 2 and 1 to 5 do.
    bool overlaps(const Span& other) const { return from < other.to && other.from < to; }
};

/// Where something lies in a vertical note: down its lines, and across them, from the note's location.
struct Place {
    // Both are signed distances in drawing units. In an unturned note, a point above the location
    // has a negative along and a point to the left of it a negative across.
    double along = 0;
    double across = 0;
};

/// The ink of a drawn glyph, or the room of a caret or a selection, in the note's own directions.
struct Box {
    Span along;
    Span across;

    void add(const Place& place)
    {
        along.add(place.along);
        across.add(place.across);
    }
    Place centre() const { return {along.middle(), across.middle()}; }
};

/// A note that flows from top to bottom in a shape font, opened and laid out as the tracker opens it. The drawing is
/// what the user sees: where the caret, clicks and selection must meet the glyphs.
class VerticalNote : public NoteContentsTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the style is added to its database(). The record gets
        // its name and font before it joins the table, and the id that comes back is what open()
        // gives to each note.
        NoteContentsTest::SetUp();
        const auto table = database()->getTextStyleTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite);
        const OdDbTextStyleTableRecordPtr shapes = odNew<OdDbTextStyleTableRecord>();
        shapes->setName("Shapes");
        shapes->setFileName("romans.shx");
        m_shapes = table->add(shapes);
    }

    void TearDown() override
    {
        // The editor goes before the base class takes down its own part, the reverse of how they
        // were set up. It is null when a test ended before it called open().
        if (m_editor)
            m_editor->destroy();
        NoteContentsTest::TearDown();
    }

    // Replaces the note and editor of any earlier call, so a test can loop over attachments and
    // rotations. The reference it returns is for use until the next call, which destroys that
    // editor.
    CLuNoteEditor& open(const QString& contents, int attachment, double degrees = 0)
    {
        if (m_editor)
            m_editor->destroy();
        m_note = mtextWith(contents, kHeight);
        // The database defaults come before the style and height, so that the values set here are
        // the ones that stand.
        m_note->setDatabaseDefaults(database());
        m_note->setTextStyle(m_shapes);
        m_note->setTextHeight(kHeight);
        m_note->setLocation({10, 20, 0});
        // Callers give degrees and the note takes radians: 30 becomes about 0.5236.
        m_note->setRotation(degrees * std::numbers::pi / 180);
        m_note->setAttachment(static_cast<OdDbMText::AttachmentPoint>(attachment));
        m_note->setFlowDirection(OdDbMText::kTtoB);
        m_editor = openedAsTheTrackerOpens(m_note);
        // As every pass of the view does.
        m_editor->updateView();
        // Everything below assumes the vertical layout. If the editor did not take it up, this
        // says so before the position checks fail in less obvious ways.
        EXPECT_TRUE(m_editor->m_vertical);
        return *m_editor;
    }

    /// Accepts the edit: the text goes back into the note.
    void accept()
    {
        m_editor->markClosing();
        // Reading mode is on just while the string is built, and is switched off again for
        // whatever the test does next.
        m_editor->m_modes.reading = true;
        m_editor->buildTextString();
        m_editor->m_modes.reading = false;
    }

    /// The note's own directions: down its lines, and across them from the first to the next.
    std::pair<OdGeVector3d, OdGeVector3d> downAndAcross() const
    {
        // Unturned, down is (0, -1, 0) and across is Z x down = (1, 0, 0), so the next line lies
        // to the right. Turning down first and deriving across from it keeps the two perpendicular
        // at every rotation.
        OdGeVector3d down = -OdGeVector3d::kYAxis;
        down.rotateBy(m_note->rotation(), OdGeVector3d::kZAxis);
        return {down, OdGeVector3d::kZAxis.crossProduct(down)};
    }

    // With the location at (10, 20) and no rotation, the point (13, 18) has the offset (3, -2),
    // which gives along 2 and across 3.
    Place placeOf(const OdGePoint3d& point) const
    {
        const auto [down, across] = downAndAcross();
        const OdGeVector3d offset = point - m_note->location();
        return {offset.dotProduct(down), offset.dotProduct(across)};
    }

    // The inverse of placeOf() for points in the plane of the note: along 2 and across 3 lead back
    // to (13, 18). A height off that plane is not kept, since a Place has no room for it.
    OdGePoint3d pointAt(const Place& place) const
    {
        const auto [down, across] = downAndAcross();
        return m_note->location() + down * place.along + across * place.across;
    }

    /// The ink of each glyph of a text drawn at a point, in drawing order.
    void appendInk(std::vector<Box>& boxes, const OdGiTextStyle& style, const OdString& text,
                   const OdGePoint3d& position, const OdGeVector3d& direction, bool raw) const
    {
        const OdGeVector3d along = direction.normal();
        // Glyph outlines are measured along the text's direction and upwards from it, so a quarter
        // turn to the left of the direction gives the second axis.
        const OdGeVector3d up = OdGeVector3d::kZAxis.crossProduct(along).normal();
        const OdGiTextShape shape = shapeText(style, text, raw);
        for (const OdGiTextShape::PlacedGlyph& placed : shape.glyphs) {
            const OdGeExtents2d& ink = placed.glyph->ink;
            // Glyphs without ink, such as a blank, get no box. inkedGlyphs() leaves out blanks
            // too, and the two lists must stay in step.
            if (!ink.isValidExtents())
                continue;
            Box box;
            // All four corners are needed, because the placement and the direction may turn the
            // glyph: two opposite corners of a turned rectangle do not reach its full extent.
            for (const OdGePoint2d& corner :
                 {ink.minPoint(), ink.maxPoint(), OdGePoint2d(ink.minPoint().x, ink.maxPoint().y),
                  OdGePoint2d(ink.maxPoint().x, ink.minPoint().y)}) {
                const OdGePoint2d at = shape.placementOf(placed) * corner;
                // The corner goes from the glyph into the text by its placement, then onto the
                // drawing from the text's position, and last into the note's directions, where the
                // box grows around it.
                box.add(placeOf(position + along * at.x + up * at.y));
            }
            boxes.push_back(box);
        }
    }

    /// The ink of every glyph that the note draws.
    std::vector<Box> drawnInk() const
    {
        RecordingDraw draw;
        m_note->subWorldDraw(&draw);
        std::vector<Box> boxes;
        for (const RecordingDraw::Text& text : draw.texts)
            appendInk(boxes, text.style, text.text, text.position, text.direction, true);
        return boxes;
    }

    /// The ink of the glyph as the editor shows it: upright, across its line.
    Box shownInk(const CLuNoteGlyph& glyph) const
    {
        std::vector<Box> boxes;
        OdGeVector3d direction = glyph.m_direction;
        // A direction that points down the line, (0, -1), becomes (1, 0) by this quarter turn,
        // which runs across the line.
        direction.rotateBy(std::numbers::pi / 2, m_editor->m_normal);
        appendInk(boxes, glyph.m_textStyle, glyph.m_text, glyph.m_position, direction, false);
        Box box;
        for (const Box& each : boxes) {
            // Two opposite corners are enough here, since these boxes already lie in the note's
            // own directions. A text of several characters ends as one box around them all.
            box.add({each.along.from, each.across.from});
            box.add({each.along.to, each.across.to});
        }
        return box;
    }

    /// Line and glyph of each glyph that draws ink, in the order the note draws them.
    std::vector<std::pair<int, int>> inkedGlyphs() const
    {
        std::vector<std::pair<int, int>> glyphs;
        for (int line = 0; line < m_editor->lineCount(); ++line) {
            const CLuNoteLine& each = *m_editor->lineAt(line);
            for (int index = 0; index < each.glyphCount(); ++index) {
                // A line break and a single blank leave no ink, so they are passed over, but index
                // still counts them. The pairs therefore hold real caret positions and not a
                // running number of visible glyphs.
                if (!each.m_glyphs[index]->m_isLineBreak && each.m_glyphs[index]->m_text != " ")
                    glyphs.emplace_back(line, index);
            }
        }
        return glyphs;
    }

    /// The caret's stroke, as it is drawn where the caret stands now.
    Box caretStroke() const
    {
        RecordingDraw draw;
        m_editor->getMarker()->subWorldDraw(&draw);
        Box stroke;
        // The first recorded line is taken as the stroke. If the marker drew none, the box stays
        // inside out and its length is far from the zero that a test expects.
        if (!draw.lines.empty()) {
            stroke.add(placeOf(draw.lines[0].from));
            stroke.add(placeOf(draw.lines[0].to));
        }
        return stroke;
    }

    // Gives whole pixels, so a click made this way may land a fraction of a pixel beside the
    // point. Points should therefore keep some distance from an edge that matters.
    static QPoint pixelOf(const OdGePoint3d& point)
    {
        return ACTIVE_DOCUMENT()->GetActiveView()->WorldToScreen(point).toPoint();
    }

    static constexpr double kHeight = 2.5;
    // For values that should be equal but for rounding. Comparisons with the look of a glyph use a
    // share of kHeight instead.
    static constexpr double kTolerance = 1e-9;
    OdDbObjectId m_shapes;
    OdDbMTextPtr m_note;
    CLuNoteEditorPtr m_editor;
};

TEST_F(VerticalNote, AClickOnAGlyphPutsTheCaretBeforeItOnItsFirstHalfAndAfterItOnItsSecond)
{
    // The turned pass shows that hits are worked out in the note's directions: at 0 degrees a
    // mix-up with the axes of the drawing could go unnoticed.
    for (const double degrees : {0.0, 30.0}) {
        for (int attachment = OdDbMText::kTopLeft; attachment <= OdDbMText::kBottomRight; ++attachment) {
            CLuNoteEditor& editor = open("abD\\PCef\\PgH", attachment, degrees);
            const std::vector<Box> ink = drawnInk();
            const std::vector<std::pair<int, int>> glyphs = inkedGlyphs();
            // The boxes and index pairs are matched by position alone, so a difference in number
            // would make each later comparison meaningless. The text has eight letters: abD, Cef
            // and gH.
            ASSERT_EQ(ink.size(), glyphs.size());
            for (std::size_t each = 0; each < ink.size(); ++each) {
                const auto [line, index] = glyphs[each];
                const Box& box = ink[each];
                // A tenth of the ink's length keeps both clicks within the glyph and well away
                // from its middle, where the answer changes.
                const double inside = box.along.length() / 10;
                struct Click {
                    const char* where;
                    double along;
                    int caret;
                };
                for (const auto& [where, along, caret] : {Click{"near its top", box.along.from + inside, index},
                                                          Click{"near its foot", box.along.to - inside, index + 1}}) {
                    // No caret position is -1, so a call that reports success without filling
                    // these in fails the comparison.
                    int foundLine = -1;
                    int foundGlyph = -1;
                    ASSERT_TRUE(
                        editor.getcurrentWordIndex(pointAt({along, box.across.middle()}), foundLine, foundGlyph));
                    EXPECT_EQ(std::pair(foundLine, foundGlyph), std::pair(line, caret))
                        << "glyph " << index << " of line " << line << " clicked " << where << ", attachment "
                        << attachment << ", turned " << degrees;
                }
            }
            // A click puts the caret there.
            const Box& last = ink.back();
            ASSERT_TRUE(editor.getLinePositionAtPoint(pointAt({last.along.from + 0.01, last.across.middle()}), true));
            EXPECT_EQ(std::pair(editor.m_cursor.line(), editor.m_cursor.glyph()), glyphs.back())
                << "attachment " << attachment;
        }
    }
}

TEST_F(VerticalNote, AClickBeyondEitherEndOfALineGoesToThatEnd)
{
    for (int attachment = OdDbMText::kTopLeft; attachment <= OdDbMText::kBottomRight; ++attachment) {
        CLuNoteEditor& editor = open("abcd\\PEf", attachment);
        const std::vector<Box> ink = drawnInk();
        // Boxes 0 to 3 are a, b, c and d on the first line, 4 and 5 are E and f on the second. The
        // fixed indices below rely on it.
        ASSERT_EQ(ink.size(), 6u);
        const auto clickAt = [&](const Place& place) {
            EXPECT_TRUE(editor.getLinePositionAtPoint(pointAt(place), true));
            return std::pair(editor.m_cursor.line(), editor.m_cursor.glyph());
        };
        const std::string where = "attachment " + std::to_string(attachment);
        EXPECT_EQ(clickAt({ink[4].along.from - kHeight, ink[4].across.middle()}), std::pair(1, 0))
            << "above the second line, " << where;
        // The first line also holds its paragraph break as glyph 4. The caret must stop at 4,
        // before the break, and not at 5 behind it.
        EXPECT_EQ(clickAt({ink[3].along.to + kHeight, ink[0].across.middle()}), std::pair(0, 4))
            << "below the first line, before its paragraph end, " << where;
        // Across the lines, just the line is checked, because the glyph nearest to this height may
        // differ with the attachment.
        EXPECT_EQ(clickAt({ink[0].along.to, ink[5].across.to + 3 * kHeight}).first, 1)
            << "past the last line, " << where;
        EXPECT_EQ(clickAt({ink[0].along.to, ink[0].across.from - 3 * kHeight}).first, 0)
            << "before the first line, " << where;
    }
}

TEST_F(VerticalNote, UpAndDownMoveTheCaretToTheLineBesideAtTheSamePlaceDownIt)
{
    for (int attachment = OdDbMText::kTopLeft; attachment <= OdDbMText::kBottomRight; ++attachment) {
        CLuNoteEditor& editor = open("abcd\\PEfgh\\Pijkl", attachment);
        editor.setMarkerPosition(1, 2, true, false, false);
        // The next line lies beside this one on the drawing, yet the Down key still means the next
        // line in the text. From before g in the middle line, the caret goes to before k in the
        // last.
        editor.shiftMarker(Qt::Key_Down, false);
        EXPECT_EQ(std::pair(editor.m_cursor.line(), editor.m_cursor.glyph()), std::pair(2, 2))
            << "attachment " << attachment;
        editor.resetPreviousMarkerPos();
        editor.shiftMarker(Qt::Key_Up, false);
        editor.resetPreviousMarkerPos();
        editor.shiftMarker(Qt::Key_Up, false);
        EXPECT_EQ(std::pair(editor.m_cursor.line(), editor.m_cursor.glyph()), std::pair(0, 2))
            << "attachment " << attachment;
    }
}

TEST_F(VerticalNote, TheCaretLiesAcrossItsOwnLineBetweenTheGlyphsBesideIt)
{
    for (const double degrees : {0.0, 30.0}) {
        for (const int attachment : {OdDbMText::kTopLeft, OdDbMText::kMiddleCenter, OdDbMText::kBottomRight}) {
            CLuNoteEditor& editor = open("abD\\PCef", attachment, degrees);
            const std::vector<Box> ink = drawnInk();
            const std::vector<std::pair<int, int>> glyphs = inkedGlyphs();
            ASSERT_EQ(ink.size(), glyphs.size());
            for (int line = 0; line < editor.lineCount(); ++line) {
                Span lineAcross;
                std::vector<Box> own;
                std::vector<Box> others;
                for (std::size_t each = 0; each < ink.size(); ++each) {
                    (glyphs[each].first == line ? own : others).push_back(ink[each]);
                    if (glyphs[each].first == line) {
                        lineAcross.add(ink[each].across.from);
                        lineAcross.add(ink[each].across.to);
                    }
                }
                // Three letters have four caret places, 0 to 3, the last behind the final letter.
                // Each glyph of these lines draws ink, so a caret index also serves as an index
                // into own.
                for (int caret = 0; caret <= int(own.size()); ++caret) {
                    editor.setMarkerPosition(line, caret, true, false, false);
                    const Box stroke = caretStroke();
                    const std::string where = "caret " + std::to_string(caret) + " of line " + std::to_string(line) +
                                              ", attachment " + std::to_string(attachment) + ", turned " +
                                              std::to_string(degrees);
                    EXPECT_NEAR(stroke.along.length(), 0, kTolerance) << where << ": it lies across the line";
                    EXPECT_LE(stroke.across.from, lineAcross.from) << where;
                    EXPECT_GE(stroke.across.to, lineAcross.to) << where;
                    // At a text height of 2.5 the centre of the stroke may be off by 0.25 at most.
                    // Covering the line's ink alone would let a stroke pass that is far too long
                    // on one side.
                    EXPECT_NEAR(stroke.across.middle(), lineAcross.middle(), kHeight / 10) << where << ": off centre";
                    for (const Box& other : others) {
                        EXPECT_FALSE(stroke.across.overlaps(other.across)) << where << ": it reaches the next line";
                    }
                    // Past the middle of the glyph before it and short of the middle of the one after it: a
                    // capital's ink may reach a little above its place.
                    if (caret > 0) {
                        EXPECT_GT(stroke.along.from, own[caret - 1].along.middle()) << where;
                    }
                    if (caret < int(own.size())) {
                        EXPECT_LT(stroke.along.to, own[caret].along.middle()) << where;
                    }
                }
            }
        }
    }
}

TEST_F(VerticalNote, TheCaretOnAnEmptyLineStandsWhereTheLetterTypedThereIsDrawn)
{
    for (int attachment = OdDbMText::kTopLeft; attachment <= OdDbMText::kBottomRight; ++attachment) {
        CLuNoteEditor& editor = open("ab\\P", attachment);
        // The paragraph break at the end of the text opens a second line with nothing in it, which
        // is where the caret goes.
        ASSERT_EQ(editor.lineCount(), 2);
        editor.setMarkerPosition(1, 0, true, false, false);
        // Taken before the letter is typed, while the line is still empty and has no glyph to
        // place the caret by.
        const Box stroke = caretStroke();
        editor.insert({"x"});
        // drawnInk() reads the note, so the edit has to be written back before the x can be found
        // there.
        accept();
        const std::vector<Box> ink = drawnInk();
        // The boxes are a, b and the new x, so back() is the typed letter.
        ASSERT_EQ(ink.size(), 3u) << m_note->contents().toStdString();
        EXPECT_LE(stroke.across.from, ink.back().across.from) << "attachment " << attachment;
        EXPECT_GE(stroke.across.to, ink.back().across.to) << "attachment " << attachment;
        // Along the line, at its start, middle or end as the note is attached: no further than a letter.
        EXPECT_NEAR(stroke.along.middle(), ink.back().along.middle(), kHeight) << "attachment " << attachment;
    }
}

TEST_F(VerticalNote, ASelectionCoversTheGlyphsItHoldsAndAPointIsInsideItOnlyOverThem)
{
    for (int attachment = OdDbMText::kTopLeft; attachment <= OdDbMText::kBottomRight; ++attachment) {
        CLuNoteEditor& editor = open("abcd\\PEf", attachment);
        const std::vector<Box> ink = drawnInk();
        ASSERT_EQ(ink.size(), 6u);
        editor.SetSel(1, 0, 3, 0);
        OdGePoint3dArray corners;
        editor.lineAt(0)->getSelectionRect(1, 3, corners);
        ASSERT_EQ(corners.size(), 4);
        // The four corners may come in any order, since the box takes the extremes of them all.
        Box selected;
        for (const OdGePoint3d& corner : corners)
            selected.add(placeOf(corner));
        const std::string where = "attachment " + std::to_string(attachment);
        // Across, the whole of their ink; along, all but what a tall letter's ink reaches past its place.
        const auto covers = [&](const Box& box) {
            // Allows a tenth of the glyph's own length at either end, and nothing across the line,
            // where the selection must cover the ink fully.
            const double reach = box.along.length() / 10;
            return selected.across.from <= box.across.from && selected.across.to >= box.across.to &&
                   selected.along.from <= box.along.from + reach && selected.along.to >= box.along.to - reach;
        };
        for (const int inside : {1, 2}) {
            EXPECT_TRUE(covers(ink[inside])) << where << " glyph " << inside;
            EXPECT_TRUE(editor.isInsideSelection(pointAt(ink[inside].centre()))) << where << " glyph " << inside;
        }
        // a and d are the neighbours on the same line, which the selection must stop short of. E
        // and f are on the next line, which it must not reach across to.
        for (const int outside : {0, 3, 4, 5}) {
            EXPECT_FALSE(editor.isInsideSelection(pointAt(ink[outside].centre()))) << where << " glyph " << outside;
        }
    }
}

TEST_F(VerticalNote, AClickOnAFieldSelectsItWholeOnEitherSideOfItsLine)
{
    CLuNoteEditor& editor = open("ab\\Pcd", OdDbMText::kTopLeft);
    OdDbFieldPtr field = OdDbField::createObject();
    field->setFieldCode("\\AcVar Date");
    editor.m_fields.append(field);
    editor.setMarkerPosition(1, 2, false, false, false);
    editor.insert({"MW", CLuNoteGlyph::kField});
    editor.recalculateLines();
    const CLuNoteGlyph& value = *editor.lineAt(1)->glyphAt(2);
    ASSERT_EQ(value.m_glyphType, CLuNoteGlyph::kField);
    // The field has just been inserted in the editor and not accepted, so its ink comes from the
    // editor's glyph.
    const Box ink = shownInk(value);
    // The value stands across its line, so its two sides are its ends in that direction, and each
    // click falls a tenth inside one of them.
    const double inside = ink.across.length() / 10;
    for (const double across : {ink.across.from + inside, ink.across.to - inside}) {
        // Each turn starts with no selection and the caret behind the field, so the second click
        // cannot pass on what the first one selected.
        editor.clearSelection();
        editor.setMarkerPosition(1, 3, false, false, false);
        EXPECT_TRUE(editor.notifySpecialObjectEvent(false, pixelOf(pointAt({ink.along.middle(), across})), false, false,
                                                    false, true, false));
        int startGlyph = 0, startLine = 0, endGlyph = 0, endLine = 0;
        editor.GetSel(startGlyph, startLine, endGlyph, endLine);
        EXPECT_THAT((std::array{startLine, startGlyph, endLine, endGlyph}), ElementsAre(1, 2, 1, 3)) << across;
    }
}

} // namespace
