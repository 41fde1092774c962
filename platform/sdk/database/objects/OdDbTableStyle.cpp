#include "sdk/database/objects/OdDbTableStyle.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbFiler.h"
#include "sdk/database/OdDbReferences.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/runtime/OdError.h"
#include "sdk/runtime/OdRxClass.h"

#include <cmath>

ODRX_DEFINE_STORED_MEMBERS(OdDbTableStyle, OdDbObject, "AcDbTableStyle", "TABLESTYLE");

namespace {

// Heights of a new style, in inches; a metric drawing has them in millimetres.
constexpr double kImperialTextHeight = 0.18;
constexpr double kImperialTitleHeight = 0.25;
constexpr double kImperialMargin = 0.06;
/// What a metric drawing has for an inch, rounded as its defaults are.
constexpr double kMetricPerImperial = 25;
constexpr std::size_t kRowTypes = 3;
/// The cell style's groups begin with its text style; each row type has one such set, in the order data, title,
/// header.
constexpr int kTextStyleCode = 7;

} // namespace

void OdDbTableStyle::setDatabaseDefaults(OdDbDatabase* database)
{
    assertWriteEnabled();
    const double unit = database && database->get(OdVar::MEASUREMENT) ? kMetricPerImperial : 1;
    for (CellStyle& cell : m_cells) {
        cell.textStyle = database ? database->getTextStyleStandardId() : OdDbObjectId();
        cell.textHeight = kImperialTextHeight * unit;
    }
    m_cells[indexOf(kTitleRow)].textHeight = kImperialTitleHeight * unit;
    m_horizontalMargin = m_verticalMargin = kImperialMargin * unit;
}

OdDbObjectId OdDbTableStyle::addStandard(OdDbDatabase& database)
{
    const OdDbTableStylePtr standard = createObject();
    standard->setDatabaseDefaults(&database);
    const auto styles = database.getDictionaryId("ACAD_TABLESTYLE", true).openAs<OdDbDictionary>(OdDb::kForWrite);
    const OdDbObjectId id = styles->setAt("Standard", standard);
    database.set(OdVar::CTABLESTYLE, id);
    return id;
}

bool OdDbTableStyle::drawingHasNone(const OdDbDatabase& database)
{
    const OdDbDictionaryPtr styles = database.getDictionaryId("ACAD_TABLESTYLE", false).openAs<OdDbDictionary>();
    return !styles || styles->numEntries() == 0;
}

void OdDbTableStyle::setCellStyle(RowType row, const CellStyle& style)
{
    odDbAssertOwnReference(*this, style.textStyle);
    assertWriteEnabled();
    m_cells[indexOf(row)] = style;
}

int OdDbTableStyle::indexOf(RowType row)
{
    return row == kTitleRow ? 1 : row == kHeaderRow ? 2 : 0;
}

namespace {

struct NamedCellStyle {
    OdDb::RowType row;
    int number;
    const char* name;
};

constexpr NamedCellStyle kCellStyles[] = {
    {OdDb::kTitleRow, 1, "_TITLE"},
    {OdDb::kHeaderRow, 2, "_HEADER"},
    {OdDb::kDataRow, 3, "_DATA"},
};

} // namespace

OdString OdDbTableStyle::cellStyleName(RowType row)
{
    for (const NamedCellStyle& style : kCellStyles) {
        if (style.row == row)
            return style.name;
    }
    return {};
}

int OdDbTableStyle::cellStyleNumber(RowType row)
{
    for (const NamedCellStyle& style : kCellStyles) {
        if (style.row == row)
            return style.number;
    }
    return 0;
}

OdDb::RowType OdDbTableStyle::rowTypeOfCellStyle(const OdString& name)
{
    for (const NamedCellStyle& style : kCellStyles) {
        if (name.compare(QLatin1String(style.name), Qt::CaseInsensitive) == 0)
            return style.row;
    }
    return OdDb::kUnknownRow;
}

OdDb::RowType OdDbTableStyle::rowTypeOfCellStyle(int number)
{
    for (const NamedCellStyle& style : kCellStyles) {
        if (style.number == number)
            return style.row;
    }
    return OdDb::kUnknownRow;
}

void OdDbTableStyle::setFlowDirection(OdDb::TableFlowDirection direction)
{
    assertWriteEnabled();
    m_flowDirection = direction;
}

void OdDbTableStyle::describe(OdDbFiler& filer)
{
    OdDbObject::describe(filer);
    filer.subclass("AcDbTableStyle");
    // The version comes first, under the code that the title's suppression has further on: a file with two such
    // groups has both, a file with one only the suppression.
    const bool readsFile = filer.isFile() && filer.isLoading();
    int leading = m_version;
    if (readsFile) {
        filer.field(280, leading);
    } else {
        filer.field(OdDbFiler::kUnstored, m_hasVersion);
        if (m_hasVersion || !filer.isFile())
            filer.field(280, m_version);
    }
    filer.field(3, m_description);
    filer.field(70, m_flowDirection);
    filer.field(71, m_flags);
    // The margins are small: rounded to a file's few places, 0.06 would be read as 0.1, and every row of its tables
    // would be taller than the one written.
    filer.exact(40, m_horizontalMargin);
    filer.exact(41, m_verticalMargin);
    if (readsFile) {
        m_hasVersion = filer.field(280, m_titleSuppressed);
        if (m_hasVersion)
            m_version = leading;
        else
            m_titleSuppressed = leading != 0;
    } else {
        filer.field(280, m_titleSuppressed);
    }
    filer.field(281, m_headerSuppressed);
    filer.list(OdDbFiler::kUnstored, kTextStyleCode, m_cells, [&](CellStyle& cell) {
        filer.recordName(kTextStyleCode, cell.textStyle, OdDb::Table::TextStyle);
        // Rounded to few places, a small height would be none, which no text has.
        filer.exact(140, cell.textHeight);
        filer.field(170, cell.alignment);
        filer.color(62, OdDbFiler::kUnstored, cell.textColor);
        filer.color(63, OdDbFiler::kUnstored, cell.fillColor);
        filer.field(283, cell.fillEnabled);
        filer.field(90, cell.dataType);
        filer.field(91, cell.unitType);
        filer.field(1, cell.format);
        // Each border has its weight, visibility and colour together, as other programs write and read them.
        for (int border = 0; border < kBorders; ++border) {
            filer.field(274 + border, cell.borderWeights[border]);
            filer.field(284 + border, cell.borderVisible[border]);
            filer.color(64 + border, OdDbFiler::kUnstored, cell.borderColors[border]);
        }
    });
    // A damaged file may hold fewer.
    if (m_cells.size() < kRowTypes)
        m_cells.resize(kRowTypes);
    if (readsFile)
        repairFileValues(filer);
}

void OdDbTableStyle::repairFileValues(OdDbFiler& filer)
{
    const auto usable = [](double value) { return value >= 0 && std::isfinite(value); };
    for (double* margin : {&m_horizontalMargin, &m_verticalMargin}) {
        if (!usable(*margin)) {
            filer.noteRepair(
                QString("A table style's cell margin of %1 was read as %2.").arg(*margin).arg(kImperialMargin));
            *margin = kImperialMargin;
        }
    }
    for (CellStyle& cell : m_cells) {
        if (!(cell.textHeight > 0) || !std::isfinite(cell.textHeight)) {
            filer.noteRepair(QString("A table style's text height of %1 was read as %2.")
                                 .arg(cell.textHeight)
                                 .arg(kImperialTextHeight));
            cell.textHeight = kImperialTextHeight;
        }
        if (cell.alignment < 1 || cell.alignment > 9)
            cell.alignment = 5;
    }
}
