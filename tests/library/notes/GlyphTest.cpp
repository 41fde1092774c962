/*
 * Checks what a single note glyph reports about itself and what it draws. Each test builds a
 * glyph, sets its fields directly, lets subWorldDraw draw it and compares the texts, lines and
 * polygons that a RecordingDraw has collected. A recorder serves for one drawing, so a test that
 * changes the glyph and draws again takes a new one. Tests that compare a stack with its measured
 * height or bearings run the editor's createExtent first, because those values are filled in
 * there. The model background colour is shared state behind GetLuDisplayColors(), so a test that
 * changes it puts it back.
 */
#include "NoteTestSupport.h"

#include "kernel/views/LuDisplayColors.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/text/OdFont.h"
#include "sdk/text/OdGiTextShape.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

using GlyphTest = NoteEditorTest;

TEST_F(GlyphTest, StartsAsAPlainCharacterWithTheDrawingsStackSize)
{
    // Set before the glyph is created, because the glyph takes its stack percentage from the
    // drawing at that moment; nothing later in the test would bring the 55 in.
    database()->set(OdVar::TSTACKSIZE, 55);
    const CLuNoteGlyphPtr glyph = CLuNoteGlyph::createObject();
    EXPECT_EQ(glyph->glyphType(), CLuNoteGlyph::kCharacter);
    EXPECT_EQ(glyph->m_stackType, L'#');
    EXPECT_EQ(glyph->m_decimalSeparator, 0);
    EXPECT_EQ(glyph->m_stackPercent, 55);
    EXPECT_EQ(glyph->normal(), OdGeVector3d::kZAxis);

    // A second kind adds its bits to the first instead of replacing it, so 48 holds both and
    // equals neither. For this reason the drawing tests set a kind once, on a fresh glyph.
    glyph->setGlyphType(CLuNoteGlyph::kStack);
    glyph->setGlyphType(CLuNoteGlyph::kField);
    EXPECT_EQ(glyph->glyphType(), 48) << "kinds are ORed, so the glyph is neither a stack nor a field any more";
}

TEST_F(GlyphTest, NextPointSkipsParagraphEndsAndRightToLeftTextOnlyWhileThatIsLaidOutByRuns)
{
    const CLuNoteEditorPtr editor = makeEditor();
    const CLuNoteGlyphPtr glyph = makeGlyph("a", arial(2.5), editor);
    glyph->setPosition({1, 2, 0});
    glyph->m_width = 3;
    // The next point is the position moved by the width along the text: 1 + 3 = 4, with y
    // unchanged.
    EXPECT_EQ(glyph->glyphNextPoint(), OdGePoint3d(4, 2, 0));

    glyph->m_isLineBreak = true;
    // A paragraph end does not advance, although m_width is still 3.
    EXPECT_EQ(glyph->glyphNextPoint(), OdGePoint3d(1, 2, 0));

    glyph->m_isLineBreak = false;
    // The glyph's own direction is not enough: it still advances to x = 4 until the host reports
    // right-to-left as well, and only then stays at x = 1.
    glyph->setRTL(true);
    EXPECT_EQ(glyph->glyphNextPoint(), OdGePoint3d(4, 2, 0));
    host.rightToLeft = true;
    EXPECT_EQ(glyph->glyphNextPoint(), OdGePoint3d(1, 2, 0));
}

TEST_F(GlyphTest, DrawsItsTextAndOnlyTheLinesItsFlagsAsk)
{
    const CLuNoteEditorPtr editor = makeEditor();
    const OdGiTextStyle style = arial(2.5);
    const CLuNoteGlyphPtr glyph = makeGlyph("a", style, editor);
    glyph->m_width = 2;
    // With both flags set, the underline is recorded first and the strike-through second; the
    // indexes below rely on that order.
    glyph->m_underline = glyph->m_strikeThrough = true;

    RecordingDraw draw;
    EXPECT_TRUE(glyph->subWorldDraw(&draw));
    ASSERT_THAT(draw.texts, SizeIs(1));
    EXPECT_EQ(draw.texts[0].text, "a");
    ASSERT_THAT(draw.lines, SizeIs(2));
    // The font decides how far below the baseline the line runs, so the expected value is asked of
    // the same font at the same text size.
    const double underline = style.getFont()->getUnderlinePos(2.5);
    EXPECT_EQ(draw.lines[0].from, OdGePoint3d(0, underline, 0));
    EXPECT_EQ(draw.lines[0].to, OdGePoint3d(2, underline, 0));
    // The strike-through runs at half the text size: 2.5 / 2 = 1.25.
    EXPECT_EQ(draw.lines[1].from, OdGePoint3d(0, 1.25, 0));

    // Both line flags are still set, so the missing lines are due to the blank state alone.
    glyph->setBlankGlyph(true);
    RecordingDraw blank;
    glyph->subWorldDraw(&blank);
    EXPECT_THAT(blank.lines, IsEmpty());
    // Without anything to draw on, the call reports failure through its result.
    EXPECT_FALSE(glyph->subWorldDraw(nullptr));
}

TEST_F(GlyphTest, DrawsThreeDashesUnderADashedGlyph)
{
    const CLuNoteGlyphPtr glyph = makeGlyph("a", arial(1));
    glyph->m_width = 10;
    glyph->m_dashedUnderline = true;
    RecordingDraw draw;
    glyph->subWorldDraw(&draw);
    ASSERT_THAT(draw.lines, SizeIs(3));
    // Each dash is a quarter of the width of 10, with a gap of 1 between dashes: 0 to 2.5, 3.5 to
    // 6 and 7 to 9.5.
    const double starts[] = {0, 3.5, 7};
    for (int dash = 0; dash < 3; ++dash) {
        EXPECT_NEAR(draw.lines[dash].from.x, starts[dash], 1e-12);
        EXPECT_NEAR(draw.lines[dash].to.x - draw.lines[dash].from.x, 2.5, 1e-12);
        EXPECT_LT(draw.lines[dash].from.y, 0) << "under the baseline";
    }
    // The number of dashes does not depend on the width: at half a unit there are still three.
    glyph->m_width = 0.5;
    RecordingDraw narrow;
    glyph->subWorldDraw(&narrow);
    EXPECT_THAT(narrow.lines, SizeIs(3)) << "a glyph of small text is narrower than a unit";

    // A glyph without width has nothing to run a line under, even with the flag set.
    glyph->m_width = 0;
    RecordingDraw none;
    glyph->subWorldDraw(&none);
    EXPECT_THAT(none.lines, IsEmpty());
}

TEST_F(GlyphTest, ListPrefixDrawsItsCounterWithoutTheTab)
{
    // The tab belongs to the glyph's text but must not reach the drawing as a character.
    const CLuNoteGlyphPtr glyph = makeGlyph("12.\t", arial(1));
    glyph->setGlyphType(CLuNoteGlyph::kListPrefix);
    // The underline is asked for and the glyph has a width, so only its kind can keep the line
    // away.
    glyph->m_underline = true;
    glyph->m_width = 3;
    RecordingDraw draw;
    glyph->subWorldDraw(&draw);
    ASSERT_THAT(draw.texts, SizeIs(1));
    EXPECT_EQ(draw.texts[0].text, "12.");
    EXPECT_THAT(draw.lines, IsEmpty()) << "a list prefix is never underlined";
}

TEST_F(GlyphTest, FieldsAndPlaceholdersHaveABoxBehindThem)
{
    const CLuNoteEditorPtr editor = makeEditor();
    const std::pair<int, OdCmEntityColor> kinds[] = {{CLuNoteGlyph::kField, {192, 192, 192}},
                                                     {CLuNoteGlyph::kPlaceholder, {125, 125, 222}},
                                                     {CLuNoteGlyph::kAltPlaceholder, {185, 77, 49}}};
    for (const auto& [kind, fill] : kinds) {
        // A new glyph for each kind, since setting another kind on the same one would mix the two.
        const CLuNoteGlyphPtr glyph = makeGlyph("42", arial(3), editor);
        glyph->setGlyphType(kind);
        glyph->m_width = 4;
        RecordingDraw draw;
        glyph->subWorldDraw(&draw);
        ASSERT_THAT(draw.polygons, SizeIs(1)) << kind;
        EXPECT_EQ(draw.polygons[0].color, fill);
        EXPECT_EQ(draw.polygons[0].fill, kOdGiFillAlways);
        EXPECT_EQ(draw.polygons[0].points.front(), OdGePoint3d(0, 3, 0));
        // The bottom edge lies 5.0 - 3 - 0.6 = 1.4 below the baseline, while the first corner is
        // at the text size, 3, above it. Point 2 is the lower right corner.
        EXPECT_NEAR(draw.polygons[0].points[2].y, -(5.0 - 3 - 0.6), 1e-12);
    }
}

TEST_F(GlyphTest, AFractionDrawsItsPartsCentredOverItsBar)
{
    const CLuNoteEditorPtr editor = makeEditor();
    const CLuNoteGlyphPtr glyph = makeGlyph("1/22", arial(1), editor);
    glyph->setGlyphType(CLuNoteGlyph::kStack);
    glyph->setGlyphStackType(L'/');
    glyph->setGlyphStackPercent(70);
    // Measures the stack and stores the part widths and overall size in the glyph. The
    // expectations below read them, so this has to come first.
    editor->createExtent(glyph, nullptr, 0, true, -1);
    // At 70 percent of text size 1 a part is 0.7 high. Two parts and a third of a part between
    // them give 1.4 + 0.2333 = 1.6333.
    EXPECT_NEAR(glyph->overallHeight(), 1.4 + 0.7 / 3, 1e-12);
    // The wider part sets the width, here "22", with a sixth of a part, about 0.1167, added to it.
    EXPECT_NEAR(glyph->overallWidth(), 0.7 / 6 + std::max(glyph->topWidth(), glyph->bottomWidth()), 1e-12);
    EXPECT_GT(glyph->bottomWidth(), glyph->topWidth());

    RecordingDraw draw;
    glyph->subWorldDraw(&draw);
    ASSERT_THAT(draw.texts, SizeIs(2));
    EXPECT_EQ(draw.texts[0].text, "1");
    EXPECT_EQ(draw.texts[1].text, "22");
    EXPECT_NEAR(draw.texts[0].style.textSize(), 0.7, 1e-12);
    const double width = glyph->overallWidth();
    // Each part's middle has to meet the middle of the whole stack, so the narrower "1" starts
    // further right than "22".
    EXPECT_NEAR(draw.texts[0].position.x + glyph->topWidth() / 2, width / 2, 1e-12);
    EXPECT_NEAR(draw.texts[1].position.x + glyph->bottomWidth() / 2, width / 2, 1e-12);
    EXPECT_GT(draw.texts[0].position.y, draw.texts[1].position.y);
    ASSERT_THAT(draw.lines, SizeIs(1));
    // The single line is the fraction bar, level at half the height: 1.6333 / 2 = 0.8167.
    EXPECT_NEAR(draw.lines[0].from.y, glyph->overallHeight() / 2, 1e-12);
    EXPECT_TRUE(editor->isEditorHasStack());
}

// Each part of an underlined stack is underlined beneath its own text, as the font puts an underline.
TEST_F(GlyphTest, AnUnderlinedStackUnderlinesEachOfItsPartsBeneathIt)
{
    const CLuNoteGlyphPtr glyph = makeGlyph("1^2", arial(1));
    glyph->setGlyphType(CLuNoteGlyph::kStack);
    glyph->setGlyphStackType(L'^');
    glyph->m_underline = true;
    // This test does not call createExtent, so the part widths are given by hand.
    glyph->m_topWidth = 0.6;
    glyph->m_bottomWidth = 0.6;
    RecordingDraw draw;
    glyph->subWorldDraw(&draw);
    ASSERT_THAT(draw.texts, SizeIs(2));
    // Both lines are underlines: a '^' stack has no bar of its own, unlike one with '/'.
    ASSERT_THAT(draw.lines, SizeIs(2));
    for (int part = 0; part < 2; ++part) {
        const RecordingDraw::Text& text = draw.texts[part];
        // The recorded style carries the reduced size of the part, so the offset is that of the
        // part's font size and not of the whole glyph's.
        const double below = text.style.getFont()->getUnderlinePos(text.style.textSize());
        EXPECT_NEAR(draw.lines[part].from.y, text.position.y + below, 1e-9) << part;
    }
}

TEST_F(GlyphTest, ADecimalStackLinesUpItsSeparators)
{
    const CLuNoteGlyphPtr glyph = makeGlyph("10.5~.2.25", arial(1));
    glyph->setGlyphType(CLuNoteGlyph::kStack);
    glyph->setGlyphStackType(L'~');
    glyph->setDecimalSeperator(L'.');
    RecordingDraw draw;
    glyph->subWorldDraw(&draw);
    ASSERT_THAT(draw.texts, SizeIs(2));
    // Finds the x where a part's first separator ends: the part's start plus the advance of its
    // text up to and including that character. In "10.5" this measures "10.".
    const auto separatorAt = [](const RecordingDraw::Text& text) {
        return text.position.x + textExtentsBox(text.style, text.text.left(text.text.indexOf('.') + 1)).advance.x;
    };
    EXPECT_NEAR(separatorAt(draw.texts[0]), separatorAt(draw.texts[1]), 1e-9);
    // "10." is wider than "2.", so the bottom part has to start further right for the separators
    // to meet.
    EXPECT_GT(draw.texts[1].position.x, draw.texts[0].position.x);

    // Also where a part begins with its separator.
    for (const char* text : {".5~.12.25", "12.25~..5"}) {
        const CLuNoteGlyphPtr stack = makeGlyph(text, arial(1));
        stack->setGlyphType(CLuNoteGlyph::kStack);
        stack->setGlyphStackType(L'~');
        stack->setDecimalSeperator(L'.');
        RecordingDraw parts;
        stack->subWorldDraw(&parts);
        ASSERT_THAT(parts.texts, SizeIs(2));
        EXPECT_NEAR(separatorAt(parts.texts[0]), separatorAt(parts.texts[1]), 1e-9) << text;
    }

    // With no separator to line up on, both parts start at the same x.
    glyph->setDecimalSeperator(0);
    RecordingDraw unaligned;
    glyph->subWorldDraw(&unaligned);
    EXPECT_EQ(unaligned.texts[0].position.x, unaligned.texts[1].position.x);
}

TEST_F(GlyphTest, TextOfTheBackgroundsColourIsShownInAColourThatStandsOut)
{
    const CLuNoteEditorPtr editor = makeEditor();
    const QColor background = GetLuDisplayColors()->GetModelBackgroundColor();
    // The glyph gets the indexed colour nearest to the background, whatever the background is at
    // the time, so the text would barely show if drawn as it is.
    const int backgroundIndex = OdCmEntityColor::nearestIndex(background.red(), background.green(), background.blue());
    const CLuNoteGlyphPtr glyph = makeGlyph("a", arial(1), editor);
    glyph->m_color.setColorIndex(backgroundIndex);

    RecordingDraw draw;
    glyph->subWorldDraw(&draw);
    const OdCmEntityColor shown = draw.texts.at(0).color;
    const int distance = std::abs(shown.red() - background.red()) + std::abs(shown.green() - background.green()) +
                         std::abs(shown.blue() - background.blue());
    // The three channel differences add up to at most 765, and 384 is just over half of that.
    // White on black, for example, reaches 765.
    EXPECT_GT(distance, 3 * 128) << "the text would vanish into the background";
    // The replacement is made while drawing and must not get into the glyph, or the note would
    // keep a colour nobody chose.
    EXPECT_EQ(glyph->m_color.colorIndex(), backgroundIndex) << "only what is shown changes";

    // Index 1 is red, which is drawn unchanged: only a colour too close to the background is
    // replaced.
    glyph->m_color.setColorIndex(1);
    RecordingDraw red;
    glyph->subWorldDraw(&red);
    EXPECT_EQ(red.texts.at(0).color, OdCmEntityColor(255, 0, 0));

    // White text on a white model is shown black.
    GetLuDisplayColors()->SetModelBackgroundColor(Qt::white);
    glyph->m_color.setColorIndex(OdCmEntityColor::nearestIndex(255, 255, 255));
    RecordingDraw onWhite;
    glyph->subWorldDraw(&onWhite);
    // Put back as soon as the glyph is drawn, before the result is examined.
    GetLuDisplayColors()->SetModelBackgroundColor(background);
    EXPECT_EQ(onWhite.texts.at(0).color, OdCmEntityColor(0, 0, 0));
}

// Text by block is shown as it will be drawn: in a table's cell in the colour of the table's layer, and in a note on a
// black model in white, where black would not show.
TEST_F(GlyphTest, TextByBlockTakesTheTablesLayerColourInACellAndStandsOutOfABlackModel)
{
    CLuDisplayColors& colors = *GetLuDisplayColors();
    const QColor background = colors.GetModelBackgroundColor();
    colors.SetModelBackgroundColor(Qt::black);
    const OdDbObjectId red = drawing.addLayer("Red");
    red.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setColor(OdCmColor::fromIndex(1));
    // A line serves as the table here, as all the test needs from m_table is an entity with a
    // layer.
    const OdDbObjectId table = drawing.addLine({0, 0}, {1, 0});
    table.openAs<OdDbEntity>(OdDb::kForWrite)->setLayer(red);
    // Draws a by-block glyph in a fresh editor of the given mode and returns the colour it was
    // shown in. The table is set in both modes, so a different result comes from the mode alone.
    const auto shown = [&](int mode) {
        const CLuNoteEditorPtr editor = makeEditor();
        editor->m_mode = mode;
        editor->m_table = table.openAs<OdDbEntity>();
        const CLuNoteGlyphPtr glyph = makeGlyph("a", arial(1), editor);
        glyph->m_color = OdCmColor(OdCmEntityColor::kByBlock);
        RecordingDraw draw;
        glyph->subWorldDraw(&draw);
        return draw.texts.at(0).color;
    };
    EXPECT_EQ(shown(CLuNoteEditor::kTableCell), OdCmEntityColor(255, 0, 0));
    // The red layer is ignored outside a cell, and the black background then calls for white.
    EXPECT_EQ(shown(CLuNoteEditor::kMText), OdCmEntityColor(255, 255, 255));
    colors.SetModelBackgroundColor(background);
}

} // namespace

namespace {

TEST_F(GlyphTest, AnOverlineRunsAboveTheLetterAtTheFontsOverlinePosition)
{
    const CLuNoteEditorPtr editor = makeEditor();
    const OdGiTextStyle style = arial(2.5);
    const CLuNoteGlyphPtr glyph = makeGlyph("a", style, editor);
    glyph->m_width = 2;
    glyph->m_overline = true;
    RecordingDraw draw;
    glyph->subWorldDraw(&draw);
    ASSERT_THAT(draw.lines, SizeIs(1));
    const double overline = style.getFont()->getOverlinePos(2.5);
    // Half the text size is where a strike-through runs, so a font position above it proves that
    // the line is not one.
    ASSERT_GT(overline, 2.5 / 2);
    EXPECT_EQ(draw.lines[0].from, OdGePoint3d(0, overline, 0));
    EXPECT_EQ(draw.lines[0].to, OdGePoint3d(2, overline, 0));
}

TEST_F(GlyphTest, AStackedFractionPutsItsPartsASixthOfAPartFromTheMiddle)
{
    const CLuNoteEditorPtr editor = makeEditor();
    for (const char16_t kind : {u'/', u'^'}) {
        // The divider in the text has to match the stack type set below, as the glyph is split
        // into its parts there.
        const CLuNoteGlyphPtr glyph = makeGlyph(kind == u'/' ? "1/2" : "1^2", arial(1), editor);
        glyph->setGlyphType(CLuNoteGlyph::kStack);
        glyph->setGlyphStackType(kind);
        glyph->setGlyphStackPercent(60);
        editor->createExtent(glyph, nullptr, 0, true, -1);
        const double middle = glyph->overallHeight() / 2;
        RecordingDraw draw;
        glyph->subWorldDraw(&draw);
        ASSERT_THAT(draw.texts, SizeIs(2));
        // A part is 0.6 high and a sixth of it is 0.1, so the top part's baseline stands 0.1 above
        // the middle.
        EXPECT_NEAR(draw.texts[0].position.y, middle + 0.1, 1e-12) << char(kind);
        // The bottom part hangs below the middle: its baseline is lower by the gap of 0.1 and its
        // own height of 0.6, so its top ends 0.1 under the middle.
        EXPECT_NEAR(draw.texts[1].position.y, middle - 0.6 - 0.1, 1e-12) << char(kind);
    }
}

TEST_F(GlyphTest, ADiagonalStackDrawsItsBarThroughThePointBetweenItsParts)
{
    const CLuNoteEditorPtr editor = makeEditor();
    const CLuNoteGlyphPtr glyph = makeGlyph("1#2", arial(1), editor);
    glyph->setGlyphType(CLuNoteGlyph::kStack);
    glyph->setGlyphStackType(L'#');
    glyph->setGlyphStackPercent(60);
    editor->createExtent(glyph, nullptr, 0, true, -1);
    RecordingDraw draw;
    glyph->subWorldDraw(&draw);
    ASSERT_THAT(draw.lines, SizeIs(1));
    const double part = 0.6;
    // In radians, about 55 degrees: the cosine is 0.5736 and the sine 0.8192.
    const double angle = 0.959931;
    // The top part's ink is m_xTopRight - m_xTopLeft wide, and the bar crosses half the height a
    // sixth of a part, 0.1, after it.
    const OdGePoint3d centre(part / 6 + glyph->m_xTopRight - glyph->m_xTopLeft, glyph->overallHeight() / 2, 0);
    const OdGeVector3d slant(std::cos(angle), std::sin(angle), 0);
    // The bar is not halved at its centre: it reaches 0.5736 * 0.6 = 0.344 up along the slant and
    // 0.8192 * 0.6 = 0.492 down.
    const OdGePoint3d from = centre + (std::cos(angle) * part) * slant;
    const OdGePoint3d to = centre - (std::sin(angle) * part) * slant;
    EXPECT_NEAR(draw.lines[0].from.distanceTo(from), 0, 1e-9);
    EXPECT_NEAR(draw.lines[0].to.distanceTo(to), 0, 1e-9);

    // The top part stands so that its ink begins at the stack's start, the bottom one after the bar.
    ASSERT_THAT(draw.texts, SizeIs(2));
    // If the ink began exactly at the text's origin, the shift tested below could not be told from
    // no shift.
    ASSERT_GT(std::abs(glyph->m_xTopLeft), 1e-6);
    EXPECT_NEAR(draw.texts[0].position.distanceTo({-glyph->m_xTopLeft, glyph->overallHeight() / 2, 0}), 0, 1e-9);
    // The bottom part's ink begins a third of a part, 0.2, after the top part's ink, which leaves
    // the bar's centre at 0.1 in the middle of that gap. It stands on the baseline, the top one at
    // half the height.
    EXPECT_NEAR(
        draw.texts[1].position.distanceTo({part / 3 + glyph->m_xTopRight - glyph->m_xTopLeft - glyph->m_xBottom, 0, 0}),
        0, 1e-9);
}

TEST_F(GlyphTest, AFieldsBoxSpansTheGlyphFromAboveItsCapitalsToBelowItsDescenders)
{
    const CLuNoteEditorPtr editor = makeEditor();
    const CLuNoteGlyphPtr glyph = makeGlyph("42", arial(3), editor);
    glyph->setGlyphType(CLuNoteGlyph::kField);
    glyph->m_width = 4;
    RecordingDraw draw;
    glyph->subWorldDraw(&draw);
    ASSERT_THAT(draw.polygons, SizeIs(1));
    const double below = 5.0 - 3 - 0.6;
    // The outline is closed, so its first corner comes again as the fifth point. It runs from the
    // upper left to the upper right, then down and back.
    const std::vector<OdGePoint3d> corners = {{0, 3, 0}, {4, 3, 0}, {4, -below, 0}, {0, -below, 0}, {0, 3, 0}};
    ASSERT_THAT(draw.polygons[0].points, SizeIs(5));
    for (int corner = 0; corner < 5; ++corner)
        EXPECT_NEAR(draw.polygons[0].points[corner].distanceTo(corners[corner]), 0, 1e-12) << corner;
}

} // namespace
