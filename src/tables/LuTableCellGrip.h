#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdGiDrawable.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "tables/LuCellRange.h"

class CLuView;
class OdDbTable;
struct OdGsDCPoint;

/// A grip on the cells being edited: a square in the middle of an edge of the range, whose drag sizes the rows or
/// columns, or the cyan diamond at its far corner whose drag fills cells. It is as large on the screen at every zoom,
/// in the colours of the drawing's ordinary grips. The table editor holds its grips and sets their hover and hot
/// flags from the cursor.
class CLuTableCellGrip : public OdGiDrawable {
public:
    /// The order of the grips round a range, as `getCellGripPoints` gives them.
    enum Index : int {
        kFirstRowGrip = 0,
        kLastColumnGrip = 1,
        kFirstColumnGrip = 2,
        kLastRowGrip = 3,
        kFillGrip = 4,
    };

    static OdSmartPtr<CLuTableCellGrip> createObject(const OdGePoint3d& point, bool bDragGrip);

    /// Follows no layer; drawn anew every time, as the tool tip of the fill grip follows its hover flag.
    unsigned subSetAttributes(OdGiSubEntityTraits* traits) const override;
    bool subWorldDraw(OdGiWorldDraw*) const override { return false; }
    void subViewportDraw(OdGiViewportDraw* draw) const override;

    /// What the fill grip's tool tip says.
    static CLuString fillGripTip();

    OdGePoint3d m_point;
    bool m_bHover = false;
    bool m_bHot = false;
    bool m_bDragGrip = false;

private:
    void showFillGripTip() const;
};

using CLuTableCellGripPtr = OdSmartPtr<CLuTableCellGrip>;

/// The grips of a valid range of cells, in the order of `CLuTableCellGrip::Index`, the fill grip only when asked
/// for. The rows are counted in the table's order whatever its flow direction; a corner cell in a merged block
/// stands for the whole block.
OdGePoint3dArray tableCellGripPoints(const OdDbTable& table, const CLuCellRange& range, bool withFillGrip);

/// The first grip, in index order, that lies within the grip size of a pixel of the view; -1 for none. The first
/// within reach wins, not the closest.
int tableCellGripAt(const OdGePoint3dArray& grips, const OdGsDCPoint& pixel, const CLuView& view);
/// The squared distance of two pixels, in double precision.
double squaredPixelDistance(const OdGsDCPoint& first, const OdGsDCPoint& second);
