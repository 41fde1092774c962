// What the editor shows over its table: the headers, the frames of the edited and linked cells, the cell grips and
// the rubber band of a drag, and the lock at the cursor over a cell that may not be changed.

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "sdk/database/objects/OdDbTableStyle.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/graphics/OdGsDCPoint.h"
#include "sdk/runtime/OdRxClass.h"
#include "tables/LuTableBorder.h"
#include "tables/LuTableCellBoundary.h"
#include "tables/LuTableCellGrip.h"
#include "tables/LuTableEditTracker.h"
#include "tables/LuTableEditor.h"
#include "tables/LuTableSelection.h"
#include "tables/LuTableUtils.h"
#include "trackers/tables/LuTableEditQuery.h"

#include <QPainter>

namespace {

/// The editor's settings among the preferences: a word of flags, of which one shows the auto-fill grip.
const CLuString kSettingsGroup = "table_editor";
// Read by IsDragGripsEnabled as one integer, of which only the bit below is tested here.
const CLuString kOptionFlagsKey = "option_flags";
constexpr int kFillGripFlag = 0x10;

/// A closed outline in the world, drawn as it stands.
class Outline : public OdStaticRxObject<OdGiDrawable> {
public:
    // The polyline is not closed for the caller: the fifth point has to repeat the first, or one
    // side is missing.
    explicit Outline(std::array<OdGePoint3d, 5> points) : m_points(points) {}
    bool subWorldDraw(OdGiWorldDraw* draw) const override
    {
        draw->geometry().polyline(m_points);
        return true;
    }

private:
    std::array<OdGePoint3d, 5> m_points;
};

// Rounds to the nearest pixel instead of cutting off, so 10.6 becomes 11 and not 10.
OdGsDCPoint wholePixel(const QPointF& pixel)
{
    return {qRound(pixel.x()), qRound(pixel.y())};
}

} // namespace

// Rebuilds the headers, frames and grips for the current cells, and returns in toolBarExtents the
// box of the table plus, if shown, its column letters. The table is dereferenced unchecked, so it
// must be open.
void CLuTableEditor::rebuildDrawables(const OdSmartPtr<OdDbTable>& table, OdGeExtents3d& toolBarExtents)
{
    // The cells hold all that a table draws, so its outline bounds it, without drawing every cell's text.
    toolBarExtents = OdGeExtents3d();
    for (const OdGePoint3d& corner : LuTableSelection::outline(*table, LuTableSelection::wholeTable(*table)))
        toolBarExtents.addPoint(corner);
    // Headers are reused only while the table's revision is the one they were built for; any other
    // revision builds them anew.
    const bool headersKept = m_pTableBorder && m_borderRevision == m_tableRevision;
    // Releasing the border also makes headersKept false next time, so switching the variable back
    // on builds new headers even if the revision has not moved.
    if (odGetVar(OdVar::TABLEINDICATOR) == 0) {
        m_pTableBorder.release();
    } else if (headersKept) {
        // The table is as it was: only the highlighted headers change, whatever the table's size.
        m_pTableBorder->selectCellRange(m_editCells);
        if (table->flowDirection() == OdDb::kTtoB)
            toolBarExtents.addExt(m_pTableBorder->getColumnBorderExtents());
    } else {
        m_pTableBorder = CLuTableBorder::createObject();
        m_borderRevision = m_tableRevision;
        m_pTableBorder->setBaseEntity(m_tableId);
        m_pTableBorder->setCellRange(m_editCells);
        // Above the column letters of a table that flows down, which stand over its first row.
        if (table->flowDirection() == OdDb::kTtoB)
            toolBarExtents.addExt(m_pTableBorder->getColumnBorderExtents());
    }

    // The frame size is worked out once for each table revision. Moving the selection alone reuses
    // the stored value.
    if (m_frameSize.revision != m_tableRevision)
        m_frameSize = {m_tableRevision, tableFrameSize(*table)};
    const double size = m_frameSize.size;
    const auto frameOf = [&](const CLuCellRange& range, bool linked) {
        const CLuTableCellBoundaryPtr frame = CLuTableCellBoundary::createObject();
        frame->setLinkedCellBoundary(linked);
        frame->setCellRange(range);
        frame->setExtentPoints(getCellRangeExtents(table, range));
        frame->setTableData(table->direction(), table->normal(), size);
        return frame;
    };
    // Both frames are dropped before their ranges are tested, so a range that is no longer valid
    // leaves no old frame on screen.
    m_pLinkedBoundary.release();
    const CLuCellRange linked = linkedCells();
    if (LuTableSelection::isValid(linked))
        m_pLinkedBoundary = frameOf(linked, true);
    m_pSelectionBoundary.release();
    if (LuTableSelection::isValid(m_editCells))
        m_pSelectionBoundary = frameOf(m_editCells, false);

    // Only the editor that the user works with has grips, and none on a locked layer.
    if (m_bInteractive && !IsOnLockedLayer()) {
        OdGePoint3dArray points;
        getCellGripPoints(points);
        // The position in the array decides which grip is the fill grip, so the order that
        // tableCellGripPoints gives must agree with kFillGrip. The loop only appends: grips
        // already in m_cellGrips would stay beside the new ones.
        for (int index = 0; index < points.size(); ++index)
            m_cellGrips.append(CLuTableCellGrip::createObject(points[index], index == CLuTableCellGrip::kFillGrip));
    }
    redrawShown();
}

void CLuTableEditor::redrawShown() const
{
    // Redrawing goes through the document's tracker; without one, nothing is redrawn.
    if (const CLuTableEditTracker* tracker = CLuTableEditTracker::GetTracker(m_pDocument))
        tracker->RedrawEditors();
}

bool CLuTableEditor::IsDragGripsEnabled()
{
    // The flag is its own default, so the fill grip shows when no setting is stored. A stored 0x0F
    // hides it and 0x30 shows it, as only the 0x10 bit counts.
    const int flags = GetLuSystemServices()->GetPreferences()->ReadInt(kSettingsGroup, kOptionFlagsKey, kFillGripFlag);
    return flags & kFillGripFlag;
}

void CLuTableEditor::getCellGripPoints(OdGePoint3dArray& points) const
{
    // Without a table or a valid range the array is left as it was passed in.
    if (m_tableId.isNull() || !LuTableSelection::isValid(m_editCells))
        return;
    const OdDbTablePtr table = m_tableId.openAs<OdDbTable>();
    if (!table)
        return;
    for (const OdGePoint3d& point : tableCellGripPoints(*table, m_editCells, IsDragGripsEnabled()))
        points.append(point);
}

// Tests the pointer against the grips as last built, in screen pixels. The index is written only
// on a hit, so callers must look at the result first.
bool CLuTableEditor::HitTestGrips(const CLuHitTestInfo* hit, int& index) const
{
    const CLuView* view = m_pDocument ? m_pDocument->GetActiveView() : nullptr;
    if (m_cellGrips.empty() || !hit || !view)
        return false;
    // Points are gathered in the order of m_cellGrips, so the position found is also the index of
    // the grip.
    OdGePoint3dArray points;
    for (const CLuTableCellGripPtr& grip : m_cellGrips)
        points.append(grip->m_point);
    const int found = tableCellGripAt(points, wholePixel(hit->GetDevicePoint()), *view);
    if (found < 0)
        return false;
    index = found;
    return true;
}

bool CLuTableEditor::isClickedOnGrip(CLuHitTestInfo* hit) const
{
    int index = -1;
    return HitTestGrips(hit, index);
}

double CLuTableEditor::squared_distance(const OdGsDCPoint& a, const OdGsDCPoint& b)
{
    return squaredPixelDistance(a, b);
}

bool CLuTableEditor::GetHoverCellGripPoint(OdGePoint3d& point) const
{
    // The first hovered grip wins; with none, the point stays untouched.
    for (const CLuTableCellGripPtr& grip : m_cellGrips) {
        if (grip->m_bHover) {
            point = grip->m_point;
            return true;
        }
    }
    return false;
}

void CLuTableEditor::Draw(CLuTrackerContext* ctx, bool bRubberBandOnly)
{
    if (!ctx)
        return;
    // While a cell's text is edited the selection frame and the grips are hidden, but the headers
    // and the linked frame stay. With bRubberBandOnly all of these are skipped and only the band
    // can be drawn.
    if (!bRubberBandOnly) {
        if (m_pTableBorder)
            ctx->DrawObject(m_pTableBorder.get());
        if (m_pLinkedBoundary)
            ctx->DrawObject(m_pLinkedBoundary.get());
        if (!m_bContentEditMode && LuTableSelection::isValid(m_editCells)) {
            if (m_pSelectionBoundary)
                ctx->DrawObject(m_pSelectionBoundary.get());
            for (const CLuTableCellGripPtr& grip : m_cellGrips)
                ctx->DrawObject(grip.get());
        }
    }
    const CLuView* view = m_pDocument ? m_pDocument->GetActiveView() : nullptr;
    if (!m_bRectSelecting || !view)
        return;
    // The band is the rectangle of the two points on the screen, laid on the working plane.
    const QRectF pixels =
        QRectF(view->WorldToScreen(m_rectStartPoint), view->WorldToScreen(m_rectEndPoint)).normalized();
    const OdGePlane plane = m_pDocument->GetDatabase()->GetWorkingPlane();
    std::array<OdGePoint3d, 5> corners;
    // The corners go round the rectangle, so the outline does not cross itself. A drag from pixel
    // (50, 40) to (10, 20) is normalized first and starts here at (10, 20).
    const QPointF round[] = {pixels.topLeft(), pixels.topRight(), pixels.bottomRight(), pixels.bottomLeft()};
    // A corner for which the view finds no point on the working plane falls back to the view's
    // plain screen to world conversion.
    for (int corner = 0; corner < 4; ++corner)
        corners[corner] = view->ScreenToPlane(round[corner], plane).value_or(view->ScreenToWorld(round[corner]));
    corners[4] = corners[0];
    const Outline band(corners);
    ctx->DrawObject(&band);
}

void CLuTableEditor::DrawCursorIcon(CLuTrackerContext* ctx, const CLuHitTestInfo* hit)
{
    QPainter* painter = ctx ? ctx->GetPainter() : nullptr;
    if (m_bContentEditMode || !LuTableSelection::isValid(m_editCells) || !painter || !hit)
        return;
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    const OdGePoint3d point = CLuTableUtils::HitTestPoint(hit);
    OdDbObjectIdArray tables;
    // Every table found under the pointer is looked at, not just the edited one, so a lock also
    // shows over cells of other tables.
    SelectTablesByPoint(ACTIVE_DOCUMENT(), point, tables);
    for (const OdDbObjectId id : tables) {
        const OdDbTablePtr table = id.openAs<OdDbTable>();
        if (!table)
            continue;
        CLuCellRange cell;
        if (!SelectCellsByPoint(ACTIVE_DOCUMENT(), point, table, cell))
            continue;
        // Over a merged block, the state of its first cell counts.
        OdCellRange block;
        // With a block over rows 2 to 4 and columns 1 to 3 and the pointer on cell (3, 2), the
        // range grows to start at (2, 1), and that cell's state is read below.
        if (table->isMergedCell(cell.m_topRow, cell.m_leftColumn, &block))
            cell = LuTableSelection::unite(cell, {block.topRow, block.leftColumn, block.bottomRow, block.rightColumn});
        const int state = table->cellState(cell.m_topRow, cell.m_leftColumn);
        const QPointF at = hit->GetDevicePoint();
        // A format lock takes precedence when a cell has both locks. A cell that is linked gets
        // the content lock icon even without a content lock of its own.
        if (state & OdDb::kCellStateFormatLocked)
            painter->drawImage(at, m_formatLockedIcon);
        else if (state & (OdDb::kCellStateContentLocked | OdDb::kCellStateLinked))
            painter->drawImage(at, m_contentLockedIcon);
    }
}

// Gives code that holds no editor the hovered grip of the document's table edit. It returns false,
// with the point unchanged, when there is no editor or no grip is hovered.
bool GetHoveredTableGripPoint(CLuDocument* document, OdGePoint3d& point)
{
    const OdSmartPtr<CLuTableEditor> editor = CLuTableEditTracker::GetEditor(document, {}, CLuCellRange(), false);
    return editor && editor->GetHoverCellGripPoint(point);
}
