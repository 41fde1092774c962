/*
 * Marks single points of the drawing and paints the pick box. Two trackers draw a point that their
 * owner has set, while the polyline one reads its point from a history record in the drawing's
 * database and resets that record when it no longer applies. Marker sizes come from the snap
 * settings and are in pixels, so zooming does not change them.
 */
#include "trackers/overlays/LuPointMarkers.h"

#include "core/state/LuPLineVertexHistory.h"
#include "kernel/core/LuColor.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuOsnapPoint.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "trackers/cursor/LuCursor.h"
#include "trackers/overlays/LuMarkers.h"

namespace {

QPainter* painterOf(const CLuTrackerContext* context)
{
    return context ? context->GetPainter() : nullptr;
}

// Null when the history is absent or of another type, when it has no top record, or when that
// record equals a default-made one, which counts as no vertex.
CLuPLineVertexInfo* vertexRecordOf(const CLuDocument* document)
{
    auto* history =
        dynamic_cast<CLuPLineVertexHistory*>(document->GetDatabase()->GetHistoryStack(CLuPLineVertexHistory::kName));
    CLuPLineVertexInfo* record = history ? history->Top() : nullptr;
    return record && !(*record == CLuPLineVertexInfo()) ? record : nullptr;
}

} // namespace

unsigned CLuLastPointTracker::GetColor() const
{
    return CLuOsnapPoint::GetOsnapColor();
}

void CLuLastPointTracker::DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    QPainter* painter = painterOf(context);
    if (!painter || !m_pPoint)
        return;
    // A whole pixel that stays safe to compute with however far off the point lies.
    const OdGsDCPoint pixel = context->GetView()->WorldToScreenPoint(*m_pPoint);
    const QPointF p(pixel.x, pixel.y);
    const double s = CLuOsnapPoint::GetOsnapSize();
    const double h = s * 0.5;
    const auto whole = [](double value) { return static_cast<int>(value + 0.5); };
    painter->setPen(LuColor::unpack(GetColor()));
    // Qt counts arc angles in sixteenths of a degree, so 360 * 16 = 5760 is the full circle.
    painter->drawArc(QRectF(p.x() - s, p.y() - s, 2 * s, 2 * s), 0, 5760);
    // Each tick crosses the circle and reaches half the size inside and outside it.
    for (const int side : {-1, 1}) {
        // With size 10 and the centre at x 100, the left tick runs from 85 to 95 and crosses the
        // circle at 90.
        luDrawSegment(painter, QPoint(whole(p.x() + side * (s + h)), whole(p.y())),
                      QPoint(whole(p.x() + side * h), whole(p.y())));
        luDrawSegment(painter, QPoint(whole(p.x()), whole(p.y() + side * (s + h))),
                      QPoint(whole(p.x()), whole(p.y() + side * h)));
    }
}

void CLuVertexTracker::DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    QPainter* painter = painterOf(context);
    if (!painter || !m_pPoint)
        return;
    painter->setPen(LuColor::unpack(context->GetTrackerColor()));
    luDrawDiagonalCross(painter, context->GetView()->WorldToScreenPoint(*m_pPoint), CLuOsnapPoint::GetOsnapSize());
}

void CLuPolyLineVertexTracker::DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const
{
    if (!painterOf(context) || !hit || !hit->GetDocument())
        return;
    CLuPLineVertexInfo* record = vertexRecordOf(hit->GetDocument());
    if (!record)
        return;
    // Painting also changes state here: with OPMSTATE at 0 the record is reset instead of drawn.
    if (odGetVar(OdVar::OPMSTATE) == 0)
        record->Init(hit->GetDocument()->GetDatabase());
    else if (record->marked)
        DrawPolyLineVertexMarker(context, record->point);
}

void CLuPolyLineVertexTracker::DrawPolyLineVertexMarker(CLuTrackerContext* context, const OdGePoint3d& point) const
{
    QPainter* painter = context->GetPainter();
    painter->setPen(LuColor::unpack(context->GetTrackerColor()));
    // The size is a half side, so a snap size of 10 gives a cross 40 pixels wide, twice that of
    // CLuVertexTracker.
    luDrawDiagonalCross(painter, context->GetView()->WorldToScreenPoint(point), 2 * CLuOsnapPoint::GetOsnapSize());
}

void CLuPolyLineVertexTracker::OnMainSelectionSetChanged()
{
    if (!m_pDocument)
        return;
    if (CLuPLineVertexInfo* record = vertexRecordOf(m_pDocument))
        record->Init(m_pDocument->GetDatabase());
}

// In the model layout the cursor is claimed wherever it is; in a sheet, only inside the drawing
// area or when the context's view is not the active one. The context may be null, but the hit
// needs a document.
void CLuPickboxCursor::Update(CLuTrackerContext* context, CLuHitTestInfo* hit)
{
    const bool model = hit->GetDocument()->GetDatabase()->IsModelLayoutActive();
    if (model || hit->GetEvent().inDrawingArea || (context && !context->GetView()->IsActiveView()))
        hit->ClaimCursor();
}

void CLuPickboxCursor::DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const
{
    // Hiding the box stops only the drawing; Update still claims the cursor.
    if (m_bVisible && painterOf(context) && context->GetView()->IsActiveView())
        CLuCursor::DrawBox(hit, context, CLuCursor::GetPickboxSize(), false);
}
