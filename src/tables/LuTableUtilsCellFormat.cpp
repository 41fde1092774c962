/*
 * Runs the dialog that formats the borders of a table's selected cells and writes the choice to
 * the table. executeTableCellFormat opens the table, gets the dialog's starting values from
 * GetInitialCellValues and, once the dialog is accepted, either hides the borders or makes three
 * passes of writeBorders, for colour, linetype and line weight. Both ways walk the selection as
 * entries, in which a merged block counts once and is then spread into its cells. An edge between
 * two cells is kept with both of them, so both sides are written.
 */
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/units/LuLinetypeNames.h"
#include "sdk/database/objects/OdDbTableStyle.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "tables/LuTableCellBorders.h"
#include "tables/LuTableUtils.h"

#include <functional>

namespace {

using Dialog = CLuDlgTableCellFormat;
using FormatData = Dialog::CellFormatData;

/// The cells that one entry of the cell list stands for: itself, or each cell of its merged block, row by row.
QVector<CLuCellRange> cellsOfEntry(const OdDbTable& table, const CLuCellRange& entry)
{
    // The block starts as the entry's own cell, so a cell that is not merged gives a list of one.
    // A merged block over rows 1 to 2 and columns 0 to 1 gives (1, 0), (1, 1), (2, 0) and (2, 1).
    OdCellRange block{entry.m_topRow, entry.m_leftColumn, entry.m_topRow, entry.m_leftColumn};
    table.isMergedCell(entry.m_topRow, entry.m_leftColumn, &block);
    QVector<CLuCellRange> cells;
    for (int row = block.topRow; row <= block.bottomRow; ++row) {
        for (int column = block.leftColumn; column <= block.rightColumn; ++column)
            cells.append({row, column, row, column});
    }
    return cells;
}

// Returns the selection as a fresh list, row by row, with one entry for a merged block however
// many of its cells the range touches. An invalid range or a null table gives an empty list.
QVector<CLuCellRange> selectedCells(const OdDbTablePtr& table, const CLuCellRange& range)
{
    QVector<CLuCellRange> entries;
    CLuTableUtils::GetSelectedCells(table, range, entries);
    return entries;
}

int selectionShape(const QVector<CLuCellRange>& entries)
{
    // An empty selection counts as one cell too. Otherwise the first and last entries are
    // compared, which works because the list runs row by row: (1, 2), (2, 2), (3, 2) share column
    // 2 and make one column.
    if (entries.size() < 2)
        return Dialog::kOneCell;
    if (entries.front().m_leftColumn == entries.back().m_leftColumn)
        return Dialog::kOneColumn;
    if (entries.front().m_topRow == entries.back().m_topRow)
        return Dialog::kOneRow;
    return Dialog::kSeveralRowsAndColumns;
}

/// Writes one border set's property on an edge of a cell.
using EdgeWriter = std::function<void(OdDbTable& table, int row, int column, int edge, int set)>;

/// The edges that the chosen border sets reach, each written with the set that reaches it last.
void writeBorders(OdDbTable& table, const CLuCellRange& range, int buttonStates, const EdgeWriter& writeProperty)
{
    const int lastRow = table.numRows() - 1;
    const int lastColumn = table.numColumns() - 1;
    // A range left beyond a table that shrank ends at its last row and column.
    const int r0 = range.m_topRow;
    const int c0 = range.m_leftColumn;
    // The clipped values serve both as indices and as the place of the lower and right borders. In
    // a table of 5 rows, a range that ends at row 7 gets r1 = 4, and row 4 carries the bottom
    // border.
    const int r1 = std::min(range.m_bottomRow, lastRow);
    const int c1 = std::min(range.m_rightColumn, lastColumn);
    const auto write = [&](int row, int column, int edge, int set) {
        // The edge is shown before its property is written, so a chosen border that was hidden
        // appears, whichever of the three properties is being set.
        table.setGridVisibility(row, column, edge, OdDb::kVisible);
        writeProperty(table, row, column, edge, set);
    };
    // Writes the range's upper border: the top edge of row r0 and, unless that is the table's
    // first row, the bottom edge of the row above, so that the two neighbours agree. The next
    // three lambdas treat the other sides alike.
    const auto top = [&](int column, int set) {
        write(r0, column, OdDb::kTopMask, set);
        if (r0 > 0)
            write(r0 - 1, column, OdDb::kBottomMask, set);
    };
    const auto bottom = [&](int column, int set) {
        write(r1, column, OdDb::kBottomMask, set);
        if (r1 < lastRow)
            write(r1 + 1, column, OdDb::kTopMask, set);
    };
    const auto left = [&](int row, int set) {
        write(row, c0, OdDb::kLeftMask, set);
        if (c0 > 0)
            write(row, c0 - 1, OdDb::kRightMask, set);
    };
    const auto right = [&](int row, int set) {
        write(row, c1, OdDb::kRightMask, set);
        if (c1 < lastColumn)
            write(row, c1 + 1, OdDb::kLeftMask, set);
    };
    // Writes the edge below a cell from both sides, but not for the last row of the range, whose
    // lower edge belongs to the outside border. For rows 1 to 3, rows 1 and 2 write and row 3 does
    // not. innerVertical does the same to the right.
    const auto innerHorizontal = [&](int row, int column, int set) {
        if (row < r1) {
            write(row, column, OdDb::kBottomMask, set);
            write(row + 1, column, OdDb::kTopMask, set);
        }
    };
    const auto innerVertical = [&](int row, int column, int set) {
        if (column < c1) {
            write(row, column, OdDb::kRightMask, set);
            write(row, column + 1, OdDb::kLeftMask, set);
        }
    };

    for (const CLuCellRange& entry : selectedCells(&table, range)) {
        const QVector<CLuCellRange> cells = cellsOfEntry(table, entry);
        // The bits run upwards, so where two chosen buttons reach the same edge, the one with the
        // higher bit has the last word.
        for (int bit = 0; bit < 8; ++bit) {
            const int flag = 1 << bit;
            // Set numbers start at 1: bit 3, which is flag 8, takes set 4. The arrays that the
            // writers index must therefore reach up to set 8, and set 0 is not used here.
            const int set = bit + 1;
            if (!(buttonStates & flag))
                continue;
            for (const CLuCellRange& cell : cells) {
                const int r = cell.m_topRow;
                const int c = cell.m_leftColumn;
                if (!table.isFormatEditable(r, c))
                    continue;
                switch (flag) {
                // The four tests are independent, because a corner cell lies on two sides of the
                // range and a lone cell on all four.
                case Dialog::kOutsideFlag:
                    if (r == r0)
                        top(c, set);
                    if (c == c1)
                        right(r, set);
                    if (c == c0)
                        left(r, set);
                    if (r == r1)
                        bottom(c, set);
                    break;
                case Dialog::kInsideFlag:
                    innerHorizontal(r, c, set);
                    innerVertical(r, c, set);
                    break;
                case Dialog::kInsideHorizontalFlag:
                    innerHorizontal(r, c, set);
                    break;
                case Dialog::kInsideVerticalFlag:
                    innerVertical(r, c, set);
                    break;
                case Dialog::kBottomFlag:
                    if (r == r1)
                        bottom(c, set);
                    break;
                case Dialog::kLeftFlag:
                    // A merged block may begin left of the range, and column c0 then lies inside
                    // it, where no left border belongs. With a range from column 2 and a block
                    // over columns 1 to 3, the entry starts at column 1 and the test fails. The
                    // top flag tests rows in the same way.
                    if (entry.m_leftColumn == c0 && c == c0)
                        left(r, set);
                    break;
                case Dialog::kTopFlag:
                    if (entry.m_topRow == r0 && r == r0)
                        top(c, set);
                    break;
                case Dialog::kRightFlag:
                    if (c == c1)
                        right(r, set);
                    break;
                }
            }
        }
    }
}

/// Hides every edge of the cells and the edges of their neighbours that face the range. Colours and the rest stay.
void hideBorders(OdDbTable& table, const QVector<CLuCellRange>& entries, const CLuCellRange& range)
{
    const int lastRow = table.numRows() - 1;
    const int lastColumn = table.numColumns() - 1;
    // A merged block may reach beyond the range, and then beyond the table's edge.
    const auto hide = [&](int row, int column, int edges) {
        if (row >= 0 && row <= lastRow && column >= 0 && column <= lastColumn)
            table.setGridVisibility(row, column, edges, OdDb::kInvisible);
    };
    for (const CLuCellRange& entry : entries) {
        const bool merged = table.isMergedCell(entry.m_topRow, entry.m_leftColumn);
        for (const CLuCellRange& cell : cellsOfEntry(table, entry)) {
            const int r = cell.m_topRow;
            const int c = cell.m_leftColumn;
            if (!table.isFormatEditable(r, c))
                continue;
            if (merged) {
                hide(r, c, OdDb::kAllEdgesMask);
            } else {
                for (const int edge : {OdDb::kTopMask, OdDb::kBottomMask, OdDb::kLeftMask, OdDb::kRightMask})
                    hide(r, c, edge);
            }
            // The test asks whether the table goes on below the range, not whether this cell is in
            // its last row. For a cell further up, the call reaches the top edge of another cell
            // of the selection, which is to be hidden as well.
            if (range.m_bottomRow < lastRow)
                hide(r + 1, c, OdDb::kTopMask);
            if (range.m_topRow > 0)
                hide(r - 1, c, OdDb::kBottomMask);
            if (range.m_rightColumn < lastColumn)
                hide(r, c + 1, OdDb::kLeftMask);
            if (range.m_leftColumn > 0)
                hide(r, c - 1, OdDb::kRightMask);
        }
    }
}

} // namespace

// Collects the dialog's starting values. If the cell editor has valid cells under edit, they
// replace range, and the caller sees that change. If the table cannot be opened, range and data
// stay as they were.
void GetInitialCellValues(OdDbObjectId& tableId, CLuCellRange& range, FormatData& data)
{
    const OdDbTablePtr table = tableId.openAs<OdDbTable>();
    if (!table)
        return;
    CLuTableUtils::GetEditCells(tableId, range);

    data.m_layerId = table->layerId();
    data.m_tableColor = table->color();
    // A colour by layer is resolved to the layer's own colour. It stays by layer if the layer
    // cannot be opened.
    if (data.m_tableColor.isByLayer()) {
        if (const auto layer = data.m_layerId.openAs<OdDbLayerTableRecord>())
            data.m_tableColor = layer->color();
    }
    if (const auto style = table->tableStyle().openAs<OdDbTableStyle>())
        data.m_textStyleId = style->cellStyle(OdDb::kDataRow).textStyle;

    struct Edge {
        OdDb::LineWeight weight;
        OdCmColor color;
        CLuString linetype;
    };
    std::vector<Edge> edges;
    // Linetypes are compared by display name, not by id. The id of the edge read last is kept here
    // and stands for all of them when the names agree.
    OdDbObjectId lastLinetype;
    for (const CLuCellRange& entry : selectedCells(table, range)) {
        for (const CLuCellRange& cell : cellsOfEntry(*table, entry)) {
            for (const OdDb::CellEdgeMask edge :
                 {OdDb::kTopMask, OdDb::kBottomMask, OdDb::kLeftMask, OdDb::kRightMask}) {
                lastLinetype = table->gridLinetype(cell.m_topRow, cell.m_leftColumn, edge);
                edges.push_back({table->gridLineWeight(cell.m_topRow, cell.m_leftColumn, edge),
                                 table->gridColor(cell.m_topRow, cell.m_leftColumn, edge),
                                 CLuUtils::LineTypeToDisplayString(lastLinetype)});
            }
        }
    }

    // Tells whether some edge departs from the first one in the given member. With no edges there
    // is nothing to visit, so edges[0] is not touched.
    const auto differs = [&](auto member) {
        return std::any_of(edges.begin(), edges.end(),
                           [&](const Edge& edge) { return edge.*member != edges[0].*member; });
    };
    const bool none = edges.empty();
    // Each property is judged by itself: edges that share a colour but differ in weight keep their
    // colour and start with the line weight by block.
    const OdCmColor color = none || differs(&Edge::color) ? OdCmColor(OdCmEntityColor::kByBlock) : edges[0].color;
    const OdDb::LineWeight weight = none || differs(&Edge::weight) ? OdDb::kLnWtByBlock : edges[0].weight;
    OdDbObjectId linetype = lastLinetype;
    // A null linetype falls back to by block like a mixed one. Without an active document the id
    // ends up null.
    if (none || differs(&Edge::linetype) || linetype.isNull()) {
        CLuDocument* const document = ACTIVE_DOCUMENT();
        const CLuDatabase* drawing = document ? document->GetDatabase() : nullptr;
        linetype = drawing ? drawing->getLinetypeByBlockId() : OdDbObjectId();
    }
    for (int set = 0; set < Dialog::kBorderSets; ++set) {
        data.m_colors[set] = color;
        data.m_lineWeights[set] = weight;
        data.m_linetypeIds[set] = linetype;
    }
}

// This function and the two after it leave the choice of edges to writeBorders and differ only in
// the property they set, which they take from data by the number of the border set.
void setBorderColor(OdDbTablePtr table, CLuCellRange& range, FormatData& data, int buttonStates)
{
    writeBorders(*table, range, buttonStates, [&](OdDbTable& cells, int row, int column, int edge, int set) {
        cells.setGridColor(row, column, edge, data.m_colors[set]);
    });
}

void setBorderLineType(OdDbTablePtr table, CLuCellRange& range, FormatData& data, int buttonStates)
{
    writeBorders(*table, range, buttonStates, [&](OdDbTable& cells, int row, int column, int edge, int set) {
        cells.setGridLinetype(row, column, edge, data.m_linetypeIds[set]);
    });
}

void setBorderLineWeight(OdDbTablePtr table, CLuCellRange& range, FormatData& data, int buttonStates)
{
    writeBorders(*table, range, buttonStates, [&](OdDbTable& cells, int row, int column, int edge, int set) {
        cells.setGridLineWeight(row, column, edge, data.m_lineWeights[set]);
    });
}

// The result is true in every case, so a missing table, a cancelled dialog and a finished change
// look the same to the caller.
bool CLuTableUtils::executeTableCellFormat(OdDbObjectId& tableId, CLuCellRange& range)
{
    OdDbDatabase* const database = tableId.database();
    if (!database)
        return true;
    // One block, so that the whole change is one step, however it ends.
    const OdDbUndoHistory::Block step(database->undoHistory());

    // The table is opened after the undo step begins. Locals are destroyed in reverse order, so
    // this pointer is released before the step closes.
    const OdDbTablePtr table = tableId.openAs<OdDbTable>(OdDb::kForWrite);
    if (!table)
        return true;
    // The entries and the copy of range are taken before GetInitialCellValues may change range.
    // hideBorders needs the two to describe the same cells.
    const QVector<CLuCellRange> entries = selectedCells(table, range);
    const CLuCellRange remembered = range;

    FormatData data;
    GetInitialCellValues(tableId, range, data);
    CLuDlgTableCellFormat dialog(data, selectionShape(entries), GetLuSystemServices()->GetMainWindow());
    // Nothing has been written to the table up to here, so cancelling leaves it unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return true;
    data = dialog.getCellFormatData();
    const int states = static_cast<int>(dialog.getButtonStates());
    // This flag overrides the others: the borders are hidden, and no colour, linetype or weight
    // from the dialog is applied.
    if (states & Dialog::kNoBordersFlag) {
        hideBorders(*table, entries, remembered);
        return true;
    }
    setBorderColor(table, range, data, states);
    setBorderLineType(table, range, data, states);
    setBorderLineWeight(table, range, data, states);
    return true;
}

CLuString CLuTableUtils::GetLineTypeString(OdDbObjectId linetypeId)
{
    return CLuUtils::LineTypeToDisplayString(linetypeId);
}
