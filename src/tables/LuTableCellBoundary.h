#pragma once

#include "sdk/database/OdGiDrawable.h"
#include "sdk/database/values/OdCmEntityColor.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "tables/LuCellRange.h"

#include <array>

/// A thick frame round a block of cells of a table being edited: orange round the cells being edited, pink with
/// green corner brackets round the cells that are linked to outside data. It is given its outline once and only
/// drawn after that; the table editor makes new ones for a new range.
class CLuTableCellBoundary : public OdGiDrawable {
    ODRX_DECLARE_MEMBERS(CLuTableCellBoundary);

    void setCellRange(CLuCellRange range) { m_cellRange = range; }
    const CLuCellRange& cellRange() const { return m_cellRange; }
    /// Takes the first five points: the corners in order round the cells, the first edge along the table's
    /// direction, and the first again.
    void setExtentPoints(const OdGePoint3dArray& points);
    /// `size` is half the frame's thickness, in drawing units.
    void setTableData(const OdGeVector3d& direction, const OdGeVector3d& normal, double size);
    void setLinkedCellBoundary(bool linked) { m_bLinked = linked; }
    bool isLinkedCellBoundary() const { return m_bLinked; }

    unsigned subSetAttributes(OdGiSubEntityTraits*) const override { return kDrawableNone; }
    bool subWorldDraw(OdGiWorldDraw*) const override { return false; }
    /// Nothing for a range that is not valid.
    void subViewportDraw(OdGiViewportDraw* draw) const override;

    using Side = std::array<OdGePoint3d, 5>;
    /// The first and the last `length` of a side that runs along the table's direction, filled.
    void drawHorizontalBorder(OdGiViewportDraw* draw, const OdGePoint3d* side, const OdGeVector3d& along, double length,
                              const OdCmEntityColor& color) const;
    /// The same of a side across the table's direction.
    void drawVerticalBorder(OdGiViewportDraw* draw, const OdGePoint3d* side, const OdGeVector3d& along, double length,
                            const OdCmEntityColor& color) const;

private:
    std::array<Side, 4> sides() const;

    CLuCellRange m_cellRange;
    std::array<OdGePoint3d, 5> m_outline{};
    double m_size = 0.0;
    bool m_bLinked = false;
    OdGeVector3d m_direction;
    OdGeVector3d m_normal;
};

using CLuTableCellBoundaryPtr = OdSmartPtr<CLuTableCellBoundary>;

class OdDbTable;
/// Half the thickness of the frames of a table: a fifteenth of its smallest row or column as its contents need them,
/// or an eighth of its data text where its rows and columns need nothing.
double tableFrameSize(const OdDbTable& table);
