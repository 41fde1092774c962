#pragma once

#include "sdk/entities/tables/OdDbTable.h"
#include "tables/LuCellRange.h"

#include <optional>
#include <vector>

/// The changes of a table's rows, columns, merged blocks and sizes that the table editor makes on the cells it edits.
/// Each works on a table open for write and on a range of its cells, and gives the range that covers the same cells
/// afterwards. Formulas follow inserted and deleted rows and columns, in the table and in the other tables of the
/// drawing that read it; those that changed are appended to `readers`, once each, for the caller to lay out anew.
/// A refused range changes nothing. The drawing's own refusals pass through as `OdError`.
class CLuTableStructure {
public:
    /// As many rows as the range has, or one for a range that is one merged block, inserted above or below it as a
    /// table whose rows run upwards shows them too.
    static std::optional<CLuCellRange> insertRows(OdDbTable& table, const CLuCellRange& range, bool above,
                                                  std::vector<OdDbTablePtr>& readers);
    /// The same with columns, left or right of the range. A title block that ends next to the new columns, or that
    /// began where they went in, spans them too.
    static std::optional<CLuCellRange> insertColumns(OdDbTable& table, const CLuCellRange& range, bool left,
                                                     std::vector<OdDbTablePtr>& readers);
    /// The range's rows; none when they are all the table has. The range then stays where it was, within the table.
    static std::optional<CLuCellRange> deleteRows(OdDbTable& table, const CLuCellRange& range,
                                                  std::vector<OdDbTablePtr>& readers);
    static std::optional<CLuCellRange> deleteColumns(OdDbTable& table, const CLuCellRange& range,
                                                     std::vector<OdDbTablePtr>& readers);

    /// The columns of the range as wide as their average.
    static void sizeColumnsEqually(OdDbTable& table, const CLuCellRange& range);
    /// The rows of the range as high as the highest of them.
    static void sizeRowsEqually(OdDbTable& table, const CLuCellRange& range);

    enum class MergeStyle { kAll = 0, kRows = 1, kColumns = 2 };
    /// The range as one block, a block for each of its rows, or for each of its columns; each block keeps the
    /// contents of its first cell only.
    static void mergeCells(OdDbTable& table, const CLuCellRange& range, MergeStyle style);
    /// Empties every cell of the range but its first.
    static void deleteCellContents(OdDbTable& table, const CLuCellRange& range);
    /// Empties the cells of the range whose contents are not locked, and, with `withFormat`, forgets what those whose
    /// format is not locked set themselves.
    static void deleteContents(OdDbTable& table, const CLuCellRange& range, bool withFormat);

    /// Whether the range is one merged block of the table.
    static bool isOneMergedBlock(const OdDbTable& table, const CLuCellRange& range);
    /// Whether the range is valid and lies within the table.
    static bool isWithin(const OdDbTable& table, const CLuCellRange& range);
};
