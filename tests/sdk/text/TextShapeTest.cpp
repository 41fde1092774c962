/*
 * Checks how a font is found for a style and how text becomes placed glyphs, extents and lines.
 * The font tests resolve typefaces and file names to installed families, with substitutes that are
 * chosen for the whole program and so have to be taken back. The shape tests compare shapeText,
 * which places the glyphs, with textExtentsBox, which only measures, and check the decoding of
 * special characters through both.
 */
#include "sdk/text/OdFontSubstitutes.h"
#include "sdk/text/OdFontSubstitution.h"
#include "sdk/text/OdGiTextShape.h"
#include "sdk/text/OdTextCodes.h"

#include <QScopeGuard>

#include <gmock/gmock.h>

#include <future>

namespace {

OdGiTextStyle arial(double size = 1)
{
    OdGiTextStyle style;
    style.setFont("Arial", false, false, 0, 0);
    style.setTextSize(size);
    return style;
}

// The glyphs are compared by address, so two texts match only if each place holds the same OdGlyph
// object. This relies on a font handing out one object per character, however often it is asked.
std::vector<const OdGlyph*> glyphsOf(const OdString& text, bool raw)
{
    std::vector<const OdGlyph*> glyphs;
    for (const auto& placed : shapeText(arial(), text, raw).glyphs)
        glyphs.push_back(placed.glyph);
    return glyphs;
}

TEST(Fonts, AreSubstitutedWhileTheStyleKeepsItsName)
{
    // The typeface decides when there is one, so "whatever.ttf" has no effect. Otherwise the file
    // name counts, without its folder and in any case, and a name ending in ".shx" or without an
    // extension means a shape font.
    const struct {
        const char* typeface;
        const char* file;
        const char* family;
        bool isShx;
    } cases[] = {
        {"Arial", "", "Liberation Sans", false},
        {"Times New Roman", "whatever.ttf", "Liberation Serif", false},
        {"", "C:\\Fonts\\COURBD.TTF", "Liberation Mono", false},
        {"", "DejaVuSans-Bold.ttf", "DejaVu Sans", false},
        {"No Such Font", "", "osifont", false},
        {"", "simplex.shx", "osifont", true},
        {"", "txt", "osifont", true},
    };
    for (const auto& each : cases) {
        OdTtfDescriptor description(each.typeface, false, false, 0, 0);
        description.setFileName(each.file);
        OdGiTextStyle style;
        style.setTtfDescriptor(description);
        style.loadStyleRec(nullptr);
        // A machine may have the real font.
        EXPECT_THAT(style.getFont()->family().toStdString(), testing::AnyOf(each.family, each.typeface, "Courier New"));
        EXPECT_EQ(style.getFont()->isShxFont(), each.isShx) << each.file;
        // Only the loaded font is substituted; the descriptor must stay as it was set, or the
        // drawing would lose the name of its font.
        EXPECT_EQ(style.ttfDescriptor(), description);
    }
}

OdInstalledFont installedFor(const char* typeface, const char* file, bool bold = false)
{
    OdTtfDescriptor description(typeface, bold, false, 0, 0);
    description.setFileName(file);
    return installedFontFor(description);
}

TEST(Fonts, AreInstalledWhenTheirFamilyOrTheFamilyOfTheirFileIs)
{
    // A known replacement counts as installed, as for Arial, but the general fallback does not:
    // "No Such Font" is drawn with osifont and still counts as missing. So does a shape font.
    const struct {
        const char* typeface;
        const char* file;
        bool installed;
    } cases[] = {
        {"Arial", "", true},
        {"Liberation Serif", "", true},
        {"", "DejaVuSans-Bold.ttf", true},
        {"", "C:\\Fonts\\COURBD.TTF", true},
        {"No Such Font", "", false},
        {"", "nosuchfont.ttf", false},
        {"", "simplex.shx", false},
    };
    for (const auto& each : cases) {
        OdTtfDescriptor description(each.typeface, false, false, 0, 0);
        description.setFileName(each.file);
        EXPECT_EQ(odIsFontInstalled(description), each.installed) << each.typeface << each.file;
    }
}

TEST(Fonts, KnowTheShapeFontsOfToleranceSymbols)
{
    // The file name has to match as a whole, without regard to case or folder: "gdtx.shx" only
    // begins like a symbol font and stays an ordinary shape font.
    const std::pair<const char*, OdInstalledFont::Role> cases[] = {
        {"gdt.shx", OdInstalledFont::kToleranceSymbols},
        {"C:\\Fonts\\AMGDT.SHX", OdInstalledFont::kToleranceSymbols},
        {"simplex.shx", OdInstalledFont::kShapeFont},
        {"gdtx.shx", OdInstalledFont::kShapeFont},
    };
    for (const auto& [file, role] : cases) {
        const OdInstalledFont font = installedFor("", file);
        // Both roles get the same family, so only the role tells the symbols from ordinary shapes.
        EXPECT_EQ(font.family.toStdString(), "osifont") << file;
        EXPECT_EQ(font.role, role) << file;
    }
}

TEST(Fonts, TakeTheSubstituteChosenForAMissingFontUntilTheChoiceIsForgotten)
{
    // The first two are missing, one by typeface and one by file. Arial is there to show that a
    // choice for an installed font has no effect.
    const char* const missing[] = {"Missing Sans", "C:\\Fonts\\lost.ttf", "Arial"};
    // The choice lasts as long as the program: take it back, whatever the test finds.
    const auto forget = qScopeGuard([&] {
        // An empty substitute removes the choice. Without this, later tests in the same process
        // would still find the substitutes.
        for (const char* name : missing)
            odSetFontSubstitute(name, {});
    });
    odSetFontSubstitute(missing[0], "Liberation Serif");
    odSetFontSubstitute(missing[1], "romans.shx");
    odSetFontSubstitute(missing[2], "Liberation Mono");

    // A substitute family keeps the style that the drawing asks for, and a name is matched as typefaces are.
    const OdInstalledFont serif = installedFor("missing-sans", "", true);
    EXPECT_EQ(serif.family.toStdString(), "Liberation Serif");
    EXPECT_TRUE(serif.bold);
    EXPECT_EQ(serif.role, OdInstalledFont::kOutlineFont);
    // The choice was made for a full path but is found by the bare file name. Its substitute is a
    // shape font, which changes the role as well as the family.
    const OdInstalledFont shapes = installedFor("", "lost.ttf");
    EXPECT_EQ(shapes.family.toStdString(), "osifont");
    EXPECT_EQ(shapes.role, OdInstalledFont::kShapeFont);
    EXPECT_THAT(installedFor("Arial", "").family.toStdString(), testing::AnyOf("Liberation Sans", "Arial"))
        << "an installed font is never replaced";
    // A choice holds for its own name only, so another missing font still gets the general
    // fallback.
    EXPECT_EQ(installedFor("Other Missing Sans", "").family.toStdString(), "osifont");

    odSetFontSubstitute(missing[0], {});
    EXPECT_EQ(installedFor("Missing Sans", "").family.toStdString(), "osifont");
}

TEST(Fonts, BorrowMissingCharactersAndShowAQuestionMarkAsALastResort)
{
    // The style is a temporary that ends with this line, so the reference relies on the font
    // living longer than the style that asked for it.
    const OdFont& font = *arial().getFont();
    constexpr char32_t kAngle = U'\u2220';
    constexpr char32_t kUnassigned = 0x4FFF0;
    EXPECT_TRUE(font.hasCharacter('A'));
    // hasCharacter answers for the font's own characters only. It stays false for the angle sign
    // although glyph() returns an outline for it.
    EXPECT_FALSE(font.hasCharacter(kAngle));
    EXPECT_FALSE(font.glyph(kAngle).contours.empty());
    // Contours that differ from those of "?" show that the angle sign was really borrowed and did
    // not end in the last resort.
    EXPECT_NE(font.glyph(kAngle).contours, font.glyph('?').contours);
    EXPECT_EQ(font.glyph(kUnassigned).contours, font.glyph('?').contours);
}

TEST(Fonts, ServeSeveralThreadsAtOnce)
{
    // Each call builds its own style, so the threads share only what the text engine itself keeps,
    // such as loaded fonts and glyphs.
    const auto measure = [] {
        OdGiTextStyle style;
        style.setFont("Courier New", true, true, 0, 0);
        return textExtentsBox(style, "The quick brown fox \\U+2220").advance.x;
    };
    std::vector<std::future<double>> results;
    // The launch policy is needed: by default std::async may put the work off until get(), and
    // then nothing would run at the same time.
    for (int thread = 0; thread < 4; ++thread)
        results.push_back(std::async(std::launch::async, measure));
    for (auto& result : results)
        EXPECT_EQ(result.get(), measure());
}

TEST(TextShape, HasCapitalsAsHighAsTheTextSize)
{
    // The default style is tested too, since the rule must hold without a font having been set.
    for (OdGiTextStyle style : {arial(), OdGiTextStyle()}) {
        style.setTextSize(2.5);
        const OdGeExtents2d ink = textExtentsBox(style, "H").ink;
        // The foot of the letter may miss the baseline slightly, but its top must meet the text
        // size almost exactly, as that is what the size means.
        EXPECT_NEAR(ink.minPoint().y, 0, 0.02);
        EXPECT_NEAR(ink.maxPoint().y, 2.5, 1e-9);
    }
    // Blanks leave the ink box invalid, so callers must check it before they read its corners; the
    // advance still counts them.
    EXPECT_FALSE(textExtentsBox(arial(), "  ").ink.isValidExtents());
    EXPECT_GT(textExtentsBox(arial(), "  ").advance.x, 0);
}

TEST(TextShape, IsDrawnExactlyWhereItIsMeasuredInEveryStyle)
{
    // Each bit of the number switches one property, which covers all 32 combinations: 13 = 8 + 4 +
    // 1 is slanted, vertical and backward.
    for (int options = 0; options < 32; ++options) {
        OdGiTextStyle style;
        style.setTextSize(3);
        style.setBackward(options & 1);
        style.setUpsideDown(options & 2);
        style.setVertical(options & 4);
        style.setObliquingAngle(options & 8 ? 0.3 : 0);
        style.setXScale(options & 16 ? 0.6 : 1);

        OdGeExtents2d drawn;
        const OdGiTextShape shape = shapeText(style, "Typo %%c7");
        for (const OdGiTextShape::PlacedGlyph& placed : shape.glyphs) {
            for (const auto& contour : placed.glyph->contours) {
                for (const OdGePoint2d& point : contour)
                    drawn.addPoint(shape.placementOf(placed) * point);
            }
        }
        const OdGiTextExtents measured = textExtentsBox(style, "Typo %%c7");
        // Each box containing the other means that they are equal. The number in the message tells
        // which switches were on.
        EXPECT_TRUE(drawn.contains(measured.ink) && measured.ink.contains(drawn)) << options;
        // Vertical text runs down, or up when upside down, and backward does not matter to it.
        // Horizontal text runs right, or left when backward, and upside down does not matter.
        const OdGeVector2d way = style.isVertical() ? OdGeVector2d(0, style.isUpsideDown() ? 1 : -1)
                                                    : OdGeVector2d(style.isBackward() ? -1 : 1, 0);
        EXPECT_TRUE(measured.advance.isCodirectionalTo(way)) << options;
    }
}

TEST(TextShape, WidensWithWidthFactorAndTracking)
{
    OdGiTextStyle style = arial();
    const OdGiTextExtents normal = textExtentsBox(style, "H");
    style.setTrackingPercent(2);
    // Tracking widens the step to the next character and not the letter, so the ink of a single
    // letter stays the same.
    EXPECT_EQ(textExtentsBox(style, "H").ink, normal.ink);
    style.setXScale(3);
    // Tracking and width factor multiply: 2 * 3 = 6 times the normal advance.
    EXPECT_NEAR(textExtentsBox(style, "H").advance.x, 6 * normal.advance.x, 1e-12);
}

TEST(TextShape, DecodesSpecialCharactersUnlessRaw)
{
    // What is no complete code stays as written: "%%1" lacks digits, and so does "\U+12". "%%065"
    // is a decimal character number, and the surrogates D835 and DC00 join to 1D400.
    const std::pair<OdString, OdString> cases[] = {
        {"%%c%%D%%p", "⌀°±"},
        {"5%%%", "5%"},
        {"%%065", "A"},
        {"\\U+00e4", "ä"},
        {"%%ua%%U%%k", "a"},
        {"%%", "%%"},
        {"%%x %%1", "%%x %%1"},
        {"\\U+12", "\\U+12"},
        {"\\U+D835\\U+DC00", "𝐀"},
        // A single "%" right before an escape, written either way.
        {"50%\\U+0041", "50%A"},
        {"50%\\u+0041", "50%A"},
    };
    for (const auto& [coded, characters] : cases) {
        EXPECT_EQ(glyphsOf(coded, false), glyphsOf(characters, true)) << qPrintable(coded);
        // Escaping must undo decoding: the escaped text, once decoded, draws the very characters
        // of the coded text, percent signs and backslashes included.
        EXPECT_EQ(glyphsOf(OdTextCodes::escaped(coded), false), glyphsOf(coded, true)) << qPrintable(coded);
    }
}

TEST(TextShape, DrawsLinesOverTheSwitchedStretches)
{
    // Positions are counted in widths of the measured letter, so they hold in whatever font stands
    // in for Arial.
    const double letter = textExtentsBox(arial(10), "H").advance.x;
    const auto lines = shapeText(arial(10), "H%%uH%%oH%%uH").lines;
    ASSERT_EQ(lines.size(), 2u);
    // The underline is switched on after one letter and off after three, a fifth of the text size
    // below the baseline.
    EXPECT_TRUE(lines[0][0].isEqualTo({letter, -2}) && lines[0][1].isEqualTo({3 * letter, -2}));
    // The overline starts after two letters and is never switched off, so it ends with the text,
    // after four.
    EXPECT_TRUE(lines[1][0].isEqualTo({2 * letter, 12}) && lines[1][1].isEqualTo({4 * letter, 12}));
}

} // namespace
