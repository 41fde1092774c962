/*
 * Turns cell values into the text shown for them and supplies the choice lists for formats and
 * precisions. The two lists agree by position: a row that getFormatList fills for angles, numbers
 * and points has its samples in getPrecisionList under the same index, so their orders must change
 * together. The currency strings are gathered once and reused. Fixed words are translated, while
 * date patterns and currency strings are listed as they are.
 */
#include "tables/LuTableFormatStrings.h"
#include "tables/LuTableUtils.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

namespace {

// The context must equal the one in the QT_TRANSLATE_NOOP marks below; otherwise the lookup finds
// no entry and the English source text comes back.
QString tr(const char* text)
{
    return QCoreApplication::translate("property_values", text);
}

/// Drops the zeros at the end of a number's fraction, and its point when nothing is left after it. An exponent
/// stays whole: only the digits before it are trimmed.
QString withoutTrailingZeros(const QString& number)
{
    if (!number.contains('.'))
        return number;
    // The exponent is set apart first: "1.500E+10" splits into "1.500" and "E+10" and gives
    // "1.5E+10". Trimming the whole string would cut the exponent to "E+1" and change the value.
    const int exponent = number.indexOf(QRegularExpression("[eE]"));
    QString mantissa = exponent < 0 ? number : number.left(exponent);
    const QString rest = exponent < 0 ? QString() : number.mid(exponent);
    // A point that stands only after the exponent letter is not the mantissa's; without this check
    // a mantissa of "10" would be cut to "1".
    if (!mantissa.contains('.'))
        return number;
    // "2.000" becomes "2." here and "2" below. Trimming stops at the first character that is not a
    // zero, so "12.50%" keeps its zero.
    while (mantissa.endsWith('0'))
        mantissa.chop(1);
    if (mantissa.endsWith('.'))
        mantissa.chop(1);
    return mantissa + rest;
}

/// A shown value: the number, and the text formatting that stands before it and closes after it.
struct Framed {
    QString before;
    QString number;
    QString after;
};

// Splits "{\C1;12.500}" into "{\C1;", "12.500" and "}"; the three parts joined again give the same
// text. Text that does not start with a brace is all number.
Framed framed(const QString& text)
{
    if (!text.startsWith('{'))
        return {{}, text, {}};
    // With no semicolon lastIndexOf gives -1, so codesEnd is 0 and the opening brace stays with
    // the number.
    const int codesEnd = int(text.lastIndexOf(';')) + 1;
    int end = int(text.size());
    // Steps back over every closing brace at the end, as groups can be nested, but not into the
    // codes.
    while (end > codesEnd && text[end - 1] == '}')
        --end;
    return {text.left(codesEnd), text.mid(codesEnd, end - codesEnd), text.mid(end)};
}

// Listed in this order below the "(none)" row, so the pattern at index i stands in row i + 1 of
// the date list.
const char* const kDateFormats[] = {
    "M/d/yyyy",
    "dddd, MMMM dd, yyyy",
    "MMMM d, yyyy",
    "M/d/yy",
    "yyyy-MM-dd",
    "d-MMM-yy",
    "M.d.yyyy",
    "MMM. d, yy",
    "d MMMM yyy",
    "dd.MM.yyyy",
    "dd/MM/yyyy",
    "yyyy/MM/dd",
    "yyyy-M-d",
    "MMMM yy",
    "MM-yy",
    "MMM-yy",
    "d MMMM yyyy",
    "dd MMMM yyyy",
    "dd-MM-yyyy",
    "dd-MM-yy",
    "d-M-yy",
    "d.M.yy",
    "M/d/yyyy h:mm tt",
    "M/d/yyyy h:mm:ss tt",
    "h:mm tt",
    "h:mm:ss tt",
    "HH:mm",
    "HH:mm:ss",
    "%#x",
    "%#c",
    "%x",
    "%c",
    "%X",
};

/// "0", "0.0" ... with the given decoration before and after the digits.
QStringList decimals(int count, const QString& before = {}, const QString& after = {})
{
    QStringList entries;
    // count is the number of entries, not of places: 9 gives "0" up to "0.00000000", which has
    // eight places.
    for (int places = 0; places < count; ++places)
        entries << before + (places == 0 ? QStringLiteral("0") : "0." + QString(places, '0')) + after;
    return entries;
}

// Seven samples, from whole degrees through minutes and seconds to four places of a second. With
// "N " and " E" round them they serve the surveyor's units, as in "N 0d00' E".
QStringList degrees(const QString& before = {}, const QString& after = {})
{
    QStringList entries{before + "0d" + after, before + "0d00'" + after, before + "0d00'00\"" + after};
    for (int places = 1; places <= 4; ++places)
        entries << before + "0d00'00." + QString(places, '0') + '"' + after;
    return entries;
}

// The whole number, then one sample for each power of two from 1/2 to 1/256, nine entries in all.
QStringList fractions(const QString& whole, const QString& after)
{
    QStringList entries{whole + after};
    for (int denominator = 2; denominator <= 256; denominator *= 2)
        entries << whole + " 1/" + QString::number(denominator) + after;
    return entries;
}

} // namespace

CLuString CLuTableUtils::GetTextStringFromValue(OdSmartPtr<OdDbTable> table, int row, int column, int content,
                                                OdValue::FormatOption option)
{
    if (!table)
        return {};
    const OdValue value = table->value(row, column, content);
    // Angles and dates get a fixed format here. The cell's own data format adds only what
    // textFormatBlock takes from it, so its units and precision do not reach this text.
    QString format;
    if (value.unitType() == OdValue::kAngle)
        format = "%au5";
    else if (value.dataType() == OdValue::kDate)
        format = "dd-MM-yyyy";
    format += LuTableFormatStrings::textFormatBlock(table->dataFormat(row, column, content));
    QString text = value.format(format, option, table->database());
    if (value.dataType() == OdValue::kDouble || value.dataType() == OdValue::k3dPoint) {
        // The zeros end the number, not the text: a coloured cell shows its number inside its formatting.
        const Framed shown = framed(text);
        // A point's coordinates are trimmed one by one: "1.500,2.000,0.000" becomes "1.5,2,0".
        // Trimmed as one string, only the last would lose its zeros.
        QStringList parts = shown.number.split(',');
        for (QString& part : parts)
            part = withoutTrailingZeros(part);
        text = shown.before + parts.join(',') + shown.after;
    }
    return text;
}

void CLuTableUtils::getFormatList(CellDataType type, std::vector<CLuString>& formats)
{
    formats.clear();
    // The words reach tr through a variable, where the extraction tool cannot see them;
    // QT_TRANSLATE_NOOP at each call marks them for it and leaves them unchanged at run time.
    const auto add = [&](std::initializer_list<const char*> words) {
        for (const char* word : words)
            formats.push_back(tr(word));
    };
    switch (type) {
    case kAngle:
        add({QT_TRANSLATE_NOOP("property_values", "(none)"), QT_TRANSLATE_NOOP("property_values", "Current units"),
             QT_TRANSLATE_NOOP("property_values", "Decimal degrees"),
             QT_TRANSLATE_NOOP("property_values", "Deg/min/sec"), QT_TRANSLATE_NOOP("property_values", "Grads"),
             QT_TRANSLATE_NOOP("property_values", "Radians"),
             QT_TRANSLATE_NOOP("property_values", "Surveyor's units")});
        break;
    case kDecimalNumber:
    case kPoint:
        // Rows 2 to 6, "Scientific" to "Fractional", are paired with byFormat in getPrecisionList;
        // a row moved here must be moved there too.
        add({QT_TRANSLATE_NOOP("property_values", "(none)"), QT_TRANSLATE_NOOP("property_values", "Current units"),
             QT_TRANSLATE_NOOP("property_values", "Scientific"), QT_TRANSLATE_NOOP("property_values", "Decimal"),
             QT_TRANSLATE_NOOP("property_values", "Engineering"), QT_TRANSLATE_NOOP("property_values", "Architectural"),
             QT_TRANSLATE_NOOP("property_values", "Fractional")});
        break;
    case kText:
        add({QT_TRANSLATE_NOOP("property_values", "(none)"), QT_TRANSLATE_NOOP("property_values", "Upper case"),
             QT_TRANSLATE_NOOP("property_values", "Lower case"), QT_TRANSLATE_NOOP("property_values", "First capital"),
             QT_TRANSLATE_NOOP("property_values", "Title case")});
        break;
    case kDate:
        add({QT_TRANSLATE_NOOP("property_values", "(none)")});
        for (const char* pattern : kDateFormats)
            formats.push_back(pattern);
        break;
    case kCurrency:
        add({QT_TRANSLATE_NOOP("property_values", "(Other)")});
        for (const QString& currency : currencyStrings())
            formats.push_back(currency);
        break;
    default:
        break;
    }
}

// Appends to precisions without clearing it, while getFormatList clears its list first. A type
// without precisions, such as text or a date, adds nothing, not even the "(Current precision)"
// row.
void CLuTableUtils::getPrecisionList(CellDataType type, int formatIndex, QStringList& precisions)
{
    constexpr int kPlaces = 9;
    QStringList entries;
    switch (type) {
    case kAngle: {
        const QStringList byFormat[] = {decimals(kPlaces), degrees(), decimals(kPlaces, {}, "g"),
                                        decimals(kPlaces, {}, "r"), degrees("N ", " E")};
        // Rows 0 and 1, "(none)" and "Current units", have no samples of their own, so the table
        // starts at row 2: index 5 gives byFormat[3], the radians. Any other index leaves only
        // "(Current precision)".
        if (formatIndex >= 2 && formatIndex <= 6)
            entries = byFormat[formatIndex - 2];
        break;
    }
    case kDecimalNumber:
    case kPoint: {
        QStringList engineering{"0'-0\""};
        for (int places = 1; places < kPlaces; ++places)
            engineering << "0'-" + QString(places, '0') + '"';
        QStringList scientific;
        for (const QString& digits : decimals(kPlaces))
            scientific << digits + "E+01";
        const QStringList byFormat[] = {scientific, decimals(kPlaces), engineering, fractions("0'-0", "\""),
                                        fractions("0", {})};
        if (formatIndex >= 2 && formatIndex <= 6)
            entries = byFormat[formatIndex - 2];
        break;
    }
    case kCurrency:
    case kPercentage:
        entries = decimals(kPlaces);
        break;
    default:
        return;
    }
    precisions << tr(QT_TRANSLATE_NOOP("property_values", "(Current precision)")) << entries;
}

const QStringList& CLuTableUtils::currencyStrings()
{
    // Asked for each typed cell and each format list, so the countries are walked once.
    static const QStringList currencies = [] {
        QStringList symbols;
        QStringList codes;
        // Starts at 1 because 0 is QLocale::AnyCountry, not a country.
        for (int country = 1; country <= QLocale::LastCountry; ++country) {
            const QLocale locale(QLocale::AnyLanguage, QLocale::Country(country));
            const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
            // The whole country is passed over, so its ISO code is listed only if another country
            // brings it in.
            if (symbol == QString::fromUtf16(u"\u1265\u122D") || symbol == QString(QChar(0x200B)))
                continue;
            if (!symbol.isEmpty() && !symbols.contains(symbol))
                symbols << symbol;
            const QString code = locale.currencySymbol(QLocale::CurrencyIsoCode);
            if (!code.isEmpty() && !codes.contains(code))
                codes << code;
        }
        // Sorted apart, so the codes follow all the symbols. Duplicates are dropped only within
        // each list: a text that is both a symbol and a code appears twice.
        symbols.sort();
        codes.sort();
        return symbols + codes;
    }();
    return currencies;
}
