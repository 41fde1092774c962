#pragma once

#include "sdk/database/OdDbObject.h"
#include "sdk/database/values/OdCmColor.h"

#include <array>
#include <vector>

/// A table style: the look of the title, header and data cells of tables. It lives in the drawing's dictionary
/// "ACAD_TABLESTYLE" under its name, which is the dictionary's key.
class OdDbTableStyle : public OdDbObject {
    ODRX_DECLARE_MEMBERS(OdDbTableStyle);

    enum RowType : int { kDataRow = 0, kTitleRow = 1, kHeaderRow = 2 };
    static constexpr int kBorders = 6;

    struct CellStyle {
        OdDbObjectId textStyle;
        double textHeight = 0.18;
        int alignment = 5; ///< Middle centre.
        OdCmColor textColor;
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
        std::array<OdCmColor, kBorders> borderColors;

        bool operator==(const CellStyle&) const = default;
    };

    /// The drawing's standard text style for every cell, and heights in its units.
    void setDatabaseDefaults(OdDbDatabase* database);

    const OdString& description() const { return m_description; }
    void setDescription(const OdString& description);
    const CellStyle& cellStyle(RowType row) const { return m_cells[row]; }
    void setCellStyle(RowType row, const CellStyle& style);

    void describe(OdDbFiler& filer) override;

private:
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
