/*
 * Shows the boundaries of selected hatches and keeps them current as the selection changes.
 * Notices reach a document's tracker through GetTracker; the tracker asks the registered boundary
 * utility for the object's loops and stores them in m_boundaries, from which DrawRQTracker paints.
 * Objects that no utility serves are passed over. Evaluating an object can rewrite it and so raise
 * a further notice, and m_handling, m_noticedOwnRewrite and m_ownRewrites together keep that echo
 * from starting another evaluation.
 */
#include "boundary/grips/LuObjectGripTracker.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/editing/LuBoundaryUtils.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbDatabaseReactor.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/hatch/OdDbHatch.h"

// The pointers are not owned; a tracker takes its own entries out when it is destroyed.
std::map<const CLuDocument*, CLuObjectGripTracker*> CLuObjectGripTracker::s_pObjectGripTrackers;

namespace {

constexpr const char* kCloudApplication = "PE_CLOUD";

/// Notes whether an object is changed while the watch lives.
class ChangeWatch : private OdDbDatabaseReactor {
public:
    ChangeWatch(OdDbObjectId id) : m_id(id), m_registration(id.database()->reactors().subscribe(this)) {}

    bool changed() const { return m_changed; }

private:
    void objectOpenedForModify(const OdDbDatabase*, const OdDbObject* object) override
    {
        // Once set, the flag stays set, whatever is opened later. Opening the object for
        // modification is enough; its values are not compared.
        m_changed = m_changed || object->objectId() == m_id;
    }

    OdDbObjectId m_id;
    bool m_changed = false;
    // Declared last, so the subscription starts when the other members are ready and ends before
    // they are destroyed.
    OdReactorRegistration<OdDbDatabaseReactor> m_registration;
};

} // namespace

CLuObjectGripTracker::CLuObjectGripTracker() : CLuTracker("CLuObjectGripTracker") {}

CLuObjectGripTracker::~CLuObjectGripTracker()
{
    // Entries are matched by tracker and not by document, because a later Init may have put
    // another tracker under the same document, and that one must stay.
    std::erase_if(s_pObjectGripTrackers, [this](const auto& entry) { return entry.second == this; });
}

void CLuObjectGripTracker::Init(CLuDocument* document)
{
    m_document = document;
    s_pObjectGripTrackers[document] = this;
}

CLuObjectGripTracker* CLuObjectGripTracker::GetTracker(const CLuDocument* document)
{
    const auto found = document ? s_pObjectGripTrackers.find(document) : s_pObjectGripTrackers.end();
    return found == s_pObjectGripTrackers.end() ? nullptr : found->second;
}

CLuBoundaryUtils* CLuObjectGripTracker::GetBoundaryUtilsForEntity(const OdDbEntityPtr& entity)
{
    // An associative hatch gets no utility, and so no boundary of its own here.
    if (const OdDbHatchPtr hatch = OdDbHatch::cast(entity))
        return hatch->associative() ? nullptr : GetLuBoundaryUtils(CLuBoundaryUtils::kHatch);
    if (entity && entity->isKindOf(OdDbPolyline::desc())) {
        // Any value other than 1 leaves out every polyline, before its extended data is looked at.
        if (static_cast<std::uint16_t>(odGetVar(OdVar::REVCLOUDGRIPS)) != 1)
            return nullptr;
        return entity->xData(kCloudApplication) ? GetLuBoundaryUtils(CLuBoundaryUtils::kRevisionCloud) : nullptr;
    }
    return nullptr;
}

std::pair<OdDbEntityPtr, CLuBoundaryUtils*> CLuObjectGripTracker::served(OdDbObjectId id) const
{
    // Without a registered hatch utility nothing is served, clouds included, and the object is not
    // opened.
    if (!GetLuBoundaryUtils(CLuBoundaryUtils::kHatch))
        return {};
    const OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
    CLuBoundaryUtils* utils = entity ? GetBoundaryUtilsForEntity(entity) : nullptr;
    return utils ? std::pair{entity, utils} : std::pair<OdDbEntityPtr, CLuBoundaryUtils*>{};
}

void CLuObjectGripTracker::requestRedraw()
{
    if (m_document)
        m_document->GetInputContext()->RedrawTracker(this);
}

void CLuObjectGripTracker::OnObjectAppended(const OdDbObjectId& id)
{
    const auto [entity, utils] = served(id);
    if (!utils)
        return;
    OdDbEntityPtrArray loops;
    utils->createBoundaryLoops(entity, true, false, loops);
    m_boundaries[id] = loops;
    requestRedraw();
}

void CLuObjectGripTracker::OnObjectRemoved(const OdDbObjectId& id)
{
    // An object that can no longer be opened is not served, so its entry stays in m_boundaries and
    // goes on being drawn until the selection is cleared.
    const auto [entity, utils] = served(id);
    if (!utils)
        return;
    utils->removeBoundaryLoops(id, false);
    OdDbEntityPtrArray rebuilt;
    utils->getBoundaryLoops(id, false, rebuilt);
    m_boundaries.erase(id);
    requestRedraw();
}

// Evaluates an object after an outside change and ignores the notice caused by its own rewrite. If
// that echo arrives during evaluate, the first test takes it. If it arrives later, the id is
// waiting in m_ownRewrites, and the second test takes it.
void CLuObjectGripTracker::OnObjectModified(const OdDbObjectId& id)
{
    // The rewrite of an object raises a notice of its own: at once, or when the notice that is being handled is done.
    if (m_handling.contains(id)) {
        m_noticedOwnRewrite = true;
        return;
    }
    // Erasing uses up the mark, so one later notice is ignored and the one after it is evaluated
    // again.
    if (m_ownRewrites.erase(id) > 0)
        return;

    m_handling.insert(id);
    m_noticedOwnRewrite = false;
    const bool rewritten = evaluate(id);
    m_handling.erase(id);
    // An echo that was already seen must not be awaited as well, or the next real change to the
    // object would be ignored.
    if (rewritten && !m_noticedOwnRewrite)
        m_ownRewrites.insert(id);
}

bool CLuObjectGripTracker::evaluate(OdDbObjectId id)
{
    CLuBoundaryUtils* utils = served(id).second;
    if (!utils)
        return false;
    // Made before the evaluation and alive until the return, so it also notes a change during the
    // loop calls below.
    const ChangeWatch watch(id);
    utils->evaluateObject(id);
    OdDbEntityPtrArray loops;
    utils->getBoundaryLoops(id, false, loops);
    m_boundaries[id] = loops;
    // Opened afresh, as the evaluation may have rewritten the object. The loops go to a scratch
    // array, so m_boundaries keeps those fetched above.
    if (const OdDbEntityPtr current = OdDbEntity::cast(id.openObject())) {
        OdDbEntityPtrArray scratch;
        utils->createBoundaryLoops(current, true, false, scratch);
    }
    requestRedraw();
    return watch.changed();
}

void CLuObjectGripTracker::ClearSelection()
{
    if (CLuBoundaryUtils* hatches = GetLuBoundaryUtils(CLuBoundaryUtils::kHatch)) {
        hatches->removeBoundaryLoops(OdDbObjectId::kNull, true);
        m_boundaries.clear();
        // A mark left over from this selection would make the tracker ignore the first change
        // after the object is selected again.
        m_ownRewrites.clear();
        // The boundaries' picture would otherwise stay highlighted until the next regeneration.
        requestRedraw();
    }
}

// Refreshes the stored loops of one object when keep is true and forgets them otherwise. It works
// through the hatch utility, whatever kind of object the id names.
void CLuObjectGripTracker::updateBoundaries(OdDbObjectId id, bool keep)
{
    CLuBoundaryUtils* hatches = GetLuBoundaryUtils(CLuBoundaryUtils::kHatch);
    if (!hatches)
        return;
    OdDbEntityPtrArray loops;
    hatches->getBoundaryLoops(id, false, loops);
    if (keep)
        m_boundaries[id] = loops;
    else
        m_boundaries.erase(id);
}

void CLuObjectGripTracker::DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    if (!context)
        return;
    const int limit = static_cast<std::int16_t>(odGetVar(OdVar::GRIPOBJLIMIT));
    const CLuDocument* active = ACTIVE_DOCUMENT();
    const CLuSelectionSet* selection = active ? active->GetSelectionSet() : nullptr;
    // A limit of zero or less means no limit. With 100, a selection of 100 objects is still drawn
    // and one of 101 is not.
    if (limit > 0 && selection && selection->GetCount() > limit)
        return;

    for (const auto& [id, loops] : m_boundaries) {
        const OdDbObjectPtr object = id.openObject();
        // Clouds are shown by their own arcs; an object that has gone still shows its last boundary.
        if (object && object->isKindOf(OdDbEntity::desc()) && !object->isKindOf(OdDbHatch::desc()))
            continue;
        for (const OdDbEntityPtr& boundary : loops) {
            if (!boundary)
                continue;
            context->DrawObject(boundary.get(), CLuViewDrawInfo::kPlain);
            context->DrawObject(boundary.get(), CLuViewDrawInfo::kHighlighted);
        }
    }
}
