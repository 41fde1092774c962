// Which cells a click, a drag over the cells or the headers, or an auto-fill drag selects.

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/views/LuView.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "tables/LuTableBorder.h"
#include "tables/LuTableEditor.h"
#include "tables/LuTableSelection.h"
#include "tables/LuTableUtils.h"

#include <QApplication>
#include <QWidget>

using namespace LuTableSelection;

namespace {

/// The host's command that drags a cell grip, from the grip's point.
const wchar_t* const kGripCommand = L"._TABLEGRIP";

OdGePlane workingPlaneOf(const CLuDocument* document)
{
    return document && document->GetDatabase() ? document->GetDatabase()->GetWorkingPlane() : OdGePlane::kXYPlane;
}

/// The corners of a header's outline, which go round it, in the order of a cell's: upper left, upper right, lower
/// left, lower right.
std::array<OdGePoint3d, 4> asCellCorners(const CLuTableBorderCell::Outline& outline)
{
    return {outline[0], outline[1], outline[3], outline[2]};
}

} // namespace

CLuTableEditor::HitType CLuTableEditor::HitTest(const OdGePoint3d& point, TableHitTestInfo& info)
{
    CLuCellRange cell;
    if (SelectCellsByPoint(m_pDocument, point, m_tableId.openAs<OdDbTable>(), cell)) {
        info.m_hitType = kHitCell;
        info.m_row = cell.m_topRow;
        info.m_column = cell.m_leftColumn;
        return kHitCell;
    }
    CLuView* const view = m_pDocument ? m_pDocument->GetActiveView() : nullptr;
    if (!m_pTableBorder || !view)
        return kHitNothing;
    const auto hits = [&](const CLuTableBorderCellPtr& header) {
        return CLuTableUtils::pointInRect(point, asCellCorners(header->rect()).data(), view);
    };
    const OdArray<CLuTableBorderCellPtr>& rows = m_pTableBorder->rowCells();
    for (int row = 0; row < rows.size(); ++row) {
        if (hits(rows[row])) {
            info.m_hitType = kHitRowHeader;
            info.m_row = row;
            return kHitRowHeader;
        }
    }
    const OdArray<CLuTableBorderCellPtr>& columns = m_pTableBorder->columnCells();
    for (int column = 0; column < columns.size(); ++column) {
        if (!hits(columns[column]))
            continue;
        if (column == 0) {
            info.m_hitType = kHitTableCorner;
            return kHitTableCorner;
        }
        info.m_hitType = kHitColumnHeader;
        info.m_column = column - 1;
        return kHitColumnHeader;
    }
    return kHitNothing;
}

void CLuTableEditor::SelectByRowOrColumn(int index, bool isRow, CLuCellRange& range)
{
    const OdDbTablePtr table = m_tableId.openAs<OdDbTable>();
    // An index that the table does not have, as from a click that found no header, selects nothing.
    if (!table || index < 0 || index >= (isRow ? table->numRows() : table->numColumns()))
        return;
    range = rowOrColumn(*table, index, isRow);
}

CLuCellRange CLuTableEditor::joinedToEditCells(const CLuCellRange& part, bool extend) const
{
    return extend && isValid(m_editCells) ? unite(m_editCells, part) : part;
}

bool CLuTableEditor::Select(HitType type, OdGePoint3d* points, bool extend, CLuCellRange& range)
{
    const OdDbTablePtr table = m_tableId.openAs<OdDbTable>();
    if (!table)
        return true;
    CLuCellRange pressed;
    CLuCellRange released;
    // A drag out of the table ends on its outline.
    if (SelectCellsByPoint(m_pDocument, points[0], table, pressed) &&
        !SelectCellsByPoint(m_pDocument, points[1], table, released))
        points[1] = GetRangeOnClickingOutside(points[1]);

    if (points[0].isEqualTo(points[1])) {
        TableHitTestInfo hit;
        HitTest(points[0], hit);
        CLuCellRange part;
        switch (type) {
        case kHitRowHeader:
        case kHitColumnHeader:
            SelectByRowOrColumn(type == kHitRowHeader ? hit.m_row : hit.m_column, type == kHitRowHeader, part);
            break;
        case kHitCell:
            part = {hit.m_row, hit.m_column, hit.m_row, hit.m_column};
            break;
        case kHitTableCorner:
            range = wholeTable(*table);
            normalizeCellRange(range);
            return true;
        default:
            return true;
        }
        if (isValid(part))
            range = joinedToEditCells(part, extend);
        normalizeCellRange(range);
        return true;
    }

    if (type == kHitFillDrag)
        return finishFillDrag(points[0], points[1], range);
    // The rectangle's four corners along the table's axes, each adding what lies under it.
    const DragAxes axes = dragAxes(*table, workingPlaneOf(m_pDocument), points[0], points[1]);
    for (const OdGePoint3d& corner : {points[0], points[0] + axes.y, points[1], points[0] + axes.x})
        AddCellRange(range, corner, extend);
    return true;
}

void CLuTableEditor::AddCellRange(CLuCellRange& range, OdGePoint3d point, bool extend)
{
    TableHitTestInfo hit;
    CLuCellRange part;
    switch (HitTest(point, hit)) {
    case kHitRowHeader:
        SelectByRowOrColumn(hit.m_row, true, part);
        break;
    case kHitColumnHeader:
        SelectByRowOrColumn(hit.m_column, false, part);
        break;
    case kHitCell:
        part = {hit.m_row, hit.m_column, hit.m_row, hit.m_column};
        break;
    case kHitTableCorner:
        if (const OdDbTablePtr table = m_tableId.openAs<OdDbTable>())
            range = wholeTable(*table);
        return;
    default:
        return;
    }
    part = joinedToEditCells(part, extend);
    range = isValid(range) ? unite(range, part) : part;
    normalizeCellRange(range);
}

OdGePoint3d CLuTableEditor::GetRangeOnClickingOutside(OdGePoint3d point)
{
    const OdDbTablePtr table = m_tableId.openAs<OdDbTable>();
    return table ? closestOutlinePoint(*table, point) : point;
}

bool CLuTableEditor::getDraggingCellRangeFromPoints(OdGePoint3d from, OdGePoint3d to, CLuCellRange& range)
{
    const OdDbTablePtr table = m_tableId.openAs<OdDbTable>();
    if (!table)
        return true;
    CLuCellRange start;
    CLuCellRange end;
    SelectCellsByPoint(m_pDocument, from, table, start);
    SelectCellsByPoint(m_pDocument, to, table, end);
    const DragAxes axes = dragAxes(*table, workingPlaneOf(m_pDocument), from, to);
    // A wide cell's middle lies further across from the fill grip than down: the cell the drag ends in tells the way.
    const CLuCellRange& seeds = isValid(m_sequenceSourceCells) ? m_sequenceSourceCells : m_editCells;
    const FillDrag drag =
        fillDrag(start, end, m_editCells, fillRunsDown(end, seeds, axes.x.length() < axes.y.length()));
    if (drag.vertical)
        m_dragDirection = drag.backwards ? kDragUp : kDragDown;
    else
        m_dragDirection = drag.backwards ? kDragLeft : kDragRight;
    normalizeCellRange(m_editCells);
    // Out of the table the cells stay as they are, and only the direction follows the cursor.
    if (isValid(drag.range)) {
        m_editCells = drag.range;
        normalizeCellRange(m_editCells);
    }
    range = drag.range;
    return true;
}

bool CLuTableEditor::finishFillDrag(const OdGePoint3d& press, const OdGePoint3d& release, CLuCellRange& range)
{
    getDraggingCellRangeFromPoints(press, release, range);
    range = m_editCells;
    if (IsDragGripsEnabled()) {
        // The editor is rebuilt once, by its caller, not for every cell filled.
        const bool busy = std::exchange(m_bBusy, true);
        populateCellSequence(range);
        m_bBusy = busy;
    }
    // A further drag goes on from the filled cells.
    m_sequenceSourceCells = range;
    m_bSequenceDragging = false;
    return true;
}

std::optional<bool> CLuTableEditor::filterLeftButton(CLuHitTestInfo* hit)
{
    const CLuHitTestInfo::Event& event = hit->GetEvent();
    if (hit->WasPressed(Qt::LeftButton)) {
        int grip = -1;
        if (HitTestGrips(hit, grip)) {
            m_cellGrips[grip]->m_bHover = false;
            m_cellGrips[grip]->m_bHot = true;
            redrawShown();
            // A grip lies on a cell's edge, where a double click edits the cell: the drag waits for the mouse to
            // move, with the button held or after the click.
            m_pressedGrip = PressedGrip{grip, event.pixel};
            return true;
        }
        letGoOfPressedGrip();
        const OdGePoint3d point = CLuTableUtils::HitTestPoint(hit);
        TableHitTestInfo info;
        const HitType under = HitTest(point, info);
        if (under == kHitNothing)
            return false;
        // A rubber band that runs already goes on as it was.
        if (!m_bRectSelecting) {
            m_rectStartPoint = m_rectEndPoint = point;
            m_rectStartHitType = under;
            m_bRectSelecting = true;
            redrawShown();
        }
        return true;
    }
    if (event.type == CLuHitTestInfo::Type::Move && m_pressedGrip) {
        if ((event.pixel - m_pressedGrip->pixel).manhattanLength() >= QApplication::startDragDistance()) {
            const int grip = std::exchange(m_pressedGrip, std::nullopt)->index;
            if (grip < m_cellGrips.size()) {
                const OdGePoint3d at = m_cellGrips[grip]->m_point;
                GetLuSystemServices()->RunCommandTyped(nullptr, OdResBuf::kRtString, kGripCommand, OdResBuf::kRtPoint3d,
                                                       &at, OdResBuf::kRtNone);
            }
        }
        return true;
    }
    if (event.type == CLuHitTestInfo::Type::Move) {
        bool changed = m_bRectSelecting;
        if (m_bRectSelecting) {
            if (hit->IsButtonDown(Qt::LeftButton))
                m_rectEndPoint = CLuTableUtils::HitTestPoint(hit);
            else
                m_bRectSelecting = false;
        }
        if (!m_bTableGripCommand) {
            int hovered = -1;
            HitTestGrips(hit, hovered);
            for (int index = 0; index < m_cellGrips.size(); ++index) {
                CLuTableCellGrip& grip = *m_cellGrips[index];
                changed = changed || grip.m_bHot || grip.m_bHover != (index == hovered);
                grip.m_bHover = index == hovered;
                grip.m_bHot = false;
            }
        }
        if (changed)
            redrawShown();
        return false;
    }
    if (hit->WasReleased(Qt::LeftButton)) {
        // The grip stays taken: the drag follows the mouse once it moves on.
        if (m_pressedGrip)
            return true;
        if (!m_bRectSelecting)
            return false;
        m_rectEndPoint = CLuTableUtils::HitTestPoint(hit);
        m_bRectSelecting = false;
        redrawShown();
        OdGePoint3d points[] = {m_rectStartPoint, m_rectEndPoint};
        CLuCellRange range;
        Select(m_rectStartHitType, points, hit->IsShiftKeyDown(), range);
        SetEditCells(range);
        if (QWidget* keys = keyInputWidget())
            keys->setFocus(Qt::TabFocusReason);
        m_sequenceSourceCells = range;
        return false;
    }
    return std::nullopt;
}

void CLuTableEditor::letGoOfPressedGrip()
{
    if (!m_pressedGrip)
        return;
    if (m_pressedGrip->index < m_cellGrips.size())
        m_cellGrips[m_pressedGrip->index]->m_bHot = false;
    m_pressedGrip.reset();
    redrawShown();
}

bool CLuTableEditor::UpdateRange(CLuCellRange& range, int top, int left, int bottom, int right)
{
    return grow(range, {top, left, bottom, right});
}
