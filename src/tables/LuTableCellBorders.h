#pragma once

#include "sdk/entities/tables/OdDbTable.h"
#include "tables/LuCellRange.h"
#include "tables/dialogs/LuDlgTableCellFormat.h"

#include <cstdint>

// The borders of table cells as the Cell Format dialog reads and writes them. A line between two cells is kept by
// both, so each writer writes both copies; a cell whose format is locked is skipped, with the copies that it would
// write of its neighbours.

/// Fills every border set with the colour, linetype and lineweight that the edges of the range's cells share, ByBlock
/// for what differs, and the layer, table colour and text style of the table. The active table editor's cells, when
/// it has some, take the place of `range`.
void GetInitialCellValues(OdDbObjectId& tableId, CLuCellRange& range, CLuDlgTableCellFormat::CellFormatData& data);

// Each writes, and makes visible, the edges of the border sets that the flags of the dialog name; the table must be
// open for write.

void setBorderColor(OdSmartPtr<OdDbTable> table, CLuCellRange& range, CLuDlgTableCellFormat::CellFormatData& data,
                    int buttonStates);
void setBorderLineType(OdSmartPtr<OdDbTable> table, CLuCellRange& range, CLuDlgTableCellFormat::CellFormatData& data,
                       int buttonStates);
void setBorderLineWeight(OdSmartPtr<OdDbTable> table, CLuCellRange& range, CLuDlgTableCellFormat::CellFormatData& data,
                         int buttonStates);
