// The events of the view while a table is edited: double clicks, the keys that move through the table, typing into a
// cell, and the menu of the cells.

#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/ui/LuHelp.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/runtime/OdError.h"
#include "tables/LuTableEditor.h"
#include "tables/LuTableUtils.h"
#include "tables/ui/LuTableEditorUI.h"

#include <QKeySequence>
#include <QMenu>
#include <QWidget>

namespace {

/// The first cell of the merged block that holds a cell, or the cell itself.
std::pair<int, int> blockStart(const OdDbTable& table, int row, int column)
{
    OdCellRange block;
    if (table.isMergedCell(row, column, &block))
        return {block.topRow, block.leftColumn};
    return {row, column};
}

/// Whether a walk along the rows stops at the cell: one outside any block, or the first cell of its block.
bool isStop(const OdDbTable& table, int row, int column)
{
    return blockStart(table, row, column) == std::pair(row, column);
}

/// A layer that cannot be opened counts as unlocked.
bool isOnLockedLayer(const OdDbTable& table)
{
    const OdSmartPtr<OdDbLayerTableRecord> layer = table.layerId().openAs<OdDbLayerTableRecord>();
    return layer && layer->isLocked();
}

} // namespace

bool CLuTableEditor::NavigateTableCells(int key, CLuString, CLuCellRange& range)
{
    range = m_editCells;
    const OdDbTablePtr table = m_tableId.openAs<OdDbTable>();
    const int rows = table ? table->numRows() : 0;
    const int columns = table ? table->numColumns() : 0;
    // Keys move nowhere without a cell to start from.
    if (!isActive() || m_editCells.m_topRow >= rows || m_editCells.m_leftColumn >= columns)
        return false;
    int row = m_editCells.m_topRow;
    int column = m_editCells.m_leftColumn;
    const auto take = [&](std::pair<int, int> cell) {
        range = {cell.first, cell.second, cell.first, cell.second};
        SetEditCells(range);
        return true;
    };
    // The arrows move on the screen: Up goes towards the top edge, whichever way the rows run.
    const bool downwards = table->flowDirection() == OdDb::kTtoB;
    const bool towardsLowerRows = (key == Qt::Key_Up) == downwards;
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Right:
        for (;;) {
            if (row < rows - 1 && column == columns - 1) {
                ++row;
                column = 0;
            } else if (column >= columns - 1) {
                return take({m_editCells.m_topRow, m_editCells.m_leftColumn});
            } else {
                ++column;
            }
            if (isStop(*table, row, column))
                return take({row, column});
        }
    case Qt::Key_Backtab:
    case Qt::Key_Left:
        for (;;) {
            if (row >= 1 && column == 0) {
                --row;
                column = columns - 1;
            } else if (column < 1) {
                return take({m_editCells.m_topRow, m_editCells.m_leftColumn});
            } else {
                --column;
            }
            if (isStop(*table, row, column))
                return take({row, column});
        }
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Enter goes on below the block that holds the cell: the next row of a block is the block again.
        OdCellRange block;
        const int below = table->isMergedCell(row, column, &block) ? block.bottomRow + 1 : row + 1;
        return take({std::min(below, rows - 1), column});
    }
    case Qt::Key_Home:
        return take(blockStart(*table, row, 0));
    case Qt::Key_End:
        return take(blockStart(*table, row, columns - 1));
    case Qt::Key_PageUp:
        return take(blockStart(*table, 0, column));
    case Qt::Key_PageDown:
        return take(blockStart(*table, rows - 1, column));
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (towardsLowerRows)
            return row > 0 ? take(blockStart(*table, row - 1, column)) : true;
        if (row >= rows - 1)
            return true;
        {
            int next = row + 1;
            OdCellRange block;
            if (table->isMergedCell(next, column, &block)) {
                column = block.leftColumn;
                if (next != block.topRow && block.bottomRow < rows - 1)
                    next = block.bottomRow + 1;
            }
            return take({next, column});
        }
    default:
        return false;
    }
}

bool CLuTableEditor::canTypeIntoCell(const OdSmartPtr<OdDbTable>& table) const
{
    const int row = m_editCells.m_topRow;
    const int column = m_editCells.m_leftColumn;
    return table && isActive() && row < table->numRows() && column < table->numColumns() &&
           table->cellType(row, column) == OdDb::kTextCell && !isOnLockedLayer(*table) &&
           table->isContentEditable(row, column);
}

void CLuTableEditor::typeIntoCell(const CLuString& text)
{
    CLuDatabase* const database = m_pDocument ? m_pDocument->GetDatabase() : nullptr;
    if (!database || !canTypeIntoCell(m_tableId.openAs<OdDbTable>()))
        return;
    // The editor may end in the note editor's command; it lives until the call is over.
    const OdSmartPtr<CLuTableEditor> self(this);
    OdDbUndoHistory& history = database->undoHistory();
    while (history.isBlockStarted())
        history.endBlock();
    {
        // The typed character and the text edited after it are one step, which the block begins and names.
        const OdDbUndoHistory::Block block(history, "EDITTABLE");
        const int row = m_editCells.m_topRow;
        const int column = m_editCells.m_leftColumn;
        SaveTableBeforeCellEdit();
        {
            const bool busy = std::exchange(m_bBusy, true);
            const OdDbTablePtr table = m_tableId.openAs<OdDbTable>(OdDb::kForWrite);
            if (table && table->hasFormula(row, column, 0))
                table->deleteContent(row, column);
            if (table)
                table->setTextString(row, column, 0, text);
            m_bBusy = busy;
        }
        if (openCellForEditing(false) == LuResult::kNormal)
            Close();
    }
}

void CLuTableEditor::NameUndoStep(const OdString& name) const
{
    CLuDatabase* const database = m_pDocument ? m_pDocument->GetDatabase() : nullptr;
    if (database && !database->isUndoing() && !database->IsUndoRecordOpen())
        database->startUndoRecord(name);
}

bool CLuTableEditor::EventFilter(CLuHitTestInfo* hit)
{
    m_bSkipLastKeyboardInput = false;
    if (!hit)
        return false;
    const CLuHitTestInfo::Event& event = hit->GetEvent();

    if (event.type == CLuHitTestInfo::Type::DoubleClick && event.button == Qt::LeftButton) {
        letGoOfPressedGrip();
        CLuCellRange cell;
        const OdDbTablePtr table = m_tableId.openAs<OdDbTable>();
        const OdGePoint3d point = CLuTableUtils::HitTestPoint(hit);
        if (table && SelectCellsByPoint(m_pDocument, point, table, cell) &&
            table->cellType(cell.m_topRow, cell.m_leftColumn) == OdDb::kTextCell) {
            // The editor may end in the note editor's command; it lives until the call is over.
            const OdSmartPtr<CLuTableEditor> self(this);
            SetEditCells(cell);
            // The cell's text is edited from the word that was double-clicked.
            const CLuEditPickScope pick(*m_pDocument->GetInputContext()->GetInputPointManager(), point);
            if (openCellForEditing(false) == LuResult::kNormal)
                Close();
        }
        return true;
    }

    if (const std::optional<bool> taken = filterLeftButton(hit))
        return *taken;

    if (hit->IsKeyPressed() && event.key != Qt::Key_Escape) {
        hit->Accept();
        m_bSkipLastKeyboardInput = true;
        CLuCellRange range;
        if (NavigateTableCells(event.key, event.text, range))
            return true;
        // The clipboard keys with Control, and Alt combinations, are taken whatever they do.
        if (event.modifiers.testFlag(Qt::ControlModifier)) {
            RunClipboardKey(event.key);
            return true;
        }
        if (event.modifiers.testFlag(Qt::AltModifier))
            return true;
        if (event.key == Qt::Key_Backspace)
            return true;
        // Only printable text replaces the cell's: keys such as F5, Insert or Delete leave it as it is.
        const bool printable = !event.text.isEmpty() &&
                               std::ranges::all_of(event.text, [](QChar character) { return character.isPrint(); });
        if (printable)
            typeIntoCell(event.text);
        return true;
    }

    if (hit->IsMouseEvent() && event.button == Qt::RightButton) {
        QWidget* const widget = m_pDocument ? m_pDocument->GetViewWidget() : nullptr;
        if (hit->WasReleased(Qt::RightButton) && isActive() && !m_bSequenceDragging && widget)
            ShowEditorContextMenu(widget->mapToGlobal(event.pixel.toPoint()));
        return true;
    }
    return false;
}

void CLuTableEditor::ShowEditorContextMenu(QPoint globalPos)
{
    if (!m_pEditorUI)
        return;
    // An entry of the menu may end the edit, and this editor with it; it lives until the menu is gone.
    const OdSmartPtr<CLuTableEditor> self(this);
    m_pEditorUI->UpdateUI();
    if (QMenu* menu = m_pEditorUI->getContextMenu())
        menu->exec(globalPos);
}

void CLuTableEditor::ShowSequenceOptionContextMenu(QPoint globalPos)
{
    QMenu* const menu = m_pEditorUI ? m_pEditorUI->getSequenceOptionContextMenu() : nullptr;
    if (!menu)
        return;
    const OdSmartPtr<CLuTableEditor> self(this);
    m_pEditorUI->UpdateUI();
    menu->exec(globalPos);
}

bool CLuTableEditor::IsSequenceOptionMenuVisiable() const
{
    const QMenu* const menu = m_pEditorUI ? m_pEditorUI->getSequenceOptionContextMenu() : nullptr;
    return menu && menu->isVisible();
}

bool CLuTableEditor::ProcessShortcuts(const QKeySequence& keys)
{
    if (!m_pActiveEditor)
        return false;
    // A shortcut may end the editor, in a command it runs; it lives until the call is over.
    const OdSmartPtr<CLuTableEditor> editor(m_pActiveEditor);
    if (keys == QKeySequence(QKeySequence::HelpContents)) {
        constexpr int kTableEditingTopic = 1215;
        constexpr int kCellTextTopic = 1248;
        CLuUtils::OpenHelpTopic(editor->m_bContentEditMode ? kCellTextTopic : kTableEditingTopic);
        return true;
    }
    if (keys == QKeySequence(Qt::Key_F2)) {
        if (editor->openCellForEditing(false) == LuResult::kNormal && m_pActiveEditor == editor.get())
            editor->Close();
        return true;
    }
    if (keys == QKeySequence(Qt::Key_Delete)) {
        editor->DeleteAllContents(false);
        return true;
    }
    if (keys == QKeySequence(QKeySequence::Cut) || keys == QKeySequence(QKeySequence::Copy)) {
        editor->Copy(keys == QKeySequence(QKeySequence::Cut));
        return true;
    }
    if (keys == QKeySequence(QKeySequence::Paste)) {
        // What the cells cannot take is left to the drawing's own paste. A paste of cells that is refused is the
        // table's all the same: the drawing must not go on to paste the copied cells as a table of their own.
        if (!editor->CanPaste())
            return false;
        // The paste takes itself back when it fails; what is left is to say why.
        try {
            editor->Paste();
        } catch (const OdError& error) {
            editor->printMessage(error.description());
        } catch (const std::exception& error) {
            editor->printMessage(QString::fromLocal8Bit(error.what()));
        }
        return true;
    }
    return false;
}
