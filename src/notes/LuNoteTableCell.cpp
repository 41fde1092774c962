// Handing the text of an edited table cell back to its table.

#include "notes/LuNoteEditor.h"

#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"

#include <QCoreApplication>

void CLuNoteEditor::UpdateTableText(int, int, bool)
{
    if (m_mode != kTableCell)
        return;
    // Tables are kept as the pictures that their files hold, with no cells to store the text in. The cell's MText has
    // its text; the table is left as it was, and the user is told so rather than led to believe it changed.
    GetLuSystemServices()->MessageBox(
        QCoreApplication::translate("CLuNoteEditor",
                                    "The text of a table cell cannot be stored in its table: tables cannot be edited."),
        {}, LuMessageFlag::kOk);
}

bool CLuNoteEditor::isCurrentCelltype_Text(int row, int)
{
    // Without cells to ask, only the row that a new-row action is about to make is known to take text.
    return m_table && row == m_rowCount;
}

bool CLuNoteEditor::isSimpleFormula(OdDbFieldPtr field)
{
    return field && !field->getFieldCode(OdDbField::kStripOptions).contains("%<\\_ObjId");
}
