#pragma once

#include "sdk/database/objects/OdDbTableStyle.h"
#include "sdk/entities/tables/OdDbTable.h"

#include <optional>

// What the files of the table share and no caller needs.

/// More cells than this are refused, so that a damaged size cannot exhaust memory.
inline constexpr int kMaxTableCells = 4'000'000;

/// The cell style of a row, as its table style gives it.
struct OdDbTable::StyleCell {
    OdDbTableStyle::CellStyle style;
    double horizontalMargin = 0.06;
    double verticalMargin = 0.06;
};

/// The rows and columns as laid out, with where each begins, from the table's position.
struct OdDbTable::Layout {
    std::vector<double> rowHeights;
    std::vector<double> columnWidths;
    /// What the contents need, measured once for a state of the table.
    std::vector<double> minimumRowHeights;
    mutable std::vector<std::optional<double>> minimumColumnWidths;
    /// One more than there are rows or columns: the last is the table's height or width.
    std::vector<double> rowOffsets;
    std::vector<double> columnOffsets;
    /// What the table draws from its cells, in its block's coordinates: made on first drawing and then shared by
    /// every reference that shows the table, on any thread.
    mutable std::shared_ptr<const OdDbEntityPtrArray> picture;
};

/// The border of a table style that an edge of a cell takes: an outer one on the table's outline, else an inner one.
int styleBorderOf(const OdDbTable& table, int row, int column, OdDb::CellEdgeMask edge);

namespace OdDbTableFormulas {

/// What a cell shows for a formula that cannot be worked out.
inline const OdString kError = "#ERR";

/// The number that a formula gives, or the reason why there is none. Cells of other tables are found in the
/// table's drawing by their handle, written as a decimal number. A formula that reaches itself through its references
/// fails.
struct Outcome {
    std::optional<double> value;
    QString error;
};
Outcome evaluate(const OdDbTable& table, int row, int column, int content);

/// "A" is column 0, "AA" column 26; none for a name that is not letters only.
std::optional<int> columnOfLetters(const QString& letters);

} // namespace OdDbTableFormulas
