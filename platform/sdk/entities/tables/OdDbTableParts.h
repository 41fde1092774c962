#pragma once

#include "sdk/database/objects/OdDbTableStyle.h"
#include "sdk/entities/tables/OdDbTable.h"

#include <QString>

#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <set>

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

/// What the formulas of a table gave, each worked out from its own cell, for the cells' present contents: a cell
/// that many formulas read, or a formula that is shown many times, is worked out once. A result that reads a cell of
/// another table is not kept, as that table changes on its own.
struct OdDbTable::FormulaResults {
    using Cell = std::array<int, 2>;
    /// Row, column and content.
    using Key = std::array<int, 3>;

    struct Result {
        std::optional<double> value;
        QString error;
        /// How many formulas deep below its own the working out went. Read from a formula nearer than this to the
        /// bound of a chain, a success fails as working it out there would; a failure fails wherever it is read, but
        /// may meet the bound before its reason.
        std::size_t reach = 0;
    };

    std::mutex mutex;
    std::map<Key, Result> results;
    /// For each cell, the formulas whose working out read it.
    std::map<Cell, std::set<Key>> readers;

    /// Forgets the results that read the cell, directly or through other formulas.
    void forget(const Cell& cell);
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
