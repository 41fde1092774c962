#include "trackers/highlight/LuSelectionSetHighlightTracker.h"

#include "kernel/core/LuEvent.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSets.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "trackers/highlight/LuHighlightSettings.h"

namespace {

/// Null when it does not open, or lies in the other space.
OdDbEntityPtr openIfShown(OdDbObjectId id, const CLuTrackerContext& context)
{
    const auto entity = id.openAs<OdDbEntity>();
    const bool inModel = entity && entity->ownerId() == id.database()->getModelSpaceId();
    return inModel != context.GetView()->IsPaperSpaceView() ? entity : nullptr;
}

bool isLocked(const OdDbEntity& entity)
{
    const auto layer = entity.layerId().openAs<OdDbLayerTableRecord>();
    return layer && layer->isLocked();
}

} // namespace

CLuSelectionSetHighlightTracker::CLuSelectionSetHighlightTracker(CLuDocument* document)
    : CLuTracker("CLuSelectionSetHighlightTracker"), m_document(document),
      m_registration(document->GetSelectionSets()->GetReactors().subscribe(this))
{}

void CLuSelectionSetHighlightTracker::Update(CLuTrackerContext*, CLuHitTestInfo* hit)
{
    const OdDbFullSubentPathArray paths = CLuHighlightSettings::GetInstance(m_document)->GetHighlightedPaths();
    if (std::exchange(m_paths, paths) != paths || hit->GetMessage() == LuEvent::kUpdateTrackers)
        Redraw();
}

void CLuSelectionSetHighlightTracker::DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    if (odGetVar(OdVar::HIGHLIGHT) != 1)
        return;
    for (const OdDbFullSubentPath& path : CLuHighlightSettings::GetInstance(m_document)->GetHighlightedPaths()) {
        if (!path.objectIds().empty() && openIfShown(path.objectIds().first(), *context))
            context->DrawSubentPath(path, CLuViewDrawInfo::kHighlighted);
    }
    for (const CLuSelectionSet* set : m_document->GetSelectionSets()->GetAll())
        DrawSelectionSet(set, context, CLuViewDrawInfo::kHighlighted, true);
}

void CLuSelectionSetHighlightTracker::DrawSelectionSet(const CLuSelectionSet* set, CLuTrackerContext* context,
                                                       CLuViewDrawInfo::DrawDecoration decoration, bool includeLocked)
{
    if (decoration == CLuViewDrawInfo::kHighlighted && !set->IsHighlighted())
        return;
    for (const OdDbObjectId id : set->GetIds()) {
        if (const OdDbEntityPtr entity = openIfShown(id, *context); entity && (includeLocked || !isLocked(*entity)))
            context->DrawObject(id, decoration);
    }
}

void CLuSelectionSetHighlightTracker::RedrawIfShown(const CLuSelectionSet* set)
{
    if (set->IsHighlighted())
        Redraw();
}

void CLuSelectionSetHighlightTracker::Redraw()
{
    m_document->GetInputContext()->RedrawTracker(this);
}
