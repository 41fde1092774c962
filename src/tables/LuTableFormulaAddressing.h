#pragma once

#include "sdk/entities/tables/OdDbTable.h"

#include <QString>

#include <optional>
#include <vector>

/// Moves the cell references of table formulas, so that a formula goes on naming the cells it meant: a formula copied
/// or filled into another cell keeps its distance to the cells it reads, and the formulas of a table that gains or
/// loses rows or columns, and those of the tables that read it, follow the cells that move.
///
/// A reference is a cell ("A1", "$A$1"), a range of cells ("A1:B3") or of whole columns ("A:C"), on its own or after
/// "Table(handle)." and inside "Table(handle).Evaluate(...)", where it names a cell of that other table. Numbers,
/// function names and the format that may end a formula are left as they are.
class CLuTableFormulaAddressing {
public:
    enum class Axis { kRows, kColumns };

    /// A change of the rows or columns of a table, given before it is made: `count` inserted at `index`, or, when
    /// negative, that many deleted from `index` on. An index of -1 appends and moves nothing.
    struct Change {
        Axis axis = Axis::kRows;
        int index = -1;
        int count = 0;
        /// False when the row or column at the index itself stays.
        bool startAtIndex = true;
        /// The table's rows or columns before the change; references past them stay.
        int size = 0;
    };

    /// The formula, with or without its "=", with every reference moved by rows and columns, except the parts that
    /// "$" holds. A reference moved before the first row or column becomes "#ERR", and a range both of whose ends do
    /// so one "#ERR". The blanks around a reference go with it. The references to other tables move too.
    static QString shifted(const QString& formula, int rows, int columns);
    /// Whether the formula names any cell.
    static bool hasReferences(const QString& formula);

    /// The formula of a table for a change of the rows or columns of `source`; none when no reference moves.
    /// `ownAreSource` says whether the formula's own references, those without "Table(...).", name the source;
    /// `sourceHandle` is the source's handle, none for a table in no drawing. A reference to a deleted cell becomes
    /// "#ERR"; a range that keeps some of its rows or columns shrinks to them.
    static std::optional<QString> readdressed(const QString& formula, const Change& change, bool ownAreSource,
                                              std::optional<std::uint64_t> sourceHandle);

    /// Rewrites the formulas of `target` for a change of the rows (or columns) of `source`, which may be the same
    /// table; `target` is opened for write only when one changes. Returns whether one did.
    static bool readdressTable(const OdDbTable& source, OdDbTable& target, const Change& change);
    /// The change of `count` rows or columns of the table at `index`, as `readdressTable` takes it.
    static Change changeOf(const OdDbTable& table, Axis axis, int index, int count, bool startAtIndex = true);

    /// The other tables of the table's drawing whose formulas name it, in the order of the drawing.
    static std::vector<OdDbTablePtr> tablesReferringTo(const OdDbTable& table);
};
