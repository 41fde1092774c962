#pragma once

#include "sdk/geometry/OdGePlane.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/runtime/OdRxObject.h"
#include "tables/LuCellRange.h"

#include <optional>
#include <span>

class CLuView;
class OdDbTable;

/// The geometry of picking cells in a table: where a point of the world lies among the table's rows and columns, and
/// which cells a click, a drag or an auto-fill drag covers. It knows no editor, view or document; the table editor
/// passes in what they say (the viewing direction, the working plane, the cells being edited).
///
/// The table's own system has its origin at the position, x along the table's direction, z along its normal and y as
/// normal x direction. Its "local" points have y negated for a table that flows downwards, so that rows always lie
/// at growing local y.
namespace LuTableSelection {

/// All four at 0 or more, top not below bottom and left not right of right.
bool isValid(const CLuCellRange& range);
/// From the smaller top and left to the larger bottom and right, whether either is valid or not.
CLuCellRange unite(const CLuCellRange& first, const CLuCellRange& second);
/// Unites `by` into `range`; whether any of the four changed.
bool grow(CLuCellRange& range, const CLuCellRange& by);
CLuCellRange wholeTable(const OdDbTable& table);

/// The point seen along the viewing direction where it meets the table's plane, in local coordinates; none when the
/// table is seen edge on.
std::optional<OdGePoint3d> localPointSeenAlong(const OdDbTable& table, const OdGePoint3d& point,
                                               const OdGeVector3d& viewDirection);
/// The one cell that holds a local point, the cell itself even in a merged block. A point on the line between two
/// cells belongs to the left or upper one, and a point within 1e-10 outside the table still hits its edge cells.
std::optional<CLuCellRange> cellAtLocalPoint(const OdDbTable& table, const OdGePoint3d& local);
/// Both steps at once.
std::optional<CLuCellRange> cellSeenAt(const OdDbTable& table, const OdGePoint3d& point,
                                       const OdGeVector3d& viewDirection);
/// Whether a local point lies on the table's area, within the same 1e-10.
bool isOnTable(const OdDbTable& table, const OdGePoint3d& local);

/// One row, or one column, without the merged cells at its two ends; the whole row or column when all its cells are
/// merged.
CLuCellRange rowOrColumn(const OdDbTable& table, int index, bool isRow);
/// The smallest range that holds the given one and cuts no merged block. An invalid range stays as it is.
CLuCellRange wholeBlocks(const OdDbTable& table, CLuCellRange range);
/// The outer corners (upper left, upper right, lower left, lower right) of the four corner cells of a valid range,
/// a cell in a merged block giving those of the whole block.
struct CornerCells {
    enum Corner { kUpperLeft, kUpperRight, kLowerLeft, kLowerRight };
    OdGePoint3dArray first;
    OdGePoint3dArray topRight;
    OdGePoint3dArray bottomLeft;
    OdGePoint3dArray last;
};
CornerCells cornerCells(const OdDbTable& table, const CLuCellRange& range);
/// The outer corners of a valid range of the table, in order round it and the first again, its first edge along the
/// table's direction; a corner cell in a merged block gives the corner of the whole block.
OdGePoint3dArray outline(const OdDbTable& table, const CLuCellRange& range);
/// Where the diagonals of a rectangle cross, from its first four corners in order round it (0 to 2 and 1 to 3); the
/// origin when they do not, as for a rectangle that has collapsed onto a line.
OdGePoint3d diagonalsCrossing(std::span<const OdGePoint3d> corners);
/// The point of the table's outline, in the xy plane, closest to the point. The outline runs from the position point
/// the way the table flows, so that a drag out of the table stops at the edge it left by.
OdGePoint3d closestOutlinePoint(const OdDbTable& table, const OdGePoint3d& point);

/// The parts of a drag along the table's axes: `x` along its direction and `y` across it, each measured from the
/// axes of the working plane and turned by the table's rotation. A part of no extent is a unit vector.
struct DragAxes {
    OdGeVector3d x;
    OdGeVector3d y;
};
DragAxes dragAxes(const OdDbTable& table, const OdGePlane& workingPlane, const OdGePoint3d& from,
                  const OdGePoint3d& to);

/// What an auto-fill drag from the cell `from` to the cell `to` covers, starting from the cells being edited. The
/// range is invalid when it covers nothing, for a drag out of the table.
struct FillDrag {
    CLuCellRange range;
    bool vertical = false;
    /// Up or to the left, back into the cells or beyond their first row or column.
    bool backwards = false;
};
/// Whether a fill drag that ends in the cell `to` runs along the columns: so it does when that cell lies beside the
/// seeds' rows or beside their columns alone, whichever way the cursor went further; elsewhere, when the cursor went
/// further down or up than across (`longerDown`).
bool fillRunsDown(const CLuCellRange& to, const CLuCellRange& seeds, bool longerDown);
/// Cells that are not found are -1.
FillDrag fillDrag(const CLuCellRange& from, const CLuCellRange& to, const CLuCellRange& edited, bool vertical);

} // namespace LuTableSelection

/// Whether the point, seen along the view's direction, lies on the table's area; `local` receives it in the table's
/// local system.
bool IsPointOnTable(const OdGePoint3d& point, OdSmartPtr<OdDbTable> table, CLuView* view, OdGePoint3d& local);
