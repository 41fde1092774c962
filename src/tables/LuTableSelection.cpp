/*
 * Turns points and drags in the drawing into cell ranges of a table, and cell ranges back into
 * corner and outline points. A point first goes through `localPointSeenAlong`, which lays it on
 * the table's plane and measures it from the table's position, with y growing in row order
 * whichever way the table flows; `cellAtLocalPoint` and `isOnTable` expect such a point, not one
 * in world coordinates. Ranges are zero-based with both ends included, and `isValid` tells a
 * usable one from a placeholder. The functions keep no state and leave the table as it is.
 */
#include "tables/LuTableSelection.h"

#include "kernel/views/LuView.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/geometry/OdGeContext.h"
#include "sdk/geometry/OdGeLine3d.h"
#include "sdk/geometry/OdGeLineSeg3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace LuTableSelection {

namespace {

/// How far outside a row or column a point may lie and still hit it; it keeps a point on the table's edge, which
/// rounding may push just outside, in the table.
constexpr double kEdgeTolerance = 1e-10;

bool flowsDown(const OdDbTable& table)
{
    return table.flowDirection() == OdDb::kTtoB;
}

/// The first index whose span, running from 0 by the sizes, holds the coordinate.
template <class Size>
int indexAt(double at, int count, Size size)
{
    // Neighbouring spans share their border and the first match wins: with sizes 10 and 10, a
    // coordinate of 10 gives index 0, and 10.5 gives 1. A coordinate before 0 or past the sum,
    // beyond the tolerance, gives -1, as does a count of 0.
    double first = 0;
    for (int index = 0; index < count; ++index) {
        const double last = first + size(index);
        if (at + kEdgeTolerance >= first && last + kEdgeTolerance >= at)
            return index;
        first = last;
    }
    return -1;
}

} // namespace

bool isValid(const CLuCellRange& range)
{
    return range.m_topRow >= 0 && range.m_leftColumn >= 0 && range.m_bottomRow >= 0 && range.m_rightColumn >= 0 &&
           range.m_topRow <= range.m_bottomRow && range.m_leftColumn <= range.m_rightColumn;
}

// The smallest range that holds both. Neither is checked, so a -1 in one of them carries into the
// result's first row or column.
CLuCellRange unite(const CLuCellRange& first, const CLuCellRange& second)
{
    return {std::min(first.m_topRow, second.m_topRow), std::min(first.m_leftColumn, second.m_leftColumn),
            std::max(first.m_bottomRow, second.m_bottomRow), std::max(first.m_rightColumn, second.m_rightColumn)};
}

// The result tells whether the range really became larger; `wholeBlocks` relies on that to stop.
bool grow(CLuCellRange& range, const CLuCellRange& by)
{
    const CLuCellRange grown = unite(range, by);
    const bool changed = grown != range;
    range = grown;
    return changed;
}

// A table without rows or columns gets -1 as its last index, which `isValid` rejects.
CLuCellRange wholeTable(const OdDbTable& table)
{
    return {0, 0, table.numRows() - 1, table.numColumns() - 1};
}

std::optional<OdGePoint3d> localPointSeenAlong(const OdDbTable& table, const OdGePoint3d& point,
                                               const OdGeVector3d& viewDirection)
{
    const OdGeVector3d normal = table.normal();
    OdGePoint3d onPlane;
    if (!OdGePlane(table.position(), normal).project(point, viewDirection, onPlane))
        return std::nullopt;
    // The direction is made a unit vector so that local x and y are in the units of the column
    // widths and row heights.
    const OdGeVector3d along = table.direction().normal();
    OdGeMatrix3d toWorld;
    toWorld.setCoordSystem(table.position(), along, normal.crossProduct(along), normal);
    OdGePoint3d local = toWorld.inverse() * onPlane;
    // In these axes the rows of a table that flows down lie at negative y. Turning the sign puts a
    // point 5 below the position at y = 5, so that row heights can be summed from 0 for both
    // flows.
    if (flowsDown(table))
        local.y = -local.y;
    return local;
}

// Gives a single cell even inside a merged block; `wholeBlocks` widens it to the block.
std::optional<CLuCellRange> cellAtLocalPoint(const OdDbTable& table, const OdGePoint3d& local)
{
    const int column = indexAt(local.x, table.numColumns(), [&](int index) { return table.columnWidth(index); });
    const int row = indexAt(local.y, table.numRows(), [&](int index) { return table.rowHeight(index); });
    if (row < 0 || column < 0)
        return std::nullopt;
    return CLuCellRange{row, column, row, column};
}

std::optional<CLuCellRange> cellSeenAt(const OdDbTable& table, const OdGePoint3d& point,
                                       const OdGeVector3d& viewDirection)
{
    const std::optional<OdGePoint3d> local = localPointSeenAlong(table, point, viewDirection);
    return local ? cellAtLocalPoint(table, *local) : std::nullopt;
}

bool isOnTable(const OdDbTable& table, const OdGePoint3d& local)
{
    return local.x >= -kEdgeTolerance && local.y >= -kEdgeTolerance && local.x <= table.width() + kEdgeTolerance &&
           local.y <= table.height() + kEdgeTolerance;
}

// Trims merged cells from both ends but keeps those in between: in a row of five columns with 0, 1
// and 4 merged, the range covers columns 2 to 3.
CLuCellRange rowOrColumn(const OdDbTable& table, int index, bool isRow)
{
    const int count = isRow ? table.numColumns() : table.numRows();
    const auto unmerged = [&](int along) {
        return isRow ? !table.isMergedCell(index, along) : !table.isMergedCell(along, index);
    };
    int first = 0;
    while (first < count && !unmerged(first))
        ++first;
    int last = count - 1;
    while (last >= 0 && !unmerged(last))
        --last;
    // With nothing but merged cells there is no end to trim to, so the full row or column is
    // taken.
    if (first == count) {
        first = 0;
        last = count - 1;
    }
    return isRow ? CLuCellRange{index, first, index, last} : CLuCellRange{first, index, last, index};
}

// Walking the edges is enough: a merged block is a rectangle, so one that reaches out of the range
// must cover a cell on its edge. An invalid range comes back untouched, before its indices are
// used to ask for cells.
CLuCellRange wholeBlocks(const OdDbTable& table, CLuCellRange range)
{
    if (!isValid(range))
        return range;
    const auto growByBlockAt = [&](int row, int column) {
        OdCellRange block;
        if (!table.isMergedCell(row, column, &block))
            return false;
        return grow(range, {block.topRow, block.leftColumn, block.bottomRow, block.rightColumn});
    };
    // A block that the range takes in may reach out to another, so walk the edges until nothing grows.
    bool grew = true;
    while (grew) {
        grew = false;
        // Growing moves the edges, so `!grew` drops the rest of this pass and the walk starts over
        // with the new bounds. A block already inside grows nothing, which ends the loop.
        for (int column = range.m_leftColumn; !grew && column <= range.m_rightColumn; ++column)
            grew = growByBlockAt(range.m_topRow, column);
        for (int row = range.m_topRow; !grew && row <= range.m_bottomRow; ++row)
            grew = growByBlockAt(row, range.m_rightColumn);
        for (int column = range.m_leftColumn; !grew && column <= range.m_rightColumn; ++column)
            grew = growByBlockAt(range.m_bottomRow, column);
        for (int row = range.m_topRow; !grew && row <= range.m_bottomRow; ++row)
            grew = growByBlockAt(row, range.m_leftColumn);
    }
    return range;
}

CornerCells cornerCells(const OdDbTable& table, const CLuCellRange& range)
{
    const auto cornersOf = [&](int row, int column) {
        OdGePoint3dArray corners;
        table.getCellExtents(row, column, true, corners);
        return corners;
    };
    return {cornersOf(range.m_topRow, range.m_leftColumn), cornersOf(range.m_topRow, range.m_rightColumn),
            cornersOf(range.m_bottomRow, range.m_leftColumn), cornersOf(range.m_bottomRow, range.m_rightColumn)};
}

// Five points, the first repeated to close the line.
OdGePoint3dArray outline(const OdDbTable& table, const CLuCellRange& range)
{
    using enum CornerCells::Corner;
    const CornerCells cells = cornerCells(table, range);
    // The first row lies at the top of a table that flows down, at the bottom of one that flows up.
    if (flowsDown(table))
        return {cells.first[kUpperLeft], cells.topRight[kUpperRight], cells.last[kLowerRight],
                cells.bottomLeft[kLowerLeft], cells.first[kUpperLeft]};
    return {cells.first[kLowerLeft], cells.topRight[kLowerRight], cells.last[kUpperRight], cells.bottomLeft[kUpperLeft],
            cells.first[kLowerLeft]};
}

// The corners must run round the shape, so that 0 and 2, and 1 and 3, are opposite. Too few
// corners, or diagonals without a single crossing, give a default point, which a caller can't tell
// from a real crossing there.
OdGePoint3d diagonalsCrossing(std::span<const OdGePoint3d> corners)
{
    if (corners.size() < 4)
        return {};
    const OdGeLine3d diagonal(corners[0], corners[2]);
    const OdGeLine3d otherDiagonal(corners[1], corners[3]);
    const auto crossings = diagonal.intersectWith(otherDiagonal, OdGe::kExtendBoth, OdGeContext::gTol);
    return crossings.size() == 1 ? crossings.front().point : OdGePoint3d();
}

// Works in the XY plane: table and point are flattened, and the result has z = 0. The sides are
// measured, not the area, so a point inside the table also goes to its border.
OdGePoint3d closestOutlinePoint(const OdDbTable& table, const OdGePoint3d& point)
{
    const OdGeVector3d along = table.direction().normal();
    // The rows run from the position the way the table flows: down the page, or up it.
    const double towardsLastRow = flowsDown(table) ? 3 * std::numbers::pi / 2 : std::numbers::pi / 2;
    const OdGeVector3d rows = OdGeVector3d(along).rotateBy(towardsLastRow, table.normal());
    const OdGePoint3d position = table.position();
    const auto flat = [](const OdGePoint3d& corner) { return OdGePoint3d(corner.x, corner.y, 0); };
    const OdGePoint3d corners[] = {flat(position), flat(position + along * table.width()),
                                   flat(position + along * table.width() + rows * table.height()),
                                   flat(position + rows * table.height())};
    const OdGePoint3d target = flat(point);
    OdGePoint3d closest = corners[0];
    for (int side = 0; side < 4; ++side) {
        const OdGePoint3d onSide = OdGeLineSeg3d(corners[side], corners[(side + 1) % 4]).closestPointTo(target);
        if (onSide.distanceTo(target) < closest.distanceTo(target))
            closest = onSide;
    }
    return closest;
}

DragAxes dragAxes(const OdDbTable& table, const OdGePlane& workingPlane, const OdGePoint3d& from, const OdGePoint3d& to)
{
    const OdGeVector3d drag = to - from;
    const OdGeVector3d normal = table.normal();
    const double turn = table.rotation();
    // The drag's angle from the working axis, less the table's rotation, gives its part along the
    // table's own axis. With a table turned by 90 degrees and a drag of 5 along the working y
    // axis, dx is 5 and dy is nought but for rounding, which the tolerance drops; turning the x
    // vector by 90 degrees below then restores the drag.
    const double dx = drag.length() * std::cos(workingPlane.xAxis().angleTo(drag, normal) - turn);
    const double dy = drag.length() * std::cos(workingPlane.yAxis().angleTo(drag, normal) - turn);
    // A drag straight along one axis spans nothing across it: a unit step there would reach into the next row or
    // column whenever the drag runs within one drawing unit of its edge.
    DragAxes axes{OdGeVector3d(), OdGeVector3d()};
    if (std::abs(dx) > kEdgeTolerance)
        axes.x = workingPlane.xAxis() * dx;
    if (std::abs(dy) > kEdgeTolerance)
        axes.y = workingPlane.yAxis() * dy;
    axes.x.rotateBy(turn, normal);
    axes.y.rotateBy(turn, normal);
    return axes;
}

bool fillRunsDown(const CLuCellRange& to, const CLuCellRange& seeds, bool longerDown)
{
    if (!isValid(to) || !isValid(seeds))
        return longerDown;
    const bool besideTheColumns = to.m_leftColumn >= seeds.m_leftColumn && to.m_rightColumn <= seeds.m_rightColumn;
    const bool besideTheRows = to.m_topRow >= seeds.m_topRow && to.m_bottomRow <= seeds.m_bottomRow;
    // Exactly one being true settles it: with seeds in rows 2 to 3 and columns 1 to 2, a target at
    // row 6, column 2 runs down. A target inside the seeds, or diagonally off them, leaves it to
    // `longerDown`.
    if (besideTheColumns != besideTheRows)
        return besideTheColumns;
    return longerDown;
}

FillDrag fillDrag(const CLuCellRange& from, const CLuCellRange& to, const CLuCellRange& edited, bool vertical)
{
    // Rows and columns are the same story along the other axis.
    const int start = vertical ? from.m_topRow : from.m_leftColumn;
    const int end = vertical ? to.m_topRow : to.m_leftColumn;
    const int first = vertical ? edited.m_topRow : edited.m_leftColumn;
    const auto spanning = [&](int firstIndex, int lastIndex) {
        CLuCellRange range = edited;
        (vertical ? range.m_topRow : range.m_leftColumn) = firstIndex;
        (vertical ? range.m_bottomRow : range.m_rightColumn) = lastIndex;
        return range;
    };
    // Dragging back inside the edited cells leaves out the target and what follows it: edited rows
    // 2 to 6, dragged from 6 to 4, give rows 2 to 3.
    if (start > end && end > first)
        return {spanning(first, end - 1), vertical, true};
    // Dragging on takes the target in: edited rows 2 to 4, dragged from 4 to 7, give rows 2 to 7.
    if (end > first && start < end)
        return {spanning(first, end), vertical, false};
    // What is left here is a drag that ends in the row or column where it began.
    if (end > first)
        return {edited, vertical, false};
    // The target is at or before the first edited index: dragging from row 4 to row 0 gives rows 0
    // to 4.
    return {spanning(end, start), vertical, true};
}

} // namespace LuTableSelection

// `local` is also set when the point lies off the table, as long as it can be projected; without a
// table, a view or a projection it keeps its old value.
bool IsPointOnTable(const OdGePoint3d& point, OdSmartPtr<OdDbTable> table, CLuView* view, OdGePoint3d& local)
{
    if (!table || !view)
        return false;
    const std::optional<OdGePoint3d> seen =
        LuTableSelection::localPointSeenAlong(*table, point, view->GetViewDirection());
    if (!seen)
        return false;
    local = *seen;
    return LuTableSelection::isOnTable(*table, local);
}
