/*
 * Keeps an ordered set of entity ids of one drawing and notifies observers as it changes. Select
 * runs ids through group expansion, the filter and the locked-layer test, then adds or removes
 * them by the current mode; selecting at a point or by a shape finds ids in the view's scene and
 * ends in Select. m_members maps each id to its slot in m_ids, and a removal leaves a null slot
 * that GetIds closes later, so the two must change together. Database events take erased objects
 * out. Notify tells the set's own reactors first, then those of the registry.
 */
#include "kernel/selection/LuSelectionSet.h"

#include "kernel/selection/LuDocumentSelectionSets.h"
#include "kernel/selection/LuSelectionSets.h"
#include "kernel/views/LuScene.h"
#include "kernel/views/LuView.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/objects/OdDbGroup.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/runtime/OdRxClass.h"
#include "sdk/runtime/OdWildcard.h"

#include <cmath>
#include <optional>
#include <unordered_set>

namespace {

using Reactor = CLuSelectionSetReactor;

// An id that does not open as an entity, or whose layer does not open, counts as not locked.
bool isOnLockedLayer(OdDbObjectId id)
{
    const auto entity = id.openAs<OdDbEntity>();
    const auto layer = entity ? entity->layerId().openAs<OdDbLayerTableRecord>() : nullptr;
    return layer && layer->isLocked();
}

// Frozen and off both count as hidden. An id that does not open counts as visible, so Merge asks
// Accepts first.
bool isOnHiddenLayer(OdDbObjectId id)
{
    const auto entity = id.openAs<OdDbEntity>();
    const auto layer = entity ? entity->layerId().openAs<OdDbLayerTableRecord>() : nullptr;
    return layer && (layer->isFrozen() || layer->isOff());
}

/// The groups of a filter that a circle's or an arc's centre, an entity's own linetype name and its colour number
/// answer, as in the drawing's file.
constexpr int kCenterCode = 10;
constexpr int kLinetypeCode = 6;
constexpr int kColorCode = 62;

// Any other kind of entity has no centre here, so a centre condition rejects it instead of
// throwing.
std::optional<OdGePoint3d> centerOf(const OdDbEntity& entity)
{
    if (const auto* circle = OdDbCircle::cast(&entity).get())
        return circle->center();
    if (const auto* arc = OdDbArc::cast(&entity).get())
        return arc->center();
    return std::nullopt;
}

/// Whether one coordinate stands in the relation ("=", "!=", "<", "<=", ">", ">=", or "*" for any) to the wanted one.
bool relates(double value, const QString& relation, double wanted)
{
    // The tolerance widens "=", "<=" and ">=" and narrows "<" and ">", so that they never
    // contradict each other. With a tolerance t, a value of wanted + t/2 passes the first three
    // and fails the last two.
    const double tolerance = OdGeContext::gTol.equalPoint();
    if (relation.isEmpty() || relation == "=")
        return std::abs(value - wanted) <= tolerance;
    if (relation == "!=" || relation == "/=" || relation == "<>")
        return std::abs(value - wanted) > tolerance;
    if (relation == "<")
        return value < wanted - tolerance;
    if (relation == "<=")
        return value <= wanted + tolerance;
    if (relation == ">")
        return value > wanted + tolerance;
    if (relation == ">=")
        return value >= wanted - tolerance;
    if (relation == "*")
        return true;
    // An unknown relation is an error in the filter, not a condition that fails to match.
    throw OdError(eInvalidInput);
}

/// A relation for each coordinate, as "=,=,=" gives them; one stands for all three.
bool relates(const OdGePoint3d& point, const OdString& relations, const OdGePoint3d& wanted)
{
    QStringList parts = QString(relations).split(u',');
    for (QString& part : parts)
        part = part.trimmed();
    // An empty text, which a condition without an operator item has, also splits into one part and
    // so means "=" for all three. With ">,>,*" the point must lie beyond the wanted x and y at any
    // z; two parts or four throw.
    if (parts.size() == 1)
        parts = QStringList{parts[0], parts[0], parts[0]};
    if (parts.size() != 3)
        throw OdError(eInvalidInput);
    return relates(point.x, parts[0], wanted.x) && relates(point.y, parts[1], wanted.y) &&
           relates(point.z, parts[2], wanted.z);
}

/// `relation` is what a preceding operator item (-4) asked for the condition, if any.
bool passes(const OdDbEntity& entity, const OdResBuf& condition, const OdString& relation)
{
    // Names match as wildcards in any letter case, and the relation matters to the centre alone. A
    // code without a case here throws, but only when the conditions before it have passed, since
    // Accepts stops at the first failure.
    switch (condition.restype()) {
    case OdResBuf::kDxfStart:
    case OdResBuf::kRtDxf0:
        return odutWcMatchNoCase(entity.isA()->dxfName(), condition.getString());
    case OdResBuf::kDxfLayerName:
        return odutWcMatchNoCase(entity.layer(), condition.getString());
    case kLinetypeCode:
        return odutWcMatchNoCase(entity.linetype(), condition.getString());
    case kColorCode:
        return entity.colorIndex() == condition.getInt16();
    case kCenterCode: {
        const auto center = centerOf(entity);
        return center && relates(*center, relation, condition.getPoint3d());
    }
    default:
        throw OdError(eInvalidInput);
    }
}

OdDbObjectIdArray findInShape(LuSelectionShape shape, const QPolygonF& pixels, const CLuView& view)
{
    if (pixels.size() < 2)
        return {};
    CLuScene& scene = view.GetScene();
    // Just the first two pixels make the box; the polygon and fence shapes use all of them.
    const QRectF box = QRectF(pixels[0], pixels[1]).normalized();
    switch (shape) {
    case LuSelectionShape::Box:
        // The direction of the drag decides, which `box` no longer shows once normalised. Corners
        // at x 100 then 300 make a window, 300 then 100 a crossing; equal x counts as a window.
        return pixels[1].x() >= pixels[0].x() ? scene.SelectWindow(view, box) : scene.SelectCrossing(view, box);
    case LuSelectionShape::Window:
        return scene.SelectWindow(view, box);
    case LuSelectionShape::Crossing:
        return scene.SelectCrossing(view, box);
    case LuSelectionShape::WindowPolygon:
        return scene.SelectWindowPolygon(view, pixels);
    case LuSelectionShape::CrossingPolygon:
        return scene.SelectCrossingPolygon(view, pixels);
    case LuSelectionShape::Fence:
        return scene.SelectFence(view, pixels);
    }
    return {};
}

} // namespace

CLuSelectionSet::CLuSelectionSet(CLuDocument* document) : CLuSelectionSet(document, LuDocumentSelectionSets(document))
{}

// PICKSTYLE is read once, here, so a later change of the variable does not reach this set. The set
// joins the registry's list before its creation is announced, so observers find it there.
CLuSelectionSet::CLuSelectionSet(CLuDocument* document, CLuSelectionSets& registry)
    : m_document(document), m_registry(registry), m_pickStyle(odGetVar(OdVar::PICKSTYLE)),
      m_databaseRegistration(registry.GetDatabase()->reactors().subscribe(this))
{
    m_registry.m_sets.push_back(this);
    m_registry.m_reactors.notify(&Reactor::OnSelectionSetCreated, this);
}

CLuSelectionSet::~CLuSelectionSet()
{
    // Observers are told while the set is still listed and its members are intact. As the
    // destructor uses the registry, the registry has to outlive the set.
    m_registry.m_reactors.notify(&Reactor::OnSelectionSetToBeDestroyed, this);
    std::erase(m_registry.m_sets, this);
}

template <class Member, class... Arguments>
void CLuSelectionSet::Notify(Member member, Arguments... arguments) const
{
    m_reactors.notify(member, this, arguments...);
    m_registry.m_reactors.notify(member, this, arguments...);
}

const OdDbObjectIdArray& CLuSelectionSet::GetIds() const
{
    // The sizes differ when removals have left null slots. With A, B, C in slots 0, 1, 2, removing
    // B leaves A, null, C; here the null goes and C is renumbered to slot 1. The list keeps the
    // order in which members were added.
    if (m_ids.size() != GetCount()) {
        m_ids.removeIf([](OdDbObjectId id) { return id.isNull(); });
        for (int index = 0; index < m_ids.size(); ++index)
            m_members[std::as_const(m_ids)[index]] = index;
    }
    return m_ids;
}

// A member that was not stored with a picked path gives a default-constructed one.
OdDbFullSubentPath CLuSelectionSet::GetSubentPath(OdDbObjectId member) const
{
    const auto found = m_pickedPaths.find(member);
    return found == m_pickedPaths.end() ? OdDbFullSubentPath() : found->second;
}

int CLuSelectionSet::AddIds(const OdDbObjectIdArray& ids)
{
    int added = 0;
    // A large addition makes its room at once; small ones let the map grow by its own steps.
    if (static_cast<std::size_t>(ids.size()) > m_members.size())
        m_members.reserve(m_members.size() + ids.size());
    for (const OdDbObjectId id : ids) {
        // A null id must never become a member, because null marks an empty slot in m_ids. The
        // emplace tests for a duplicate and records the slot in one step.
        if (!id.isValid() || !m_members.emplace(id, m_ids.size()).second)
            continue;
        m_ids.append(id);
        ++added;
        // The id is in both containers by now, so an observer may already query the set for it.
        Notify(&Reactor::OnObjectAppended, id);
    }
    // The end is announced once for the whole batch, and not at all when nothing was new.
    if (added > 0)
        Notify(&Reactor::OnSelectionEnded);
    return added;
}

int CLuSelectionSet::TakePick(OdDbObjectId id, const OdDbFullSubentPath& path)
{
    // The path is stored before the id is added, so that an observer of OnObjectAppended can
    // already read it. For an id that is a member already, only the path is replaced.
    m_pickedPaths[id] = path;
    return AddIds({id});
}

int CLuSelectionSet::RemoveIds(const OdDbObjectIdArray& ids)
{
    // The list may be this set's own, so it is walked in a copy.
    const OdDbObjectIdArray leaving = ids;
    int removed = 0;
    for (const OdDbObjectId id : leaving) {
        // The slot is looked up for each id just when it is needed: an observer notified below may
        // call GetIds, which closes the gaps and renumbers the members that remain.
        const auto member = m_members.extract(id);
        if (!member)
            continue;
        // Nulling the slot instead of cutting it out keeps the slots of the other members right
        // and spares shifting the list at each removal.
        m_ids[member.mapped()] = OdDbObjectId::kNull;
        m_pickedPaths.erase(id);
        ++removed;
        Notify(&Reactor::OnObjectRemoved, id);
    }
    if (removed > 0)
        Notify(&Reactor::OnSelectionEnded);
    return removed;
}

int CLuSelectionSet::RemoveLockedObjects()
{
    // This is a copy, cut down to the locked members before it is removed from the set.
    OdDbObjectIdArray locked = GetIds();
    locked.removeIf(std::not_fn(isOnLockedLayer));
    return RemoveIds(locked);
}

void CLuSelectionSet::Clear()
{
    // A set that is already empty sends no notification.
    if (IsEmpty())
        return;
    m_members.clear();
    m_ids.clear();
    m_pickedPaths.clear();
    m_methods.clear();
    // Observers get this one call in place of an OnObjectRemoved for each member, so one that
    // tracks single members has to handle both.
    Notify(&Reactor::OnClearEnded);
    Notify(&Reactor::OnSelectionEnded);
}

bool CLuSelectionSet::Accepts(OdDbObjectId id, const OdResBuf* filter) const
{
    // Ids of another database are refused before they are opened.
    const auto entity = id.database() == m_registry.GetDatabase() ? id.openAs<OdDbEntity>() : nullptr;
    if (!entity)
        return false;
    // An empty class list accepts any entity; otherwise one matching class is enough, and entities
    // of derived classes match too.
    const auto isOfClass = [&](const OdRxClass* accepted) { return entity->isKindOf(accepted); };
    if (!m_classes.empty() && std::none_of(m_classes.begin(), m_classes.end(), isOfClass))
        return false;
    // The conditions are joined by "and". An operator item sets the relation for the next
    // condition alone, so it is cleared once that condition has passed.
    OdString relation;
    for (const OdResBuf& condition : OdResBufRange(filter)) {
        if (condition.restype() == OdResBuf::kDxfOperator) {
            relation = condition.getString();
            continue;
        }
        if (!passes(*entity, condition, relation))
            return false;
        relation.clear();
    }
    return true;
}

// Adds the entities that can be selected or, when dropping, takes out the listed members that
// cannot. Given A on a visible layer and B twice on a frozen one, kMergeSelectable adds A and
// counts 2 hidden; kMergeDropUnselectable counts 1 if B is a member, removes it and leaves A
// alone.
CLuSelectionSet::MergeResult CLuSelectionSet::Merge(const OdDbObjectIdArray& ids, MergeOptions option)
{
    MergeResult result;
    OdDbObjectIdArray selectable;
    OdDbObjectIdArray leaving;
    for (const OdDbObjectId& id : ids) {
        const bool gone = !Accepts(id, nullptr);
        // The layer is asked only for accepted ids, so each id falls under a single cause.
        const bool hidden = !gone && isOnHiddenLayer(id);
        if (!gone && !hidden) {
            selectable.append(id);
            continue;
        }
        // A merge that drops counts only the members that it takes out.
        if (option == kMergeDropUnselectable) {
            if (!IsMember(id) || leaving.contains(id))
                continue;
            leaving.append(id);
        }
        ++(gone ? result.removedOther : result.removedHidden);
    }
    // RemoveIds goes by the id alone, so a member whose object no longer opens can still be
    // dropped.
    if (option == kMergeSelectable)
        result.added = AddIds(selectable);
    else
        RemoveIds(leaving);
    return result;
}

// Reaches the groups through the persistent reactors of the members and returns the selectable
// ones whose entities are all in the set. The result is empty when the pick style leaves groups
// out.
std::set<OdDbObjectId> CLuSelectionSet::GetGroups() const
{
    std::set<OdDbObjectId> groups;
    if (!(m_pickStyle & kWithGroups))
        return groups;
    std::unordered_set<OdDbObjectId> seen;
    for (const OdDbObjectId id : GetIds()) {
        const OdDbObjectPtr entity = id.openObject();
        for (const OdDbObjectId reactor : entity ? entity->getPersistentReactors() : OdDbObjectIdArray()) {
            // Many members may lead to the same group; `seen` has it opened and checked once.
            const auto group = seen.insert(reactor).second ? reactor.openAs<OdDbGroup>() : nullptr;
            if (group && group->isSelectable() &&
                std::ranges::all_of(group->allEntityIds(), [this](OdDbObjectId member) { return IsMember(member); }))
                groups.insert(reactor);
        }
    }
    return groups;
}

OdDbObjectIdArray CLuSelectionSet::WithGroups(const OdDbObjectIdArray& ids) const
{
    if (!(m_pickStyle & kWithGroups))
        return ids;

    OdDbObjectIdArray all = ids;
    // Made at the first entity that has reactors: most entities of a large window have none.
    std::optional<std::unordered_set<OdDbObjectId>> seen;
    // The list grows while it is walked, so this loop goes by index and reads the size anew each
    // time. Appended members bring in their own groups: with groups {A, B} and {B, C}, picking A
    // gives A, B, C.
    for (int index = 0; index < all.size(); ++index) {
        const OdDbObjectPtr entity = std::as_const(all)[index].openObject();
        const OdDbObjectIdArray reactors = entity ? entity->getPersistentReactors() : OdDbObjectIdArray();
        // The starting ids go in first so that a group does not append them again. The loop below
        // dereferences `seen` only when there are reactors, and then it has been made.
        if (!reactors.empty() && !seen)
            seen.emplace(ids.begin(), ids.end());
        for (const OdDbObjectId reactor : reactors) {
            const auto group = seen->insert(reactor).second ? reactor.openAs<OdDbGroup>() : nullptr;
            if (!group || !group->isSelectable())
                continue;
            for (const OdDbObjectId member : group->allEntityIds()) {
                if (seen->insert(member).second)
                    all.append(member);
            }
        }
    }
    return all;
}

void CLuSelectionSet::BeginUsersSelection(int method, const OdDbObjectIdArray& found, int kind,
                                          const OdGePoint3dArray& points)
{
    // Observers get the ids as found, before the filter, through a pointer that is valid only
    // during the call. This notification goes to the set's own reactors and not to the registry's.
    const CLuSelectionData data{.method = method, .objects = found};
    m_reactors.notify(&Reactor::OnSelectionStarted, &data);
    for (const OdGePoint3d& point : points)
        m_methods.push_back({method, kind, point});
}

CLuSelectionSet::Outcome CLuSelectionSet::Select(const OdDbObjectIdArray& ids, const OdResBuf* filter, int options)
{
    // Groups are expanded before the filter runs, so entities that come in through a group have to
    // pass it too. An invalid filter throws here, before the members change.
    OdDbObjectIdArray chosen = WithGroups(ids);
    chosen.removeIf([&](OdDbObjectId id) { return !Accepts(id, filter); });
    const int accepted = chosen.size();
    if (options & kRejectLocked)
        chosen.removeIf(isOnLockedLayer);

    // With five accepted ids, one of them locked and rejected and one already a member, four are
    // found, three are added, one is a duplicate and one is locked. In remove mode the duplicates
    // are the ids that were not members.
    const int changed = m_removeMode ? RemoveIds(chosen) : AddIds(chosen);
    return {.found = chosen.size(), .duplicates = chosen.size() - changed, .locked = accepted - chosen.size()};
}

CLuSelectionSet::Outcome CLuSelectionSet::SelectAtPoint(const OdGePoint3d& point, const CLuView* view,
                                                        const OdResBuf* filter, int options)
{
    // Picks are tried in the scene's order, and the first one that the filter accepts ends the
    // search, even if Select then rejects it for its locked layer.
    for (const CLuPick& pick : view->GetScene().Pick(*view, view->WorldToScreen(point), odGetVar(OdVar::PICKBOX))) {
        const OdDbObjectId id = pick.GetEntityId();
        if (!Accepts(id, filter))
            continue;
        BeginUsersSelection(kByPick, {id}, kPickPoint, {point});
        const Outcome outcome = Select({id}, filter, options);
        // In remove mode RemoveIds has erased the path with the member, and storing it again would
        // leave a path without a member.
        if (IsMember(id))
            m_pickedPaths[id] = pick.GetSubentPath();
        return outcome;
    }
    return {};
}

CLuSelectionSet::Outcome CLuSelectionSet::SelectByShape(LuSelectionShape shape, const OdGePoint3dArray& points,
                                                        const CLuView* view, const OdResBuf* filter, int options)
{
    QPolygonF pixels;
    // The search runs in the pixels of this view, while the world points are what the selection
    // record keeps.
    for (const OdGePoint3d& point : points)
        pixels.append(view->WorldToScreen(point));
    const OdDbObjectIdArray found = findInShape(shape, pixels, *view);
    BeginUsersSelection(kByShape, found, kShapeCorner, points);
    return Select(found, filter, options);
}

void CLuSelectionSet::CopyFilters(const CLuSelectionSet& other)
{
    // Members already in the set are not tested again against the copied classes.
    m_classes = other.m_classes;
    m_pickStyle = other.m_pickStyle;
}

void CLuSelectionSet::SetHighlight(bool highlight)
{
    // The new state is stored before observers hear of it, and a call that changes nothing stays
    // silent.
    if (std::exchange(m_highlighted, highlight) != highlight)
        Notify(&Reactor::OnHighlightChanged);
}

void CLuSelectionSet::objectModified(const OdDbDatabase*, const OdDbObject* object)
{
    // The database reports objects outside the set as well, hence the test.
    if (IsMember(object->objectId()))
        Notify(&Reactor::OnObjectModified, object->objectId());
}

void CLuSelectionSet::objectErased(const OdDbDatabase* database, const OdDbObject* object, bool erased)
{
    // When an erase is undone, `erased` is false; the object is not put back into the set.
    if (erased)
        objectUnAppended(database, object);
}

void CLuSelectionSet::objectUnAppended(const OdDbDatabase*, const OdDbObject* object)
{
    // Objects outside the set are sorted out before a list is made for RemoveIds, which also tells
    // the observers.
    if (IsMember(object->objectId()))
        RemoveIds({object->objectId()});
}
