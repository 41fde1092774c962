/*
 * Checks the geometry and range arithmetic behind selecting table cells: finding the cell under a
 * point, growing or trimming ranges around merged blocks, outlining them, and reading drags. The
 * tests build small tables with round cell sizes so that expected points can be worked out by
 * hand. A point passes from world coordinates through the table's position, rotation and flow
 * direction to a row and column, and outlines take the opposite way. Ranges hold top row, left
 * column, bottom row and right column, with -1 standing for no cell.
 */
#include "kernel/views/LuView.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/Matchers.h"
#include "support/sdk/TestTable.h"
#include "tables/LuTableSelection.h"

#include <numbers>

namespace {

using namespace LuTableSelection;

const OdGeVector3d kFromAbove = OdGeVector3d::kZAxis;

/// Tables of cells 10 wide and 2 high, with the position at the origin.
class TableSelection : public DocumentTest {
protected:
    // Cell (row, column) starts at x = 10 * column. Its y runs from -2 * row to -2 * row - 2 when
    // the table flows down, and the same distances upwards when it flows up.
    OdDbTablePtr table(int rows, int columns, OdDb::TableFlowDirection flow = OdDb::kTtoB)
    {
        const OdDbTablePtr made = Figures::table(database(), rows, columns, Figures::CellSize{10, 2});
        made->setFlowDirection(flow);
        return made;
    }
    // Looks straight down, so the height of the point above the table makes no difference to the
    // cell found.
    static std::optional<CLuCellRange> cellAt(const OdDbTable& table, const OdGePoint3d& point)
    {
        return cellSeenAt(table, point, kFromAbove);
    }
};

CLuCellRange cell(int row, int column)
{
    return {row, column, row, column};
}

// The tolerance is wider than 5e-11 and narrower than 1e-9, as the cases on both sides of the left
// edge show. A point on a shared line belongs to the cell with the lower index, so x = 10 gives
// column 0, not 1.
TEST_F(TableSelection, FindsTheCellUnderAPointTheUpperOrLeftOneOnALineAndTheEdgeCellsJustOutside)
{
    const OdDbTablePtr cells = table(3, 3);
    struct Case {
        OdGePoint3d point;
        std::optional<CLuCellRange> found;
    };
    const Case cases[] = {
        {{15, -3, 0}, cell(1, 1)},         {{10, -3, 0}, cell(1, 0)}, // on the line between two columns
        {{15, -2, 0}, cell(0, 1)},                                    // on the line between two rows
        {{-5e-11, 5e-11, 0}, cell(0, 0)},                             // just outside the left and top edges
        {{30 + 5e-11, -6, 0}, cell(2, 2)},                            // on the far corner
        {{-1e-9, -1, 0}, std::nullopt},                               // beyond the tolerance
        {{5, -6.5, 0}, std::nullopt},                                 // below the last row
        {{5, -1, 7}, cell(0, 0)},                                     // above the table's plane, seen from above
    };
    for (const Case& test : cases)
        EXPECT_EQ(cellAt(*cells, test.point), test.found) << test.point.x << ", " << test.point.y;
}

// Row 2 covers the distances 4 to 6 from the position, so the same 5 units hit it below one table
// and above the other.
TEST_F(TableSelection, CountsRowsDownFromThePositionOrUpWhenTheTableFlowsUp)
{
    const OdDbTablePtr down = table(3, 2);
    const OdDbTablePtr up = table(3, 2, OdDb::kBtoT);
    EXPECT_EQ(cellAt(*down, {5, -5, 0}), cell(2, 0));
    EXPECT_EQ(cellAt(*down, {5, 5, 0}), std::nullopt);
    EXPECT_EQ(cellAt(*up, {5, 5, 0}), cell(2, 0));
    EXPECT_EQ(cellAt(*up, {5, -5, 0}), std::nullopt);
}

// Seen from the position, 15 units up and 1 to the right is column 1, row 0. Looking along the X
// axis the table is only a line, so no cell can be told.
TEST_F(TableSelection, FindsTheCellOfATurnedTableAsSeenAndNoneEdgeOn)
{
    const OdDbTablePtr turned = table(2, 2);
    turned->setPosition({100, 0, 0});
    turned->setRotation(std::numbers::pi / 2);
    // Turned a quarter, the columns run up from the position and the rows to its right.
    EXPECT_EQ(cellAt(*turned, {101, 15, 0}), cell(0, 1));
    EXPECT_EQ(cellAt(*turned, {103, 5, 0}), cell(1, 0));
    EXPECT_EQ(cellAt(*turned, {99, 5, 0}), std::nullopt);
    EXPECT_EQ(cellSeenAt(*turned, {101, 15, 0}, OdGeVector3d::kXAxis), std::nullopt);

    // The local point measures along the columns and down the rows, both positive: (103, 5) lies 5
    // along the columns and 3 across the rows from the position at (100, 0).
    OdGePoint3d local;
    zoomTo({90, -10}, {130, 30});
    EXPECT_TRUE(IsPointOnTable({103, 5, 0}, turned, document->GetActiveView(), local));
    EXPECT_THAT(local, IsNear({5, 3, 0}));
}

TEST_F(TableSelection, APointBesideTheTableIsNotOnIt)
{
    // The table is 20 wide and 4 high, so the first point checked is its far corner, which still
    // counts as on it.
    const OdDbTablePtr cells = table(2, 2);
    zoomTo({-50, -50}, {50, 50});
    OdGePoint3d local;
    EXPECT_TRUE(IsPointOnTable({20, -4, 0}, cells, document->GetActiveView(), local));
    EXPECT_FALSE(IsPointOnTable({-30, -1, 0}, cells, document->GetActiveView(), local)) << "left of it";
    EXPECT_FALSE(IsPointOnTable({5, 20, 0}, cells, document->GetActiveView(), local)) << "above it";
    EXPECT_FALSE(IsPointOnTable({21, -4.5, 0}, cells, document->GetActiveView(), local)) << "below it";
}

// The third argument chooses a row when true and a column when false. Only merged cells at the
// ends are trimmed: column 4 keeps rows 0 to 3 although rows 1 and 2 are merged in its middle.
TEST_F(TableSelection, ARowOrColumnLeavesOutTheMergedCellsAtItsEnds)
{
    const OdDbTablePtr cells = table(4, 5);
    // The table's mergeCells takes first and last row, then first and last column, unlike the
    // corner order of CLuCellRange.
    cells->mergeCells(0, 1, 0, 1);
    cells->mergeCells(1, 2, 4, 4);
    EXPECT_EQ(rowOrColumn(*cells, 1, true), (CLuCellRange{1, 2, 1, 3}));
    EXPECT_EQ(rowOrColumn(*cells, 3, true), (CLuCellRange{3, 0, 3, 4}));
    EXPECT_EQ(rowOrColumn(*cells, 4, false), (CLuCellRange{0, 4, 3, 4}));
    EXPECT_EQ(rowOrColumn(*cells, 0, false), (CLuCellRange{2, 0, 3, 0}));

    cells->mergeCells(3, 3, 0, 4);
    EXPECT_EQ(rowOrColumn(*cells, 3, true), (CLuCellRange{3, 0, 3, 4})) << "all merged: the whole row";
}

// One pass over the blocks is not enough. Row 1 of columns 1 and 2 first grows to rows 0 to 2,
// which then cuts the block in rows 2 and 3, so the range must grow again to row 3.
TEST_F(TableSelection, GrowsARangeToWholeBlocksUntilNoBlockIsCut)
{
    const OdDbTablePtr cells = table(5, 4);
    cells->mergeCells(0, 1, 1, 1);
    cells->mergeCells(1, 2, 2, 2);
    cells->mergeCells(2, 3, 1, 1);
    EXPECT_EQ(wholeBlocks(*cells, cell(4, 0)), cell(4, 0));
    EXPECT_EQ(wholeBlocks(*cells, cell(0, 1)), (CLuCellRange{0, 1, 1, 1}));
    // Taking in the first two blocks reaches the third, below them.
    EXPECT_EQ(wholeBlocks(*cells, (CLuCellRange{1, 1, 1, 2})), (CLuCellRange{0, 1, 3, 2}));
    EXPECT_EQ(wholeBlocks(*cells, (CLuCellRange{1, 0, 2, 3})), (CLuCellRange{0, 0, 3, 3}))
        << "a block that the top edge cuts, and one that the bottom edge cuts";
    // A range of no cell comes back unchanged rather than growing from row -1 into the table.
    EXPECT_EQ(wholeBlocks(*cells, (CLuCellRange{-1, -1, -1, -1})), (CLuCellRange{-1, -1, -1, -1}));
}

// The outline is a closed line of five points, the last repeating the first. It starts at the left
// end of the first row's outer edge: row 1, column 1 gives x = 10 and y = -2, or y = 2 when the
// table flows up.
TEST_F(TableSelection, OutlinesARangeFromItsFirstRowAndAMergedCornerWhole)
{
    const OdDbTablePtr down = table(4, 4);
    EXPECT_THAT(outline(*down, {1, 1, 2, 2}), testing::ElementsAre(IsNear({10, -2}), IsNear({30, -2}), IsNear({30, -6}),
                                                                   IsNear({10, -6}), IsNear({10, -2})));
    down->mergeCells(2, 3, 2, 3);
    // The range names only the corner cell, yet the outline covers all four merged cells, 20 wide
    // and 4 high.
    EXPECT_THAT(outline(*down, {2, 2, 2, 2}), testing::ElementsAre(IsNear({20, -4}), IsNear({40, -4}), IsNear({40, -8}),
                                                                   IsNear({20, -8}), IsNear({20, -4})));

    const OdDbTablePtr up = table(4, 4, OdDb::kBtoT);
    EXPECT_THAT(outline(*up, {1, 1, 2, 2}), testing::ElementsAre(IsNear({10, 2}), IsNear({30, 2}), IsNear({30, 6}),
                                                                 IsNear({10, 6}), IsNear({10, 2})));
}

// The table is 30 wide and 4 high, so its outline spans y from -4 to 0, or 0 to 4 when it flows
// up. A point inside is moved to the border too: (12, -1) is 1 from the top and farther from the
// other sides.
TEST_F(TableSelection, AClickOutsideComesToTheClosestPointOfTheTablesOutlineOnTheSideItFlowsTo)
{
    struct Case {
        OdDb::TableFlowDirection flow;
        OdGePoint3d point;
        OdGePoint3d closest;
        const char* story;
    };
    const Case cases[] = {
        {OdDb::kTtoB, {45, -1, 3}, {30, -1, 0}, "beside the rows, flattened"},
        {OdDb::kTtoB, {15, -9, 0}, {15, -4, 0}, "below the last row"},
        {OdDb::kTtoB, {-3, 5, 0}, {0, 0, 0}, "beyond the first corner"},
        {OdDb::kTtoB, {12, -1, 0}, {12, 0, 0}, "inside, to the nearest side"},
        {OdDb::kBtoT, {45, 1, 0}, {30, 1, 0}, "beside the rows of a table that flows up"},
        {OdDb::kBtoT, {15, 9, 0}, {15, 4, 0}, "above its last row"},
        {OdDb::kBtoT, {15, -9, 0}, {15, 0, 0}, "below its first row, at the position"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.story);
        EXPECT_THAT(closestOutlinePoint(*table(2, 3, test.flow), test.point), IsNear(test.closest));
    }
}

// The drag vector is split into its parts along the columns and along the rows, which add up to it
// again: from (1, 1) to (4, -3) gives (3, 0) and (0, -4).
TEST_F(TableSelection, SplitsADragAlongTheTablesAxes)
{
    const OdDbTablePtr cells = table(2, 2);
    DragAxes axes = dragAxes(*cells, OdGePlane::kXYPlane, {1, 1, 0}, {4, -3, 0});
    EXPECT_THAT(axes.x, IsNear({3, 0, 0}));
    EXPECT_THAT(axes.y, IsNear({0, -4, 0}));

    axes = dragAxes(*cells, OdGePlane::kXYPlane, {1, 1, 0}, {1, 5, 0});
    EXPECT_THAT(axes.x, IsNear({0, 0, 0})) << "no extent: nothing along the axis, not a unit step into the next column";
    EXPECT_THAT(axes.y, IsNear({0, 4, 0}));

    // After a quarter turn the table's x axis points along world Y, so the drag (2, 3) has 3 along
    // the columns and 2 along the rows.
    cells->setRotation(std::numbers::pi / 2);
    axes = dragAxes(*cells, OdGePlane::kXYPlane, {0, 0, 0}, {2, 3, 0});
    EXPECT_THAT(axes.x, IsNear({0, 3, 0})) << "along the turned direction";
    EXPECT_THAT(axes.y, IsNear({2, 0, 0}));
}

// A vertical drag changes only the rows and keeps columns 1 to 2 of the edited cells, and a
// horizontal one keeps rows 2 to 3. The start cell matters: ending on row 3 leaves the edited
// cells as they are if the drag began there, but coming back from row 5 it leaves only row 2, with
// backwards set.
TEST_F(TableSelection, AFillDragCoversTheCellsDraggedOverAndSaysWhichWay)
{
    const CLuCellRange edited{2, 1, 3, 2};
    struct Case {
        CLuCellRange from;
        CLuCellRange to;
        bool vertical;
        CLuCellRange range;
        bool backwards;
    };
    const Case cases[] = {
        {cell(3, 2), cell(6, 2), true, {2, 1, 6, 2}, false},       // down beyond the cells
        {cell(3, 2), cell(3, 2), true, edited, false},             // not out of the last row
        {cell(5, 2), cell(3, 2), true, {2, 1, 2, 2}, true},        // back up into the cells
        {cell(3, 2), cell(0, 2), true, {0, 1, 3, 2}, true},        // above the first row
        {cell(3, 2), {-1, -1, -1, -1}, true, {-1, 1, 3, 2}, true}, // out of the table
        {cell(3, 2), cell(3, 5), false, {2, 1, 3, 5}, false},      // to the right
        {cell(3, 2), cell(3, 0), false, {2, 0, 3, 2}, true},       // to the left
    };
    for (const Case& test : cases) {
        const FillDrag drag = fillDrag(test.from, test.to, edited, test.vertical);
        EXPECT_EQ(drag.range, test.range) << test.to.m_topRow << ", " << test.to.m_leftColumn;
        EXPECT_EQ(drag.backwards, test.backwards) << test.to.m_topRow << ", " << test.to.m_leftColumn;
        EXPECT_EQ(drag.vertical, test.vertical);
    }
    // The -1 of a drag that leaves the table is carried into the range, so isValid tells such a
    // drag from a real one.
    EXPECT_FALSE(isValid(fillDrag(cell(3, 2), {-1, -1, -1, -1}, edited, true).range));
}

} // namespace
