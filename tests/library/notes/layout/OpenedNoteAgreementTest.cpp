#include "../ContentsTestSupport.h"

#include "notes/LuNoteEditorAxes.h"
#include "sdk/text/OdGiTextShape.h"

#include <gmock/gmock.h>

#include <numbers>

namespace {

/// Where a glyph's pen position lies in the world, and which glyph of the font it is.
struct PlacedGlyph {
    const OdGlyph* glyph = nullptr;
    OdGePoint3d origin;
};

/// The glyphs of a text drawn at a point along a direction, in the plane of the normal.
void appendShaped(std::vector<PlacedGlyph>& glyphs, const OdGiTextStyle& style, const OdString& text,
                  const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& normal)
{
    const OdGeVector3d along = direction.normal();
    const OdGeVector3d up = normal.crossProduct(along).normal();
    for (const OdGiTextShape::PlacedGlyph& placed : shapeText(style, text, true).glyphs) {
        const OdGePoint2d offset = placed.placement * OdGePoint2d::kOrigin;
        glyphs.push_back({placed.glyph, position + along * offset.x + up * offset.y});
    }
}

/// A note opened in the editor as the tracker opens it, then laid out; it must show each glyph where the drawing
/// shows it, wherever the note stands and however it is turned, or the text jumps as the edit begins.
class OpenedNoteAgreement : public NoteContentsTest {
protected:
    std::vector<PlacedGlyph> drawn(const OdDbMText& mtext)
    {
        RecordingDraw draw;
        mtext.subWorldDraw(&draw);
        std::vector<PlacedGlyph> glyphs;
        for (const RecordingDraw::Text& text : draw.texts)
            appendShaped(glyphs, text.style, text.text, text.position, text.direction, mtext.normal());
        return glyphs;
    }

    std::vector<PlacedGlyph> edited(const OdDbMTextPtr& mtext)
    {
        OdDbEntityPtr entity = mtext;
        m_editors.push_back(CLuNoteEditor::createObject());
        CLuNoteEditor& editor = *m_editors.back();
        const CLuPlaneAxes plane = activeWorkingPlane();
        editor.setNormal(plane.normal(), plane.x, plane.y);
        editor.initialize(&host, entity, CLuNoteEditor::kMText);
        editor.createEditor(entity);
        editor.m_converting = true;
        editor.parseTextString();
        editor.m_converting = false;
        // As the tracker does once it has read its editors: a note that does not wrap is laid out as it stands.
        editor.recalculateLines();
        if (editor.m_textHeight / 10 >= editor.m_width)
            editor.regenerateEditor();
        std::vector<PlacedGlyph> glyphs;
        for (const CLuNoteGlyph* glyph : glyphsOf(editor)) {
            if (glyph->m_isLineBreak || glyph->m_glyphType != CLuNoteGlyph::kCharacter)
                continue;
            appendShaped(glyphs, glyph->m_textStyle, glyph->m_text, glyph->m_position, glyph->m_direction,
                         editor.m_normal);
        }
        return glyphs;
    }

    std::vector<CLuNoteEditorPtr> m_editors;
};

TEST_F(OpenedNoteAgreement, EveryGlyphOfANoteOnTheLeftStaysWhereTheNoteDrawsItWrappedOrNot)
{
    constexpr double kHeight = 2.5;
    const char* const contents[] = {"Jumps over the lazy dog", "Jumps over\\Pthe lazy dog\\P\\PAfter a blank one",
                                    "The quick brown fox jumps over the lazy dog and runs far away"};
    for (const auto& [degrees, width] : {std::pair{0.0, 0.0}, {0.0, 30.0}, {30.0, 0.0}, {30.0, 30.0}, {200.0, 30.0}}) {
        for (const int attachment : {OdDbMText::kTopLeft, OdDbMText::kMiddleLeft, OdDbMText::kBottomLeft}) {
            for (const char* text : contents) {
                const OdDbMTextPtr mtext =
                    mtextWith(QString("{\\fLiberation Sans|b0|i0|c0|p34;%1}").arg(text), kHeight);
                mtext->setDatabaseDefaults(database());
                mtext->setTextHeight(kHeight);
                mtext->setLocation({10, 20, 0});
                mtext->setWidth(width);
                mtext->setRotation(degrees * std::numbers::pi / 180);
                mtext->setAttachment(static_cast<OdDbMText::AttachmentPoint>(attachment));
                const std::string what = std::string(text) + ", " + std::to_string(width) + " wide, turned " +
                                         std::to_string(degrees) + ", attachment " + std::to_string(attachment);
                const std::vector<PlacedGlyph> shown = drawn(*mtext);
                const std::vector<PlacedGlyph> placed = edited(mtext);
                ASSERT_EQ(placed.size(), shown.size()) << what;
                for (std::size_t index = 0; index < shown.size(); ++index) {
                    EXPECT_EQ(placed[index].glyph, shown[index].glyph) << what << ", glyph " << index;
                    EXPECT_LT(placed[index].origin.distanceTo(shown[index].origin), 1e-6 * kHeight)
                        << what << ", glyph " << index;
                }
            }
        }
    }
}

} // namespace
