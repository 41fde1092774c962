// The requests for entities.

#include "kernel/geometry/LuGeomUtils.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/input/LuWaitingRequest.h"
#include "kernel/selection/LuSelectionSets.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuRequestTrackers.h"
#include "kernel/trackers/LuTracker.h"
#include "kernel/views/LuScene.h"
#include "kernel/views/LuView.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"

#include <QScopeGuard>

namespace {

using Outcome = CLuSelectionSet::Outcome;
using Reactor = CLuInputContextReactor;
using Verdict = CLuWaitingRequest::Verdict;

QString tr(const char* text)
{
    return CLuWaitingRequest::tr(text);
}

/// Those of the entities that are in the current space and not on a frozen layer.
OdDbObjectIdArray selectableAmong(OdDbObjectIdArray ids, const CLuDatabase& database)
{
    const OdDbObjectId space = database.GetActiveBlockId();
    const OdDbObjectId viewport = database.activeViewportId();
    ids.removeIf([&](OdDbObjectId id) {
        const auto entity = id.openAs<OdDbEntity>();
        const auto layer = entity ? entity->layerId().openAs<OdDbLayerTableRecord>() : nullptr;
        return !entity || entity->ownerId() != space || id == viewport || (layer && layer->isFrozen());
    });
    return ids;
}

OdDbObjectIdArray selectableEntities(const CLuDatabase& database)
{
    const OdDbBlockTableRecordPtr block = database.GetActiveBlockId().safeOpenObject();
    return selectableAmong(block->entityIds(), database);
}

OdDbObjectIdArray lastEntity(const CLuDatabase& database)
{
    const OdDbObjectIdArray ids = selectableEntities(database);
    return ids.empty() ? ids : OdDbObjectIdArray{ids.last()};
}

/// One run of selecting into a set: by picks, by shapes and by name.
class Selector {
public:
    Selector(CLuSelectionSet& set, const OdResBuf* filter, int options)
        : m_set(set), m_document(*set.GetDocument()), m_io(*m_document.GetUserIO()), m_filter(filter),
          m_options(options)
    {}

    Outcome select(const OdDbObjectIdArray& ids) { return m_set.Select(ids, m_filter, m_options); }

    Outcome pick(const OdGePoint3d& point)
    {
        return m_set.SelectAtPoint(point, m_document.GetActiveView(), m_filter, m_options);
    }

    /// Picks at a point, or begins a box there. With Shift it removes. None when it was cancelled.
    std::optional<Outcome> pickOrBox(const CLuAnswer& answer, const OdGePoint3d& point)
    {
        const bool removing = m_set.IsRemoveMode();
        m_set.SetRemoveMode(removing != answer.shift);
        const auto restoreMode = qScopeGuard([&] { m_set.SetRemoveMode(removing); });

        const Outcome picked = pick(point);
        if (picked.found > 0 || picked.locked > 0)
            return picked;
        return byShape(LuSelectionShape::Box, {point}, answer.kind == CLuAnswer::Kind::Click);
    }

    /// None when it was cancelled.
    std::optional<Outcome> byMethod(const CLuString& method)
    {
        static const std::map<CLuString, LuSelectionShape> kShapes = {
            {"_Window", LuSelectionShape::Window},
            {"_Crossing", LuSelectionShape::Crossing},
            {"_BOX", LuSelectionShape::Box},
            {"_WPolygon", LuSelectionShape::WindowPolygon},
            {"_CPolygon", LuSelectionShape::CrossingPolygon},
            {"_Fence", LuSelectionShape::Fence},
        };
        if (method == "_ALL")
            return select(selectableEntities(*m_document.GetDatabase()));
        if (method == "_Last")
            return select(lastEntity(*m_document.GetDatabase()));
        if (method == "_Previous")
            return select(selectableAmong(m_document.GetSelectionSets()->GetPrevious(), *m_document.GetDatabase()));
        return byShape(kShapes.at(method), {}, false);
    }

    void report(const Outcome& outcome)
    {
        CLuString text = tr("%1 found").arg(outcome.found);
        if (m_set.IsRemoveMode())
            text += tr(", %1 removed").arg(outcome.found - outcome.duplicates);
        if (outcome.locked > 0)
            text += tr(", %1 on a locked layer").arg(outcome.locked);
        if (m_set.GetCount() != outcome.found)
            text += tr(", %1 total").arg(m_set.GetCount());
        m_io.PrintMessage(text);
    }

private:
    static bool isRectangle(LuSelectionShape shape) { return shape <= LuSelectionShape::Crossing; }

    std::optional<Outcome> byShape(LuSelectionShape shape, OdGePoint3dArray points, bool pressed)
    {
        CLuRequestTrackers* frames = GetLuSystemServices()->GetRequestTrackers();
        CLuView* view = m_document.GetActiveView();
        const auto clearPreview = qScopeGuard([&] { m_document.GetSelectionSets()->GetPreview()->Clear(); });

        while (!isRectangle(shape) || points.size() < 2) {
            std::unique_ptr<CLuTracker> frame;
            if (frames && !points.empty())
                frame = frames->CreateSelectionFrame(&m_set, m_filter, shape, points, std::exchange(pressed, false));

            OdGePoint3d point;
            const int result = askForPoint(shape, points.empty(), frame.get(), point);
            if (result == LuResult::kCancel)
                return std::nullopt;
            if (result != LuResult::kNormal)
                break;
            const int countBefore = m_set.GetCount();
            if (frame && frames->SelectByGesture(*frame, view))
                return afterGesture(countBefore);
            points.append(point);
        }
        return m_set.SelectByShape(shape, points, view, m_filter, m_options);
    }

    Outcome afterGesture(int countBefore)
    {
        const int locked = m_options & CLuSelectionSet::kRejectLocked ? m_set.RemoveLockedObjects() : 0;
        return {.found = std::abs(m_set.GetCount() - countBefore), .locked = locked};
    }

    int askForPoint(LuSelectionShape shape, bool first, CLuTracker* frame, OdGePoint3d& point)
    {
        const CLuString prompt = isRectangle(shape)
                                     ? (first ? tr("Specify first corner") : tr("Specify opposite corner"))
                                     : (first ? tr("Specify first point") : tr("Specify next point"));
        CLuUserIO::Trackers trackers;
        if (frame)
            trackers.push_back(frame);

        CLuWaitingRequest request(m_io,
                                  {.kind = CLuRequest::Kind::SelectionPoint, .prompt = prompt, .trackers = &trackers});
        request.Notify(&Reactor::BeginGetPoint, &m_io);
        const int result = request.Ask(false, [&](const CLuAnswer& answer) -> Verdict {
            const auto given = answer.ToPoint(*m_document.GetDatabase());
            if (!given)
                return {Verdict::Unreadable, tr("Requires a point.")};
            point = *given;
            return {};
        });
        if (result == LuResult::kNormal)
            m_document.GetDatabase()->set(OdVar::LASTPOINT, point);
        request.Notify(&Reactor::EndGetPoint, result, &m_io, point);
        return result;
    }

    CLuSelectionSet& m_set;
    CLuDocument& m_document;
    CLuUserIO& m_io;
    const OdResBuf* m_filter;
    int m_options;
};

/// Asks for one entity and adds it to the set.
int askForEntity(CLuWaitingRequest& request, CLuSelectionSet& set, const OdResBuf* filter, int options,
                 OdGePoint3d& pickPoint, bool& byPoint, OdDbObjectId& entity)
{
    static const CLuKeywordArray kLast{"Last"};
    CLuDocument& document = *set.GetDocument();

    // It is picked into a set of its own, as one entity is wanted also where it belongs to a group.
    CLuSelectionSet picked(&document);
    picked.CopyFilters(set);
    picked.SetPickStyle(CLuSelectionSet::kWithoutGroups);
    Selector selector(picked, filter, options);

    const int result = request.Ask(false, [&](const CLuAnswer& answer) -> Verdict {
        const auto point = answer.ToPoint(*document.GetDatabase());
        Outcome outcome;
        if (point)
            outcome = selector.pick(*point);
        else if (answer.kind == CLuAnswer::Kind::Entity)
            outcome = selector.select({answer.entity});
        else if (kLast.Find(answer.text))
            outcome = selector.select(lastEntity(*document.GetDatabase()));
        else
            return {Verdict::Unreadable, tr("Pick an entity, or type a point on one.")};

        if (picked.IsEmpty())
            return {Verdict::Refused,
                    outcome.locked > 0 ? tr("The entity is on a locked layer.") : tr("Nothing was found there.")};
        byPoint = point.has_value();
        pickPoint = point.value_or(pickPoint);
        return {};
    });

    if (result == LuResult::kNormal) {
        entity = picked.GetIds().first();
        set.TakePick(entity, picked.GetSubentPath(entity));
    }
    const bool nothing = result == LuResult::kKeyword && document.GetUserIO()->GetEnteredKeyword().isEmpty();
    return nothing ? LuResult::kNone : result;
}

int askForEntities(CLuWaitingRequest& request, CLuSelectionSet& set, Selector& selector, const CLuString& removePrompt)
{
    static const CLuKeywordArray kMethods{"ALL",      "Last",     "Previous", "Window", "Crossing", "BOX",
                                          "WPolygon", "CPolygon", "Fence",    "Add",    "Remove"};
    CLuDocument& document = *set.GetDocument();
    const CLuString addPrompt = request.Get().prompt;
    const auto restoreMode = qScopeGuard([&set, removing = set.IsRemoveMode()] { set.SetRemoveMode(removing); });

    const auto select = [&](const CLuAnswer& answer) -> Verdict {
        const auto method = kMethods.Find(answer.text);
        if (method == "_Add" || method == "_Remove") {
            set.SetRemoveMode(method == "_Remove");
            request.SetPrompt(set.IsRemoveMode() ? removePrompt : addPrompt);
            return {};
        }

        std::optional<Outcome> outcome;
        if (const auto point = answer.ToPoint(*document.GetDatabase()))
            outcome = selector.pickOrBox(answer, *point);
        else if (answer.kind == CLuAnswer::Kind::Entity)
            outcome = selector.select({answer.entity});
        else if (method)
            outcome = selector.byMethod(*method);
        else
            return {Verdict::Unreadable, tr("Requires a point or one of %1.").arg(kMethods.GetDisplayText())};

        if (!outcome)
            return {Verdict::Cancelled};
        selector.report(*outcome);
        return {};
    };

    int result = LuResult::kNormal;
    while (result == LuResult::kNormal)
        result = request.Ask(true, select);
    return result == LuResult::kNone && !set.IsEmpty() ? LuResult::kNormal : result;
}

} // namespace

int CLuUserIO::DoEntsel(const CLuString& prompt, CLuSelectionSet* set, const OdResBuf* filter, OdGePoint3d& pickPoint,
                        bool& byPoint, int options, Trackers* trackers)
{
    CLuWaitingRequest request(*this, {.kind = CLuRequest::Kind::Entity, .prompt = prompt, .trackers = trackers});
    request.Notify(&Reactor::BeginEntsel, this);
    OdDbObjectId entity;
    const int result = askForEntity(request, *set, filter, options, pickPoint, byPoint, entity);
    request.Notify(&Reactor::EndEntsel, result, this, entity);
    return result;
}

int CLuUserIO::DoNentsel(const CLuString& prompt, CLuSelectionSet* set, const OdResBuf* filter, OdGePoint3d& pickPoint,
                         OdGeMatrix3d& transform, OdDbObjectIdArray& containers, int options, Trackers* trackers)
{
    CLuWaitingRequest request(*this, {.kind = CLuRequest::Kind::NestedEntity, .prompt = prompt, .trackers = trackers});
    request.Notify(&Reactor::BeginNentsel, this);
    CLuSelectionSet outermost(m_document);
    OdDbObjectId entity;
    bool byPoint = false;
    int result = LuResult::kNormal;
    do {
        if (entity)
            request.Reject(tr("That entity cannot be used here."));
        outermost.Clear();
        result = askForEntity(request, outermost, nullptr, options, pickPoint, byPoint, entity);
        containers = byPoint ? outermost.GetSubentPath(entity).objectIds() : OdDbObjectIdArray{entity};
    } while (result == LuResult::kNormal && !set->Accepts(containers.last(), filter));

    if (result == LuResult::kNormal) {
        transform = CLuGeomUtils::GetTransform(containers);
        set->TakePick(containers.last(), outermost.GetSubentPath(entity));
        entity = containers.last();
        containers.removeLast();
    } else {
        containers.clear();
    }
    request.Notify(&Reactor::EndNentsel, result, this, entity);
    return result;
}

int CLuUserIO::DoSSGet(_SelectMode mode, CLuSelectionSet* set, const CLuString& prompt, const CLuString& removePrompt,
                       const OdResBuf* filter, int options, Trackers* trackers)
{
    Selector selector(*set, filter, options);
    CLuSelectionSet* main = m_document->GetSelectionSet();
    if (mode == kAll) {
        selector.byMethod("_ALL");
    } else if (set != main && !main->IsEmpty()) {
        const OdDbObjectIdArray implied = main->GetIds();
        main->Clear();
        const Outcome outcome = selector.select(implied);
        selector.report(outcome);
        if (outcome.found > 0)
            mode = kImplied;
    }

    int result = set->IsEmpty() ? LuResult::kNone : LuResult::kNormal;
    if (mode == kInteractive) {
        set->SetHighlight(true);
        CLuWaitingRequest request(*this, {.kind = CLuRequest::Kind::Selection,
                                          .prompt = prompt.isEmpty() ? CLuString(tr("Specify entities")) : prompt,
                                          .trackers = trackers});
        request.Notify(&Reactor::BeginSSGet, this);
        result = askForEntities(request, *set, selector,
                                FormatPrompt(removePrompt.isEmpty() ? CLuString(tr("Remove entities")) : removePrompt));
        request.Notify(&Reactor::EndSSGet, result, this, set->GetIds());
    } else {
        SetKeywords(0, {});
    }
    if (result == LuResult::kNormal)
        m_document->GetSelectionSets()->SetPrevious(set->GetIds());
    return result;
}

void CLuUserIO::SelectWhileIdle(const CLuAnswer& click)
{
    CLuSelectionSet* main = m_document->GetSelectionSet();
    main->SetPickStyle(odGetVar(OdVar::PICKSTYLE));
    Selector selector(*main, nullptr, 0);
    if (click.IsPoint())
        selector.pickOrBox(click, click.point);
    else if (click.kind == CLuAnswer::Kind::Entity)
        selector.select({click.entity});
    m_document->GetInputContext()->ProcessNewPrompt();
}
