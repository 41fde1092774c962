#include "kernel/core/LuResult.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/database/objects/OdDbTableStyle.h"
#include "tables/LuTableFormatStrings.h"
#include "tables/LuTableUtils.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

using namespace LuTableFormatStrings;

struct TypePair {
    CLuTableUtils::CellDataType cell;
    OdValue::DataType data;
    OdValue::UnitType unit;
};

/// What each cell data type stands for; read backwards, the first pair that matches wins.
constexpr TypePair kTypePairs[] = {
    {CLuTableUtils::kAngle, OdValue::kDouble, OdValue::kAngle},
    {CLuTableUtils::kCurrency, OdValue::kDouble, OdValue::kCurrency},
    {CLuTableUtils::kDate, OdValue::kDate, OdValue::kUnitless},
    {CLuTableUtils::kDecimalNumber, OdValue::kDouble, OdValue::kUnitless},
    {CLuTableUtils::kGeneral, OdValue::kGeneral, OdValue::kUnitless},
    {CLuTableUtils::kText, OdValue::kString, OdValue::kUnitless},
    {CLuTableUtils::kPercentage, OdValue::kDouble, OdValue::kPercentage},
    {CLuTableUtils::kPoint, OdValue::k3dPoint, OdValue::kUnitless},
    {CLuTableUtils::kWholeNumber, OdValue::kLong, OdValue::kUnitless},
    // Not the plain inverse: a whole number of a currency is a whole number.
    {CLuTableUtils::kWholeNumber, OdValue::kLong, OdValue::kCurrency},
};

/// The date patterns that typed text is tried against, in this order.
const char* const kDatePatterns[] = {
    "M/d/yyyy",
    "dddd, MMMM dd, yyyy",
    "dddd, MMMM d, yyyy",
    "MMMM d, yyyy",
    "MM/dd/yy",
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
    "d MMMM yyyy",
    "MMM-yy",
    "dd MMMM yyyy",
    "dd-MM-yyyy",
    "dd-MM-yy",
    "d-M-yy",
    "d.M.yy",
};

std::optional<int> wholeNumber(const CLuUnitsFormatter& units, const QString& text)
{
    int value = 0;
    if (isCalculation(text) || units.ParseInteger(value, text) != LuResult::kNormal)
        return std::nullopt;
    // A form that the plain reading does not know ("1e5") keeps the number read, not nothing.
    bool ok = false;
    const int plain = text.toInt(&ok, 10);
    return ok ? plain : value;
}

std::optional<double> realNumber(const CLuUnitsFormatter& units, const QString& text, bool plain)
{
    constexpr bool kCalculating = false;
    double value = 0;
    if (units.ParseDistance(value, text, plain, kCalculating) != LuResult::kNormal)
        return std::nullopt;
    return value;
}

/// The longest currency symbol or code with which the text begins or ends, and whether it begins. A one-letter
/// symbol ("R", "E", "K") counts only before the amount, so that "45.5r" and "12.5e" stay an angle and a number.
std::optional<std::pair<QString, bool>> currencyOf(const QString& text)
{
    std::optional<std::pair<QString, bool>> found;
    const auto take = [&](const QString& currency, bool prefix) {
        if (!found || currency.size() > found->first.size())
            found = std::pair(currency, prefix);
    };
    for (const QString& currency : CLuTableUtils::currencyStrings()) {
        if (text.size() <= currency.size())
            continue;
        const bool single = currency.size() == 1 && currency[0].isLetter();
        if (text.startsWith(currency, Qt::CaseInsensitive))
            take(currency, true);
        else if (!single && text.endsWith(currency, Qt::CaseInsensitive))
            take(currency, false);
    }
    return found;
}

/// What typed text was read as, before the format lock is applied.
struct Reading {
    CLuTableUtils::CellDataType type = CLuTableUtils::kText;
    OdValue value;
    QString format;
    /// Whether the text-format block is put on the format.
    bool withBlock = false;
};

/// Typed text as the stages of its reading see it: as typed, without its codes, and the cell it goes into. Each stage
/// gives what it read the text as, or nothing for the next stage to try.
struct Typed {
    const QString& raw;
    const QString& text;
    CLuTableUtils::CellDataType cell;
    const QString& cellFormat;
    CLuUnitsFormatter units;

    /// The text kept as typed, when it is no value of any kind.
    Reading asText() const { return {CLuTableUtils::kText, OdValue(OdString(raw)), {}, false}; }
    /// Whether a number or point keeps the format of the number or point cell it is typed into.
    bool keepsNumberFormat() const
    {
        return (cell == CLuTableUtils::kDecimalNumber || cell == CLuTableUtils::kPoint) && !cellFormat.isEmpty();
    }
    QString numberFormat() const { return keepsNumberFormat() ? cellFormat : decimalFormat(); }
};

using Stage = std::optional<Reading> (*)(const Typed&);

std::optional<Reading> readPoint(const Typed& typed)
{
    OdGePoint3d point;
    const QStringList coordinates = typed.text.split(',');
    if (coordinates.size() < 2 || std::any_of(coordinates.begin(), coordinates.end(), isCalculation) ||
        typed.units.ParsePoint(point, typed.text) != LuResult::kNormal)
        return std::nullopt;
    return Reading{CLuTableUtils::kPoint, OdValue(point), typed.numberFormat(), true};
}

/// A share with "%" before or after it; in a percentage cell a bare number too. A "%" round what is no number makes
/// text.
std::optional<Reading> readPercentage(const Typed& typed)
{
    const QString& text = typed.text;
    const bool leading = text.startsWith('%');
    const bool marked = leading || text.endsWith('%');
    const bool percentageCell = typed.cell == CLuTableUtils::kPercentage;
    if (!marked && !percentageCell)
        return std::nullopt;
    const QString amount = marked ? (leading ? text.mid(1) : text.chopped(1)).trimmed() : text;
    const std::optional<double> number = realNumber(typed.units, amount, true);
    if (!number)
        return marked ? std::optional(typed.asText()) : std::nullopt;
    QString format = typed.cellFormat;
    if (marked && !(percentageCell && format.contains("%ps[")))
        format = QStringLiteral("%lu2%pr2") + (leading ? "%ps[%,]" : "%ps[,%]");
    else if (format.isEmpty())
        format = QStringLiteral("%lu2%pr2%ps[,%]");
    return Reading{CLuTableUtils::kPercentage, OdValue(*number, OdValue::kPercentage), format, true};
}

std::optional<Reading> readDate(const Typed& typed)
{
    CLuString pattern;
    const QDate date = CLuTableUtils::getDateFromString(typed.text, pattern);
    if (!date.isValid())
        return std::nullopt;
    const bool keep = typed.cell == CLuTableUtils::kDate && !typed.cellFormat.isEmpty();
    return Reading{CLuTableUtils::kDate, OdValue(OdDbDate(date.startOfDay())),
                   keep ? typed.cellFormat : QString(pattern), true};
}

std::optional<Reading> readAngle(const Typed& typed)
{
    // "%au5" is the drawing's own unit, as a missing one is.
    constexpr int kAsDrawing = 5;
    const QString& text = typed.text;
    const bool angleCell = typed.cell == CLuTableUtils::kAngle;
    int unit = CLuUnitsFormatter::kDrawingSetting;
    if (angleCell) {
        if (const int own = extractFormatValue(typed.cellFormat, "%au"); own != kAsDrawing)
            unit = own;
    }
    double angle = 0;
    if (isCalculation(text) || typed.units.ParseAngle(angle, text, unit) != LuResult::kNormal)
        return std::nullopt;
    // A compass letter alone is a word, in either case, not the bearing the surveyor's reading makes of it.
    if (text.size() == 1 && QStringLiteral("EWNS").contains(text[0], Qt::CaseInsensitive))
        return std::nullopt;
    for (int at = 0; at + 1 < text.size(); ++at) {
        if (QStringLiteral("gGrR").contains(text[at]))
            return std::nullopt;
    }
    const bool keep = angleCell && !typed.cellFormat.isEmpty();
    return Reading{CLuTableUtils::kAngle, OdValue(angle, OdValue::kAngle), keep ? typed.cellFormat : "%au5", true};
}

/// An angle cell takes an angle before any other reading.
std::optional<Reading> readAngleOfAngleCell(const Typed& typed)
{
    return typed.cell == CLuTableUtils::kAngle ? readAngle(typed) : std::nullopt;
}

/// An amount with a currency symbol or code before or after it, or a number in a currency cell. Whole amounts are
/// left to the whole numbers; a symbol round what is no number makes text.
std::optional<Reading> readCurrency(const Typed& typed)
{
    const std::optional<std::pair<QString, bool>> currency = currencyOf(typed.text);
    if (!currency && typed.cell != CLuTableUtils::kCurrency)
        return std::nullopt;
    QString amount = typed.text;
    QString format = typed.cellFormat;
    if (currency) {
        const auto& [symbol, prefix] = *currency;
        amount = (prefix ? amount.mid(symbol.size()) : amount.chopped(symbol.size())).trimmed();
        format = QStringLiteral("%lu2%pr2%ps[%1]").arg(prefix ? symbol + ',' : ',' + symbol);
    } else if (format.isEmpty()) {
        format = QStringLiteral("%lu2%pr2%ps[%1,]").arg(QLocale::system().currencySymbol());
    }
    if (wholeNumber(typed.units, amount))
        return std::nullopt;
    if (const std::optional<double> number = realNumber(typed.units, amount, true))
        return Reading{CLuTableUtils::kCurrency, OdValue(*number, OdValue::kCurrency), format, true};
    return currency ? std::optional(typed.asText()) : std::nullopt;
}

std::optional<Reading> readWholeNumber(const Typed& typed)
{
    if (typed.cell == CLuTableUtils::kAngle || typed.cell == CLuTableUtils::kDecimalNumber)
        return std::nullopt;
    if (const std::optional<int> number = wholeNumber(typed.units, typed.text))
        return Reading{CLuTableUtils::kWholeNumber, OdValue(std::int32_t(*number)), {}, true};
    return std::nullopt;
}

/// A decimal number, also one written as a fraction with "/", "#" or "^".
std::optional<Reading> readDecimalNumber(const Typed& typed)
{
    const QString& text = typed.text;
    if (typed.cell == CLuTableUtils::kAngle)
        return std::nullopt;
    QString fraction = text;
    fraction.replace(text.contains('#') ? '#' : '^', '/');
    const std::optional<double> number = realNumber(typed.units, fraction, false);
    if (!number)
        return std::nullopt;
    QString format = typed.numberFormat();
    if (!typed.keepsNumberFormat() && (text.contains('/') || text.contains('#') || text.contains('^')))
        format = "%lu5";
    if (!typed.keepsNumberFormat() && (text.endsWith('E') || text.endsWith('e')))
        format = "%lu1";
    return Reading{CLuTableUtils::kDecimalNumber, OdValue(*number), format, true};
}

/// The readings in the order they are tried; text that none takes stays text.
constexpr Stage kStages[] = {readPoint,    readPercentage,  readDate,          readAngleOfAngleCell,
                             readCurrency, readWholeNumber, readDecimalNumber, readAngle};

Reading readTyped(const QString& raw, const QString& text, CLuTableUtils::CellDataType cell, const QString& cellFormat)
{
    if (cell == CLuTableUtils::kText || text.startsWith('='))
        return {CLuTableUtils::kText, OdValue(OdString(raw)), cell == CLuTableUtils::kText ? cellFormat : QString(),
                false};
    const Typed typed{raw, text, cell, cellFormat, unitsOfActiveDrawing()};
    for (const Stage stage : kStages) {
        if (std::optional<Reading> read = stage(typed))
            return *read;
    }
    return typed.asText();
}

} // namespace

void CLuTableUtils::getDataAndUnitTypeFrom(CellDataType type, OdValue::DataType& dataType, OdValue::UnitType& unitType)
{
    dataType = OdValue::kUnknown;
    unitType = OdValue::kUnitless;
    for (const TypePair& pair : kTypePairs) {
        if (pair.cell == type) {
            dataType = pair.data;
            unitType = pair.unit;
            return;
        }
    }
}

CLuTableUtils::CellDataType CLuTableUtils::getCellDataTypeFrom(OdValue::DataType dataType, OdValue::UnitType unitType)
{
    for (const TypePair& pair : kTypePairs) {
        if (pair.data == dataType && pair.unit == unitType)
            return pair.cell;
    }
    return kNoDataType;
}

QDate CLuTableUtils::getDateFromString(const CLuString& text, CLuString& pattern)
{
    for (const char* tried : kDatePatterns) {
        if (const QDate date = QDate::fromString(text, tried); date.isValid()) {
            pattern = tried == std::string_view("dddd, MMMM d, yyyy") ? "dddd, MMMM dd, yyyy" : tried;
            return date;
        }
    }
    pattern.clear();
    // A time of day is cut off with the hour before its colon.
    const int colon = text.indexOf(':');
    if (colon < 2)
        return {};
    const CLuString day = text.left(colon - 2).trimmed();
    return day.isEmpty() ? QDate() : getDateFromString(day, pattern);
}

void CLuTableUtils::getTextCellInfo(OdSmartPtr<OdDbTable> table, int row, int column, int content, CLuString& text,
                                    OdValue& value, CLuString& format, CellDataType& type, bool& hasField)
{
    value = OdValue();
    text.clear();
    format.clear();
    hasField = false;
    OdValue::DataType dataType = OdValue::kUnknown;
    OdValue::UnitType unitType = OdValue::kUnitless;
    const int count = table ? table->numContents(row, column) : 0;
    if (count > 0) {
        const int index = content >= 0 && content < count ? content : 0;
        const OdDb::CellContentType kind = table->contentType(row, column, index);
        if (kind == OdDb::kCellContentTypeValue || kind == OdDb::kCellContentTypeField) {
            text = table->textString(row, column, index);
            table->dataType(row, column, index, dataType, unitType);
            format = table->dataFormat(row, column, index);
            value = table->value(row, column, index);
        }
        hasField = table->hasFormula(row, column, index);
    }
    if (table && dataType == OdValue::kUnknown) {
        const TypeOfCell own = typeWithoutContents(*table, row, column);
        dataType = own.data;
        unitType = own.unit;
        format = own.format;
    }
    type = getCellDataTypeFrom(dataType, unitType);
}

CLuTableUtils::TypeOfCell CLuTableUtils::typeWithoutContents(const OdDbTable& table, int row, int column)
{
    // A cell given a data type before it holds anything keeps it for what is typed into it.
    if (const auto& own = table.cell(row, column).dataType; own && own->first != OdValue::kUnknown)
        return {own->first, own->second, table.dataFormat(row, column)};
    const OdDbTableStylePtr style = table.tableStyle().openAs<OdDbTableStyle>();
    const OdDb::RowType rowType = table.rowType(row);
    if (!style || rowType == OdDb::kUnknownRow)
        return {};
    const OdDbTableStyle::CellStyle& cell = style->cellStyle(rowType);
    return {OdValue::DataType(cell.dataType), OdValue::UnitType(cell.unitType), cell.format};
}

CLuTableUtils::CellDataType CLuTableUtils::getCellDatatypeFromString(bool formatLocked, CLuString,
                                                                     CellDataType cellType, CLuString cellFormat,
                                                                     CLuString typed, OdValue& value)
{
    const QString cellBlock = textFormatBlock(cellFormat);
    CLuString leadingCodes;
    const QString text = GetExpressionWithoutFormatting(typed.trimmed(), leadingCodes, false);
    Reading reading = readTyped(typed, text, cellType, cellFormat);

    if (reading.withBlock) {
        const QString block = !leadingCodes.isEmpty() ? QStringLiteral("%tf[{%1]").arg(leadingCodes) : cellBlock;
        if (!block.isEmpty()) {
            const QString old = textFormatBlock(reading.format);
            reading.format = old.isEmpty() ? reading.format + block : reading.format.replace(old, block);
        }
    }
    if (!formatLocked) {
        reading.value.setFormat(reading.format);
        value = reading.value;
        return reading.type;
    }
    if (reading.type == cellType) {
        reading.value.setFormat(cellFormat);
        value = reading.value;
        return cellType;
    }
    value = OdValue(OdString(typed));
    return cellType == kText ? kText : kGeneral;
}
