#include "sdk/entities/tables/OdDbTable.h"
#include "tables/LuTableEditor.h"
#include "tables/LuTableUtils.h"

void CLuTableEditor::invokeCellFormatDlg()
{
    // As the structure commands: nothing, silently, on a locked layer; one named step; taken back whole when the
    // drawing refuses a part of it.
    changeTable("CELL FORMAT", [this](OdDbTable&) {
        OdDbObjectId tableId = m_tableId;
        CLuCellRange range = m_editCells;
        return CLuTableUtils::executeTableCellFormat(tableId, range);
    });
}
