/*
 * Picks pieces out of cell format strings, builds the decimal format and tells calculations from
 * numbers by plain text searches and trial readings.
 */
#include "tables/LuTableFormatStrings.h"

#include "kernel/documents/LuDocument.h"
#include "sdk/database/values/OdUnitsParser.h"

#include <QLocale>
#include <QRegularExpression>

namespace LuTableFormatStrings {

QString textFormatBlock(const QString& format)
{
    // "%lu2%tf[1]%pr2" gives "%tf[1]"; a block that is not closed runs to the end of the format.
    const int begin = format.indexOf("%tf[");
    if (begin < 0)
        return {};
    const int end = format.indexOf(']', begin);
    return end < 0 ? format.mid(begin) : format.mid(begin, end - begin + 1);
}

QString decimalFormat()
{
    const QChar point = QLocale::system().decimalPoint();
    // A decimal comma gives "%lu6%ds[\,]".
    return point == '.' ? QStringLiteral("%lu6") : QStringLiteral("%lu6%ds[\\%1]").arg(point);
}

int extractFormatValue(const QString& format, const QString& key)
{
    const int at = format.indexOf(key);
    // An empty key would be found at position 0 of every format.
    if (at < 0 || key.isEmpty())
        return -1;
    // Anchored, so the number must follow the key directly, blanks aside.
    static const QRegularExpression kNumber(R"(^\s*[-+]?\d+)");
    const QRegularExpressionMatch number = kNumber.match(format.mid(at + key.size()));
    bool ok = false;
    const int value = number.captured(0).trimmed().toInt(&ok);
    return ok ? value : -1;
}

bool isCalculation(const QString& text)
{
    constexpr OdUnitsParser::LengthSyntax kCalculated{.feetAndInches = true, .arithmetic = true};
    constexpr OdUnitsParser::LengthSyntax kNumber{.feetAndInches = true, .arithmetic = false};
    // "2*3" reads only with arithmetic and is a calculation; "3/4" reads both ways and "abc"
    // neither way, so they are not.
    return OdUnitsParser::length(text, kCalculated) && !OdUnitsParser::length(text, kNumber);
}

CLuUnitsFormatter unitsOfActiveDrawing()
{
    CLuDocument* const document = ACTIVE_DOCUMENT();
    return CLuUnitsFormatter(document ? document->GetDatabase() : nullptr);
}

} // namespace LuTableFormatStrings
