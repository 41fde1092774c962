#pragma once

#include "kernel/core/LuString.h"
#include "kernel/properties/LuVariant.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "tables/LuCellRange.h"

#include <utility>
#include <vector>

/// The auto-fill of a table: what the cells that the fill grip is dragged over receive from the selected seed cells.
///
/// A fill reads the seeds line by line across the drag: a row of the seeds for a drag to the right or left, a column
/// for a drag down or up. Each line continues as a series of its own (numbers, dates, numbered texts), repeats its
/// seeds, or lends only its formatting, as the option word asks. Each line's base is its seed in the right column or
/// bottom row of the seeds, whichever way the drag goes; targets are counted from it, so that a series keeps its
/// step in every direction and no seed is ever written over.
///
/// The table editor's fill members are thin calls of this class; it holds the table it was given and nothing else.
class CLuTableAutoFill {
public:
    enum Direction : std::int32_t { kRight = 0, kDown = 1, kLeft = 2, kUp = 3 };
    /// Bits of the option word.
    enum Option : int {
        kFillSeries = 1,
        /// Every step is 0: the seeds are repeated.
        kCopyValues = 2,
        kCopyFormatting = 4,
    };
    /// The words that the auto-fill option menu stores.
    enum Choice : int {
        kChoiceFillSeries = kFillSeries | kCopyFormatting,
        kChoiceFillSeriesWithoutFormatting = kFillSeries,
        kChoiceCopyCells = kCopyValues | kCopyFormatting,
        kChoiceCopyCellsWithoutFormatting = kCopyValues,
        kChoiceFormattingOnly = kCopyFormatting,
    };
    /// What a seed line continues as; the numbers travel in the sequence.
    enum Kind : int {
        kRepeat = 0,
        kLeadingNumber = 1,  ///< "12 pcs"
        kTrailingNumber = 2, ///< "Item 7"
        kMixedText = 3,      ///< "A1B": kept as it is
        kWholeNumber = 4,
        kFormattedWholeNumber = 6, ///< also carries the seed's data format over
        kCurrency = 8,
        kDate = 9,
        kDecimalNumber = 10,
        kPercentage = 11,
    };
    /// One (kind, step) per seed line, in line order. A repeat line's step is its cycle length; the others' steps are
    /// what one cell adds, a real for the real kinds and a number of days for dates: towards the right and down for
    /// whole numbers and reals, in the drag's order for numbered texts and dates.
    using Sequence = std::vector<std::pair<int, CLuVariant>>;

    /// The option word of every editor of the process, at first "Fill Series".
    static int options();
    static void setOptions(int options);

    CLuTableAutoFill(OdSmartPtr<OdDbTable> table, const CLuCellRange& seeds, int direction, int options);

    /// Empty for a direction that is none of the four.
    Sequence sequence() const;
    /// The text of the n-th target of a line (1 next to the base cell), from the line's base cell.
    CLuString cellString(int row, int column, int line, int n, const Sequence& sequence) const;
    /// The text that a fill writes into the n-th target of a line, formulas aside: the series' value there, or for a
    /// line that repeats its seeds, the seed that comes round to it.
    CLuString targetString(int line, int n, const Sequence& sequence) const;
    /// The base cell's formula moved n cells in the drag direction, its "$" marks kept; empty without a formula.
    CLuString formula(int row, int column, int n) const;
    /// A single cell reference moved n cells in the drag direction; empty for a text that is no reference.
    CLuString movedReference(CLuString reference, int n) const;
    /// The kind of a cell holding the text.
    int cellType(const CLuString& text, int row, int column) const;

    /// Writes the targets that lie beyond the seeds, in the table open for write. False for a direction that is none
    /// of the four; true, writing nothing, when the seeds are no range of the table.
    bool populate(const CLuCellRange& target) const;

    /// Gives the target cell the formatting of the source cell: with `full` its alignment, background, layout, data
    /// format, edges, margins and text, always its content colour and rotation. The target takes the source's cell
    /// state but keeps its own locks; without `full` it is marked 0x10 as well. Cells outside the table are ignored.
    static void applyProperties(OdSmartPtr<OdDbTable> table, int sourceRow, int sourceColumn, int targetRow,
                                int targetColumn, bool full);

private:
    bool horizontal() const { return m_direction == kRight || m_direction == kLeft; }
    bool forward() const { return m_direction == kRight || m_direction == kDown; }
    CLuString textOf(int row, int column) const;
    /// The seeds' text at an index along the drag axis of a line.
    CLuString seedText(int line, int index) const;
    std::pair<int, CLuVariant> lineEntry(int line, int lo, int hi) const;
    void fillCell(int line, int row, int column, int n, const Sequence& sequence) const;

    OdSmartPtr<OdDbTable> m_table;
    CLuCellRange m_seeds;
    int m_direction = kRight;
    int m_options = kChoiceFillSeries;
};
