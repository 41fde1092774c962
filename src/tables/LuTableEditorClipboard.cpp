/*
 * Hands the table editor's copy, cut, paste and cell replacement to CLuTableCellClipboard, which
 * gets the table and the edited cells from here. Copy and Paste refuse unless the editor is
 * interactive and has a document. Both hold a counted reference to the editor while the clipboard
 * code runs.
 */
#include "kernel/documents/LuDocument.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "tables/LuTableCellClipboard.h"
#include "tables/LuTableEditor.h"

#include <QClipboard>
#include <QGuiApplication>

bool CLuTableEditor::Copy(bool cut)
{
    if (!m_bInteractive || !m_pDocument)
        return false;
    // A menu or a message of the copy may end the table editing; the editor lasts until the copy is done.
    const OdSmartPtr<CLuTableEditor> keep(this);
    if (!CLuTableCellClipboard::copy(m_pDocument->GetDatabase(), m_tableId, m_editCells, cut))
        return false;
    // The cells are emptied only once the copy has succeeded, so a refused copy leaves their
    // contents in place.
    if (cut)
        DeleteAllContents(true);
    return true;
}

bool CLuTableEditor::Paste()
{
    if (!m_bInteractive || !m_pDocument || !CanPaste())
        return false;
    const OdSmartPtr<CLuTableEditor> keep(this);
    return CLuTableCellClipboard::paste(m_pDocument->GetDatabase(), m_tableId, m_editCells,
                                        QGuiApplication::clipboard()->mimeData());
}

bool CLuTableEditor::pasteClipboardText(const CLuString& text)
{
    return CLuTableCellClipboard::pasteText(m_tableId.openAs<OdDbTable>(OdDb::kForWrite), m_editCells, text);
}

bool CLuTableEditor::replaceCellContent(OdSmartPtr<OdDbTable> table, int row, int column, bool& asked)
{
    return CLuTableCellClipboard::replaceCellContent(std::move(table), row, column, asked);
}

void CLuTableEditor::showMessage(CLuString text, CLuString title)
{
    CLuTableCellClipboard::showMessage(text, title);
}

bool CLuTableEditor::RunClipboardKey(int key)
{
    // True means that the key was one of these three, even if the paste or copy was refused.
    // Modifiers are not seen here, so the caller checks for Control first.
    switch (key) {
    case Qt::Key_V:
        Paste();
        return true;
    case Qt::Key_C:
        Copy(false);
        return true;
    case Qt::Key_X:
        Copy(true);
        return true;
    default:
        return false;
    }
}
