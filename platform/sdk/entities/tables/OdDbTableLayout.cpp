/*
 * Turns a table's stored sizes and cell contents into row and column positions, and those into
 * fills, notes, block references and lines. layout() measures the rows once and keeps the result,
 * from which the size queries, the cell extents, the search by point and Picture all read. For
 * direct drawing, picture() keeps one shared set of parts; recomputeTableBlock() and explode()
 * each build their own, since they hand the parts on. While the table's block is up to date
 * subWorldDraw() shows that block, and subClose() renews a stale one. One lock guards what is
 * kept, held just to look and to store, not while measuring.
 */
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbBlockTable.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/surfaces/OdDbSolid.h"
#include "sdk/entities/tables/OdDbTableParts.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/graphics/OdGiGeometry.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdError.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numeric>

namespace {

/// Worker threads may be drawing the same table, the content of a block that several references show: what one lays
/// out is kept for all under this lock.
std::mutex& layoutMutex()
{
    // One mutex serves all tables. It is not recursive, so code that holds it must not call
    // layout(), which locks it again.
    static std::mutex mutex;
    return mutex;
}

/// A rectangle in the table's block: x to the right, y up.
struct Box {
    double left = 0;
    double right = 0;
    double bottom = 0;
    double top = 0;

    // Negative for the inner box of a cell whose margins exceed its size, so users of that box
    // clamp the width or test the scale that comes of it.
    double width() const { return right - left; }
    double height() const { return top - bottom; }
};

// The note is built just to be measured and is added to no database. A width of 0 turns wrapping
// off; any other width wraps the text there, which sets its height.
OdDbMTextPtr measuringText(const OdString& text, double height, OdDbObjectId style, double width)
{
    const OdDbMTextPtr note = OdDbMText::createObject();
    note->setTextStyle(style);
    note->setTextHeight(height);
    note->setWidth(width);
    note->setContents(text);
    return note;
}

/// Whether a formula of the table reads a cell of another table, which changes without telling this one.
bool readsAnotherTable(const OdDbTable& table)
{
    // Matches the word in any case, with blanks allowed before the parenthesis: "table (12).B2"
    // matches, "MyTable(12)" does not, as no word begins at its "Table".
    static const QRegularExpression kAnotherTable(R"(\bTable\s*\()", QRegularExpression::CaseInsensitiveOption);
    for (int row = 0; row < table.numRows(); ++row) {
        for (int column = 0; column < table.numColumns(); ++column) {
            for (int content = 0; content < table.numContents(row, column); ++content) {
                if (table.hasFormula(row, column, content) &&
                    kAnotherTable.match(table.getFormula(row, column, content)).hasMatch())
                    return true;
            }
        }
    }
    return false;
}

} // namespace

// An edge of a merged cell is judged by the whole block. In a table of four rows, the bottom edge
// of a block over rows 2 and 3 is the outline's, even when asked for through the cell in row 2.
int styleBorderOf(const OdDbTable& table, int row, int column, OdDb::CellEdgeMask edge)
{
    OdCellRange block{row, column, row, column};
    table.isMergedCell(row, column, &block);
    switch (edge) {
    case OdDb::kTopMask:
        return block.topRow == 0 ? OdDbTableStyle::kTopBorder : OdDbTableStyle::kInsideHorizontalBorder;
    case OdDb::kBottomMask:
        return block.bottomRow == table.numRows() - 1 ? OdDbTableStyle::kBottomBorder
                                                      : OdDbTableStyle::kInsideHorizontalBorder;
    case OdDb::kLeftMask:
        return block.leftColumn == 0 ? OdDbTableStyle::kLeftBorder : OdDbTableStyle::kInsideVerticalBorder;
    case OdDb::kRightMask:
        return block.rightColumn == table.numColumns() - 1 ? OdDbTableStyle::kRightBorder
                                                           : OdDbTableStyle::kInsideVerticalBorder;
    default:
        // One edge at a time: a combination of masks matches no case and ends here.
        throw OdError(eInvalidInput);
    }
}

// Sizes

double OdDbTable::minimumRowHeight(int row) const
{
    // The index is checked before it is used, since the vector's own indexing checks nothing.
    checkCell(row, 0);
    return layout().minimumRowHeights[row];
}

double OdDbTable::minimumColumnWidth(int column) const
{
    checkCell(0, column);
    // Measured on first asking: laying the table out needs the rows' minimums only.
    std::optional<double>& cached = layout().minimumColumnWidths[column];
    {
        const std::lock_guard lock(layoutMutex());
        if (cached)
            return *cached;
    }
    // Measured without the lock, so two threads may both do the work; the first to store its
    // result wins and both return that one.
    const double measured = measuredColumnWidth(column);
    const std::lock_guard lock(layoutMutex());
    if (!cached)
        cached = measured;
    return *cached;
}

// The tallest cell decides. Each cell needs its contents stacked with the vertical spacing between
// them, plus its top and bottom margins, the text being wrapped at the width the cell has now. It
// reads the stored column widths and not layout(), which calls it.
double OdDbTable::measuredRowHeight(int row) const
{
    double needed = 0;
    for (int column = 0; column < numColumns(); ++column) {
        OdCellRange block{row, column, row, column};
        // A merged block is measured at its top left cell alone. One that spans several rows is
        // left out altogether, as its height is not the need of any single row.
        if (isMergedCell(row, column, &block) &&
            (block.topRow != row || block.leftColumn != column || block.bottomRow != row))
            continue;
        // Starts below zero by both side margins, then gains each spanned column: margins of 1 and
        // columns of 10 and 20 leave 28 for the text. The sum can stay negative in a narrow
        // column, hence the clamp where it is used.
        double width = -margin(row, column, OdDb::kCellMarginLeft) - margin(row, column, OdDb::kCellMarginRight);
        for (int spanned = block.leftColumn; spanned <= block.rightColumn; ++spanned)
            width += m_columnWidths[spanned];
        double contents = 0;
        for (int content = 0; content < numContents(row, column); ++content) {
            if (content > 0)
                contents += margin(row, column, OdDb::kCellMarginVertSpacing);
            const OdString text = textString(row, column, content);
            const double height = textHeight(row, column, content);
            // A block counts as one line of text here, whatever its own size, and so does an empty
            // text.
            if (contentType(row, column, content) == OdDb::kCellContentTypeBlock || text.isEmpty())
                contents += height;
            else
                contents +=
                    measuringText(text, height, textStyle(row, column, content), std::max(width, 0.0))->actualHeight();
        }
        // A cell without contents still keeps room for a line of its text height.
        contents = std::max(contents, textHeight(row, column));
        needed = std::max(needed, contents + margin(row, column, OdDb::kCellMarginTop) +
                                      margin(row, column, OdDb::kCellMarginBottom));
    }
    return needed;
}

// Only texts count, blocks do not. The column needs the widest of the words measured, plus the
// side margins of that cell.
double OdDbTable::measuredColumnWidth(int column) const
{
    double needed = 0;
    static const QRegularExpression kBlanks(R"(\s+)");
    for (int row = 0; row < numRows(); ++row) {
        OdCellRange block{row, column, row, column};
        // A block across several columns says nothing about one of them and is skipped; one that
        // runs down a single column is measured once, at its top row.
        if (isMergedCell(row, column, &block) && (block.leftColumn != block.rightColumn || block.topRow != row))
            continue;
        double widest = 0;
        for (int content = 0; content < numContents(row, column); ++content) {
            if (contentType(row, column, content) == OdDb::kCellContentTypeBlock)
                continue;
            // Text wraps between words, so the widest word is what a column cannot do without.
            QString longest;
            for (const QString& word : textString(row, column, content).split(kBlanks, Qt::SkipEmptyParts)) {
                if (word.size() > longest.size())
                    longest = word;
            }
            // Measured at width 0, so that the word is not wrapped and gives its full width.
            if (!longest.isEmpty())
                widest = std::max(
                    widest, measuringText(longest, textHeight(row, column, content), textStyle(row, column, content), 0)
                                ->actualWidth());
        }
        needed = std::max(needed, widest + margin(row, column, OdDb::kCellMarginLeft) +
                                      margin(row, column, OdDb::kCellMarginRight));
    }
    return needed;
}

// The reference points into the table's own layout and holds until that is reset, as a forced
// recomputeTableBlock() does. Measuring happens between the two locked parts, on an object no
// other thread can see yet.
const OdDbTable::Layout& OdDbTable::layout() const
{
    {
        const std::lock_guard lock(layoutMutex());
        if (m_layout)
            return *m_layout;
    }
    auto laid = std::make_shared<Layout>();
    laid->columnWidths = m_columnWidths;
    laid->rowHeights.resize(m_rowHeights.size());
    laid->minimumRowHeights.resize(m_rowHeights.size());
    // The entries start empty, and minimumColumnWidth() fills each when it is asked for.
    laid->minimumColumnWidths.resize(m_columnWidths.size());
    for (int row = 0; row < numRows(); ++row) {
        laid->minimumRowHeights[row] = measuredRowHeight(row);
        // A stored row height is a lower bound: a row set to 5 whose contents need 8 is laid out
        // at 8. Columns keep their stored width, and their texts wrap instead.
        laid->rowHeights[row] = std::max(m_rowHeights[row], laid->minimumRowHeights[row]);
    }
    for (const auto& [sizes, offsets] :
         {std::pair(&laid->rowHeights, &laid->rowOffsets), std::pair(&laid->columnWidths, &laid->columnOffsets)}) {
        // Heights of 10 and 20 give the offsets 0, 10, 30: row i runs from offset i to offset i +
        // 1, and the last is the total. Starting with 0 means that back() is valid even without
        // rows.
        offsets->assign(1, 0.0);
        for (const double size : *sizes)
            offsets->push_back(offsets->back() + size);
    }
    // Another thread may have laid it out meanwhile: the first layout stays, as a caller may be reading it.
    const std::lock_guard lock(layoutMutex());
    if (!m_layout)
        m_layout = std::move(laid);
    return *m_layout;
}

double OdDbTable::rowHeight(int row) const
{
    checkCell(row, 0);
    return layout().rowHeights[row];
}

double OdDbTable::columnWidth(int column) const
{
    checkCell(0, column);
    return layout().columnWidths[column];
}

double OdDbTable::width() const
{
    return layout().columnOffsets.back();
}

double OdDbTable::height() const
{
    return layout().rowOffsets.back();
}

// Geometry

namespace {

// Offsets grow along the way the rows run, y grows upwards. With row offsets 0, 10, 30, row 1
// spans y from -10 down to -30 in a table that runs down, and from 10 up to 30 in one that runs
// up.
Box boxOf(const OdDbTable& table, const OdCellRange& cells, const std::vector<double>& rowOffsets,
          const std::vector<double>& columnOffsets)
{
    // The offset after the last cell is its far side, so a merged range needs no sum.
    Box box{columnOffsets[cells.leftColumn], columnOffsets[cells.rightColumn + 1], 0, 0};
    const double from = rowOffsets[cells.topRow];
    const double to = rowOffsets[cells.bottomRow + 1];
    if (table.flowDirection() == OdDb::kBtoT) {
        box.bottom = from;
        box.top = to;
    } else {
        box.top = -from;
        box.bottom = -to;
    }
    return box;
}

} // namespace

void OdDbTable::getCellExtents(int row, int column, bool outerCell, OdGePoint3dArray& corners) const
{
    checkCell(row, column);
    OdCellRange cells{row, column, row, column};
    // With outerCell the range widens to the merged block that holds the cell; without it the
    // corners are those of the single cell, even inside a block.
    if (outerCell)
        isMergedCell(row, column, &cells);
    const Layout& laid = layout();
    const Box box = boxOf(*this, cells, laid.rowOffsets, laid.columnOffsets);
    const OdGeMatrix3d toWorld = blockTransform();
    corners.clear();
    // The order is top left, top right, bottom left, bottom right, as seen in the table's block;
    // the transform may turn them elsewhere in the drawing.
    for (const auto& [x, y] : {std::pair(box.left, box.top), std::pair(box.right, box.top),
                               std::pair(box.left, box.bottom), std::pair(box.right, box.bottom)})
        corners.append(toWorld * OdGePoint3d(x, y, 0));
}

// Gives the grid cell under the point, not the first cell of a merged block. The point is taken
// into the block's coordinates, where its z plays no part.
std::optional<std::pair<int, int>> OdDbTable::cellAt(const OdGePoint3d& point) const
{
    const OdGePoint3d local = blockTransform().inverse() * point;
    const Layout& laid = layout();
    // Distance from the first row's outer side in the direction the rows run, so that it compares
    // with the row offsets in either flow.
    const double down = flowDirection() == OdDb::kBtoT ? local.y : -local.y;
    const auto indexIn = [](const std::vector<double>& offsets, double at) -> std::optional<int> {
        if (at < 0 || at > offsets.back())
            return std::nullopt;
        // Finds the first offset beyond the point; the cell is the one before it. With offsets 0,
        // 10, 30, a point at 10 gives index 1, the later cell. At 30 no offset lies beyond, and
        // the clamp to 2 gives index 1 again, so the far outline belongs to the last cell.
        const auto after = std::upper_bound(offsets.begin(), offsets.end(), at);
        return static_cast<int>(std::min<std::ptrdiff_t>(after - offsets.begin(), offsets.size() - 1)) - 1;
    };
    const std::optional<int> row = indexIn(laid.rowOffsets, down);
    const std::optional<int> column = indexIn(laid.columnOffsets, local.x);
    if (!row || !column)
        return std::nullopt;
    return std::pair(*row, *column);
}

// The picture

/// The lines, backgrounds and notes of the cells, in the table's block coordinates.
class OdDbTable::Picture {
public:
    // Keeps references to the table and its layout, so it must not outlive either; it is used as a
    // temporary. Calling layout() here takes the lock, which is why a Picture is never made while
    // holding it.
    explicit Picture(const OdDbTable& table) : m_table(table), m_layout(table.layout()) {}

    // To be called once for each Picture, as it moves the parts out. A merged block is handled at
    // its top left cell, with the box of the whole block. Within a cell the background comes
    // first, so that contents and lines follow it in the list and are drawn after it.
    OdDbEntityPtrArray entities()
    {
        for (int row = 0; row < m_table.numRows(); ++row) {
            for (int column = 0; column < m_table.numColumns(); ++column) {
                OdCellRange cells{row, column, row, column};
                if (m_table.isMergedCell(row, column, &cells) && (cells.topRow != row || cells.leftColumn != column))
                    continue;
                const Box box = boxOf(m_table, cells, m_layout.rowOffsets, m_layout.columnOffsets);
                background(row, column, box);
                contents(row, column, box);
                edges(row, column, cells, box);
            }
        }
        // The parts lie on layer 0, as other programs' do, so that they follow the table's own layer: on the layer
        // current as they were laid out, they would stay in its colour and go with it when it is turned off.
        if (const OdDbDatabase* drawing = m_table.database()) {
            for (const OdDbEntityPtr& part : m_parts)
                part->setLayer(drawing->getLayerZeroId());
        }
        return std::move(m_parts);
    }

private:
    void background(int row, int column, const Box& box)
    {
        if (m_table.isBackgroundColorNone(row, column))
            return;
        const OdDbSolidPtr fill = OdDbSolid::createObject();
        // A solid takes its corners in zigzag order, the lower two and then the upper two, both
        // from left to right. Going round the rectangle would give a bow tie.
        fill->setPointAt(0, OdGePoint3d(box.left, box.bottom, 0));
        fill->setPointAt(1, OdGePoint3d(box.right, box.bottom, 0));
        fill->setPointAt(2, OdGePoint3d(box.left, box.top, 0));
        fill->setPointAt(3, OdGePoint3d(box.right, box.top, 0));
        fill->setColor(m_table.backgroundColor(row, column));
        m_parts.append(fill);
    }

    /// The top and left edges of every cell, and the bottom and right ones on the outline, so each line once. A
    /// merged block's side is drawn piece by piece, each with the edge of the cell along it.
    void edges(int row, int column, const OdCellRange& cells, const Box& box)
    {
        const auto& columns = m_layout.columnOffsets;
        const auto& rows = m_layout.rowOffsets;
        // The side where the first row of the block begins, and the way the rows run from it.
        const bool upwards = m_table.flowDirection() == OdDb::kBtoT;
        // start is the y where the block's first row begins and end where its last one finishes.
        // The "top" edge therefore lies at the first row's side, which is the lower one in a table
        // that runs up.
        const double start = upwards ? box.bottom : box.top;
        const double end = upwards ? box.top : box.bottom;
        const double step = upwards ? 1 : -1;
        for (int along = cells.leftColumn; along <= cells.rightColumn; ++along) {
            line(row, along, OdDb::kTopMask, {columns[along], start}, {columns[along + 1], start});
            // Inside the table this line is the top edge of the next row and is drawn there.
            if (cells.bottomRow == m_table.numRows() - 1)
                line(cells.bottomRow, along, OdDb::kBottomMask, {columns[along], end}, {columns[along + 1], end});
        }
        for (int along = cells.topRow; along <= cells.bottomRow; ++along) {
            // Row offsets count from the table's start, so the block's own first offset is taken
            // off. For a block over rows 0 and 1 with offsets 0, 10, 30 that runs down from y = 0,
            // the pieces go from 0 to -10 and from -10 to -30.
            const double from = start + step * (rows[along] - rows[cells.topRow]);
            const double to = start + step * (rows[along + 1] - rows[cells.topRow]);
            line(along, column, OdDb::kLeftMask, {box.left, from}, {box.left, to});
            if (cells.rightColumn == m_table.numColumns() - 1)
                line(along, cells.rightColumn, OdDb::kRightMask, {box.right, from}, {box.right, to});
        }
    }

    void line(int row, int column, OdDb::CellEdgeMask edge, const OdGePoint2d& from, const OdGePoint2d& to)
    {
        // A shared line takes what either cell sets for it, this cell first.
        int ownerRow = row;
        int ownerColumn = column;
        OdDb::CellEdgeMask ownerEdge = edge;
        const OdGridProperty own = m_table.gridProperty(row, column, edge);
        // An equal default value means that nothing is set on this edge itself. For the top of row
        // 2 the bottom edge of row 1 is then asked.
        if (own == OdGridProperty()) {
            if (edge == OdDb::kTopMask && row > 0)
                std::tie(ownerRow, ownerEdge) = std::pair(row - 1, OdDb::kBottomMask);
            else if (edge == OdDb::kLeftMask && column > 0)
                std::tie(ownerColumn, ownerEdge) = std::pair(column - 1, OdDb::kRightMask);
            // When the neighbour sets nothing either, the edge goes back to this cell, whose
            // getters below then supply the values.
            if (m_table.gridProperty(ownerRow, ownerColumn, ownerEdge) == OdGridProperty())
                std::tie(ownerRow, ownerColumn, ownerEdge) = std::tuple(row, column, edge);
        }
        if (m_table.gridVisibility(ownerRow, ownerColumn, ownerEdge) == OdDb::kInvisible)
            return;
        const OdDbLinePtr part = OdDbLine::createObject();
        part->setStartPoint(OdGePoint3d(from.x, from.y, 0));
        part->setEndPoint(OdGePoint3d(to.x, to.y, 0));
        part->setColor(m_table.gridColor(ownerRow, ownerColumn, ownerEdge));
        part->setLineWeight(m_table.gridLineWeight(ownerRow, ownerColumn, ownerEdge));
        // A line of no linetype of its own takes the table's, as its colour and weight by block do.
        if (const OdDbObjectId linetype = m_table.gridLinetype(ownerRow, ownerColumn, ownerEdge))
            part->setLinetype(linetype);
        else if (const OdDbDatabase* drawing = m_table.database())
            part->setLinetype(drawing->getLinetypeByBlockId());
        m_parts.append(part);
    }

    // Works in two passes, because the start of a centred or bottom aligned stack depends on the
    // height of all its contents. The parts are made with their tops at y = 0 and moved into place
    // afterwards.
    void contents(int row, int column, const Box& box)
    {
        const int count = m_table.numContents(row, column);
        if (count == 0)
            return;
        const Box inner{box.left + m_table.margin(row, column, OdDb::kCellMarginLeft),
                        box.right - m_table.margin(row, column, OdDb::kCellMarginRight),
                        box.bottom + m_table.margin(row, column, OdDb::kCellMarginBottom),
                        box.top - m_table.margin(row, column, OdDb::kCellMarginTop)};
        const double spacing = m_table.margin(row, column, OdDb::kCellMarginVertSpacing);
        std::vector<OdDbEntityPtr> made;
        std::vector<double> heights;
        for (int content = 0; content < count; ++content) {
            const auto [part, height] = contentPart(row, column, content, inner);
            made.push_back(part);
            heights.push_back(height);
        }
        const double total = std::accumulate(heights.begin(), heights.end(), 0.0) + spacing * (count - 1);
        const int alignment = m_table.alignment(row, column);
        // Alignments count from 1, three to a row: 1 to 3 are top, 4 to 6 middle, 7 to 9 bottom.
        // Alignment 5 gives (5 - 1) / 3 = 1, the middle.
        const int vertical = (alignment - 1) / 3;
        // This is the top of the first content. In an inner box from 0 to 10, a stack 4 high
        // starts at 10 for top, at (10 + 0 + 4) / 2 = 7 for middle, so that it fills 7 to 3, and
        // at 4 for bottom.
        double top = vertical == 0   ? inner.top
                     : vertical == 1 ? (inner.top + inner.bottom + total) / 2
                                     : inner.bottom + total;
        for (int content = 0; content < count; ++content) {
            if (made[content]) {
                const OdGeMatrix3d place = OdGeMatrix3d::translation(OdGeVector3d(0, top, 0));
                made[content]->transformBy(place);
                m_parts.append(made[content]);
            }
            // Moves on even where no part was made, so an empty text keeps its line and the later
            // contents stay in step with the total.
            top -= heights[content] + spacing;
        }
    }

    /// A content's entity with its top at y = 0, and its height.
    std::pair<OdDbEntityPtr, double> contentPart(int row, int column, int content, const Box& inner)
    {
        const int alignment = m_table.alignment(row, column);
        // The place within the row of three: alignment 6 gives (6 - 1) % 3 = 2, the right side.
        const int horizontal = (alignment - 1) % 3;
        const double x = horizontal == 0 ? inner.left : horizontal == 1 ? (inner.left + inner.right) / 2 : inner.right;
        if (m_table.contentType(row, column, content) == OdDb::kCellContentTypeBlock)
            return blockPart(row, column, content, inner, x);
        const OdString text = m_table.textString(row, column, content);
        if (text.isEmpty())
            return {nullptr, m_table.textHeight(row, column, content)};
        const OdDbMTextPtr note = OdDbMText::createObject();
        note->setTextStyle(m_table.textStyle(row, column, content));
        note->setTextHeight(m_table.textHeight(row, column, content));
        note->setWidth(std::max(inner.width(), 0.0));
        // Always a top attachment, since contents() does the vertical placing; the sum relies on
        // top left, top centre and top right being consecutive values.
        note->setAttachment(OdDbMText::AttachmentPoint(kTopLeft + horizontal));
        note->setContents(text);
        note->setColor(m_table.contentColor(row, column, content));
        note->setLocation(OdGePoint3d(x, 0, 0));
        if (const double angle = m_table.rotation(row, column, content); angle != 0)
            note->setDirection(OdGeVector3d(std::cos(angle), std::sin(angle), 0));
        // Read last, as the height depends on the style, text height, width and contents set
        // above.
        return {note, note->actualHeight()};
    }

    // A block that is not set, has no extents or gets no usable scale yields no part and a height
    // of 0.
    std::pair<OdDbEntityPtr, double> blockPart(int row, int column, int content, const Box& inner, double x)
    {
        const OdDbObjectId block = m_table.blockTableRecordId(row, column, content);
        if (!block)
            return {nullptr, 0};
        const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(block);
        OdGeExtents3d extents;
        // Taken while the new reference is still unscaled and unplaced, so these are the block's
        // extents about its own origin.
        if (reference->getGeomExtents(extents) != eOk)
            return {nullptr, 0};
        double scale = m_table.blockScale(row, column, content);
        const OdGeVector3d size = extents.maxPoint() - extents.minPoint();
        // The smaller ratio makes the block fit both ways: 4 by 2 in a space of 8 by 3 gives
        // min(2, 1.5) = 1.5. Extents that are flat in one direction keep the set scale, which
        // avoids a division by zero.
        if (m_table.isAutoScale(row, column, content) && size.x > 0 && size.y > 0)
            scale = std::min(inner.width() / size.x, inner.height() / size.y);
        // Written as a negation so that NaN is refused too, along with the zero or negative scale
        // that margins larger than the cell produce.
        if (!(scale > 0))
            return {nullptr, 0};
        reference->setScaleFactors(OdGeScale3d(scale, scale, scale));
        const OdGePoint3d centre = extents.minPoint() + size / 2;
        // Puts the scaled top at y = 0. For extents in y from 1 to 3 and a scale of 0.5, the
        // centre is 2 and the position -0.5 - 1 = -1.5, so the block reaches from 0 down to -1,
        // the height returned.
        reference->setPosition(OdGePoint3d(x - centre.x * scale, -size.y * scale / 2 - centre.y * scale, 0));
        return {reference, size.y * scale};
    }

    static constexpr int kTopLeft = OdDbMText::kTopLeft;

    const OdDbTable& m_table;
    const Layout& m_layout;
    OdDbEntityPtrArray m_parts;
};

// Returns shared ownership, so a caller can go on drawing its parts even if the table drops its
// layout. The parts are shared between threads and must not be changed; code that transforms or
// hands on entities builds its own.
std::shared_ptr<const OdDbEntityPtrArray> OdDbTable::picture() const
{
    const Layout& laid = layout();
    {
        const std::lock_guard lock(layoutMutex());
        if (laid.picture)
            return laid.picture;
    }
    auto made = std::make_shared<const OdDbEntityPtrArray>(Picture(*this).entities());
    // A formula that reads another table shows what that table holds now: such a picture is made at each drawing.
    if (readsAnotherTable(*this))
        return made;
    const std::lock_guard lock(layoutMutex());
    // If another thread stored a picture meanwhile, that one is kept and this one is dropped.
    if (!laid.picture)
        laid.picture = std::move(made);
    return laid.picture;
}

// Builds a new block, points the table at it and only then removes the old one. Without force it
// does nothing while the block is present and not stale. A table outside a database gets
// eNoDatabase and stays as it was.
OdResult OdDbTable::recomputeTableBlock(bool forceUpdate)
{
    OdDbDatabase* const drawing = database();
    if (!drawing || !isDBRO())
        return eNoDatabase;
    if (!forceUpdate && !m_blockStale && blockTableRecord())
        return eOk;
    assertWriteEnabled();
    // Made anew on request, the table is laid out anew: its style, or a text style its cells use, may have changed
    // beneath it, and what was laid out knows only the table's own changes.
    if (forceUpdate)
        m_layout.reset();
    const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName("*T");
    const OdDbObjectId id = drawing->getBlockTableId().openAs<OdDbBlockTable>(OdDb::kForWrite)->add(block);
    // Built afresh and not taken from picture(), as these entities become the block's own.
    for (const OdDbEntityPtr& part : Picture(*this).entities())
        block->appendOdDbEntity(part);
    const OdDbObjectId old = blockTableRecord();
    setBlockTableRecord(id);
    // An old id that does not open is passed over, and a named block is left alone.
    if (const auto previous = old.openAs<OdDbBlockTableRecord>(OdDb::kForWrite); previous && previous->isAnonymous()) {
        OdDbObjectIdArray users;
        previous->getBlockReferenceIds(users);
        // The old block goes only if nobody else shows it. This table itself may still be listed
        // among its references and does not count.
        if (users.empty() || (users.size() == 1 && users[0] == objectId()))
            previous->erase();
    }
    // Cleared last, once the new block is in place, so that leaving early keeps the table marked
    // for another attempt.
    m_blockStale = false;
    return eOk;
}

bool OdDbTable::subWorldDraw(OdGiWorldDraw* draw) const
{
    // A block that is up to date draws as the file and other programs have it; else the cells are drawn directly.
    if (!m_blockStale && database() && blockTableRecord().openObject())
        return OdDbBlockReference::subWorldDraw(draw);
    // Holding the pointer keeps the parts alive through the loop. They are in block coordinates,
    // hence the block transform around the drawing.
    const std::shared_ptr<const OdDbEntityPtrArray> parts = picture();
    const OdGiModelTransform placed(draw->geometry(), blockTransform());
    for (const OdDbEntityPtr& part : *parts)
        draw->geometry().draw(part.get());
    return true;
}

// Nothing is left to do for a table drawn from its cells, as subWorldDraw() has then drawn the
// whole picture.
void OdDbTable::subViewportDraw(OdGiViewportDraw* draw) const
{
    if (!m_blockStale && database() && blockTableRecord().openObject())
        OdDbBlockReference::subViewportDraw(draw);
}

// Leaves the table unchanged. The entities are made for the caller, since moving the shared ones
// of picture() would spoil them for drawing. The first part that cannot be transformed ends the
// work, with those before it already appended.
OdResult OdDbTable::explode(OdDbEntityPtrArray& parts) const
{
    const OdGeMatrix3d toWorld = blockTransform();
    for (const OdDbEntityPtr& part : Picture(*this).entities()) {
        if (part->transformBy(toWorld) != eOk)
            return eNotApplicable;
        // Replaces layer 0, which follows the table only from inside its block.
        part->setLayer(layerId());
        parts.append(part);
    }
    return eOk;
}

// Changes to cells only mark the block as stale; closing the table rebuilds it once for all of
// them. The result is not looked at: without a database the table stays stale and is drawn from
// its cells.
void OdDbTable::subClose()
{
    if (m_blockStale && !isErased())
        recomputeTableBlock(false);
}
