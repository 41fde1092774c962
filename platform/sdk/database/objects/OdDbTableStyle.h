#pragma once

#include "sdk/database/OdDbObject.h"
#include "sdk/database/objects/OdDbTableEnums.h"
#include "sdk/database/values/OdCmColor.h"

#include <array>
#include <vector>

/// A table style: the look of the title, header and data cells of tables. It lives in the drawing's dictionary
/// "ACAD_TABLESTYLE" under its name, which is the dictionary's key.
class OdDbTableStyle : public OdDbObject {
    ODRX_DECLARE_MEMBERS(OdDbTableStyle);

    /// The cell styles are those of the row types; a row of no type has the data row's.
    using RowType = OdDb::RowType;
    static constexpr RowType kDataRow = OdDb::kDataRow;
    static constexpr RowType kTitleRow = OdDb::kTitleRow;
    static constexpr RowType kHeaderRow = OdDb::kHeaderRow;
    /// A cell style's borders: top, inside horizontal, bottom, left, inside vertical, right.
    static constexpr int kBorders = 6;
    enum Border : int {
        kTopBorder = 0,
        kInsideHorizontalBorder,
        kBottomBorder,
        kLeftBorder,
        kInsideVerticalBorder,
        kRightBorder
    };

    struct CellStyle {
        OdDbObjectId textStyle;
        double textHeight = 0.18;
        int alignment = 5; ///< Middle centre.
        /// Texts and borders take the table's colour, as their weights do.
        OdCmColor textColor = OdCmColor::fromIndex(OdCmEntityColor::kIndexByBlock);
        OdCmColor fillColor = OdCmColor::fromIndex(257);
        bool fillEnabled = false;
        int dataType = 4;
        int unitType = 0;
        /// How a value is written in the cell; empty for the plain form.
        OdString format;
        std::array<OdDb::LineWeight, kBorders> borderWeights{OdDb::kLnWtByBlock, OdDb::kLnWtByBlock,
                                                             OdDb::kLnWtByBlock, OdDb::kLnWtByBlock,
                                                             OdDb::kLnWtByBlock, OdDb::kLnWtByBlock};
        std::array<bool, kBorders> borderVisible{true, true, true, true, true, true};
        std::array<OdCmColor, kBorders> borderColors{
            OdCmColor::fromIndex(OdCmEntityColor::kIndexByBlock), OdCmColor::fromIndex(OdCmEntityColor::kIndexByBlock),
            OdCmColor::fromIndex(OdCmEntityColor::kIndexByBlock), OdCmColor::fromIndex(OdCmEntityColor::kIndexByBlock),
            OdCmColor::fromIndex(OdCmEntityColor::kIndexByBlock), OdCmColor::fromIndex(OdCmEntityColor::kIndexByBlock)};

        bool operator==(const CellStyle&) const = default;
    };

    /// The drawing's standard text style for every cell, and heights in its units.
    void setDatabaseDefaults(OdDbDatabase* database);
    /// Adds a style "Standard" with the drawing's defaults, for a drawing read from a file that has no table style,
    /// and makes it current; its id.
    static OdDbObjectId addStandard(OdDbDatabase& database);
    static bool drawingHasNone(const OdDbDatabase& database);

    const OdString& description() const { return m_description; }
    const CellStyle& cellStyle(RowType row) const { return m_cells[indexOf(row)]; }
    void setCellStyle(RowType row, const CellStyle& style);

    /// The names under which tables name the cell styles: "_TITLE", "_HEADER", "_DATA"; numbered 1, 2 and 3.
    static OdString cellStyleName(RowType row);
    static int cellStyleNumber(RowType row);
    /// The row type of a cell style's name or number; kUnknownRow for one the style does not have.
    static RowType rowTypeOfCellStyle(const OdString& name);
    static RowType rowTypeOfCellStyle(int number);

    OdDb::TableFlowDirection flowDirection() const { return OdDb::TableFlowDirection(m_flowDirection & 1); }
    void setFlowDirection(OdDb::TableFlowDirection direction);
    double horizontalCellMargin() const { return m_horizontalMargin; }
    double verticalCellMargin() const { return m_verticalMargin; }
    bool isTitleSuppressed() const { return m_titleSuppressed; }
    bool isHeaderSuppressed() const { return m_headerSuppressed; }

    void describe(OdDbFiler& filer) override;

private:
    static int indexOf(RowType row);
    /// Mends heights, margins and alignments that a damaged file gives, and says so.
    void repairFileValues(OdDbFiler& filer);

    /// Some files begin the style with a version; it is written back only where one was read.
    bool m_hasVersion = false;
    int m_version = 0;
    OdString m_description;
    int m_flowDirection = 0;
    int m_flags = 0;
    double m_horizontalMargin = 0.06;
    double m_verticalMargin = 0.06;
    bool m_titleSuppressed = false;
    bool m_headerSuppressed = false;
    /// Data, title and header, in this order.
    std::vector<CellStyle> m_cells = std::vector<CellStyle>(3);
};

using OdDbTableStylePtr = OdSmartPtr<OdDbTableStyle>;
