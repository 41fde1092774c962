#include "sdk/text/OdGiTextShape.h"
#include "sdk/text/OdMTextLayout.h"

#include <gmock/gmock.h>

#include <random>

namespace {

using testing::ElementsAre;

/// Sets text 3 high, so that lines are 5 apart, in a font whose characters are all equally wide and rise no higher
/// than its capitals.
class MTextLayout : public testing::Test {
protected:
    MTextLayout()
    {
        frame.style.setFont("LU Fixed", false, false, 0, 0);
        frame.style.setTextSize(3);
        pitch = textExtentsBox(frame.style, "m").advance.x;
    }

    OdMTextLayout layOut(const OdString& contents) const { return layOutMText(contents, frame); }

    /// Each fragment as "text@column,y".
    std::vector<std::string> places(const OdString& contents) const
    {
        const auto rounded = [](double value) { return QString::number(std::round(value * 100) / 100 + 0.0); };
        std::vector<std::string> all;
        for (const auto& fragment : layOut(contents).fragments) {
            const auto [x, y] = fragment.position;
            all.push_back((fragment.text + '@' + rounded(x / pitch) + ',' + rounded(y)).toStdString());
        }
        return all;
    }

    /// A line is moved back by the left bearing of its first glyph, so that its ink begins where the line does.
    double bearingOf(const OdString& character) const
    {
        return textExtentsBox(frame.style, character).ink.minPoint().x;
    }

    OdString columns(double count) const { return QString::number(count * pitch, 'g', 12); }

    OdMTextFrame frame;
    double pitch = 0;
};

TEST(MTextCodes, LeaveOnlyTheText)
{
    const std::pair<OdString, OdString> cases[] = {
        {R"({\fArial|b1|i0;\H2x;\C1;a}\Pb)", "a\nb"},
        {R"(\\\{\}\~%%d\U+00E4)", "\\{}\u00A0°ä"},
        {"𝐀b\\P\\S𝐀/b;", "𝐀b\n𝐀/b"},
        {R"(1\S1/2; x\S2^ ; \Sa\/b#c;)", "11/2 x2 a/b/c"},
        {"a^Ib^Jc^ d^2\te", "a\tb\nc^d^2\te"},
        {R"(\pxi-3,l3,t3;\Lone\l\Ntwo)", "one\ntwo"},
        {R"(\H2.5tall; \C1red)", "tall; red"},
        {R"(}}a{{\Zb\)", "ab"},
        // The lower-case width code takes its value as the upper-case one does, and every reader splits alike.
        {R"(a\w0.8;b)", "ab"},
        {R"(\U00E9 \U+00G9x)", "0E9 x"},
        // Of the percent codes only the three signs are codes in a note; those of single-line text stand as written.
        {"50%%p %%%c %%065 100%", "50\u00B1 %%%c %%065 100%"},
    };
    for (const auto& [contents, text] : cases)
        EXPECT_EQ(plainMText(contents).toStdString(), text.toStdString());
}

TEST_F(MTextLayout, KeepsFormatsWithinTheirBraces)
{
    const auto fragments = layOut(R"(a{\H2x;\C1;\W0.5;\Q45;\L b{\c255;\H1;\fArial|b1;c}d}e)").fragments;
    ASSERT_EQ(fragments.size(), 5u);
    EXPECT_EQ(fragments[1].style.textSize(), 6);
    EXPECT_EQ(fragments[1].style.xScale(), 0.5);
    EXPECT_EQ(fragments[1].style.obliquingAngle(), kPi / 4);
    EXPECT_TRUE(fragments[1].style.isUnderlined());
    EXPECT_EQ(fragments[2].color, OdCmColor(255, 0, 0));
    EXPECT_EQ(fragments[2].style.textSize(), 1);
    EXPECT_TRUE(fragments[2].style.ttfDescriptor().isBold());
    EXPECT_EQ(fragments[3].style, fragments[1].style);
    EXPECT_EQ(fragments[3].color, OdCmColor::fromIndex(1));
    EXPECT_EQ(fragments[4].style, frame.style);
    EXPECT_FALSE(fragments[4].color);
}

TEST_F(MTextLayout, SwitchesLinesOnAndOff)
{
    const struct {
        const char* on;
        const char* off;
        bool (OdGiTextStyle::*isOn)() const;
    } cases[] = {
        {"\\L", "\\l", &OdGiTextStyle::isUnderlined},
        {"\\O", "\\o", &OdGiTextStyle::isOverlined},
        {"\\K", "\\k", &OdGiTextStyle::isStriked},
    };
    for (const auto& each : cases) {
        const auto fragments = layOut(QString("a") + each.on + "b" + each.off + "c").fragments;
        ASSERT_EQ(fragments.size(), 3u) << each.on;
        EXPECT_FALSE((fragments[0].style.*each.isOn)()) << each.on;
        EXPECT_TRUE((fragments[1].style.*each.isOn)()) << each.on;
        EXPECT_FALSE((fragments[2].style.*each.isOn)()) << each.off;
    }
}

TEST_F(MTextLayout, NamesAFontByItsFileOrItsTypefaceAsTheCodeAndItsArgumentSay)
{
    // "\F" names a file and "\f" a typeface, unless a weight shows a typeface or ".shx" a file.
    const struct {
        const char* contents;
        const char* typeface;
        const char* file;
        bool bold;
    } cases[] = {
        {"\\fArial;x", "Arial", "", false},
        {"\\fArial|b1;x", "Arial", "", true},
        {"\\Fromans;x", "", "romans", false},
        {"\\FArial|b1;x", "Arial", "", true},
        {"\\fsimplex.shx;x", "", "simplex.shx", false},
    };
    for (const auto& each : cases) {
        const auto fragments = layOut(each.contents).fragments;
        ASSERT_EQ(fragments.size(), 1u) << each.contents;
        const OdTtfDescriptor& font = fragments[0].style.ttfDescriptor();
        EXPECT_EQ(font.typeface().toStdString(), each.typeface) << each.contents;
        EXPECT_EQ(font.fileName().toStdString(), each.file) << each.contents;
        EXPECT_EQ(font.isBold(), each.bold) << each.contents;
    }
}

TEST_F(MTextLayout, BeginsALineWithTheInkOfItsFirstGlyphUnlessItHasNoneOrLeansTooFar)
{
    EXPECT_THAT(places("a"), ElementsAre("a@-0.2,-3"));
    EXPECT_THAT(places(" a"), ElementsAre(" a@0,-3"));
    EXPECT_THAT(places("\\Q89;a"), ElementsAre("a@0,-3"));
}

TEST_F(MTextLayout, GivesBackTheNotesOwnFormatAtABraceThatClosesNoGroup)
{
    // As its editor reads it: the format from before any group, whatever the codes before the brace set.
    for (const char* contents : {R"(\H2;\C1;\fArial|b1;a}b)", R"({\H2;a}\C1;\H3;c}b)", R"(\H2%}b)"}) {
        const auto fragments = layOut(contents).fragments;
        ASSERT_GE(fragments.size(), 2u) << contents;
        EXPECT_EQ(fragments.back().text, "b") << contents;
        EXPECT_EQ(fragments.back().style, frame.style) << contents;
        EXPECT_FALSE(fragments.back().color) << contents;
    }
}

TEST_F(MTextLayout, WrapsAtBlanksButNotWithinWords)
{
    frame.width = 7 * pitch;
    EXPECT_THAT(places("one two three"), ElementsAre("one two@-0.2,-3", "three@-0.2,-8"));
    EXPECT_THAT(places("a overlongword b"), ElementsAre("a@-0.2,-3", "overlongword@-0.2,-8", "b@-0.2,-13"));
    EXPECT_THAT(places("one t{\\Lw}oo"), ElementsAre("one@-0.2,-3", "t@-0.2,-8", "w@0.8,-8", "oo@1.8,-8"));
    EXPECT_THAT(places("a one\\~two"), ElementsAre("a@-0.2,-3", "one\u00A0two@-0.2,-8"));
    // A word fits where its ink ends within the frame, though its last advance reaches past it.
    frame.width = 6.8 * pitch;
    EXPECT_THAT(places("one two"), ElementsAre("one two@-0.2,-3"));
}

TEST_F(MTextLayout, AlignsAndIndentsParagraphs)
{
    frame.width = 10 * pitch;
    // A centred or right-aligned line is set by its ink: each character's ink is 0.6 wide from 0.2 after its pen.
    EXPECT_THAT(places(R"(\pqr;ab \P\pqc;ab\Pabcd\P\pq*;ab)"),
                ElementsAre("ab@8.2,-3", "ab@4,-8", "abcd@3,-13", "ab@-0.2,-18"));
    EXPECT_THAT(places(R"(\pqj;aa bb ccccc d)"), ElementsAre("aa @-0.2,-3", "bb@7.8,-3", "ccccc d@-0.2,-8"));
    EXPECT_THAT(places(R"(\pqd;abcd)"), ElementsAre("a@-0.2,-3", "b@2.8,-3", "c@5.8,-3", "d@8.8,-3"));
    // A letter that names no alignment leaves the one before.
    EXPECT_EQ(places(R"(\pqr;ab \P\pqC;ab\P\pq0;ab)"), places(R"(\pqr;ab \Pab\Pab)"));
    EXPECT_THAT(places("\\pi" + columns(-3) + ",l" + columns(3) + ",r" + columns(2) + ";1.\tabc def"),
                ElementsAre("1.@-0.2,-3", "abc@2.8,-3", "def@2.8,-8"));
    EXPECT_DOUBLE_EQ(layOut("\\pxl2;a").fragments[0].position.x, 6 - bearingOf("a"));
    // A centred or right-aligned line is set within the right margin.
    EXPECT_THAT(places("\\pr" + columns(2) + ",qr;ab\\P\\pqc;ab"), ElementsAre("ab@6.2,-3", "ab@3,-8"));
    // An item written right after a number without a comma is an item of its own, as a bullet list's hanging indent
    // is written; an exponent stays with its number.
    const OdString hanging = "\\pi" + columns(-3) + ",l" + columns(4);
    EXPECT_EQ(places(hanging + "t" + columns(4) + ";\tfirst\\P\tsecond"),
              places(hanging + ",t" + columns(4) + ";\tfirst\\P\tsecond"));
    EXPECT_EQ(places("\\pl3e0;a"), places("\\pl3;a"));
    // A value that is no number is 0, and the items after it are read.
    EXPECT_EQ(places("\\pl" + columns(3) + ";a\\P\\pl;b\\P\\plx;c\\P\\pl,i" + columns(1) + ";d\\P\\pb;e"),
              places("\\pl" + columns(3) + ";a\\P\\pl0;b\\P\\pl0;c\\P\\pi" + columns(1) + ";d\\P\\pb0;e"));
}

TEST_F(MTextLayout, StopsAtTabs)
{
    const OdString stops = "\\pt" + columns(2) + ",c" + columns(10) + ",r" + columns(20) + ",D," + columns(30) + ";";
    EXPECT_THAT(places(stops + "\ta\tbb\tccc\t12,5"), ElementsAre("a@2,-3", "bb@9,-3", "ccc@17,-3", "12,5@28,-3"));
    EXPECT_DOUBLE_EQ(layOut("a^I^Ib").fragments[1].position.x, 24 - bearingOf("a"));
    // A decimal stop names its separator, a point or a blank, right before its position.
    EXPECT_THAT(places("\\ptD." + columns(30) + ";\t12.5"), ElementsAre("12.5@28,-3"));
    EXPECT_THAT(places("\\ptD " + columns(30) + ";\t12 5"), ElementsAre("12 5@28,-3"));
    // A bare "t" takes the stops away and leaves the items after it to be read; after a stop, every item is one more,
    // at 0 where it gives no number, and a "D" before anything but "." or " " takes the next item as its position.
    EXPECT_EQ(places("\\pt" + columns(2) + ";a\\P\\pt,D4,c" + columns(12) + ";\tb"), places("a\\P\tb"));
    EXPECT_EQ(places("\\pt" + columns(2) + ",l3;\ta\tb"), places("\\pt0," + columns(2) + ";\ta\tb"));
    EXPECT_EQ(places("\\ptD4," + columns(5) + ";\t1,5"), places("\\ptD," + columns(5) + ";\t1,5"));
}

TEST_F(MTextLayout, SpacesLinesByTheirTallestTextUnlessExact)
{
    EXPECT_THAT(places("a\\P\\Pb"), ElementsAre("a@-0.2,-3", "b@-0.2,-13"));
    // Below a line whose tallest thing is a stack there is a third of the text height.
    EXPECT_EQ(places("\\S1/2;\\Pb").back(), "b@-0.2,-11");
    EXPECT_THAT(places("a\\P\\H2x;b"), ElementsAre("a@-0.2,-3", "b@-0.4,-11"));
    // Room before and after a paragraph is in text heights, also where the first code gives drawing units.
    EXPECT_THAT(places("\\pa1;a\\P\\pb2,sm2;b"), ElementsAre("a@-0.2,-3", "b@-0.2,-22"));
    // A spacing of no kind the editor knows is passed over, and the spacing before it stays.
    EXPECT_EQ(places("a\\P\\ps.5;b"), places("a\\Pb"));
    EXPECT_EQ(places("\\pse2;a\\P\\ps.5;b"), places("\\pse2;a\\Pb"));
    // A paragraph spaced exactly keeps its lines apart by the spacing alone, as a note spaced exactly does.
    EXPECT_THAT(places("\\pse2;a\\P\\H2x;b"), ElementsAre("a@-0.2,-3", "b@-0.4,-13"));
    frame.spacingStyle = OdDb::kExactly;
    frame.spacingFactor = 2;
    EXPECT_THAT(places("a\\P\\H2x;b"), ElementsAre("a@-0.2,-3", "b@-0.4,-13"));
}

TEST_F(MTextLayout, TakesTheSlantAndTheFontOptionsOfItsCodes)
{
    const auto styleOf = [&](const OdString& contents) { return layOut(contents).fragments.back().style; };
    EXPECT_TRUE(styleOf("\\fLU Fixed|b0|i1;a").ttfDescriptor().isItalic());
    EXPECT_FALSE(styleOf("\\fLU Fixed|i1;a\\fLU Fixed|i0;b").ttfDescriptor().isItalic());
    // An option that gives no number is 0.
    EXPECT_FALSE(styleOf("\\fLU Fixed|i1;a\\fLU Fixed|ix;b").ttfDescriptor().isItalic());
    EXPECT_NEAR(styleOf("\\Q15;a").obliquingAngle(), OdGe::toRadians(15), 1e-12);
    EXPECT_EQ(styleOf("\\Q15;a\\Q;b").obliquingAngle(), 0) << "a slant that is no number is none";
}

TEST_F(MTextLayout, GivesAParagraphWhoseSpacingIsOfNoKindTheSpacingOfTheNote)
{
    frame.spacingFactor = 2;
    EXPECT_THAT(places("a\\Pb"), ElementsAre("a@-0.2,-3", "b@-0.2,-13"));
    EXPECT_EQ(places("\\pse1;a\\P\\ps*;b"), places("a\\Pb"));
}

TEST_F(MTextLayout, AttachesByTheFrame)
{
    frame.width = 10 * pitch;
    frame.attachment = {0.5, 0.5};
    EXPECT_THAT(places("ab\\Pabcd"), ElementsAre("ab@-1,1", "abcd@-2,-4"));
    // The box is as wide as the ink of the lines, wherever they stand in the frame.
    const OdGeExtents2d centred = layOut("ab\\Pabcd").box;
    EXPECT_TRUE(centred.minPoint().isEqualTo({-1.8 * pitch, -4}) && centred.maxPoint().isEqualTo({1.8 * pitch, 4}));
    frame.attachment = {1, 1};
    EXPECT_THAT(places("ab\\P\\pql;abcd"), ElementsAre("ab@-1.8,5", "abcd@-10.2,0"));
    const OdGeExtents2d cornered = layOut("ab\\P\\pql;abcd").box;
    EXPECT_TRUE(cornered.minPoint().isEqualTo({-10 * pitch, 0}) && cornered.maxPoint().isEqualTo({0, 8}));
}

TEST_F(MTextLayout, StacksFractionsAndTolerances)
{
    EXPECT_THAT(places("\\A1;a\\S1/234;"), ElementsAre("a@-0.2,-5", "1@1.93,-3", "234@0.93,-7"));
    EXPECT_THAT(places("\\S10.5~.0.25;"), ElementsAre("10.5@0.13,-3", "0.25@1.13,-7"));
    EXPECT_EQ(layOut("\\S1/2;\\S1#2;\\S1^2;").bars.size(), 2u);
    // The bar of a fraction lies halfway between its parts and reaches across the stack.
    const auto bars = layOut("\\S1/234;").bars;
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_TRUE(bars[0].from.isEqualTo({0, -3.5}));
    EXPECT_TRUE(bars[0].to.isEqualTo({3 * pitch + 0.5, -3.5}));
}

TEST(MTextLayoutRules, RaiseLinesForInkAboveCapitalsAndStartThemWithInk)
{
    OdMTextFrame frame;
    frame.style.setFont("Liberation Sans", false, false, 0, 34);
    frame.style.setTextSize(2);
    const double accented = textExtentsBox(frame.style, "\\U+00C5").ink.maxPoint().y;
    ASSERT_GT(accented, 2.1);

    // Capitals alone hang a text height below the top; a ring above one lowers the line by as much as it rises.
    const OdMTextLayout plain = layOutMText("HEH\\PHEH", frame);
    EXPECT_DOUBLE_EQ(plain.fragments[0].position.y, -2);
    EXPECT_DOUBLE_EQ(plain.fragments[1].position.y, -2 - 2 * 5.0 / 3);
    const OdMTextLayout raised = layOutMText("H\\U+00C5H\\PHEH", frame);
    EXPECT_DOUBLE_EQ(raised.fragments[0].position.y, -accented);
    EXPECT_DOUBLE_EQ(raised.fragments[1].position.y - raised.fragments[0].position.y, -(accented * 2 / 3 + 2));
    EXPECT_DOUBLE_EQ(raised.box.maxPoint().y, 0);

    // Each line, wrapped or not, begins with the ink of its first glyph; a tab or a stack first moves nothing.
    frame.width = textExtentsBox(frame.style, "Wolf Wo").advance.x;
    const OdMTextLayout wrapped = layOutMText("Wolf Wolf", frame);
    ASSERT_EQ(wrapped.fragments.size(), 2u);
    for (const auto& fragment : wrapped.fragments)
        EXPECT_NEAR(fragment.position.x + textExtentsBox(frame.style, "W").ink.minPoint().x, 0, 1e-12);
    EXPECT_DOUBLE_EQ(layOutMText("^IW", frame).fragments[0].position.x, 4 * 2);
}

TEST_F(MTextLayout, FlowsThroughColumns)
{
    frame.width = 4 * pitch;
    EXPECT_THAT(places("a\\Nb"), ElementsAre("a@-0.2,-3", "b@-0.2,-8"));
    frame.columns = {.gutter = pitch, .heights = {9}, .count = 3};
    EXPECT_THAT(places("a\\Pb\\Pc\\Nd\\Pe\\Pf"),
                ElementsAre("a@-0.2,-3", "b@-0.2,-8", "c@4.8,-3", "d@9.8,-3", "e@9.8,-8", "f@9.8,-13"));
    // Without heights a column takes all that no column break sends on.
    frame.columns = {.gutter = pitch, .count = 2};
    EXPECT_THAT(places("a\\Pb\\Pc\\Nd"), ElementsAre("a@-0.2,-3", "b@-0.2,-8", "c@-0.2,-13", "d@4.8,-3"));
    // The room before a paragraph lies at the top of the column it begins, and a wrapped line has none.
    EXPECT_THAT(places("a\\N\\pb1;b"), ElementsAre("a@-0.2,-3", "b@4.8,-6"));
    frame.columns = {.gutter = pitch, .heights = {4}, .count = 2};
    EXPECT_THAT(places("\\pb1;ab cd"), ElementsAre("ab@-0.2,-6", "cd@4.8,-3"));
}

TEST(MTextColumns, SendTextOnWhereAColumnIsFullUpToTheLastWhichTakesAllThatIsLeft)
{
    const OdMTextFrame::Columns columns = {.heights = {9, 4}, .count = 3};
    const struct {
        std::size_t used;
        double depth;
        bool overflows;
    } cases[] = {{0, 100, false}, {1, 9, false}, {1, 9.5, true}, {2, 4.5, true}, {2, 3, false}, {3, 100, false}};
    for (const auto& each : cases)
        EXPECT_EQ(columns.overflows(each.used, each.depth), each.overflows) << each.used << " at " << each.depth;
}

TEST_F(MTextLayout, SetsVerticalLinesFromLeftToRight)
{
    frame.style.setFileName("simplex.shx");
    frame.style.setVertical(true);
    const auto fragments = layOut("first\\Psecond").fragments;
    ASSERT_EQ(fragments.size(), 2u);
    EXPECT_TRUE(fragments[0].position.isEqualTo({1.5, 0}));
    EXPECT_TRUE(fragments[1].position.isEqualTo({6.5, 0}));
}

TEST(MTextCodes, ScaleOnlyWhatIsInDrawingUnits)
{
    EXPECT_EQ(scaledMText(R"(\H2;a\H2x;\\H3;\pi-1,sm1.5,b1,a0.5,qc,t2,D.4;)", 2).toStdString(),
              R"(\H4;a\H2x;\\H3;\pi-2,sm1.5,b1,a0.5,qc,t4,D.8;)");
    EXPECT_EQ(scaledMText(R"(\pxi1;a\P\pi2;)", 2).toStdString(), R"(\pxi1;a\P\pi2;)");
}

TEST_F(MTextLayout, BeginsWhatFollowsAStackWhereItsWiderPartEnds)
{
    // A stack is a sixth of a text height wider than the wider of its parts, or than both side by side in a diagonal
    // fraction; the lower part of a decimal stack moves right until the separators stand one above the other.
    const std::pair<OdString, std::string> cases[] = {
        {"\\S123/4;b", "b@3.27,-7"}, {"\\S1/234;b", "b@3.27,-7"},      {"\\S12^3;b", "b@2.27,-7"},
        {"\\S1#234;b", "b@4.27,-6"}, {"\\S10.5~.0.25;b", "b@5.27,-7"},
    };
    for (const auto& [contents, after] : cases)
        EXPECT_EQ(places(contents).back(), after) << qPrintable(contents);
}

TEST_F(MTextLayout, BreaksAfterAnIdeographThatLettersFollowWithoutABlank)
{
    const QString ideograph = QString::fromUtf16(u"\u6F22");
    frame.width = textExtentsBox(frame.style, "x" + ideograph + "ab").advance.x;
    const auto fragments = layOut("x" + ideograph + "abc").fragments;
    ASSERT_EQ(fragments.size(), 2u);
    EXPECT_EQ(fragments[0].text, "x" + ideograph);
    EXPECT_EQ(fragments[1].text, "abc");
    EXPECT_LT(fragments[1].position.y, fragments[0].position.y);
}

TEST_F(MTextLayout, KeepsAListsLabelWithItsTabAndSetsAWordThatDoesNotFitAfterThemAtTheMargin)
{
    // After any other text the line breaks before the tab, which then begins the next line.
    frame.width = 6 * pitch;
    const std::pair<OdString, std::string> cases[] = {
        {"1.\tabcdef", "abcdef@-0.2,-8"},
        {"\\U+2022\tabcdef", "abcdef@-0.2,-8"},
        {"1a.\tabcdef", "abcdef@6.4,-8"},
        // The editor reads a label only where no code or group divides it from its tab.
        {"{\\C1;1.}\tabcdef", "abcdef@6.4,-8"},
    };
    for (const auto& [contents, word] : cases)
        EXPECT_EQ(places(contents).back(), word) << qPrintable(contents);
}

TEST_F(MTextLayout, CountsTheRoomBeforeTheFirstParagraphAsPartOfTheNote)
{
    const OdMTextLayout layout = layOut("\\pb1;a");
    ASSERT_EQ(layout.fragments.size(), 1u);
    EXPECT_DOUBLE_EQ(layout.fragments[0].position.y, -6);
    EXPECT_DOUBLE_EQ(layout.box.maxPoint().y, 0);
    EXPECT_DOUBLE_EQ(layout.box.minPoint().y, -6);
    EXPECT_EQ(layout.columns.at(0).maxPoint().y, layout.box.maxPoint().y);
}

TEST_F(MTextLayout, LooksAlikeAtEveryScale)
{
    // A note in metres is a note in millimetres made smaller: no length in its layout may depend on the unit.
    frame.width = 10 * pitch;
    frame.attachment = {0.5, 1};
    const OdString contents[] = {
        R"(\pqc;ab\Pabcd)",
        R"(\pqr;one two three four five)",
        R"(\pqj;aa bb ccccc d ee)",
        R"(\pqd;abcd)",
        "\\pt" + columns(2) + ",c" + columns(10) + ",r" + columns(15) + ";\ta\tbb\tccc",
        "\\pi" + columns(-3) + ",l" + columns(3) + ";1.\tabc def ghi",
        R"(\pxl2,r1;one two three four)",
        R"(a\A1;\S1/2;\H2;b\Pc\P\pb1,a0.5;d\P\Oe)",
        R"(\pqr;\S10.5~.0.25;)",
    };
    for (const double factor : {1.0 / 64, 64.0}) {
        OdMTextFrame scaled = frame;
        scaled.style.setTextSize(frame.style.textSize() * factor);
        scaled.width = frame.width * factor;
        const double tolerance = 1e-9 * factor;
        const auto near = [&](const OdGePoint2d& actual, const OdGePoint2d& expected) {
            return actual.distanceTo(expected * factor) <= tolerance;
        };
        for (const OdString& each : contents) {
            const OdMTextLayout expected = layOut(each);
            const OdMTextLayout actual = layOutMText(scaledMText(each, factor), scaled);
            ASSERT_EQ(actual.fragments.size(), expected.fragments.size()) << qPrintable(each);
            for (std::size_t index = 0; index < actual.fragments.size(); ++index)
                EXPECT_TRUE(near(actual.fragments[index].position, expected.fragments[index].position))
                    << qPrintable(each) << " at " << factor << ": " << qPrintable(actual.fragments[index].text);
            EXPECT_TRUE(near(actual.box.minPoint(), expected.box.minPoint()) &&
                        near(actual.box.maxPoint(), expected.box.maxPoint()))
                << qPrintable(each) << " at " << factor;
        }
    }
}

TEST_F(MTextLayout, StaysFiniteForHostileText)
{
    const QStringList pieces = {"\\",
                                "{",
                                "}",
                                ";",
                                "\\H",
                                "1e308",
                                "x",
                                "0",
                                "-1",
                                "nan",
                                "\\p",
                                "t",
                                "D",
                                ",",
                                "\\S",
                                "^",
                                "/",
                                "~",
                                "\t",
                                " ",
                                "\\W",
                                "\\T",
                                "\\Q90",
                                "\\f",
                                "|",
                                "\\c",
                                "qd",
                                "qj",
                                "l",
                                "s",
                                "a",
                                "\\N",
                                "%%",
                                "\\U+D800",
                                "999999999999",
                                QString(QChar(0xD800))};
    std::mt19937 random(1);
    frame.width = 10;
    for (int round = 0; round < 2000; ++round) {
        QString contents;
        for (int piece = 0; piece < 30; ++piece)
            contents += pieces[static_cast<int>(random() % pieces.size())];
        const OdMTextLayout layout = layOut(scaledMText(contents, 2));
        ASSERT_TRUE(std::isfinite(layout.box.diagonal().length())) << qPrintable(contents);
        for (const auto& fragment : layout.fragments)
            ASSERT_TRUE(std::isfinite(fragment.position.asVector().length())) << qPrintable(contents);
    }
    for (const char* piece : {"{", "\\H9x;a", "\t", "a ", "\\H", "\\P"})
        EXPECT_TRUE(std::isfinite(layOut(QString(piece).repeated(50000)).box.diagonal().length())) << piece;
}

} // namespace
