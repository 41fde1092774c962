/*
 * Reads note contents into a text edit and checks the text, character formats and paragraph
 * formats that come out; several tests also write the edit back and compare the contents. What a
 * test sets on the note or the display colours has to be set before read(), which builds the
 * document from it. The scale throughout is 20 points or pixels to one text height. Values that
 * Qt's formats have no place for, such as the drawing colour or the width factor, are looked up as
 * properties under LuRichText keys.
 */
#include "NoteDialogTest.h"

#include "kernel/core/LuResult.h"
#include "kernel/views/LuDisplayColors.h"
#include "notes/dialogs/LuMTextFieldHandler.h"
#include "notes/dialogs/LuMtextStringFormatter.h"
#include "notes/dialogs/LuRichTextFormat.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextStream>

#include <cmath>
#include <random>

namespace {

// The drawing colour is kept beside Qt's own, because a QColor cannot say "by layer". A format
// without the property gives a default OdCmColor.
OdCmColor colorOf(const QTextCharFormat& format)
{
    return format.property(LuRichText::kColor).value<OdCmColor>();
}

// Reduces each stop to its position and type, leaving out the delimiter that Qt's tab also
// carries, so that a failed comparison concerns only what the codes can set.
std::vector<std::pair<double, QTextOption::TabType>> stopsOf(const QTextBlockFormat& format)
{
    std::vector<std::pair<double, QTextOption::TabType>> stops;
    for (const QTextOption::Tab& tab : format.tabPositions())
        stops.emplace_back(tab.position, tab.type);
    return stops;
}

} // namespace

using MTextReader = NoteDialogTest;

TEST_F(MTextReader, ShowsAnEmptyNoteAsOneParagraphAlignedByItsAttachment)
{
    note->setAttachment(OdDbMText::kMiddleRight);
    // False says that there was nothing to read, yet the edit still gets a paragraph with the
    // alignment, font and size that typed text will take.
    EXPECT_FALSE(read(""));
    EXPECT_EQ(text().blockCount(), 1);
    EXPECT_EQ(int(paragraph(0).alignment()), Qt::AlignVCenter | Qt::AlignRight);
    EXPECT_EQ(edit->currentCharFormat().fontFamily(), "Arial");
    EXPECT_DOUBLE_EQ(edit->currentCharFormat().fontPointSize(), 20.0);
}

TEST_F(MTextReader, ShowsTheNoteOnTheDrawingsBackground)
{
    // The colours are shared by the whole program, so the background is put back at the end for
    // the tests that follow.
    CLuDisplayColors& colors = *GetLuDisplayColors();
    const QColor before = colors.GetModelBackgroundColor();
    const QColor backgrounds[] = {Qt::black, Qt::white};
    for (const QColor& background : backgrounds) {
        colors.SetModelBackgroundColor(background);
        read("a");
        const QTextFrameFormat frame = text().rootFrame()->frameFormat();
        EXPECT_EQ(frame.background().color(), background);
        EXPECT_EQ(frame.foreground().color(), colors.GetModelForegroundColor());
        EXPECT_EQ(edit->palette().color(QPalette::Window), background);
    }
    colors.SetModelBackgroundColor(before);
}

TEST_F(MTextReader, WrapsAtTheWidthOfTheNoteInTwentyPixelsToATextHeight)
{
    // With the text height of 2.5, a width of 10 is 10 / 2.5 * 20 = 80 pixels. A width of 0 means
    // no wrapping width, and 0.1 would come to 0.8 of a pixel, so both wrap at the widget instead.
    const struct {
        double width;
        QTextEdit::LineWrapMode mode;
        int pixels;
    } widths[] = {
        {10, QTextEdit::FixedPixelWidth, 80},
        {0, QTextEdit::WidgetWidth, 0},
        {0.1, QTextEdit::WidgetWidth, 0},
        // Far wider than any widget: it wraps at the widest.
        {1e12, QTextEdit::FixedPixelWidth, QWIDGETSIZE_MAX},
    };
    for (const auto& [width, mode, pixels] : widths) {
        SCOPED_TRACE(width);
        note->setWidth(width);
        read("Some words");
        EXPECT_EQ(edit->lineWrapMode(), mode);
        // In the other modes the edit does not use this number, so it is not compared.
        if (mode == QTextEdit::FixedPixelWidth) {
            EXPECT_EQ(edit->lineWrapColumnOrWidth(), pixels);
        }
    }
}

TEST_F(MTextReader, TurnsCharacterCodesIntoFormats)
{
    ASSERT_TRUE(read("{\\C1;red}black"));
    EXPECT_EQ(text().toPlainText(), "redblack");
    // The positions count shown characters, not codes: 0 is the "r" of "red" and 3 the "b" of
    // "black", where the closed group has given the colour back to the layer.
    EXPECT_EQ(colorOf(formatAt(0)), OdCmColor::fromIndex(1));
    EXPECT_TRUE(colorOf(formatAt(3)).isByLayer());

    // Heights are relative with "x" and otherwise in drawing units: "\H2x" is 20 * 2 = 40 points,
    // "\H5" is 5 / 2.5 * 20 = 40, and zero in either form leaves 20. The number of "\c" holds red
    // in its lowest byte: 33023 is 0x0080FF, so red FF, green 80 and blue 00, which reads 0xFF8000
    // the usual way round.
    const std::tuple<const char*, std::function<void(const QTextCharFormat&)>> rows[] = {
        {"\\H2x;A", [](const QTextCharFormat& format) { EXPECT_DOUBLE_EQ(format.fontPointSize(), 40.0); }},
        {"\\H0;A", [](const QTextCharFormat& format) { EXPECT_DOUBLE_EQ(format.fontPointSize(), 20.0); }},
        {"\\H5;A", [](const QTextCharFormat& format) { EXPECT_DOUBLE_EQ(format.fontPointSize(), 40.0); }},
        {"\\H0x;A", [](const QTextCharFormat& format) { EXPECT_DOUBLE_EQ(format.fontPointSize(), 20.0); }},
        {"\\fTimes New Roman|b1|i0|c0|p18;A",
         [](const QTextCharFormat& format) {
             EXPECT_EQ(format.fontFamily(), "Times New Roman");
             EXPECT_EQ(format.fontWeight(), QFont::Bold);
             EXPECT_FALSE(format.fontItalic());
             EXPECT_EQ(format.intProperty(LuRichText::kCharset), 0);
             EXPECT_EQ(format.intProperty(LuRichText::kPitchAndFamily), 18);
         }},
        {"\\f|b1;A", [](const QTextCharFormat& format) { EXPECT_EQ(format.fontFamily(), "Arial"); }},
        {"\\fArial|b1;\\fArial|b|i;A",
         [](const QTextCharFormat& format) {
             EXPECT_EQ(format.fontWeight(), QFont::Normal) << "an option without its number is 0";
             EXPECT_FALSE(format.fontItalic());
         }},
        {"\\Ftxt.shx|b1;A",
         [](const QTextCharFormat& format) {
             EXPECT_EQ(format.fontFamily(), "txt.shx");
             EXPECT_EQ(QFont::substitute("txt.shx").compare("Courier", Qt::CaseInsensitive), 0);
             // The "b1" is ignored, as a shape font has no bold.
             EXPECT_EQ(format.fontWeight(), QFont::Normal);
         }},
        {"\\c33023;A", [](const QTextCharFormat& format) { EXPECT_EQ(colorOf(format).rgb(), 0xFF8000u); }},
        {"\\Q30;\\T1.5;\\W0.8;\\A2;A",
         [](const QTextCharFormat& format) {
             EXPECT_DOUBLE_EQ(format.doubleProperty(LuRichText::kObliqueAngle), 30);
             EXPECT_DOUBLE_EQ(format.doubleProperty(LuRichText::kTracking), 1.5);
             EXPECT_DOUBLE_EQ(format.doubleProperty(LuRichText::kWidthFactor), 0.8);
             EXPECT_EQ(format.intProperty(LuRichText::kVerticalAlignment), 2);
         }},
        {"\\W0.8;\\W0.5x;\\T2x;A",
         [](const QTextCharFormat& format) {
             // A factor with "x" multiplies the one in force: 0.8 * 0.5 = 0.4. The tracking starts
             // from 1, so "2x" makes it 2.
             EXPECT_DOUBLE_EQ(format.doubleProperty(LuRichText::kWidthFactor), 0.4);
             EXPECT_DOUBLE_EQ(format.doubleProperty(LuRichText::kTracking), 2);
         }},
        {"\\W0;\\T0;\\a0;A",
         [](const QTextCharFormat& format) {
             // Zero would leave the text without any width, so both factors stay at 1.
             EXPECT_DOUBLE_EQ(format.doubleProperty(LuRichText::kWidthFactor), 1);
             EXPECT_DOUBLE_EQ(format.doubleProperty(LuRichText::kTracking), 1);
         }},
        {"\\L\\OA",
         [](const QTextCharFormat& format) { EXPECT_TRUE(format.fontUnderline() && format.fontOverline()); }},
    };
    for (const auto& [contents, check] : rows) {
        SCOPED_TRACE(contents);
        ASSERT_TRUE(read(contents));
        // Each row must leave just the "A". A code whose argument is not consumed to its ";" shows
        // up here, before the format is looked at.
        EXPECT_EQ(text().toPlainText(), "A");
        check(formatAt(0));
    }
}

// Such a height, written back as the note's text height, would be refused by the drawing and the edit lost.
TEST_F(MTextReader, LeavesTheSizeAloneForAHeightThatIsNoPositiveNumberAndWritesTheNoteBack)
{
    // "nan" and "inf" are words that common number parsers accept, so a check against zero alone
    // would let them through. 1e300 is finite and positive but far beyond a font size, and is
    // passed over likewise. The forms with "x" need the same care, as they multiply the present
    // size.
    for (const char* contents :
         {"\\H-2;A", "\\Hnan;A", "\\Hinf;A", "\\H1e300;A", "\\H-2x;A", "\\Hnanx;A", "\\Hinfx;A"}) {
        SCOPED_TRACE(contents);
        ASSERT_TRUE(read(contents));
        EXPECT_DOUBLE_EQ(formatAt(0).fontPointSize(), 20.0);
        // The write must neither throw nor change the text height, which would happen if a bad
        // size had reached the format.
        ASSERT_NO_THROW(write());
        EXPECT_DOUBLE_EQ(note->textHeight(), 2.5);
        EXPECT_EQ(shown(), "{A}");
    }
}

TEST_F(MTextReader, ShowsHeightsAtTwentyPointsToTheTextHeightOfAnyNote)
{
    // One drawing unit shows as 20 / height points: 20 / 2.5 = 8, 20 / 0.5 = 40 and 20 / 0.1 =
    // 200.
    const std::pair<double, double> heights[] = {{2.5, 8}, {0.5, 40}, {0.1, 200}};
    for (const auto& [height, points] : heights) {
        SCOPED_TRACE(height);
        note->setTextHeight(height);
        read("A\\H1;B");
        EXPECT_DOUBLE_EQ(formatAt(0).fontPointSize(), 20.0);
        EXPECT_DOUBLE_EQ(formatAt(1).fontPointSize(), points);
    }
}

TEST_F(MTextReader, DecodesEscapesSymbolsAndStacksAndDropsWhatItCannotShow)
{
    // Broken input goes without taking its neighbours along: "\U+00G0" has no hexadecimal number
    // and disappears as a whole, leaving the "x" after it, and unmatched braces are dropped.
    // Symbol codes count in lower case only, so "%%D" stays text.
    const std::pair<const char*, const char16_t*> rows[] = {
        {"\\S1/2;", u"1/2"},
        {"\\U+00B0 and \\U+00G0x", u"\u00B0 and x"},
        // The lower-case letter is no code: it goes, and what follows it is text.
        {"\\u+00B0x", u"+00B0x"},
        {"%%d%%p%%c %%% %%D", u"\u00B0\u00B1\u00D8 %%% %%D"},
        {"a\\{b\\}\\\\c\\~d", u"a{b}\\c\u00A0d"},
        {"\\Kword\\k", u"word"},
        // A column break ends its paragraph: its words do not run together.
        {"a\\Nb", u"a\u2029b"},
        {"a}}b{", u"ab"},
        // A "%" that starts no code is text, and what follows it keeps its meaning.
        {"{\\C1;100%}x", u"100%x"},
        {"50%\\Pa", u"50%\u2029a"},
        {"%%\\Pa", u"%%\u2029a"},
        {"%<1>%", u"%<1>%"},
    };
    for (const auto& [contents, expected] : rows) {
        read(contents);
        // The raw text keeps U+2029 between paragraphs and U+00A0 as they are; toPlainText() would
        // turn them into a line feed and an ordinary space.
        EXPECT_EQ(text().toRawText(), QString::fromUtf16(expected)) << contents;
    }
    read("{\\C1;100%}x");
    // "100%" takes positions 0 to 3, so 4 is the "x" behind the brace. Had the "%" swallowed the
    // brace, the "x" would still be red.
    EXPECT_TRUE(colorOf(formatAt(4)).isByLayer()) << "the group closed";
}

TEST_F(MTextReader, ReadsParagraphCodesAtTheSizeOfTheTextAndMergesThem)
{
    // A text height shows as 20 points, an indent of one text height too.
    note->setTextHeight(1);
    read("\\pxi-1,l2,t4,c6;a");
    // At 20 per text height, "i-1" is -20, "l2" is 40, and the stops 4 and 6 lie at 80 and 120.
    // The letter before a stop gives its type: "c" centres, "t" opens the list with a left stop.
    EXPECT_DOUBLE_EQ(paragraph(0).textIndent(), -20);
    EXPECT_DOUBLE_EQ(paragraph(0).leftMargin(), 40);
    using Stops = std::vector<std::pair<double, QTextOption::TabType>>;
    EXPECT_EQ(stopsOf(paragraph(0)), (Stops{{80, QTextOption::LeftTab}, {120, QTextOption::CenterTab}}));

    // An item that a code does not name keeps its value.
    note->setTextHeight(2.5);
    read("\\pxqc;A\\P\\pl1;B");
    EXPECT_EQ(int(paragraph(0).alignment()), int(Qt::AlignHCenter));
    EXPECT_EQ(int(paragraph(1).alignment()), int(Qt::AlignHCenter));
    // The "x" of the first code still holds for the second: "l1" is one text height, 20, where one
    // drawing unit would give 8.
    EXPECT_DOUBLE_EQ(paragraph(1).leftMargin(), 20);

    // Without the first code's "x" the values are drawing units: 5 units of a text 2.5 high are two text heights.
    read("\\pl5;a\\P\\pxl1;b");
    // 5 / 2.5 * 20 = 40. The "x" in the second code comes too late to change the unit, so its 1 is
    // a drawing unit as well: 1 / 2.5 * 20 = 8.
    EXPECT_DOUBLE_EQ(paragraph(0).leftMargin(), 40);
    EXPECT_DOUBLE_EQ(paragraph(1).leftMargin(), 8);

    read("{\\pxt1;a\\P\\pt;b}");
    EXPECT_EQ(stopsOf(paragraph(0)), (Stops{{20, QTextOption::LeftTab}}));
    EXPECT_TRUE(paragraph(1).tabPositions().isEmpty()) << "a bare t is no stops";

    note->setAttachment(OdDbMText::kTopCenter);
    read("A\\PB");
    EXPECT_EQ(int(paragraph(1).alignment()), Qt::AlignTop | Qt::AlignHCenter);
    // "q*" goes back to the alignment of the note's attachment.
    read("\\pxqr;A\\P\\pq*;B");
    // An alignment from a code is horizontal only, while the attachment's has a vertical part too.
    // That is why AlignTop is missing here and comes back with "q*".
    EXPECT_EQ(int(paragraph(0).alignment()), int(Qt::AlignRight));
    EXPECT_EQ(int(paragraph(1).alignment()), Qt::AlignTop | Qt::AlignHCenter);
}

TEST_F(MTextReader, ReadsABulletListsIndentAndStopWrittenWithoutAComma)
{
    // The drawing program writes a list's hanging indent as "\pxi-3,l4t4;": a left indent and a stop for the labels.
    note->setTextHeight(1);
    // The "t" ends the number of "l4" just as a comma would. The first line begins at 80 - 60 =
    // 20, where the label stands, and the stop at 80 brings the text after it level with the lines
    // below.
    read("\\pxi-3,l4t4;first");
    EXPECT_DOUBLE_EQ(paragraph(0).textIndent(), -60);
    EXPECT_DOUBLE_EQ(paragraph(0).leftMargin(), 80);
    using Stops = std::vector<std::pair<double, QTextOption::TabType>>;
    EXPECT_EQ(stopsOf(paragraph(0)), (Stops{{80, QTextOption::LeftTab}}));
}

// Other programs read the saved contents whole, so the dialog must not hand a "nan" or "inf" on, nor make one of a
// number too large for the single precision that paragraph codes are read in.
TEST_F(MTextReader, TakesAParagraphNumberThatIsNoneOrBeyondAnyTextAsZeroAndWritesNoneBack)
{
    // 3e38 still fits single precision, but 3e38 * 20 does not, so the limit has to lie well below
    // the largest float; 1e13 is already taken as zero. A zero indent is the default and is not
    // written. A zero stop is written, because each stop keeps its place and type in the list:
    // "t1,inf,r3e38" comes back as "t1,0,r0". The last row shows that ordinary values survive, in
    // the order of the writer.
    note->setTextHeight(1);
    const std::pair<const char*, const char*> rows[] = {
        {"\\pxinan;A", "{A}"},
        {"\\pxlinf;A", "{A}"},
        {"\\pxl-inf;A", "{A}"},
        {"\\pxrnan;A", "{A}"},
        {"\\pxl1e300;A", "{A}"},
        {"\\pxl3e38;A", "{A}"},
        {"\\pxl1e13;A", "{A}"},
        {"\\pxtnan;A", "{\\pxt0;A}"},
        {"\\pxt1,inf,r3e38;A", "{\\pxt1,0,r0;A}"},
        {"\\pxl2,i-1;A", "{\\pxi-1,l2;A}"},
    };
    for (const auto& [contents, written] : rows) {
        SCOPED_TRACE(contents);
        read(contents);
        EXPECT_TRUE(std::isfinite(paragraph(0).leftMargin()));
        EXPECT_TRUE(std::isfinite(paragraph(0).textIndent()));
        ASSERT_TRUE(write());
        EXPECT_EQ(QString(note->contents()).toStdString(), written);
    }
}

TEST_F(MTextReader, TakesAShapeFontStyleByItsFileName)
{
    {
        // The inner block lets go of the style, which is open for writing, before read() needs to
        // look at it.
        const auto style = note->textStyle().openAs<OdDbTextStyleTableRecord>(OdDb::kForWrite);
        style->setFont("", false, false, 0, 0);
        style->setFileName("romans");
    }
    read("a");
    EXPECT_EQ(formatAt(0).fontFamily(), "romans.shx") << "the name is kept, with the suffix of a shape file";
    EXPECT_EQ(formatAt(0).fontWeight(), QFont::Normal);
}

TEST_F(MTextReader, TakesATrueTypeStyleWithItsEmphasis)
{
    note->textStyle().openAs<OdDbTextStyleTableRecord>(OdDb::kForWrite)->setFont("Arial", true, true, 0, 34);
    read("a");
    EXPECT_EQ(formatAt(0).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatAt(0).fontItalic());
}

TEST_F(MTextReader, TakesTheStyleSlantInDegrees)
{
    // The style holds its angle in radians, the property in degrees like the "\Q" code: 0.5 * 180
    // / pi = 28.6479.
    note->textStyle().openAs<OdDbTextStyleTableRecord>(OdDb::kForWrite)->setObliquingAngle(0.5);
    read("a");
    EXPECT_NEAR(formatAt(0).doubleProperty(LuRichText::kObliqueAngle), 28.6479, 1e-4);
}

TEST_F(MTextReader, ShowsEachFieldAsOneObjectWithItsWholeValue)
{
    // Two children for three placeholders, so the one numbered 2 finds no field. The last two
    // placeholders touch: in ">%%<" the first "%" closes one and the second opens the next.
    const OdDbFieldArray children{fieldShowing("50%"), fieldShowing("12.5")};
    const OdDbFieldPtr textField = OdDbField::createObject();
    textField->setFieldCode("a%<\\_FldIdx 0>% b%<\\_FldIdx 1>%%<\\_FldIdx 2>%", OdDbField::kTextField, &children);
    note->setField("TEXT", textField);

    // The text comes from the note's field here and not from contents handed to read(), so the
    // edit and the parser are set up by hand.
    edit = std::make_unique<QTextEdit>();
    CLuMTextParser::createInstance(note, document);
    ASSERT_TRUE(parser().read(edit.get()));
    EXPECT_EQ(parser().m_textField, textField);
    // The placeholder without a field shows the text that stood for it.
    EXPECT_EQ(text().toPlainText(), QStringLiteral("a\uFFFC b\uFFFC%<\\_FldIdx 2>%"));
    // Each field is a single object character: "a" is at 0, the first field at 1, the space and
    // "b" at 2 and 3, the second field at 4.
    EXPECT_EQ(formatAt(1).objectType(), LuRichText::kFieldObject);
    // Qt finds the handler that draws an object by its type, so each field gets a type of its own,
    // counted up from kFieldObject. With a shared type, both would show the value of one handler.
    EXPECT_EQ(formatAt(4).objectType(), LuRichText::kFieldObject + 1);
    EXPECT_EQ(formatAt(4).property(LuRichText::kField).value<OdDbFieldPtr>(), textField->getChild(1));

    const auto* handler =
        dynamic_cast<CLuMTextFieldHandler*>(text().documentLayout()->handlerForObject(LuRichText::kFieldObject));
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->text(), "50%");
}

TEST_F(MTextReader, ReadsAndWritesBrokenCodesWithoutFailing)
{
    // Codes cut anywhere, unmatched braces and markers, stray signs: whatever the dialog shows, it writes back
    // contents that it can read again.
    const QString alphabet = "\\\\{}%%<>;|PpHhfFcCSsUuQq+-0123456789x.,tlrX~ab #/^";
    // The backslash and the percent sign stand twice, which makes them twice as likely as the
    // others and codes more frequent.
    std::mt19937 random(21);
    // The fixed seed repeats the same contents in each run with one standard library. Another
    // library may draw others, since the standard leaves the distributions open. The upper bound
    // is inclusive, hence the size less one.
    std::uniform_int_distribution<int> letter(0, int(alphabet.size()) - 1);
    std::uniform_int_distribution<int> length(0, 40);
    for (int round = 0; round < 300; ++round) {
        QString contents;
        for (int count = length(random); count > 0; --count)
            contents += alphabet.at(letter(random));
        SCOPED_TRACE(contents.toStdString());
        // A new string each round, because the formatter appends to what it is given.
        CLuString shown;
        note->setContents(contents);
        // A length of 0 can be drawn, and empty contents are the one case that the formatter
        // refuses.
        EXPECT_EQ(CLuMtextStringFormatter::FormatMtextString(note, note, shown),
                  contents.isEmpty() ? LuResult::kError : LuResult::kNormal);
        read(contents);
        ASSERT_TRUE(write());
        // The first write may put broken codes in order, so it is not compared with the random
        // contents. Its result is kept as a copy, since the second write sets the note's contents
        // again.
        const OdString written = note->contents();
        read(written);
        ASSERT_TRUE(write());
        EXPECT_EQ(note->contents(), written) << "a second round changes nothing";
    }
}

// A ";" ends the argument at its first place. A "%" ends it only straight after ">", so "a%b>%"
// gives "a%b>" and keeps the inner sign; the ">" belongs to the value, the terminator does not. If
// no terminator comes, the rest of the text is the value.
TEST(MTextParserArguments, ReadUpToTheirEndAndAFieldsUpToAPercentAfterItsMarker)
{
    const struct {
        const char* text;
        char terminator;
        const char* value;
        const char* rest;
    } cases[] = {
        {"12.5;rest", ';', "12.5", "rest"}, {"\\_FldIdx 0>%tail", '%', "\\_FldIdx 0>", "tail"},
        {"a%b>%", '%', "a%b>", ""},         {"a%b", '%', "a%b", ""},
        {"open", ';', "open", ""},
    };
    for (const auto& each : cases) {
        QString text = each.text;
        // The stream works on the string itself, so the string must be a variable that outlives
        // it.
        QTextStream stream(&text);
        EXPECT_EQ(CLuMTextParser::getTagValue(stream, QChar(each.terminator)), each.value) << each.text;
        // What is left shows that the terminator was consumed and nothing after it.
        EXPECT_EQ(stream.readAll(), each.rest) << each.text;
    }
}
