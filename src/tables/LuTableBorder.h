#pragma once

#include "sdk/database/OdGiDrawable.h"
#include "sdk/geometry/OdGeExtents3d.h"
#include "tables/LuCellRange.h"
#include "tables/LuTableBorderCell.h"

/// The headers round a table being edited, as a spreadsheet has them: a band of column letters along the table's
/// first row and a band of row numbers along its first column, with an empty corner where they meet, the headers of
/// the edited rows and columns highlighted. It is worked out once, when given its range, from the table as it then
/// is; the table editor makes a new border for each new range.
class CLuTableBorder : public OdGiDrawable {
    ODRX_DECLARE_MEMBERS(CLuTableBorder);

    using Outline = CLuTableBorderCell::Outline;

    void setBaseEntity(OdDbObjectId tableId) { m_tableId = tableId; }
    /// Works the headers out for the range, highlighting its rows and columns.
    void setCellRange(CLuCellRange range);
    /// Highlights the headers of another range without working the headers out again, for a table that has not
    /// changed since.
    void selectCellRange(CLuCellRange range);
    void calcExtentPoints();
    void CalcColBorderCellExtents();
    void CalcRowBorderCellExtents();
    void clearBorderCellsArray();

    /// The band of column headers, its corner included.
    OdGeExtents3d getColumnBorderExtents() const;
    /// One a table row, in row order.
    const OdArray<CLuTableBorderCellPtr>& rowCells() const { return m_rowCells; }
    /// The corner first, then one a table column, in column order.
    const OdArray<CLuTableBorderCellPtr>& columnCells() const { return m_columnCells; }
    double headerTextHeight() const { return m_textHeight; }
    double rowBandWidth() const { return m_rowBandWidth; }

    unsigned subSetAttributes(OdGiSubEntityTraits*) const override { return kDrawableNone; }
    bool subWorldDraw(OdGiWorldDraw*) const override { return false; }
    void subViewportDraw(OdGiViewportDraw* draw) const override;

private:
    /// What the layout of the bands needs of the table.
    struct Frame;
    Frame frame() const;
    CLuTableBorderCellPtr newHeader(const Frame& frame, const Outline& outline, int mode,
                                    const CLuString& caption) const;
    void drawSeparators(OdGiViewportDraw& draw) const;

    OdDbObjectId m_tableId;
    CLuCellRange m_cellRange;
    double m_rowBandWidth = 0.0;
    double m_textHeight = 0.0;
    Outline m_columnBand{};
    Outline m_rowBand{};
    OdArray<CLuTableBorderCellPtr> m_rowCells;
    OdArray<CLuTableBorderCellPtr> m_columnCells;
};

using CLuTableBorderPtr = OdSmartPtr<CLuTableBorder>;
