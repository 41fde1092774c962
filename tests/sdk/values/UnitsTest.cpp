/*
 * Checks that lengths, angles and colours are written as text in each notation and that such text
 * is read back to the value it stands for. Most tests run a table of cases through the formatter
 * or the parser alone; the round trip feeds one into the other with random values. Angles are
 * radians in the calls but degrees in the tables, so `OdGe::toRadians` and `OdGe::toDegrees` sit
 * between them and have a test of their own for exactness.
 */
#include "sdk/database/values/OdUnitsFormatter.h"
#include "sdk/database/values/OdUnitsParser.h"
#include "sdk/geometry/OdGeConstants.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace {

using enum OdUnitsFormatter::LUnits;
using enum OdUnitsFormatter::AUnits;

// One row of the writing tests. `value` is a length, or an angle in degrees, and `zeros` holds the
// bits that say which zeros are dropped or kept.
struct Writing {
    double value;
    int units;
    int precision;
    int zeros;
    const char* text;
};

TEST(Units, WritesLengths)
{
    // Rounding comes before the split into feet and inches: 23.999 becomes 24.00 and so 2'-0.00",
    // never 1'-12.00". A value that rounds to zero loses its minus sign. In fractions the
    // precision is a power of two: at 3 the step is 1/8, and 0.37 * 8 = 2.96 gives 3/8. Dropping
    // trailing zeros must leave 100 and 0 whole.
    const Writing cases[] = {
        {15.5, kScientific, 2, 0, "1.55E+01"},
        {-0.00001, kDecimal, 2, 0, "0.00"},
        {-0.5, kDecimal, 3, 12, "-.5"},
        {100, kDecimal, 2, 8, "100"},
        {0, kDecimal, 2, 12, "0"},
        {15.5, kEngineering, 2, 0, "1'-3.50\""},
        {23.999, kEngineering, 2, 1, "2'-0.00\""},
        {-15.5, kArchitectural, 4, 0, "-1'-3 1/2\""},
        {12.25, kArchitectural, 4, 0, "1'-0 1/4\""},
        {11.999, kArchitectural, 4, 0, "1'"},
        {0.5, kArchitectural, 4, 0, "1/2\""},
        {6, kArchitectural, 4, 2, "0'-6\""},
        {12, kArchitectural, 4, 3, "1'-0\""},
        {0, kArchitectural, 4, 0, "0\""},
        {15.37, kFractional, 3, 0, "15 3/8"},
    };
    for (const auto& [value, units, precision, zeros, text] : cases)
        EXPECT_EQ(OdUnitsFormatter::formatL(value, units, precision, zeros).toStdString(), text);
    // The last argument moves the dash from between feet and inches to between inches and
    // fraction, which leaves no blank in the text.
    EXPECT_EQ(OdUnitsFormatter::formatL(15.5, kArchitectural, 4, 0, 1).toStdString(), "1'3-1/2\"");
    // The decimal mark is given first, then the mark between thousands.
    EXPECT_EQ(OdUnitsFormatter::formatL(1234567.5, kDecimal, 1, 0, 0, ",", ".").toStdString(), "1.234.567,5");
}

TEST(Units, WritesAngles)
{
    // Seconds carry too: 29.99999 degrees is 29d59'59.964", which rounds to 30d0'0". A bearing
    // counts from north or south towards east or west: 200.5 lies 69.5 short of west at 270 -
    // 200.5, hence S 69d30' W. One that rounds onto an axis is the bare letter.
    const Writing cases[] = {
        {-45.5, kDegrees, 2, 0, "-45.50"},
        {45.5, kDegMinSec, 2, 0, "45d30'"},
        {29.99999, kDegMinSec, 4, 0, "30d0'0\""},
        {10.5043, kDegMinSec, 6, 0, "10d30'15.48\""},
        {90, kGrads, 0, 0, "100g"},
        {180, kRadians, 2, 0, "3.14r"},
        {30, kSurveyors, 0, 0, "N 60d E"},
        {200.5, kSurveyors, 2, 0, "S 69d30' W"},
        {359.999, kSurveyors, 0, 0, "E"},
    };
    for (const auto& [degrees, units, precision, zeros, text] : cases)
        EXPECT_EQ(OdUnitsFormatter::formatA(OdGe::toRadians(degrees), units, precision, zeros).toStdString(), text);
}

TEST(Units, ReadsWhatPeopleTypeAndNothingElse)
{
    // The dash has three meanings here. "1-1/2" is a mixed number, 1.5 and not 0.5; "1'-6" joins
    // feet and inches to 18; "5'-2'" subtracts, 60 - 24 = 36. A leading minus covers the whole
    // length, so "-1' 6 1/2"" is -(12 + 6.5).
    const std::pair<const char*, double> lengths[] = {
        {" .5 ", 0.5},          {"1e-2", 0.01},    {"1-1/2", 1.5}, {"1'6", 18},   {"1'-6", 18},
        {"-1' 6 1/2\"", -18.5}, {"5'-2'", 36},     {"5-2", 3},     {"10-4/2", 8}, {"2*3+1", 7},
        {"2*(3 + 1)", 8},       {"1.5/1/2", 0.75}, {"8/2.5", 3.2}, {"1'+6", 18},  {"2*-3", -6},
    };
    // None of the expected values is 0, so a refused text fails here as well.
    for (const auto& [text, value] : lengths)
        EXPECT_DOUBLE_EQ(OdUnitsParser::length(text).value_or(0), value) << text;

    for (const char* text : {"", "-", ".", "1,5", "1 2", "1/0", "1e999", "nan", "2*", "(1", "1x", "1''"})
        EXPECT_FALSE(OdUnitsParser::length(text)) << text;
    // Nesting this deep has to end in a refusal, not in an exhausted stack.
    EXPECT_FALSE(OdUnitsParser::length(QString(100'000, '(')));

    // A bare number takes the notation asked for, so "100" is 100 grads or 90 degrees, while a "d"
    // overrides it. The angle in a bearing is in degrees even here: "n30e" is 90 - 30 = 60, where
    // 30 grads would give 63.
    const std::pair<const char*, double> angles[] = {{"100", 90},  {"45d30'", 45.5}, {"-30D", -30}, {"400/4", 90},
                                                     {"n30e", 60}, {"S 45d W", 225}, {"w", 180}};
    for (const auto& [text, degrees] : angles)
        EXPECT_NEAR(OdUnitsParser::angle(text, kGrads).value_or(0), OdGe::toRadians(degrees), 1e-12) << text;
    // A bearing needs an angle between its two letters, and one that stays within the quarter
    // turn.
    for (const char* text : {"", "d", "N100E", "NE", "45dd"})
        EXPECT_FALSE(OdUnitsParser::angle(text, kDegrees)) << text;
}

// Without arithmetic a text is one number or none: a table's cell keeps "(5)" or "2*3" as the text it was typed.
TEST(Units, ReadsOneNumberAloneWithoutArithmetic)
{
    constexpr OdUnitsParser::LengthSyntax kPlain{.arithmetic = false};
    // Fractions and feet with inches are notation of a single number, not arithmetic, so they are
    // still read.
    const std::pair<const char*, double> numbers[] = {{"-2.5", -2.5}, {"1-1/2", 1.5}, {"3/4", 0.75}, {"1'6", 18}};
    for (const auto& [text, value] : numbers)
        EXPECT_DOUBLE_EQ(OdUnitsParser::length(text, kPlain).value_or(0), value) << text;
    for (const char* text : {"(5)", "-(5)", "2*3", "1+1", "(1/2)"}) {
        EXPECT_FALSE(OdUnitsParser::length(text, kPlain)) << text;
        // Shows that the text is refused for its arithmetic alone and not because it is malformed.
        EXPECT_TRUE(OdUnitsParser::length(text)) << text;
    }
}

TEST(Units, ReadsBackWhatItWritesInEveryNotation)
{
    // The fixed seed makes a failure repeatable.
    std::mt19937 random(1);
    std::uniform_real_distribution<double> anyLength(-40, 40);
    // Stays clear of 0 and of the full turn at 6.2832, where rounding could bring an angle back a
    // whole turn off.
    std::uniform_real_distribution<double> anyAngle(0.001, 6.28);
    for (int round = 0; round < 2000; ++round) {
        const int notation = round % 5;
        // Covers all sixteen combinations of the four zero bits.
        const int zeros = static_cast<int>(random() % 16);
        const int unitMode = static_cast<int>(random() % 2);

        const double length = anyLength(random);
        // At precision 8 the coarsest step is 1/256, so rounding is off by at most half of it,
        // 1/512.
        for (const auto& [precision, tolerance] : {std::pair(8, 1.0 / 512), std::pair(16, 1e-12)}) {
            // The length notations count from 1 and the angle notations from 0, hence the + 1 here
            // only.
            const OdString text = OdUnitsFormatter::formatL(length, notation + 1, precision, zeros, unitMode);
            // The fallback of 1e9 is far from any length drawn, whereas 0 could pass for a short
            // one.
            ASSERT_NEAR(OdUnitsParser::length(text).value_or(1e9), length, tolerance) << text.toStdString();
        }
        const double angle = anyAngle(random);
        const OdString text = OdUnitsFormatter::formatA(angle, notation, 8, zeros, unitMode);
        ASSERT_NEAR(OdUnitsParser::angle(text, notation).value_or(1e9), angle, 1e-8) << text.toStdString();
    }
}

TEST(Units, GiveBackTheDegreesThatWereTypedAndTheRadiansThatWereKept)
{
    // Each of these would come back as its neighbour, 29.999999999999996 for 30, without care.
    for (int whole = -720; whole <= 720; ++whole)
        ASSERT_EQ(OdGe::toDegrees(OdGe::toRadians(whole)), whole);
    std::mt19937 random(1);
    // Whole hundred-millionths of a degree, up to 360 either way. Dividing by 1e8 then gives the
    // double nearest to a number typed with eight decimals.
    std::uniform_int_distribution<std::int64_t> anyPlaces(-36'000'000'000, 36'000'000'000);
    for (int round = 0; round < 100'000; ++round) {
        const double degrees = static_cast<double>(anyPlaces(random)) / 1e8;
        ASSERT_EQ(OdGe::toDegrees(OdGe::toRadians(degrees)), degrees);
    }
    // Radians that a file holds as degrees come back within their last bit.
    std::uniform_real_distribution<double> anyRadians(-20, 20);
    for (int round = 0; round < 100'000; ++round) {
        const double radians = anyRadians(random);
        const double back = OdGe::toRadians(OdGe::toDegrees(radians));
        // Epsilon times the value is at least one last bit of it and less than two.
        ASSERT_LE(std::abs(back - radians), std::abs(radians) * std::numeric_limits<double>::epsilon()) << radians;
    }

    const struct {
        const char* text;
        int units;
        double degrees;
    } typed[] = {
        {"30", kDegrees, 30},           {"0.1", kDegrees, 0.1}, {"30d30'", kDegMinSec, 30.5},
        {"10d0'36\"", kDegrees, 10.01}, {"50g", kDegrees, 45},  {"100", kGrads, 90},
        {"N60dE", kSurveyors, 30},      {"n30e", kDegrees, 60}, {"S 45d W", kDegrees, 225},
        {"N 12.5d W", kDegrees, 102.5},
    };
    // Compared exactly, unlike the angles read above: 10d0'36" must be 10.01 itself and not a
    // neighbour.
    for (const auto& [text, units, degrees] : typed)
        EXPECT_EQ(OdGe::toDegrees(OdUnitsParser::angle(text, units).value_or(0)), degrees) << text;
}

TEST(Units, ReadsColors)
{
    // The default colour, index 0, a plain index and a true colour, whose three parts are written
    // separately.
    for (const OdCmColor color : {OdCmColor(), OdCmColor::fromIndex(0), OdCmColor::fromIndex(42), OdCmColor(1, 2, 255)})
        EXPECT_EQ(OdUnitsParser::color(OdUnitsFormatter::formatColor(color)), color);
    EXPECT_EQ(OdUnitsParser::color("Blue"), OdCmColor::fromIndex(5));
    for (const char* text : {"", "257", "-1", "1,2", "1,2,256", "mauve"})
        EXPECT_FALSE(OdUnitsParser::color(text)) << text;
}

} // namespace
