#include "sdk/database/values/OdUnitsFormatter.h"

#include "sdk/geometry/OdGeConstants.h"
#include "sdk/runtime/OdNumberText.h"

#include <algorithm>
#include <numeric>

namespace {

using enum OdUnitsFormatter::ZeroSuppression;

constexpr int kMostDecimals = 16;
constexpr int kMostHalvings = 8;
constexpr int kInchesPerFoot = 12;
constexpr int kFeetAndInchesMask = 3;
/// Beyond this a double has no digits left for inches or minutes.
constexpr double kLargestCompound = 1e15;

struct Style {
    int precision;
    int zeros;
    bool typed;
    QString decimalSeparator;
    QString thousandsSeparator;
};

QString whole(double value)
{
    return QString::number(value, 'f', 0);
}

/// Applies the style's zero suppression and separators to a number in fixed notation.
QString styled(const QString& digits, const Style& style)
{
    QString integer = digits.section(u'.', 0, 0);
    OdString decimals = digits.section(u'.', 1);
    if (style.zeros & kNoTrailingZeros)
        decimals.trimRight(QStringLiteral("0"));
    if ((style.zeros & kNoLeadingZero) && integer == u"0" && !decimals.isEmpty())
        integer.clear();
    for (int position = integer.size() - 3; position > 0; position -= 3)
        integer.insert(position, style.thousandsSeparator);
    if (decimals.isEmpty())
        return integer;
    return integer + (style.decimalSeparator.isEmpty() ? QStringLiteral(".") : style.decimalSeparator) + decimals;
}

QString decimal(double magnitude, const Style& style)
{
    return styled(odDToStr(magnitude, 'f', style.precision), style);
}

QString scientific(double magnitude, const Style& style)
{
    const QString text = odDToStr(magnitude, 'E', style.precision);
    return styled(text.section(u'E', 0, 0), style) + u'E' + text.section(u'E', 1);
}

double rounded(double magnitude, double stepsPerUnit)
{
    return std::round(magnitude * stepsPerUnit) / stepsPerUnit;
}

QString fractional(double magnitude, const Style& style, bool withZeroUnits = false)
{
    const int steps = 1 << style.precision;
    double units = 0;
    const int numerator = static_cast<int>(std::modf(rounded(magnitude, steps), &units) * steps);
    if (numerator == 0)
        return whole(units);

    const int common = std::gcd(numerator, steps);
    const QString fraction = QStringLiteral("%1/%2").arg(numerator / common).arg(steps / common);
    if (units == 0 && !withZeroUnits)
        return fraction;
    return whole(units) + (style.typed ? u'-' : u' ') + fraction;
}

QString feetAndInches(double magnitude, const Style& style, bool withFraction)
{
    // Rounding comes first, so that 11.999 inches become a foot and not 12 inches.
    const double total = rounded(magnitude, std::pow(withFraction ? 2 : 10, style.precision));
    const double inches = std::fmod(total, kInchesPerFoot);
    const double feet = (total - inches) / kInchesPerFoot;

    const int zeros = style.zeros & kFeetAndInchesMask;
    const bool showsFeet = feet > 0 || zeros == kZeroFeetAndInches || zeros == kZeroFeetOnly;
    const bool showsInches = inches > 0 || !showsFeet || zeros == kZeroFeetAndInches || zeros == kZeroInchesOnly;

    QString text = showsFeet ? whole(feet) + u'\'' : QString();
    if (showsFeet && showsInches && !style.typed)
        text += u'-';
    if (showsInches)
        text += (withFraction ? fractional(inches, style, showsFeet) : decimal(inches, style)) + u'"';
    return text;
}

QString length(double magnitude, int units, const Style& style)
{
    const bool inFractions = style.precision <= kMostHalvings;
    if (units == OdUnitsFormatter::kScientific)
        return scientific(magnitude, style);
    if (magnitude > kLargestCompound)
        return decimal(magnitude, style);
    if (units == OdUnitsFormatter::kEngineering || units == OdUnitsFormatter::kArchitectural)
        return feetAndInches(magnitude, style, units == OdUnitsFormatter::kArchitectural && inFractions);
    if (units == OdUnitsFormatter::kFractional && inFractions)
        return fractional(magnitude, style);
    return decimal(magnitude, style);
}

/// The steps into which a precision divides a degree.
double stepsPerDegree(int precision)
{
    return precision == 0 ? 1 : precision <= 2 ? 60 : 3600 * std::pow(10, std::max(precision - 4, 0));
}

QString degreesMinutesSeconds(double degrees, Style style)
{
    const double perDegree = stepsPerDegree(style.precision);
    const double steps = std::round(degrees * perDegree);
    const double beyondDegrees = std::fmod(steps, perDegree);
    QString text = whole((steps - beyondDegrees) / perDegree) + u'd';
    if (style.precision == 0)
        return text;

    const double perMinute = perDegree / 60;
    const double beyondMinutes = std::fmod(beyondDegrees, perMinute);
    text += whole((beyondDegrees - beyondMinutes) / perMinute) + u'\'';
    if (style.precision <= 2)
        return text;

    style.precision = std::max(style.precision - 4, 0);
    return text + decimal(beyondMinutes / perMinute * 60, style) + u'"';
}

QString bearing(double radians, const Style& style)
{
    const double exact = OdGe::toDegrees(OdGe::normalizeAngle(radians));
    const double degrees = std::fmod(rounded(exact, stepsPerDegree(style.precision)), 360);
    if (std::fmod(degrees, 90) == 0)
        return QString(QLatin1Char("ENWS"[static_cast<int>(degrees / 90)]));

    const bool north = degrees < 180;
    const bool east = degrees < 90 || degrees > 270;
    const QStringList parts{north ? "N" : "S", degreesMinutesSeconds(std::abs(degrees - (north ? 90 : 270)), style),
                            east ? "E" : "W"};
    return parts.join(style.typed ? "" : " ");
}

QString angle(double magnitude, int units, const Style& style)
{
    switch (units) {
    case OdUnitsFormatter::kDegMinSec:
        return degreesMinutesSeconds(OdGe::toDegrees(magnitude), style);
    case OdUnitsFormatter::kGrads:
        return decimal(magnitude / kPi * 200, style) + u'g';
    case OdUnitsFormatter::kRadians:
        return decimal(magnitude, style) + u'r';
    default:
        return decimal(OdGe::toDegrees(magnitude), style);
    }
}

/// What rounds to zero has no sign.
OdString withSign(double value, const QString& magnitude)
{
    const auto counts = [](QChar character) { return character >= u'1' && character <= u'9'; };
    return value < 0 && std::any_of(magnitude.begin(), magnitude.end(), counts) ? u'-' + magnitude : magnitude;
}

} // namespace

OdString OdUnitsFormatter::formatL(double value, int units, int precision, int zeroSuppression, int unitMode,
                                   const OdString& decimalSeparator, const OdString& thousandsSeparator)
{
    if (!std::isfinite(value))
        return odDToStr(value);
    const Style style{std::clamp(precision, 0, kMostDecimals), zeroSuppression, unitMode != 0, decimalSeparator,
                      thousandsSeparator};
    return withSign(value, length(std::abs(value), units, style));
}

OdString OdUnitsFormatter::formatA(double value, int units, int precision, int zeroSuppression, int unitMode,
                                   const OdString& decimalSeparator)
{
    if (!std::isfinite(value))
        return odDToStr(value);
    const Style style{std::clamp(precision, 0, kMostDecimals), zeroSuppression, unitMode != 0, decimalSeparator, {}};
    return units == kSurveyors ? OdString(bearing(value, style))
                               : withSign(value, angle(std::abs(value), units, style));
}

OdString OdUnitsFormatter::formatColor(const OdCmColor& color)
{
    if (color.isByLayer())
        return "BYLAYER";
    if (color.isByBlock())
        return "BYBLOCK";
    if (color.isNone())
        return "NONE";
    if (color.isByColor())
        return QString::asprintf("RGB:%d,%d,%d", color.red(), color.green(), color.blue());
    return QString::number(color.colorIndex());
}
