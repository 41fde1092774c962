/*
 * Passes the begins and ends of input requests on to the tracker of the document. Through
 * beginRequest, a request at nesting level 0 gets its boxes prepared and is then handed over,
 * while at a deeper level only its kind is noted; endRequest drops the ends at deeper levels. The
 * kinds of request differ in the test that makes the tracker follow them, which each method passes
 * in as `followed`. Two marks on the tracker, m_bPointRequestActive and m_bSelectionRequestActive,
 * keep a point that is asked for inside a larger request from being taken for a request of its
 * own.
 */
#include "dyninput/reactors/LuDynamicInputContextReactor.h"

#include "dyninput/LuDynamicInputTracker.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"

#include <optional>

namespace {

using Mode = CLuDynamicInputTracker::eInputContextMode;
using Kind = CLuRequest::Kind;

// A null document counts as one without a request, so callers can pass the active document
// unchecked.
const CLuRequest* requestOf(const CLuDocument* document)
{
    return document ? document->GetUserIO()->GetRequest() : nullptr;
}

// Both kinds count, so a point that is asked for within a selection is still seen as part of that
// selection.
bool runsSelection(const CLuDocument* document)
{
    const CLuRequest* request = requestOf(document);
    return request && (request->kind == Kind::Selection || request->kind == Kind::SelectionPoint);
}

bool runsEntityPick(const CLuDocument* document)
{
    const CLuRequest* request = requestOf(document);
    return request && (request->kind == Kind::Entity || request->kind == Kind::NestedEntity);
}

bool isNested(const CLuDynamicInputTracker& tracker)
{
    return tracker.m_nNestingCount > 0;
}

/// Hands the request to the tracker at once, or, while commands run nested, notes it for the tracker's next update.
/// `followed` tells whether the tracker follows it now.
template <class Forward>
void beginRequest(CLuDynamicInputTracker* tracker, CLuUserIO* io, bool followed, std::optional<Mode> nested,
                  Forward forward)
{
    if (!tracker)
        return;
    // Nesting is tested before `followed`, so the kind is noted even for a request that would not
    // be followed at level 0. A keyword request of a hidden command, for example, still sets
    // kKeyword when the count is 1.
    if (isNested(*tracker)) {
        if (nested)
            tracker->setInputContextMode(*nested, io);
    } else if (followed) {
        // A request that comes before the first update of the view still finds the boxes.
        tracker->prepareInputs(tracker->document());
        // Called before this function returns, which is why the callers' lambdas may capture their
        // parameters by reference.
        forward(*tracker);
    }
}

/// An end is handed over only at level 0.
template <class Forward>
void endRequest(CLuDynamicInputTracker* tracker, bool followed, Forward forward)
{
    if (tracker && !isNested(*tracker) && followed)
        forward(*tracker);
}

// A null tracker counts as not needed, so the result of tracker() can be passed in unchecked.
bool needed(const CLuDynamicInputTracker* tracker)
{
    return tracker && tracker->IsTrackerNeedToProcessed();
}

bool neededAndShown(const CLuDynamicInputTracker* tracker)
{
    return needed(tracker) && !tracker->IsHiddenCommand();
}

} // namespace

// The methods here fetch the tracker through this function on every call and do not use m_pTracker
// directly. The stored pointer is only compared, not dereferenced, so it may outlive its tracker;
// the result is then null and the call does nothing.
CLuDynamicInputTracker* CLuDynamicInputContextReactor::tracker() const
{
    return CLuDynamicInputTracker::GetTracker(m_pDocument) == m_pTracker ? m_pTracker : nullptr;
}

void CLuDynamicInputContextReactor::BeginGetPoint(CLuUserIO* io)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    // An angle shown by two points, or a point of a selection window, belongs to the request that is followed.
    if (!tracker || tracker->m_bPointRequestActive || tracker->m_bSelectionRequestActive)
        return;
    const CLuDocument* active = ACTIVE_DOCUMENT();
    // The kind to note while nested depends on what the active document is waiting for: a point
    // within a selection is noted as kSelection, a point within either kind of entity pick as
    // kEntity, and a point by itself as kPoint.
    const Mode nested = runsSelection(active)    ? Mode::kSelection
                        : runsEntityPick(active) ? Mode::kEntity
                                                 : Mode::kPoint;
    // At level 0 a point within a running selection is not handed over, whereas one within an
    // entity pick is.
    beginRequest(tracker, io, needed(tracker) && active && !runsSelection(active), nested,
                 [&](CLuDynamicInputTracker& t) { t.BeginGetPoint(io); });
}

void CLuDynamicInputContextReactor::EndGetPoint(int result, CLuUserIO* io, const OdGePoint3d& point)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    // Lowered before the end is handed over and at every level, so that the next BeginGetPoint is
    // not turned away by a mark left standing.
    if (tracker)
        tracker->m_bPointRequestActive = false;
    endRequest(tracker, needed(tracker), [&](CLuDynamicInputTracker& t) { t.EndGetPoint(result, io, point); });
}

void CLuDynamicInputContextReactor::BeginGetAngle(CLuUserIO* io)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    beginRequest(tracker, io, needed(tracker), Mode::kAngle, [&](CLuDynamicInputTracker& t) { t.BeginGetAngle(io); });
}

void CLuDynamicInputContextReactor::EndGetAngle(int result, CLuUserIO* io, double value)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    // Also while nested or standing aside, or the next point request would be taken for this one's.
    if (tracker)
        tracker->m_bPointRequestActive = false;
    endRequest(tracker, needed(tracker), [&](CLuDynamicInputTracker& t) { t.EndGetAngle(result, io, value); });
}

void CLuDynamicInputContextReactor::BeginGetDistance(CLuUserIO* io)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    beginRequest(tracker, io, needed(tracker), Mode::kDistance,
                 [&](CLuDynamicInputTracker& t) { t.BeginGetDistance(io); });
}

void CLuDynamicInputContextReactor::EndGetDistance(int result, CLuUserIO* io, double value)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    endRequest(tracker, needed(tracker), [&](CLuDynamicInputTracker& t) { t.EndGetDistance(result, io, value); });
}

// Unlike an angle or a distance, an orientation that a hidden command asks for is not followed;
// its end applies the same test.
void CLuDynamicInputContextReactor::BeginGetOrientation(CLuUserIO* io)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    beginRequest(tracker, io, neededAndShown(tracker), Mode::kOrientation,
                 [&](CLuDynamicInputTracker& t) { t.BeginGetOrientation(io); });
}

void CLuDynamicInputContextReactor::EndGetOrientation(int result, CLuUserIO* io, double value)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    endRequest(tracker, neededAndShown(tracker),
               [&](CLuDynamicInputTracker& t) { t.EndGetOrientation(result, io, value); });
}

// A corner is followed under the same test as a distance, so a hidden command does not keep it
// from the tracker.
void CLuDynamicInputContextReactor::BeginGetCorner(CLuUserIO* io)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    beginRequest(tracker, io, needed(tracker), Mode::kCorner, [&](CLuDynamicInputTracker& t) { t.BeginGetCorner(io); });
}

void CLuDynamicInputContextReactor::EndGetCorner(int result, CLuUserIO* io, const OdGePoint3d& point)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    endRequest(tracker, needed(tracker), [&](CLuDynamicInputTracker& t) { t.EndGetCorner(result, io, point); });
}

void CLuDynamicInputContextReactor::BeginGetString(CLuUserIO* io)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    // Tested here and not through `followed`, because beginRequest would still note kString while
    // nested. Past this point the request is followed without a further condition.
    if (!tracker || tracker->standsAside())
        return;
    beginRequest(tracker, io, true, Mode::kString, [&](CLuDynamicInputTracker& t) { t.BeginGetString(io); });
}

void CLuDynamicInputContextReactor::EndGetString(int result, CLuUserIO* io, const CLuString& value)
{
    // Also while nested: the string request ends the same at every level.
    if (CLuDynamicInputTracker* tracker = this->tracker())
        tracker->EndGetString(result, io, value);
}

void CLuDynamicInputContextReactor::BeginGetKeyword(CLuUserIO* io)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    beginRequest(tracker, io, neededAndShown(tracker), Mode::kKeyword,
                 [&](CLuDynamicInputTracker& t) { t.BeginGetKeyword(io); });
}

void CLuDynamicInputContextReactor::EndGetKeyword(int result, CLuUserIO* io, const CLuString& value)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    endRequest(tracker, neededAndShown(tracker),
               [&](CLuDynamicInputTracker& t) { t.EndGetKeyword(result, io, value); });
}

// Integers, like reals, ask only that no hidden command runs; whether the tracker needs to be
// processed is not consulted, neither at the begin nor at the end.
void CLuDynamicInputContextReactor::BeginGetInteger(const int* defaultValue, CLuUserIO* io)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    beginRequest(tracker, io, tracker && !tracker->IsHiddenCommand(), Mode::kInteger,
                 [&](CLuDynamicInputTracker& t) { t.BeginGetInteger(defaultValue, io); });
}

void CLuDynamicInputContextReactor::EndGetInteger(int result, CLuUserIO* io, int value)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    endRequest(tracker, tracker && !tracker->IsHiddenCommand(),
               [&](CLuDynamicInputTracker& t) { t.EndGetInteger(result, io, value); });
}

// A file name request bypasses beginRequest: it is handed over at every nesting level and under
// hidden commands too. The boxes must therefore be prepared here, before the tracker is called.
void CLuDynamicInputContextReactor::BeginGetFileName(CLuUserIO* io)
{
    if (CLuDynamicInputTracker* tracker = this->tracker()) {
        tracker->prepareInputs(tracker->document());
        tracker->BeginGetFileName(io);
    }
}

void CLuDynamicInputContextReactor::BeginGetReal(const double* defaultValue, CLuUserIO* io)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    beginRequest(tracker, io, tracker && !tracker->IsHiddenCommand(), Mode::kReal,
                 [&](CLuDynamicInputTracker& t) { t.BeginGetReal(defaultValue, io); });
}

void CLuDynamicInputContextReactor::EndGetReal(int result, CLuUserIO* io, double value)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    // A real number lowers the point mark as a point or an angle does, whether or not its end is
    // handed over.
    if (tracker)
        tracker->m_bPointRequestActive = false;
    endRequest(tracker, tracker && !tracker->IsHiddenCommand(),
               [&](CLuDynamicInputTracker& t) { t.EndGetReal(result, io, value); });
}

void CLuDynamicInputContextReactor::BeginEntsel(CLuUserIO* io)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    beginRequest(tracker, io, neededAndShown(tracker), Mode::kEntity,
                 [&](CLuDynamicInputTracker& t) { t.BeginEntsel(io); });
}

// The nesting in kNestedEntity is that of the picked entity and has nothing to do with the
// tracker's nesting count.
void CLuDynamicInputContextReactor::BeginNentsel(CLuUserIO* io)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    beginRequest(tracker, io, neededAndShown(tracker), Mode::kNestedEntity,
                 [&](CLuDynamicInputTracker& t) { t.BeginNentsel(io); });
}

void CLuDynamicInputContextReactor::BeginSSGet(CLuUserIO* io)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    beginRequest(tracker, io, neededAndShown(tracker), Mode::kSelection,
                 [&](CLuDynamicInputTracker& t) { t.BeginSSGet(io); });
    // Raised at every level, followed or not, and only after the request was handed over. From
    // here until EndSSGet, BeginGetPoint ignores the points that are asked for.
    if (tracker)
        tracker->m_bSelectionRequestActive = true;
}

void CLuDynamicInputContextReactor::EndSSGet(int result, CLuUserIO* io, const OdDbObjectIdArray& ids)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    if (!tracker)
        return;
    // endRequest would drop a nested end. A selection instead takes back the noted kind, so that
    // the tracker's next update does not take up a selection that is already over.
    if (isNested(*tracker))
        tracker->setInputContextMode(Mode::kNone, io);
    else if (neededAndShown(tracker))
        tracker->EndSSGet(result, io, ids);
    // Lowered whichever branch ran. Left standing, it would make BeginGetPoint ignore the point
    // requests that follow.
    tracker->m_bSelectionRequestActive = false;
}
