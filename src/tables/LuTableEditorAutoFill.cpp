/*
 * Hands the editor's cell-sequence work to CLuTableAutoFill. The filling, sequence, text, formula
 * and cell type calls each build a new helper through autoFill from the editor's source cells,
 * drag direction and the current option. The option is read and set on the helper class itself, so
 * it is shared by editors rather than held in one.
 */
#include "sdk/entities/tables/OdDbTable.h"
#include "tables/LuTableAutoFill.h"
#include "tables/LuTableEditor.h"

int CLuTableEditor::getCellSequenceOptionType()
{
    return CLuTableAutoFill::options();
}

void CLuTableEditor::setCellSequenceOptionType(int options)
{
    CLuTableAutoFill::setOptions(options);
}

CLuTableAutoFill CLuTableEditor::autoFill(OdSmartPtr<OdDbTable> table) const
{
    // The option is read here, at construction, so set it before asking for a fill or a preview.
    return CLuTableAutoFill(std::move(table), m_sequenceSourceCells, m_dragDirection, getCellSequenceOptionType());
}

bool CLuTableEditor::populateCellSequence(const CLuCellRange& target)
{
    // Filling changes cells, so this call asks for write access; a table that cannot be opened
    // gives false.
    const OdSmartPtr<OdDbTable> table = m_tableId.openAs<OdDbTable>(OdDb::kForWrite);
    if (!table)
        return false;
    return autoFill(table).populate(target);
}

std::vector<std::pair<int, CLuVariant>> CLuTableEditor::getSequenceDiff() const
{
    return autoFill(m_tableId.openAs<OdDbTable>()).sequence();
}

CLuString CLuTableEditor::GetCalculatedCellString(const int& row, const int& column, const int& lineIndex, const int& k,
                                                  const std::vector<std::pair<int, CLuVariant>>& sequence) const
{
    return autoFill(m_tableId.openAs<OdDbTable>()).cellString(row, column, lineIndex, k, sequence);
}

CLuString CLuTableEditor::GetCalculatedFormula(const int& row, const int& column, const int& k) const
{
    return autoFill(m_tableId.openAs<OdDbTable>()).formula(row, column, k);
}

CLuString CLuTableEditor::GetCalculatedCellFormula(CLuString reference, const int& k) const
{
    // No table is opened: the helper gets a null one and works from the reference text and k.
    return autoFill(nullptr).movedReference(std::move(reference), k);
}

int CLuTableEditor::getCellType(const CLuString& text, const int& row, const int& column) const
{
    return autoFill(m_tableId.openAs<OdDbTable>()).cellType(text, row, column);
}

void CLuTableEditor::applyProperties(OdSmartPtr<OdDbTable> table, int sourceRow, int sourceColumn, int targetRow,
                                     int targetColumn, bool all)
{
    CLuTableAutoFill::applyProperties(std::move(table), sourceRow, sourceColumn, targetRow, targetColumn, all);
}
