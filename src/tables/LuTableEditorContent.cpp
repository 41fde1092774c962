// Handing a cell's text to the note editor, and putting the cell back when the edit is cancelled.

#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "tables/LuTableEditTracker.h"
#include "tables/LuTableEditor.h"
#include "tables/LuTableSelection.h"
#include "tables/LuTableUtils.h"
#include "tables/ui/LuTableEditorUI.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("LuTableEditor", text);
}

/// Gives the cell the contents that the saved cell has, one by one, each with its type and format.
void restoreCellContents(const OdDbTable& saved, OdDbTable& table, int row, int column)
{
    table.deleteContent(row, column);
    for (int content = 0; content < saved.numContents(row, column); ++content) {
        table.createContent(row, column, content);
        if (saved.hasFormula(row, column, content)) {
            table.setFormula(row, column, content, "=" + saved.getFormula(row, column, content));
            continue;
        }
        OdValue::DataType type = OdValue::kUnknown;
        OdValue::UnitType unit = OdValue::kUnitless;
        saved.dataType(row, column, content, type, unit);
        table.setValue(row, column, content, saved.value(row, column, content));
        table.setDataType(row, column, content, type, unit);
        table.setDataFormat(row, column, content, saved.dataFormat(row, column, content));
    }
}

/// The Escape that ends the table's edit once a cell's text is accepted. It is posted, so keys that reach the view
/// before it may have ended that edit already, as an Escape of the user's own does: then it is dropped, as it would
/// cancel whatever they began next, such as a command typed on.
class TableEditEscape : public QObject {
public:
    TableEditEscape(QWidget& target, CLuDocument* document, const CLuTableEditor* editor)
        : QObject(&target), m_document(document), m_editor(editor),
          m_escape(new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier))
    {
        target.installEventFilter(this);
        // Ahead of the keys that the cell's edit kept back and has posted again: they were typed after the text was
        // accepted, so they are for what follows the table's edit, not for the table.
        QCoreApplication::postEvent(&target, m_escape, Qt::HighEventPriority);
    }
    TableEditEscape(const TableEditEscape&) = delete;
    TableEditEscape& operator=(const TableEditEscape&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event != m_escape)
            return false;
        watched->removeEventFilter(this);
        deleteLater();
        m_escape = nullptr;
        const OdSmartPtr<CLuTableEditor> edited = CLuTableEditTracker::GetEditor(m_document, {}, {}, false);
        return edited.get() != m_editor;
    }

private:
    CLuDocument* m_document = nullptr;
    const CLuTableEditor* m_editor = nullptr;
    /// Only compared with what arrives: Qt owns and deletes it.
    QEvent* m_escape = nullptr;
};

} // namespace

QWidget* CLuTableEditor::keyInputWidget() const
{
    if (const CLuApplicationFrame* frame = GetLuSystemServices()->GetMainFrame())
        return frame->GetFocusWidget();
    return m_pDocument ? m_pDocument->GetViewWidget() : nullptr;
}

void CLuTableEditor::printMessage(const CLuString& text) const
{
    if (m_pDocument)
        m_pDocument->GetUserIO()->PrintMessage(text);
}

bool CLuTableEditor::SetContentEditMode()
{
    const OdDbTablePtr table = m_tableId.openAs<OdDbTable>();
    const int row = m_editCells.m_topRow;
    const int column = m_editCells.m_leftColumn;
    if (!table || !isActive() || row >= table->numRows() || column >= table->numColumns())
        return false;
    if (table->cellType(row, column) != OdDb::kTextCell)
        return false;
    if (!table->isContentEditable(row, column)) {
        printMessage(tr("Cannot edit a data locked cell."));
        return false;
    }
    if (IsOnLockedLayer())
        return false;
    m_bContentEditMode = true;
    redrawShown();
    return true;
}

int CLuTableEditor::openCellForEditing(bool parserData)
{
    const OdDbTablePtr table = m_tableId.openAs<OdDbTable>();
    const int row = m_editCells.m_topRow;
    const int column = m_editCells.m_leftColumn;
    if (!table || !isActive() || row >= table->numRows() || column >= table->numColumns() ||
        table->cellType(row, column) != OdDb::kTextCell)
        return LuResult::kCancel;
    if (!table->isContentEditable(row, column)) {
        printMessage(tr("\nCannot edit a data locked cell."));
        return LuResult::kCancel;
    }
    // The command may end this editor; it lives until the call is over.
    const OdSmartPtr<CLuTableEditor> self(this);
    const bool contentEditMode = std::exchange(m_bContentEditMode, true);
    if (IsOnLockedLayer()) {
        m_bContentEditMode = contentEditMode;
        return LuResult::kCancel;
    }
    redrawShown();
    if (!m_pSavedTable)
        SaveTableBeforeCellEdit();
    if (m_pEditorUI)
        m_pEditorUI->showToolBar(false, {});

    const OdGePoint3d centre =
        LuTableSelection::diagonalsCrossing(getCellRangeExtents(table, {row, column, row, column}));
    const OdResBufPtr command = OdResBuf::newRb(OdResBuf::kRtString, OdString("_EDITTABLE"));
    command->setNext(OdResBuf::newRb(OdResBuf::kRtPoint3d, centre));
    // A switch of the expression parser that the kernel reads; nothing here asks for one.
    static_cast<void>(parserData);
    const int answer = GetLuSystemServices()->InvokeCommand(m_pDocument, command.get());
    const int result = answer == LuResult::kNormal ? LuResult::kNormal : LuResult::kCancel;
    if (result != LuResult::kNormal && m_pEditorUI)
        m_pEditorUI->showToolBar(true, {});

    if (result != LuResult::kNormal && m_editCells.m_topRow == row && m_editCells.m_leftColumn == column)
        restoreCellFromSavedTable(row, column);
    if (m_pActiveEditor)
        m_pSavedTable.release();
    m_bContentEditMode = contentEditMode;
    redrawShown();
    return result;
}

void CLuTableEditor::restoreCellFromSavedTable(int row, int column)
{
    const OdDbTablePtr table = m_tableId.openAs<OdDbTable>();
    const OdDbTablePtr& saved = m_pSavedTable;
    if (!table || !saved || row >= table->numRows() || column >= table->numColumns() || row >= saved->numRows() ||
        column >= saved->numColumns())
        return;
    if (table->textString(row, column) == saved->textString(row, column) &&
        table->hasFormula(row, column) == saved->hasFormula(row, column))
        return;
    const bool busy = std::exchange(m_bBusy, true);
    const OdDbTablePtr writable = m_tableId.openAs<OdDbTable>(OdDb::kForWrite);
    if (writable && saved->hasFormula(row, column, 0)) {
        if (saved->getFormula(row, column) != writable->getFormula(row, column))
            CLuTableUtils::SetFormula(writable, row, column, "=" + saved->getFormula(row, column), nullptr);
    } else if (writable) {
        // The whole cell comes back, an emptied one too.
        restoreCellContents(*saved, *writable, row, column);
    }
    m_bBusy = busy;
    SetEditCells(m_editCells);
}

void CLuTableEditor::SaveTableBeforeCellEdit()
{
    if (m_tableId.isNull())
        return;
    if (const OdDbTablePtr table = m_tableId.openAs<OdDbTable>())
        m_pSavedTable = OdDbTable::cast(table->clone());
}

OdSmartPtr<OdDbTable> CLuTableEditor::getSavedTableBeforeCellEdit() const
{
    return m_pSavedTable;
}

void CLuTableEditor::CleanSavedTableBeforeCellEdit()
{
    if (m_pActiveEditor && m_pSavedTable)
        m_pSavedTable.release();
}

void CLuTableEditor::Close()
{
    QWidget* const target = keyInputWidget();
    if (!isActive() || !target)
        return;
    new TableEditEscape(*target, m_pDocument, this);
}
