#include "sdk/entities/tables/OdDbTable.h"
#include "tables/LuTableEditor.h"
#include "tables/LuTableUtils.h"

bool CLuTableEditor::CanEditDatatype(OdDbObjectId tableId, CLuCellRange range)
{
    return CanEditDatatype(tableId.openAs<OdDbTable>(), range);
}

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
        bool holdsField = false;
        for (int content = 0; content < table->numContents(row, column); ++content)
            holdsField = holdsField || table->contentType(row, column, content) == OdDb::kCellContentTypeField;
        if (!holdsField)
            return true;
    }
    return false;
}

void CLuTableEditor::CalcColTextFromColNo(int column, CLuString& letters)
{
    letters.clear();
    for (; column > 0; column = (column - 1) / 26)
        letters.prepend(QChar(u'A' + (column - 1) % 26));
}
