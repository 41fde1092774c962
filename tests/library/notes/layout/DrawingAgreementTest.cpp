/*
 * Checks that the note editor and the drawing's own layout put the glyphs of a note in the same
 * places. One path lays the contents out with layOutMText and shapes each fragment; the other
 * loads the same contents into an editor, parses them, recalculates the lines and shapes the
 * editor's glyphs. Both yield a flat list of glyphs and pen positions that is compared index by
 * index, so the order in which the lists are filled matters as much as the positions.
 */
#include "../ContentsTestSupport.h"

#include "notes/LuStackText.h"
#include "sdk/text/OdGiTextShape.h"
#include "sdk/text/OdMTextLayout.h"

#include <gmock/gmock.h>

namespace {

/// Where a glyph's pen position lies, and which glyph of the font it is.
struct PlacedGlyph {
    // Null marks a place held for part of a stack: it counts towards the size of the list, but its
    // position is not compared. Otherwise glyphs are compared by address.
    const OdGlyph* glyph = nullptr;
    OdGePoint2d origin;
};

std::vector<PlacedGlyph> drawingGlyphs(const OdString& contents, const OdMTextFrame& frame)
{
    std::vector<PlacedGlyph> glyphs;
    for (const OdMTextLayout::Fragment& fragment : layOutMText(contents, frame).fragments) {
        // True takes the text as it stands, because the layout has already read the codes in the
        // contents.
        const OdGiTextShape shape = shapeText(fragment.style, fragment.text, true);
        for (const OdGiTextShape::PlacedGlyph& placed : shape.glyphs)
            glyphs.push_back(
                {placed.glyph, fragment.position + (shape.placementOf(placed) * OdGePoint2d::kOrigin).asVector()});
    }
    return glyphs;
}

class DrawingAgreement : public NoteContentsTest {
protected:
    std::vector<PlacedGlyph> editorGlyphs(const QString& contents, double height, double width)
    {
        m_entities.push_back(mtextWith(contents, height));
        m_entities.back()->setWidth(width);
        return editorGlyphs(editorFor(m_entities.back()));
    }

    std::vector<PlacedGlyph> editorGlyphs(const CLuNoteEditorPtr& editor)
    {
        // The reading mode is on for the parse alone, and positions are collected only after the
        // lines are recalculated.
        editor->m_modes.reading = true;
        editor->parseTextString();
        editor->m_modes.reading = false;
        editor->recalculateLines();
        std::vector<PlacedGlyph> glyphs;
        for (const CLuNoteGlyph* glyph : glyphsOf(*editor)) {
            if (glyph->m_glyphType == CLuNoteGlyph::kStack) {
                // The parts of a stack are drawn by the tracker, not placed by the layout: they hold places only.
                const CLuStackParts parts = LuStackText::split(glyph->m_text, glyph->m_stackType);
                // Only the number of glyphs matters, so both parts are shaped as one string: 1/2
                // becomes "12". A count unlike the drawing's would shift every later index.
                const auto inked = shapeText(glyph->m_textStyle, parts.top + parts.bottom, true).glyphs.size();
                glyphs.insert(glyphs.end(), inked, PlacedGlyph{});
                continue;
            }
            if (glyph->m_isLineBreak || glyph->m_glyphType != CLuNoteGlyph::kCharacter)
                continue;
            const OdGiTextShape shape = shapeText(glyph->m_textStyle, glyph->m_text, true);
            // The offset is added along the plain x and y axes and z is dropped, which holds only
            // for text that is not turned.
            for (const OdGiTextShape::PlacedGlyph& placed : shape.glyphs)
                glyphs.push_back({placed.glyph, OdGePoint2d(glyph->m_position.x, glyph->m_position.y) +
                                                    (shape.placementOf(placed) * OdGePoint2d::kOrigin).asVector()});
        }
        return glyphs;
    }
};

struct Note {
    const char* what;
    const char* contents;
    double width;
};

const Note kNotes[] = {
    {"plain text", "Jumps over the lazy dog", 0},
    {"accents above capitals", "\\u00C5ngstr\\u00F6m \\u00C9t\\u00C9", 0},
    {"several paragraphs", "Jumps over\\Pthe lazy dog\\P\\PAfter a blank one", 0},
    {"wrapping", "The quick brown fox jumps over the lazy dog and runs far away from here", 30},
    {"tabs", "a\\tb\\tlonger\\tc\\Pxx\\ty", 0},
    {"indents", "\\pxi2,l4;First line of a hanging paragraph that wraps onto more lines", 25},
    {"tab stops", "\\pxt6,12;a\\tb\\tc", 0},
    {"stacks", "1\\S1/2; and \\S3#4; and \\SA^B;\\Pbelow a stack\\Pand \\S1/2; beside taller\\H2x;Text", 0},
    {"slants", "\\Q350;Wolf leans back\\P\\Q15;Wolf leans forward\\P\\Q88;Wolf leans far", 0},
    {"heights", "small\\P\\H2x;Tall\\P\\H0.5x;low again", 0},
    // A note with a stack is set by its alignment on every line, whether the line has a stack or not.
    {"centred on the tallest", "\\A1;Lorem {\\H2x;dolor} {\\H0.4x;tempor} sit\\Pa \\S1/2; and {\\H2x;Tall}", 0},
    {"set from the top", "\\A2;Lorem {\\H2x;dolor} {\\H0.4x;tempor}\\P\\H0.7x;\\S1/2; and \\S1#2;", 0},
};

const char* const kFonts[] = {"Liberation Sans", "Liberation Serif", "Liberation Mono",
                              "DejaVu Sans",     "DejaVu Serif",     "osifont"};

TEST_F(DrawingAgreement, EditorPlacesEveryGlyphWhereTheDrawingDoes)
{
    constexpr double kHeight = 2.5;
    for (const char* font : kFonts) {
        for (const Note& note : kNotes) {
            const QString contents =
                QString("{\\f%1|b0|i0|c0|p34;%2}").arg(font, QString(note.contents).replace("\\u00", "\\U+00"));
            const std::string what = std::string(note.what) + " in " + font;
            OdMTextFrame frame{.width = note.width};
            // These values must match b0, i0, c0 and p34 in the contents, or the two sides may
            // start from different fonts.
            frame.style.setFont(font, false, false, 0, 34);
            frame.style.setTextSize(kHeight);
            frame.style.loadStyleRec(nullptr);
            const std::vector<PlacedGlyph> drawn = drawingGlyphs(contents, frame);
            const std::vector<PlacedGlyph> edited = editorGlyphs(contents, kHeight, note.width);
            EXPECT_EQ(edited.size(), drawn.size()) << what;
            // A wrong count does not end the test: with 23 glyphs edited and 24 drawn, indices 0
            // to 22 are still compared, which helps show where the lists part.
            for (std::size_t index = 0; index < std::min(drawn.size(), edited.size()); ++index) {
                if (!edited[index].glyph)
                    continue;
                EXPECT_EQ(edited[index].glyph, drawn[index].glyph) << what << ", glyph " << index;
                // The tolerance grows with the text height; at 2.5 it is 0.0000025 drawing units.
                EXPECT_NEAR(edited[index].origin.y, drawn[index].origin.y, 1e-6 * kHeight)
                    << what << ", baseline of glyph " << index;
                EXPECT_NEAR(edited[index].origin.x, drawn[index].origin.x, 1e-6 * kHeight)
                    << what << ", glyph " << index;
            }
        }
    }
}

} // namespace
