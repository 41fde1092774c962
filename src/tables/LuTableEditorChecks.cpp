// Whether an operation may be offered for cells of a table. None changes the drawing.

#include "sdk/entities/tables/OdDbTable.h"
#include "tables/LuTableEditor.h"
#include "tables/LuTableSelection.h"
#include "tables/LuTableUtils.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

// Opens the table and leaves a failed open to the other overload, which answers false for a null
// table.
bool CLuTableEditor::CanEditDatatype(OdDbObjectId tableId, CLuCellRange range)
{
    return CanEditDatatype(tableId.openAs<OdDbTable>(), range);
}

// One suitable cell is enough: the answer is true at the first selected cell whose content and
// format are both editable and which holds no field. If the selection yields no cells, the answer
// is false.
bool CLuTableEditor::CanEditDatatype(const OdSmartPtr<OdDbTable>& table, CLuCellRange range)
{
    if (!table)
        return false;
    QVector<CLuCellRange> cells;
    CLuTableUtils::GetSelectedCells(table, range, cells);
    for (const CLuCellRange& cell : cells) {
        const int row = cell.m_topRow;
        const int column = cell.m_leftColumn;
        if (!table->isContentEditable(row, column) || !table->isFormatEditable(row, column))
            continue;
        // A cell can hold several contents, and a field in any of them rules the cell out. A cell
        // with no contents passes, as the loop never runs.
        bool holdsField = false;
        for (int content = 0; content < table->numContents(row, column); ++content)
            holdsField = holdsField || table->contentType(row, column, content) == OdDb::kCellContentTypeField;
        if (!holdsField)
            return true;
    }
    return false;
}

// Column numbers start at 1, and zero or less gives an empty string. There is no zero digit, hence
// the column - 1 in both steps: 28 gives 27 % 26 = 1, so B, then 27 / 26 = 1 gives A in front,
// making AB. Likewise 26 gives Z and stops.
void CLuTableEditor::CalcColTextFromColNo(int column, CLuString& letters)
{
    letters.clear();
    for (; column > 0; column = (column - 1) / 26)
        letters.prepend(QChar(u'A' + (column - 1) % 26));
}

namespace {

using LuTableSelection::isValid;

/// Whether every cell of the range lies in the table.
bool fits(const OdDbTable& table, const CLuCellRange& range)
{
    // Only the far edges are compared, so callers test isValid as well. Indices start at 0: bottom
    // row 4 does not fit a table of 4 rows.
    return range.m_bottomRow < table.numRows() && range.m_rightColumn < table.numColumns();
}

/// Whether the cell is linked to outside data.
bool isLinked(const OdDbTable& table, int row, int column)
{
    // The state is a set of flags, so the linked bit is masked out rather than compared with the
    // whole value.
    return (table.cellState(row, column) & OdDb::kCellStateLinked) != 0;
}

/// Whether each cell of the range, row by row, passes the test.
template <class Test>
bool everyCell(const CLuCellRange& range, Test test)
{
    // Stops at the first cell that fails. Callers negate the result, with a negated test, to ask
    // whether some cell has a property.
    for (int row = range.m_topRow; row <= range.m_bottomRow; ++row) {
        for (int column = range.m_leftColumn; column <= range.m_rightColumn; ++column) {
            if (!test(row, column))
                return false;
        }
    }
    return true;
}

// The merged block that covers the cell. The call's own answer is dropped here, so callers first
// check isMergedCell for the same cell.
OdCellRange blockOf(const OdDbTable& table, int row, int column)
{
    OdCellRange block;
    table.isMergedCell(row, column, &block);
    return block;
}

bool isExactly(const OdCellRange& block, int top, int bottom, int left, int right)
{
    return block.topRow == top && block.bottomRow == bottom && block.leftColumn == left && block.rightColumn == right;
}

/// Where a range may grow into a linked range: only at the linked range's own edge on that side.
enum class Side { Above, Below, Left, Right };

// Restricts insertion only when the range's top left cell is linked; a missing table, a range that
// does not fit or an unlinked cell gives true. With linked rows 2 to 5 and a range of rows 3 to 5,
// Below is allowed as 5 equals 5, but Above is not as 3 differs from 2.
bool canInsert(OdDbObjectId tableId, const CLuCellRange& range, Side side)
{
    const OdDbTablePtr table = tableId.openAs<OdDbTable>();
    if (!table || !isValid(range) || !fits(*table, range) || !isLinked(*table, range.m_topRow, range.m_leftColumn))
        return true;
    const CLuCellRange linked = CLuTableEditor::getLinkedCellRange(tableId);
    switch (side) {
    case Side::Above:
        return range.m_topRow == linked.m_topRow;
    case Side::Below:
        return range.m_bottomRow == linked.m_bottomRow;
    case Side::Left:
        return range.m_leftColumn == linked.m_leftColumn;
    case Side::Right:
        return range.m_rightColumn == linked.m_rightColumn;
    }
    return true;
}

} // namespace

// Needs every cell to be content editable and at least one to be merged. The merged block may
// reach beyond the range, as its extent is not checked.
bool CLuTableEditor::CanUnMerge(OdDbObjectId tableId, CLuCellRange range)
{
    const OdDbTablePtr table = tableId.openAs<OdDbTable>();
    if (!table || !isValid(range) || !fits(*table, range))
        return false;
    if (!everyCell(range, [&](int row, int column) { return table->isContentEditable(row, column); }))
        return false;
    return !everyCell(range, [&](int row, int column) { return !table->isMergedCell(row, column); });
}

// Gives a code for the merges on offer: for unmerged cells, 1 when the range spans several
// columns, 2 for several rows, 3 for both and 0 for a single cell. Existing blocks can narrow
// this. A range that does not fit or has a locked cell gives 0, while a table that cannot be
// opened gives 1.
int CLuTableEditor::CanMerge(OdDbObjectId tableId, CLuCellRange range)
{
    const OdDbTablePtr table = tableId.openAs<OdDbTable>();
    if (!table)
        return 1;
    if (!isValid(range) || !fits(*table, range))
        return 0;
    // These are differences, one less than the counts, which is why the totals below are compared
    // with rows + 1 and columns + 1.
    const int rows = range.m_bottomRow - range.m_topRow;
    const int columns = range.m_rightColumn - range.m_leftColumn;
    if (!everyCell(range, [&](int row, int column) { return table->isContentEditable(row, column); }))
        return 0;
    const int top = range.m_topRow;
    const int left = range.m_leftColumn;
    // The range is already one block, so there is nothing left to merge.
    if (table->isMergedCell(top, left) &&
        isExactly(blockOf(*table, top, left), top, range.m_bottomRow, left, range.m_rightColumn))
        return 0;

    // Rows that are each one block across the whole width, and columns each one block down the whole height.
    int mergedRows = 0;
    // An unmerged row is skipped without being counted, so the total then falls short. For rows 2
    // to 4, each merged across the full width, mergedRows reaches 3, equal to rows + 1, and the
    // result is 2 instead of 3.
    for (int row = top; row <= range.m_bottomRow; ++row) {
        if (!table->isMergedCell(row, left))
            continue;
        if (!isExactly(blockOf(*table, row, left), row, row, left, range.m_rightColumn))
            break;
        ++mergedRows;
    }
    if (mergedRows == rows + 1)
        return 2;
    // The same count turned on its side: when each column is already one block down the full
    // height, the result is 1.
    int mergedColumns = 0;
    for (int column = left; column <= range.m_rightColumn; ++column) {
        if (!table->isMergedCell(top, column))
            continue;
        if (!isExactly(blockOf(*table, top, column), top, range.m_bottomRow, column, column))
            break;
        ++mergedColumns;
    }
    if (mergedColumns == columns + 1)
        return 1;
    if (rows > 0 && columns > 0)
        return 3;
    if (rows > 0)
        return 2;
    if (columns > 0)
        return 1;
    // Only a single-cell range gets this far. If merged, it is part of a larger block, since an
    // exact match has already returned 0.
    return table->isMergedCell(top, left) ? 1 : 0;
}

bool CLuTableEditor::CanDeleteRows(OdDbObjectId tableId, CLuCellRange range)
{
    const OdDbTablePtr table = tableId.openAs<OdDbTable>();
    if (!table)
        return true;
    // At least one row must remain: in a table of 5 rows, the range 0 to 4 gives 4 - 0 + 1 = 5 and
    // is refused.
    if (!isValid(range) || !fits(*table, range) || table->numRows() == range.m_bottomRow - range.m_topRow + 1)
        return false;
    // Only the top left cell is tested for a link, not the whole range.
    return !isLinked(*table, range.m_topRow, range.m_leftColumn);
}

bool CLuTableEditor::CanDeleteColumns(OdDbObjectId tableId, CLuCellRange range)
{
    const OdDbTablePtr table = tableId.openAs<OdDbTable>();
    if (!table)
        return true;
    // As with rows, a range that covers the full width is refused so that a column remains.
    if (!isValid(range) || !fits(*table, range) || table->numColumns() == range.m_rightColumn - range.m_leftColumn + 1)
        return false;
    return !isLinked(*table, range.m_topRow, range.m_leftColumn);
}

bool CLuTableEditor::CanInsertAbove(OdDbObjectId table, CLuCellRange range)
{
    return canInsert(table, range, Side::Above);
}

bool CLuTableEditor::CanInsertBelow(OdDbObjectId table, CLuCellRange range)
{
    return canInsert(table, range, Side::Below);
}

bool CLuTableEditor::CanInsertLeft(OdDbObjectId table, CLuCellRange range)
{
    return canInsert(table, range, Side::Left);
}

bool CLuTableEditor::CanInsertRight(OdDbObjectId table, CLuCellRange range)
{
    return canInsert(table, range, Side::Right);
}

bool CLuTableEditor::CanColumnSizeEqually(OdDbObjectId, CLuCellRange range)
{
    // Needs at least two columns, as the strict comparison shows, but one row will do. The table
    // is not opened, so the range is not checked against its size.
    return range.m_topRow >= 0 && range.m_leftColumn >= 0 && range.m_bottomRow >= 0 &&
           range.m_leftColumn < range.m_rightColumn && range.m_topRow <= range.m_bottomRow;
}

bool CLuTableEditor::CanRowSizeEqually(OdDbObjectId, CLuCellRange range)
{
    return range.m_topRow < range.m_bottomRow;
}

namespace {

/// Whether the first cell of a valid range is a text cell that passes the test.
template <class Test>
bool firstTextCell(OdDbObjectId tableId, const CLuCellRange& range, Test test)
{
    // The table is opened here once and handed to the test, which therefore runs only on an
    // existing cell.
    const OdDbTablePtr table = tableId.openAs<OdDbTable>();
    if (!table || !isValid(range) || !fits(*table, range))
        return false;
    const int row = range.m_topRow;
    const int column = range.m_leftColumn;
    return table->cellType(row, column) == OdDb::kTextCell && test(*table, row, column);
}

} // namespace

bool CLuTableEditor::CanEditContent(OdDbObjectId table, CLuCellRange range)
{
    return firstTextCell(
        table, range, [](const OdDbTable& cells, int row, int column) { return cells.isContentEditable(row, column); });
}

bool CLuTableEditor::CanEditFormat(OdDbObjectId table, CLuCellRange range)
{
    return firstTextCell(
        table, range, [](const OdDbTable& cells, int row, int column) { return cells.isFormatEditable(row, column); });
}

// A formula goes into one cell, so the range must be a single cell or exactly one merged block.
// With checkContent off, editability is not examined, and a single cell is accepted without
// opening the table.
bool CLuTableEditor::CanSetFormula(OdDbObjectId tableId, CLuCellRange range, bool checkContent)
{
    if (checkContent && !CanEditContent(tableId, range))
        return false;
    if (!isValid(range))
        return false;
    if (range.m_topRow == range.m_bottomRow && range.m_leftColumn == range.m_rightColumn)
        return true;
    const OdDbTablePtr table = tableId.openAs<OdDbTable>();
    if (!table || !fits(*table, range) || !table->isMergedCell(range.m_topRow, range.m_leftColumn))
        return false;
    return isExactly(blockOf(*table, range.m_topRow, range.m_leftColumn), range.m_topRow, range.m_bottomRow,
                     range.m_leftColumn, range.m_rightColumn);
}

bool CLuTableEditor::CanPaste()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    if (!data)
        return false;
    // The editor's own copy is a drawing named by its URL, under the editor's format.
    if (data->hasFormat("LU_TABLE_EDITOR") && data->hasUrls())
        return true;
    // Plain text is accepted only without URLs, so copied files that also carry their names as
    // text are refused.
    return !clipboard->text(QClipboard::Clipboard).isEmpty() && !data->hasUrls();
}

bool CLuTableEditor::HasContentInTable() const
{
    const OdDbTablePtr table = m_tableId.openAs<OdDbTable>();
    if (!table || !isValid(m_editCells) || !fits(*table, m_editCells))
        return false;
    // The test is true for an empty cell, so the search ends at the first filled one. Only content
    // 0 decides the kind. A block counts when it has a record id, a field when the cell has a
    // formula, and a value when its text is not empty; other kinds count as empty.
    return !everyCell(m_editCells, [&](int row, int column) {
        switch (table->contentType(row, column, 0)) {
        case OdDb::kCellContentTypeBlock:
            return table->blockTableRecordId(row, column).isNull();
        case OdDb::kCellContentTypeField:
            return !table->hasFormula(row, column);
        case OdDb::kCellContentTypeValue:
            return table->textString(row, column).isEmpty();
        default:
            return true;
        }
    });
}

bool CLuTableEditor::SelectCellsByRect(CLuDocument* document, const OdGePoint3d& first, const OdGePoint3d& second,
                                       OdSmartPtr<OdDbTable> table, CLuCellRange& range)
{
    CLuCellRange from;
    CLuCellRange to;
    // The second point is looked up only once the first has found a cell; if either lookup fails,
    // range keeps the caller's value.
    if (!table || !SelectCellsByPoint(document, first, table, from) || !SelectCellsByPoint(document, second, table, to))
        return false;
    // The two cells span the range whichever way the points were given.
    range = {std::min(from.m_topRow, to.m_topRow), std::min(from.m_leftColumn, to.m_leftColumn),
             std::max(from.m_bottomRow, to.m_bottomRow), std::max(from.m_rightColumn, to.m_rightColumn)};
    return false;
}
