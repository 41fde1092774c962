#include "kernel/trackers/LuTrackerContext.h"

#include "kernel/core/LuColor.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuKeptDrawing.h"
#include "kernel/trackers/LuTrackerLayer.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/graphics/OdGiRecorder.h"

bool CLuTrackerContext::IsInputView() const
{
    return m_view == m_document->GetActiveView();
}

CLuInputPointManager* CLuTrackerContext::GetInputPointManager() const
{
    return m_document->GetInputContext()->GetInputPointManager();
}

unsigned CLuTrackerContext::GetBackgroundColor() const
{
    return LuColor::pack(m_document->GetViewManager()->GetBackgroundColor());
}

unsigned CLuTrackerContext::GetTrackerColor() const
{
    const bool dark = m_document->GetViewManager()->GetBackgroundColor().lightnessF() < 0.5;
    return LuColor::pack(dark ? Qt::white : Qt::black);
}

double CLuTrackerContext::GetZoomReferenceLength() const
{
    return std::max(m_view->GetScreenExtents().height() / 2, 1.0);
}

CLuTrackerContext::Decoration CLuTrackerContext::Resolve(Decoration decoration) const
{
    return decoration == CLuViewDrawInfo::kPlain ? m_usualDecoration : decoration;
}

template <class Subject>
void CLuTrackerContext::Record(const Subject& subject, Decoration decoration)
{
    if (m_layer)
        m_layer->Add(m_view, m_document->GetViewManager()->Record(*m_view, subject), Resolve(decoration));
}

void CLuTrackerContext::DrawObject(const OdGiDrawable* drawable, Decoration decoration)
{
    if (drawable)
        Record(drawable, decoration);
}

void CLuTrackerContext::DrawObject(OdDbObjectId object, Decoration decoration)
{
    Record(object, decoration);
}

void CLuTrackerContext::DrawObject(const OdGiDrawable* drawable, std::uint64_t revision, CLuKeptDrawing& kept,
                                   Decoration decoration)
{
    if (!drawable || !m_layer)
        return;
    const OdGiProjection& projection = m_view->GetProjection();
    if (!m_keptKey)
        m_keptKey.emplace(OdGiRecorder::deviationFor(projection), m_view->GetLinetypeFactor());
    const auto [deviation, linetypeFactor] = *m_keptKey;
    const bool suits = kept.m_list && kept.m_revision == revision && kept.m_view == m_view &&
                       kept.m_linetypeFactor == linetypeFactor &&
                       (!kept.m_dependsOnZoom || kept.m_deviation == deviation) &&
                       (!kept.m_projection || *kept.m_projection == projection);
    if (!suits) {
        OdGiRecorder::Recording recording = m_document->GetViewManager()->RecordWithDependencies(*m_view, drawable);
        kept.m_list = std::make_shared<const OdGiDisplayList>(std::move(recording.list));
        kept.m_revision = revision;
        kept.m_view = m_view;
        kept.m_deviation = deviation;
        kept.m_linetypeFactor = linetypeFactor;
        kept.m_dependsOnZoom = recording.dependsOnZoom;
        kept.m_projection = recording.dependsOnView ? std::optional(projection) : std::nullopt;
    }
    m_layer->Add(m_view, kept.m_list, Resolve(decoration));
}

void CLuTrackerContext::DrawSubentPath(const OdDbFullSubentPath& path, Decoration decoration)
{
    Record(path, decoration);
}
