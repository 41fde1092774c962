#include "sdk/entities/tables/OdDbTable.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbReferences.h"
#include "sdk/database/objects/OdDbTableStyle.h"
#include "sdk/entities/tables/OdDbTableParts.h"
#include "sdk/runtime/OdError.h"
#include "sdk/runtime/OdRxClass.h"

#include <algorithm>
#include <cmath>

ODRX_DEFINE_STORED_MEMBERS(OdDbTable, OdDbBlockReference, "AcDbTable", "ACAD_TABLE");

namespace {

constexpr double kUsualRowHeight = 0.3;
constexpr double kUsualColumnWidth = 2.5;
constexpr double kUsualTextHeight = 0.18;

int edgeIndex(OdDb::CellEdgeMask edge)
{
    switch (edge) {
    case OdDb::kTopMask:
        return 0;
    case OdDb::kBottomMask:
        return 1;
    case OdDb::kLeftMask:
        return 2;
    case OdDb::kRightMask:
        return 3;
    default:
        throw OdError(eInvalidInput);
    }
}

template <class Change>
void forEachEdge(int edges, Change change)
{
    for (const OdDb::CellEdgeMask edge : {OdDb::kTopMask, OdDb::kBottomMask, OdDb::kLeftMask, OdDb::kRightMask}) {
        if (edges & edge)
            change(edgeIndex(edge));
    }
}

int marginIndex(OdDb::CellMargin margin)
{
    for (int index = 0; index < 6; ++index) {
        if (margin == 1 << index)
            return index;
    }
    throw OdError(eInvalidInput);
}

void requirePositive(double value)
{
    if (!(value > 0) || !std::isfinite(value))
        throw OdError(eInvalidInput);
}

} // namespace

OdDbTable::OdDbTable()
    : m_rowHeights(1, kUsualRowHeight), m_columnWidths(1, kUsualColumnWidth), m_cells(1), m_rowStyles(1)
{}

void OdDbTable::subSetDatabaseDefaults(OdDbDatabase* database)
{
    OdDbBlockReference::subSetDatabaseDefaults(database);
    if (database && !m_style) {
        m_style = database->get(OdVar::CTABLESTYLE);
        changed();
    }
}

// The table

void OdDbTable::setTableStyle(OdDbObjectId style)
{
    odDbAssertOwnReference(*this, style);
    assertWriteEnabled();
    m_style = style;
    changed();
}

OdGeVector3d OdDbTable::direction() const
{
    return OdGeMatrix3d::planeToWorld(normal()) * OdGeVector3d(std::cos(rotation()), std::sin(rotation()), 0);
}

void OdDbTable::setDirection(const OdGeVector3d& direction)
{
    const OdGeVector3d inPlane = OdGeMatrix3d::worldToPlane(normal()) * direction;
    if (OdGeVector3d(inPlane.x, inPlane.y, 0).isZeroLength())
        throw OdError(eInvalidInput);
    setRotation(std::atan2(inPlane.y, inPlane.x));
    changed();
}

OdDb::TableFlowDirection OdDbTable::flowDirection() const
{
    if (m_flowDirection)
        return *m_flowDirection;
    const OdSmartPtr<OdDbTableStyle> style = openStyle();
    return style ? style->flowDirection() : OdDb::kTtoB;
}

void OdDbTable::setFlowDirection(OdDb::TableFlowDirection direction)
{
    assertWriteEnabled();
    m_flowDirection = direction;
    changed();
}

void OdDbTable::setSize(int rows, int columns)
{
    if (rows < 1 || columns < 1 || rows > kMaxTableCells / columns)
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    const int oldColumns = numColumns();
    std::vector<Cell> cells(std::size_t(rows) * columns);
    for (int row = 0; row < std::min(rows, numRows()); ++row) {
        for (int column = 0; column < std::min(columns, oldColumns); ++column)
            cells[std::size_t(row) * columns + column] = std::move(m_cells[std::size_t(row) * oldColumns + column]);
    }
    m_cells = std::move(cells);
    const double lastHeight = m_rowHeights.empty() ? kUsualRowHeight : m_rowHeights.back();
    const double lastWidth = m_columnWidths.empty() ? kUsualColumnWidth : m_columnWidths.back();
    m_rowHeights.resize(rows, lastHeight);
    m_columnWidths.resize(columns, lastWidth);
    m_rowStyles.resize(rows);
    std::erase_if(m_merges,
                  [&](const OdCellRange& block) { return block.bottomRow >= rows || block.rightColumn >= columns; });
    changed();
}

void OdDbTable::setRowHeight(int row, double height)
{
    checkCell(row, 0);
    requirePositive(height);
    assertWriteEnabled();
    m_rowHeights[row] = height;
    changed();
}

void OdDbTable::setColumnWidth(int column, double width)
{
    checkCell(0, column);
    requirePositive(width);
    assertWriteEnabled();
    // The one column is measured: the rest of the layout waits until it is asked for.
    const double minimum = m_layout ? minimumColumnWidth(column) : measuredColumnWidth(column);
    m_columnWidths[column] = std::max(width, minimum);
    changed();
}

OdDb::RowType OdDbTable::rowType(int row) const
{
    checkCell(row, 0);
    if (!m_rowStyles[row].isEmpty())
        return OdDbTableStyle::rowTypeOfCellStyle(m_rowStyles[row]);
    const OdSmartPtr<OdDbTableStyle> style = openStyle();
    int first = 0;
    if (!style || !style->isTitleSuppressed()) {
        if (row == first)
            return OdDb::kTitleRow;
        ++first;
    }
    if (!style || !style->isHeaderSuppressed()) {
        if (row == first)
            return OdDb::kHeaderRow;
    }
    return OdDb::kDataRow;
}

OdString OdDbTable::cellStyle(int row, int column) const
{
    if (column == -1) {
        checkCell(row, 0);
        return m_rowStyles[row].isEmpty() ? OdDbTableStyle::cellStyleName(rowType(row)) : m_rowStyles[row];
    }
    const OdString& own = cell(row, column).style;
    return own.isEmpty() ? cellStyle(row, -1) : own;
}

void OdDbTable::setCellStyle(int row, int column, const OdString& style)
{
    if (column == -1) {
        checkCell(row, 0);
        assertWriteEnabled();
        m_rowStyles[row] = style;
    } else {
        writableCell(row, column).style = style;
    }
    changed();
}

// Merged blocks

void OdDbTable::mergeCells(int topRow, int bottomRow, int leftColumn, int rightColumn)
{
    const OdCellRange range{topRow, leftColumn, bottomRow, rightColumn};
    if (!range.isValid() || bottomRow >= numRows() || rightColumn >= numColumns())
        throw OdError(eInvalidInput);
    for (const OdCellRange& block : m_merges) {
        const bool overlaps = block.topRow <= bottomRow && block.bottomRow >= topRow &&
                              block.leftColumn <= rightColumn && block.rightColumn >= leftColumn;
        const bool inside =
            range.contains(block.topRow, block.leftColumn) && range.contains(block.bottomRow, block.rightColumn);
        if (overlaps && !inside)
            throw OdError(eInvalidInput);
    }
    assertWriteEnabled();
    std::erase_if(m_merges, [&](const OdCellRange& block) { return range.contains(block.topRow, block.leftColumn); });
    if (topRow != bottomRow || leftColumn != rightColumn)
        m_merges.push_back(range);
    changed();
}

void OdDbTable::unmergeCells(int topRow, int bottomRow, int leftColumn, int rightColumn)
{
    const OdCellRange range{topRow, leftColumn, bottomRow, rightColumn};
    assertWriteEnabled();
    std::erase_if(m_merges, [&](const OdCellRange& block) {
        return range.contains(block.topRow, block.leftColumn) && range.contains(block.bottomRow, block.rightColumn);
    });
    changed();
}

bool OdDbTable::isMergedCell(int row, int column, OdCellRange* found) const
{
    for (const OdCellRange& block : m_merges) {
        if (block.contains(row, column)) {
            if (found)
                *found = block;
            return true;
        }
    }
    return false;
}

// Cells

const OdDbTable::Cell& OdDbTable::cell(int row, int column) const
{
    checkCell(row, column);
    return m_cells[std::size_t(row) * numColumns() + column];
}

OdDbTable::Cell& OdDbTable::writableCell(int row, int column)
{
    checkCell(row, column);
    assertWriteEnabled();
    changedCell(row, column);
    return m_cells[std::size_t(row) * numColumns() + column];
}

void OdDbTable::checkCell(int row, int column) const
{
    if (row < 0 || column < 0 || row >= numRows() || column >= numColumns())
        throw OdError(eInvalidIndex);
}

OdDb::CellType OdDbTable::cellType(int row, int column) const
{
    return cell(row, column).type;
}

void OdDbTable::setCellType(int row, int column, OdDb::CellType type)
{
    writableCell(row, column).type = type;
}

int OdDbTable::cellState(int row, int column) const
{
    return cell(row, column).state;
}

void OdDbTable::setCellState(int row, int column, int state)
{
    writableCell(row, column).state = state;
}

bool OdDbTable::isContentEditable(int row, int column) const
{
    return !(cellState(row, column) & (OdDb::kCellStateContentLocked | OdDb::kCellStateContentReadOnly));
}

bool OdDbTable::isFormatEditable(int row, int column) const
{
    return !(cellState(row, column) & (OdDb::kCellStateFormatLocked | OdDb::kCellStateFormatReadOnly));
}

OdDb::CellAlignment OdDbTable::alignment(int row, int column) const
{
    const int fromStyle = styleCell(row).style.alignment;
    const auto usual = fromStyle >= OdDb::kTopLeft && fromStyle <= OdDb::kBottomRight ? OdDb::CellAlignment(fromStyle)
                                                                                      : OdDb::kMiddleCenter;
    return cell(row, column).alignment.value_or(usual);
}

void OdDbTable::setAlignment(int row, int column, OdDb::CellAlignment alignment)
{
    if (alignment < OdDb::kTopLeft || alignment > OdDb::kBottomRight)
        throw OdError(eInvalidInput);
    writableCell(row, column).alignment = alignment;
}

OdCmColor OdDbTable::backgroundColor(int row, int column) const
{
    return cell(row, column).background.value_or(styleCell(row).style.fillColor);
}

void OdDbTable::setBackgroundColor(int row, int column, const OdCmColor& color)
{
    Cell& changing = writableCell(row, column);
    changing.background = color;
    changing.backgroundNone = false;
}

bool OdDbTable::isBackgroundColorNone(int row, int column) const
{
    return cell(row, column).backgroundNone.value_or(!styleCell(row).style.fillEnabled);
}

void OdDbTable::setBackgroundColorNone(int row, int column, bool none)
{
    writableCell(row, column).backgroundNone = none;
}

OdCmColor OdDbTable::contentColor(int row, int column) const
{
    return cell(row, column).contentColor.value_or(styleCell(row).style.textColor);
}

void OdDbTable::setContentColor(int row, int column, const OdCmColor& color)
{
    writableCell(row, column).contentColor = color;
}

double OdDbTable::textHeight(int row, int column) const
{
    // A style made in code may still give a height that no text can have.
    const double height = cell(row, column).textHeight.value_or(styleCell(row).style.textHeight);
    return height > 0 && std::isfinite(height) ? height : kUsualTextHeight;
}

void OdDbTable::setTextHeight(int row, int column, double height)
{
    requirePositive(height);
    writableCell(row, column).textHeight = height;
}

OdDbObjectId OdDbTable::textStyle(int row, int column) const
{
    const OdDbObjectId own = cell(row, column).textStyle;
    return own ? own : styleCell(row).style.textStyle;
}

void OdDbTable::setTextStyle(int row, int column, OdDbObjectId style)
{
    odDbAssertOwnReference(*this, style);
    writableCell(row, column).textStyle = style;
}

double OdDbTable::rotation(int row, int column) const
{
    return cell(row, column).rotation;
}

void OdDbTable::setRotation(int row, int column, double angle)
{
    if (!std::isfinite(angle))
        throw OdError(eInvalidInput);
    writableCell(row, column).rotation = angle;
}

OdDb::CellContentLayout OdDbTable::contentLayout(int row, int column) const
{
    return cell(row, column).layout;
}

void OdDbTable::setContentLayout(int row, int column, OdDb::CellContentLayout layout)
{
    writableCell(row, column).layout = layout;
}

double OdDbTable::margin(int row, int column, OdDb::CellMargin margin) const
{
    if (const std::optional<double> own = cell(row, column).margins[marginIndex(margin)])
        return *own;
    const StyleCell style = styleCell(row);
    const bool horizontal =
        margin == OdDb::kCellMarginLeft || margin == OdDb::kCellMarginRight || margin == OdDb::kCellMarginHorzSpacing;
    return horizontal ? style.horizontalMargin : style.verticalMargin;
}

void OdDbTable::setMargin(int row, int column, int margins, double value)
{
    if (!(value >= 0) || !std::isfinite(value))
        throw OdError(eInvalidInput);
    Cell& changing = writableCell(row, column);
    for (int index = 0; index < 6; ++index) {
        if (margins & 1 << index)
            changing.margins[index] = value;
    }
}

void OdDbTable::dataType(int row, int column, OdValue::DataType& type, OdValue::UnitType& unit) const
{
    if (const auto& own = cell(row, column).dataType) {
        std::tie(type, unit) = *own;
        return;
    }
    const StyleCell style = styleCell(row);
    type = OdValue::DataType(style.style.dataType);
    unit = OdValue::UnitType(style.style.unitType);
}

void OdDbTable::setDataType(int row, int column, OdValue::DataType type, OdValue::UnitType unit)
{
    writableCell(row, column).dataType = std::pair(type, unit);
}

OdString OdDbTable::dataFormat(int row, int column) const
{
    return cell(row, column).format.value_or(styleCell(row).style.format);
}

void OdDbTable::setDataFormat(int row, int column, const OdString& format)
{
    writableCell(row, column).format = format;
}

void OdDbTable::clearCellOverrides(int row, int column)
{
    Cell& changing = writableCell(row, column);
    Cell cleared;
    cleared.state = changing.state;
    cleared.type = changing.type;
    cleared.contents = std::move(changing.contents);
    changing = std::move(cleared);
}

// Contents

int OdDbTable::numContents(int row, int column) const
{
    return static_cast<int>(cell(row, column).contents.size());
}

void OdDbTable::checkContent(int row, int column, int content) const
{
    if (content < 0 || content >= numContents(row, column))
        throw OdError(eInvalidIndex);
}

const OdDbTable::Content* OdDbTable::contentAt(int row, int column, int content) const
{
    const std::vector<Content>& contents = cell(row, column).contents;
    return content >= 0 && content < static_cast<int>(contents.size()) ? &contents[content] : nullptr;
}

OdDbTable::Content& OdDbTable::writableContent(int row, int column, int content)
{
    checkContent(row, column, content);
    return writableCell(row, column).contents[content];
}

int OdDbTable::createContent(int row, int column, int index)
{
    std::vector<Content>& contents = writableCell(row, column).contents;
    if (index < 0 || index > static_cast<int>(contents.size()))
        index = static_cast<int>(contents.size());
    contents.insert(contents.begin() + index, Content());
    return index;
}

void OdDbTable::deleteContent(int row, int column, int index)
{
    checkContent(row, column, index);
    std::vector<Content>& contents = writableCell(row, column).contents;
    contents.erase(contents.begin() + index);
}

void OdDbTable::deleteContent(int row, int column)
{
    writableCell(row, column).contents.clear();
}

OdDb::CellContentType OdDbTable::contentType(int row, int column, int content) const
{
    const Content* found = contentAt(row, column, content);
    return found ? found->type : OdDb::kCellContentTypeUnknown;
}

OdValue OdDbTable::value(int row, int column, int content) const
{
    const Content* found = contentAt(row, column, content);
    return found ? found->value : OdValue();
}

void OdDbTable::setValue(int row, int column, int content, const OdValue& value)
{
    // A value set just after the cell's contents went makes the first one anew.
    if (content == numContents(row, column))
        createContent(row, column, content);
    Content& changing = writableContent(row, column, content);
    changing.type = OdDb::kCellContentTypeValue;
    changing.formula.clear();
    changing.value = value;
}

OdString OdDbTable::textString(int row, int column, int content) const
{
    const Content* found = contentAt(row, column, content);
    if (!found || found->type == OdDb::kCellContentTypeBlock)
        return {};
    const OdString format = dataFormat(row, column, content);
    if (!found->formula.isEmpty()) {
        // Worked out each time, so that the text follows the cells it reads.
        const OdDbTableFormulas::Outcome outcome = OdDbTableFormulas::evaluate(*this, row, column, content);
        if (!outcome.value)
            return OdDbTableFormulas::kError;
        return OdValue(*outcome.value).format(format, OdValue::kFormatOptionNone, database());
    }
    return found->value.format(format, OdValue::kFormatOptionNone, database());
}

bool OdDbTable::showsNumbers() const
{
    return std::ranges::any_of(m_cells, [](const Cell& cell) {
        return std::ranges::any_of(cell.contents, [](const Content& content) {
            switch (content.value.dataType()) {
            case OdValue::kLong:
            case OdValue::kDouble:
            case OdValue::kPoint:
            case OdValue::k3dPoint:
                return true;
            default:
                return !content.formula.isEmpty() || content.type == OdDb::kCellContentTypeField;
            }
        });
    });
}

void OdDbTable::setTextString(int row, int column, int content, const OdString& text)
{
    if (text.startsWith('=') && setFormula(row, column, content, text))
        return;
    setValue(row, column, content, OdValue(text));
}

void OdDbTable::dataType(int row, int column, int content, OdValue::DataType& type, OdValue::UnitType& unit) const
{
    const Content* found = contentAt(row, column, content);
    if (found && found->dataType) {
        std::tie(type, unit) = *found->dataType;
    } else if (found && found->value.isValid()) {
        type = found->value.dataType();
        unit = found->value.unitType();
    } else {
        dataType(row, column, type, unit);
    }
}

void OdDbTable::setDataType(int row, int column, int content, OdValue::DataType type, OdValue::UnitType unit)
{
    Content& changing = writableContent(row, column, content);
    changing.dataType = std::pair(type, unit);
    changing.value.setUnitType(unit);
}

OdString OdDbTable::dataFormat(int row, int column, int content) const
{
    const Content* found = contentAt(row, column, content);
    if (found && found->format)
        return *found->format;
    if (found && !found->value.getFormat().isEmpty())
        return found->value.getFormat();
    return dataFormat(row, column);
}

void OdDbTable::setDataFormat(int row, int column, int content, const OdString& format)
{
    Content& changing = writableContent(row, column, content);
    changing.format = format;
    changing.value.setFormat(format);
}

OdCmColor OdDbTable::contentColor(int row, int column, int content) const
{
    const Content* found = contentAt(row, column, content);
    return found && found->color ? *found->color : contentColor(row, column);
}

void OdDbTable::setContentColor(int row, int column, int content, const OdCmColor& color)
{
    writableContent(row, column, content).color = color;
}

double OdDbTable::textHeight(int row, int column, int content) const
{
    const Content* found = contentAt(row, column, content);
    return found && found->textHeight ? *found->textHeight : textHeight(row, column);
}

void OdDbTable::setTextHeight(int row, int column, int content, double height)
{
    requirePositive(height);
    writableContent(row, column, content).textHeight = height;
}

OdDbObjectId OdDbTable::textStyle(int row, int column, int content) const
{
    const Content* found = contentAt(row, column, content);
    return found && found->textStyle ? found->textStyle : textStyle(row, column);
}

void OdDbTable::setTextStyle(int row, int column, int content, OdDbObjectId style)
{
    odDbAssertOwnReference(*this, style);
    writableContent(row, column, content).textStyle = style;
}

double OdDbTable::rotation(int row, int column, int content) const
{
    const Content* found = contentAt(row, column, content);
    return found ? found->rotation : rotation(row, column);
}

void OdDbTable::setRotation(int row, int column, int content, double angle)
{
    if (!std::isfinite(angle))
        throw OdError(eInvalidInput);
    writableContent(row, column, content).rotation = angle;
}

OdDbObjectId OdDbTable::blockTableRecordId(int row, int column, int content) const
{
    const Content* found = contentAt(row, column, content);
    return found && found->type == OdDb::kCellContentTypeBlock ? found->block : OdDbObjectId();
}

void OdDbTable::setBlockTableRecordId(int row, int column, int content, OdDbObjectId block, bool autoFit)
{
    if (content == numContents(row, column))
        createContent(row, column, content);
    Content& changing = writableContent(row, column, content);
    changing.type = OdDb::kCellContentTypeBlock;
    changing.block = block;
    changing.autoFit = autoFit;
    changing.value.reset();
    changing.formula.clear();
}

double OdDbTable::blockScale(int row, int column, int content) const
{
    const Content* found = contentAt(row, column, content);
    return found ? found->blockScale : 1;
}

void OdDbTable::setBlockScale(int row, int column, int content, double scale)
{
    requirePositive(scale);
    writableContent(row, column, content).blockScale = scale;
}

bool OdDbTable::isAutoScale(int row, int column, int content) const
{
    const Content* found = contentAt(row, column, content);
    return found && found->autoFit;
}

// Edges

OdGridProperty OdDbTable::gridProperty(int row, int column, OdDb::CellEdgeMask edge) const
{
    return cell(row, column).edges[edgeIndex(edge)];
}

void OdDbTable::setGridProperty(int row, int column, int edges, const OdGridProperty& property)
{
    Cell& changing = writableCell(row, column);
    forEachEdge(edges, [&](int index) { changing.edges[index] = property; });
}

OdCmColor OdDbTable::gridColor(int row, int column, OdDb::CellEdgeMask edge) const
{
    const OdGridProperty own = gridProperty(row, column, edge);
    return own.color ? *own.color : styleCell(row).style.borderColors[styleBorderOf(*this, row, column, edge)];
}

void OdDbTable::setGridColor(int row, int column, int edges, const OdCmColor& color)
{
    Cell& changing = writableCell(row, column);
    forEachEdge(edges, [&](int index) { changing.edges[index].color = color; });
}

OdDb::LineWeight OdDbTable::gridLineWeight(int row, int column, OdDb::CellEdgeMask edge) const
{
    const OdGridProperty own = gridProperty(row, column, edge);
    return own.lineWeight ? *own.lineWeight
                          : styleCell(row).style.borderWeights[styleBorderOf(*this, row, column, edge)];
}

void OdDbTable::setGridLineWeight(int row, int column, int edges, OdDb::LineWeight weight)
{
    Cell& changing = writableCell(row, column);
    forEachEdge(edges, [&](int index) { changing.edges[index].lineWeight = weight; });
}

OdDb::Visibility OdDbTable::gridVisibility(int row, int column, OdDb::CellEdgeMask edge) const
{
    const OdGridProperty own = gridProperty(row, column, edge);
    if (own.visibility)
        return *own.visibility;
    return styleCell(row).style.borderVisible[styleBorderOf(*this, row, column, edge)] ? OdDb::kVisible
                                                                                       : OdDb::kInvisible;
}

void OdDbTable::setGridVisibility(int row, int column, int edges, OdDb::Visibility visibility)
{
    Cell& changing = writableCell(row, column);
    forEachEdge(edges, [&](int index) { changing.edges[index].visibility = visibility; });
}

OdDbObjectId OdDbTable::gridLinetype(int row, int column, OdDb::CellEdgeMask edge) const
{
    return gridProperty(row, column, edge).linetype;
}

void OdDbTable::setGridLinetype(int row, int column, int edges, OdDbObjectId linetype)
{
    Cell& changing = writableCell(row, column);
    forEachEdge(edges, [&](int index) { changing.edges[index].linetype = linetype; });
}

// Style

OdSmartPtr<OdDbTableStyle> OdDbTable::openStyle() const
{
    return m_style.openAs<OdDbTableStyle>();
}

OdDbTable::StyleCell OdDbTable::styleCell(int row) const
{
    StyleCell found;
    const OdSmartPtr<OdDbTableStyle> style = openStyle();
    if (!style)
        return found;
    found.horizontalMargin = style->horizontalCellMargin();
    found.verticalMargin = style->verticalCellMargin();
    OdDb::RowType type = OdDbTableStyle::rowTypeOfCellStyle(cellStyle(row, -1));
    if (type == OdDb::kUnknownRow)
        type = OdDb::kDataRow;
    found.style = style->cellStyle(type);
    return found;
}

void OdDbTable::changed()
{
    m_blockStale = true;
    m_layout.reset();
    m_formulaResults.reset();
}

void OdDbTable::changedCell(int row, int column)
{
    m_blockStale = true;
    m_layout.reset();
    if (m_formulaResults)
        m_formulaResults->forget({row, column});
}

// Rows and columns

namespace {

/// Moves and clips merged blocks along one axis: `first` and `last` pick the block's bounds on it.
void insertInBlocks(std::vector<OdCellRange>& merges, int OdCellRange::*first, int OdCellRange::*last, int index,
                    int count)
{
    for (OdCellRange& block : merges) {
        if (block.*first >= index)
            block.*first += count;
        if (block.*last >= index)
            block.*last += count;
    }
}

void deleteFromBlocks(std::vector<OdCellRange>& merges, int OdCellRange::*first, int OdCellRange::*last, int index,
                      int count)
{
    const auto moved = [&](int at, bool isFirst) {
        if (at < index)
            return at;
        if (at >= index + count)
            return at - count;
        return isFirst ? index : index - 1;
    };
    for (OdCellRange& block : merges) {
        block.*first = moved(block.*first, true);
        block.*last = moved(block.*last, false);
    }
    std::erase_if(merges, [](const OdCellRange& block) {
        return !block.isValid() || (block.topRow == block.bottomRow && block.leftColumn == block.rightColumn);
    });
}

} // namespace

void OdDbTable::insertRows(int index, double height, int count)
{
    if (index < 0 || index > numRows())
        index = numRows();
    if (count < 1 || std::size_t(numRows() + count) * numColumns() > std::size_t(kMaxTableCells))
        throw OdError(eInvalidInput);
    if (!(height > 0))
        height = m_rowHeights[std::max(index - 1, 0)];
    assertWriteEnabled();
    keepRowTypes();
    m_cells.insert(m_cells.begin() + std::ptrdiff_t(index) * numColumns(), std::size_t(count) * numColumns(), Cell());
    m_rowHeights.insert(m_rowHeights.begin() + index, count, height);
    m_rowStyles.insert(m_rowStyles.begin() + index, count, OdDbTableStyle::cellStyleName(OdDb::kDataRow));
    insertInBlocks(m_merges, &OdCellRange::topRow, &OdCellRange::bottomRow, index, count);
    changed();
}

void OdDbTable::keepRowTypes()
{
    // A row without a cell style of its own takes its kind from its place, which moving rows would change.
    for (int row = 0; row < numRows(); ++row) {
        if (m_rowStyles[row].isEmpty())
            m_rowStyles[row] = OdDbTableStyle::cellStyleName(rowType(row));
    }
}

void OdDbTable::insertColumns(int index, double width, int count)
{
    if (index < 0 || index > numColumns())
        index = numColumns();
    if (count < 1 || std::size_t(numColumns() + count) * numRows() > std::size_t(kMaxTableCells))
        throw OdError(eInvalidInput);
    if (!(width > 0))
        width = m_columnWidths[std::max(index - 1, 0)];
    assertWriteEnabled();
    const int columns = numColumns() + count;
    std::vector<Cell> cells(std::size_t(numRows()) * columns);
    for (int row = 0; row < numRows(); ++row) {
        for (int column = 0; column < numColumns(); ++column) {
            const int to = column < index ? column : column + count;
            cells[std::size_t(row) * columns + to] = std::move(m_cells[std::size_t(row) * numColumns() + column]);
        }
    }
    m_cells = std::move(cells);
    m_columnWidths.insert(m_columnWidths.begin() + index, count, width);
    insertInBlocks(m_merges, &OdCellRange::leftColumn, &OdCellRange::rightColumn, index, count);
    changed();
}

namespace {

/// The look of a cell without its contents and state, for the cells that are inserted next to it.
OdDbTable::Cell formatOf(const OdDbTable::Cell& cell)
{
    OdDbTable::Cell format = cell;
    format.contents.clear();
    format.state = OdDb::kCellStateNone;
    return format;
}

} // namespace

void OdDbTable::insertRowsAndInherit(int index, int from, int count)
{
    if (index < 0 || index > numRows())
        index = numRows();
    insertRows(index, 0, count);
    checkCell(from, 0);
    for (int row = index; row < index + count; ++row) {
        m_rowHeights[row] = m_rowHeights[from];
        m_rowStyles[row] = m_rowStyles[from];
        for (int column = 0; column < numColumns(); ++column)
            m_cells[std::size_t(row) * numColumns() + column] = formatOf(cell(from, column));
    }
    changed();
}

void OdDbTable::insertColumnsAndInherit(int index, int from, int count)
{
    if (index < 0 || index > numColumns())
        index = numColumns();
    insertColumns(index, 0, count);
    checkCell(0, from);
    for (int column = index; column < index + count; ++column) {
        m_columnWidths[column] = m_columnWidths[from];
        for (int row = 0; row < numRows(); ++row)
            m_cells[std::size_t(row) * numColumns() + column] = formatOf(cell(row, from));
    }
    changed();
}

void OdDbTable::deleteRows(int index, int count)
{
    if (index < 0 || count < 1 || index + count > numRows() || count >= numRows())
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    keepRowTypes();
    const auto begin = m_cells.begin() + std::ptrdiff_t(index) * numColumns();
    m_cells.erase(begin, begin + std::ptrdiff_t(count) * numColumns());
    m_rowHeights.erase(m_rowHeights.begin() + index, m_rowHeights.begin() + index + count);
    m_rowStyles.erase(m_rowStyles.begin() + index, m_rowStyles.begin() + index + count);
    deleteFromBlocks(m_merges, &OdCellRange::topRow, &OdCellRange::bottomRow, index, count);
    changed();
}

void OdDbTable::deleteColumns(int index, int count)
{
    if (index < 0 || count < 1 || index + count > numColumns() || count >= numColumns())
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    const int columns = numColumns() - count;
    std::vector<Cell> cells;
    cells.reserve(std::size_t(numRows()) * columns);
    for (int row = 0; row < numRows(); ++row) {
        for (int column = 0; column < numColumns(); ++column) {
            if (column < index || column >= index + count)
                cells.push_back(std::move(m_cells[std::size_t(row) * numColumns() + column]));
        }
    }
    m_cells = std::move(cells);
    m_columnWidths.erase(m_columnWidths.begin() + index, m_columnWidths.begin() + index + count);
    deleteFromBlocks(m_merges, &OdCellRange::leftColumn, &OdCellRange::rightColumn, index, count);
    changed();
}

void OdDbTable::subCloned(const OdDbIdMapping& mapping)
{
    OdDbBlockReference::subCloned(mapping);
    // The copy's block is the original's; it gets one of its own.
    m_blockStale = true;
    recomputeTableBlock(true);
}
