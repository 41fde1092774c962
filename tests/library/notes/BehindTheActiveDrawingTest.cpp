/*
 * Checks that a note editor takes its settings from the drawing that holds the note and not from
 * the drawing that is active. The fixture makes the editor first and then adds a second document,
 * which becomes the active one. Each test gives the two drawings different values, for stack size,
 * standard font or shown layout, and then inserts, reads or draws text. The expected results fit
 * the first drawing only, so a lookup through the active document shows up as a failure.
 */
#include "NoteTestSupport.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuDisplayColors.h"
#include "notes/LuNoteTextMetrics.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/text/OdTextLineRules.h"

#include <gmock/gmock.h>

namespace {

/// A note of this drawing edited by a command that goes on here while another drawing, set up otherwise, is the one
/// shown.
class BehindTheActiveDrawing : public NoteEditorTest {
protected:
    BehindTheActiveDrawing() : editor(makeEditor(CLuNoteEditor::kMText, 1))
    {
        // The editor already exists when this document is added, and adding it moves the active
        // document away from the note's drawing. The stack tests assert that before they rely on
        // it.
        other = GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create());
    }

    CLuDatabase* otherDatabase() const { return other->GetDatabase(); }
    const CLuNoteGlyph& glyph(int index) const { return *editor->lineAt(0)->glyphAt(index); }

    static void setStandardFont(CLuDatabase& drawing, const OdString& typeface)
    {
        const OdDbTextStyleTableRecordPtr standard =
            OdDbTextStyleTableRecord::cast(drawing.getTextStyleStandardId().safeOpenObject(OdDb::kForWrite));
        // The file name is emptied first, so that the typeface set next is what names the font.
        standard->setFileName({});
        standard->setFont(typeface, false, false, 0, 34);
    }

    const CLuNoteEditorPtr editor;
    CLuDocument* other = nullptr;
};

TEST_F(BehindTheActiveDrawing, ANewStackTakesTheStackSizeOfTheNotesDrawing)
{
    ASSERT_EQ(ACTIVE_DOCUMENT(), other);
    database()->set(OdVar::TSTACKSIZE, 50);
    otherDatabase()->set(OdVar::TSTACKSIZE, 90);

    editor->insert({"1/2", CLuNoteGlyph::kStack});
    EXPECT_EQ(glyph(0).m_stackPercent, 50);
    // At text height 1 the two parts take 2 and the gap kStackGap, all scaled by the 50 percent of
    // the note's drawing.
    EXPECT_DOUBLE_EQ(glyph(0).m_overallHeight, (2 + OdTextLineRules::kStackGap) * 0.5) << "and is measured at it";

    editor->insert({"3/4", CLuNoteGlyph::kStack, nullptr, CLuNoteInsertion::Source::Typed, false, true, 25});
    EXPECT_EQ(glyph(1).m_stackPercent, 25) << "a size given with the stack is kept";
}

// A stack typed and a stack read without a size of its own both take the note's drawing's size, and the usual 70 where
// the drawing's setting, as a file may give it, makes no sense.
TEST_F(BehindTheActiveDrawing, StacksTypedOrReadWithoutASizeTakeTheStackSizeOfTheNotesDrawing)
{
    ASSERT_EQ(ACTIVE_DOCUMENT(), other);
    otherDatabase()->set(OdVar::TSTACKSIZE, 90);
    for (const auto& [setting, expected] : {std::pair{50, 50}, std::pair{0, 70}}) {
        database()->set(OdVar::TSTACKSIZE, setting);
        const OdDbMTextPtr note = odNew<OdDbMText>();
        note->setContents("\\S1/2;");
        const CLuNoteEditorPtr reading = makeEditor(CLuNoteEditor::kMText, 1);
        reading->m_database = database();
        reading->m_entity = note;
        // The flag is on only while the contents are parsed, so that the first stack goes in as
        // read and the second, inserted after it, as typed.
        reading->m_modes.reading = true;
        reading->parseTextString();
        reading->m_modes.reading = false;
        reading->insert({"3/4", CLuNoteGlyph::kStack});

        const CLuNoteLine& line = *reading->lineAt(0);
        ASSERT_EQ(line.glyphCount(), 2) << setting;
        EXPECT_EQ(line.glyphAt(0)->m_stackPercent, expected) << setting << ", read";
        EXPECT_EQ(line.glyphAt(1)->m_stackPercent, expected) << setting << ", typed";
    }
}

// A style that names no font of its own is set in the drawing's standard font.
TEST_F(BehindTheActiveDrawing, TextIsMeasuredInTheStandardFontOfTheNotesDrawing)
{
    setStandardFont(*database(), "LU Fixed");
    setStandardFont(*otherDatabase(), "Arial");
    OdGiTextStyle noFont;
    noFont.setTextSize(1);
    // If both fonts gave an "a" of 0.625 at size 1, the checks below would pass whichever drawing
    // was asked.
    ASSERT_NE(CLuNoteTextMetrics::measure(otherDatabase(), noFont, "a").end.x, 0.625) << "the drawings must differ";

    editor->m_styles[0] = editor->m_styles[1] = noFont;
    read(*editor, "ab");
    EXPECT_DOUBLE_EQ(glyph(0).m_width, 0.625);
    EXPECT_DOUBLE_EQ(glyph(1).m_width, 0.625);
    // The second letter starts one advance of 0.625 after the first, so positions follow the same
    // font as widths.
    EXPECT_DOUBLE_EQ(glyph(1).m_position.x - glyph(0).m_position.x, 0.625);
}

// The note's drawing shows a sheet and the active one its model: the note's text is drawn as it stands out on paper.
TEST_F(BehindTheActiveDrawing, TextIsColouredForTheSheetThatTheNotesDrawingShows)
{
    database()->set(OdVar::TILEMODE, false);
    ASSERT_TRUE(otherDatabase()->IsModelLayoutActive());
    const OdDbLayerTableRecordPtr layer =
        OdDbLayerTableRecord::cast(database()->getLayerZeroId().safeOpenObject(OdDb::kForWrite));
    // Text coloured by layer takes its colour from layer zero here, so index 255 is what the first
    // check sees resolved.
    layer->setColor(OdCmColor::fromIndex(OdCmEntityColor::kIndexMaximum));
    const OdDbMTextPtr note = odNew<OdDbMText>();
    drawing.add(note);
    editor->m_entity = note.get();

    const QColor paper = GetLuDisplayColors()->GetLayoutBackgroundColor();
    const auto shown = [&](const OdCmColor& color) {
        const CLuNoteGlyphPtr glyph = makeGlyph("a", arial(1), editor.get());
        glyph->m_color = color;
        RecordingDraw draw;
        glyph->subWorldDraw(&draw);
        return draw.texts.at(0).color;
    };
    EXPECT_EQ(shown(OdCmColor::fromIndex(OdCmEntityColor::kIndexByLayer)), OdCmEntityColor(179, 179, 179))
        << "a layer's colour 255 is grey on paper";

    // The index nearest to the paper's own colour is the worst case for contrast.
    const OdCmEntityColor white = shown(OdCmColor::fromIndex(OdCmEntityColor::nearestIndex(
        std::uint8_t(paper.red()), std::uint8_t(paper.green()), std::uint8_t(paper.blue()))));
    // The three channel differences add up to 765 at most; more than 384 means over 128 per
    // channel on average.
    EXPECT_GT(std::abs(white.red() - paper.red()) + std::abs(white.green() - paper.green()) +
                  std::abs(white.blue() - paper.blue()),
              3 * 128)
        << "text of the paper's colour would vanish into it";
}

} // namespace
