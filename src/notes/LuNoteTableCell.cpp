// Handing the text of an edited table cell back to its table.

#include "notes/LuNoteEditor.h"

#include "kernel/documents/LuDocument.h"
#include "notes/LuNoteCellText.h"
#include "sdk/database/objects/OdDbTableStyle.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbMText.h"

void CLuNoteEditor::UpdateTableText(int row, int column, bool addRow)
{
    const OdDbTablePtr table = OdDbTable::cast(m_table);
    const OdDbMTextPtr mtext = OdDbMText::cast(m_entity);
    if (m_mode != kTableCell || !table || !mtext)
        return;
    // The cell past the last row, which Tab from the last cell goes on to where the host adds the row itself, lies
    // in no row until the host does: its text has nowhere to go.
    if (row < 0 || row >= table->numRows())
        return;
    const OdDbTableStylePtr style = table->tableStyle().openAs<OdDbTableStyle>();
    const OdDb::RowType rowType = table->rowType(row);
    const OdCmColor color =
        style ? style->cellStyle(rowType == OdDb::kUnknownRow ? OdDb::kDataRow : rowType).textColor : OdCmColor();
    LuTableCellText::storeIntoCell(document(), mtext, table->objectId(), table->tableStyle(), row, column,
                                   LuTableCellText::rowCountAndFlow(*table, m_rowCount), m_columnCount, color, addRow);
}

bool CLuNoteEditor::isCurrentCelltype_Text(int row, int column)
{
    const OdDbTablePtr table = OdDbTable::cast(m_table);
    if (!table)
        return false;
    if (row == m_rowCount)
        return true;
    return table->cellType(row, column) == OdDb::kTextCell && table->isContentEditable(row, column);
}

bool CLuNoteEditor::isSimpleFormula(OdDbFieldPtr field)
{
    return field && !field->getFieldCode(OdDbField::kStripOptions).contains("%<\\_ObjId");
}
