/*
 * Carries out the editor's changes to its table: inserting, deleting, sizing and merging rows,
 * columns and cells, and emptying them. Most operations hand a function to changeTable, which
 * holds the busy flag, names the undo step, opens the table for writing and wraps the change in a
 * transaction. The function returns true to commit. CLuTableStructure does the work on the table;
 * afterwards the layout is worked out again and the edit range set. DeleteCellContents is the
 * exception and writes to the table directly.
 */
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "sdk/database/undo/OdDbTransaction.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/runtime/OdError.h"
#include "tables/LuRibbonContextualStateTable.h"
#include "tables/LuTableEditor.h"
#include "tables/LuTableStructure.h"

#include <QCoreApplication>

#include <utility>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("LuTableEditor", text);
}

/// Lays out the table and the tables whose formulas followed it, and moves the edit range onto the same cells.
bool finishRestructure(CLuTableEditor& editor, OdDbTable& table, const std::optional<CLuCellRange>& range,
                       const std::vector<OdDbTablePtr>& readers)
{
    // No range means that nothing was restructured; the false travels back through changeTable,
    // which then does not commit.
    if (!range)
        return false;
    // Formulas come before the layout, so that the block is built from the new values. The table
    // itself goes first, because the readers' formulas take values from it.
    table.evaluateFormulas();
    table.recomputeTableBlock(true);
    for (const OdDbTablePtr& reader : readers) {
        // A reader has to be open for writing before its formulas and block can be renewed.
        reader->upgradeOpen();
        reader->evaluateFormulas();
        reader->recomputeTableBlock(true);
    }
    editor.SetEditCells(*range);
    return true;
}

/// Why the cells of a range cannot be merged into one block, as CanMerge finds.
QString whyNotMerged(const OdDbObjectId& tableId, const CLuCellRange& range)
{
    // The tests run from the most basic reason to the least, and the first that fits is told. The
    // last text is what remains when none of them does.
    const OdDbTablePtr table = tableId.openAs<OdDbTable>();
    if (!table || !CLuTableStructure::isWithin(*table, range))
        return tr("Select the cells to merge.");
    for (int row = range.m_topRow; row <= range.m_bottomRow; ++row) {
        for (int column = range.m_leftColumn; column <= range.m_rightColumn; ++column) {
            if (!table->isContentEditable(row, column))
                return tr("Locked cells cannot be merged.");
        }
    }
    // A single cell is refused only if it is not part of a merged block.
    if (range.m_topRow == range.m_bottomRow && range.m_leftColumn == range.m_rightColumn &&
        !table->isMergedCell(range.m_topRow, range.m_leftColumn))
        return tr("Select two or more cells to merge.");
    return tr("The selected cells are merged already.");
}

} // namespace

bool CLuTableEditor::changeTable(const OdString& undoName, const std::function<bool(OdDbTable&)>& change)
{
    // The earlier value is kept rather than assumed false, so a change made while the editor is
    // already busy leaves it busy.
    const bool busy = std::exchange(m_bBusy, true);
    // Resets the flag on each way out, exceptions included. It is declared before the table and
    // the transaction and so is destroyed after them: the table closes while the flag is still
    // set.
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{m_bBusy, busy};

    if (IsOnLockedLayer())
        return false;
    // An empty name leaves the undo step unnamed, as UnmergeCells uses it.
    if (m_bInteractive && !undoName.isEmpty())
        NameUndoStep(undoName);
    const OdDbTablePtr table = m_tableId.openAs<OdDbTable>(OdDb::kForWrite);
    if (!table || !table->database())
        return false;
    // The drawing tells of the change only when the table closes, while the editor is still busy: what the editor
    // keeps of the table (its headers above all) is worked out anew from the table being changed.
    ++m_tableRevision;
    OdDbTransaction transaction(table->database());
    try {
        // A change that returns false leaves without a commit and without a message; an OdError
        // aborts the transaction and is shown to the user. The caller gets false both ways.
        if (!change(*table))
            return false;
        transaction.commit();
        return true;
    } catch (const OdError& error) {
        transaction.abort();
        GetLuSystemServices()->MessageBox(tr("The table was left as it was: %1").arg(error.description()), {},
                                          LuMessageFlag::kInformation);
        return false;
    }
}

bool CLuTableEditor::InsertRows(bool above)
{
    return changeTable("INSERT ROWS", [&](OdDbTable& table) {
        // Filled by the structure call with the tables whose formulas it readdressed, which
        // finishRestructure then brings up to date.
        std::vector<OdDbTablePtr> readers;
        const auto range = CLuTableStructure::insertRows(table, m_editCells, above, readers);
        return finishRestructure(*this, table, range, readers);
    });
}

bool CLuTableEditor::InsertColumns(bool left)
{
    return changeTable("INSERT COLUMNS", [&](OdDbTable& table) {
        std::vector<OdDbTablePtr> readers;
        const auto range = CLuTableStructure::insertColumns(table, m_editCells, left, readers);
        return finishRestructure(*this, table, range, readers);
    });
}

bool CLuTableEditor::DeleteRows()
{
    return changeTable("DELETE ROWS", [&](OdDbTable& table) {
        std::vector<OdDbTablePtr> readers;
        const auto range = CLuTableStructure::deleteRows(table, m_editCells, readers);
        return finishRestructure(*this, table, range, readers);
    });
}

bool CLuTableEditor::DeleteColumns()
{
    return changeTable("DELETE COLUMNS", [&](OdDbTable& table) {
        std::vector<OdDbTablePtr> readers;
        const auto range = CLuTableStructure::deleteColumns(table, m_editCells, readers);
        return finishRestructure(*this, table, range, readers);
    });
}

void CLuTableEditor::ColumnSizeEqually()
{
    changeTable("RESIZE COLUMNS", [&](OdDbTable& table) {
        CLuTableStructure::sizeColumnsEqually(table, m_editCells);
        table.recomputeTableBlock(true);
        // Sizing moves no cell to another index, so the same range is set again, now on the new
        // layout.
        SetEditCells(m_editCells);
        return true;
    });
}

void CLuTableEditor::RowSizeEqually()
{
    changeTable("RESIZE ROWS", [&](OdDbTable& table) {
        CLuTableStructure::sizeRowsEqually(table, m_editCells);
        table.recomputeTableBlock(true);
        SetEditCells(m_editCells);
        return true;
    });
}

bool CLuTableEditor::MergeCells(MergeStyle style)
{
    // changeTable tests the layer too, but only after the user would have answered the question
    // below.
    if (IsOnLockedLayer())
        return false;
    // The tool bar and the menus offer merging for the document's current table selection.
    OdDbObjectId checkedTable = m_tableId;
    CLuCellRange checkedRange = m_editCells;
    if (const CLuRibbonContextualStateTable* state = CLuRibbonContextualStateTable::Of(m_pDocument)) {
        checkedTable = state->GetTableData().m_tableId;
        checkedRange = state->GetTableData().m_range;
    }
    // The test uses the selection held by the contextual state when there is one; the merge below
    // works on m_editCells.
    if (CanMerge(checkedTable, checkedRange) == 0) {
        GetLuSystemServices()->MessageBox(whyNotMerged(checkedTable, checkedRange), {},
                                          LuMessageFlag::kOk | LuMessageFlag::kInformation);
        return false;
    }
    if (!ShowMergeMessage())
        return false;
    return changeTable("MERGE CELLS", [&](OdDbTable& table) {
        // The edit range is tested against the opened table, since the check above may have looked
        // at another range.
        if (!CLuTableStructure::isWithin(table, m_editCells))
            return false;
        // The cast carries the number over, so both MergeStyle enumerations must keep the same
        // values.
        CLuTableStructure::mergeCells(table, m_editCells, CLuTableStructure::MergeStyle(style));
        table.recomputeTableBlock(true);
        SetEditCells(m_editCells);
        return true;
    });
}

bool CLuTableEditor::ShowMergeMessage()
{
    // Nothing can be lost without content, so the question is left out.
    if (!HasContentInTable())
        return true;
    const int answer = GetLuSystemServices()->MessageBox(
        tr("Only the content of first cell will be retained when cells are merged.\nDo you want to continue?"), {},
        LuMessageFlag::kYesNo | LuMessageFlag::kWarning);
    // Closing the box or any answer other than Yes stops the merge.
    return answer == LuMessageAnswer::kYes;
}

bool CLuTableEditor::UnmergeCells(bool noUndoName)
{
    return changeTable(noUndoName ? OdString() : OdString("UNMERGE CELLS"), [&](OdDbTable& table) {
        if (!CLuTableStructure::isWithin(table, m_editCells))
            return false;
        // The names follow the order of the range's fields: top, left, bottom, right. unmergeCells
        // takes both rows first and then both columns.
        const auto& [top, left, bottom, right] = m_editCells;
        table.unmergeCells(top, bottom, left, right);
        table.recomputeTableBlock(true);
        SetEditCells(m_editCells);
        return true;
    });
}

void CLuTableEditor::DeleteCellContents(const CLuCellRange& range)
{
    // There is no transaction, undo name or busy flag here; a caller that wants them has to
    // provide them.
    if (const OdDbTablePtr table = m_tableId.openAs<OdDbTable>(OdDb::kForWrite))
        CLuTableStructure::deleteCellContents(*table, range);
}

void CLuTableEditor::DeleteAllContents(bool withFormat)
{
    // Without this return, SetEditCells below would still run after changeTable had refused the
    // locked layer.
    if (IsOnLockedLayer())
        return;
    changeTable("DELETE CONTENTS", [&](OdDbTable& table) {
        CLuTableStructure::deleteContents(table, m_editCells, withFormat);
        return true;
    });
    // Set after changeTable has returned, when the table is closed and the busy flag is back at
    // its earlier value.
    SetEditCells(m_editCells);
}
