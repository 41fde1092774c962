/*
 * Builds working copies of dragged entities and swaps them in as the shown set once an update is
 * complete. Two pairs of list and index map carry this: `BeginUpdate`, `CloneObjects` and
 * `ReplaceClone` change the pair being made, and `EndUpdate` assigns it to the shown pair. Until
 * then the views can go on drawing the last finished update.
 */
#include "kernel/trackers/LuDraggingPreview.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"

#include <unordered_set>

CLuDraggingPreview::CLuDraggingPreview(const OdDbObjectIdArray& ids, PreviewTransform transform)
    : m_transform(transform)
{
    std::unordered_set<OdDbObjectId> seen;
    for (const OdDbObjectId id : ids) {
        // Null ids and repeats are left out, keeping first places: A, B, A, null gives A, B.
        if (!id.isNull() && seen.insert(id).second)
            m_ids.append(id);
    }
}

CLuDraggingPreviewPtr CLuDraggingPreview::Create(const OdDbObjectIdArray& ids, PreviewTransform transform)
{
    // One id that opens is enough. The others stay in the list and get no copy for as long as they
    // do not open.
    const bool anyOpens = std::ranges::any_of(ids, [](OdDbObjectId id) { return bool(id.openAs<OdDbEntity>()); });
    if (!anyOpens)
        return nullptr;
    // The smart pointer takes over the reference that the new object starts with, without adding
    // one.
    return {new OdRxObjectImpl<CLuDraggingPreview>(ids, transform), kOdRxObjAttach};
}

void CLuDraggingPreview::BeginUpdate()
{
    m_making.clear();
    m_places.clear();
}

void CLuDraggingPreview::CloneObjects()
{
    BeginUpdate();
    for (const OdDbObjectId id : m_ids) {
        if (OdDbEntityPtr copy = CloneObject(id)) {
            // Recorded before the append, so the old size is the new index. If B of A, B, C does
            // not open, A gets 0 and C gets 1.
            m_places[id] = m_making.size();
            m_making.append(std::move(copy));
        }
    }
}

OdDbEntityPtr CLuDraggingPreview::CloneObject(OdDbObjectId id)
{
    const OdSmartPtr<OdDbEntity> entity = id.openAs<OdDbEntity>();
    return entity ? OdDbEntity::cast(entity->clone().get()) : nullptr;
}

OdDbEntityPtr CLuDraggingPreview::GetClone(OdDbObjectId id) const
{
    const auto place = m_places.find(id);
    return place == m_places.end() ? nullptr : m_making[place->second];
}

void CLuDraggingPreview::ReplaceClone(OdDbObjectId id, OdDbEntityPtr entity)
{
    const auto place = m_places.find(id);
    if (place != m_places.end()) {
        // Keeps the position, and with it the drawing order. An object without a copy is appended
        // instead, and an id that is not previewed is ignored.
        m_making[place->second] = std::move(entity);
    } else if (std::ranges::find(m_ids, id) != m_ids.end()) {
        m_places[id] = m_making.size();
        m_making.append(std::move(entity));
    }
}

OdDbEntityPtr CLuDraggingPreview::GetShownEntity(OdDbObjectId id) const
{
    const auto place = m_shownPlaces.find(id);
    return place == m_shownPlaces.end() ? nullptr : m_shown[place->second];
}

void CLuDraggingPreview::EndUpdate()
{
    // This copies pointers, not entities: a change to a clone after this point shows in the
    // preview as well, until the next update makes new ones.
    m_shown = m_making;
    m_shownPlaces = m_places;
    ++m_updates;
}

void CLuDraggingPreview::Show(OdDbEntityPtrArray entities)
{
    // The indices belong to the old list and would point at the wrong entities in the new one.
    // `GetShownEntity` therefore finds nothing after this.
    m_places.clear();
    m_making = std::move(entities);
    EndUpdate();
}

void CLuDraggingPreview::Refresh()
{
    if (m_ids.empty())
        return;
    // The first object's database stands for the whole preview, so its objects are expected to
    // come from one document.
    if (CLuDocument* document = GetLuSystemServices()->GetDocuments()->GetDocument(m_ids.first().database()))
        document->GetInputContext()->ForgetRequestDrawables();
}
