/*
 * Picks in the input view are stored as device pixels by Update, and DrawTracker later paints each
 * stored pixel as a cross in the active view. A stored pixel does not follow the model when the
 * view moves, so the reactor methods in the class empty the list.
 */
#include "trackers/aids/LuBlipTracker.h"

#include "core/prompts/LuColorPrompt.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "sdk/database/variables/OdVar.h"

#include <QPainter>

namespace {

/// Half the length of a blip's arms, in pixels.
constexpr int kBlipSize = 5;

} // namespace

CLuBlipTracker::CLuBlipTracker() : CLuTracker("CLuBlipTracker") {}

void CLuBlipTracker::Update(CLuTrackerContext* context, CLuHitTestInfo* hit)
{
    if (!context->IsInputView() || !hit->IsPickEvent() || !odGetVar(OdVar::BLIPMODE))
        return;
    const QPoint pixel = hit->GetDevicePoint().toPoint();
    m_blips.push_back({pixel.x(), pixel.y()});
}

void CLuBlipTracker::DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    if (!context->GetView() || !context->GetView()->IsActiveView())
        return;
    for (const OdGsDCPoint& blip : m_blips)
        DrawBlip(blip, context);
}

void CLuBlipTracker::DrawBlip(const OdGsDCPoint& point, CLuTrackerContext* context)
{
    QPainter* painter = context->GetPainter();
    if (!painter)
        return;
    // A pen of width 0 is cosmetic: one pixel wide whatever the painter's transform.
    painter->setPen(QPen(QColor(toQRgb(context->GetTrackerColor())), 0));
    // A blip at (100, 40) spans x from 95 to 105.
    painter->drawLine(point.x - kBlipSize, point.y, point.x + kBlipSize, point.y);
    painter->drawLine(point.x, point.y - kBlipSize, point.x, point.y + kBlipSize);
}
