/*
 * Finds table cells from points, from ranges and from the running cell editor, and clears the
 * editor's mark from a table. Points are compared where a cell has a simple outline: pointInRect
 * works on the screen, getCellIndexFromPoint in the table's own plane. Where a search finds
 * nothing, the reference parameters keep their content, so callers must set them beforehand.
 */
#include "kernel/documents/LuDocument.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/views/LuView.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/geometry/OdGeContext.h"
#include "tables/LuTableEditTracker.h"
#include "tables/LuTableSelection.h"
#include "tables/LuTableUtils.h"

#include <QPainterPath>
#include <QPolygonF>

using LuTableSelection::isValid;

namespace {

/// The extended data application under which the table editor marked its cells.
const OdString kEditorApplication = "LU_TABLE_EDITOR";

} // namespace

// Without hit information or an active view the result is the default point.
OdGePoint3d CLuTableUtils::HitTestPoint(const CLuHitTestInfo* info)
{
    CLuDocument* const document = ACTIVE_DOCUMENT();
    CLuView* const view = document ? document->GetActiveView() : nullptr;
    if (!info || !view)
        return OdGePoint3d();
    return view->ScreenToWorld(info->GetDevicePoint());
}

bool CLuTableUtils::pointInRect(OdGePoint3d point, const OdGePoint3d* corners, CLuView* view)
{
    if (!corners || !view)
        return false;
    // The corners go round as a cell gives them: upper left, upper right, lower left, lower right.
    QPolygonF outline;
    // Taking the corners as 0, 1, 2, 3 would cross the outline into a bow tie. For a unit square,
    // 0, 1, 3, 2 visits (0, 1), (1, 1), (1, 0), (0, 0). The array must hold four points.
    for (const int corner : {0, 1, 3, 2})
        outline << view->WorldToScreen(corners[corner]);
    QPainterPath path;
    path.addPolygon(outline);
    path.closeSubpath();
    return path.contains(view->WorldToScreen(point));
}

void CLuTableUtils::removeXdata(OdDbObjectId& tableId)
{
    constexpr bool kErasedToo = true;
    const OdDbTablePtr table = tableId.openAs<OdDbTable>(OdDb::kForWrite, kErasedToo);
    if (!table || !table->xData(kEditorApplication))
        return;
    // A chain with nothing but the application name removes that application's data; the data of
    // others stays.
    table->setXData(OdResBuf::newRb(OdResBuf::kDxfRegAppName, kEditorApplication));
}

bool CLuTableUtils::GetEditCells(OdDbObjectId, CLuCellRange& cells)
{
    const OdSmartPtr<CLuTableEditor> editor =
        CLuTableEditTracker::GetEditor(ACTIVE_DOCUMENT(), OdDbObjectId(), CLuCellRange(), false);
    if (!editor)
        return false;
    // The editor fills a local range, so an invalid answer does not overwrite the caller's cells.
    // The table id plays no part in the choice of editor.
    CLuCellRange edited;
    editor->GetEditCells(edited);
    if (!isValid(edited))
        return false;
    cells = edited;
    return true;
}

void CLuTableUtils::getCellIndexFromPoint(OdDbObjectId& tableId, const OdGePoint3d& point, int& row, int& column)
{
    // Reading is enough, and works on a locked layer too. Each cell is tested in the table's own plane, so that a
    // turned table finds the cell that is seen.
    const OdDbTablePtr table = tableId.openAs<OdDbTable>();
    if (!table)
        return;
    const OdGeMatrix3d toTable = table->blockTransform().inverse();
    const OdGePoint3d local = toTable * point;
    const double tolerance = OdGeContext::gTol.equalPoint();
    OdGePoint3dArray corners;
    for (int r = 0; r < table->numRows(); ++r) {
        for (int c = 0; c < table->numColumns(); ++c) {
            table->getCellExtents(r, c, false, corners);
            if (corners.empty())
                continue;
            OdGeExtents3d box;
            for (const OdGePoint3d& corner : corners)
                box.addPoint(toTable * corner);
            const bool inside = local.x >= box.minPoint().x - tolerance && local.x <= box.maxPoint().x + tolerance &&
                                local.y >= box.minPoint().y - tolerance && local.y <= box.maxPoint().y + tolerance;
            if (inside) {
                // The first match wins, row by row. With the tolerance, a point on the edge shared
                // by columns 1 and 2 falls in both and is given to column 1.
                row = r;
                column = c;
                return;
            }
        }
    }
}

// Appends to cells without clearing it. If row 0 is merged over columns 0 and 1, a range over rows
// 0 to 1 and those columns adds (0, 0), (1, 0) and (1, 1).
void CLuTableUtils::GetSelectedCells(OdSmartPtr<OdDbTable> table, CLuCellRange range, QVector<CLuCellRange>& cells)
{
    if (!table || !isValid(range))
        return;
    const int bottom = std::min(range.m_bottomRow, table->numRows() - 1);
    const int right = std::min(range.m_rightColumn, table->numColumns() - 1);
    for (int row = range.m_topRow; row <= bottom; ++row) {
        for (int column = range.m_leftColumn; column <= right; ++column) {
            OdCellRange block;
            if (!table->isMergedCell(row, column, &block)) {
                cells.append({row, column, row, column});
                continue;
            }
            // A block is known by its top left cell, which may lie outside the range. Each of its
            // cells in the range leads here, but only the first adds an entry.
            const bool listed = std::any_of(cells.begin(), cells.end(), [&](const CLuCellRange& cell) {
                return cell.m_topRow == block.topRow && cell.m_leftColumn == block.leftColumn;
            });
            if (!listed)
                cells.append({block.topRow, block.leftColumn, block.topRow, block.leftColumn});
        }
    }
}
