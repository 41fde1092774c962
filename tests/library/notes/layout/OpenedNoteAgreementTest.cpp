#include "../ContentsTestSupport.h"

#include "notes/LuNoteEditorAxes.h"
#include "notes/LuStackText.h"
#include "sdk/database/OdDbObjectIterator.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbSymbolTableIterator.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "sdk/entities/text/OdDbAttributeDefinition.h"
#include "sdk/text/OdGiTextShape.h"
#include "sdk/text/OdMTextLayout.h"

#include <gmock/gmock.h>

#include <QFileInfo>

#include <numbers>
#include <optional>
#include <type_traits>

namespace {

/// Where a glyph's pen position lies in the world, and which glyph of the font it is.
struct PlacedGlyph {
    const OdGlyph* glyph = nullptr;
    OdGePoint3d origin;
};

/// The glyphs of a text drawn at a point along a direction, in the plane of the normal.
void appendShaped(std::vector<PlacedGlyph>& glyphs, const OdGiTextStyle& style, const OdString& text,
                  const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& normal,
                  bool raw = true)
{
    const OdGeVector3d along = direction.normal();
    const OdGeVector3d up = normal.crossProduct(along).normal();
    const OdGiTextShape shape = shapeText(style, text, raw);
    for (const OdGiTextShape::PlacedGlyph& placed : shape.glyphs) {
        const OdGePoint2d offset = shape.placementOf(placed) * OdGePoint2d::kOrigin;
        glyphs.push_back({placed.glyph, position + along * offset.x + up * offset.y});
    }
}

/// Whether the editor shows the glyph's text where the layout puts it: a character, a field's value or a list label.
bool showsText(const CLuNoteGlyph& glyph)
{
    return glyph.m_glyphType == CLuNoteGlyph::kCharacter || glyph.m_glyphType == CLuNoteGlyph::kField ||
           glyph.m_glyphType == CLuNoteGlyph::kListPrefix;
}

/// A note opened in the editor as the tracker opens it, then laid out; it must show each glyph where the drawing
/// shows it, wherever the note stands and however it is turned, or the text jumps as the edit begins.
class OpenedNoteAgreement : public NoteContentsTest {
protected:
    /// Calls `check` with every entity of every block of the drawings to try, and the file and block it is in.
    static void forEveryEntity(const std::function<void(const OdDbEntityPtr&, const std::string& where)>& check)
    {
        for (const QString& path : drawingsToTry()) {
            const OdDbDatabasePtr drawing = odNew<OdDbDatabase>();
            drawing->readFile(path);
            const OdDbSymbolTablePtr blocks = drawing->getBlockTableId().safeOpenObject();
            for (const OdDbSymbolTableIteratorPtr block = blocks->newIterator(); !block->done(); block->step()) {
                const OdDbBlockTableRecordPtr record = block->getRecord();
                const std::string where =
                    QFileInfo(path).fileName().toStdString() + " " + record->getName().toStdString();
                for (const OdDbObjectIteratorPtr each = record->newIterator(); !each->done(); each->step())
                    check(each->entity(), where);
            }
        }
    }

    /// One difference a line.
    static std::string listed(const std::vector<std::string>& differences)
    {
        std::string lines;
        for (const std::string& each : differences)
            lines += "\n  " + each;
        return lines;
    }

    /// What a note or a single-line text draws. A note hands over its texts with their codes read, a single-line
    /// text with its codes still in them.
    template <class Text>
    static std::vector<PlacedGlyph> drawn(const Text& text)
    {
        RecordingDraw draw;
        text.subWorldDraw(&draw);
        std::vector<PlacedGlyph> glyphs;
        for (const RecordingDraw::Text& each : draw.texts)
            appendShaped(glyphs, each.style, each.text, each.position, each.direction, text.normal(),
                         std::is_same_v<Text, OdDbMText>);
        return glyphs;
    }

    std::vector<PlacedGlyph> edited(const OdDbMTextPtr& mtext)
    {
        m_editors.push_back(openedAsTheTrackerOpens(mtext));
        const CLuNoteEditor& editor = *m_editors.back();
        std::vector<PlacedGlyph> glyphs;
        for (const CLuNoteGlyph* glyph : glyphsOf(editor)) {
            if (glyph->m_glyphType == CLuNoteGlyph::kStack) {
                // The parts of a stack are drawn by the tracker, not placed by the layout: they hold places only.
                const CLuStackParts parts = LuStackText::split(glyph->m_text, glyph->m_stackType);
                const auto inked = shapeText(glyph->m_textStyle, parts.top + parts.bottom, true).glyphs.size();
                glyphs.insert(glyphs.end(), inked, PlacedGlyph{});
                continue;
            }
            if (glyph->m_isLineBreak || !showsText(*glyph))
                continue;
            // Measured with its codes decoded, as the editor measures and shows it: a list label is "\U+2022" and a
            // TAB. A vertical line runs down, and its glyphs are drawn upright, across it.
            OdGeVector3d direction = glyph->m_direction;
            if (editor.getVerticalSupport())
                direction.rotateBy(std::numbers::pi / 2, editor.m_normal);
            appendShaped(glyphs, glyph->m_textStyle, glyph->m_text, glyph->m_position, direction, editor.m_normal,
                         false);
        }
        return glyphs;
    }

    /// A single-line text opened as the tracker opens it.
    std::vector<PlacedGlyph> edited(const OdDbTextPtr& text)
    {
        OdDbEntityPtr entity = text;
        m_editors.push_back(CLuNoteEditor::createObject());
        CLuNoteEditor& editor = *m_editors.back();
        const CLuPlaneAxes plane = workingPlaneOf(database());
        editor.setNormal(plane.normal(), plane.x, plane.y);
        editor.initialize(&host, entity, CLuNoteEditor::kSingleLineText);
        editor.createEditor(entity);
        editor.m_modes.reading = true;
        editor.parseSimpleNoteString();
        editor.m_modes.reading = false;
        // As the tracker does once it has read a text: lays it out whether it changed or not.
        editor.setDirty(true);
        editor.updateWYSIWYG(false);
        editor.setDirty(false);
        std::vector<PlacedGlyph> glyphs;
        for (const CLuNoteGlyph* glyph : glyphsOf(editor)) {
            if (!glyph->m_isLineBreak && showsText(*glyph))
                appendShaped(glyphs, glyph->m_textStyle, glyph->m_text, glyph->m_position, glyph->m_direction,
                             editor.m_normal, false);
        }
        return glyphs;
    }

    /// Where the editor's glyphs first stand apart from the drawing's, or nothing when all agree.
    template <typename Text>
    std::optional<std::string> difference(const OdSmartPtr<Text>& text, double tolerance)
    {
        const std::vector<PlacedGlyph> shown = drawn(*text);
        const std::vector<PlacedGlyph> placed = edited(text);
        if (placed.size() != shown.size())
            return std::to_string(placed.size()) + " glyphs edited, " + std::to_string(shown.size()) + " drawn";
        for (std::size_t index = 0; index < shown.size(); ++index) {
            if (!placed[index].glyph)
                continue;
            if (placed[index].glyph != shown[index].glyph)
                return "glyph " + std::to_string(index) + " is another character";
            const OdGeVector3d apart = placed[index].origin - shown[index].origin;
            if (apart.length() >= tolerance)
                return "glyph " + std::to_string(index) + " is off by (" + std::to_string(apart.x) + ", " +
                       std::to_string(apart.y) + ", " + std::to_string(apart.z) + ")";
        }
        return std::nullopt;
    }

    std::vector<CLuNoteEditorPtr> m_editors;
};

TEST_F(OpenedNoteAgreement, EveryGlyphOfANoteStaysWhereTheNoteDrawsItWhateverItsAttachment)
{
    constexpr double kHeight = 2.5;
    const char* const contents[] = {
        "Jumps over the lazy dog", "Jumps over\\Pthe lazy dog\\P\\PAfter a blank one",
        "The quick brown fox jumps over the lazy dog and runs far away", "Wolf ends\\PAVA\tVAW",
        "Plain\\P\\pb0.5,a1;Room before and after\\PAnd more", "\\pb0.5;Room above the first line\\Pand the next",
        "  Blanksbeforeawordwiderthanitsframe and more", "Plain\\P\\OOver\\o and \\H2x;tall\\PPlain again",
        "\\pxi-3,l3;\\U+2022\tA list item that hangs\\P1.\tand one more. ",
        "\\pxqc;Centred\\P\\pxqr;Right\\P\\pxql;Left, whatever the attachment",
        "\\pxqr;Ends in blanks  \\Pand a wrapped line that ends in them  too\\P\\pxqc;or a tab\t",
        "\\pxqd;Spread over the frame\\Pand so is the paragraph after, which takes its format, and its wrapped lines",
        "\\pxqd;After a tab\tspread \\Pand {\\H;\\S1/2;} a stack\\P\\pqd;x",
        "Plain\\P\\pxse1.5;Spaced exactly after plain\\Pand on",
        "\\pxqj;Justified text that wraps over  several lines\tand a tab in it and more\\Pand its last line",
        // Each kind of stop, text that reaches past a stop, and a list label wider than the distance to the first.
        "\\pxtr8,c16,D.24,D,30;Item\tright\tcentre\t12.25\t7,5\tafter\\Pwider than its stop\tx",
        "\\pxi1,l4,t1.5,6;1.\tA label that runs over the first stop\\P2.\tand a second item",
        "\\pxi1,l4;a.\tA list with no stop of its own\tand a tab after",
        "\\pxt6,12;a\\S1/2;b\tafter a stack\t\\S3#4;\tand another",
        // Leaning so far that its first letter is not moved back by its bearing.
        "\\Q87;Leaning far\\Pover"};
    for (const auto& [degrees, width] : {std::pair{0.0, 0.0}, {0.0, 30.0}, {30.0, 0.0}, {30.0, 30.0}, {200.0, 30.0}}) {
        for (int attachment = OdDbMText::kTopLeft; attachment <= OdDbMText::kBottomRight; ++attachment) {
            for (const char* text : contents) {
                // Without a width the editor spreads no justified or distributed line.
                if (width == 0 && (QString(text).contains("qd;") || QString(text).contains("qj;")))
                    continue;
                const OdDbMTextPtr mtext =
                    mtextWith(QString("{\\fLiberation Sans|b0|i0|c0|p34;%1}").arg(text), kHeight);
                mtext->setDatabaseDefaults(database());
                mtext->setTextHeight(kHeight);
                mtext->setLocation({10, 20, 0});
                mtext->setWidth(width);
                mtext->setRotation(degrees * std::numbers::pi / 180);
                mtext->setAttachment(static_cast<OdDbMText::AttachmentPoint>(attachment));
                const std::optional<std::string> apart = difference(mtext, 1e-6 * kHeight);
                EXPECT_FALSE(apart) << text << ", " << width << " wide, turned " << degrees << ", attachment "
                                    << attachment << ": " << apart.value_or("");
            }
        }
    }
}

TEST_F(OpenedNoteAgreement, AListLabelWhoseTabReachesTheFrameEdgeKeepsItAndItsTextGoesOnTheNextLine)
{
    constexpr double kHeight = 2.5;
    struct Case {
        const char* text;
        double width;
        bool labelled;
    };
    // A stop past the frame, one on its edge, a hanging margin wider than the frame, letters and a bullet; then tabs
    // that follow no label, or one that a group or a code cuts off from its tab, which the editor reads as text: the
    // line breaks before those tabs, in the drawing and the editor alike.
    for (const auto& [text, width, labelled] :
         {Case{"\\pxt5;1.\tText and more", 10, true}, Case{"\\pxt4;1.\tText and more", 10, true},
          Case{"\\pxi-3,l3;1.\tText and more", 5, true}, Case{"\\pxi-1,l1,t8;a.\tItem", 10, true},
          Case{"\\pxt5;\\U+2022\tText", 10, true}, Case{"\\pxt5;ab\tText", 10, false},
          Case{"\\pxt5;{1.}\tText", 10, false}, Case{"\\pxt5;1\\L.\tText", 10, false}}) {
        for (int attachment = OdDbMText::kTopLeft; attachment <= OdDbMText::kBottomRight; ++attachment) {
            const OdDbMTextPtr mtext = mtextWith(QString("{\\fLiberation Sans|b0|i0|c0|p34;%1}").arg(text), kHeight);
            mtext->setDatabaseDefaults(database());
            mtext->setTextHeight(kHeight);
            mtext->setLocation({10, 20, 0});
            mtext->setWidth(width);
            mtext->setAttachment(static_cast<OdDbMText::AttachmentPoint>(attachment));
            const std::optional<std::string> apart = difference(mtext, 1e-6 * kHeight);
            EXPECT_FALSE(apart) << text << ", attachment " << attachment << ": " << apart.value_or("");
            if (!labelled || attachment % 3 != 1)
                continue;
            // Its text begins the next line at the paragraph's margin, inside the frame.
            RecordingDraw draw;
            mtext->subWorldDraw(&draw);
            ASSERT_GE(draw.texts.size(), 2u) << text;
            const RecordingDraw::Text& after = draw.texts[1];
            const double margin = m_editors.back()->lineAt(1)->getLeft() * kHeight;
            EXPECT_LT(after.position.y, draw.texts[0].position.y - kHeight) << text << " on the next line";
            EXPECT_NEAR(after.position.x - 10, margin, kHeight / 4) << text << ", attachment " << attachment;
        }
    }
}

TEST_F(OpenedNoteAgreement, ANoteOfSmallLettersOpensWhereItIsDrawn)
{
    // What is left on a line, and the height of a stack, come to less than a drawing unit: they count all the same.
    constexpr double kHeight = 0.25;
    const char* const contents[] = {"Above\\P{\\S1/2;}\\Pbelow a stack",
                                    "\\pxqj;Justified text that wraps over several lines and more\\Pits last line",
                                    "\\pxqd;Distributed text that wraps over several lines"};
    for (int attachment = OdDbMText::kTopLeft; attachment <= OdDbMText::kBottomRight; ++attachment) {
        for (const char* text : contents) {
            const OdDbMTextPtr mtext = mtextWith(QString("{\\fLiberation Sans|b0|i0|c0|p34;%1}").arg(text), kHeight);
            mtext->setDatabaseDefaults(database());
            mtext->setTextHeight(kHeight);
            mtext->setLocation({10, 20, 0});
            mtext->setWidth(3.05);
            mtext->setAttachment(static_cast<OdDbMText::AttachmentPoint>(attachment));
            const std::optional<std::string> apart = difference(mtext, 1e-6 * kHeight);
            EXPECT_FALSE(apart) << text << ", attachment " << attachment << ": " << apart.value_or("");
        }
    }
}

TEST_F(OpenedNoteAgreement, ANoteInAFrameNarrowerThanItsLettersStaysWhereItIsDrawn)
{
    // Too narrow to wrap in, the frame leaves each paragraph on one line, which is laid out all the same.
    constexpr double kHeight = 2.5;
    for (const char* text : {"x", "Xxp\\Pabc"}) {
        for (int attachment = OdDbMText::kTopLeft; attachment <= OdDbMText::kBottomRight; ++attachment) {
            const OdDbMTextPtr mtext = mtextWith(text, kHeight);
            mtext->setDatabaseDefaults(database());
            mtext->setTextHeight(kHeight);
            mtext->setLocation({10, 20, 0});
            mtext->setWidth(kHeight / 20);
            mtext->setAttachment(static_cast<OdDbMText::AttachmentPoint>(attachment));
            const std::optional<std::string> apart = difference(mtext, 1e-6 * kHeight);
            EXPECT_FALSE(apart) << text << ", attachment " << attachment << ": " << apart.value_or("");
        }
    }
}

TEST_F(OpenedNoteAgreement, ANoteSetInColumnsOpensWithEachLineInTheColumnWhereItIsDrawn)
{
    constexpr double kHeight = 2.5;
    const QString text = "{\\fLiberation Sans|b0|i0|c0|p34;The quick brown fox jumps over the lazy dog and runs far "
                         "away\\Pinto the next column\\Pand one more line}";
    OdDbMText::Columns dynamic{.type = OdDbMText::kDynamicColumns, .width = 20, .gutter = 5, .heights = {9, 0}};
    OdDbMText::Columns reversed = dynamic;
    reversed.flowReversed = true;
    OdDbMText::Columns automatic{.type = OdDbMText::kDynamicColumns, .width = 20, .gutter = 3, .autoHeight = true};
    OdDbMText::Columns fixed{.type = OdDbMText::kStaticColumns, .count = 2, .width = 25, .gutter = 4};
    for (const OdDbMText::Columns& columns : {dynamic, reversed, automatic, fixed}) {
        for (int attachment = OdDbMText::kTopLeft; attachment <= OdDbMText::kBottomRight; ++attachment) {
            const OdDbMTextPtr mtext = mtextWith(text, kHeight);
            mtext->setDatabaseDefaults(database());
            mtext->setTextHeight(kHeight);
            mtext->setLocation({10, 20, 0});
            mtext->setHeight(12);
            mtext->setColumns(columns);
            mtext->setAttachment(static_cast<OdDbMText::AttachmentPoint>(attachment));
            ASSERT_GE(layOutMText(mtext->contents(), mtext->frame()).columns.size(), 2u)
                << "the text is long enough to need a second column";
            const std::optional<std::string> apart = difference(mtext, 1e-6 * kHeight);
            EXPECT_FALSE(apart) << "columns of type " << columns.type << (columns.flowReversed ? " reversed" : "")
                                << (columns.autoHeight ? " of automatic height" : "") << ", attachment " << attachment
                                << ": " << apart.value_or("");
        }
    }
}

TEST_F(OpenedNoteAgreement, ANoteIsEditedVerticallyWhenItFlowsFromTopToBottomInAFontThatCanBeSetSo)
{
    constexpr double kHeight = 2.5;
    const auto table = database()->getTextStyleTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite);
    const OdDbTextStyleTableRecordPtr shapes = odNew<OdDbTextStyleTableRecord>();
    shapes->setName("Shapes");
    shapes->setFileName("romans.shx");
    const OdDbObjectId shapeStyle = table->add(shapes);
    const OdDbTextStyleTableRecordPtr outlines = odNew<OdDbTextStyleTableRecord>();
    outlines->setName("Outlines");
    outlines->setFont("Liberation Sans", false, false, 0, 34);
    const OdDbObjectId outlineStyle = table->add(outlines);
    struct Case {
        OdDbObjectId style;
        OdDbMText::FlowDirection flow;
        bool vertical;
    };
    // Outline fonts are never set vertically, by the drawing or the editor.
    for (const auto& [style, flow, vertical] :
         {Case{shapeStyle, OdDbMText::kTtoB, true}, Case{shapeStyle, OdDbMText::kLtoR, false},
          Case{shapeStyle, OdDbMText::kByStyle, false}, Case{outlineStyle, OdDbMText::kTtoB, false}}) {
        const OdDbMTextPtr mtext = mtextWith("vertical\\PText", kHeight);
        mtext->setDatabaseDefaults(database());
        mtext->setTextStyle(style);
        mtext->setTextHeight(kHeight);
        mtext->setLocation({10, 20, 0});
        mtext->setFlowDirection(flow);
        const std::optional<std::string> apart = difference(mtext, 1e-6 * kHeight);
        EXPECT_EQ(m_editors.back()->m_vertical, vertical) << "flow " << flow;
        EXPECT_FALSE(apart) << "flow " << flow << ": " << apart.value_or("");
    }
}

TEST_F(OpenedNoteAgreement, AVerticalNoteOpensWithEachColumnOfCharactersWhereItIsDrawn)
{
    constexpr double kHeight = 2.5;
    const auto table = database()->getTextStyleTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite);
    const OdDbTextStyleTableRecordPtr shapes = odNew<OdDbTextStyleTableRecord>();
    shapes->setName("Shapes");
    shapes->setFileName("romans.shx");
    const OdDbObjectId shapeStyle = table->add(shapes);
    // Its lines run down from the top of the note and follow each other to the right, as far apart as lines set
    // across would be; a height to wrap at cuts them, and taller letters push the next line further.
    const char* const contents[] = {"vertical\\PText", "Several words that wrap\\Pand more", "ab\\P\\H2x;Tall\\Pc"};
    for (int attachment = OdDbMText::kTopLeft; attachment <= OdDbMText::kBottomRight; ++attachment) {
        for (const double height : {0.0, 30.0}) {
            for (const double degrees : {0.0, 30.0}) {
                for (const char* text : contents) {
                    const OdDbMTextPtr mtext = mtextWith(text, kHeight);
                    mtext->setDatabaseDefaults(database());
                    mtext->setTextStyle(shapeStyle);
                    mtext->setTextHeight(kHeight);
                    mtext->setLocation({10, 20, 0});
                    mtext->setWidth(height);
                    mtext->setRotation(degrees * std::numbers::pi / 180);
                    mtext->setAttachment(static_cast<OdDbMText::AttachmentPoint>(attachment));
                    mtext->setFlowDirection(OdDbMText::kTtoB);
                    const std::optional<std::string> apart = difference(mtext, 1e-6 * kHeight);
                    EXPECT_FALSE(apart) << text << ", attachment " << attachment << ", " << height << " high, turned "
                                        << degrees << ": " << apart.value_or("");
                }
            }
        }
    }
}

TEST_F(OpenedNoteAgreement, EveryNoteOfEveryDrawingOpensWhereItIsDrawn)
{
    std::vector<std::string> differences;
    int tried = 0;
    forEveryEntity([&](const OdDbEntityPtr& entity, const std::string& where) {
        const OdDbMTextPtr mtext = OdDbMText::cast(entity);
        if (!mtext || mtext->contents().isEmpty())
            return;
        ++tried;
        const double height = mtext->textHeight() > 0 ? mtext->textHeight() : 2.5;
        if (const std::optional<std::string> apart = difference(mtext, 1e-6 * height))
            differences.push_back(where + " note " + mtext->getDbHandle().ascii().toStdString() + ", attachment " +
                                  std::to_string(mtext->attachment()) + ", " + std::to_string(mtext->width()) +
                                  " wide: " + *apart + "; " + mtext->contents().left(80).toStdString());
    });
    EXPECT_GE(tried, 4) << "the four notes of the seed at least are tried";
    EXPECT_TRUE(differences.empty()) << differences.size() << " of " << tried
                                     << " notes differ:" << listed(differences);
}

TEST_F(OpenedNoteAgreement, EveryGlyphOfASingleLineTextStaysWhereTheTextDrawsItWhateverItsJustification)
{
    // Ink above the capitals, an overline and letters below the baseline must not move the line.
    constexpr double kHeight = 2.5;
    const std::pair<OdDb::TextHorzMode, OdDb::TextVertMode> modes[] = {
        {OdDb::kTextLeft, OdDb::kTextBase},     {OdDb::kTextLeft, OdDb::kTextBottom},
        {OdDb::kTextCenter, OdDb::kTextBottom}, {OdDb::kTextRight, OdDb::kTextBottom},
        {OdDb::kTextLeft, OdDb::kTextTop},      {OdDb::kTextCenter, OdDb::kTextVertMid},
        {OdDb::kTextRight, OdDb::kTextBase},    {OdDb::kTextMid, OdDb::kTextBase}};
    // A character by its number, and percent signs that make no code with what follows them.
    for (const char* string :
         {"Jumps over", "\u00C5ngstr\u00F6m", "%%oOver%%o and %%uunder", "%%12350%%%%%%d %%065%%%%%%123"}) {
        for (const auto& [horizontal, vertical] : modes) {
            // Mirrored where it stands, a backwards text runs to the left and keeps its baseline; an upside-down one
            // hangs below it.
            for (const auto& [backwards, upsideDown] :
                 {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
                const OdDbTextPtr text = odNew<OdDbText>();
                text->setDatabaseDefaults(database());
                text->setHeight(kHeight);
                text->setTextString(string);
                text->setPosition({10, 20, 0});
                text->setHorizontalMode(horizontal);
                text->setVerticalMode(vertical);
                text->setAlignmentPoint({10, 20, 0});
                text->mirrorInX(backwards);
                text->mirrorInY(upsideDown);
                text->adjustAlignment(database());
                const std::optional<std::string> apart = difference(text, 1e-6 * kHeight);
                EXPECT_FALSE(apart) << string << ", modes " << horizontal << "/" << vertical << ", backwards "
                                    << backwards << ", upside down " << upsideDown << ": " << apart.value_or("");
            }
        }
    }
}

/// The single-line texts that a drawing shows in its blocks: texts, and the values of the attributes of block
/// references that are not invisible. A definition draws its tag, which is not what the editor edits.
std::vector<OdDbTextPtr> shownTexts(const OdDbEntityPtr& entity)
{
    if (OdDbAttributeDefinition::cast(entity))
        return {};
    if (const OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entity)) {
        std::vector<OdDbTextPtr> values;
        for (const OdDbObjectIteratorPtr each = reference->attributeIterator(); !each->done(); each->step()) {
            const OdDbAttributePtr attribute = OdDbAttribute::cast(each->entity());
            if (attribute && !attribute->isInvisible() && !attribute->isMTextAttribute())
                values.push_back(attribute);
        }
        return values;
    }
    if (const OdDbTextPtr text = OdDbText::cast(entity))
        return {text};
    return {};
}

TEST_F(OpenedNoteAgreement, EverySingleLineTextOfEveryDrawingOpensWhereItIsDrawn)
{
    std::vector<std::string> differences;
    int tried = 0;
    forEveryEntity([&](const OdDbEntityPtr& entity, const std::string& where) {
        for (const OdDbTextPtr& text : shownTexts(entity)) {
            if (text->textString().isEmpty())
                continue;
            ++tried;
            const double height = text->height() > 0 ? text->height() : 2.5;
            if (const std::optional<std::string> apart = difference(text, 1e-6 * height))
                differences.push_back(where + " text " + text->getDbHandle().ascii().toStdString() + ", modes " +
                                      std::to_string(text->horizontalMode()) + "/" +
                                      std::to_string(text->verticalMode()) + ": " + *apart + "; " +
                                      text->textString().left(60).toStdString());
        }
    });
    EXPECT_GE(tried, 1) << "the texts of the seed at least are tried";
    EXPECT_TRUE(differences.empty()) << differences.size() << " of " << tried
                                     << " texts differ:" << listed(differences);
}

} // namespace
