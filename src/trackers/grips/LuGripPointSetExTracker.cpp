// How the grip set follows the cursor: hover, click, and the start and end of a grip edit.

#include "core/tooltips/LuToolTip.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/core/LuClock.h"
#include "kernel/core/LuEvent.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuDbExtension.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/ui/LuGripMenu.h"
#include "kernel/views/LuView.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/graphics/OdGsDCPoint.h"
#include "sdk/runtime/OdRxClass.h"
#include "sdk/runtime/commands/OdEditor.h"
#include "trackers/grips/LuDynamicInputGrips.h"
#include "trackers/grips/LuGripPointSetEx.h"
#include "trackers/grips/LuModeGripPointHandler.h"
#include "trackers/grips/LuQtDelayedEvent.h"

#include <QCursor>
#include <QGuiApplication>
#include <QStyleHints>

namespace {

// Turns cursor events into hovering, hot and dragged grips, and runs a grip edit from a click.
// Update looks up the grips under the cursor, stores them as the current ones and notes a press on
// them; IsEager and DoAction then act on that note, so Update has to see an event first. DoAction
// hands the grips to DoClick, which brackets the edit command with DoClickBegin and DoClickEnd.
// Grip statuses carry the state between these steps: warm, hover, hot, then dragged, and back to
// warm.
constexpr const char* kGripEditCommand = "._SNAPGRIP";
constexpr const char* kGripEditOperation = "GRIP_EDIT";

using Grips = CLuGripPointExArray;

bool isBusy(const CLuHitTestInfo& hit)
{
    const CLuDocument* document = hit.GetDocument();
    return document && document->GetCommandState()->IsBusy();
}

// Keeps the depth in z. Callers that measure distance on the screen drop it with convert2d first.
OdGePoint3d deviceOf(const CLuView& view, const CLuGripPointEx& grip)
{
    return view.GetWorldToScreenMatrix() * grip.point();
}

} // namespace

// Requests are dropped while m_drawing is set. DrawGrips may rebuild the grips and changes
// statuses for a moment, and a request made from there would ask again for the layer that is just
// being drawn.
void CLuGripPointSetEx::RequestRedraw() const
{
    if (m_document && !m_drawing)
        m_document->GetInputContext()->RedrawTracker(this);
    RequestDynamicRedraw();
}

void CLuGripPointSetEx::RequestDynamicRedraw() const
{
    if (m_document && m_dynamicLayer && !m_drawing)
        m_document->GetInputContext()->RedrawTracker(m_dynamicLayer);
}

void CLuGripPointSetEx::Update(CLuTrackerContext* context, CLuHitTestInfo* hit)
{
    // A noted press lives for one event only: it is cleared here before any early return, so
    // DoAction cannot act on a press from an earlier event.
    m_clickPending = false;
    if (!context || !hit)
        return;
    // DrawGrips draws nothing while grips are disabled, so a change of IsEnabled since the last
    // drawing makes the warm layer wrong even when the grips themselves are up to date.
    if (!m_upToDate || IsEnabled() != m_enabledWhenLastDrawn)
        RequestRedraw();
    if (hit->IsEscapePressed())
        return;
    m_lastChangedEntity = OdDbObjectId();

    // Plain cursor moves do not pay for a rebuild; it waits for a left release, a running command
    // or the next drawing. The state is tested after AttachReactors, so grips that are current by
    // then are not built twice.
    if (hit->WasReleased(Qt::LeftButton) || hit->IsCommandActive()) {
        AttachReactors();
        if (m_document && !m_upToDate) {
            UpdateVariables();
            UpdateAllGrips(true);
        }
    }
    // This has to come before the return for an empty set. The first press of a double click often
    // falls when nothing is selected and no grips exist, and it must be remembered for the second
    // press to be recognised. A reported DoubleClick skips the call and leaves the noted press as
    // it was.
    const bool doubleClicked = hit->GetEvent().type == CLuHitTestInfo::Type::DoubleClick;
    const bool secondPress =
        hit->IsPickEvent() && (doubleClicked || IsSecondPressOfADoubleClick(hit->GetDevicePoint()));
    if (m_entities.empty() && m_groups.empty())
        return;
    m_hoverEvent->SetDocument(m_document);
    if (!IsEnabled() || !context->GetView())
        return;

    const QPointF pixel = hit->GetDevicePoint();
    const OdGsDCPoint at{static_cast<int>(pixel.x()), static_cast<int>(pixel.y())};
    const Grips found = FindGripsAt(at, context->GetView(), context->GetView()->ScreenToWorld(pixel), true);
    // An empty result never counts as the current hover, so moving off the grips ends the hover
    // here, before the return below.
    if (!CheckHover(found))
        EndHover();
    if (found.empty())
        return;
    // The first click of a double click may have selected the entity whose grip the second lands on: the double
    // click is then meant for the entity, not for the grip. A press that takes a grip begins no double click.
    if (hit->IsPickEvent() && !secondPress) {
        m_clickPending = true;
        m_lastPressTime = 0;
    }
    // The delayed event started by StartHover comes back as this message. Hovering takes effect at
    // once when the delay has passed, on a press, or while a command runs or the document is busy;
    // the menu opens only after the delay and never while busy.
    const bool hoverElapsed = hit->HasMessage() && hit->GetMessage() == LuEvent::kGripHoverElapsed;
    const bool busy = hit->IsCommandActive() || isBusy(*hit);
    StartHover(found, hoverElapsed || m_clickPending || busy, hoverElapsed && !busy);
    if (CLuDynamicInputGrips* input = CLuDynamicInputGrips::Of(m_document))
        input->updateHoverGripDimensions(m_hoverDimensions);
}

// With an interval of 400 ms and a distance of 4, presses at (100, 100) at time 1000 and at (102,
// 101) at time 1300 match: 300 is below 400 and the offsets add up to 3. The stored time then
// becomes 0, so a press at 1500 counts as a first one again.
bool CLuGripPointSetEx::IsSecondPressOfADoubleClick(const QPointF& pixel)
{
    const QStyleHints& hints = *QGuiApplication::styleHints();
    const std::int64_t now = luGetTickCount();
    const bool second = m_lastPressTime != 0 && now - m_lastPressTime < hints.mouseDoubleClickInterval() &&
                        (pixel - m_lastPressPixel).manhattanLength() <= hints.mouseDoubleClickDistance();
    // A third press begins the next double click.
    m_lastPressTime = second ? 0 : now;
    m_lastPressPixel = pixel;
    return second;
}

// Claims the event for a press on a grip, or while the grip menu is open over current grips. The
// second press of a double click leaves m_clickPending false and so is not claimed.
bool CLuGripPointSetEx::IsEager() const
{
    return m_clickPending || (m_inGripMenu && !m_current.empty());
}

bool CLuGripPointSetEx::DoAction(CLuTrackerContext*, CLuHitTestInfo* hit)
{
    // While the menu is open, events are reported as handled, so that no click behind it starts
    // another edit.
    if (m_inGripMenu)
        return true;
    if (!m_clickPending)
        return false;
    m_clickPending = false;
    if (!hit || !hit->IsPickEvent() || hit->IsCommandActive() || isBusy(*hit) || m_current.empty())
        return false;

    if (m_modeHandler)
        m_modeHandler->Reset();
    // Taking locked objects out of the selection can remove the grips under the cursor too. The
    // grips are therefore updated and m_current is tested a second time before it is used.
    if (CLuSelectionSet* selection = GetGripSelectionSet(hit->GetDocument()))
        selection->RemoveLockedObjects();
    UpdateAllGrips(false);
    if (m_current.empty())
        return false;

    // A copy, because ending the hover or running the command clears or replaces m_current while
    // these grips are still being worked on.
    const Grips grips = m_current;
    // Shift only switches the grips between hot and warm and starts no edit, so several can be
    // gathered. A later plain click then drags all the hot ones.
    if (hit->IsShiftKeyDown()) {
        ToggleHot(grips);
        return true;
    }
    // The grip edit may close the document, and this set with it.
    const CLuDocument* document = m_document;
    DoClick(grips);
    if (GetInstance(document) == this)
        RequestDynamicRedraw();
    return true;
}

void CLuGripPointSetEx::OnMainSelectionSetChanged()
{
    // Marked before the return below, so that without a selection set the old grips still count as
    // out of date at their next use.
    m_upToDate = false;
    if (!GetGripSelectionSet(m_document))
        return;
    AttachReactors();
    if (!m_upToDate) {
        UpdateVariables();
        UpdateAllGrips(true);
    }
    RequestRedraw();
}

CLuGripPointExPtr CLuGripPointSetEx::FindClosestGrip(const OdGsDCPoint& pixel, const CLuView* view) const
{
    return FindClosestGrip(QPointF(pixel.x, pixel.y), view);
}

// Searches every grip without a distance limit, unlike FindGripsAt, and ignores depth. On equal
// distances the first visited wins, so an entity's grip goes before a group's. Null without a view
// or without grips.
CLuGripPointExPtr CLuGripPointSetEx::FindClosestGrip(const QPointF& pixel, const CLuView* view) const
{
    if (!view)
        return nullptr;
    const OdGePoint2d cursor(pixel.x(), pixel.y());
    CLuGripPointExPtr best;
    double nearest = std::numeric_limits<double>::max();
    ForEachGrip([&](const CLuGripPointExPtr& grip) {
        const double distance = deviceOf(*view, *grip).convert2d().distanceTo(cursor);
        if (distance < nearest) {
            nearest = distance;
            best = grip;
        }
    });
    return best;
}

std::vector<const CLuGripScreenIndex::Entry*> CLuGripPointSetEx::GripsNear(const CLuView& view,
                                                                           const QPointF& pixel) const
{
    // The index holds screen positions and fits one state of one view, so it is rebuilt on demand
    // when it no longer fits. It is given plain pointers; the entity and group maps own the grips.
    if (!m_screen.IsValidFor(view)) {
        std::vector<CLuGripPointEx*> all;
        ForEachGrip([&](const CLuGripPointExPtr& grip) { all.push_back(grip.get()); });
        m_screen.Rebuild(view, all);
    }
    return m_screen.Near(pixel, m_gripSize);
}

// Finds the nearest grip, then gathers those at the same screen spot. With the cursor at (50, 50)
// and grips near it at (51, 50) with depths 0.2 and 0.7 and at (54, 50), the spot is (51, 50) and
// the third grip drops out. With frontOnly just the one at 0.7 stays; grips of equal depth stay
// together, so grips that share a point hover and become hot as one.
CLuGripPointExArray CLuGripPointSetEx::FindGripsAt(const OdGsDCPoint& pixel, const CLuView* view,
                                                   const OdGePoint3d& cursorPoint, bool frontOnly) const
{
    if (!view)
        return {};
    // Only the grips whose square the cursor is on can be under it; the nearest of them counts.
    const std::vector<const CLuGripScreenIndex::Entry*> near = GripsNear(*view, view->WorldToScreen(cursorPoint));
    const OdGePoint2d cursor(pixel.x, pixel.y);
    const CLuGripScreenIndex::Entry* closest = nullptr;
    for (const CLuGripScreenIndex::Entry* entry : near) {
        if (!closest || entry->device.convert2d().distanceTo(cursor) < closest->device.convert2d().distanceTo(cursor))
            closest = entry;
    }
    if (!closest)
        return {};

    const OdGePoint2d spot = closest->device.convert2d();
    std::vector<const CLuGripScreenIndex::Entry*> found;
    // Starts at lowest() because depths can be negative; min() is the smallest positive double and
    // would hide them.
    double front = std::numeric_limits<double>::lowest();
    for (const CLuGripScreenIndex::Entry* entry : near) {
        if (entry->device.convert2d().isEqualTo(spot)) {
            found.push_back(entry);
            front = std::max(front, entry->device.z);
        }
    }
    if (frontOnly && found.size() > 1)
        std::erase_if(
            found, [&](const CLuGripScreenIndex::Entry* entry) { return std::abs(entry->device.z - front) > 1e-10; });

    CLuGripPointExArray grips;
    // The static_cast goes down to the implementation class without a check at run time, so each
    // grip given to the index must have been created as that class.
    for (const CLuGripScreenIndex::Entry* entry : found)
        grips.append(static_cast<OdRxObjectImpl<CLuGripPointEx, CLuGripPointEx>*>(entry->grip));
    return grips;
}

// Works in two stages. The first call for new grips, without `now`, records them and starts the
// delay, leaving them warm; a later call with `now` for the same grips gives them the hover status
// and runs their callbacks.
bool CLuGripPointSetEx::StartHover(const Grips& grips, bool now, bool startMenu)
{
    const bool same = CheckHover(grips);
    if (!same)
        EndHover();
    if (grips.empty())
        return true;
    m_current = grips;
    // Started only for other grips than before, so small cursor moves on the same grip do not
    // begin the delay anew.
    if (!same && !now)
        m_hoverEvent->Start();
    if (!now)
        return true;

    bool changed = false;
    // Hot and dragged grips keep their status. As a grip that hovers is no longer warm, repeated
    // calls do not run its callbacks again.
    for (const CLuGripPointExPtr& grip : grips) {
        if (grip->GetStatus() != OdDbGripOperations::kWarmGrip)
            continue;
        SetStatus(grip, OdDbGripOperations::kHoverGrip);
        changed = true;
        const OdDbGripDataPtr& data = grip->GetGripData();
        if (!data)
            continue;
        const int context = grip->HasMark(CLuGripPointEx::kShared) ? OdDbGripOperations::kSharedGrip : 0;
        if (data->hover)
            data->hover(data.get(), grip->GetEntityId(), context);
        if (data->toolTip)
            CLuToolTip::ShowToolTip(CLuToolTip::kGrip, QCursor::pos(), data->toolTip(data.get()));
        // The callback adds its dimensions to m_hoverDimensions. The set owns them from then on,
        // and EndHover deletes them.
        if (data->hoverDimensions)
            data->hoverDimensions(data.get(), grip->GetEntityId(), 0.0, m_hoverDimensions);
    }
    if (changed)
        RequestDynamicRedraw();
    if (startMenu && m_modeHandler) {
        m_modeHandler->Reset();
        m_modeHandler->Start();
    }
    return true;
}

bool CLuGripPointSetEx::CheckHover(const Grips& grips) const
{
    return !grips.empty() && grips == m_current;
}

bool CLuGripPointSetEx::EndHover()
{
    // Stopped even if nothing hovers yet, so that the delay does not run out for grips that the
    // cursor has left.
    m_hoverEvent->Stop();
    if (!m_hoverDimensions.empty()) {
        // Dynamic input lets go of them first.
        const OdDbDimDataPtrArray gone = std::exchange(m_hoverDimensions, {});
        if (CLuDynamicInputGrips* input = CLuDynamicInputGrips::Of(m_document))
            input->updateHoverGripDimensions(m_hoverDimensions);
        for (OdDbDimData* dimension : gone)
            delete dimension;
    }
    if (m_current.empty())
        return false;
    // Only hovering grips go back to warm; those made hot or dragged meanwhile stay as they are.
    for (const CLuGripPointExPtr& grip : m_current) {
        if (grip->GetStatus() == OdDbGripOperations::kHoverGrip)
            SetStatus(grip, OdDbGripOperations::kWarmGrip);
        grip->SetMark(CLuGripPointEx::kShownHot, false);
    }
    m_current.clear();
    CLuToolTip::ShowToolTip(CLuToolTip::kGrip, QCursor::pos(), {});
    RequestDynamicRedraw();
    return true;
}

// The grips switch together: if one of two is hot, both become warm, and the next call makes both
// hot. Trigger grips never stay hot, and a grip whose hotGrip callback answers eGripOpFailure is
// left warm.
void CLuGripPointSetEx::ToggleHot(const Grips& grips)
{
    const bool anyHot = std::ranges::any_of(grips, [](const CLuGripPointExPtr& grip) { return grip->IsHot(); });
    const DrawType target = anyHot ? OdDbGripOperations::kWarmGrip : OdDbGripOperations::kHotGrip;
    for (const CLuGripPointExPtr& grip : grips) {
        DrawType status = target;
        const OdDbGripDataPtr& data = grip->GetGripData();
        if (data && data->hasFlag(OdDbGripData::kTriggerGrip)) {
            status = OdDbGripOperations::kWarmGrip;
        } else if (data && data->hotGrip) {
            const int context = OdDbGripOperations::kMultiHotGrip |
                                (grip->HasMark(CLuGripPointEx::kShared) ? OdDbGripOperations::kSharedGrip : 0);
            if (data->hotGrip(data.get(), grip->GetEntityId(), context) == eGripOpFailure)
                status = OdDbGripOperations::kWarmGrip;
        }
        SetStatus(grip, status);
    }
}

void CLuGripPointSetEx::DoClick(const Grips& grips)
{
    // Saved and put back at the end because a click can come while another grip edit is active,
    // and DoClickBegin replaces both maps.
    const EntityMap savedEntities = m_activeEntities;
    const GroupMap savedGroups = m_activeGroups;
    // The command may close the document, and this set with it.
    const OdSmartPtr<CLuDocument> document = m_document;

    Grips clicked = grips;
    OdGePoint3d basePoint;
    if (DoClickBegin(clicked, basePoint)) {
        if (CLuDatabase* database = document->GetDatabase())
            database->SetGripDragBasePoint(basePoint);
        OdGePoint3d immediate;
        const bool hasImmediate = m_modeHandler && m_modeHandler->GetPointImmediate(immediate);
        CLuString command = kGripEditCommand;
        // The default is set again when the handler gives no command, so whatever it may have
        // written to the string is not used.
        if (!m_modeHandler || !m_modeHandler->GetCommand(command))
            command = kGripEditCommand;

        OdResBufBuilder arguments;
        arguments.add(OdResBuf::kRtString, OdString(command)).add(OdResBuf::kRtPoint3d, basePoint);
        if (hasImmediate)
            arguments.add(OdResBuf::kRtPoint3d, immediate);
        GetLuSystemServices()->InvokeCommand(document.get(), arguments.first());
        // Tested before any member is touched, since the set may be gone. In that case the saved
        // maps are not put back either.
        if (GetInstance(document.get()) != this)
            return;
        DoClickEnd(clicked, false);
    }
    m_activeEntities = savedEntities;
    m_activeGroups = savedGroups;
}

// True means that grips are now dragged and the caller must run the command and then DoClickEnd.
// On false no edit is to start: a trigger grip has done its work, the entity got new grips, a menu
// took the click, or nothing became hot.
bool CLuGripPointSetEx::DoClickBegin(Grips& grips, OdGePoint3d& basePoint)
{
    // If grips are hot already, the clicked ones are not made hot as well: the click starts the
    // edit with the hot ones.
    if (FindByStatus(OdDbGripOperations::kHotGrip).empty() && !grips.empty()) {
        OdDbObjectId refresh;
        for (const CLuGripPointExPtr& grip : grips) {
            DrawType status = OdDbGripOperations::kHotGrip;
            const OdDbGripDataPtr& data = grip->GetGripData();
            const bool shared = grip->HasMark(CLuGripPointEx::kShared);
            if (data && data->hotGrip) {
                OdResult result = eOk;
                if (data->hasFlag(OdDbGripData::kTriggerGrip)) {
                    // A trigger grip acts through its callback alone: after eOk or eGripOpFailure
                    // it stays warm and so starts no edit. One that shares its point with another
                    // grip is not triggered; it becomes hot like an ordinary grip.
                    if (!shared) {
                        result = data->hotGrip(data.get(), grip->GetEntityId(), 0);
                        status = result == eOk || result == eGripOpFailure ? OdDbGripOperations::kWarmGrip
                                                                           : OdDbGripOperations::kHotGrip;
                    }
                } else {
                    result =
                        data->hotGrip(data.get(), grip->GetEntityId(), shared ? OdDbGripOperations::kSharedGrip : 0);
                    // A refusal counts only for a grip that is alone at its point. Shared grips
                    // become hot regardless, so that those at one point move together.
                    if (!shared && result == eGripOpFailure)
                        status = OdDbGripOperations::kWarmGrip;
                }
                if (!shared && result == eGripOpGetNewGripPoints)
                    refresh = grip->GetEntityId();
            }
            SetStatus(grip, status);
        }
        // The callback asked for new grip points, so the grips just handled are outdated. They are
        // rebuilt, and the shared marks with them, and the click ends here.
        if (!refresh.isNull()) {
            UpdateEntityGrips(refresh);
            UpdateInvisibleGrips();
            return false;
        }
    }

    Grips hot = FindByStatus(OdDbGripOperations::kHotGrip);
    if (hot.empty())
        return false;
    const QPoint cursor = QCursor::pos();
    if (HandleMappedRtClk(hot, cursor.x(), cursor.y()))
        return false;

    for (const CLuGripPointExPtr& grip : hot) {
        SetStatus(grip, OdDbGripOperations::kDragImageGrip);
        const OdDbGripDataPtr& data = grip->GetGripData();
        if (data && data->operationStatus)
            data->operationStatus(data.get(), grip->GetEntityId(), OdDbGripOperations::kGripStart);
    }
    basePoint = hot.first()->point();
    // The first hot grip is only the fallback; the dragged grip under the cursor takes precedence.
    // With hot grips at (0, 0) and (10, 0) and the cursor on the second, the base point is (10,
    // 0), unless its data names an alternate one.
    for (const CLuGripPointExPtr& grip : m_current) {
        if (grip->GetStatus() != OdDbGripOperations::kDragImageGrip)
            continue;
        const OdDbGripDataPtr& data = grip->GetGripData();
        basePoint = data && data->alternateBasePoint ? *data->alternateBasePoint : grip->point();
        break;
    }

    ClearActiveEntities();
    const auto isDragged = [](const CLuGripPointExPtr& grip) {
        return grip->GetStatus() == OdDbGripOperations::kDragImageGrip;
    };
    // The entries are copied, so the dragged grips stay alive and can be found in DoClickEnd even
    // if the command makes the set drop their entity.
    for (const auto& [id, data] : m_entities) {
        if (!data.allWarm && std::ranges::any_of(data.grips, isDragged))
            m_activeEntities[id] = data;
    }
    for (const auto& [id, entry] : m_groups) {
        if (isDragged(entry.first))
            m_activeGroups[id] = entry;
    }
    return true;
}

void CLuGripPointSetEx::DoClickEnd(Grips& grips, bool clearActive)
{
    for (const auto& [id, data] : m_activeEntities) {
        for (const CLuGripPointExPtr& grip : data.grips)
            SetStatus(grip, OdDbGripOperations::kWarmGrip);
        // Grips of an object that left the set during the edit are held only by the active maps,
        // so the end of the operation is reported to them here.
        if (!m_entities.contains(id))
            EndGrips(data.grips);
    }
    for (const auto& [id, entry] : m_activeGroups) {
        SetStatus(entry.first, OdDbGripOperations::kWarmGrip);
        if (!m_groups.contains(id))
            EndGrips({entry.first});
    }
    // Has to run before the active maps are cleared, as it takes the entities to reselect from
    // them. DoClick passes false for clearActive because it puts back its saved maps itself.
    UpdateSelectionSetForActiveEntities(GetGripSelectionSet(m_document));
    for (const CLuGripPointExPtr& grip : grips)
        SetStatus(grip, OdDbGripOperations::kWarmGrip);
    if (clearActive)
        ClearActiveEntities();
    RequestDynamicRedraw();
}

void CLuGripPointSetEx::UpdateSelectionSetForActiveEntities(CLuSelectionSet* selection)
{
    if (!selection)
        return;
    OdDbObjectIdArray missing;
    for (const CLuGripPointExPtr& grip : GetActiveGrips()) {
        if (!selection->IsMember(grip->GetEntityId()))
            missing.append(grip->GetEntityId());
    }
    if (!missing.empty())
        selection->AddIds(missing);
}

// The first unshared hot grip that maps the click supplies the handler, which receives the data of
// all hot grips. True only when a menu was shown; otherwise the grips stay hot and DoClickBegin
// goes on to drag them.
bool CLuGripPointSetEx::HandleMappedRtClk(Grips& hot, int x, int y)
{
    const auto mapped = std::ranges::find_if(hot, [](const CLuGripPointExPtr& grip) {
        const OdDbGripDataPtr& data = grip->GetGripData();
        return data && data->rightClick && data->hasFlag(OdDbGripData::kMapGripHotToRtClk) &&
               !grip->HasMark(CLuGripPointEx::kShared);
    });
    if (mapped == hot.end())
        return false;

    // Each path from here on must reach the matching fire_modelessOperationEnded below, so no
    // return may come between them.
    CLuDbExtension::StaticExecuteInMainThread(
        [] { odedEditor()->fire_modelessOperationWillStart(kGripEditOperation); });
    OdArray<OdDbGripData*> data;
    OdDbObjectIdArray entities;
    for (const CLuGripPointExPtr& grip : hot) {
        data.append(grip->GetGripData().get());
        if (!entities.contains(grip->GetEntityId()))
            entities.append(grip->GetEntityId());
    }
    // Copies, as the handler may keep them.
    std::vector<OdDbGripData> copies;
    // The reserve is essential: the loop stores pointers to the elements, and a vector that grew
    // on the way would move them and leave the earlier pointers dangling. Grips without data get a
    // default entry, which keeps the positions in step with `hot`.
    copies.reserve(data.size());
    for (OdDbGripData*& one : data) {
        copies.push_back(one ? *one : OdDbGripData());
        one = &copies.back();
    }

    bool handled = false;
    OdDbGripData::Menu menu;
    const OdDbGripDataPtr& handlerData = (*mapped)->GetGripData();
    if (handlerData->rightClick(data, entities, menu) == eOk && !menu.items.empty() && menu.callback) {
        const OdRxObjectPtr made = OdRxClass::find("CLuGripMenu") ? OdRxClass::find("CLuGripMenu")->create() : nullptr;
        if (auto* gripMenu = dynamic_cast<CLuGripMenu*>(made.get())) {
            gripMenu->SetMenu(menu);
            // The flag makes IsEager and DoAction hold back input while Show runs. The former
            // value is restored, not false, so that a nested menu does not clear it for the outer
            // one.
            const bool wasInMenu = std::exchange(m_inGripMenu, true);
            const int item = gripMenu->Show(x, y);
            m_inGripMenu = wasInMenu;
            // Item 0 stands for no choice: the callback is skipped, but the grips still become
            // warm and the click counts as handled.
            if (item != 0)
                menu.callback(item);
            const OdDbObjectId entity = (*mapped)->GetEntityId();
            for (const CLuGripPointExPtr& grip : hot)
                SetStatus(grip, OdDbGripOperations::kWarmGrip);
            UpdateEntityGrips(entity);
            handled = true;
        }
    }
    CLuDbExtension::StaticExecuteInMainThread([] { odedEditor()->fire_modelessOperationEnded(kGripEditOperation); });
    return handled;
}

bool CLuGripPointSetEx::IsGripEditKeywordDisabled(Grips* grips) const
{
    // Null stands for the grips being dragged now. The test for empty is needed because all_of is
    // true for an empty range; a single grip without data or without the flag keeps the keywords
    // enabled.
    const Grips dragged = grips ? *grips : FindByStatus(OdDbGripOperations::kDragImageGrip);
    return !dragged.empty() && std::ranges::all_of(dragged, [](const CLuGripPointExPtr& grip) {
        return grip->GetGripData() && grip->GetGripData()->hasFlag(OdDbGripData::kDisableModeKeywords);
    });
}

bool CLuGripPointSetEx::CheckActiveGripEntityType(const CLuDocument* document, const OdRxClass* type)
{
    const CLuGripPointSetEx* set = GetInstance(document);
    if (!set)
        return false;
    const Grips active = set->GetActiveGrips();
    if (active.size() != 1 || active.first()->GetEntityId().isNull())
        return false;
    const OdDbObjectPtr object = active.first()->GetEntityId().openObject();
    return object && object->isKindOf(type);
}

// Steps over a run of grips of one entity, so the grips must be ordered by entity. For entities A,
// A, B, index 0 gives 2 and index 2 gives 3, the count, which ends a loop. An index past the end
// comes back unchanged.
unsigned CLuGripPointSetEx::NextEntityIdx(const Grips& grips, unsigned index)
{
    const unsigned count = grips.size();
    if (index >= count)
        return index;
    const OdDbObjectId entity = grips[index]->GetEntityId();
    for (unsigned next = index + 1; next < count; ++next) {
        if (grips[next]->GetEntityId() != entity)
            return next;
    }
    return count;
}
