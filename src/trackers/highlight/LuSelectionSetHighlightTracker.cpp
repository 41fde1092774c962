/*
 * Draws highlighted selection sets and callback paths, and decides when that drawing is out of
 * date. Reactor calls report changes of the sets, while paths give no notice, so Update hashes
 * them at each event and compares with the last hash. Both ways end in Redraw, which raises
 * m_revision and requests a repaint. GetDrawingKey folds the revision and the other inputs into
 * one number that stands for the present drawing.
 */
#include "trackers/highlight/LuSelectionSetHighlightTracker.h"

#include "core/views/LuMultiDrawHelper.h"
#include "kernel/core/LuEvent.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSets.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "trackers/highlight/LuHighlightSettings.h"
#include "trackers/highlight/LuWorkingSet.h"

#include <algorithm>
#include <optional>

namespace {

// Keeps the hash below 2^28, so the next shift by four loses no bits. From 0x01234567 with value 8
// the sum is 0x12345678; the top digit is folded in as 0x10, giving 0x12345668, and then cleared,
// leaving 0x02345668.
void elfStep(std::uint32_t& hash, std::uint32_t value)
{
    hash = (hash << 4) + value;
    if (const std::uint32_t high = hash & 0xF0000000U) {
        hash ^= high >> 24;
        hash &= ~high;
    }
}

// An entity whose layer does not open counts as unlocked.
bool isLocked(const OdDbEntity& entity)
{
    const auto layer = entity.layerId().openAs<OdDbLayerTableRecord>();
    return layer && layer->isLocked();
}

/// Model-space objects are shown in model views only, all others in the paper view only. The view's space and the
/// model space are looked up once for all the objects of a draw, as each lookup opens objects and finds names.
class SpaceOfView {
public:
    explicit SpaceOfView(const CLuTrackerContext& context) : m_paperView(context.GetView()->IsPaperSpaceView()) {}

    bool holds(const OdDbObject& object)
    {
        if (const OdDbDatabase* database = object.database(); database != m_database) {
            m_database = database;
            m_modelSpace = database ? database->getModelSpaceId() : OdDbObjectId();
        }
        // An object in model space gives true, which differs from m_paperView only in a model
        // view. One with another owner gives false, which differs only in a paper view.
        return (object.ownerId() == m_modelSpace) != m_paperView;
    }

private:
    bool m_paperView;
    const OdDbDatabase* m_database = nullptr;
    OdDbObjectId m_modelSpace;
};

} // namespace

// The order of paths and ids matters, and no paths give 0. Each id takes 18 steps, eight for the
// handle and ten of padding: handle 0x1A2 goes in as 0xA2, 0x01 and six zeros, lowest byte first.
std::uint32_t luHighlightHash(const OdDbFullSubentPathArray& paths)
{
    constexpr int kHandleBytes = 8;
    constexpr int kPadding = 10;
    std::uint32_t hash = 0;
    for (const OdDbFullSubentPath& path : paths) {
        for (const OdDbObjectId id : path.objectIds()) {
            const std::uint64_t handle = id.getHandle().value();
            for (int byte = 0; byte < kHandleBytes; ++byte)
                elfStep(hash, static_cast<std::uint8_t>(handle >> (8 * byte)));
            for (int byte = 0; byte < kPadding; ++byte)
                elfStep(hash, 0);
        }
        elfStep(hash, static_cast<std::uint32_t>(path.subentId().index()));
    }
    return hash;
}

CLuSelectionSetHighlightTracker::CLuSelectionSetHighlightTracker(CLuDocument* document)
    : CLuTracker("CLuSelectionSetHighlightTracker"), m_document(document),
      m_registration(document->GetSelectionSets()->GetReactors().subscribe(this))
{}

// A changed hash goes through Redraw, so the drawing key changes with it. A forced update with the
// same hash only asks for a repaint and leaves the revision alone.
void CLuSelectionSetHighlightTracker::Update(CLuTrackerContext*, CLuHitTestInfo* hit)
{
    const bool forced = hit->HasMessage() && hit->GetMessage() == LuEvent::kUpdateTrackers;
    const CLuHighlightSettings* settings = CLuHighlightSettings::GetInstance(hit->GetDocument());
    const std::uint32_t hash = settings ? luHighlightHash(settings->GetHighlightedPaths()) : 0;
    if (std::exchange(m_nHighlightHash, hash) != hash)
        Redraw();
    else if (forced)
        m_document->GetInputContext()->RedrawTracker(this);
}

std::optional<std::uint64_t> CLuSelectionSetHighlightTracker::GetDrawingKey() const
{
    std::uint64_t key = 0;
    // Each result feeds the next call, so the order of the values counts, and the added constant
    // makes even a first value of 0 move the key.
    const auto mix = [&key](std::uint64_t value) {
        // The finaliser of splitmix64, over the key so far and the value.
        std::uint64_t z = key ^ (value + 0x9e3779b97f4a7c15ULL + (key << 6) + (key >> 2));
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        key = z ^ (z >> 31);
    };
    mix(m_revision);
    mix(m_nHighlightHash);
    mix(static_cast<std::uint64_t>(odGetVar(OdVar::HIGHLIGHT)));
    // The addresses tell which sets are the main and the working one; changes inside a set arrive
    // through m_revision.
    mix(reinterpret_cast<std::uintptr_t>(m_document->GetSelectionSet()));
    mix(reinterpret_cast<std::uintptr_t>(luWorkingSetOf(m_document)));
    return key;
}

void CLuSelectionSetHighlightTracker::DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const
{
    if (odGetVar(OdVar::HIGHLIGHT) != 1)
        return;
    if (const CLuHighlightSettings* settings = CLuHighlightSettings::GetInstance(hit->GetDocument())) {
        SpaceOfView space(*context);
        for (const OdDbFullSubentPath& path : settings->GetHighlightedPaths()) {
            if (path.objectIds().empty())
                continue;
            // The first object decides for the whole path, because later ones may sit inside a
            // block whose owner is neither space.
            if (const OdDbObjectPtr first = path.objectIds().first().openObject(); first && space.holds(*first))
                context->DrawSubentPath(path, CLuViewDrawInfo::kHighlighted);
        }
    }

    const CLuSelectionSet* workingSet = luWorkingSetOf(context->GetDocument());
    const CLuSelectionSet* mainSet = context->GetDocument()->GetSelectionSet();
    if (mainSet)
        DrawSelectionSet(mainSet, context, CLuViewDrawInfo::kHighlighted, true);
    std::vector<const CLuSelectionSet*> others(m_document->GetSelectionSets()->GetAll().begin(),
                                               m_document->GetSelectionSets()->GetAll().end());
    // Sorting by address gives the same sets the same drawing order, whatever order the collection
    // lists them in.
    std::sort(others.begin(), others.end());
    for (const CLuSelectionSet* set : others) {
        // The main set has been drawn above, and the working set has a tracker of its own.
        if (set != workingSet && set != mainSet)
            DrawSelectionSet(set, context, CLuViewDrawInfo::kHighlighted, true);
    }
}

// Walks the members in set order and gathers whole ones until the owner changes, a subentity comes
// up or the set ends. With owners A, A, B the first two go out together, the batch moves to B, and
// the last call sends the third.
void CLuSelectionSetHighlightTracker::DrawSelectionSet(const CLuSelectionSet* set, CLuTrackerContext* context,
                                                       CLuViewDrawInfo::DrawDecoration decoration, bool includeLocked)
{
    // This test concerns the highlighted decoration alone; with another decoration the set is
    // drawn whatever its highlight state.
    if (decoration == CLuViewDrawInfo::kHighlighted && !set->IsHighlighted())
        return;
    // Made at the first member that opens, so that a member that does not open hides none of the others.
    std::optional<CLuMultiDrawHelper> batch;
    OdDbObjectId owner;
    SpaceOfView space(*context);
    // Members drawn whole, one after another, are handed over together.
    std::vector<OdDbObjectId> whole;
    const auto drawWhole = [&] {
        context->DrawObjects(whole, decoration);
        whole.clear();
    };
    for (const OdDbObjectId id : set->GetIds()) {
        const OdDbObjectPtr object = id.openObject();
        if (!object)
            continue;
        if (!includeLocked) {
            const OdDbEntityPtr entity = OdDbEntity::cast(object.get());
            if (entity && isLocked(*entity))
                continue;
        }
        if (!batch) {
            owner = object->ownerId();
            batch.emplace(context, owner);
        } else if (object->ownerId() != owner) {
            // The gathered members belong to the old owner, so they have to go out before the
            // batch changes its id.
            drawWhole();
            owner = object->ownerId();
            batch->ChangeId(owner);
        }
        // Tested after the owner is updated, so the batch also follows members that this view does
        // not show.
        if (!space.holds(*object))
            continue;
        const OdDbFullSubentPath path = set->GetSubentPath(id);
        if (path.subentId().type() != OdDb::kNullSubentType) {
            // Emptying the run first keeps the members in set order when whole objects and
            // subentities alternate.
            drawWhole();
            context->DrawSubentPath(path, decoration);
        } else {
            whole.push_back(id);
        }
    }
    // Sends the last run, which no change of owner or subentity has ended.
    drawWhole();
}

// A set that is not highlighted is not on screen, so its changes need no redraw.
// OnHighlightChanged calls Redraw directly, since a set that has just lost its highlight must
// still be wiped.
void CLuSelectionSetHighlightTracker::RedrawIfShown(const CLuSelectionSet* set)
{
    if (set->IsHighlighted())
        Redraw();
}

void CLuSelectionSetHighlightTracker::Redraw()
{
    // Raised before the request, so a key asked for during the redraw already differs from the old
    // one.
    ++m_revision;
    m_document->GetInputContext()->RedrawTracker(this);
}
