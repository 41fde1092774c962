#pragma once

#include "sdk/entities/tables/OdDbTable.h"

#include <optional>

namespace Figures {

/// The size of every cell of a table.
struct CellSize {
    double width = 10;
    double height = 2;
};

/// A table of rows x columns with the drawing's defaults, in no database yet. With a cell size, every column is that
/// wide and every row that high; without, they are as the defaults make them.
inline OdDbTablePtr table(OdDbDatabase* defaults, int rows, int columns, std::optional<CellSize> cells = std::nullopt)
{
    const OdDbTablePtr made = OdDbTable::createObject();
    made->setDatabaseDefaults(defaults);
    made->setSize(rows, columns);
    for (int column = 0; cells && column < columns; ++column)
        made->setColumnWidth(column, cells->width);
    for (int row = 0; cells && row < rows; ++row)
        made->setRowHeight(row, cells->height);
    return made;
}

} // namespace Figures
