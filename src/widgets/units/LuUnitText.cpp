/*
 * Hands each type to the matching formatter call and adds what the formatter does not keep for
 * angles: the sign and the full turn. Writing puts the minus sign in front of the size, and
 * reading takes a turn off again. parse strips blanks where they carry no meaning and leaves the
 * rest to parseVerbatim. A missing formatter or a result other than kNormal comes out as nullopt.
 */
#include "widgets/units/LuUnitText.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/values/OdUnitsFormatter.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/runtime/OdNumberText.h"

namespace {

constexpr int kExactPrecision = 8;
constexpr int kNoTrailingZeros = 8;

bool isFullTurn(double angle)
{
    return std::abs(angle - kTwoPi) <= LuUnitText::kTolerance;
}

/// The formatter reads "-45" as 315 degrees; this is the turn to take off again. "-0" is still nothing.
double turnLostBySign(const LuUnitText& rules, const QString& text)
{
    double typed = 0;
    rules.formatter->ParseSignedAngle(typed, text, rules.units);
    return typed < 0 ? kTwoPi : 0;
}

} // namespace

LuUnitText LuUnitText::exact() const
{
    LuUnitText exact = *this;
    if (formatter) {
        exact.precision = kExactPrecision;
        // The flag is added to the drawing's setting, so its other bits stay in force.
        exact.zeroSuppression = formatter->database()->get(OdVar::DIMZIN) | kNoTrailingZeros;
    }
    return exact;
}

int LuUnitText::angleUnits() const
{
    // Needs a formatter when the units are left to the drawing; format has checked for one before
    // it calls this.
    return units == CLuUnitsFormatter::kDrawingSetting ? formatter->database()->get(OdVar::AUNITS) : units;
}

std::optional<QString> LuUnitText::format(double value) const
{
    if (!formatter)
        return std::nullopt;

    CLuString text;
    int result = LuResult::kNormal;
    switch (type) {
    case LuUnitType::kDistance:
        result = formatter->FormatDistance(text, units, precision, zeroSuppression, value);
        break;
    case LuUnitType::kDecimal:
        result = formatter->FormatDistance(text, OdUnitsFormatter::kDecimal, precision, zeroSuppression, value);
        break;
    case LuUnitType::kAngle:
        // The size is compared, so minus one turn is caught as well and becomes "-360" in degrees.
        if (isFullTurn(std::abs(value)))
            text = fullTurn(angleUnits(), *formatter->database());
        else
            result = formatter->FormatAngle(text, units, precision, zeroSuppression, totalAngle, std::abs(value));
        // Noise just below zero, such as -1e-12, gets no minus sign.
        if (value < -kTolerance)
            text.prepend(u'-');
        break;
    case LuUnitType::kOrientation:
        if (isFullTurn(value))
            text = fullTurn(angleUnits(), *formatter->database());
        else
            result = formatter->FormatOrientation(text, units, precision, zeroSuppression, value);
        break;
    }
    return result == LuResult::kNormal ? std::optional<QString>(text) : std::nullopt;
}

std::optional<double> LuUnitText::parse(QString text) const
{
    // With fractions the blank must stay, or "1 1/2" would turn into "11/2".
    if (formatter && formatter->database()->get(OdVar::LUNITS) <= OdUnitsFormatter::kEngineering)
        text.remove(u' ');
    const std::optional<double> value = parseVerbatim(text);
    // For "-45" in degrees this is 5.4978 - 6.2832 = -0.7854. An orientation has had its turn
    // taken off in parseVerbatim already.
    return value && type == LuUnitType::kAngle ? *value - turnLostBySign(*this, text) : value;
}

std::optional<double> LuUnitText::parseVerbatim(const QString& text) const
{
    if (!formatter)
        return std::nullopt;

    double value = 0;
    // Starts as an error, so a type without a case reads as nothing.
    int result = LuResult::kError;
    switch (type) {
    case LuUnitType::kDistance:
    case LuUnitType::kDecimal:
        result = formatter->ParseDistance(value, text, type == LuUnitType::kDecimal);
        break;
    case LuUnitType::kAngle:
        result = formatter->ParseAngle(value, text, units, true);
        break;
    case LuUnitType::kOrientation:
        result = formatter->ParseOrientation(value, text, units);
        value -= turnLostBySign(*this, text);
        break;
    }
    return result == LuResult::kNormal ? std::optional(value) : std::nullopt;
}

QString LuUnitText::fullTurn(int angleUnits, const OdDbDatabase& database)
{
    switch (angleUnits) {
    case OdUnitsFormatter::kDegrees:
        return "360";
    case OdUnitsFormatter::kDegMinSec:
        return "360d";
    case OdUnitsFormatter::kGrads:
        return "400g";
    case OdUnitsFormatter::kRadians:
        // With a precision of 2 this gives "6.28r".
        return odDToStr(kTwoPi, 'f', database.get(OdVar::AUPREC)) + u'r';
    case OdUnitsFormatter::kSurveyors:
        return "N 90d E";
    }
    return {};
}
