#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/fields/OdValue.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "tables/LuCellRange.h"

#include <QDate>
#include <QStringList>
#include <QVector>

#include <vector>

class CLuDatabase;
class CLuHitTestInfo;
class QMimeData;
class CLuView;
class OdDbField;

/// The operations on table cells that the table editor, the note editor and the host share: finding cells, the
/// data types of cells and the reading of typed text, the text a cell shows for editing and the choices of its
/// format, and formulas. Static members only.
class CLuTableUtils {
public:
    /// The kinds of cell a user chooses from; each stands for one pair of an SDK data type and unit type.
    enum CellDataType : std::int32_t {
        kNoDataType = -1,
        kAngle = 0,
        kCurrency = 1,
        kDate = 2,
        kDecimalNumber = 3,
        kGeneral = 4,
        kText = 5,
        kPercentage = 6,
        kPoint = 7,
        kWholeNumber = 8,
    };

    // Cells

    /// The world point under the cursor, in the active document's view.
    static OdGePoint3d HitTestPoint(const CLuHitTestInfo* info);
    /// Whether the point lies in the quadrilateral of the four corners as the view shows them.
    static bool pointInRect(OdGePoint3d point, const OdGePoint3d* corners, CLuView* view);
    /// Removes the table editor's extended data from a table; other applications' data stays.
    static void removeXdata(OdDbObjectId& tableId);
    /// The cells of the active document's table editor, when it has a valid range.
    static bool GetEditCells(OdDbObjectId tableId, CLuCellRange& cells);
    /// The first cell, row by row, whose outline holds the point; row and column stay as they are when none does.
    static void getCellIndexFromPoint(OdDbObjectId& tableId, const OdGePoint3d& point, int& row, int& column);
    /// Appends each cell of the range once, a merged block as its top-left cell.
    static void GetSelectedCells(OdSmartPtr<OdDbTable> table, CLuCellRange range, QVector<CLuCellRange>& cells);

    // Data types and typed values

    /// The text, value, format and data type of a cell's content, its style's where the cell has none.
    static void getTextCellInfo(OdSmartPtr<OdDbTable> table, int row, int column, int content, CLuString& text,
                                OdValue& value, CLuString& format, CellDataType& type, bool& hasField);
    /// Reads typed text as the value that the cell's type and the text suggest; returns the type it was read as.
    static CellDataType getCellDatatypeFromString(bool formatLocked, CLuString currentText, CellDataType cellType,
                                                  CLuString cellFormat, CLuString typed, OdValue& value);
    static void getDataAndUnitTypeFrom(CellDataType type, OdValue::DataType& dataType, OdValue::UnitType& unitType);
    static CellDataType getCellDataTypeFrom(OdValue::DataType dataType, OdValue::UnitType unitType);
    /// Asks whether typed text of another type changes the cell's data type (5100), is kept in the cell's type
    /// (5000), or is given up (-5002). Asks nothing, and answers 5100, where there is nothing to choose.
    static int promptCellContentChanged(bool hasField, CellDataType cellType, bool suppress, CellDataType newType);
    /// The value as one of the new type: written as text by its old type, then read as the new one. False, with an
    /// empty value, when that cannot be; true, writing nothing, for the same type and for text made general.
    static bool dataTypeCast(CellDataType oldType, OdValue oldValue, CellDataType newType, OdValue& newValue);
    /// The date that the text holds in one of the known patterns, and that pattern; a time of day is cut off.
    static QDate getDateFromString(const CLuString& text, CLuString& pattern);

    /// The cell formatting that a change of data type keeps.
    struct CellOverrideData {
        double m_textHeight = 0.0;
        OdCmColor m_contentColor;
        OdCmColor m_backgroundColor;
        OdDb::CellAlignment m_alignment = OdDb::kTopLeft;
        OdDbObjectId m_textStyleId;
    };
    static void GetCellOverrideValues(OdSmartPtr<OdDbTable> table, int row, int column, CellOverrideData& data);
    /// Writes each property that differs from the cell's; the table must be open for write.
    static bool ApplyCellOverrideValues(OdSmartPtr<OdDbTable> table, int row, int column, const CellOverrideData& data);
    /// Gives the cells a new data type, converting their values, after one warning when that loses information.
    /// False, changing nothing, on a locked layer or when the user cancels.
    static bool setDatatype(OdSmartPtr<OdDbTable> table, const QVector<CLuCellRange>& cells, CellDataType newType);
    /// The data type that the cells of the active table editor share; -1 with `differ` when they have several.
    static void GetTableCellDatatype(OdSmartPtr<OdDbTable> table, CellDataType& type, bool& differ);

    // Display

    /// The text that a cell's content is edited as: numbers without trailing zeros.
    static CLuString GetTextStringFromValue(OdSmartPtr<OdDbTable> table, int row, int column, int content,
                                            OdValue::FormatOption option);
    static void getFormatList(CellDataType type, std::vector<CLuString>& formats);
    /// Appends the precisions of a data type in the format at that position of its format list.
    static void getPrecisionList(CellDataType type, int formatIndex, QStringList& precisions);
    /// The currency symbols, then the currency codes, of every country, each once and sorted; worked out once.
    static const QStringList& currencyStrings();

    // Clipboard grids

    using Grid = std::vector<std::vector<QString>>;
    /// Reads the "XML Spreadsheet" of the clipboard, its formulas turned into cell names; false without a cell.
    static bool tableFromXMLSpreadSheet(const QMimeData* mimeData, Grid& grid, int& rows, int& columns);
    /// Reads the first table of HTML; false without a row.
    static bool tableFromHTML(const QString& html, Grid& grid, int& rows, int& columns);
    /// A table of the grid in the current table style, every cell typed as if the user had typed it. Outside any
    /// drawing unless `append`, which adds it to the current space.
    static int createTable(const Grid& grid, const int& columns, const int& rows, const OdGePoint3d& position,
                           const double& textHeightFactor, const double& columnWidth, const OdGeMatrix3d& transform,
                           OdSmartPtr<CLuDatabase>& database, OdSmartPtr<OdDbTable>& table, double& extraRowHeight,
                           const bool& append);
    /// The formula of a spreadsheet cell at a one-based row and column, its R1C1 references as cell names.
    static QString formulaFromR1C1(const QString& formula, int row, int column);

    // Formulas

    /// The expression without note format codes; `formatPrefix` receives the codes that stood before it.
    static CLuString GetExpressionWithoutFormatting(CLuString text, CLuString& formatPrefix, bool dropParagraphs);
    /// The cell references of an expression, in order; `normalised` receives it with each run of "$" made one.
    static QStringList GetCellListFromFormulaExp(CLuString expression, CLuString& normalised, bool splitRanges,
                                                 bool allowTableReferences);
    /// Writes typed text as the formula of a cell's first content; false, changing nothing, for no formula.
    static bool SetFormula(OdSmartPtr<OdDbTable> table, int row, int column, CLuString text,
                           OdArray<OdSmartPtr<OdDbField>>* childFields);

    // Borders

    /// The Cell Format command on the cells of a range: shows the borders of the cells, lets the user choose new
    /// ones and writes them on OK, in one undo step. True.
    static bool executeTableCellFormat(OdDbObjectId& tableId, CLuCellRange& range);
    /// How lists show a linetype.
    static CLuString GetLineTypeString(OdDbObjectId linetypeId);

    // Copying cells

    /// Copies a cell into a cell of the same or another table, in the same or another drawing: its type, its
    /// contents and their data types and, with `copyFormat`, its formatting; without it a value meeting a value only
    /// takes the new value, and the target is marked linked. The target keeps its own locks. With `adjustFormulas`
    /// the references of a formula move by the distance between the target and where the source cell was copied
    /// from (the record of `AttachXDataRowColRefIndex`, else its own place), unless the cells were cut. False, with
    /// what was written kept, when an argument is refused or the drawing refuses a change.
    static bool CopyCellInfo(OdSmartPtr<OdDbTable> source, int sourceRow, int sourceColumn,
                             OdSmartPtr<OdDbTable> target, int targetRow, int targetColumn, bool copyFormat,
                             bool adjustFormulas);
    /// The text style or block in the drawing of `owner`, its symbol table, brought over unless it has one of that
    /// name; the null id when that cannot be.
    static OdDbObjectId getClonedIdOf(OdDbObjectId object, OdDbObjectId owner);
    /// Records on a table of copied cells where its first row and column were in the table they came from, and
    /// whether they were cut. The table must be open for write.
    static void AttachXDataRowColRefIndex(OdSmartPtr<OdDbDatabase> database, OdSmartPtr<OdDbTable> table, int row,
                                          int column, bool cut);

private:
    struct TypeOfCell {
        OdValue::DataType data = OdValue::kGeneral;
        OdValue::UnitType unit = OdValue::kUnitless;
        CLuString format;
    };
    /// The data type of a cell whose contents give none: the one the cell was given, else its row's in the table
    /// style, else general.
    static TypeOfCell typeWithoutContents(const OdDbTable& table, int row, int column);
};
