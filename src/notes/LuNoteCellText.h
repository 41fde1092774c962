#pragma once

#include "sdk/geometry/OdGePoint3d.h"

#include <array>

// How the text of a table cell is put into the MText that stands in for the cell while it is edited.

/// The four corners of a cell, as the table gives them in any order of left and right, top and bottom, put in the
/// order top left, top right, bottom left, bottom right by world coordinates.
std::array<OdGePoint3d, 4> orderedCellCorners(std::array<OdGePoint3d, 4> corners);

class CLuDocument;
class OdDbMText;
class OdDbTable;
class OdDbObjectId;
template <class T>
class OdSmartPtr;
class OdCmColor;

/// How a table cell's text passes between its table and the MText that stands in for it while it is edited. The
/// table-cell note dialog, which lies above the editor, carries both out.
namespace LuTableCellText {

/// The table's row count as `storeIntoCell` takes it, with bit 31 set when the table's rows run from bottom to top.
int rowCountAndFlow(const OdDbTable& table, int rowCount);

/// Fills a writable MText from the cell: its text as it is edited, and the style, width, height, colour, layer and
/// attachment that fit the cell.
void fillFromCell(OdDbObjectId table, int row, int column, OdSmartPtr<OdDbMText> mtext);

/// Stores the MText into the cell unless the row lies past the last one. With `appendRow` a row is then appended
/// after the last, and the MText is emptied and holds the first cell of that row. The row count is
/// `rowCountAndFlow`'s.
void storeIntoCell(CLuDocument* document, OdSmartPtr<OdDbMText> mtext, OdDbObjectId table, OdDbObjectId tableStyle,
                   int row, int column, int rowCountAndFlow, int columnCount, const OdCmColor& color, bool appendRow);

} // namespace LuTableCellText
