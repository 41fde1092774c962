/*
 * Turns values into text as a format string asks. The constructor takes the string apart once,
 * into numbers and bracketed texts keyed by two-letter codes, a count of decimals and the plain
 * text around the codes. Each public conversion reads the codes that concern it and ends in
 * framed, except ofDate, which uses the whole string as a pattern. A missing precision, and units
 * given as "current", come from the drawing, or from fixed defaults when there is none.
 */
#include "sdk/database/fields/OdFieldFormat.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/annotation/OdDbScale.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbDictionaryIterator.h"
#include "sdk/database/values/OdUnitsFormatter.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace {

enum TextCase { kUpper = 1, kLower = 2, kFirstCapital = 3, kTitle = 4 };
enum FileNamePart { kFolder = 1, kName = 2, kExtension = 4 };
enum Suppressed { kZeroFeet = 1, kZeroInches = 2 };

constexpr int kCurrentLinearUnits = 6;
constexpr int kCurrentAngularUnits = 5;
constexpr int kUsualPrecision = 4;
constexpr int kHighestPrecision = 16;

// The two low bits say which zeros are left out, while the formatter's constants say which stay,
// so the table translates between them: code 1, no zero feet, gives kZeroInchesOnly. The bits for
// leading and trailing zeros pass unchanged.
int zeroSuppressionOf(int code)
{
    using Formatter = OdUnitsFormatter;
    constexpr int kByFeetAndInches[] = {Formatter::kZeroFeetAndInches, Formatter::kZeroInchesOnly,
                                        Formatter::kZeroFeetOnly, Formatter::kNoZeroFeetOrInches};
    return kByFeetAndInches[code & (kZeroFeet | kZeroInches)] |
           (code & (Formatter::kNoLeadingZero | Formatter::kNoTrailingZeros));
}

QString unescaped(QString text)
{
    static const QRegularExpression kEscape(R"(\\(.))");
    return text.replace(kEscape, "\\1");
}

} // namespace

OdFieldFormat::OdFieldFormat(const OdString& format, const OdDbDatabase* drawing) : m_format(format), m_drawing(drawing)
{
    // Matches a count of decimals such as "%.2f", or two lower-case letters with an optional
    // number and an optional text in brackets, as in "%ct8[0.5]". A backslash inside the brackets
    // keeps a following "]" from ending the text.
    static const QRegularExpression kCode(R"(%(?:\.(\d{1,2})f|([a-z]{2})(\d*)(?:\[((?:\\.|[^\]])*)\])?))");
    // Zero only until the first code is found: text before that code goes to m_before, text
    // between and after codes to m_after. Without any code both stay empty.
    int copied = 0;
    for (auto codes = kCode.globalMatch(format); codes.hasNext();) {
        const QRegularExpressionMatch code = codes.next();
        (copied == 0 ? m_before : m_after) += format.midRef(copied, code.capturedStart() - copied);
        copied = code.capturedEnd();
        if (code.capturedLength(2) > 0)
            m_present.insert(code.captured(2));
        if (code.capturedLength(1) > 0)
            m_decimals = code.captured(1).toInt();
        if (code.capturedLength(3) > 0)
            m_numbers[code.captured(2)] = code.captured(3).toInt();
        if (code.capturedLength(4) > 0)
            m_texts[code.captured(2)] = code.captured(4);
    }
    if (copied > 0)
        m_after += format.midRef(copied);
}

std::optional<int> OdFieldFormat::number(const char* code) const
{
    return m_numbers.contains(code) ? std::optional(m_numbers[code]) : std::nullopt;
}

QString OdFieldFormat::separator(const char* code, const QString& usual) const
{
    // The number is a character code and wins over a bracketed text: "%ds44" gives a comma.
    const std::optional<int> character = number(code);
    return character                ? QString(QChar(static_cast<char16_t>(*character)))
           : m_texts.contains(code) ? unescaped(m_texts.value(code))
                                    : usual;
}

OdString OdFieldFormat::framed(const QString& value) const
{
    // Splits the "ps" text at its first unescaped comma into prefix and suffix: "$, net" shows 5
    // as "$5 net". Without a comma nothing matches and both stay empty.
    static const QRegularExpression kAffixes(R"(^((?:\\.|[^,])*),(.*)$)");
    const QRegularExpressionMatch affixes = kAffixes.match(m_texts.value("ps"));
    return m_before + unescaped(affixes.captured(1)) + value + unescaped(affixes.captured(2)) + m_after;
}

OdString OdFieldFormat::ofText(const QString& text) const
{
    const int textCase = number("tc").value_or(0);
    // Codes 3 and 4 lower the whole text first and then raise initials: "HELLO WORLD" becomes
    // "Hello world" with 3 and "Hello World" with 4.
    QString shown = textCase == kUpper ? text.toUpper() : textCase >= kLower ? text.toLower() : text;
    for (int index = 0; index < shown.size() && textCase >= kFirstCapital; ++index) {
        if (index == 0 || (textCase == kTitle && shown[index - 1].isSpace()))
            shown[index] = shown[index].toUpper();
    }
    return framed(shown);
}

double OdFieldFormat::converted(double value) const
{
    // A scale is a ratio of paper to drawing units: its reciprocal gives "1:n", and twelve times it the inches on
    // paper for a foot of the drawing.
    enum Conversion { kReciprocal = 1, kInchesPerFoot = 2, kFactor = 8, kFactorOverValue = 9 };
    bool hasFactor = false;
    const double factor = m_texts.value("ct").toDouble(&hasFactor);
    // A factor without a number counts as kFactor. Conversions that would divide by a zero value,
    // or that lack a readable factor, leave the value as it is.
    switch (number("ct").value_or(hasFactor ? kFactor : 0)) {
    case kReciprocal:
        return value != 0 ? 1 / value : value;
    case kInchesPerFoot:
        return value * 12;
    case kFactor:
        return hasFactor ? value * factor : value;
    case kFactorOverValue:
        return hasFactor && value != 0 ? factor / value : value;
    default:
        return value;
    }
}

QString OdFieldFormat::scaleName(double scale) const
{
    constexpr double kSameRatio = 1e-9;
    const OdDbDictionaryPtr list =
        m_drawing ? OdDbDictionary::cast(m_drawing->getScaleListDictionaryId(false).openObject()) : OdDbDictionaryPtr();
    for (auto entry = list ? list->newIterator() : OdDbDictionaryIteratorPtr(); entry && !entry->done();
         entry->next()) {
        const OdDbScalePtr each = OdDbScale::cast(entry->objectId().openObject());
        // The tolerance grows with scales above 1 and is fixed below. A match shows the drawing's
        // own name for the scale; otherwise the ratio is written out below, 0.02 as "1:50" and 2
        // as "2:1".
        if (each && std::abs(each->scale() - scale) <= kSameRatio * std::max(1.0, scale))
            return each->scaleName();
    }
    // Kept apart because the reciprocal below needs a positive scale.
    if (scale <= 0)
        return QString::number(scale);
    return scale < 1 ? "1:" + QString::number(1 / scale) : QString::number(scale) + ":1";
}

QString OdFieldFormat::bareNumber(double value) const
{
    value = converted(value);
    // A count of decimals settles the text by itself; the codes for units, precision and zeros are
    // then not read.
    if (m_decimals)
        return QString::number(value, 'f', *m_decimals);

    const auto setting = [&](OdVariable<int> variable, int usual) {
        return m_drawing ? m_drawing->get(variable) : usual;
    };
    const auto precision = [&](OdVariable<int> variable) {
        // The format's own precision comes first, then the drawing's, then 4, and none goes above
        // 16.
        return std::min(number("pr").value_or(setting(variable, kUsualPrecision)), kHighestPrecision);
    };
    // A scale's number shows only the digits it needs.
    const int zeros =
        zeroSuppressionOf(number("zs").value_or(0)) | (has("qf") ? int(OdUnitsFormatter::kNoTrailingZeros) : 0);
    // Angular units are asked for first, so "au" wins when a format also has "lu".
    if (const std::optional<int> units = number("au")) {
        return OdUnitsFormatter::formatA(value, units == kCurrentAngularUnits ? setting(OdVar::AUNITS, 0) : *units,
                                         precision(OdVar::AUPREC), zeros, 0, separator("ds", {}));
    }
    const int units = number("lu").value_or(OdUnitsFormatter::kDecimal);
    return OdUnitsFormatter::formatL(value, units == kCurrentLinearUnits ? setting(OdVar::LUNITS, units) : units,
                                     precision(OdVar::LUPREC), zeros, 0, separator("ds", {}), separator("th", {}));
}

OdString OdFieldFormat::ofNumber(double value) const
{
    // The scale name is looked up with the value as given; only bareNumber applies the conversion.
    return has("sn") ? framed(scaleName(value)) : framed(bareNumber(value));
}

OdString OdFieldFormat::ofAngle(double radians) const
{
    if (number("au") || number("lu") || m_decimals)
        return ofNumber(radians);
    // The default goes into a copy, so this format stays unchanged and can still serve plain
    // numbers.
    OdFieldFormat inCurrentUnits = *this;
    inCurrentUnits.m_numbers["au"] = kCurrentAngularUnits;
    return inCurrentUnits.ofNumber(radians);
}

bool OdFieldFormat::isDatePattern() const
{
    // Codes need two letters, so "%x" and "%#c" are not taken for codes and still count as date
    // patterns, as does an empty format.
    return m_present.isEmpty() && !m_decimals;
}

OdString OdFieldFormat::ofInteger(std::int64_t value) const
{
    // Whole numbers stay plain digits unless linear units or decimals are asked for.
    return number("lu") || m_decimals ? ofNumber(static_cast<double>(value)) : framed(QString::number(value));
}

OdString OdFieldFormat::ofPoint(const OdGePoint3d& point) const
{
    QStringList coordinates;
    for (int axis = 0; axis < 3; ++axis) {
        // Each bit of "pt" shows one axis: 3 gives x and y, 4 gives z alone. Without the code all
        // bits are set and all three appear.
        if (number("pt").value_or(~0) & 1 << axis)
            coordinates.append(bareNumber(point[axis]));
    }
    return framed(coordinates.join(separator("ls", ",") + ' '));
}

OdString OdFieldFormat::ofLineweight(int hundredths, const QString& usual) const
{
    constexpr double kHundredthsPerInch = 2540;
    const int unit = number("lw").value_or(0);
    // Negative values have no width to convert, so they show the usual text, as does any unit
    // other than 1 or 2. For 25 hundredths of a millimetre, unit 1 gives 0.25.
    if (hundredths < 0 || (unit != 1 && unit != 2))
        return ofText(usual);
    return ofNumber(unit == 1 ? hundredths / 100.0 : hundredths / kHundredthsPerInch);
}

OdString OdFieldFormat::ofDate(const QDateTime& date) const
{
    const QLocale locale;
    const std::pair<const char*, QString> regional[] = {
        {"", locale.dateFormat(QLocale::ShortFormat)},       {"%x", locale.dateFormat(QLocale::ShortFormat)},
        {"%#x", locale.dateFormat(QLocale::LongFormat)},     {"%X", locale.timeFormat(QLocale::ShortFormat)},
        {"%c", locale.dateTimeFormat(QLocale::ShortFormat)}, {"%#c", locale.dateTimeFormat(QLocale::LongFormat)},
    };
    // Only a format that equals one of these codes entirely takes the regional pattern.
    for (const auto& [code, pattern] : regional) {
        if (m_format == code)
            return locale.toString(date, pattern);
    }
    static const QRegularExpression kWholeYear("y{3,}");
    // Adapts the pattern to Qt's notation: three or more "y" become "yyyy", and "tt" becomes "AP",
    // Qt's sign for AM or PM.
    return locale.toString(date, QString(m_format).replace(kWholeYear, "yyyy").replace("tt", "AP"));
}

OdString OdFieldFormat::ofFileName(const QString& path) const
{
    const QFileInfo file(path);
    const int parts = number("fn").value_or(kFolder | kName | kExtension);
    // The folder keeps its closing separator, since only the file name is cut off. The extension
    // bit counts only together with the name: for "plan.dwg", 2 gives "plan", 6 gives "plan.dwg"
    // and 4 nothing.
    QString shown = parts & kFolder ? path.left(path.size() - file.fileName().size()) : QString();
    if (parts & kName)
        shown += parts & kExtension ? file.fileName() : file.completeBaseName();
    return ofText(shown);
}

OdString OdFieldFormat::ofFileSize(std::int64_t bytes) const
{
    constexpr double kKilobyte = 1024;
    const int unit = number("by").value_or(1);
    // Each unit above 1 divides by 1024 once more: 2048 bytes with unit 2 give 2. Plain bytes skip
    // the number codes and are only framed.
    return unit <= 1 ? framed(QString::number(bytes))
                     : ofNumber(static_cast<double>(bytes) / std::pow(kKilobyte, unit - 1));
}
