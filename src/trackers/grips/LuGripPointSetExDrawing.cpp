// The two layers of grips: all of them warm, drawn when grips are rebuilt, and above them those that are not warm.

#include "annotation/LuObjectAnnotationContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "trackers/grips/LuGripPointSetEx.h"

namespace {

/// How the view decorates a grip, and a group's border.
constexpr auto kGripDecoration = CLuViewDrawInfo::kPlain;

} // namespace

void CLuGripPointSetEx::DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    DrawGrips(context, true);
    m_enabledWhenLastDrawn = IsEnabled();
}

void CLuGripPointSetEx::DrawGrips(CLuTrackerContext* context, bool all) const
{
    if (!IsEnabled() || !context->GetView())
        return;
    const bool wasDrawing = std::exchange(m_drawing, true);
    if (!m_upToDate) {
        // Drawing is the first use of grips after a change: build them now.
        auto* self = const_cast<CLuGripPointSetEx*>(this);
        self->AttachReactors();
        if (!m_upToDate) {
            self->UpdateVariables();
            self->UpdateAllGrips(true);
        }
    }

    const CLuView* view = context->GetView();
    const bool active = view->IsActiveView();
    const bool model = !view->IsPaperSpaceView();
    CLuGripPointExArray deferred;
    const auto drawEntity = [&](const OdDbObjectId& id, const EntityData& data) {
        if (!active && CLuObjectAnnotationContext::IsAnnotative(id, nullptr))
            return;
        for (const CLuGripPointExPtr& grip : data.grips) {
            if (!DrawGripForCache(context, grip, all, model))
                deferred.append(grip);
        }
    };
    if (all) {
        for (const auto& [id, data] : m_entities)
            drawEntity(id, data);
    } else {
        // Copied, as drawing changes statuses for a moment.
        for (const OdDbObjectId id : std::vector<OdDbObjectId>(m_notAllWarm.begin(), m_notAllWarm.end()))
            drawEntity(id, m_entities.at(id));
    }
    for (const auto& [id, entry] : m_groups) {
        if (!active && CLuObjectAnnotationContext::IsAnnotative(id, nullptr))
            continue;
        if (!DrawGripForCache(context, entry.first, all, model))
            deferred.append(entry.first);
    }
    for (const CLuGripPointExPtr& grip : deferred)
        DrawGripWithBorder(context, grip);
    m_drawing = wasDrawing;
}

bool CLuGripPointSetEx::DrawGripForCache(CLuTrackerContext* context, const CLuGripPointExPtr& grip, bool all,
                                         bool modelSpace) const
{
    if (grip->HasMark(CLuGripPointEx::kInvisible) || grip->HasMark(CLuGripPointEx::kModelSpace) != modelSpace)
        return true;
    if (grip->GetStatus() == OdDbGripOperations::kWarmGrip) {
        if (all)
            DrawGripWithBorder(context, grip);
        return true;
    }
    if (!all)
        return false;
    // The view records what is handed to it at once, so the status may go back straight away.
    const DrawType status = grip->GetStatus();
    grip->setStatus(OdDbGripOperations::kWarmGrip);
    DrawGripWithBorder(context, grip);
    grip->setStatus(status);
    return true;
}

void CLuGripPointSetEx::DrawGripWithBorder(CLuTrackerContext* context, const CLuGripPointExPtr& grip) const
{
    context->DrawObject(grip.get(), kGripDecoration);
    if (grip->HasMark(CLuGripPointEx::kGroupGrip) && m_groupDisplayMode == 2) {
        const CLuGroupGripPointBorder border(grip, this);
        context->DrawObject(&border, kGripDecoration);
    }
}
