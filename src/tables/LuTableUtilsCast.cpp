/*
 * Converts a table cell's value from one cell data type to another by way of text. dataTypeCast
 * first settles which type the old value really holds, textOf writes it as text in that type, and
 * readAs reads the text as the new type and gives the result a display format. The point and whole
 * number cases of readAs also turn to the old value itself, since text can lose digits. One units
 * formatter, taken from the active drawing, serves both the writing and the reading, so the two
 * agree on units.
 */
#include "kernel/core/LuResult.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "tables/LuTableFormatStrings.h"
#include "tables/LuTableUtils.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

using namespace LuTableFormatStrings;

constexpr int kCurrent = CLuUnitsFormatter::kDrawingSetting;
constexpr int kDecimalUnits = 2;

/// The cell data type that a value holds itself, for a value that is not what its cell's type says.
CLuTableUtils::CellDataType ownTypeOf(const OdValue& value)
{
    const CLuTableUtils::CellDataType own = CLuTableUtils::getCellDataTypeFrom(value.dataType(), value.unitType());
    if (own != CLuTableUtils::kNoDataType)
        return own;
    // A distance, an area or a flat point: the kind of datum decides.
    switch (value.dataType()) {
    case OdValue::kLong:
        return CLuTableUtils::kWholeNumber;
    case OdValue::kDouble:
        return CLuTableUtils::kDecimalNumber;
    case OdValue::kPoint:
    case OdValue::k3dPoint:
        return CLuTableUtils::kPoint;
    case OdValue::kString:
        return CLuTableUtils::kText;
    case OdValue::kDate:
        return CLuTableUtils::kDate;
    default:
        return CLuTableUtils::kNoDataType;
    }
}

/// Whether the value holds the datum that its cell data type names.
bool holdsDatumOf(CLuTableUtils::CellDataType type, const OdValue& value)
{
    // A general cell passes only when it holds a string. With the number 2.5 in it the answer is
    // false, and dataTypeCast then writes the value by the type that ownTypeOf finds.
    switch (type) {
    case CLuTableUtils::kAngle:
    case CLuTableUtils::kCurrency:
    case CLuTableUtils::kDecimalNumber:
    case CLuTableUtils::kPercentage:
        return value.dataType() == OdValue::kDouble;
    case CLuTableUtils::kDate:
        return value.dataType() == OdValue::kDate;
    case CLuTableUtils::kGeneral:
    case CLuTableUtils::kText:
        return value.dataType() == OdValue::kString;
    case CLuTableUtils::kPoint:
        return value.dataType() == OdValue::k3dPoint || value.dataType() == OdValue::kPoint;
    case CLuTableUtils::kWholeNumber:
        return value.dataType() == OdValue::kLong;
    default:
        return false;
    }
}

// Reads a point of either kind. A flat point gets z = 0, so (3, 4) becomes (3, 4, 0). Callers come
// here only with a point datum, as nothing reports a value that holds neither kind.
OdGePoint3d pointOf(const OdValue& value)
{
    OdGePoint3d point;
    OdGePoint2d flat;
    if (!value.get(point) && value.get(flat))
        point.set(flat.x, flat.y, 0);
    return point;
}

/// The whole number nearest to a real, within the range of a whole number cell.
OdValue nearestWhole(double real)
{
    constexpr double kLeast = std::numeric_limits<std::int32_t>::min();
    constexpr double kMost = std::numeric_limits<std::int32_t>::max();
    // Rounds halves away from zero, then clamps, then converts: 2.5 gives 3, -2.5 gives -3 and 3e9
    // gives 2147483647. The order matters, because converting a double outside the integer's range
    // is undefined in C++. NaN is caught first, since clamp would pass it through, and becomes 0.
    return OdValue(std::int32_t(std::isnan(real) ? 0 : std::clamp(std::round(real), kLeast, kMost)));
}

/// The value as text, in the manner of its type.
QString textOf(CLuTableUtils::CellDataType type, const OdValue& value, CLuTableUtils::CellDataType newType,
               const CLuUnitsFormatter& units)
{
    CLuString text;
    double real = 0;
    value.get(real);
    switch (type) {
    case CLuTableUtils::kAngle:
        units.FormatAngle(text, kCurrent, kCurrent, kCurrent, false, real);
        break;
    case CLuTableUtils::kCurrency:
    case CLuTableUtils::kPercentage:
        // The precision is looked up under %pr in the value's own format, where a plain decimal
        // number takes the drawing's setting.
        units.FormatDistance(text, kDecimalUnits, extractFormatValue(value.getFormat(), "%pr"), kCurrent, real);
        break;
    case CLuTableUtils::kDate: {
        OdDbDate date;
        value.get(date);
        // A date bound for text is written as its cell shows it. For the other types it is written
        // as its Julian day number, a plain integer that the numeric cases of readAs can parse.
        if (newType == CLuTableUtils::kGeneral || newType == CLuTableUtils::kText) {
            OdValue shown = value;
            if (shown.getFormat().isEmpty())
                shown.setFormat("d-MMM-yy");
            text = shown.format();
        } else {
            units.FormatInteger(text, date.julianDay());
        }
        break;
    }
    case CLuTableUtils::kDecimalNumber:
        units.FormatDistance(text, kCurrent, kCurrent, kCurrent, real);
        break;
    case CLuTableUtils::kGeneral:
    case CLuTableUtils::kText: {
        OdString held;
        value.get(held);
        text = held;
        // One brace at most goes from each end, and each end is tested by itself: {12} and {12
        // both give 12, which can then be read as a number.
        if (text.startsWith('{'))
            text.remove(0, 1);
        if (text.endsWith('}'))
            text.chop(1);
        break;
    }
    case CLuTableUtils::kPoint: {
        const OdGePoint3d point = pointOf(value);
        // A type that holds a single number can take just one coordinate, so the point (3, 4, 5)
        // is written as its x, 3. For the other types the whole point is written, with commas
        // between the coordinates.
        const bool alone = newType == CLuTableUtils::kAngle || newType == CLuTableUtils::kCurrency ||
                           newType == CLuTableUtils::kDecimalNumber || newType == CLuTableUtils::kPercentage ||
                           newType == CLuTableUtils::kWholeNumber;
        if (alone)
            units.FormatDistance(text, kCurrent, kCurrent, kCurrent, point.x);
        else
            units.FormatPoint(text, point, false, kDecimalUnits, kCurrent, u',');
        break;
    }
    case CLuTableUtils::kWholeNumber: {
        std::int32_t whole = 0;
        value.get(whole);
        units.FormatInteger(text, whole);
        break;
    }
    default:
        break;
    }
    return text;
}

// Reads the text as the new type and attaches that type's display format; nullopt means that it
// cannot be read so. oldType is the type the value was written by, which can differ from the type
// of its cell.
std::optional<OdValue> readAs(CLuTableUtils::CellDataType type, const QString& text,
                              CLuTableUtils::CellDataType oldType, const OdValue& old, const CLuUnitsFormatter& units)
{
    const auto real = [&]() -> std::optional<double> {
        double number = 0;
        if (units.ParseDistance(number, text, false, false) != LuResult::kNormal)
            return std::nullopt;
        return number;
    };
    const auto withFormat = [](OdValue value, const QString& format) {
        value.setFormat(format);
        return value;
    };
    switch (type) {
    case CLuTableUtils::kAngle: {
        static const QRegularExpression kUnitLetter("[dDgGrR]");
        const int letter = text.indexOf(kUnitLetter);
        // A unit letter may stand only at the end. In 90d the first letter found is the last
        // character and passes; in 45d30 digits follow it and the text is refused.
        if (letter >= 0 && letter != text.size() - 1)
            return std::nullopt;
        double angle = 0;
        if (isCalculation(text) || units.ParseAngle(angle, text, kCurrent) != LuResult::kNormal)
            return std::nullopt;
        return withFormat(OdValue(angle, OdValue::kAngle), "%au5");
    }
    case CLuTableUtils::kCurrency:
        // The currency symbol of the system locale is written into the format itself, so it stays
        // with the value and is not looked up again.
        if (const std::optional<double> number = real())
            return withFormat(OdValue(*number, OdValue::kCurrency),
                              QStringLiteral("%lu2%pr2%ps[%1,]").arg(QLocale::system().currencySymbol()));
        return std::nullopt;
    case CLuTableUtils::kDate: {
        CLuString pattern;
        const QDate date = CLuTableUtils::getDateFromString(text, pattern);
        if (!date.isValid())
            return std::nullopt;
        return withFormat(OdValue(OdDbDate(date.startOfDay())), pattern);
    }
    case CLuTableUtils::kDecimalNumber:
        // A number taken from a point keeps the point's format, just as the point case below keeps
        // that of a decimal number. Other sources get the default decimal format.
        if (const std::optional<double> number = real())
            return withFormat(OdValue(*number),
                              oldType == CLuTableUtils::kPoint ? QString(old.getFormat()) : decimalFormat());
        return std::nullopt;
    case CLuTableUtils::kGeneral:
    case CLuTableUtils::kText:
        return OdValue(OdString(text));
    case CLuTableUtils::kPercentage:
        if (const std::optional<double> number = real())
            return withFormat(OdValue(*number, OdValue::kPercentage), "%lu2%pr2%ps[,%]");
        return std::nullopt;
    case CLuTableUtils::kPoint: {
        const QString format = oldType == CLuTableUtils::kDecimalNumber ? QString(old.getFormat()) : decimalFormat();
        double number = 0;
        std::int32_t whole = 0;
        // A number in the old value becomes x directly, without the rounding its text may carry:
        // 2.5 gives (2.5, 0, 0). The text is parsed only when neither read succeeds.
        if (old.get(number))
            return withFormat(OdValue(OdGePoint3d(number, 0, 0)), format);
        if (old.get(whole))
            return withFormat(OdValue(OdGePoint3d(whole, 0, 0)), format);
        // The formatter writes a point in brackets, which its reading does not take.
        OdGePoint3d point;
        const QString coordinates = QString(text).remove('(').remove(')');
        const QStringList parts = coordinates.split(',');
        // The coordinates are tested one by one, so a calculation in a single place refuses the
        // whole point.
        if (std::any_of(parts.begin(), parts.end(), isCalculation) ||
            units.ParsePoint(point, coordinates) != LuResult::kNormal)
            return std::nullopt;
        return withFormat(OdValue(point), format);
    }
    case CLuTableUtils::kWholeNumber: {
        int whole = 0;
        // Text that reads as an integer is taken as it is. Otherwise the rounding starts from the
        // old value and not from its text, which the drawing's precision may have shortened.
        if (!isCalculation(text) && units.ParseInteger(whole, text) == LuResult::kNormal)
            return OdValue(std::int32_t(whole));
        double number = 0;
        if (old.get(number))
            return nearestWhole(number);
        if (old.dataType() == OdValue::k3dPoint || old.dataType() == OdValue::kPoint)
            return nearestWhole(pointOf(old).x);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

// Returns false and resets newValue to an empty value when the text cannot be read as the new
// type. oldValue arrives as a copy, so a caller may pass the same object for both.
bool CLuTableUtils::dataTypeCast(CellDataType oldType, OdValue oldValue, CellDataType newType, OdValue& newValue)
{
    // Nothing needs converting here, and newValue is left untouched although the result is true.
    if (oldType == newType || (oldType == kText && newType == kGeneral))
        return true;
    // The text formatting of the old format is set aside now, because readAs usually gives the
    // result a fresh format without it. It is appended at the end.
    const QString block = textFormatBlock(oldValue.getFormat());
    // A value that is not what its cell's type names (a general cell that holds a number, a distance) is written
    // by the type it holds, so that its text is not lost.
    const CellDataType written = holdsDatumOf(oldType, oldValue) ? oldType : ownTypeOf(oldValue);
    const CLuUnitsFormatter units = unitsOfActiveDrawing();
    const QString text = textOf(written, oldValue, newType, units);
    std::optional<OdValue> cast = readAs(newType, text, written, oldValue, units);
    if (!cast) {
        newValue = OdValue();
        return false;
    }
    // A format taken over from the old value has its text formatting already.
    if (!cast->getFormat().contains("%tf["))
        cast->setFormat(cast->getFormat() + block);
    newValue = *cast;
    return true;
}
