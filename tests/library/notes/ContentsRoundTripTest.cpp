#include "ContentsTestSupport.h"

#include "notes/LuNoteCodes.h"
#include "sdk/database/OdDbObjectIterator.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbSymbolTableIterator.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/text/OdGiTextShape.h"
#include "sdk/text/OdMTextLayout.h"
#include "sdk/text/OdMTextTokenizer.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

/// One drawn glyph: the glyph of the font, and where it goes.
struct DrawnGlyph {
    const OdGlyph* glyph = nullptr;
    OdGePoint2d origin;
    OdGeVector2d xAxis;
    std::optional<OdCmColor> color;
};

/// What the drawing draws of formatted text: its glyphs, one by one, and the lines of its fractions and decorations.
struct Drawn {
    std::vector<DrawnGlyph> glyphs;
    std::vector<OdGePoint2d> lineEnds;
};

Drawn drawnText(const OdGiTextStyle& style, const OdString& text, bool raw, const OdGePoint2d& at,
                const std::optional<OdCmColor>& color, Drawn drawn = {})
{
    const OdGiTextShape shape = shapeText(style, text, raw);
    for (const OdGiTextShape::PlacedGlyph& placed : shape.glyphs) {
        const OdGeMatrix2d m = shape.placementOf(placed);
        drawn.glyphs.push_back(
            {placed.glyph, at + (m * OdGePoint2d::kOrigin).asVector(), m * OdGeVector2d::kXAxis, color});
    }
    for (const OdGiTextShape::Line& line : shape.lines) {
        drawn.lineEnds.push_back(at + line[0].asVector());
        drawn.lineEnds.push_back(at + line[1].asVector());
    }
    return drawn;
}

Drawn drawnMText(const OdString& contents, const OdMTextFrame& frame)
{
    Drawn drawn;
    const OdMTextLayout layout = layOutMText(contents, frame);
    for (const OdMTextLayout::Fragment& fragment : layout.fragments)
        drawn = drawnText(fragment.style, fragment.text, true, fragment.position, fragment.color, std::move(drawn));
    for (const OdMTextLayout::Bar& bar : layout.bars) {
        drawn.lineEnds.push_back(bar.from);
        drawn.lineEnds.push_back(bar.to);
    }
    return drawn;
}

/// A run without a colour of its own has the entity's.
void expectSameDrawing(const Drawn& before, const Drawn& after, double height, const OdCmColor& entityColor,
                       const std::string& what)
{
    const double tolerance = 1e-6 * std::max(height, 1e-3);
    ASSERT_EQ(after.glyphs.size(), before.glyphs.size()) << what;
    for (std::size_t index = 0; index < before.glyphs.size(); ++index) {
        const DrawnGlyph& was = before.glyphs[index];
        const DrawnGlyph& is = after.glyphs[index];
        ASSERT_EQ(is.glyph, was.glyph) << what << " glyph " << index;
        ASSERT_LE(is.origin.distanceTo(was.origin), tolerance) << what << " glyph " << index;
        ASSERT_LE((is.xAxis - was.xAxis).length(), tolerance) << what << " glyph " << index;
        ASSERT_EQ(is.color.value_or(entityColor), was.color.value_or(entityColor)) << what << " glyph " << index;
    }
    ASSERT_EQ(after.lineEnds.size(), before.lineEnds.size()) << what;
    for (std::size_t index = 0; index < before.lineEnds.size(); ++index)
        ASSERT_LE(after.lineEnds[index].distanceTo(before.lineEnds[index]), tolerance) << what << " line " << index;
}

class ContentsRoundTrip : public NoteContentsTest {
protected:
    OdMTextFrame frameOf(const OdDbMText& mtext) const
    {
        OdMTextFrame frame{.width = mtext.width(),
                           .spacingFactor = mtext.lineSpacingFactor() > 0 ? mtext.lineSpacingFactor() : 1};
        giFromDbTextStyle(mtext.textStyle(), frame.style);
        if (mtext.textHeight() > 0)
            frame.style.setTextSize(mtext.textHeight());
        return frame;
    }

    /// Opens the note in an editor, lays it out as the tracker lays it out, and accepts it unchanged.
    void acceptUnchanged(OdDbMText& note, int mode, const OdCmColor& color)
    {
        const CLuNoteEditorPtr editor = editorFor(&note, mode);
        editor->m_styles.clear();
        editor->fillGiTextStyle(note.textHeight() > 0 ? note.textHeight() : 2.5);
        editor->m_attachment = note.attachment();
        editor->m_entityColor = editor->m_currentColor = color;
        editor->m_dirty = false;
        editor->m_modes.reading = true;
        editor->parseTextString();
        editor->m_modes.reading = false;
        editor->recalculateLines();
        editor->m_modes.reading = true;
        editor->buildTextString();
    }

    /// Reads the note into an editor and writes it back into a copy; the copy must draw as the note does.
    void roundTripMText(const OdDbMText& original, int mode, const std::string& what)
    {
        const OdString shown = original.contents();
        const OdDbMTextPtr edited = OdDbMText::cast(original.clone());
        ASSERT_TRUE(edited) << what;
        // Fields are evaluated again as the text is written; what they show now is what must come back.
        if (const OdDbFieldPtr field = edited->getField("TEXT", OdDb::kForWrite)) {
            for (int index = 0; index < field->childCount(); ++index)
                field->getChild(index, OdDb::kForWrite)->setEvaluationOption(OdDbField::kDisable);
        }
        acceptUnchanged(*edited, mode, original.color());
        const OdMTextFrame frame = frameOf(original);
        expectSameDrawing(drawnMText(shown, frame), drawnMText(edited->contents(), frame), frame.style.textSize(),
                          original.color(),
                          what + " " + shown.toStdString() + " written " + edited->contents().toStdString());
        ++m_tried;
    }

    void roundTripText(const OdDbText& original, const std::string& what)
    {
        const OdDbTextPtr edited = OdDbText::cast(original.clone());
        const CLuNoteEditorPtr editor = editorFor(edited, CLuNoteEditor::kSingleLineText);
        editor->m_dirty = false;
        editor->m_modes.reading = true;
        editor->parseSimpleNoteString();
        if (edited->hasFields())
            return;
        QString written;
        for (const CLuNoteLinePtr& line : editor->m_lines)
            written += line->getSelectionText(0, line->glyphCount());
        LuNoteCodes::removeCancellingToggles(written);
        OdGiTextStyle style;
        giFromDbTextStyle(original.textStyle(), style);
        style.setTextSize(original.height() > 0 ? original.height() : 1);
        expectSameDrawing(drawnText(style, original.textString(), false, {}, {}),
                          drawnText(style, written, false, {}, {}), style.textSize(), original.color(),
                          what + " " + original.textString().toStdString() + " written " + written.toStdString());
        ++m_tried;
    }

    void roundTripEntity(const OdDbEntity& entity, const std::string& what)
    {
        if (const auto* mtext = OdDbMText::cast(&entity).get())
            return roundTripMText(*mtext, CLuNoteEditor::kMText, what);
        if (const auto* attribute = OdDbAttribute::cast(&entity).get(); attribute && attribute->isMTextAttribute()) {
            if (const OdDbMTextPtr text = attribute->getMTextAttribute())
                return roundTripMText(*text, CLuNoteEditor::kMultilineAttribute, what);
        }
        if (const auto* text = OdDbText::cast(&entity).get())
            return roundTripText(*text, what);
        if (const auto* dimension = OdDbDimension::cast(&entity).get()) {
            if (const OdString text = dimension->dimensionText(); !text.isEmpty() && text != "<>") {
                const OdDbMTextPtr mtext = mtextWith(text, 2.5);
                return roundTripMText(*mtext, CLuNoteEditor::kDimensionText, what);
            }
        }
        if (const auto* reference = OdDbBlockReference::cast(&entity).get()) {
            for (const OdDbObjectIteratorPtr each = reference->attributeIterator(); !each->done(); each->step())
                roundTripEntity(*each->entity(), what + " attribute");
        }
    }

    void SetUp() override
    {
        NoteContentsTest::SetUp();
        const auto table = database()->getTextStyleTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite);
        const OdDbTextStyleTableRecordPtr style = odNew<OdDbTextStyleTableRecord>();
        style->setName("By file");
        style->setFileName("no such font.ttf");
        m_fileOnlyStyle = table->add(style);
    }

    int m_tried = 0;
    OdDbObjectId m_fileOnlyStyle;
};

TEST_F(ContentsRoundTrip, DrawsBreaksAndBrokenCodesAsTheyWereAfterReadingAndWriting)
{
    const int modes[] = {CLuNoteEditor::kMText, CLuNoteEditor::kDimensionText};
    for (const int mode : modes) {
        // The look of an empty paragraph and of the text after a dimension break, stacks that end the contents
        // without their semicolon, and the "}" after a stack, which gives back the look from before its group, or from
        // outside every group when it closes none; carriage returns, which the drawing passes over; an alignment
        // with more than its letter; and fonts without a name. Then what the two once read apart: margins and indents
        // wider than the frame; a spacing kind or an alignment letter that names none; a "}" that closes no group;
        // escaped backslashes before what would be a character code or a dimension break; several indent items in one
        // code; font options that are numbers only at their front, or given twice; and a stack whose size no height
        // code gave, which takes all the digits it needs; "%%C", which is no code in a note; tab items that are
        // no stops of the usual kinds; a group that gives back a font named only by its file; and an indented empty
        // paragraph at the end, which is not written, wider than the text of a note without a width; text
        // that a code kept from being a list label; a stack that ends in an escaped backslash; a line that
        // breaks after an ideograph, where a group ended its run; and "^" before a letter, which makes a control
        // character of it, but not across a code; a line feed in a stack, which is part of the stack and ends no
        // paragraph; a paragraph item that says twice that it is relative, which names no item then; and a list
        // label whose tab stops past the frame, whose text goes on the next line; lengths in drawing units that six
        // digits in text heights do not give back; a file's code that names a typeface by its weight, and a
        // typeface's code that names a shape font's file; text that a code kept from being a list label, wrapped
        // before its tab; a tracking and a width factor that six digits do not give back.
        for (const char* contents : {R"(\H2x;\Pa)",
                                     R"(\H2x;\Xa)",
                                     R"(\C1;\P\H0.5x;\Pb)",
                                     R"(a\H2x;\Xb)",
                                     R"(\S;\Xa)",
                                     R"(\fTimes New Roman;\Xa\Xb)",
                                     R"(a\S\)",
                                     R"(a\S1/2\)",
                                     R"(\S;}g)",
                                     R"(a\S1/2;}b)",
                                     R"({\S;}g)",
                                     R"({\C1;\H0.7x;\S1/2;}b)",
                                     R"(a{\S1/2;}b)",
                                     R"({\H0.7x;\S1/2;abc}d)",
                                     "a\rb\r\nc",
                                     R"(\pqck;x)",
                                     R"(\fArial|;d}1)",
                                     R"(\fArial;a\f|b1;b\f;c)",
                                     R"(\pxl20;D)",
                                     R"(\pl833;l)",
                                     R"(\pxi20;ab\Pc)",
                                     R"(\pse2;a\P\ps.5;b\Pc)",
                                     R"(\H2%} b)",
                                     R"(\H5;a}b)",
                                     R"(\f8;}1)",
                                     R"(\C1;x}y)",
                                     R"(\\U+FFFF)",
                                     R"(a\\U+0041b)",
                                     R"(a\\Xb)",
                                     R"(\pxqc;A\P\pxqCd;ab cd ef gh ij kl mn op qr)",
                                     R"(\pxi-3,l3;a\P\pl1,l3;b c d e f g h i j k l m n o p)",
                                     R"(\pxi2,l3,l5;a b c d e f g h i j k l m n)",
                                     R"({\fArial|b1x|i0;a}b\fArial|b0|b1;c)",
                                     R"(x\S1/2;y\H3;z\P\S1^2;\Pw)",
                                     R"(50%%\0C;a %%Cb)",
                                     "\\pxi-3,l3,t,D4.8,c12;1.\tItem",
                                     "\\pxt4,l3;a\tb\tc",
                                     "\\pxtD4.8,c12,r20;a\tb\tc\td",
                                     R"(5%%\pxl2;c 5%%%%%\0d 5%%\Lp)",
                                     R"({\fArial;ab} 12)",
                                     R"(\pxqd;C;C\P\pxi2;)",
                                     "x\\pi1;a.\tb",
                                     R"(a\S1/2\\;b)",
                                     "aaaa aaaa aaaa\u7740{}bbbbbbbbbbbbbbbb",
                                     "1.5^\\II a^Ib^Jc^ d^Me^2",
                                     "a\\S\n;c",
                                     R"(a\P\pxxi-3;b)",
                                     "\\pxt20;1.\tItem text",
                                     "\\pi1.23457,l12.34567,t12.34567;a\tb",
                                     R"(\FArial|b1|c0;x\fromans.shx;y)",
                                     "3\\pt0,50;1.\ta",
                                     "\\T1.2345678;abcdefghijklmnop",
                                     "\\W1.2345678;abcdefghijklmnop"}) {
            // Dimension text has no tabs: its editor reads them as blanks.
            if (mode == CLuNoteEditor::kDimensionText &&
                (QString(contents).contains('\t') || QString(contents).contains("^I")))
                continue;
            // In the drawing's standard style, which a "}" that closes no group gives back, and in a style whose
            // outline font is named only by a file that is not there; in a frame, and without a width.
            for (const OdDbObjectId style : {database()->getTextStyleStandardId(), m_fileOnlyStyle}) {
                for (const double width : {40.0, 0.0}) {
                    const OdDbMTextPtr note = mtextWith(contents);
                    note->setDatabaseDefaults(database());
                    note->setTextStyle(style);
                    note->setWidth(width);
                    note->setAttachment(OdDbMText::kTopLeft);
                    roundTripMText(*note, mode, "mode " + std::to_string(mode) + " width " + std::to_string(width));
                }
            }
        }
    }
}

/// Notes with columns of every kind, and notes that end in empty paragraphs or in a column break, as ezdxf writes
/// them in a drawing of that version.
QString notesWrittenByEzdxf(const QTemporaryDir& folder, const QString& version)
{
    const char* script = R"(
import sys, ezdxf
doc = ezdxf.new(sys.argv[1])
space = doc.modelspace()
flowing = "flowing words " * 30
space.add_mtext_static_columns(["first\\Pcolumn", "second", "third\\P\\P"], 10, 1, 12, dxfattribs={"char_height": 1})
space.add_mtext_static_columns(["ends", "in a column", ""], 10, 1, 12, dxfattribs={"char_height": 1})
space.add_mtext_dynamic_manual_height_columns(flowing, 8, 0.5, [5, 6, 7], dxfattribs={"char_height": 1})
space.add_mtext_dynamic_auto_height_columns(flowing, 8, 0.5, 6, 3, dxfattribs={"char_height": 1})
for text in ["abc\\P\\P", "abc\\P\\P\\P", "abc\\N", "a\\Nb\\N\\Pc", "\\P\\Pa", "a\\P\\N\\P"]:
    space.add_mtext(text, dxfattribs={"char_height": 2.5, "width": 20})
doc.saveas(sys.argv[2])
)";
    const QString path = folder.filePath("notes-" + version + ".dxf");
    QProcess process;
    process.start("/usr/bin/python3", {"-c", script, version, path});
    EXPECT_TRUE(process.waitForFinished(-1));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    return path;
}

/// Of a note as the drawing shows it: the words of each line where they stand, which column holds them, and how
/// high each column and the whole note are.
struct ShownNote {
    std::vector<std::pair<std::string, OdGePoint2d>> words;
    std::vector<OdGeExtents2d> columns;
    OdGeExtents2d box;
    double height = 0;
    OdDbMText::Columns settings;
};

ShownNote shownOf(const OdDbMText& note)
{
    const OdMTextLayout layout = layOutMText(note.contents(), note.frame());
    ShownNote shown{.columns = layout.columns, .box = layout.box, .height = note.height(), .settings = note.columns()};
    // A run of one look may be cut into fragments differently; what counts is the words of each line.
    constexpr double kSameLine = 1e-9;
    for (const OdMTextLayout::Fragment& fragment : layout.fragments) {
        const bool goesOn = !shown.words.empty() &&
                            std::abs(shown.words.back().second.y - fragment.position.y) < kSameLine &&
                            shown.words.back().second.x < fragment.position.x;
        if (goesOn)
            shown.words.back().first += fragment.text.toStdString();
        else
            shown.words.emplace_back(fragment.text.toStdString(), fragment.position);
    }
    return shown;
}

void expectSameBox(const ShownNote& was, const ShownNote& is, const std::string& what)
{
    constexpr double kClose = 1e-6;
    EXPECT_LE(is.box.minPoint().distanceTo(was.box.minPoint()), kClose) << what;
    EXPECT_LE(is.box.maxPoint().distanceTo(was.box.maxPoint()), kClose) << what;
}

void expectShownAlike(const ShownNote& was, const ShownNote& is, const std::string& what)
{
    constexpr double kClose = 1e-6;
    const auto near = [&](const OdGePoint2d& a, const OdGePoint2d& b) { return a.distanceTo(b) <= kClose; };
    ASSERT_EQ(is.words.size(), was.words.size()) << what;
    for (std::size_t index = 0; index < was.words.size(); ++index) {
        EXPECT_EQ(is.words[index].first, was.words[index].first) << what;
        EXPECT_TRUE(near(is.words[index].second, was.words[index].second)) << what << " " << was.words[index].first;
    }
    ASSERT_EQ(is.columns.size(), was.columns.size()) << what;
    // A column is at least as wide as the frame, which the editor of a note that does not wrap makes wide enough
    // for its longest line.
    if (was.settings.type == OdDbMText::kNoColumns)
        return expectSameBox(was, is, what);
    for (std::size_t index = 0; index < was.columns.size(); ++index) {
        EXPECT_TRUE(near(is.columns[index].minPoint(), was.columns[index].minPoint())) << what << " column " << index;
        EXPECT_TRUE(near(is.columns[index].maxPoint(), was.columns[index].maxPoint())) << what << " column " << index;
    }
    expectSameBox(was, is, what);
    EXPECT_EQ(is.settings, was.settings) << what;
    EXPECT_EQ(is.height, was.height) << what << ": the height that the columns fill to";
}

TEST_F(ContentsRoundTrip, ANoteAcceptedUnchangedKeepsItsWordsParagraphsColumnBreaksAndHeight)
{
    const QTemporaryDir folder;
    QStringList drawings = drawingsToTry();
    for (const QString version : {"R2000", "R2018"})
        drawings += notesWrittenByEzdxf(folder, version);
    int withColumns = 0;
    int endingInBreaks = 0;
    for (const QString& path : drawings) {
        SCOPED_TRACE(path.toStdString());
        const OdDbDatabasePtr drawing = odNew<OdDbDatabase>();
        drawing->readFile(path);
        const OdDbSymbolTablePtr blocks = drawing->getBlockTableId().safeOpenObject();
        for (const OdDbSymbolTableIteratorPtr block = blocks->newIterator(); !block->done(); block->step()) {
            const OdDbBlockTableRecordPtr record = block->getRecord();
            for (const OdDbObjectIteratorPtr each = record->newIterator(); !each->done(); each->step()) {
                const OdDbMTextPtr note = OdDbMText::cast(each->entity());
                if (!note || note->getField("TEXT"))
                    continue;
                const OdDbMTextPtr edited = OdDbMText::cast(note->clone());
                acceptUnchanged(*edited, CLuNoteEditor::kMText, note->color());
                const std::string what =
                    note->contents().toStdString() + " written " + edited->contents().toStdString();
                expectShownAlike(shownOf(*note), shownOf(*edited), what);
                const QString contents = note->contents();
                withColumns += note->columns().type != OdDbMText::kNoColumns;
                endingInBreaks += contents.endsWith("\\P") || contents.endsWith("\\N");
            }
        }
    }
    EXPECT_GE(withColumns, 8) << "the notes in columns of both drawings that ezdxf wrote are tried";
    EXPECT_GE(endingInBreaks, 8);
}

TEST_F(ContentsRoundTrip, DrawsEveryTextOfEveryDrawingAsItWasAfterReadingAndWriting)
{
    for (const QString& path : drawingsToTry()) {
        SCOPED_TRACE(path.toStdString());
        const OdDbDatabasePtr drawing = odNew<OdDbDatabase>();
        drawing->readFile(path);
        const OdDbSymbolTablePtr blocks = drawing->getBlockTableId().safeOpenObject();
        int before = m_tried;
        for (const OdDbSymbolTableIteratorPtr block = blocks->newIterator(); !block->done(); block->step()) {
            const OdDbBlockTableRecordPtr record = block->getRecord();
            for (const OdDbObjectIteratorPtr each = record->newIterator(); !each->done(); each->step())
                roundTripEntity(*each->entity(), record->getName().toStdString());
        }
        if (path.endsWith("mtext-codes.dxf")) {
            EXPECT_GE(m_tried - before, 5) << "every note of the seed is tried";
        }
    }
}

} // namespace
