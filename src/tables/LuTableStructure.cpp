/*
 * Inserts, deletes, sizes, merges and empties the cells that a range covers in a table. Each
 * public operation first tests its range with isWithin and leaves the table alone when the test
 * fails. Insertions and deletions then go through one fixed order: readdress rewrites the formulas
 * while the table still has its old layout, the table is changed, and the range is moved to match.
 * Inserted columns need one more step afterwards, in which widenTitleBlocks stretches the title
 * over them. No state is kept between calls; the only thing collected is the caller's list of
 * reader tables.
 */
#include "tables/LuTableStructure.h"

#include "sdk/database/objects/OdDbTableStyle.h"
#include "tables/LuTableFormulaAddressing.h"
#include "tables/LuTableUtils.h"

#include <algorithm>

namespace {

using Addressing = CLuTableFormulaAddressing;

/// Rewrites the formulas of the table and of the tables that read it for a change that is still to be made.
void readdress(OdDbTable& table, Addressing::Axis axis, int index, int count, std::vector<OdDbTablePtr>& readers)
{
    // An index of -1 means rows or columns appended at the end. No existing cell moves then, so
    // every reference still holds.
    if (index < 0)
        return;
    const Addressing::Change change = Addressing::changeOf(table, axis, index, count);
    Addressing::readdressTable(table, table, change);
    for (const OdDbTablePtr& reader : Addressing::tablesReferringTo(table)) {
        // Looked up by object id, so a table already listed by an earlier change is not listed
        // twice.
        const bool known = std::any_of(readers.begin(), readers.end(), [&](const OdDbTablePtr& listed) {
            return listed->objectId() == reader->objectId();
        });
        // The rewriting has to stay the left operand: a reader that is already listed still needs
        // its formulas changed, and with the test for known first it would be skipped.
        if (Addressing::readdressTable(table, *reader, change) && !known)
            readers.push_back(reader);
    }
}

bool isTitleRow(const OdDbTable& table, int row)
{
    // Column -1 asks for the style of the row as a whole.
    return table.cellStyle(row, -1) == OdDbTableStyle::cellStyleName(OdDb::kTitleRow);
}

/// After `count` columns went in at `at`: the title block that began there takes its contents to the first new
/// column and spans the new ones; going in right, the title block that ends just before them spans them. Blocks
/// that the new columns went into have grown with them already.
void widenTitleBlocks(OdDbTable& table, int at, int count, bool left)
{
    // A copy of the list, because the loop unmerges and merges blocks while it runs.
    const std::vector<OdCellRange> blocks = table.mergedRanges();
    for (const OdCellRange& block : blocks) {
        if (!isTitleRow(table, block.topRow) || !table.isContentEditable(block.topRow, block.leftColumn))
            continue;
        // The insertion has already moved the block: with two columns put in at 0, a title over
        // columns 0 to 3 now stands at 2 to 5 and is made to span 0 to 5.
        if (left && block.leftColumn == at + count) {
            const OdDbTablePtr self(&table);
            for (int row = block.topRow; row <= block.bottomRow; ++row) {
                // The wider block starts at the first new column, so the contents must be there
                // before the merge. Formulas are copied unadjusted, since readdress has already
                // fitted them to the insertion and a second shift would move their references
                // again.
                CLuTableUtils::CopyCellInfo(self, row, block.leftColumn, self, row, at, true, false);
                table.deleteContent(row, block.leftColumn);
            }
            table.unmergeCells(block.topRow, block.bottomRow, block.leftColumn, block.rightColumn);
            table.mergeCells(block.topRow, block.bottomRow, at, block.rightColumn);
        } else if (!left && block.rightColumn == at - 1) {
            // With two columns put in at 4, a title over columns 0 to 3 ends at 3 and is made to
            // span 0 to 5.
            table.unmergeCells(block.topRow, block.bottomRow, block.leftColumn, block.rightColumn);
            table.mergeCells(block.topRow, block.bottomRow, block.leftColumn, block.rightColumn + count);
        }
    }
}

/// Where the range stands after `count` of its rows or columns, from `first` to `last`, went: on what moved into
/// their place, or on the new last one when too few follow.
void keepAfterDeletion(std::int32_t& first, std::int32_t& last, int before, int count)
{
    const int after = before - count;
    // Of 10 rows, deleting 8 to 9 leaves 8 and nothing that followed, so the range becomes the
    // last row, 7. Deleting 5 to 7 leaves 7 with only two rows moved up, so the range shrinks to 5
    // to 6. Deleting 2 to 5 lets four rows move up, enough to fill the range, which stays 2 to 5.
    if (last == before - 1)
        first = last = after - 1;
    else if (before - 1 - last <= last - first)
        last = after - 1;
}

} // namespace

bool CLuTableStructure::isWithin(const OdDbTable& table, const CLuCellRange& range)
{
    return range.m_topRow >= 0 && range.m_leftColumn >= 0 && range.m_topRow <= range.m_bottomRow &&
           range.m_leftColumn <= range.m_rightColumn && range.m_bottomRow < table.numRows() &&
           range.m_rightColumn < table.numColumns();
}

bool CLuTableStructure::isOneMergedBlock(const OdDbTable& table, const CLuCellRange& range)
{
    OdCellRange block;
    // The bounds are tested first so that only existing cells are asked about. The block must
    // match on all four sides: a part of a block, or a block with cells around it, does not count,
    // nor does a single unmerged cell.
    return isWithin(table, range) && table.isMergedCell(range.m_topRow, range.m_leftColumn, &block) &&
           block == OdCellRange{range.m_topRow, range.m_leftColumn, range.m_bottomRow, range.m_rightColumn};
}

std::optional<CLuCellRange> CLuTableStructure::insertRows(OdDbTable& table, const CLuCellRange& range, bool above,
                                                          std::vector<OdDbTablePtr>& readers)
{
    if (!isWithin(table, range))
        return std::nullopt;
    // In a table whose rows run upwards, the row above the range comes after it.
    const bool before = (table.flowDirection() == OdDb::kBtoT) != above;
    const int count = isOneMergedBlock(table, range) ? 1 : range.m_bottomRow - range.m_topRow + 1;
    const int after = range.m_bottomRow + 1;
    const int index = before ? range.m_topRow : (after == table.numRows() ? -1 : after);
    readdress(table, Addressing::Axis::kRows, index, count, readers);
    // The row to inherit from is numbered as it stands after the insertion: with two rows put in
    // at 3, the old row 3 is row 5. Rows that go in behind the range leave its last row where it
    // was.
    table.insertRowsAndInherit(index, before ? range.m_topRow + count : range.m_bottomRow, count);
    if (!before)
        return range;
    // The same cells, pushed on by the new rows: 3 to 4 becomes 5 to 6 after two went in before
    // them.
    return CLuCellRange{range.m_topRow + count, range.m_leftColumn, range.m_bottomRow + count, range.m_rightColumn};
}

std::optional<CLuCellRange> CLuTableStructure::insertColumns(OdDbTable& table, const CLuCellRange& range, bool left,
                                                             std::vector<OdDbTablePtr>& readers)
{
    if (!isWithin(table, range))
        return std::nullopt;
    const int count = isOneMergedBlock(table, range) ? 1 : range.m_rightColumn - range.m_leftColumn + 1;
    const int after = range.m_rightColumn + 1;
    const int index = left ? range.m_leftColumn : (after == table.numColumns() ? -1 : after);
    // The real column number of the first new column, which widenTitleBlocks needs even where
    // index is -1.
    const int at = left ? range.m_leftColumn : after;
    readdress(table, Addressing::Axis::kColumns, index, count, readers);
    table.insertColumnsAndInherit(index, left ? range.m_leftColumn + count : range.m_rightColumn, count);
    widenTitleBlocks(table, at, count, left);
    if (!left)
        return range;
    return CLuCellRange{range.m_topRow, range.m_leftColumn + count, range.m_bottomRow, range.m_rightColumn + count};
}

std::optional<CLuCellRange> CLuTableStructure::deleteRows(OdDbTable& table, const CLuCellRange& range,
                                                          std::vector<OdDbTablePtr>& readers)
{
    const int count = range.m_bottomRow - range.m_topRow + 1;
    const int before = table.numRows();
    // Refuses to take all the rows, so at least one is left for the returned range to stand on.
    if (!isWithin(table, range) || count >= before)
        return std::nullopt;
    // A negative count marks a deletion. This must come before deleteRows, as the change is
    // described in the old row numbers.
    readdress(table, Addressing::Axis::kRows, range.m_topRow, -count, readers);
    table.deleteRows(range.m_topRow, count);
    CLuCellRange kept = range;
    keepAfterDeletion(kept.m_topRow, kept.m_bottomRow, before, count);
    return kept;
}

std::optional<CLuCellRange> CLuTableStructure::deleteColumns(OdDbTable& table, const CLuCellRange& range,
                                                             std::vector<OdDbTablePtr>& readers)
{
    const int count = range.m_rightColumn - range.m_leftColumn + 1;
    const int before = table.numColumns();
    if (!isWithin(table, range) || count >= before)
        return std::nullopt;
    readdress(table, Addressing::Axis::kColumns, range.m_leftColumn, -count, readers);
    table.deleteColumns(range.m_leftColumn, count);
    CLuCellRange kept = range;
    keepAfterDeletion(kept.m_leftColumn, kept.m_rightColumn, before, count);
    return kept;
}

void CLuTableStructure::sizeColumnsEqually(OdDbTable& table, const CLuCellRange& range)
{
    if (!isWithin(table, range))
        return;
    double sum = 0;
    for (int column = range.m_leftColumn; column <= range.m_rightColumn; ++column)
        sum += table.columnWidth(column);
    // The total width of the range is kept: columns of 10, 20 and 30 become 20 each.
    const double width = sum / (range.m_rightColumn - range.m_leftColumn + 1);
    for (int column = range.m_leftColumn; column <= range.m_rightColumn; ++column)
        table.setColumnWidth(column, width);
}

void CLuTableStructure::sizeRowsEqually(OdDbTable& table, const CLuCellRange& range)
{
    if (!isWithin(table, range))
        return;
    // Taking the highest means no row gets lower, though the range as a whole may grow: rows of 5,
    // 8 and 6 become 8 each, 24 in place of 19.
    double highest = 0;
    for (int row = range.m_topRow; row <= range.m_bottomRow; ++row)
        highest = std::max(highest, table.rowHeight(row));
    for (int row = range.m_topRow; row <= range.m_bottomRow; ++row)
        table.setRowHeight(row, highest);
}

void CLuTableStructure::mergeCells(OdDbTable& table, const CLuCellRange& range, MergeStyle style)
{
    if (!isWithin(table, range))
        return;
    const auto& [top, left, bottom, right] = range;
    // Blocks already in the range are dissolved first, so that the new ones do not meet them.
    table.unmergeCells(top, bottom, left, right);
    switch (style) {
    case MergeStyle::kRows:
        for (int row = top; row <= bottom; ++row) {
            table.mergeCells(row, row, left, right);
            // Called once for each block, so each keeps its own first cell. Rows 1 to 2 over
            // columns 0 to 2 keep the contents of (1, 0) and (2, 0); one call for the whole range
            // would keep only the first of these.
            deleteCellContents(table, {row, left, row, right});
        }
        break;
    case MergeStyle::kColumns:
        for (int column = left; column <= right; ++column) {
            table.mergeCells(top, bottom, column, column);
            deleteCellContents(table, {top, column, bottom, column});
        }
        break;
    default:
        table.mergeCells(top, bottom, left, right);
        deleteCellContents(table, range);
        break;
    }
}

void CLuTableStructure::deleteCellContents(OdDbTable& table, const CLuCellRange& range)
{
    if (!isWithin(table, range))
        return;
    for (int row = range.m_topRow; row <= range.m_bottomRow; ++row) {
        for (int column = range.m_leftColumn; column <= range.m_rightColumn; ++column) {
            if ((row != range.m_topRow || column != range.m_leftColumn) && table.numContents(row, column) > 0)
                table.deleteContent(row, column);
        }
    }
}

void CLuTableStructure::deleteContents(OdDbTable& table, const CLuCellRange& range, bool withFormat)
{
    if (!isWithin(table, range))
        return;
    for (int row = range.m_topRow; row <= range.m_bottomRow; ++row) {
        for (int column = range.m_leftColumn; column <= range.m_rightColumn; ++column) {
            // A cell with locked contents is passed over altogether, so its format overrides stay
            // too, even with withFormat.
            if (!table.isContentEditable(row, column))
                continue;
            if (table.numContents(row, column) > 0)
                table.deleteContent(row, column);
            if (withFormat && table.isFormatEditable(row, column))
                table.clearCellOverrides(row, column);
        }
    }
}
