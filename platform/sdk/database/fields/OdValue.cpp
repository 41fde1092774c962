/*
 * Converts a typed value to text and back. Both directions first split the "%tf[...]" block off
 * the format; showing puts its codes round the result, while reading uses only the rest, for the
 * prefix, the suffix and the date pattern. The type held in the variant decides how a value is
 * shown, whereas the caller names the type and unit to be read. Reading goes through helpers that
 * return nothing on failure, so the datum and unit change only after a text was understood.
 */
#include "sdk/database/fields/OdValue.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/fields/OdFieldFormat.h"
#include "sdk/database/values/OdUnitsParser.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

/// "%tf[...]" holds the text formatting that stands before the shown value; a brace opened there closes after it.
struct TextFormatting {
    QString codes;
    QString rest;
};

// "%tf[{\C1;]%lu2" gives the codes "{\C1;" and the rest "%lu2". A backslash takes the character
// after it along, so an escaped bracket does not end the block.
TextFormatting splitTextFormatting(const QString& format)
{
    static const QRegularExpression kBlock(R"(%tf\[((?:\\.|[^\]])*)\])");
    const QRegularExpressionMatch block = kBlock.match(format);
    if (!block.hasMatch())
        return {{}, format};
    return {block.captured(1), QString(format).remove(block.capturedStart(), block.capturedLength())};
}

QString withTextFormatting(const QString& codes, const QString& shown)
{
    if (codes.isEmpty())
        return shown;
    // With the codes "{\C1;" the value 5 becomes "{\C1;5}". Only a brace at the very start of the
    // codes is closed.
    return codes + shown + (codes.startsWith('{') ? QStringLiteral("}") : QString());
}

QString exactNumber(double number)
{
    // Gives 15 significant digits, the number that every double keeps in decimal, so 0.1 is
    // written as 0.1 and not as 0.10000000000000001.
    return QString::number(number, 'g', std::numeric_limits<double>::max_digits10 - 2);
}

/// The prefix and suffix that "%ps[prefix,suffix]" puts round a number.
std::pair<QString, QString> affixesOf(const QString& format)
{
    static const QRegularExpression kAffixes(R"(%ps\[((?:\\.|[^,\]])*),((?:\\.|[^\]])*)\])");
    const QRegularExpressionMatch affixes = kAffixes.match(format);
    return {affixes.captured(1), affixes.captured(2)};
}

// With "%ps[$, mm]" the text "$12.5 mm" becomes "12.5". Each affix is optional and matches in any
// case, so a bare "12.5" passes unchanged.
QString withoutAffixes(QString text, const QString& format)
{
    text = text.trimmed();
    const auto [prefix, suffix] = affixesOf(format);
    if (!prefix.isEmpty() && text.startsWith(prefix, Qt::CaseInsensitive))
        text.remove(0, prefix.size());
    if (!suffix.isEmpty() && text.endsWith(suffix, Qt::CaseInsensitive))
        text.chop(suffix.size());
    // Trimmed again, because a blank may have stood between the number and the affix.
    return text.trimmed();
}

std::optional<std::int32_t> wholeNumber(const QString& text)
{
    // The whole text must be a number within 32 bits; "12.5" and "99999999999" both give nothing.
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

std::optional<double> realNumber(const QString& text)
{
    bool ok = false;
    // The form with a decimal point is tried first, so "1.5" means the same in every locale. Only
    // a text that fails this is read by the user's locale, such as "1,5" where the comma is the
    // decimal sign.
    double number = text.trimmed().toDouble(&ok);
    if (!ok)
        number = QLocale().toDouble(text.trimmed(), &ok);
    // Qt also reads "inf" and "nan" as numbers; they are refused here.
    return ok && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

std::optional<OdGePoint3d> pointOf(const QString& text, bool threeDimensional)
{
    // The comma separates the coordinates, so each of them needs a decimal point: "(1.5,2)" gives
    // 1.5 and 2.
    const QStringList parts = QString(text).remove('(').remove(')').split(',');
    // A flat point takes exactly two coordinates, a spatial one two or three.
    if (parts.size() < 2 || parts.size() > 3 || (!threeDimensional && parts.size() != 2))
        return std::nullopt;
    OdGePoint3d point;
    for (int axis = 0; axis < parts.size(); ++axis) {
        const std::optional<double> coordinate = realNumber(parts[axis]);
        if (!coordinate)
            return std::nullopt;
        point[axis] = *coordinate;
    }
    return point;
}

// Tries the readings from the strictest to the loosest, and the first valid one wins: the pattern
// with a time, the pattern as a day alone, ISO, Qt's text form, then the locale's short form.
std::optional<OdDbDate> dateOf(const QString& text, const QString& pattern)
{
    const QString trimmed = text.trimmed();
    QDateTime read;
    if (!pattern.isEmpty())
        read = QDateTime::fromString(trimmed, pattern);
    if (!read.isValid()) {
        if (const QDate day = QDate::fromString(trimmed, pattern.isEmpty() ? QStringLiteral("yyyy-MM-dd") : pattern);
            day.isValid())
            read = day.startOfDay();
    }
    for (const Qt::DateFormat form : {Qt::ISODate, Qt::TextDate}) {
        if (!read.isValid())
            read = QDateTime::fromString(trimmed, form);
    }
    if (!read.isValid())
        read = QLocale().toDateTime(trimmed, QLocale::ShortFormat);
    return read.isValid() ? std::optional(OdDbDate(read)) : std::nullopt;
}

} // namespace

OdValue::DataType OdValue::dataType() const
{
    // Indexed by the position of the alternative in Datum, so both lists must keep the same order
    // and length. A Datum holding a double has index 2 and gives kDouble.
    static constexpr DataType kByIndex[] = {kUnknown, kLong, kDouble, kString, kDate, kPoint, k3dPoint, kObjectId};
    return kByIndex[m_datum.index()];
}

// Matches the exact alternative without converting: a value that holds the whole number 5 cannot
// be read as a double.
template <class T>
static bool read(const auto& datum, T& out)
{
    if (const T* held = std::get_if<T>(&datum)) {
        out = *held;
        return true;
    }
    return false;
}

bool OdValue::get(OdString& text) const
{
    return read(m_datum, text);
}

bool OdValue::get(std::int32_t& number) const
{
    return read(m_datum, number);
}

bool OdValue::get(double& number) const
{
    return read(m_datum, number);
}

bool OdValue::get(OdDbDate& date) const
{
    return read(m_datum, date);
}

bool OdValue::get(OdGePoint2d& point) const
{
    return read(m_datum, point);
}

bool OdValue::get(OdGePoint3d& point) const
{
    return read(m_datum, point);
}

bool OdValue::get(OdDbObjectId& object) const
{
    return read(m_datum, object);
}

OdString OdValue::format(const OdDbDatabase* drawing) const
{
    return format(m_format, kFormatOptionNone, drawing);
}

OdString OdValue::format(const OdString& format, int options, const OdDbDatabase* drawing) const
{
    // Numbers and texts return at once in their editing form. Dates, points and object ids go on
    // through the format below, and only lose the text formatting at the end.
    const bool forEditing = options & (kForEditing | kForExpression);
    if (forEditing) {
        if (const double* number = std::get_if<double>(&m_datum))
            return exactNumber(*number);
        if (const std::int32_t* number = std::get_if<std::int32_t>(&m_datum))
            return QString::number(*number);
        if (const OdString* text = std::get_if<OdString>(&m_datum))
            return options & kForExpression ? '"' + *text + '"' : *text;
    }
    const TextFormatting formatting = splitTextFormatting(format);
    const OdFieldFormat shape(formatting.rest, drawing);
    const OdFieldFormat bare(QString(), drawing);
    QString shown;
    if (const std::int32_t* number = std::get_if<std::int32_t>(&m_datum)) {
        shown = shape.ofInteger(*number);
    } else if (const double* real = std::get_if<double>(&m_datum)) {
        // The digits bypass the format entirely, so its units, precision and affixes have no
        // effect here.
        if (options & kUseMaximumPrecision)
            shown = exactNumber(*real);
        else
            shown = m_unit == kAngle ? shape.ofAngle(*real) : shape.ofNumber(*real);
    } else if (const OdString* text = std::get_if<OdString>(&m_datum)) {
        shown = shape.ofText(*text);
    } else if (const OdDbDate* date = std::get_if<OdDbDate>(&m_datum)) {
        // Day number zero stands for no date and is shown as an empty text.
        shown = date->julianDay() == 0 ? QString() : OdFieldFormat(formatting.rest, drawing).ofDate(date->toDateTime());
    } else if (const OdGePoint2d* flat = std::get_if<OdGePoint2d>(&m_datum)) {
        // The point is formatted with a zero height, and the cut at the commas then drops that
        // third coordinate: "1,2,0" becomes "1,2".
        shown = shape.ofPoint(OdGePoint3d(flat->x, flat->y, 0)).section(',', 0, 1);
    } else if (const OdGePoint3d* point = std::get_if<OdGePoint3d>(&m_datum)) {
        shown = shape.ofPoint(*point);
    } else if (const OdDbObjectId* object = std::get_if<OdDbObjectId>(&m_datum)) {
        // An object is shown by its handle, through an empty format, so the codes of the value's
        // own format do not touch it.
        shown = object->isNull() ? QString() : bare.ofText(object->getHandle().ascii());
    }
    if (forEditing || (options & kIgnoreMtextFormat))
        return shown;
    return withTextFormatting(formatting.codes, shown);
}

bool OdValue::parse(const OdString& text, DataType type, UnitType unit, const OdDbDatabase* drawing)
{
    // The affixes come from the format the value already has, so a caller that wants "$12" read as
    // a number must set the format first.
    const QString bare = withoutAffixes(text, splitTextFormatting(m_format).rest);
    // The one place that changes the value. Each case calls it only once its reading has
    // succeeded, which is what keeps the old datum and unit after a failure.
    const auto keep = [&](auto datum) {
        m_datum = datum;
        m_unit = unit;
        return true;
    };
    switch (type) {
    case kString:
        // The text is kept as given, with its blanks and affixes, not in the stripped form.
        return keep(OdString(text));
    case kLong:
        if (const std::optional<std::int32_t> number = wholeNumber(bare))
            return keep(*number);
        return false;
    case kDouble: {
        std::optional<double> number;
        if (unit == kAngle)
            number = OdUnitsParser::angle(bare, drawing ? drawing->get(OdVar::AUNITS) : 0);
        else if (unit == kDistance || unit == kArea || unit == kVolume)
            number = OdUnitsParser::length(bare);
        // Catches what the units parser refuses, and is the only reading for units without a
        // parser of their own, such as currency.
        if (!number)
            number = realNumber(bare);
        if (number)
            return keep(*number);
        return false;
    }
    case kDate:
        if (const std::optional<OdDbDate> date = dateOf(bare, splitTextFormatting(m_format).rest))
            return keep(*date);
        return false;
    case kPoint:
        if (const std::optional<OdGePoint3d> point = pointOf(bare, false))
            return keep(OdGePoint2d(point->x, point->y));
        return false;
    case k3dPoint:
        if (const std::optional<OdGePoint3d> point = pointOf(bare, true))
            return keep(*point);
        return false;
    case kGeneral:
        // The order matters, since every whole number is also a real: "12" stays whole, "12.5" and
        // the too large "99999999999" become doubles, and "12a" is kept as text.
        if (const std::optional<std::int32_t> number = wholeNumber(bare))
            return keep(*number);
        if (const std::optional<double> number = realNumber(bare))
            return keep(*number);
        return keep(OdString(text));
    case kUnknown:
    // Nothing can be read from text for these types, so asking for them fails.
    case kObjectId:
    case kBuffer:
    case kResbuf:
        break;
    }
    return false;
}
