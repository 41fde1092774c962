/*
 * Puts single OdValue objects through formatting, typed reads and parsing, and compares the result
 * with literal text or numbers. Formatting and parsing are given a null database, so no drawing's
 * settings are handed in. The two directions mirror each other: a format such as "%lu2%pr2%ps[$,]"
 * turns 12.5 into "$12.50", and parsing that text under the same format gives 12.5 back. The
 * fixture swaps Qt's default locale around each test.
 */
#include "sdk/database/fields/OdValue.h"
#include "sdk/database/OdDbDatabase.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <numbers>

namespace {

/// Numbers and dates are shown the same on every machine.
class Value : public testing::Test {
protected:
    // The C locale fixes the decimal point and the English month names, so "December 31, 2020"
    // holds on a machine set to another language.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(Value, ShowsEachTypeInItsFormat)
{
    // Held in radians: pi/2 under "%au0%pr1" must come out as "90.0".
    const OdValue half(std::numbers::pi / 2, OdValue::kAngle);
    // Carries 10:30 as well, though both date formats below show only the day.
    OdValue date(OdDbDate(QDateTime(QDate(2020, 12, 31), QTime(10, 30))));
    const struct {
        OdValue value;
        const char* format;
        const char* shown;
    } cases[] = {
        {OdValue(12.5), "%lu2%pr2%ps[$,]", "$12.50"},
        {OdValue(12.0, OdValue::kPercentage), "%lu2%pr2%ps[,%]", "12.00%"},
        {OdValue(1234.5678), "", "1234.5678"},
        {OdValue(1.5), "%lu2%pr3", "1.500"},
        {OdValue(std::int32_t(42)), "", "42"},
        {OdValue(OdString("plain")), "%tc1", "PLAIN"},
        {half, "%au0%pr1", "90.0"},
        {date, "yyyy-MM-dd", "2020-12-31"},
        {date, "MMMM d, yyyy", "December 31, 2020"},
        {OdValue(OdGePoint3d(1.25, 2, 0)), "%lu2%pr2", "1.25, 2.00, 0.00"},
        {OdValue(OdGePoint2d(1, 2)), "%lu2%pr0", "1, 2"},
        {OdValue(3.0), "%lu2%pr1%tf[{\\fArial|b1;]", "{\\fArial|b1;3.0}"},
        {OdValue(), "%lu2", ""},
    };
    for (const auto& [value, format, shown] : cases) {
        SCOPED_TRACE(format);
        EXPECT_EQ(value.format(format, OdValue::kFormatOptionNone, nullptr), shown);
    }
}

TEST_F(Value, ForEditingGivesEveryDigitAndNoDecoration)
{
    // "%pr0" would round and "%ps" would add a dollar sign; for editing both are passed over, so
    // no digit is lost when the text is typed back.
    EXPECT_EQ(OdValue(1234567.5).format("%lu2%pr0%ps[$,]", OdValue::kForEditing, nullptr), "1234567.5");
    EXPECT_EQ(OdValue(OdString("a")).format({}, OdValue::kForExpression, nullptr), "\"a\"");
    // Only the "%tf" wrapper is dropped here; "%pr1" still applies and gives "3.0".
    EXPECT_EQ(OdValue(3.0).format("%lu2%pr1%tf[{\\C1;]", OdValue::kIgnoreMtextFormat, nullptr), "3.0");
}

TEST_F(Value, ReadsAreTypedAndFailOnAnotherType)
{
    const OdValue number(2.5);
    double real = 0;
    // 7 and "kept" are marks: a read of the wrong type must return false and leave its target
    // untouched.
    std::int32_t whole = 7;
    OdString text = "kept";
    EXPECT_TRUE(number.get(real));
    EXPECT_DOUBLE_EQ(real, 2.5);
    EXPECT_FALSE(number.get(whole));
    EXPECT_FALSE(number.get(text));
    EXPECT_EQ(whole, 7);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(number.dataType(), OdValue::kDouble);
    EXPECT_EQ(OdValue().dataType(), OdValue::kUnknown);
    // An unset date still has the date type, while an OdValue built from nothing is kUnknown.
    EXPECT_EQ(OdValue(OdDbDate()).dataType(), OdValue::kDate);
}

TEST_F(Value, ParsesTextByTypeAndRefusesWhatIsNotWhollyOfIt)
{
    OdValue value;
    value.setFormat("%lu2%pr2%ps[$,]");
    ASSERT_TRUE(value.parse("$12.50", OdValue::kDouble, OdValue::kCurrency, nullptr));
    double real = 0;
    EXPECT_TRUE(value.get(real));
    EXPECT_DOUBLE_EQ(real, 12.5);
    EXPECT_EQ(value.unitType(), OdValue::kCurrency);
    EXPECT_EQ(value.getFormat(), "%lu2%pr2%ps[$,]");

    // A refused parse must leave the old value in place, so 12.5 is read again after both
    // attempts.
    EXPECT_FALSE(value.parse("12.5x", OdValue::kDouble, OdValue::kUnitless, nullptr));
    EXPECT_FALSE(value.parse("1.5", OdValue::kLong, OdValue::kUnitless, nullptr));
    EXPECT_TRUE(value.get(real));
    EXPECT_DOUBLE_EQ(real, 12.5);

    OdValue point;
    ASSERT_TRUE(point.parse("1,2,3", OdValue::k3dPoint, OdValue::kUnitless, nullptr));
    OdGePoint3d read;
    EXPECT_TRUE(point.get(read));
    EXPECT_EQ(read, OdGePoint3d(1, 2, 3));
    // Three coordinates suit k3dPoint but are too many for kPoint.
    EXPECT_FALSE(point.parse("1,2,3", OdValue::kPoint, OdValue::kUnitless, nullptr));

    OdValue angle;
    ASSERT_TRUE(angle.parse("90d", OdValue::kDouble, OdValue::kAngle, nullptr));
    EXPECT_TRUE(angle.get(real));
    EXPECT_NEAR(real, std::numbers::pi / 2, 1e-12);

    OdValue date;
    date.setFormat("yyyy-MM-dd");
    ASSERT_TRUE(date.parse("2020-12-31", OdValue::kDate, OdValue::kUnitless, nullptr));
    OdDbDate day;
    EXPECT_TRUE(date.get(day));
    EXPECT_EQ(day.julianDay(), 2459215);

    OdValue general;
    // Under kGeneral the text decides the type: "12" becomes a kLong, and "words" then turns the
    // same value into a kString.
    ASSERT_TRUE(general.parse("12", OdValue::kGeneral, OdValue::kUnitless, nullptr));
    EXPECT_EQ(general.dataType(), OdValue::kLong);
    ASSERT_TRUE(general.parse("words", OdValue::kGeneral, OdValue::kUnitless, nullptr));
    EXPECT_EQ(general.dataType(), OdValue::kString);
}

} // namespace
