/*
 * For each view, DrawTracker chooses between the sheet's icon, the model tripod and nothing, by
 * comparing the view with the document's active one. The model tripod takes its position from the
 * view's own coordinate system, and its colour from whether that system matches the active view's.
 * The render gate does the painting; without a gate or a painter nothing is drawn.
 */
#include "trackers/aids/LuTripodTracker.h"

#include "core/host/LuRenderBaseGate.h"
#include "core/prompts/LuColorPrompt.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "sdk/database/OdDbObject.h"
#include "sdk/database/layouts/OdDbAbstractViewportData.h"

#include <QColor>

namespace {

OdDbUcs ucsOf(const CLuView* view)
{
    return view->queryX<OdAbstractViewPE>()->ucs(view);
}

// Two axes fix the third, so the z axis needs no test.
bool coincide(const OdDbUcs& one, const OdDbUcs& other)
{
    return one.origin.isEqualTo(other.origin) && one.xAxis.isEqualTo(other.xAxis) && one.yAxis.isEqualTo(other.yAxis);
}

// Moves a colour away from its own extreme: (200, 100, 0) is halved to (100, 50, 0), while the
// dark (80, 40, 0) is raised to (120, 60, 0).
QRgb subdued(const QColor& color)
{
    constexpr int kMidLevel = 127;
    constexpr int kLighterPercent = 150;
    constexpr int kDarkerPercent = 200;

    const bool isDark = std::max({color.red(), color.green(), color.blue()}) < kMidLevel;
    return (isDark ? color.lighter(kLighterPercent) : color.darker(kDarkerPercent)).rgb();
}

} // namespace

void CLuTripodTracker::DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const
{
    if (!IsVisible(context))
        return;
    const CLuView* view = context->GetView();
    const CLuView* active = context->GetDocument()->GetActiveView();
    // A sheet shows its icon only while it is itself active. Once a model viewport on it is
    // active, the model views show tripods instead, so the two kinds never appear together.
    if (view->IsPaperSpaceView() && view == active)
        DrawPaperSpaceType(context, hit);
    else if (!view->IsPaperSpaceView() && !active->IsPaperSpaceView())
        DrawModelSpaceType(context, hit);
}

// The setting belongs to the viewport's database record. If the record cannot be opened or carries
// no such data, the icon stays hidden.
bool CLuTripodTracker::IsVisible(const CLuTrackerContext* context) const
{
    const OdDbObjectPtr viewport = context->GetView()->GetViewportId().openObject();
    const auto data = viewport ? viewport->queryX<OdDbAbstractViewportData>() : nullptr;
    return data && data->aids(viewport).ucsIconVisible;
}

void CLuTripodTracker::GetUCSMatrix(const CLuTrackerContext* context, OdGePoint3d& origin, OdGeVector3d& xAxis,
                                    OdGeVector3d& yAxis) const
{
    GetUCS(context, origin, xAxis, yAxis);
}

void CLuTripodTracker::DrawModelSpaceType(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    CLuRenderBaseGate* gate = GetLuRenderBaseGate();
    if (!gate || !context->GetPainter())
        return;
    // The colour is decided from the views' stored systems, not from GetUCSMatrix, so an override
    // of that method moves the tripod without changing its shade.
    const bool likeActive = coincide(ucsOf(context->GetView()), ucsOf(context->GetDocument()->GetActiveView()));
    const QRgb color = GetModelSpaceColor(context);
    OdDbUcs shown;
    GetUCSMatrix(context, shown.origin, shown.xAxis, shown.yAxis);
    gate->DrawTripod(context, shown, likeActive ? color : subdued(color));
}

void CLuTripodTracker::DrawPaperSpaceType(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    if (CLuRenderBaseGate* gate = GetLuRenderBaseGate(); gate && context->GetPainter())
        gate->DrawPaperSpaceIcon(context, GetPaperSpaceColor(context));
}

void CLuTripodTracker::GetUCS(const CLuTrackerContext* context, OdGePoint3d& origin, OdGeVector3d& xAxis,
                              OdGeVector3d& yAxis)
{
    const OdDbUcs ucs = ucsOf(context->GetView());
    origin = ucs.origin;
    xAxis = ucs.xAxis;
    yAxis = ucs.yAxis;
}

QRgb CLuTripodTracker::GetModelSpaceColor(const CLuTrackerContext* context)
{
    return toQRgb(context->GetTrackerColor());
}

QRgb CLuTripodTracker::GetPaperSpaceColor(const CLuTrackerContext*)
{
    return qRgb(0, 0, 255);
}
