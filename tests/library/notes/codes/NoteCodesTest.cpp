/*
 * Checks a note's formatting codes in both directions: values written out as code text, and code
 * arguments read back into sizes, angles, colours, fonts and paragraph settings. The writers
 * compare a new state with the one before it and give text for the difference, so their tests pass
 * pairs of states. The readers fall back on the current value, a default or an empty result when
 * an argument is unusable. Paragraph codes also share a ParagraphReading, which carries the unit
 * and the first-line indent from one code to the next, so calls on one such object depend on their
 * order.
 */
#include "notes/LuNoteCodes.h"
#include "notes/LuNoteLine.h"
#include "sdk/geometry/OdGeConstants.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace {

using namespace LuNoteCodes;

TEST(NoteCodes, WriteNumbersWithSixSignificantDigitsAndAPoint)
{
    // The exponent form begins at seven digits before the point and at 1e-05: 100000 stays plain,
    // 1e6 becomes "1e+06". 1234567 is rounded to 1.23457e+06, so a number written this way may not
    // read back exactly.
    const std::pair<double, const char*> cases[] = {
        {2.5, "2.5"},       {0.7, "0.7"},       {-3, "-3"},
        {100000, "100000"}, {1e6, "1e+06"},     {1234567, "1.23457e+06"},
        {0.0001, "0.0001"}, {0.00001, "1e-05"}, {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(number(value).toStdString(), text) << value;
}

TEST(NoteCodes, ReadHeightsAndNeverAStackFactorOfZero)
{
    // A refused argument shows as the unchanged height 2.5 with factor 1 and a relative result.
    // For an absolute height the stack factor repeats the number itself, so "5" gives 5 for both.
    struct Case {
        const char* argument;
        double size;
        double stackFactor;
        bool absolute;
    };
    // The text before is 2.5 high.
    const Case cases[] = {
        {"2x", 5, 2, false},
        {"0.7X", 1.75, 0.7, false},
        {"5", 5, 5, true},
        {"0x", 2.5, 1, false},
        {"infx", 2.5, 1, false},
        {"", 2.5, 1, false},
        {"0", 2.5, 1, false},
        {"abc", 2.5, 1, false},
        {"-2", 2.5, 1, false},
        {"-2x", 2.5, 1, false},
        {"1e400x", 2.5, 1, false},
        // Sizes that the drawing does not take, so that it draws the text 2.5 high.
        {"1e-13", 2.5, 1, false},
        {"1e-13x", 2.5, 1, false},
        {"2e12", 2.5, 1, false},
        {"1e12x", 2.5, 1, false},
        {"1e-12", 1e-12, 1e-12, true},
        {"1e-12x", 2.5e-12, 1e-12, false},
    };
    for (const Case& each : cases) {
        // The limits also hold for the resulting size: "1e12x" would make 1e12 * 2.5 = 2.5e12 and
        // is refused, while "1e-12x" makes 2.5e-12 and passes.
        const Height height = readHeight(QString(each.argument), 2.5);
        // This comparison allows a few units in the last place, so it scales with the value. A
        // fixed tolerance such as 1e-9 would let 0 pass for 1e-12.
        EXPECT_DOUBLE_EQ(height.size, each.size) << each.argument;
        EXPECT_DOUBLE_EQ(height.stackFactor, each.stackFactor) << each.argument;
        EXPECT_EQ(height.absolute, each.absolute) << each.argument;
    }
}

TEST(NoteCodes, ReadAnglesInDegreesAndFactorsThatArePositive)
{
    EXPECT_NEAR(readObliqueAngle(u"350"), -10 * kPi / 180, 1e-12);
    EXPECT_NEAR(readObliqueAngle(u"80"), 80 * kPi / 180, 1e-12);
    // 86 degrees comes back a full turn lower, 86 - 360 = -274, while 80 stays as it is, so the
    // change-over lies between the two. The slant is the same, but a plain std::remainder would
    // return 86 here.
    EXPECT_NEAR(readObliqueAngle(u"86"), -274 * kPi / 180, 1e-12);
    EXPECT_EQ(readObliqueAngle(u"x"), 0);
    EXPECT_NEAR(readObliqueAngle(u"1e8"), -80 * kPi / 180, 1e-12) << "1e8 is 277,777 turns and 280 degrees";
    EXPECT_NEAR(readObliqueAngle(u"-370"), -10 * kPi / 180, 1e-12);
    // -1.5e12 is refused although 1e12 below is still read: the bound applies to the typed number,
    // before whole turns are taken off.
    for (const char16_t* beyondTheDrawing : {u"3e50", u"-1.5e12", u"inf", u"nan"})
        EXPECT_EQ(readObliqueAngle(beyondTheDrawing), 0) << "the drawing draws it upright";
    EXPECT_NEAR(readObliqueAngle(u"1e12"), std::remainder(1e12, 360) * kPi / 180, 1e-9);
    EXPECT_EQ(readFactor(u"0.5", 1), 0.5);
    // An "x" multiplies the current factor, 2 * 0.5 = 1; a bare number replaces it. Zero, an empty
    // argument and a number that is too small leave the current factor as it was.
    EXPECT_EQ(readFactor(u"2x", 0.5), 1);
    EXPECT_EQ(readFactor(u"0", 0.8), 0.8);
    EXPECT_EQ(readFactor(u"", 0.8), 0.8);
    EXPECT_EQ(readFactor(u"1e-13", 0.8), 0.8);
    // The typed number itself is held to the limit here: the product 1e13 * 1e-3 = 1e10 would be
    // in range, and the factor is still refused.
    EXPECT_EQ(readFactor(u"1e13x", 1e-3), 1e-3) << "the drawing takes no factor above 1e12";
}

TEST(NoteCodes, ReadColoursByIndexAndByValue)
{
    EXPECT_EQ(readColor(u"1", false), OdCmColor::fromIndex(1));
    EXPECT_TRUE(readColor(u"256", false)->isByLayer());
    EXPECT_TRUE(readColor(u"0", false)->isByBlock());
    // Red sits in the lowest byte and blue in the third: 16711680 is 0xFF0000 and gives pure blue,
    // 33023 is 0x0080FF and gives red 255 with green 128.
    EXPECT_EQ(readColor(u"16711680", true), OdCmColor(0, 0, 255));
    EXPECT_EQ(readColor(u"33023", true), OdCmColor(255, 128, 0));
    // What the drawing passes over changes nothing here either.
    EXPECT_FALSE(readColor(u"300", false));
    // An empty argument gives no colour at all, which is not the same as index 0, by block. The
    // result has to be tested before it is dereferenced.
    EXPECT_FALSE(readColor(u"", false));
    EXPECT_FALSE(readColor(u"red", true));
}

// Holds the style that counts as the one before, so that an expected string lists just what a new
// style changes.
class CharacterCodes : public testing::Test {
protected:
    CharacterCodes()
    {
        // The charset 0 and pitch 34 come back in the expected font codes as "c0|p34", so another
        // font here changes those strings too.
        plain.setFont("Arial", false, false, 0, 34);
        plain.setTextSize(2.5);
    }

    QString codes(const OdGiTextStyle& style, const OdCmColor& color = {}, bool relativeHeights = true) const
    {
        // New values stand before old ones: the style against plain, the colour against an unset
        // one. Swapped, the codes would describe the way back to plain.
        return characterCodes(style, plain, color, {}, relativeHeights, [](const OdGiTextStyle& each) {
            OdString typeface;
            bool bold = false, italic = false;
            int charset = 0, pitch = 0;
            each.font(typeface, bold, italic, charset, pitch);
            // A shape font has an empty typeface, so its file name stands in for it, as "txt.shx"
            // does below.
            return QString(typeface.isEmpty() ? each.ttfDescriptor().fileName() : typeface);
        });
    }

    OdGiTextStyle plain;
};

TEST_F(CharacterCodes, NameOnlyWhatDiffers)
{
    EXPECT_EQ(codes(plain), "");
    OdGiTextStyle style = plain;
    style.setUnderlined(true);
    EXPECT_EQ(codes(style), "\\L");
    style = plain;
    style.setTextSize(5);
    EXPECT_EQ(codes(style), "\\H2x;");
    // The same height is written as a factor, 5 / 2.5 = 2 with an "x", or as the plain size 5 when
    // relative heights are off.
    EXPECT_EQ(codes(style, {}, false), "\\H5;");
    // Back from 3.5 to 2.5 is 0.714286 to six digits, which would leave the rest of the text 2.500001 high.
    OdGiTextStyle tall = plain;
    tall.setTextSize(3.5);
    const QString back = characterCodes(plain, tall, {}, {}, true, [](const OdGiTextStyle&) { return QString(); });
    ASSERT_TRUE(back.startsWith("\\H") && back.endsWith("x;")) << back.toStdString();
    // Cutting two characters in front and two behind leaves the bare factor. It needs more digits
    // than number() writes: 0.714286 * 3.5 misses 2.5 by 1e-6, far beyond this tolerance.
    EXPECT_NEAR(back.mid(2, back.size() - 4).toDouble() * 3.5, 2.5, 1e-12) << back.toStdString();
    EXPECT_EQ(codes(plain, OdCmColor::fromIndex(1)), "\\C1;");
    // The case of the letter tells the two forms apart: "\C" takes an index, "\c" a value with
    // blue in the high byte, 255 * 65536 = 16711680.
    EXPECT_EQ(codes(plain, OdCmColor(0, 0, 255)), "\\c16711680;");
    style = plain;
    style.setFont("Arial", true, false, 0, 34);
    EXPECT_EQ(codes(style), "\\fArial|b1|i0|c0|p34;");
    style = plain;
    style.setXScale(0.5);
    style.setTrackingPercent(1.2);
    style.setObliquingAngle(15 * kPi / 180);
    style.setStriked(true);
    style.setOverlined(true);
    // The writer sets the order of the codes, not the setters: the width is set first above and
    // comes fourth here.
    EXPECT_EQ(codes(style), "\\O\\K\\T1.2;\\W0.5;\\Q15;");
}

TEST_F(CharacterCodes, NameAShapeFontByFileAndNeverForBoldAlone)
{
    OdGiTextStyle shape = plain;
    applyFont(shape, u"txt.shx", true, nullptr);
    ASSERT_TRUE(shape.isShxFont());
    EXPECT_EQ(codes(shape), "\\Ftxt.shx|c0;");
    OdGiTextStyle bold = shape;
    // The descriptor keeps the empty typeface and the file name and turns on bold. The code of a
    // shape font has no field for bold, so a code written for this difference would change
    // nothing.
    bold.setTtfDescriptor([&] {
        OdTtfDescriptor descriptor({}, true, false, 0, 0);
        descriptor.setFileName("txt.shx");
        return descriptor;
    }());
    EXPECT_EQ(characterCodes(bold, shape, {}, {}, true, [](const OdGiTextStyle&) { return QString("txt"); }), "");
}

TEST(NoteCodes, ReadFontsFromTheCurrentOne)
{
    OdGiTextStyle style;
    style.setFont("Courier New", true, true, 0, 49);
    EXPECT_TRUE(applyFont(style, u"Arial", false, nullptr));
    // A bare name replaces the typeface and leaves bold, italic, charset and pitch as Courier New
    // had them, including the pitch 49.
    EXPECT_EQ(style.ttfDescriptor(), OdTtfDescriptor("Arial", true, true, 0, 49));
    EXPECT_TRUE(applyFont(style, u"Arial|b0|i0|c0|p34", false, nullptr));
    EXPECT_EQ(style.ttfDescriptor(), OdTtfDescriptor("Arial", false, false, 0, 34));
    // With neither a name nor an option there is nothing to apply: the call reports false and the
    // style stays untouched.
    EXPECT_FALSE(applyFont(style, u"||", false, nullptr));
    EXPECT_EQ(style.ttfDescriptor(), OdTtfDescriptor("Arial", false, false, 0, 34));
    // Without a name, the options go to the font before.
    EXPECT_TRUE(applyFont(style, u"|b1", false, nullptr));
    EXPECT_EQ(style.ttfDescriptor(), OdTtfDescriptor("Arial", true, false, 0, 34));
}

// The indent is the position of the first line itself, not its distance from the left indent. A
// hanging line at 0 beside a left indent of 3 is therefore written as 0 - 3, "i-3".
Paragraph paragraph(double indent, double left)
{
    Paragraph values;
    values.indent = indent;
    values.left = left;
    return values;
}

TEST(NoteCodes, WriteParagraphItemsByDifference)
{
    const Paragraph none;
    EXPECT_EQ(paragraphItems(none, none, 2.5, 2.5), "");
    EXPECT_EQ(paragraphItems(paragraph(0, 3), none, 2.5, 2.5), "i-3,l3");
    Paragraph centred;
    centred.alignment = 2;
    EXPECT_EQ(paragraphItems(centred, none, 2.5, 2.5), "qc");
    Paragraph spaced;
    spaced.spaceBefore = 5;
    spaced.spaceAfter = 1.25;
    spaced.spacingType = kLineSpacingMultiple;
    spaced.spacingValue = 1.5;
    spaced.right = 2;
    // The spaces are divided by the text height, 5 / 2.5 = 2 and 1.25 / 2.5 = 0.5, while the right
    // indent and the spacing factor are written as they stand.
    EXPECT_EQ(paragraphItems(spaced, none, 2.5, 2.5), "r2,b2,a0.5,sm1.5");
    Paragraph tabs;
    tabs.tabs = {{15, CLuTabulation::kLeft}, {30, CLuTabulation::kRight}, {5, CLuTabulation::kDecimalComma}};
    // The comma in "D,2" belongs to the kind of stop, a decimal comma, and does not separate two
    // items. The positions are in text heights: 15 / 2.5 = 6, 30 / 2.5 = 12, 5 / 2.5 = 2.
    EXPECT_EQ(paragraphItems(tabs, none, 2.5, 2.5), "t6,r12,D,2");
    EXPECT_EQ(paragraphItems(tabs, tabs, 2.5, 2.5), "") << "the stops of the paragraph before are not written again";
}

TEST(NoteCodes, WriteTheFirstLineIndentWheneverTheFirstLineWouldMove)
{
    // Only the left indent changes, but the first line stays at 5: without "i" it would move with the left one.
    EXPECT_EQ(paragraphItems(paragraph(5, 3), paragraph(5, 0), 2.5, 2.5), "i2,l3");
    // The distance is -3 both before (-3 - 0) and after (0 - 3), yet "i" is written, because the
    // first line itself moves from -3 to 0. Comparing the distances alone would drop it.
    EXPECT_EQ(paragraphItems(paragraph(0, 3), paragraph(-3, 0), 2.5, 2.5), "i-3,l3");
    EXPECT_EQ(paragraphItems(paragraph(2, 3), paragraph(1, 2), 2.5, 2.5), "i-1,l3");
}

TEST(NoteCodes, WriteRemovedTabsAndDistributedAlignment)
{
    Paragraph withTabs;
    withTabs.tabs = {{15, CLuTabulation::kLeft}};
    // A "t" without positions clears the stops; an empty string would leave those of the paragraph
    // before in force.
    EXPECT_EQ(paragraphItems({}, withTabs, 2.5, 2.5), "t");
    Paragraph distributed;
    distributed.alignment = CLuNoteLine::kDistributed;
    EXPECT_EQ(paragraphItems(distributed, {}, 2.5, 2.5), "qd");
}

TEST(NoteCodes, ReadTheFirstParagraphCodesUnitForTheWholeString)
{
    ParagraphReading reading;
    const ParagraphChange first = readParagraph(u"xi-3,l3,t4,D.8,c12", 2, reading);
    EXPECT_EQ(reading.inTextHeights, true);
    EXPECT_DOUBLE_EQ(*first.indent, 0);
    EXPECT_DOUBLE_EQ(*first.left, 6);
    EXPECT_EQ(*first.tabs,
              (CLuTabulationArray{
                  {8, CLuTabulation::kLeft}, {16, CLuTabulation::kDecimalPoint}, {24, CLuTabulation::kCenter}}));

    ParagraphReading drawingUnits;
    EXPECT_DOUBLE_EQ(*readParagraph(u"l3", 2, drawingUnits).left, 3);
    // The code before had no "x" and settled on drawing units, so the "x" here comes too late and
    // 3 stays 3 instead of becoming 6.
    EXPECT_DOUBLE_EQ(*readParagraph(u"xl3", 2, drawingUnits).left, 3);
    EXPECT_EQ(drawingUnits.inTextHeights, false);
}

TEST(NoteCodes, ReadTabStopsToTheEndOfTheCode)
{
    struct Case {
        const char16_t* argument;
        CLuTabulationArray tabs;
        std::optional<double> left;
    };
    // Once a stop has been read, the items after a comma are stops too: in "t4,l3" the "l3"
    // becomes a left stop at 0 and sets no indent. After an empty "t", "l3" is an indent again.
    const Case cases[] = {
        {u"t4,D,8", {{4, CLuTabulation::kLeft}, {8, CLuTabulation::kDecimalComma}}, {}},
        {u"t,l3", {}, 3},
        {u"t4,l3", {{4, CLuTabulation::kLeft}, {0, CLuTabulation::kLeft}}, {}},
        {u"tr2,D 3,c1",
         {{2, CLuTabulation::kRight}, {3, CLuTabulation::kDecimalSpace}, {1, CLuTabulation::kCenter}},
         {}},
        {u"tD", {{0, CLuTabulation::kDecimalComma}}, {}},
    };
    for (const Case& each : cases) {
        ParagraphReading reading;
        const ParagraphChange change = readParagraph(each.argument, 1, reading);
        // The change holds an optional list, so the empty list expected for "t,l3" differs from no
        // list: the first clears the stops, the second leaves them alone.
        EXPECT_EQ(change.tabs, each.tabs) << QString::fromUtf16(each.argument).toStdString();
        EXPECT_EQ(change.left, each.left) << QString::fromUtf16(each.argument).toStdString();
    }
}

TEST(NoteCodes, ReadAnItemThatFollowsANumberWithoutAComma)
{
    // The drawing program writes a bullet list's hanging indent as "\pxi-3,l4t4;": the left indent and the tab
    // stop of its labels stand together, and neither may be lost.
    struct Case {
        const char16_t* argument;
        std::optional<double> left;
        std::optional<double> indent;
        std::optional<CLuTabulationArray> tabs;
    };
    const Case cases[] = {
        {u"xi-3,l4t4", 8, 2, CLuTabulationArray{{8, CLuTabulation::kLeft}}},
        {u"xl4t4c8", 8, 8, CLuTabulationArray{{8, CLuTabulation::kLeft}, {16, CLuTabulation::kCenter}}},
        {u"xi*,l*t", 0, 0, CLuTabulationArray{}},
        // An exponent belongs to its number.
        {u"xl1e-05", 2e-05, 2e-05, std::nullopt},
    };
    for (const Case& each : cases) {
        // A fresh reading for each case keeps the unit and the first-line indent of one row out of
        // the next.
        ParagraphReading reading;
        const ParagraphChange change = readParagraph(each.argument, 2, reading);
        const std::string argument = QString::fromUtf16(each.argument).toStdString();
        ASSERT_TRUE(change.left && change.indent) << argument;
        EXPECT_NEAR(*change.left, *each.left, 1e-9) << argument;
        EXPECT_NEAR(*change.indent, *each.indent, 1e-9) << argument;
        EXPECT_EQ(change.tabs, each.tabs) << argument;
    }
}

TEST(NoteCodes, ReadALeftIndentWithTheFirstLineBesideIt)
{
    // With no "i" read yet, the first line starts at the left indent, as the drawing shows it.
    ParagraphReading reading;
    const ParagraphChange alone = readParagraph(u"xl3", 1, reading);
    EXPECT_DOUBLE_EQ(*alone.left, 3);
    EXPECT_DOUBLE_EQ(*alone.indent, 3);

    // A first-line indent read before stays relative to the left indent.
    ParagraphReading hanging;
    // The call is made for what it leaves in the reading: the distance -1, which the next code
    // adds to its own left indent, 4 - 1 = 3.
    readParagraph(u"xi-1,l2", 1, hanging);
    const ParagraphChange later = readParagraph(u"l4", 1, hanging);
    EXPECT_DOUBLE_EQ(*later.indent, 3);
    EXPECT_EQ(later.alignment, std::nullopt);
}

TEST(NoteCodes, ReadAlignmentSpacingAndSpaces)
{
    ParagraphReading reading;
    EXPECT_EQ(readParagraph(u"qd", 2, reading).alignment, 5);
    EXPECT_EQ(readParagraph(u"qx", 2, reading).alignment, std::nullopt);
    EXPECT_EQ(readParagraph(u"q*", 2, reading).alignment, 0);
    // No code in this test has an "x", and the spaces still count in text heights: 2 * 2 = 4
    // before and 0.5 * 2 = 1 after.
    const ParagraphChange change = readParagraph(u"sm1.5,b2,a0.5", 2, reading);
    EXPECT_EQ(change.spacing, std::pair(kLineSpacingMultiple, 1.5));
    EXPECT_DOUBLE_EQ(*change.spaceBefore, 4);
    EXPECT_DOUBLE_EQ(*change.spaceAfter, 1);
    EXPECT_EQ(readParagraph(u"sz2", 2, reading).spacing, std::nullopt);
}

TEST(NoteCodes, RemoveTogglesThatCancelEachOther)
{
    // Letters match in either case, and text between two toggles keeps both. One pass is made:
    // taking out the "%%K" pair brings two "%%O" together, and they stay. Of three toggles in a
    // row, one is left.
    const std::pair<QString, QString> cases[] = {
        {"A%%u%%UB", "AB"},
        {"%%O%%K%%K%%O", "%%O%%O"},
        {"%%Uab%%Uc", "%%Uab%%Uc"},
        {"%%k%%K%%k", "%%k"},
    };
    // The pair is taken by value because the function edits its argument in place and the table is
    // const.
    for (auto [text, expected] : cases) {
        removeCancellingToggles(text);
        EXPECT_EQ(text, expected);
    }
}

} // namespace
