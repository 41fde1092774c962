/*
 * Checks the text measurements of OdGiContextForDbDatabase against the text engine, against each
 * other and against a font with known metrics. Each test goes through measure(), which collects
 * the two corners of the ink and the end of the advance from textExtentsBox. The context may
 * answer from a cache, which the cache test clears first through OdGiDefaultContext.
 */
#include "sdk/text/OdGiContextForDbDatabase.h"

#include <gmock/gmock.h>

namespace {

// Arial may be replaced by another font on the machine, so tests with this style compare
// measurements with each other and expect no fixed widths.
OdGiTextStyle arial(double size)
{
    OdGiTextStyle style;
    style.setFont("Arial", false, false, 0, 0);
    style.setTextSize(size);
    return style;
}

struct Measures {
    OdGePoint3d min;
    OdGePoint3d max;
    OdGePoint3d end;
};

// A length of -1 measures the whole text; otherwise only that many characters count, so "abc" with
// 2 measures as "ab".
Measures measure(const OdGiTextStyle& style, const OdString& text, int length = -1,
                 int flags = OdGiDefaultContext::kDecodeCodes)
{
    const OdGiContextForDbDatabase context;
    Measures measures;
    context.textExtentsBox(style, text, length, flags, &measures.min, &measures.max, &measures.end);
    return measures;
}

TEST(TextContext, MeasuresAsTheTextEngineDoes)
{
    const OdGiTextStyle style = arial(2.5);
    const OdGiTextExtents engine = textExtentsBox(style, "Wq");
    const Measures measures = measure(style, "Wq");
    EXPECT_EQ(measures.end, OdGePoint3d(engine.advance.x, engine.advance.y, 0));
    EXPECT_EQ(measures.min, OdGePoint3d(engine.ink.minPoint().x, engine.ink.minPoint().y, 0));
    EXPECT_EQ(measures.max, OdGePoint3d(engine.ink.maxPoint().x, engine.ink.maxPoint().y, 0));
    EXPECT_LT(measures.min.y, 0) << "q reaches below the baseline";
}

TEST(TextContext, AnswersFromItsCacheForEveryLookSeparately)
{
    // After clearing, the first measurement has to be computed, and the second may come from the
    // cache but must be exactly equal.
    OdGiDefaultContext::clearCache();
    OdGiTextStyle style = arial(1);
    const double plain = measure(style, "abc").end.x;
    EXPECT_EQ(measure(style, "abc").end.x, plain);

    // Changes a copy, so each look differs from the cached one in a single property. If the cache
    // overlooked that property, the plain width would come back.
    const auto changed = [&](auto change) {
        OdGiTextStyle other = style;
        change(other);
        return measure(other, "abc").end;
    };
    EXPECT_NEAR(changed([](OdGiTextStyle& each) { each.setTextSize(2); }).x, 2 * plain, 1e-12);
    EXPECT_NEAR(changed([](OdGiTextStyle& each) { each.setXScale(0.5); }).x, plain / 2, 1e-12);
    EXPECT_NEAR(changed([](OdGiTextStyle& each) { each.setTrackingPercent(2); }).x, 2 * plain, 1e-12);
    // Slanting leaves the advance alone, so this cannot tell a stale answer from a right one; the
    // ink compared below can.
    EXPECT_EQ(changed([](OdGiTextStyle& each) { each.setObliquingAngle(0.3); }).x, plain);
    OdGiTextStyle slanted = style;
    slanted.setObliquingAngle(0.3);
    EXPECT_GT(measure(slanted, "l").max.x, measure(style, "l").max.x) << "the ink leans";
}

TEST(TextContext, DecodesCodesUnlessTheTextIsRaw)
{
    const OdGiTextStyle style = arial(1);
    EXPECT_EQ(measure(style, "%%d").end, measure(style, QString(QChar(0x00B0))).end);
    EXPECT_EQ(measure(style, "\\U+00B0").end, measure(style, QString(QChar(0x00B0))).end);
    EXPECT_EQ(measure(style, "%%uab%%u").end, measure(style, "ab").end) << "line switches take no room";
    // Raw text draws the three characters of "%%d" instead of one degree sign, so it is wider.
    EXPECT_GT(measure(style, "%%d", -1, OdGiDefaultContext::kRawText).end.x, measure(style, "%%d").end.x);
    EXPECT_EQ(measure(style, "abc", 2).end, measure(style, "ab").end);
}

TEST(TextContext, BlankTextHasItsInkAtTheOrigin)
{
    // The engine gives no valid ink box for blanks, but the context has to fill both corners, and
    // uses the origin. The advance stays.
    const Measures blank = measure(arial(1), " ");
    EXPECT_EQ(blank.min, OdGePoint3d::kOrigin);
    EXPECT_EQ(blank.max, OdGePoint3d::kOrigin);
    EXPECT_GT(blank.end.x, 0);
}

} // namespace

namespace {

OdGiTextStyle fixed(double size)
{
    OdGiTextStyle style;
    style.setFont("LU Fixed", false, false, 0, 0);
    style.setTextSize(size);
    return style;
}

TEST(FixedMetricsFont, GivesEveryCharacterTheSameAdvanceAndInk)
{
    // The exact numbers below hold for this font alone, so the test stops here when another one
    // takes its place.
    ASSERT_EQ(fixed(1).getFont()->family(), "LU Fixed") << "the tests' own font is not installed";
    const Measures capital = measure(fixed(2), "H");
    // At size 2 the advance is 0.625 of the text size. The expected values are exact binary
    // fractions, so they are compared without a tolerance.
    EXPECT_EQ(capital.end.x, 1.25);
    EXPECT_EQ(capital.min.x, 0.25);
    EXPECT_EQ(capital.max.x, 1.0);
    EXPECT_EQ(capital.max.y, 2);
    EXPECT_EQ(measure(fixed(2), "Wave q").end.x, 6 * 1.25);
    EXPECT_EQ(measure(fixed(2), "q").min.y, -0.5);
    EXPECT_EQ(measure(fixed(2), "%%d").end.x, 1.25) << "a coded character is one character";
}

} // namespace
