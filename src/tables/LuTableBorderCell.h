#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdGiDrawable.h"
#include "sdk/geometry/OdGePoint3d.h"

#include <array>

/// One header of the border round a table being edited: a column letter or a row number on a filled rectangle, in
/// the text style of the table style's header rows. The border makes, places and draws them (CLuTableBorder); a
/// header is never handed to the graphics system by itself.
class CLuTableBorderCell : public OdGiDrawable {
    ODRX_DECLARE_MEMBERS(CLuTableBorderCell);

    enum Mode : int { kColumnHeader = 0, kRowHeader = 1 };
    /// The outline's corners go round the rectangle; the last repeats the first.
    using Outline = std::array<OdGePoint3d, 5>;

    void setData(const OdDbObjectId& tableStyleId, const OdGeVector3d& direction, const OdGeVector3d& normal,
                 double textHeight);
    /// Takes five points.
    void setRect(const OdGePoint3d* points);
    const Outline& rect() const { return m_rect; }
    void setIsCellSelected(bool selected) { m_bIsCellSelected = selected; }
    bool isCellSelected() const { return m_bIsCellSelected; }
    void setMode(int mode) { m_mode = mode; }
    int mode() const { return m_mode; }
    void setCellSerialNo(int number) { m_cellSerialNo = number; }
    int cellSerialNo() const { return m_cellSerialNo; }
    void setTextString(const CLuString& text) { m_textString = text; }
    const CLuString& textString() const { return m_textString; }

    /// Where the diagonals cross; the origin for a rectangle that has collapsed onto a line.
    OdGePoint3d CalcTextInsPt() const;
    /// "C" for a column header with a number, else "R".
    CLuString CalcTextString() const;

    unsigned subSetAttributes(OdGiSubEntityTraits*) const override { return kDrawableNone; }
    /// Everything depends on the view: false.
    bool subWorldDraw(OdGiWorldDraw*) const override { return false; }
    void subViewportDraw(OdGiViewportDraw* draw) const override;

private:
    void drawCaption(OdGiWorldDraw& draw) const;

    OdDbObjectId m_tableStyleId;
    Outline m_rect{};
    bool m_bIsCellSelected = false;
    int m_mode = kColumnHeader;
    int m_cellSerialNo = 0;
    CLuString m_textString;
    OdGeVector3d m_direction;
    OdGeVector3d m_normal;
    double m_textHeight = 0.0;
};

using CLuTableBorderCellPtr = OdSmartPtr<CLuTableBorderCell>;
