/*
 * Keeps the grips of one document's selection in step with the selection, the settings and the
 * database. UpdateGrips attaches the reactors and rebuilds when something has cleared m_upToDate;
 * UpdateAllGrips then drops stale grips, makes group grips before entity grips and marks those
 * that share a point. Each grip reports its status changes back, which keeps the allWarm flags and
 * m_notAllWarm in agreement for the status queries. What is being dragged is also held in the
 * active maps, so that its grips and statuses survive a rebuild. SetDocument(nullptr) has to come
 * before destruction.
 */
#include "trackers/grips/LuGripPointSetEx.h"

#include "kernel/commands/LuCommandState.h"
#include "kernel/core/LuEvent.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/trackers/LuGripPointsPE.h"
#include "kernel/views/LuEntityVisibility.h"
#include "kernel/views/LuView.h"
#include "sdk/database/objects/OdDbGroup.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/variables/OdVar.h"
#include "trackers/grips/LuModeGripPointHandler.h"
#include "trackers/grips/LuQtDelayedEvent.h"
#include "trackers/highlight/LuWorkingSet.h"

#include <algorithm>

namespace {

// Does not own the sets. SetDocument makes and removes the entries, and the set that took a
// document last is the one found.
std::map<const CLuDocument*, CLuGripPointSetEx*> g_GripPointSetMap;

/// The delay before a grip under the resting cursor hovers.
constexpr unsigned kHoverDelay = 500;
/// Grips closer than this share a point.
constexpr double kSharedTolerance = 1e-6;

template <class T>
int variable(OdVariable<T> name)
{
    return odGetVar(name);
}

// A layer that cannot be opened counts as not locked.
bool isOnLockedLayer(const OdDbEntity& entity)
{
    const OdSmartPtr<OdDbLayerTableRecord> layer = entity.layerId().openAs<OdDbLayerTableRecord>();
    return layer && layer->isLocked();
}

/// While a reference is edited in place, only the objects of its working set can be edited.
bool isOutsideReferenceEdit(const CLuDocument* document, const OdDbEntity& entity)
{
    if (entity.database()->get(OdVar::REFEDITNAME).isEmpty())
        return false;
    // Without a working set nothing counts as outside, so the grips stay.
    const CLuSelectionSet* working = luWorkingSetOf(document);
    return working && !working->IsMember(entity.objectId());
}

} // namespace

CLuGripPointSetEx::CLuGripPointSetEx()
    : CLuTracker("CLuGripPointSetEx"), m_hoverEvent(std::make_unique<CLuQtDelayedEvent>()),
      m_modeHandler(std::make_unique<CLuModeGripPointHandler>(this))
{
    m_hoverEvent->SetInterval(kHoverDelay);
    m_hoverEvent->SetEvent(static_cast<QEvent::Type>(LuEvent::kGripHoverElapsed));
}

CLuGripPointSetEx::~CLuGripPointSetEx()
{
    // Does nothing after SetDocument(nullptr), since m_document is then null and the reactors are
    // already off.
    DetachReactors();
    // The timer and the mode handler go while the rest of the set is still whole; the handler was
    // given a pointer to it.
    m_hoverEvent.reset();
    m_modeHandler.reset();
    for (OdDbDimData* dimension : m_hoverDimensions)
        delete dimension;
    // Who still holds a grip, such as a grip edit that outlives its document, holds one that draws nothing.
    const auto orphan = [](const auto& entities, const auto& groups) {
        for (const auto& [id, data] : entities) {
            for (const CLuGripPointExPtr& grip : data.grips)
                grip->Orphan();
        }
        for (const auto& [id, entry] : groups)
            entry.first->Orphan();
    };
    orphan(m_entities, m_groups);
    // The active maps can hold grips that the main ones have already dropped, as a removal leaves
    // dragged entities in them, so both pairs are orphaned.
    orphan(m_activeEntities, m_activeGroups);
    m_document = nullptr;
}

// Its document

void CLuGripPointSetEx::SetDocument(CLuDocument* document)
{
    if (document == m_document)
        return;
    // The reactors belong to the document that the set leaves; the destructor, which comes after
    // SetDocument(nullptr), could no longer reach them.
    DetachReactors();
    // The grips on hand belong to the old document; the next UpdateGrips replaces them.
    m_upToDate = false;
    if (m_document) {
        const auto entry = g_GripPointSetMap.find(m_document);
        // Another set may have taken over the old document in the meantime, and its entry has to
        // stay.
        if (entry != g_GripPointSetMap.end() && entry->second == this)
            g_GripPointSetMap.erase(entry);
    }
    m_document = document;
    m_hoverEvent->SetDocument(document);
    if (document)
        g_GripPointSetMap[document] = this;
}

// Null for a document without a set, and for a null document, which SetDocument never enters.
CLuGripPointSetEx* CLuGripPointSetEx::GetInstance(const CLuDocument* document)
{
    const auto entry = g_GripPointSetMap.find(document);
    return entry == g_GripPointSetMap.end() ? nullptr : entry->second;
}

CLuSelectionSet* CLuGripPointSetEx::GetGripSelectionSet(CLuDocument* document)
{
    return document ? document->GetSelectionSet() : nullptr;
}

// Runs with every UpdateGrips; the flag keeps the set from being added twice. The database is
// remembered so that detaching reaches the same one that was attached.
void CLuGripPointSetEx::AttachReactors()
{
    if (m_reactorsAttached || !m_document)
        return;
    if (CLuSelectionSet* selection = GetGripSelectionSet(m_document))
        selection->AddReactor(this);
    m_attachedDatabase = m_document->GetDatabase();
    if (m_attachedDatabase)
        m_attachedDatabase->addReactor(this);
    m_reactorsAttached = true;
}

void CLuGripPointSetEx::DetachReactors()
{
    if (!m_reactorsAttached || !m_document)
        return;
    m_reactorsAttached = false;
    if (CLuSelectionSet* selection = GetGripSelectionSet(m_document))
        selection->RemoveReactor(this);
    // Null when the document had no database or when goodbye has already reported its end.
    if (m_attachedDatabase)
        m_attachedDatabase->removeReactor(this);
    m_attachedDatabase = nullptr;
}

// Settings

void CLuGripPointSetEx::UpdateVariables()
{
    m_gripColor = OdCmEntityColor::fromIndex(variable(OdVar::GRIPCOLOR));
    m_hoverColor = OdCmEntityColor::fromIndex(variable(OdVar::GRIPHOVER));
    m_hotColor = OdCmEntityColor::fromIndex(variable(OdVar::GRIPHOT));
    m_gripSize = variable(OdVar::GRIPSIZE);
    m_objectLimit = variable(OdVar::GRIPOBJLIMIT);
    m_groupDisplayMode = variable(OdVar::GROUPDISPLAYMODE);
}

// Dragged grips share the colour of hot ones; a status without a case of its own is coloured like
// a warm grip.
OdCmEntityColor CLuGripPointSetEx::GetGripColor(DrawType status) const
{
    switch (status) {
    case OdDbGripOperations::kHoverGrip:
        return m_hoverColor;
    case OdDbGripOperations::kHotGrip:
    case OdDbGripOperations::kDragImageGrip:
        return m_hotColor;
    default:
        return m_gripColor;
    }
}

bool CLuGripPointSetEx::IsEnabled() const
{
    if (!m_document)
        return false;
    const CLuCommandState* state = m_document->GetCommandState();
    if (!state || !state->IsCommandActive())
        return true;
    // Looks for parts of the name, whatever its case: during a command called grip_stretch the
    // grips stay enabled, during LINE they do not.
    const CLuString name = state->GetCommandName().toUpper();
    return name.contains("GRIP") || name.contains("_MAINSELECT");
}

// Building and removal

void CLuGripPointSetEx::UpdateAllGrips(bool force)
{
    CLuSelectionSet* selection = GetGripSelectionSet(m_document);
    if (!selection)
        return;

    // Has to come first, because IsGripLimitExceeded and the group branch below use the values
    // read here.
    UpdateVariables();
    const bool off = IsGripLimitExceeded(selection) || variable(OdVar::GRIPS) < 1;

    // The ids are gathered first, because RemoveEntityGrips erases from the map that this loop
    // walks.
    OdDbObjectIdArray stale;
    for (const auto& [id, data] : m_entities) {
        if (off || force || !selection->IsMember(id))
            stale.append(id);
    }
    for (const OdDbObjectId id : stale)
        RemoveEntityGrips(id, true);

    // One stale member is enough to drop the grip of its whole group. The members still selected
    // then count as fresh below and get grips again.
    std::vector<OdDbObjectId> staleMembers;
    for (const auto& [group, entry] : m_groups) {
        for (const OdDbObjectId member : entry.second) {
            if (off || force || !selection->IsMember(member))
                staleMembers.push_back(member);
        }
    }
    // An entity can belong to several groups, and RemoveGroupGrips already handles all of them in
    // one call, so each member is kept once.
    std::sort(staleMembers.begin(), staleMembers.end());
    staleMembers.erase(std::unique(staleMembers.begin(), staleMembers.end()), staleMembers.end());
    for (const OdDbObjectId member : staleMembers)
        RemoveGroupGrips(member, true);

    if (!off) {
        // Members of a group that has a grip get none of their own. With A, B and C selected, A
        // having grips and B lying in such a group, only C is fresh.
        std::set<OdDbObjectId> grouped;
        for (const auto& [group, entry] : m_groups)
            grouped.insert(entry.second.begin(), entry.second.end());
        OdDbObjectIdArray fresh;
        for (const OdDbObjectId id : selection->GetIds()) {
            if (!m_entities.contains(id) && !grouped.contains(id))
                fresh.append(id);
        }
        if (!fresh.empty()) {
            // Groups go first, as UpdateGroupGrips takes the members it covers out of `fresh`; the
            // loop after it would otherwise give them grips as well.
            if (m_groupDisplayMode > 0)
                UpdateGroupGrips(selection, fresh);
            for (const OdDbObjectId id : fresh)
                UpdateEntityGrips(id);
        }
    }

    // Waits until all grips are made, since grips of different entities can share a point.
    UpdateInvisibleGrips();

    // The grips of what is being dragged keep their statuses.
    const auto carryStatus = [](const CLuGripPointExPtr& to, const CLuGripPointExPtr& from) {
        to->setStatus(from->GetStatus());
    };
    for (auto& [id, active] : m_activeEntities) {
        const auto entry = m_entities.find(id);
        if (entry == m_entities.end())
            continue;
        // Old and new grips are paired by index, which means something only while their number is
        // unchanged. If an entity had 4 grips and now has 5, the new ones stay warm.
        if (!active.grips.empty() && active.grips.size() == entry->second.grips.size()) {
            for (int index = 0; index < active.grips.size(); ++index)
                carryStatus(entry->second.grips[index], active.grips[index]);
        }
        // RemoveEntityGrips holds back the end notice of dragged grips; it is given here, after
        // their statuses have been passed on.
        EndGrips(active.grips);
        // Copied after the statuses are set, so that the copy's allWarm flag is right:
        // GetActiveGrips skips entities whose flag is true.
        active = entry->second;
    }
    for (auto& [id, active] : m_activeGroups) {
        const auto entry = m_groups.find(id);
        if (entry == m_groups.end())
            continue;
        carryStatus(entry->second.first, active.first);
        EndGrips({active.first});
        active = entry->second;
    }
    m_upToDate = true;
    m_screen.Invalidate();
    RequestRedraw();
}

// A group counts as one object. With a limit of 100, a group of 40 and 70 loose entities make 71
// and keep their grips, although 110 entities are selected. Exactly 100 is still allowed, and a
// limit below 1 means no limit.
bool CLuGripPointSetEx::IsGripLimitExceeded(CLuSelectionSet* selection) const
{
    if (m_objectLimit < 1)
        return false;
    const std::set<OdDbObjectId> groups = selection->GetGroups();
    if (groups.empty())
        return selection->GetCount() > m_objectLimit;

    int ungrouped = 0;
    for (const OdDbObjectId id : selection->GetIds()) {
        const OdDbObjectPtr object = id.openObject();
        // A group is a persistent reactor of its members, so membership is read from the entity
        // without opening the groups. An object that cannot be opened counts as ungrouped.
        const bool member = object && std::ranges::any_of(object->getPersistentReactors(), [&](OdDbObjectId reactor) {
                                return !reactor.isNull() && groups.contains(reactor);
                            });
        if (!member)
            ++ungrouped;
    }
    return ungrouped + static_cast<int>(groups.size()) > m_objectLimit;
}

// Gives the length of one pixel in eye units and the view direction, as getGripPoints wants them.
// Without an active view they are 1 and the z axis. A pixel size of 0.25 gives a density of 4 and,
// if the eye transform does not scale, a unit size of 0.25.
void CLuGripPointSetEx::GetViewValues(double& unitSize, OdGeVector3d& direction) const
{
    unitSize = 1;
    direction = OdGeVector3d::kZAxis;
    const CLuView* view = m_document ? m_document->GetActiveView() : nullptr;
    if (!view)
        return;
    const double density = 1 / view->GetPixelSize(OdGePoint3d::kOrigin);
    if (density > 1e-10)
        unitSize = (view->GetWorldToEyeTransform() * OdGeVector3d(1 / density, 0, 0)).length();
    direction = view->GetViewDirection();
}

// Replaces the grips of one entity. The old ones go first, together with the grip of any group
// that holds it, so an entity that is now hidden, locked or outside the reference edit ends up
// with none.
void CLuGripPointSetEx::UpdateEntityGrips(const OdDbObjectId& id)
{
    RemoveEntityGrips(id, false);
    RemoveGroupGrips(id, false);
    m_screen.Invalidate();

    const OdSmartPtr<OdDbEntity> entity = id.openAs<OdDbEntity>();
    if (!CLuUtils::IsEntityEffectivelyVisible(entity) || isOutsideReferenceEdit(m_document, *entity) ||
        isOnLockedLayer(*entity))
        return;
    const bool inModelSpace = entity->blockId() == entity->database()->getModelSpaceId();

    double unitSize = 1;
    OdGeVector3d direction;
    GetViewValues(unitSize, direction);
    CLuGripPointExArray grips;
    OdDbGripDataPtrArray data;
    // The plain points are a fallback for an entity that does not answer with grip data. Success
    // with an empty list is an answer too, and means no grips.
    if (entity->getGripPoints(data, unitSize, m_gripSize, direction, 0) == eOk) {
        for (const OdDbGripDataPtr& one : data) {
            if (one)
                grips.append(CLuGripPointEx::createObject(id, one, one->gripPoint, this));
        }
    } else {
        OdGePoint3dArray points;
        if (entity->getGripPoints(points) == eOk) {
            // The index is the place of the point in the entity's own list, so the order must be
            // kept.
            for (int index = 0; index < points.size(); ++index)
                grips.append(CLuGripPointEx::createObject(id, index, points[index], this));
        }
    }
    // An entity without grips is not entered, so each UpdateAllGrips finds it fresh and asks it
    // again.
    if (grips.empty())
        return;
    for (const CLuGripPointExPtr& grip : grips)
        grip->SetMark(CLuGripPointEx::kModelSpace, inModelSpace);

    const auto* extension = entity->queryX<CLuGripPointsPE>();
    m_entities[id] = {grips, extension ? extension->GetGripPointsValue(entity) : 1, true};
    // New grips are warm, so the entity must not be listed as having others.
    m_notAllWarm.erase(id);
}

// Makes one grip for each selectable group of the selection, at the centre of its visible members:
// boxes from 0 to 4 and from 6 to 10 in x put it at 5. On return `ids` holds just the entities
// that no such group covers.
void CLuGripPointSetEx::UpdateGroupGrips(CLuSelectionSet* selection, OdDbObjectIdArray& ids)
{
    m_screen.Invalidate();
    // A sorted copy serves the binary search below, while `ids` keeps its order.
    std::vector<OdDbObjectId> sorted(ids.begin(), ids.end());
    std::sort(sorted.begin(), sorted.end());
    std::set<OdDbObjectId> covered;

    for (const OdDbObjectId groupId : selection->GetGroups()) {
        const OdSmartPtr<OdDbGroup> group = groupId.openAs<OdDbGroup>();
        // Members of a group that is not selectable stay in `ids` and get grips of their own.
        if (!group || !group->isSelectable())
            continue;
        OdGeExtents3d extents;
        std::set<OdDbObjectId> members;
        bool inModelSpace = true;
        const OdDbObjectId modelSpace = group->database()->getModelSpaceId();
        for (const OdDbObjectId member : group->allEntityIds()) {
            const OdSmartPtr<OdDbEntity> entity = member.openAs<OdDbEntity>();
            if (!entity)
                continue;
            OdGeExtents3d own;
            if (CLuUtils::IsEntityEffectivelyVisible(entity) && entity->getGeomExtents(own) == eOk)
                extents.addExt(own);
            // A member that is hidden or has no extents does not widen the box, but still belongs
            // to the group and is covered by its grip.
            members.insert(member);
            if (std::binary_search(sorted.begin(), sorted.end(), member))
                covered.insert(member);
            inModelSpace = entity->ownerId() == modelSpace;
        }
        CLuGripPointExPtr grip = CLuGripPointEx::createObject(groupId, 0, extents.center(), this);
        grip->SetMark(CLuGripPointEx::kGroupGrip, true);
        grip->SetMark(CLuGripPointEx::kModelSpace, inModelSpace);
        grip->SetGroupExtents(extents);
        m_groups[groupId] = {grip, std::move(members)};
    }
    ids.removeIf([&](OdDbObjectId id) { return covered.contains(id); });
}

// Shows all grips again and marks those that share a point. The grips are sorted by x, so each is
// compared only with the next ones until x differs by more than the tolerance: of 1, 1.0000005 and
// 2, the first two are compared and the third ends the search.
void CLuGripPointSetEx::UpdateInvisibleGrips()
{
    // Holds references, so that the bare pointers in byX stay valid.
    std::vector<CLuGripPointExPtr> all;
    ForEachGrip([&](const CLuGripPointExPtr& grip) {
        grip->SetMark(CLuGripPointEx::kInvisible, false);
        grip->SetMark(CLuGripPointEx::kShared, false);
        all.push_back(grip);
    });
    std::vector<std::pair<OdGePoint3d, CLuGripPointEx*>> byX;
    byX.reserve(all.size());
    for (const CLuGripPointExPtr& grip : all)
        byX.emplace_back(grip->point(), grip.get());
    std::ranges::stable_sort(byX, {}, [](const auto& entry) { return entry.first.x; });

    const OdGeTol tolerance(kSharedTolerance, kSharedTolerance);
    for (std::size_t first = 0; first < byX.size(); ++first) {
        // A grip already in a cluster starts none of its own, so clusters do not chain. With x at
        // 0, 0.0000008 and 0.0000016, the first two are shared and the third is not.
        if (byX[first].second->HasMark(CLuGripPointEx::kShared))
            continue;
        const OdGePoint3d& at = byX[first].first;
        std::vector<CLuGripPointEx*> cluster{byX[first].second};
        for (std::size_t next = first + 1; next < byX.size() && byX[next].first.x - at.x <= kSharedTolerance; ++next) {
            if (byX[next].first.isEqualTo(at, tolerance))
                cluster.push_back(byX[next].second);
        }
        if (cluster.size() > 1) {
            for (CLuGripPointEx* grip : cluster)
                grip->SetMark(CLuGripPointEx::kShared, true);
        }
    }
}

// The entity hears that its grips are to be deleted while they still exist, and that they are done
// just when `notify` is set. `id` must not refer to the key inside m_entities, as it is still read
// after that entry is erased.
void CLuGripPointSetEx::RemoveEntityGrips(const OdDbObjectId& id, bool notify)
{
    const auto entry = m_entities.find(id);
    if (entry == m_entities.end())
        return;
    m_screen.Invalidate();
    const OdSmartPtr<OdDbEntity> entity = id.openAs<OdDbEntity>();
    if (entity)
        entity->gripStatus(OdDb::kGripsToBeDeleted);
    if (!m_current.empty()) {
        for (const CLuGripPointExPtr& grip : entry->second.grips) {
            if (grip->GetStatus() != OdDbGripOperations::kWarmGrip)
                m_current.removeIf([&](const CLuGripPointExPtr& current) { return current == grip; });
        }
    }
    // A dragged entity's grips live on in m_activeEntities; UpdateAllGrips ends them once it has
    // their successors.
    if (!m_activeEntities.contains(id))
        EndGrips(entry->second.grips);
    if (entity && notify)
        entity->gripStatus(OdDb::kGripsDone);
    m_entities.erase(entry);
    // FindByStatus looks up every id in this set with at(), which throws for one that is missing
    // from m_entities.
    m_notAllWarm.erase(id);
}

// Takes the id of a member, not of a group, and drops the grip of every group that holds it.
void CLuGripPointSetEx::RemoveGroupGrips(const OdDbObjectId& member, bool notify)
{
    for (auto entry = m_groups.begin(); entry != m_groups.end();) {
        if (!entry->second.second.contains(member)) {
            ++entry;
            continue;
        }
        m_screen.Invalidate();
        const OdSmartPtr<OdDbEntity> entity = member.openAs<OdDbEntity>();
        if (entity)
            entity->gripStatus(OdDb::kGripsToBeDeleted);
        const CLuGripPointExPtr grip = entry->second.first;
        if (grip->GetStatus() != OdDbGripOperations::kWarmGrip)
            m_current.removeIf([&](const CLuGripPointExPtr& current) { return current == grip; });
        const bool dragged = std::ranges::any_of(
            m_activeGroups, [&](const auto& active) { return active.second.second.contains(member); });
        if (!dragged)
            EndGrips({grip});
        if (entity && notify)
            entity->gripStatus(OdDb::kGripsDone);
        m_groups.erase(entry);
        // The erased iterator is no longer valid, so the search starts again; it ends when no
        // group holds the member.
        entry = m_groups.begin();
    }
}

// Tells the grip data that their grips end. Grips without data, or whose data have no callback,
// are passed over.
void CLuGripPointSetEx::EndGrips(const CLuGripPointExArray& grips)
{
    for (const CLuGripPointExPtr& grip : grips) {
        const OdDbGripDataPtr& data = grip->GetGripData();
        if (data && data->operationStatus)
            data->operationStatus(data.get(), grip->GetEntityId(), OdDbGripOperations::kGripEnd);
    }
}

// Brings the grips up to date before they are used; false only without a document. The rebuild is
// forced, because m_upToDate does not tell which grips are out of date.
bool CLuGripPointSetEx::UpdateGrips()
{
    if (!m_document)
        return false;
    AttachReactors();
    if (!m_upToDate) {
        UpdateVariables();
        UpdateAllGrips(true);
    }
    return true;
}

// Statuses

void CLuGripPointSetEx::OnGripStatusChanged(OdDbObjectId entity, DrawType status)
{
    // Group grips carry the id of their group, which is not in this map; they have no allWarm flag
    // to keep and just need drawing.
    const auto entry = m_entities.find(entity);
    if (entry == m_entities.end()) {
        RequestDynamicRedraw();
        return;
    }
    m_lastChangedEntity = entity;
    EntityData& data = entry->second;
    if (status != OdDbGripOperations::kWarmGrip) {
        data.allWarm = false;
    } else if (!data.allWarm) {
        // A grip going warm leaves the others as they are: one that is still hot must still be found and drawn.
        // Grips mostly go warm in their order, so the last ones are the likeliest to be still not warm.
        data.allWarm = std::none_of(
            std::make_reverse_iterator(data.grips.end()), std::make_reverse_iterator(data.grips.begin()),
            [](const CLuGripPointExPtr& grip) { return grip->GetStatus() != OdDbGripOperations::kWarmGrip; });
    }
    // Mirrors the flag, so that FindByStatus can pass over entities whose grips are all warm.
    if (data.allWarm)
        m_notAllWarm.erase(entity);
    else
        m_notAllWarm.insert(entity);
    RequestDynamicRedraw();
}

// Keeps a copy of the entity's or group's entry, which holds the grips through a rebuild. A grip
// must already have the drag status when this is called; otherwise nothing is kept.
void CLuGripPointSetEx::UpdateActiveEntities(const OdDbObjectId& id)
{
    ClearActiveEntities();
    const auto isDragged = [](const CLuGripPointExPtr& grip) {
        return grip->GetStatus() == OdDbGripOperations::kDragImageGrip;
    };
    if (const auto entry = m_entities.find(id); entry != m_entities.end()) {
        if (std::ranges::any_of(entry->second.grips, isDragged))
            m_activeEntities[id] = entry->second;
    } else if (const auto group = m_groups.find(id); group != m_groups.end() && isDragged(group->second.first)) {
        m_activeGroups[id] = group->second;
    }
}

void CLuGripPointSetEx::ClearActiveEntities()
{
    m_activeEntities.clear();
    m_activeGroups.clear();
}

CLuGripPointExArray CLuGripPointSetEx::GetActiveGrips() const
{
    CLuGripPointExArray grips;
    for (const auto& [id, data] : m_activeEntities) {
        // The flag is as old as the copy, whereas the statuses below are read from the grips
        // themselves.
        if (data.allWarm)
            continue;
        for (const CLuGripPointExPtr& grip : data.grips) {
            if (grip->GetStatus() == OdDbGripOperations::kDragImageGrip)
                grips.append(grip);
        }
    }
    for (const auto& [id, entry] : m_activeGroups) {
        if (entry.first->GetStatus() == OdDbGripOperations::kDragImageGrip)
            grips.append(entry.first);
    }
    return grips;
}

// Queries

CLuGripPointExArray CLuGripPointSetEx::FindByStatus(DrawType status) const
{
    CLuGripPointExArray grips;
    const auto appendWithStatus = [&](const CLuGripPointExArray& candidates) {
        for (const CLuGripPointExPtr& grip : candidates) {
            if (grip->GetStatus() == status)
                grips.append(grip);
        }
    };
    if (status != OdDbGripOperations::kWarmGrip) {
        // Only entities that are not all warm can have such grips.
        for (const OdDbObjectId id : m_notAllWarm)
            appendWithStatus(m_entities.at(id).grips);
    } else {
        for (const auto& [id, data] : m_entities) {
            if (data.allWarm)
                grips.append(data.grips);
            else
                appendWithStatus(data.grips);
        }
    }
    // Groups have no list of those that are not warm, so each one is looked at; their grips follow
    // those of the entities.
    for (const auto& [id, entry] : m_groups) {
        if (entry.first->GetStatus() == status)
            grips.append(entry.first);
    }
    return grips;
}

CLuGripPointExArray CLuGripPointSetEx::GetGripsOfEntity(const OdDbObjectId& id) const
{
    const auto entry = m_entities.find(id);
    return entry == m_entities.end() ? CLuGripPointExArray() : entry->second.grips;
}

CLuGripPointExPtr CLuGripPointSetEx::GetGripByPoint(const OdGePoint3d& point, bool makeCurrent)
{
    const CLuView* view = m_document ? m_document->GetActiveView() : nullptr;
    if (!view)
        return nullptr;
    // Makes all grips anew, so those a caller fetched earlier are no longer the set's.
    UpdateAllGrips(true);
    // Not held to whole pixels: off the screen the closest of those would be another grip than the one at the point.
    CLuGripPointExPtr grip = FindClosestGrip(view->WorldToScreen(point), view);
    if (makeCurrent) {
        // Cleared even when no grip is found, which leaves no current grip.
        m_current.clear();
        if (grip)
            m_current.append(grip);
    }
    return grip;
}

// Reactors

void CLuGripPointSetEx::ForgetObject(const OdDbObjectId& id)
{
    // The object's grips go at once, without the done notice; new ones wait for the next
    // UpdateGrips.
    m_upToDate = false;
    RemoveEntityGrips(id, false);
    RemoveGroupGrips(id, false);
}

void CLuGripPointSetEx::OnObjectModified(const CLuSelectionSet*, OdDbObjectId id)
{
    ForgetObject(id);
}

// A layer can be locked or unlocked, which decides whether its entities have grips. The change is
// only noted here; other objects are left to OnObjectModified.
void CLuGripPointSetEx::objectModified(const OdDbDatabase*, const OdDbObject* object)
{
    if (m_upToDate && object->isKindOf(OdDbLayerTableRecord::desc()))
        m_upToDate = false;
}

// Acts on erasing alone; an object that is restored gets no grips from here.
void CLuGripPointSetEx::objectErased(const OdDbDatabase*, const OdDbObject* object, bool erased)
{
    // An erased object's grips must not outlive it, also while its grips are dragged.
    if (erased && (m_entities.contains(object->objectId()) || m_activeEntities.contains(object->objectId()))) {
        // Has to go before ForgetObject: RemoveEntityGrips would otherwise take the entity for
        // dragged and hold back the end notice of its grips.
        m_activeEntities.erase(object->objectId());
        ForgetObject(object->objectId());
        RequestRedraw();
    }
}

void CLuGripPointSetEx::goodbye(const OdDbDatabase*)
{
    // The database is going away, and DetachReactors must not call it any more. The selection set
    // still has its reactor, so m_reactorsAttached stays as it is.
    m_attachedDatabase = nullptr;
}
