/*
 * Draws the frame of a running selection, previews what it would catch, and works out from button,
 * distance and time whether a press was a pick, a dragged box or a lasso. While a gesture setting
 * is on, updates in the input view go through FollowGesture, which passes mouse events to Release
 * or Drag. When Release settles the gesture, it marks the tracker finished and sends the cursor
 * point to the waiting request. After that NeedCustomSelection tells whether DoCustomSelection has
 * to select by pick or lasso, and further updates do no more than keep a lasso's prompt hidden.
 */
#include "trackers/selection/LuFrameTracker.h"

#include "kernel/core/LuClock.h"
#include "kernel/core/LuColor.h"
#include "kernel/documents/LuCommandLine.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/selection/LuSelectionSets.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuClip.h"
#include "kernel/views/LuView.h"
#include "trackers/LuDrawLines.h"
#include "trackers/cursor/LuBigCrossCursor.h"
#include "trackers/cursor/LuCursor.h"
#include "trackers/cursor/LuCursorPrompt.h"

namespace {

using Shape = LuSelectionShape;

enum PickAuto { kProbesPick = 0x2, kAllowsLasso = 0x4 };
enum PickDrag { kDragOnly = 1, kDragEitherWay = 2 };
enum SelectionPreview { kPreviewWhileIdle = 0x1, kPreviewInCommands = 0x2 };

constexpr int kClickPixels = 3;
constexpr int kClickMilliseconds = 200;
constexpr int kLassoStepPixels = 2;

/// A lasso that sets off to the right is a window.
Shape GetLassoType(OdGePoint3dArray path, const OdGePoint3d& cursor, const CLuView& view)
{
    // The path is a copy, so adding the cursor leaves the caller's points alone.
    path.append(cursor);
    const int start = view.WorldToScreenPoint(path.first()).x;
    int firstStep = 0;
    for (const OdGePoint3d& point : std::as_const(path)) {
        const int step = view.WorldToScreenPoint(point).x - start;
        // The first step beyond 3 pixels decides; until one comes, the first nonzero step stands
        // in. Offsets 0, 2, -1, -5 keep 2 past the -1 and end with -5, a crossing. Offsets 0, 2,
        // -1 alone give 2, a window, and a path with no sideways move gives a crossing.
        if (std::abs(step) > kClickPixels || firstStep == 0)
            firstStep = step;
        if (std::abs(step) > kClickPixels)
            break;
    }
    return firstStep > 0 ? Shape::WindowPolygon : Shape::CrossingPolygon;
}

Shape nextLasso(Shape lasso)
{
    return lasso == Shape::CrossingPolygon ? Shape::WindowPolygon
           : lasso == Shape::WindowPolygon ? Shape::Fence
                                           : Shape::CrossingPolygon;
}

QColor colorOfIndex(int index)
{
    OdCmColor color;
    color.setColorIndex(index);
    return QColor(color.red(), color.green(), color.blue());
}

} // namespace

CLuFrameTracker::CLuFrameTracker(CLuSelectionSet* set, const OdResBuf* filter, const OdGePoint3d& point,
                                 bool useSettings)
    : CLuFrameTracker(set, filter, eRectangle, eByDirection, {point}, useSettings)
{}

CLuFrameTracker::CLuFrameTracker(CLuSelectionSet* set, const OdResBuf* filter, _FrameMode mode, _ColorMode color,
                                 const OdGePoint3dArray& points, bool useSettings)
    : CLuTracker("CLuFrameTracker"), m_pSelectionSet(set), m_pFilter(filter), m_eFrameMode(mode), m_eColorMode(color),
      m_aPoints(points), m_ptStart(points.empty() ? OdGePoint3d() : points.first())
{
    if (!useSettings)
        return;
    m_bLassoAllowed = odGetVar(OdVar::PICKAUTO) & kAllowsLasso;
    m_bProbePick = odGetVar(OdVar::PICKAUTO) & kProbesPick;
    // The lasso takes precedence over the dragged box: with PICKAUTO 4 and PICKDRAG 2 only the
    // lasso is allowed.
    m_bDragsBox = !m_bLassoAllowed && odGetVar(OdVar::PICKDRAG) == kDragEitherWay;
    m_bDragMode1 = odGetVar(OdVar::PICKDRAG) == kDragOnly;
    if (m_bLassoAllowed || m_bProbePick)
        ClearQInputPrompt(GetDocument(), true);
}

CLuFrameTracker::~CLuFrameTracker()
{
    const CLuDocument* document = GetDocument();
    if (!document)
        return;
    document->GetCommandLine()->SetIgnoreWhiteSpace(false);
    document->GetSelectionSets()->GetPreview()->Clear();
    if (CLuCursorPrompt* prompt = CLuCursorPrompt::Of(document)) {
        prompt->setHideTrackerWithInCommand(false);
        prompt->setControlsVisibility(false);
    }
}

CLuDocument* CLuFrameTracker::GetDocument() const
{
    return m_pSelectionSet ? m_pSelectionSet->GetDocument() : ACTIVE_DOCUMENT();
}

void CLuFrameTracker::HidePrompt(const CLuDocument* document) const
{
    if (CLuCursorPrompt* prompt = CLuCursorPrompt::Of(document)) {
        prompt->updatePrompt({});
        prompt->setHideTrackerWithInCommand(true);
    }
}

void CLuFrameTracker::ClearQInputPrompt(const CLuDocument* document, bool save)
{
    if (CLuCursorPrompt* prompt = CLuCursorPrompt::Of(document); prompt && save)
        prompt->getPromptString(m_strSavedPrompt);
    HidePrompt(document);
}

void CLuFrameTracker::RestoreQInputPrompt(CLuTrackerContext& context, CLuHitTestInfo& hit) const
{
    if (CLuCursorPrompt* prompt = CLuCursorPrompt::Of(context.GetDocument())) {
        prompt->updatePrompt(m_strSavedPrompt);
        prompt->setHideTrackerWithInCommand(false);
        prompt->Update(&context, &hit);
    }
}

const OdGePoint3d& CLuFrameTracker::GetPressPoint() const
{
    return !m_aPoints.empty() ? m_aPoints.first() : !m_aLassoPoints.empty() ? m_aLassoPoints.first() : m_ptStart;
}

bool CLuFrameTracker::HasMoved(const OdGePoint3d& cursor) const
{
    // The threshold is in world units: at 0.5 units a pixel the cursor must be more than 1.5 units
    // away.
    return cursor.distanceTo(GetPressPoint()) > kClickPixels * m_dPixelSize;
}

bool CLuFrameTracker::IsDrag(const OdGePoint3d& cursor) const
{
    // Both tests must pass, so a quick flick of 50 pixels released after 150 ms still counts as a
    // click.
    return HasMoved(cursor) && luGetTickCount() > m_nPressTime + kClickMilliseconds;
}

Shape CLuFrameTracker::FrameShape() const
{
    if (m_eFrameMode == eRectangle)
        return m_eColorMode == eWindow ? Shape::Window : m_eColorMode == eCrossing ? Shape::Crossing : Shape::Box;
    // A polygon with eByDirection comes out as a window polygon; the rectangle in that mode stays
    // a Box, whose look DrawTracker derives from the direction.
    return m_eFrameMode == eFence      ? Shape::Fence
           : m_eColorMode == eCrossing ? Shape::CrossingPolygon
                                       : Shape::WindowPolygon;
}

void CLuFrameTracker::Update(CLuTrackerContext* context, CLuHitTestInfo* hit)
{
    if (m_bDisabled)
        return;
    // This comes before the finished test, so the prompt stays hidden also after the lasso has
    // been released.
    if (m_lasso)
        HidePrompt(context->GetDocument());
    if (m_bFinished)
        return;
    if (context->IsInputView() && (m_bDragsBox || m_bLassoAllowed || m_bProbePick))
        FollowGesture(*context, *hit);
    if (m_bFinished)
        return;
    if (context->IsInputView() && context->GetInputPointManager()->HasCursorPoint())
        Preview(*context, *hit);
    if (ShowsOwnCursor())
        luClaimCursor(context, hit);
}

void CLuFrameTracker::FollowGesture(CLuTrackerContext& context, CLuHitTestInfo& hit)
{
    const OdGePoint3d cursor = context.GetInputPointManager()->GetCursorPoint();
    // A zero pixel size marks the first update. The press time is counted from here and not from
    // construction, and a pending lasso starts its path at the first frame point.
    if (m_dPixelSize == 0) {
        m_dPixelSize = context.GetView()->GetPixelSize(cursor);
        m_nPressTime = luGetTickCount();
        if (IsLassoPending())
            m_aLassoPoints.append(m_aPoints.first());
    }

    const bool down = hit.IsButtonDown(Qt::LeftButton);
    // While the button is believed held, any event that finds it up counts as its release, not
    // only a mouse event.
    if (!down && (hit.IsMouseEvent() || m_bButtonHeld))
        Release(context, hit, cursor);
    else if (hit.IsMouseEvent())
        Drag(context, hit, cursor);

    const bool drawsPath = !m_bFinished && (IsLassoPending() || m_lasso) && !m_aLassoPoints.empty();
    if (drawsPath && cursor.distanceTo(m_aLassoPoints.last()) > kLassoStepPixels * m_dPixelSize)
        m_aLassoPoints.append(cursor);
    if (m_lasso && hit.IsKeyPressed() && hit.GetKey() == Qt::Key_Space) {
        SetLasso(nextLasso(*m_lasso), context.GetDocument());
        hit.Accept();
    }
}

void CLuFrameTracker::Probe(const CLuTrackerContext& context)
{
    // The trial runs on a temporary set with the same filters, so the real set keeps its contents.
    CLuSelectionSet probe(context.GetDocument());
    if (m_pSelectionSet)
        probe.CopyFilters(*m_pSelectionSet);
    m_bSettled = probe.SelectAtPoint(GetPressPoint(), context.GetView(), m_pFilter).found > 0;
    m_bProbePick = m_bProbePick && m_bSettled;
}

void CLuFrameTracker::Release(CLuTrackerContext& context, CLuHitTestInfo& hit, const OdGePoint3d& cursor)
{
    const bool mayPick = (m_bButtonHeld && m_bDragsBox) || m_bLassoForced || m_bProbePick;
    if (!m_lasso && !m_bSettled && mayPick && !HasMoved(cursor)) {
        // Probe clears m_bProbePick on a miss, so the old value is kept to know whether the prompt
        // has to come back.
        const bool probing = m_bProbePick;
        Probe(context);
        m_bPicked = m_bSettled;
        if (probing && !m_bSettled)
            RestoreQInputPrompt(context, hit);
    }
    if (m_bLassoForced && !m_bPicked)
        m_lasso = GetLassoType(m_aLassoPoints, cursor, *context.GetView());

    const bool dragged = m_bButtonHeld && (m_bLassoAllowed || m_bDragsBox) && IsDrag(cursor);
    // After a small or quick move an entity under the press still ends the gesture, but m_bPicked
    // stays false, so NeedCustomSelection does not claim it.
    if (m_bProbePick && !m_lasso && !m_bSettled && !dragged)
        Probe(context);

    if (m_lasso || m_bSettled || dragged) {
        HidePrompt(context.GetDocument());
        // Set before the point is sent, so NeedCustomSelection already gives its final answer to
        // whatever runs during that call.
        m_bFinished = true;
        GetLuSystemServices()->RunCommandTyped(OdResBuf::newRb(OdResBuf::kRtPoint3d, cursor));
        return;
    }
    // A click window: the frame follows the cursor until the request gets its second point.
    if (m_bDragMode1)
        HidePrompt(context.GetDocument());
    if (m_bButtonHeld) {
        // IsLassoPending needs m_bButtonHeld, so it is asked before the flag is cleared. Nothing
        // sets the flag again, so Drag can start no lasso after this release.
        if (!m_bDragMode1 && IsLassoPending())
            RestoreQInputPrompt(context, hit);
        m_bButtonHeld = false;
        m_aLassoPoints.clear();
    }
}

void CLuFrameTracker::Drag(CLuTrackerContext& context, CLuHitTestInfo& hit, const OdGePoint3d& cursor)
{
    const bool forcedStart = m_bLassoForced && cursor.distanceTo(GetPressPoint()) > m_dPixelSize;
    if (IsLassoPending() && (IsDrag(cursor) || forcedStart)) {
        // A rectangle takes the lasso kind from the direction even with a fixed colour mode; a
        // fence or a polygon with a fixed colour mode keeps its own shape.
        const bool byDirection =
            m_eFrameMode == eRectangle || (m_eFrameMode == ePolygon && m_eColorMode == eByDirection);
        // Space is to cycle the lasso from here on, so the command line is told to ignore white
        // space until the destructor switches that off.
        context.GetDocument()->GetCommandLine()->SetIgnoreWhiteSpace(true);
        SetLasso(byDirection ? GetLassoType(m_aLassoPoints, cursor, *context.GetView()) : FrameShape(),
                 context.GetDocument());
        m_bProbePick = false;
    } else if (m_bButtonHeld && m_bDragsBox && !m_bSettled && IsDrag(cursor)) {
        // Settling now means that the release ends the box even if the cursor has come back to the
        // press point, where it would otherwise be tried as a pick.
        m_bSettled = true;
        if (std::exchange(m_bProbePick, false))
            RestoreQInputPrompt(context, hit);
    } else if (m_bProbePick && !m_bDragStarted && IsDrag(cursor)) {
        // The flag lets this run once and brings up the frame's own cursor. Probing stays on, so
        // Release still looks for an entity under the press.
        m_bDragStarted = true;
        RestoreQInputPrompt(context, hit);
    }
}

void CLuFrameTracker::SetLasso(Shape lasso, CLuDocument* document)
{
    m_lasso = lasso;
    const QString kind = lasso == Shape::CrossingPolygon ? tr("Crossing Lasso")
                         : lasso == Shape::WindowPolygon ? tr("Window Lasso")
                                                         : tr("Fence Lasso");
    document->GetCommandLine()->WriteLine(kind + ": " + tr("Press Spacebar to cycle options"));
    HidePrompt(document);
}

void CLuFrameTracker::Preview(const CLuTrackerContext& context, const CLuHitTestInfo& hit) const
{
    // With the value 2 nothing is previewed while idle, since 2 & 1 is 0, but a running command
    // gets its preview.
    if (!(odGetVar(OdVar::SELECTIONPREVIEW) & (hit.IsCommandActive() ? kPreviewInCommands : kPreviewWhileIdle)))
        return;
    CLuSelectionSet* preview = context.GetDocument()->GetSelectionSets()->GetPreview();
    preview->Clear();
    if (m_pSelectionSet)
        preview->CopyFilters(*m_pSelectionSet);

    OdGePoint3dArray points = m_lasso                      ? m_aLassoPoints
                              : m_eFrameMode == eRectangle ? OdGePoint3dArray{m_ptStart}
                                                           : m_aPoints;
    // The lasso path already follows the cursor through FollowGesture; the other shapes still lack
    // their last point.
    if (!m_lasso)
        points.append(context.GetInputPointManager()->GetCursorPoint());
    preview->SelectByShape(m_lasso.value_or(FrameShape()), points, context.GetView(), m_pFilter);
}

bool CLuFrameTracker::DoCustomSelection(CLuView* view, OdGePoint3dArray* points, bool* found) const
{
    // On false both results are left untouched and nothing has been selected.
    if (!NeedCustomSelection() || !m_pSelectionSet)
        return false;
    const CLuSelectionSet::Outcome outcome =
        m_lasso ? m_pSelectionSet->SelectByShape(*m_lasso, m_aLassoPoints, view, m_pFilter)
                : m_pSelectionSet->SelectAtPoint(GetPressPoint(), view, m_pFilter);
    if (points)
        points->append(m_lasso ? m_aLassoPoints : OdGePoint3dArray{GetPressPoint()});
    if (found)
        *found = outcome.found > 0;
    return true;
}

void CLuFrameTracker::DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const
{
    if (!context || !context->IsInputView() || !context->GetInputPointManager()->HasCursorPoint())
        return;
    const CLuView* view = context->GetView();
    const QPointF start = view->WorldToScreen(m_ptStart);
    const QPointF cursor = view->WorldToScreen(context->GetInputPointManager()->GetCursorPoint());
    const Shape shape = m_lasso.value_or(FrameShape());
    const bool fence = shape == Shape::Fence;

    QPolygonF outline = QRectF(start, cursor);
    if (m_lasso || m_eFrameMode != eRectangle) {
        outline.clear();
        for (const OdGePoint3d& point : m_lasso ? m_aLassoPoints : m_aPoints)
            outline << view->WorldToScreen(point);
        outline << cursor;
        // Closing repeats the first point: two frame points and the cursor make three edges, while
        // a fence stays open with two.
        if (!fence)
            outline << QPointF(outline.first());
    }

    // A box is a window while the cursor is level with or right of its start on the screen, and a
    // crossing when it is to the left.
    const bool window =
        shape == Shape::Window || shape == Shape::WindowPolygon || (shape == Shape::Box && start.x() <= cursor.x());
    QColor color = fence ? LuColor::unpack(context->GetTrackerColor())
                         : colorOfIndex(odGetVar(window ? OdVar::WINDOWAREACOLOR : OdVar::CROSSINGAREACOLOR));
    QPainter* painter = context->GetPainter();
    painter->setPen(QPen(color, 1, window ? Qt::SolidLine : Qt::DashLine));
    for (int index = 1; index < outline.size(); ++index) {
        if (QLineF edge; CLuClip::GetClippedLine(outline[index - 1], outline[index], view, edge))
            luDrawLines(painter, &edge, 1);
    }

    if (!fence && odGetVar(OdVar::SELECTIONAREA)) {
        // The opacity is a percentage: 25 becomes alpha 63, and 150 is clamped to 100 and becomes
        // 255.
        color.setAlpha(std::clamp(odGetVar(OdVar::SELECTIONAREAOPACITY), 0, 100) * 255 / 100);
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        painter->drawPolygon(outline, Qt::OddEvenFill);
    }
    if (ShowsOwnCursor())
        (window ? CLuCursor::DrawDWGRectCircleIn : CLuCursor::DrawDWGRectCircleCross)(hit, context);
}
