/*
 * Turns what a tracker wants to show into display lists for one view and adds them to a layer;
 * without a layer the drawing calls do nothing. Database objects first take the lists that the
 * view's scene already has, and are recorded only where it has none. Drawables with a kept drawing
 * are recorded again only when their revision or the view no longer matches, and a group puts the
 * same test in front of many of them. Everything else is recorded at each call.
 */
#include "kernel/trackers/LuTrackerContext.h"

#include "kernel/core/LuColor.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuKeptDrawing.h"
#include "kernel/trackers/LuTrackerLayer.h"
#include "kernel/views/LuScene.h"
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
    // Lightness runs from 0 to 1; exactly 0.5 counts as light and gives black.
    const bool dark = m_document->GetViewManager()->GetBackgroundColor().lightnessF() < 0.5;
    return LuColor::pack(dark ? Qt::white : Qt::black);
}

double CLuTrackerContext::GetZoomReferenceLength() const
{
    // A view 800 pixels high gives 400; one without height gives 1, so the result is positive.
    return std::max(m_view->GetScreenExtents().height() / 2, 1.0);
}

CLuTrackerContext::Decoration CLuTrackerContext::Resolve(Decoration decoration) const
{
    // `kPlain` means that nothing was chosen: while the usual decoration is `kHighlighted`, a call
    // asking for `kPlain` draws highlighted.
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
    DrawObjects(std::span(&object, 1), decoration);
}

void CLuTrackerContext::DrawObjects(std::span<const OdDbObjectId> objects, Decoration decoration)
{
    if (!m_layer || objects.empty())
        return;
    // The layer shares the lists that the scene keeps of what it shows.
    CLuScene::ListsStamp stamp;
    std::vector<std::shared_ptr<const OdGiDisplayList>> lists = m_view->GetScene().FindLists(*m_view, objects, &stamp);
    // The layer keeps the stamp so that `CLuTrackerLayer::Holds` can later ask the scene whether
    // these lists are still the ones it hands out.
    m_layer->NoteSceneLists(m_view, stamp);
    for (std::size_t index = 0; index < objects.size(); ++index) {
        // The entity goes along with its list, which lets the layer recognise an equal recording.
        // An object recorded here instead is added without one, and the layer then no longer
        // counts as made of the scene's lists alone.
        if (lists[index])
            m_layer->Add(m_view, std::move(lists[index]), Resolve(decoration), objects[index]);
        else
            Record(objects[index], decoration);
    }
}

std::pair<double, double> CLuTrackerContext::KeptKey()
{
    // Computed at first use and then fixed for the life of this context, so many parts cost one
    // computation. A camera changed in between would go unnoticed.
    if (!m_keptKey)
        m_keptKey.emplace(OdGiRecorder::deviationFor(m_view->GetProjection()), m_view->GetLinetypeFactor());
    return *m_keptKey;
}

void CLuTrackerContext::Keep(const OdGiDrawable* drawable, std::uint64_t revision, CLuKeptDrawing& kept)
{
    const OdGiProjection& projection = m_view->GetProjection();
    const auto [deviation, linetypeFactor] = KeptKey();
    // A drawing is tied only to what it depends on. If the deviation goes from 0.5 to 0.25, one
    // that depends on neither zoom nor projection is kept, while one with `m_dependsOnZoom` is
    // recorded again.
    const bool suits = kept.m_list && kept.m_revision == revision && kept.m_view == m_view &&
                       kept.m_linetypeFactor == linetypeFactor &&
                       (!kept.m_dependsOnZoom || kept.m_deviation == deviation) &&
                       (!kept.m_projection || *kept.m_projection == projection);
    if (suits)
        return;
    OdGiRecorder::Recording recording = m_document->GetViewManager()->RecordWithDependencies(*m_view, drawable);
    // A new list replaces the pointer and the old one is not altered, since layers may still share
    // it.
    kept.m_list = std::make_shared<const OdGiDisplayList>(std::move(recording.list));
    kept.m_revision = revision;
    kept.m_view = m_view;
    kept.m_deviation = deviation;
    kept.m_linetypeFactor = linetypeFactor;
    kept.m_dependsOnZoom = recording.dependsOnZoom;
    kept.m_projection = recording.dependsOnView ? std::optional(projection) : std::nullopt;
}

void CLuTrackerContext::DrawObject(const OdGiDrawable* drawable, std::uint64_t revision, CLuKeptDrawing& kept,
                                   Decoration decoration)
{
    if (!drawable || !m_layer)
        return;
    Keep(drawable, revision, kept);
    m_layer->Add(m_view, kept.m_list, Resolve(decoration));
}

void CLuTrackerContext::DrawObjects(std::span<const KeptPart> parts, CLuKeptDrawingGroup& group, Decoration decoration)
{
    if (!m_layer || parts.empty())
        return;
    const OdGiProjection& projection = m_view->GetProjection();
    const auto [deviation, linetypeFactor] = KeptKey();
    // Compares addresses and revisions in order, so the same parts in another order do not match.
    // It stands last in the test below because it alone walks through the parts.
    const auto sameParts = [&] {
        if (group.m_parts.size() != parts.size())
            return false;
        for (std::size_t index = 0; index < parts.size(); ++index) {
            if (group.m_parts[index] != parts[index].kept || group.m_revisions[index] != parts[index].revision)
                return false;
        }
        return true;
    };
    const bool suits = group.m_lists && group.m_view == m_view && group.m_linetypeFactor == linetypeFactor &&
                       (!group.m_dependsOnZoom || group.m_deviation == deviation) &&
                       (!group.m_projection || *group.m_projection == projection) && sameParts();
    if (!suits) {
        // A fresh vector, because layers that were given the previous one still share it.
        auto lists = std::make_shared<std::vector<std::shared_ptr<const OdGiDisplayList>>>();
        lists->reserve(parts.size());
        group.m_parts.clear();
        group.m_revisions.clear();
        group.m_dependsOnZoom = false;
        group.m_projection.reset();
        for (const KeptPart& part : parts) {
            if (!part.drawable || !part.kept)
                continue;
            // Applies the test for each part again: with 500 parts and one new revision, only that
            // one is recorded, and the other 499 give back their lists.
            Keep(part.drawable, part.revision, *part.kept);
            lists->push_back(part.kept->m_list);
            group.m_parts.push_back(part.kept);
            group.m_revisions.push_back(part.revision);
            // The group takes on the dependencies of its parts, so one that depends on zoom or
            // projection is enough to have them all looked at again when that changes.
            group.m_dependsOnZoom = group.m_dependsOnZoom || part.kept->m_dependsOnZoom;
            if (part.kept->m_projection)
                group.m_projection = projection;
        }
        group.m_lists = std::move(lists);
        group.m_view = m_view;
        group.m_deviation = deviation;
        group.m_linetypeFactor = linetypeFactor;
    }
    // If every part was skipped the vector is empty, and the layer adds nothing.
    m_layer->Add(m_view, group.m_lists, Resolve(decoration));
}

void CLuTrackerContext::DrawSubentPath(const OdDbFullSubentPath& path, Decoration decoration)
{
    Record(path, decoration);
}
