// Tab, Shift+Tab, Return and the arrow keys at the edge of a table cell's text go on to the neighbouring cell.

#include "notes/LuNoteEditor.h"

#include "notes/ILuNoteEditorHost.h"

#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/entities/tables/OdDbTable.h"

#include <QVariant>
#include <QWidget>

namespace {

/// The table's record of the cell edited, which the command reads to go on in the next one.
const OdString kCellRecord = "PE_TBL";

/// The cells that show as one with the cell; the cell alone when it is not merged. The row after the last, where a
/// new row will be, is a cell of its own.
OdCellRange blockOf(const OdDbTable& table, int row, int column, int rowCount)
{
    OdCellRange block;
    if (row < rowCount && table.isMergedCell(row, column, &block))
        return block;
    return {row, column, row, column};
}

bool isMerged(const OdCellRange& block)
{
    return block.topRow != block.bottomRow || block.leftColumn != block.rightColumn;
}

/// Whether the host has the edit go on in the new row itself.
bool hostContinuesModification()
{
    const CLuApplicationFrame* frame = GetLuSystemServices() ? GetLuSystemServices()->GetMainFrame() : nullptr;
    const QWidget* window = frame ? frame->GetMainWindow() : nullptr;
    return window && window->property("continueModification").toBool();
}

} // namespace

std::optional<std::pair<int, int>> CLuNoteEditor::cellStepTarget(CellStep step)
{
    const OdDbTablePtr table = OdDbTable::cast(m_table);
    if (m_mode != kTableCell || !table || m_rowCount <= 0 || m_columnCount <= 0)
        return std::nullopt;
    const int lastRow = m_rowCount - 1;
    const int lastColumn = m_columnCount - 1;
    const bool forward = step == CellStep::Next || step == CellStep::NextByArrow;
    int row = m_cell.row;
    int column = m_cell.column;
    OdCellRange block = blockOf(*table, row, column, m_rowCount);
    // Every step leaves the cells behind, so there are never more steps than cells.
    for (int guard = (m_rowCount + 1) * m_columnCount + 1; guard > 0; --guard) {
        switch (step) {
        case CellStep::Next:
        case CellStep::NextByArrow:
            if (block.rightColumn < lastColumn) {
                column = block.rightColumn + 1;
            } else {
                row = block.bottomRow + 1;
                column = 0;
            }
            // Tab from the last cell goes on in a new row; Right stays in the last cell.
            if (row > lastRow && (step == CellStep::NextByArrow || row > m_rowCount))
                return std::nullopt;
            break;
        case CellStep::Previous:
            if (block.leftColumn > 0) {
                column = block.leftColumn - 1;
            } else {
                row = std::min(row, block.topRow) - 1;
                column = lastColumn;
            }
            if (row < 0)
                return std::nullopt;
            break;
        case CellStep::Down:
        case CellStep::DownByReturn:
            row = block.bottomRow + 1;
            if (row > lastRow && (step == CellStep::Down || row > m_rowCount))
                return std::nullopt;
            break;
        case CellStep::Up:
            row = block.topRow - 1;
            if (row < 0)
                return std::nullopt;
            break;
        }
        if (row == m_rowCount)
            return std::pair(row, column);
        block = blockOf(*table, row, column, m_rowCount);
        const bool textFirst = isCurrentCelltype_Text(block.topRow, block.leftColumn);
        if (isMerged(block) && !textFirst && block.topRow == 0)
            return std::nullopt;
        const bool belowFirstRow = forward && block.topRow < row;
        if (textFirst && !belowFirstRow)
            return std::pair(block.topRow, block.leftColumn);
    }
    return std::nullopt;
}

bool CLuNoteEditor::stepToCell(CellStep step)
{
    const std::optional<std::pair<int, int>> target = cellStepTarget(step);
    if (!target || !m_tracker)
        return false;
    const auto [row, column] = *target;
    const OdDbTablePtr table = OdDbTable::cast(m_table);
    // The record names the cell to go on in; a table without one still commits and goes on.
    if (const OdResBufPtr record = table->xData(kCellRecord)) {
        table->upgradeOpen();
        for (OdResBufPtr item = record->next(); item && item->next(); item = item->next()) {
            if (item->restype() != OdResBuf::kDxfXdAsciiString || item->next()->restype() != OdResBuf::kDxfXdInteger32)
                continue;
            const OdString name = item->getString();
            const OdResBufPtr value = item->next();
            if (name == "CurrentRow")
                value->setInt32(row);
            else if (name == "CurrentCol")
                value->setInt32(column);
            else if (name == "Recursive")
                value->setInt32(1);
        }
        table->setXData(record);
    }
    const int leftRow = m_cell.row;
    const int leftColumn = m_cell.column;
    const bool pastLastRow = row == m_rowCount;
    if (step == CellStep::DownByReturn && pastLastRow)
        m_tracker->close();
    else
        m_tracker->recur();
    m_cell.row = row;
    m_cell.column = column;
    if (step == CellStep::Next && pastLastRow && !hostContinuesModification())
        UpdateTableText(leftRow, leftColumn, true);
    return true;
}
