#include "sdk/database/OdDbFiler.h"
#include "sdk/entities/tables/OdDbTableContent.h"
#include "sdk/entities/tables/OdDbTableParts.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/geometry/OdGeVector3d.h"
#include "sdk/runtime/OdError.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

// A file holds a table as other programs write it: the block reference, then the sizes, then each cell row by row
// with the overrides that its flags name, and its contents each between "CELL_VALUE" and "ACVALUE_END". In memory,
// for copies and undo, every member is listed as it is.

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("OdDbTable", text);
}

/// The bits of the overrides that a cell in a file carries.
/// From this many places on, a file holds every digit of a real.
constexpr int kEveryPlace = 16;
constexpr std::int64_t kAlignment = 0x1;
constexpr std::int64_t kBackgroundNone = 0x2;
constexpr std::int64_t kBackground = 0x4;
constexpr std::int64_t kContentColor = 0x8;
constexpr std::int64_t kTextStyle = 0x10;
constexpr std::int64_t kTextHeight = 0x20;
constexpr std::int64_t kDataFormat = 0x400;
constexpr std::int64_t kMargins = 0x800;

constexpr const char* kValueBegins = "CELL_VALUE";
constexpr const char* kValueEnds = "ACVALUE_END";
/// A value that holds data, and one that holds none.
constexpr int kValueWithData = 2;
constexpr int kValueEmpty = 3;
/// The formula of a content, which this program keeps beside the value it gives.
constexpr int kFormulaCode = 305;
/// The cell style of each row, after the cells, and of a cell that has one of its own. Other programs keep them in
/// records of their own; a file without them gives each row the kind of its place.
constexpr int kRowStyleCode = 306;
constexpr int kCellStyleCode = 307;

/// The codes of an edge's colour, weight and visibility, in the order top, bottom, left, right, each with the bit of
/// the cell's overrides that says it is there.
struct EdgeCodes {
    int color;
    int weight;
    int visibility;
    std::int64_t colorFlag;
    std::int64_t weightFlag;
    std::int64_t visibilityFlag;
};
constexpr EdgeCodes kEdgeCodes[] = {
    {69, 279, 289, 0x1000, 0x10000, 0x100000},
    {66, 276, 286, 0x2000, 0x20000, 0x200000},
    {68, 278, 288, 0x4000, 0x40000, 0x400000},
    {65, 275, 285, 0x8000, 0x80000, 0x800000},
};

template <class T>
void describeOptional(OdDbFiler& filer, std::optional<T>& value)
{
    bool present = value.has_value();
    filer.field(OdDbFiler::kUnstored, present);
    T held = value.value_or(T());
    filer.field(OdDbFiler::kUnstored, held);
    if (filer.isLoading())
        value = present ? std::optional(held) : std::nullopt;
}

void describeOptionalColor(OdDbFiler& filer, std::optional<OdCmColor>& value)
{
    bool present = value.has_value();
    filer.field(OdDbFiler::kUnstored, present);
    OdCmColor held = value.value_or(OdCmColor());
    filer.color(OdDbFiler::kUnstored, OdDbFiler::kUnstored, held);
    if (filer.isLoading())
        value = present ? std::optional(held) : std::nullopt;
}

void describeDataType(OdDbFiler& filer, std::optional<std::pair<OdValue::DataType, OdValue::UnitType>>& type)
{
    bool present = type.has_value();
    filer.field(OdDbFiler::kUnstored, present);
    auto held = type.value_or(std::pair(OdValue::kUnknown, OdValue::kUnitless));
    filer.field(OdDbFiler::kUnstored, held.first);
    filer.field(OdDbFiler::kUnstored, held.second);
    if (filer.isLoading())
        type = present ? std::optional(held) : std::nullopt;
}

/// The datum of a value under its type's codes.
void describeDatum(OdDbFiler& filer, OdValue& value, OdValue::DataType type, int base)
{
    const auto code = [&](int fileCode) { return filer.isFile() ? fileCode : OdDbFiler::kUnstored; };
    const bool loading = filer.isLoading();
    switch (type) {
    case OdValue::kLong: {
        std::int32_t number = 0;
        value.get(number);
        filer.field(code(91), number);
        if (loading)
            value.set(number);
        break;
    }
    case OdValue::kDouble: {
        double number = 0;
        value.get(number);
        filer.field(code(140), number);
        if (loading)
            value.set(std::isfinite(number) ? number : 0.0);
        break;
    }
    case OdValue::kString: {
        OdString text;
        value.get(text);
        filer.longText(code(1), code(2), text);
        if (loading)
            value.set(text);
        break;
    }
    case OdValue::kDate: {
        OdDbDate date;
        value.get(date);
        double days = date.julianFraction();
        filer.field(code(140), days);
        if (loading)
            value.set(OdDbDate::fromJulianFraction(days));
        break;
    }
    case OdValue::kPoint: {
        OdGePoint2d point;
        value.get(point);
        filer.field(code(11), point);
        if (loading)
            value.set(point);
        break;
    }
    case OdValue::k3dPoint: {
        OdGePoint3d point;
        value.get(point);
        filer.field(code(11), point);
        if (loading)
            value.set(point);
        break;
    }
    case OdValue::kObjectId: {
        OdDbObjectId object;
        value.get(object);
        filer.field(code(330), object);
        if (loading)
            value.set(object);
        break;
    }
    default:
        // Nothing, or a kind of value that a table does not hold: a file keeps an empty number for it.
        if (filer.isFile()) {
            std::int32_t nothing = 0;
            filer.field(91, nothing);
        }
        break;
    }
    (void)base;
}

/// The fewest decimal places that show each of the values; every place, when none does.
int placesShowing(std::initializer_list<double> values)
{
    double scale = 1;
    int places = 0;
    const auto shows = [&](double value) { return std::round(value * scale) / scale == value; };
    for (; places < kEveryPlace && !std::ranges::all_of(values, shows); ++places)
        scale *= 10;
    return places;
}

/// Whether the direction of the rows that a file gave is the one that the angle beside it makes, as far as the file
/// rounds them both: to as many places as the direction and the angle's degrees show.
bool agreesAsRounded(const OdGeVector3d& along, double angle, const double* degreesInFile)
{
    constexpr double kRounding = 1e-9;
    const int places =
        degreesInFile ? placesShowing({along.x, along.y, *degreesInFile}) : placesShowing({along.x, along.y});
    const double apart = OdGe::normalizeAngle(std::atan2(along.y, along.x) - angle);
    const double turn = std::min(apart, kTwoPi - apart);
    if (places == kEveryPlace)
        return turn <= kRounding;
    if (places == 0) {
        // Whole numbers come from a file rounded to none, or from an exact one along an axis: the angle is kept only
        // where it gives the same whole numbers.
        const double length = std::hypot(along.x, along.y);
        return std::round(std::cos(angle) * length) == along.x && std::round(std::sin(angle) * length) == along.y;
    }
    // Each coordinate lies within half a unit of the last place, and so does the angle's number of degrees.
    const double halfPlace = 0.5 / std::pow(10, places);
    const double off = std::numbers::sqrt2 * halfPlace;
    const double length = std::hypot(along.x, along.y);
    const double ofDirection = off < length ? std::asin(off / length) : kPi;
    return turn <= ofDirection + OdGe::toRadians(halfPlace) + kRounding;
}

void describeValue(OdDbFiler& filer, OdValue& value)
{
    int type = value.dataType();
    int unit = value.unitType();
    OdString format = value.getFormat();
    filer.field(OdDbFiler::kUnstored, type);
    filer.field(OdDbFiler::kUnstored, unit);
    filer.field(OdDbFiler::kUnstored, format);
    if (filer.isLoading()) {
        value.reset();
        value.setUnitType(OdValue::UnitType(unit));
        value.setFormat(format);
    }
    describeDatum(filer, value, OdValue::DataType(type), 0);
}

} // namespace

void OdDbTable::describe(OdDbFiler& filer)
{
    OdDbBlockReference::describe(filer);
    filer.subclass("AcDbTable");
    if (!filer.isFile()) {
        filer.field(OdDbFiler::kUnstored, m_style);
        filer.list(OdDbFiler::kUnstored, OdDbFiler::kUnstored, m_rowHeights);
        filer.list(OdDbFiler::kUnstored, OdDbFiler::kUnstored, m_columnWidths);
        filer.list(OdDbFiler::kUnstored, OdDbFiler::kUnstored, m_rowStyles);
        describeOptional(filer, m_flowDirection);
        filer.field(OdDbFiler::kUnstored, m_tableFlags);
        filer.list(OdDbFiler::kUnstored, OdDbFiler::kUnstored, m_merges, [&](OdCellRange& range) {
            filer.field(OdDbFiler::kUnstored, range.topRow);
            filer.field(OdDbFiler::kUnstored, range.leftColumn);
            filer.field(OdDbFiler::kUnstored, range.bottomRow);
            filer.field(OdDbFiler::kUnstored, range.rightColumn);
        });
        std::size_t index = 0;
        filer.list(OdDbFiler::kUnstored, OdDbFiler::kUnstored, m_cells,
                   [&](Cell& cell) { describeCell(filer, cell, m_cellRotationsInFile.at(filer, index++)); });
        describeDirectionAsRead(filer);
        // Undo gives back the block together with the table, so the block is as stale as it was then; a copy makes
        // a block of its own.
        bool blockStale = m_blockStale;
        const bool undo = filer.purpose() == OdDbFiler::Purpose::Undo;
        if (undo)
            filer.field(OdDbFiler::kUnstored, blockStale);
        if (filer.isLoading()) {
            changed();
            if (undo)
                m_blockStale = blockStale;
        }
        return;
    }

    const bool loading = filer.isLoading();
    filer.field(342, m_style);
    OdDbObjectId block = blockTableRecord();
    filer.field(343, block);
    OdGeVector3d along = loading ? OdGeVector3d::kXAxis : directionInFile();
    filer.field(11, along);
    filer.field(90, m_tableFlags);
    int rows = numRows();
    int columns = numColumns();
    filer.field(91, rows);
    filer.field(92, columns);
    // No overrides of the table as a whole: its cells carry them.
    for (const int code : {93, 94, 95, 96}) {
        int none = 0;
        filer.field(code, none);
    }
    // A file holds the sizes that the layout gave, the ones its picture has: other programs lay the table out from
    // them. Read back, they are what the layout starts from, and so it gives them again.
    std::vector<double> rowHeights;
    std::vector<double> columnWidths;
    if (!loading) {
        for (int row = 0; row < rows; ++row)
            rowHeights.push_back(rowHeight(row));
        for (int column = 0; column < columns; ++column)
            columnWidths.push_back(columnWidth(column));
    }
    std::vector<double>& heights = loading ? m_rowHeights : rowHeights;
    std::vector<double>& widths = loading ? m_columnWidths : columnWidths;
    // Rounded to few places, a small row or column would be of no size, which no table has.
    filer.exact([&] {
        filer.list(OdDbFiler::kUnstored, 141, heights);
        filer.list(OdDbFiler::kUnstored, 142, widths);
    });
    if (loading)
        m_merges.clear();
    // A file holds a block in a block cell alone, and nothing else in one, so a cell is written with the type of what
    // it holds: a block set in a cell of text, or a value or formula put over the block of a block cell, is written
    // as it is shown, and writing changes neither.
    const auto typeInFile = [](const Cell& cell) {
        if (cell.contents.size() == 1 && cell.contents.front().type == OdDb::kCellContentTypeBlock)
            return OdDb::kBlockCell;
        if (cell.type != OdDb::kBlockCell || cell.contents.empty())
            return cell.type;
        return cell.contents.size() == 1 ? OdDb::kTextCell : OdDb::kMultipleContentCell;
    };
    std::vector<Cell>& cells = m_cells;
    std::size_t index = 0;
    filer.list(OdDbFiler::kUnstored, 171, cells, [&](Cell& cell) {
        const int row = columns > 0 ? static_cast<int>(index / columns) : 0;
        const int column = columns > 0 ? static_cast<int>(index % columns) : 0;
        ++index;
        OdCellRange merged{row, column, row, column};
        int mergedAway = 0;
        int spanColumns = 1;
        int spanRows = 1;
        if (!loading && isMergedCell(row, column, &merged)) {
            mergedAway = merged.topRow != row || merged.leftColumn != column;
            if (!mergedAway) {
                spanColumns = merged.rightColumn - merged.leftColumn + 1;
                spanRows = merged.bottomRow - merged.topRow + 1;
            }
        }
        OdDb::CellType type = loading ? cell.type : typeInFile(cell);
        filer.field(171, type);
        if (loading)
            cell.type = type;
        filer.field(172, cell.state);
        filer.field(173, mergedAway);
        bool autoFit = !cell.contents.empty() && cell.contents.front().autoFit;
        filer.field(174, autoFit);
        filer.field(175, spanColumns);
        filer.field(176, spanRows);
        if (loading && !mergedAway && (spanColumns > 1 || spanRows > 1)) {
            // A span beyond the table is dropped once the size is known; here it only must not overflow.
            const auto last = [](int first, int span) {
                return static_cast<int>(std::min<std::int64_t>(std::int64_t(first) + std::max(span, 1) - 1,
                                                               std::numeric_limits<int>::max()));
            };
            m_merges.push_back({row, column, last(row, spanRows), last(column, spanColumns)});
        }
        std::int64_t overrides = 0;
        if (!loading) {
            overrides |= cell.alignment ? kAlignment : 0;
            overrides |= cell.backgroundNone ? kBackgroundNone : 0;
            overrides |= cell.background ? kBackground : 0;
            overrides |= cell.contentColor ? kContentColor : 0;
            overrides |= cell.textStyle ? kTextStyle : 0;
            overrides |= cell.textHeight ? kTextHeight : 0;
            overrides |= cell.format ? kDataFormat : 0;
            overrides |=
                std::ranges::any_of(cell.margins, [](const auto& margin) { return margin.has_value(); }) ? kMargins : 0;
            for (int edge = 0; edge < 4; ++edge) {
                overrides |= cell.edges[edge].color ? kEdgeCodes[edge].colorFlag : 0;
                overrides |= cell.edges[edge].lineWeight ? kEdgeCodes[edge].weightFlag : 0;
                overrides |= cell.edges[edge].visibility ? kEdgeCodes[edge].visibilityFlag : 0;
            }
        }
        filer.field(91, overrides);
        int virtualEdges = 0;
        filer.field(178, virtualEdges);
        m_cellRotationsInFile.at(filer, index - 1).describeDegrees(filer, 145, cell.rotation);
        int extended = 0;
        filer.field(92, extended);
        if (overrides & kAlignment) {
            int alignment = cell.alignment.value_or(OdDb::kTopLeft);
            filer.field(170, alignment);
            if (loading)
                cell.alignment = OdDb::CellAlignment(std::clamp(alignment, 1, 9));
        }
        if (overrides & kBackgroundNone) {
            // A file says whether the background is filled.
            bool filled = !cell.backgroundNone.value_or(false);
            filer.field(283, filled);
            if (loading)
                cell.backgroundNone = !filled;
        }
        if (overrides & kBackground) {
            OdCmColor color = cell.background.value_or(OdCmColor());
            filer.color(63, 421, color);
            if (loading)
                cell.background = color;
        }
        if (overrides & kContentColor) {
            OdCmColor color = cell.contentColor.value_or(OdCmColor());
            filer.color(64, 422, color);
            if (loading)
                cell.contentColor = color;
        }
        if (overrides & kTextStyle)
            filer.recordName(7, cell.textStyle, OdDb::Table::TextStyle);
        if (overrides & kTextHeight) {
            double height = cell.textHeight.value_or(0);
            filer.exact(140, height);
            if (loading)
                cell.textHeight = height > 0 && std::isfinite(height) ? std::optional(height) : std::nullopt;
        }
        if (overrides & kDataFormat) {
            OdString format = cell.format.value_or(OdString());
            filer.field(300, format);
            if (loading)
                cell.format = format;
        }
        if (overrides & kMargins) {
            for (int margin = 0; margin < 6; ++margin) {
                double value = cell.margins[margin].value_or(-1);
                // Small as the style's, and kept as exactly.
                filer.exact(40 + margin, value);
                if (loading)
                    cell.margins[margin] = value >= 0 && std::isfinite(value) ? std::optional(value) : std::nullopt;
            }
        }
        for (int edge = 0; edge < 4; ++edge) {
            const EdgeCodes& codes = kEdgeCodes[edge];
            OdGridProperty& line = cell.edges[edge];
            if (overrides & codes.colorFlag) {
                OdCmColor color = line.color.value_or(OdCmColor());
                filer.color(codes.color, OdDbFiler::kUnstored, color);
                if (loading)
                    line.color = color;
            }
            if (overrides & codes.weightFlag) {
                int weight = line.lineWeight.value_or(OdDb::kLnWtByBlock);
                filer.field(codes.weight, weight);
                if (loading)
                    line.lineWeight = OdDb::LineWeight(std::clamp(weight, int(OdDb::kLnWtByLwDefault), 211));
            }
            if (overrides & codes.visibilityFlag) {
                // As a table style writes its borders: whether the line is shown.
                bool visible = line.visibility != OdDb::kInvisible;
                filer.field(codes.visibility, visible);
                if (loading)
                    line.visibility = visible ? OdDb::kVisible : OdDb::kInvisible;
            }
        }
        filer.optional(kCellStyleCode, cell.style, OdString());
        if (type == OdDb::kBlockCell && (loading || !cell.contents.empty())) {
            if (loading) {
                cell.contents.assign(1, Content());
                cell.contents.front().type = OdDb::kCellContentTypeBlock;
            }
            Content& first = cell.contents.front();
            filer.field(340, first.block);
            filer.exact(144, first.blockScale);
            if (loading) {
                first.autoFit = autoFit;
                if (!(first.blockScale > 0) || !std::isfinite(first.blockScale))
                    first.blockScale = 1;
            }
            return;
        }
        filer.list(OdDbFiler::kUnstored, 301, cell.contents, [&](Content& content) {
            OdString begins = kValueBegins;
            filer.field(301, begins);
            // A formula is written with the number it gives now.
            OdValue value = content.value;
            if (!loading && !content.formula.isEmpty()) {
                const OdDbTableFormulas::Outcome outcome =
                    OdDbTableFormulas::evaluate(*this, row, column, int(&content - cell.contents.data()));
                value = outcome.value ? OdValue(*outcome.value) : OdValue();
            }
            int flags = value.isValid() ? kValueWithData : kValueEmpty;
            filer.field(93, flags);
            int type = value.dataType();
            filer.field(90, type);
            if (loading)
                value.reset();
            describeDatum(filer, value, OdValue::DataType(type), 0);
            int unit = value.unitType();
            filer.field(94, unit);
            OdString format = content.format.value_or(value.getFormat());
            filer.field(300, format);
            OdString shown = loading ? OdString() : textString(row, column, int(&content - cell.contents.data()));
            filer.field(302, shown);
            filer.optional(kFormulaCode, content.formula, OdString());
            OdString ends = kValueEnds;
            filer.field(304, ends);
            if (loading) {
                value.setUnitType(OdValue::UnitType(unit));
                if (!format.isEmpty())
                    content.format = format;
                content.value = value;
                content.type = content.formula.isEmpty() ? OdDb::kCellContentTypeValue : OdDb::kCellContentTypeField;
                content.autoFit = autoFit;
                if (!value.isValid() && content.formula.isEmpty() && !shown.isEmpty())
                    content.value = OdValue(shown);
            }
        });
        // A cell that holds nothing is written with one empty value, which reads back as no content.
        if (!loading && cell.contents.empty()) {
            OdString begins = kValueBegins;
            filer.field(301, begins);
            int flags = kValueEmpty;
            int nothing = 0;
            filer.field(93, flags);
            filer.field(90, nothing);
            filer.field(91, nothing);
            filer.field(94, nothing);
            OdString empty;
            filer.field(300, empty);
            filer.field(302, empty);
            OdString ends = kValueEnds;
            filer.field(304, ends);
        }
        if (loading) {
            std::erase_if(cell.contents,
                          [](const Content& content) { return !content.value.isValid() && content.formula.isEmpty(); });
        }
    });
    // Written only for a table whose rows have styles, so that a table of kinds by place keeps its file form.
    const bool styledRows = std::ranges::any_of(m_rowStyles, [](const OdString& style) { return !style.isEmpty(); });
    if (loading || styledRows)
        filer.list(OdDbFiler::kUnstored, kRowStyleCode, m_rowStyles);
    if (loading) {
        adoptFileSizes(rows, columns, filer);
        adoptFileDirection(along);
        changed();
        m_blockStale = false;
    }
}

void OdDbTable::adoptFileSizes(int rows, int columns, OdDbFiler& filer)
{
    const auto repaired = [&](const QString& what) { filer.noteRepair(what); };
    if (rows < 1 || columns < 1 || rows > kMaxTableCells / std::max(columns, 1)) {
        repaired(
            tr("A table of %1 rows and %2 columns was read as the cells that the file holds.").arg(rows).arg(columns));
        columns = std::max(columns, 1);
        rows = std::max(1, static_cast<int>((m_cells.size() + columns - 1) / columns));
        if (rows > kMaxTableCells / columns) {
            rows = 1;
            columns = 1;
        }
    }
    const std::size_t count = std::size_t(rows) * columns;
    if (m_cells.size() != count) {
        repaired(tr("A table of %1 by %2 cells held %3; the missing cells are empty.")
                     .arg(rows)
                     .arg(columns)
                     .arg(m_cells.size()));
        m_cells.resize(count);
    }
    for (auto* sizes : {&m_rowHeights, &m_columnWidths}) {
        const std::size_t wanted = sizes == &m_rowHeights ? std::size_t(rows) : std::size_t(columns);
        if (sizes->size() != wanted)
            repaired(tr("A table's row heights or column widths did not match its size, and were completed."));
        sizes->resize(wanted, sizes->empty() ? 1.0 : sizes->back());
        for (double& size : *sizes) {
            if (!(size > 0) || !std::isfinite(size)) {
                repaired(tr("A table's row height or column width of %1 was read as 1.").arg(size));
                size = 1;
            }
        }
    }
    if (!m_rowStyles.empty() && m_rowStyles.size() != std::size_t(rows))
        repaired(tr("A table's row styles did not match its rows; the rows without one take the kind of their place."));
    m_rowStyles.resize(rows);
    std::erase_if(m_merges, [&](const OdCellRange& block) {
        const bool inside = block.isValid() && block.bottomRow < rows && block.rightColumn < columns;
        if (!inside)
            repaired(tr("A merged block of a table that reached beyond the table was dropped."));
        return !inside;
    });
}

void OdDbTable::adoptFileDirection(const OdGeVector3d& along)
{
    if (!OdGeVector3d(along.x, along.y, 0).isZeroLength() && std::isfinite(along.x) && std::isfinite(along.y)) {
        // The file holds the turn twice: as the reference's angle, and as the direction of the rows, whose angle
        // lies within half a turn either way. The angle is kept while the two agree as far as the file's rounding
        // lets them, so that it is written back as it was read; where they differ, the direction decides.
        if (!agreesAsRounded(along, rotation(), rotationDegreesInFile()))
            adoptRotationOfFile(OdGe::normalizeAngle(std::atan2(along.y, along.x)));
        m_directionAsRead = DirectionAsRead{along, rotation(), normal()};
    } else {
        m_directionAsRead.reset();
    }
}

void OdDbTable::describeDirectionAsRead(OdDbFiler& filer)
{
    bool held = m_directionAsRead.has_value();
    DirectionAsRead asRead = m_directionAsRead.value_or(DirectionAsRead{});
    filer.field(OdDbFiler::kFileForm, held);
    filer.field(OdDbFiler::kFileForm, asRead.along);
    filer.field(OdDbFiler::kFileForm, asRead.rotation);
    filer.field(OdDbFiler::kFileForm, asRead.normal);
    if (filer.isLoading())
        m_directionAsRead = held ? std::optional(asRead) : std::nullopt;
}

OdGeVector3d OdDbTable::directionInFile() const
{
    if (m_directionAsRead && m_directionAsRead->rotation == rotation() && m_directionAsRead->normal == normal())
        return m_directionAsRead->along;
    return OdGeMatrix3d::worldToPlane(normal()) * direction();
}

void OdDbTable::describeCell(OdDbFiler& filer, Cell& cell, OdDbFileForm<double>& rotationInFile)
{
    filer.field(OdDbFiler::kUnstored, cell.type);
    filer.field(OdDbFiler::kUnstored, cell.state);
    filer.field(OdDbFiler::kUnstored, cell.style);
    describeOptional(filer, cell.alignment);
    describeOptionalColor(filer, cell.background);
    describeOptional(filer, cell.backgroundNone);
    describeOptionalColor(filer, cell.contentColor);
    describeOptional(filer, cell.textHeight);
    filer.field(OdDbFiler::kUnstored, cell.textStyle);
    rotationInFile.describeDegrees(filer, OdDbFiler::kUnstored, cell.rotation);
    filer.field(OdDbFiler::kUnstored, cell.layout);
    for (std::optional<double>& margin : cell.margins)
        describeOptional(filer, margin);
    describeDataType(filer, cell.dataType);
    describeOptional(filer, cell.format);
    for (OdGridProperty& edge : cell.edges) {
        describeOptionalColor(filer, edge.color);
        describeOptional(filer, edge.lineWeight);
        describeOptional(filer, edge.visibility);
        filer.field(OdDbFiler::kUnstored, edge.linetype);
    }
    filer.list(OdDbFiler::kUnstored, OdDbFiler::kUnstored, cell.contents, [&](Content& content) {
        filer.field(OdDbFiler::kUnstored, content.type);
        describeValue(filer, content.value);
        describeDataType(filer, content.dataType);
        describeOptional(filer, content.format);
        filer.field(OdDbFiler::kUnstored, content.formula);
        describeOptionalColor(filer, content.color);
        describeOptional(filer, content.textHeight);
        filer.field(OdDbFiler::kUnstored, content.textStyle);
        filer.field(OdDbFiler::kUnstored, content.rotation);
        filer.field(OdDbFiler::kUnstored, content.block);
        filer.field(OdDbFiler::kUnstored, content.blockScale);
        filer.field(OdDbFiler::kUnstored, content.autoFit);
    });
}

bool OdDbTable::subLoaded()
{
    // What the record lacks, another program may keep in an object of its own beside it.
    if (const OdDbTableContentPtr content = OdDbTableContent::of(*this).openAs<OdDbTableContent>()) {
        if (const std::optional<OdDbTableContent::Form> form = content->form()) {
            try {
                if (const OdDbTablePtr writable = objectId().openAs<OdDbTable>(OdDb::kForWrite))
                    OdDbTableContent::adoptInto(*writable, *form);
            } catch (const OdError&) {
                // On a locked layer the table shows what its record holds.
            }
        }
        content->noteTableAsRead(*this);
    }
    // A table whose block is missing is drawn from its cells, and makes its block anew when it is next changed or
    // when the whole file has been read and it can be opened for write.
    if (!blockTableRecord().openObject()) {
        m_blockStale = true;
        try {
            if (const OdDbTablePtr writable = objectId().openAs<OdDbTable>(OdDb::kForWrite))
                writable->recomputeTableBlock(true);
        } catch (const OdError&) {
            m_blockStale = true;
        }
        return OdDbEntity::subLoaded();
    }
    return OdDbBlockReference::subLoaded();
}
