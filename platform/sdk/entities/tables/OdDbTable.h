#pragma once

#include "sdk/database/OdDbFileForms.h"
#include "sdk/database/fields/OdValue.h"
#include "sdk/database/objects/OdDbTableEnums.h"
#include "sdk/database/values/OdCmColor.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"

#include <array>
#include <optional>
#include <vector>

class OdDbTableStyle;

/// A rectangle of cells, zero-based and inclusive.
struct OdCellRange {
    int topRow = -1;
    int leftColumn = -1;
    int bottomRow = -1;
    int rightColumn = -1;

    bool isValid() const { return topRow >= 0 && leftColumn >= 0 && topRow <= bottomRow && leftColumn <= rightColumn; }
    bool contains(int row, int column) const
    {
        return row >= topRow && row <= bottomRow && column >= leftColumn && column <= rightColumn;
    }
    bool operator==(const OdCellRange&) const = default;
};

/// The look of one edge of a cell. Unset members come from the cell's style.
struct OdGridProperty {
    std::optional<OdCmColor> color;
    std::optional<OdDb::LineWeight> lineWeight;
    std::optional<OdDb::Visibility> visibility;
    /// Null for the linetype of the table.
    OdDbObjectId linetype;

    bool operator==(const OdGridProperty&) const = default;
};

/// A table: rows and columns of cells, drawn as a block of lines and notes that is made anew when the table changes.
///
/// Each cell holds a list of contents (a value, a formula or a block). What a cell does not set itself comes from
/// the cell style of its row type in the table's style: text height and style, alignment, colours, margins, data
/// type and format. The edges of a cell carry their own lines, so the line between two cells is kept by both; the
/// table draws it once. Cells may be merged into rectangular blocks, whose top-left cell holds the contents.
///
/// Rows and columns are as high and wide as they are set, and at least as their contents need; `minimumRowHeight`
/// and `minimumColumnWidth` measure the text. The layout is worked out once for a change, when it is next asked for.
/// A table in no database works: it is laid out, drawn, evaluated and copied; only its block waits for a database.
class OdDbTable : public OdDbBlockReference {
    ODRX_DECLARE_MEMBERS(OdDbTable);

    OdDbTable();

    /// Takes the drawing's current table style, and its heights.
    void subSetDatabaseDefaults(OdDbDatabase* database) override;

    // The table

    /// The turn of the whole table; the cells have rotations of their own.
    using OdDbBlockReference::rotation;
    using OdDbBlockReference::setRotation;

    OdDbObjectId tableStyle() const { return m_style; }
    void setTableStyle(OdDbObjectId style);
    /// Along the rows, in the world.
    OdGeVector3d direction() const;
    void setDirection(const OdGeVector3d& direction);
    OdDb::TableFlowDirection flowDirection() const;
    void setFlowDirection(OdDb::TableFlowDirection direction);

    int numRows() const { return static_cast<int>(m_rowHeights.size()); }
    int numColumns() const { return static_cast<int>(m_columnWidths.size()); }
    /// Keeps the cells that stay; new ones are empty. Throws eInvalidInput for less than one row or column.
    void setSize(int rows, int columns);
    /// As laid out: at least the minimum.
    double rowHeight(int row) const;
    double columnWidth(int column) const;
    /// Heights and widths below the minimum are raised to it. Throws eInvalidInput for one that is not positive.
    void setRowHeight(int row, double height);
    void setColumnWidth(int column, double width);
    /// What the contents need: the text as wrapped in its column, or the widest word, with the margins.
    double minimumRowHeight(int row) const;
    double minimumColumnWidth(int column) const;
    double width() const;
    double height() const;

    /// A title row, then a header row, unless the style suppresses them; or the type of the row's own cell style.
    OdDb::RowType rowType(int row) const;
    /// The cell style of a cell, or of a row for the column -1.
    OdString cellStyle(int row, int column) const;
    void setCellStyle(int row, int column, const OdString& style);

    // Rows and columns. Merged blocks move with their cells and lose the rows and columns deleted; formulas are not
    // re-addressed: that is the caller's part. Inserting or deleting rows keeps the kind of every other row: a row
    // that took it from its place is given the cell style of that kind.

    /// New rows have the height, or that of the row before, and are data rows. An index of -1 or the count appends.
    void insertRows(int index, double height, int count = 1);
    void insertColumns(int index, double width, int count = 1);
    /// Also takes over the cell styles and formats of the row or column `from`, numbered after the insertion.
    void insertRowsAndInherit(int index, int from, int count);
    void insertColumnsAndInherit(int index, int from, int count);
    void deleteRows(int index, int count = 1);
    void deleteColumns(int index, int count = 1);

    // Merged blocks

    /// Throws eInvalidInput for a range outside the table or one that overlaps a block partly. A block holds the
    /// contents of its top-left cell.
    void mergeCells(int topRow, int bottomRow, int leftColumn, int rightColumn);
    /// Unmerges every block that lies wholly within the range.
    void unmergeCells(int topRow, int bottomRow, int leftColumn, int rightColumn);
    /// Whether the cell lies in a merged block, and which.
    bool isMergedCell(int row, int column, OdCellRange* block = nullptr) const;
    const std::vector<OdCellRange>& mergedRanges() const { return m_merges; }

    // Cells

    OdDb::CellType cellType(int row, int column) const;
    void setCellType(int row, int column, OdDb::CellType type);
    int cellState(int row, int column) const;
    void setCellState(int row, int column, int state);
    bool isContentEditable(int row, int column) const;
    bool isFormatEditable(int row, int column) const;
    OdDb::CellAlignment alignment(int row, int column) const;
    void setAlignment(int row, int column, OdDb::CellAlignment alignment);
    OdCmColor backgroundColor(int row, int column) const;
    /// Also switches the background on.
    void setBackgroundColor(int row, int column, const OdCmColor& color);
    bool isBackgroundColorNone(int row, int column) const;
    void setBackgroundColorNone(int row, int column, bool none);
    OdCmColor contentColor(int row, int column) const;
    void setContentColor(int row, int column, const OdCmColor& color);
    double textHeight(int row, int column) const;
    void setTextHeight(int row, int column, double height);
    OdDbObjectId textStyle(int row, int column) const;
    void setTextStyle(int row, int column, OdDbObjectId style);
    double rotation(int row, int column) const;
    void setRotation(int row, int column, double angle);
    OdDb::CellContentLayout contentLayout(int row, int column) const;
    void setContentLayout(int row, int column, OdDb::CellContentLayout layout);
    /// One margin of `OdDb::CellMargin`.
    double margin(int row, int column, OdDb::CellMargin margin) const;
    /// Every margin that the mask names.
    void setMargin(int row, int column, int margins, double value);
    /// The cell's data type and format, for contents that set none.
    void dataType(int row, int column, OdValue::DataType& type, OdValue::UnitType& unit) const;
    void setDataType(int row, int column, OdValue::DataType type, OdValue::UnitType unit);
    OdString dataFormat(int row, int column) const;
    void setDataFormat(int row, int column, const OdString& format);
    /// Forgets what the cell sets itself, keeping its contents and state.
    void clearCellOverrides(int row, int column);

    // Contents of a cell, by index

    int numContents(int row, int column) const;
    /// A new empty value at the index (the end for -1); returns the index.
    int createContent(int row, int column, int index);
    void deleteContent(int row, int column, int index);
    /// All contents of the cell.
    void deleteContent(int row, int column);
    OdDb::CellContentType contentType(int row, int column, int content) const;
    OdValue value(int row, int column, int content = 0) const;
    /// Makes the content a value, with the value's data type.
    void setValue(int row, int column, int content, const OdValue& value);
    /// As shown: the value formatted, or the formula's result.
    OdString textString(int row, int column, int content = 0) const;
    /// A text value; a text that begins with "=" is a formula.
    void setTextString(int row, int column, int content, const OdString& text);
    void dataType(int row, int column, int content, OdValue::DataType& type, OdValue::UnitType& unit) const;
    void setDataType(int row, int column, int content, OdValue::DataType type, OdValue::UnitType unit);
    OdString dataFormat(int row, int column, int content) const;
    void setDataFormat(int row, int column, int content, const OdString& format);
    OdCmColor contentColor(int row, int column, int content) const;
    void setContentColor(int row, int column, int content, const OdCmColor& color);
    double textHeight(int row, int column, int content) const;
    void setTextHeight(int row, int column, int content, double height);
    OdDbObjectId textStyle(int row, int column, int content) const;
    void setTextStyle(int row, int column, int content, OdDbObjectId style);
    double rotation(int row, int column, int content) const;
    void setRotation(int row, int column, int content, double angle);
    OdDbObjectId blockTableRecordId(int row, int column, int content = 0) const;
    /// Makes the content a block; with auto-fit it is scaled into the cell.
    void setBlockTableRecordId(int row, int column, int content, OdDbObjectId block, bool autoFit);
    double blockScale(int row, int column, int content = 0) const;
    void setBlockScale(int row, int column, int content, double scale);
    bool isAutoScale(int row, int column, int content = 0) const;

    // Formulas: "=" and an expression of numbers, `+ - * / ^`, cells "A1" and "$A$1", ranges "A1:B3", Sum, Average
    // and Count, and cells of other tables as "Table(handle).A1", the handle in decimals. A formula that cannot be
    // worked out shows "#ERR".

    bool hasFormula(int row, int column, int content = 0) const;
    /// Without its "=".
    OdString getFormula(int row, int column, int content = 0) const;
    /// Returns false, and changes nothing, for a text that is no formula. A trailing ` \f "format"` sets the
    /// content's format. References to rows and columns that are not there yet are kept, and give "#ERR".
    bool setFormula(int row, int column, int content, const OdString& formula);
    /// Works out every formula again.
    void evaluateFormulas();

    // Edges of cells. An edge mask may name several edges; a getter takes one.

    OdGridProperty gridProperty(int row, int column, OdDb::CellEdgeMask edge) const;
    void setGridProperty(int row, int column, int edges, const OdGridProperty& property);
    /// As drawn: the override, else the cell style's border.
    OdCmColor gridColor(int row, int column, OdDb::CellEdgeMask edge) const;
    void setGridColor(int row, int column, int edges, const OdCmColor& color);
    OdDb::LineWeight gridLineWeight(int row, int column, OdDb::CellEdgeMask edge) const;
    void setGridLineWeight(int row, int column, int edges, OdDb::LineWeight weight);
    OdDb::Visibility gridVisibility(int row, int column, OdDb::CellEdgeMask edge) const;
    void setGridVisibility(int row, int column, int edges, OdDb::Visibility visibility);
    OdDbObjectId gridLinetype(int row, int column, OdDb::CellEdgeMask edge) const;
    void setGridLinetype(int row, int column, int edges, OdDbObjectId linetype);

    // Geometry

    /// The corners of a cell in the world: upper left, upper right, lower left, lower right. The outer cell is its
    /// whole merged block.
    void getCellExtents(int row, int column, bool outerCell, OdGePoint3dArray& corners) const;
    /// The cell under a point of the table's plane, or none.
    std::optional<std::pair<int, int>> cellAt(const OdGePoint3d& point) const;

    /// Holds a number, a point, a formula or a field: a text that a format without units or a precision of its own
    /// writes in the drawing's units and precision, so that the table is to be made anew when those change.
    bool showsNumbers() const;
    /// Makes the block anew from the cells, when something changed or when forced; forced, it lays the cells out
    /// anew too, as after a change of the table's style. eNoDatabase in no database, where the table is drawn from
    /// its cells all the same.
    OdResult recomputeTableBlock(bool forceUpdate = true);

    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void subViewportDraw(OdGiViewportDraw* draw) const override;
    OdResult explode(OdDbEntityPtrArray& parts) const override;
    void describe(OdDbFiler& filer) override;
    bool subLoaded() override;
    void subClose() override;
    void subCloned(const OdDbIdMapping& mapping) override;

    /// One content of a cell.
    struct Content {
        OdDb::CellContentType type = OdDb::kCellContentTypeValue;
        OdValue value;
        /// Set for a content whose data type the value does not give (a general cell that holds a number).
        std::optional<std::pair<OdValue::DataType, OdValue::UnitType>> dataType;
        std::optional<OdString> format;
        /// Without "="; set for a formula.
        OdString formula;
        std::optional<OdCmColor> color;
        std::optional<double> textHeight;
        OdDbObjectId textStyle;
        double rotation = 0;
        OdDbObjectId block;
        double blockScale = 1;
        bool autoFit = true;

        bool operator==(const Content&) const = default;
    };

    /// One cell; a cell inside a merged block other than its top-left one is drawn as part of the block.
    struct Cell {
        OdDb::CellType type = OdDb::kTextCell;
        int state = OdDb::kCellStateNone;
        OdString style;
        std::optional<OdDb::CellAlignment> alignment;
        std::optional<OdCmColor> background;
        std::optional<bool> backgroundNone;
        std::optional<OdCmColor> contentColor;
        std::optional<double> textHeight;
        OdDbObjectId textStyle;
        double rotation = 0;
        OdDb::CellContentLayout layout = OdDb::kCellContentLayoutFlow;
        /// In the order of the bits of `OdDb::CellMargin`.
        std::array<std::optional<double>, 6> margins;
        std::optional<std::pair<OdValue::DataType, OdValue::UnitType>> dataType;
        std::optional<OdString> format;
        /// Top, bottom, left, right.
        std::array<OdGridProperty, 4> edges;
        std::vector<Content> contents;

        bool operator==(const Cell&) const = default;
    };

    const Cell& cell(int row, int column) const;

private:
    friend class OdDbTableContent;
    friend class OdDbTableEvaluation;
    struct Layout;
    class Picture;
    struct FormulaResults;

    Cell& writableCell(int row, int column);
    Content& writableContent(int row, int column, int content);
    const Content* contentAt(int row, int column, int content) const;
    void checkCell(int row, int column) const;
    /// Gives each row that takes its kind from its place the cell style of that kind.
    void keepRowTypes();
    /// Throws eInvalidIndex for a content the cell has not.
    void checkContent(int row, int column, int content) const;
    OdSmartPtr<OdDbTableStyle> openStyle() const;
    /// The table style's cell style for a row.
    struct StyleCell;
    StyleCell styleCell(int row) const;
    /// Forgets what was laid out, drawn and worked out from the cells.
    void changed();
    /// As `changed`, but keeps the formula results that do not read the cell.
    void changedCell(int row, int column);
    FormulaResults& formulaResults() const;
    const Layout& layout() const;
    /// The lines, backgrounds and notes of the cells as the layout of the table's present state places them.
    std::shared_ptr<const OdDbEntityPtrArray> picture() const;
    /// The text of a row or column measured, as the minimums are.
    double measuredRowHeight(int row) const;
    double measuredColumnWidth(int column) const;
    void describeCell(OdDbFiler& filer, Cell& cell, OdDbFileForm<double>& rotationInFile);
    /// The direction of the rows in the table's own plane, as a file holds it.
    OdGeVector3d directionInFile() const;
    /// Mends what a file read gave where it does not fit together, and says so.
    void adoptFileSizes(int rows, int columns, OdDbFiler& filer);
    /// Takes the turn from the direction of the rows that a file gave, where the two disagree, and keeps the
    /// direction to be written back.
    void adoptFileDirection(const OdGeVector3d& along);
    /// The kept direction, for a copy and for undo, as a file form.
    void describeDirectionAsRead(OdDbFiler& filer);

    OdDbObjectId m_style;
    std::vector<double> m_rowHeights;
    std::vector<double> m_columnWidths;
    /// Row by row.
    std::vector<Cell> m_cells;
    std::vector<OdCellRange> m_merges;
    std::vector<OdString> m_rowStyles;
    std::optional<OdDb::TableFlowDirection> m_flowDirection;
    int m_tableFlags = 0;
    bool m_blockStale = true;
    /// The direction of the rows that the file gave, with the turn and plane that the table took from the file.
    /// Worked out again from the turn, which the file holds in degrees, it can differ in its last digits, and the
    /// drawing opened and saved again would be another file; so it is written back while the two are kept.
    struct DirectionAsRead {
        OdGeVector3d along;
        double rotation = 0;
        OdGeVector3d normal;
    };
    std::optional<DirectionAsRead> m_directionAsRead;
    /// The degrees that a file gave each cell's rotation, row by row.
    OdDbFileForms<double> m_cellRotationsInFile;
    mutable std::shared_ptr<const Layout> m_layout;
    mutable std::shared_ptr<FormulaResults> m_formulaResults;
};

using OdDbTablePtr = OdSmartPtr<OdDbTable>;
