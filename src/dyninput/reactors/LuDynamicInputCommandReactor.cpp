/*
 * Follows the commands of a document for dynamic input: a start sorts the command into the
 * tracker's mode flags, and an end or a cancellation clears the values or gives back those that a
 * transparent command interrupted. Each start pushes one entry on m_raisedNesting and each end or
 * cancellation pops one through takeNesting, so they have to arrive in pairs, the innermost
 * command first. While the tracker's nesting count is above zero no command is classified, and an
 * end or a cancellation leaves the boxes alone.
 */
#include "dyninput/reactors/LuDynamicInputCommandReactor.h"

#include "dyninput/LuDynamicInputTracker.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/runtime/commands/OdEdCommand.h"

#include <QWidget>

#include <algorithm>
#include <array>

namespace {

/// Commands that change only the view: the boxes are taken up again where they were when the command ends.
constexpr std::array kViewCommands{"_PAN",
                                   "_ROLLVIEW",
                                   "_ROLLVIEWTRANSPARENT",
                                   "_ROLLVIEWCENTER",
                                   "_ROLLVIEWFREE",
                                   "_ROLLVIEWCONSTRAINEDX",
                                   "_ROLLVIEWCONSTRAINEDY",
                                   "_ROLLVIEWCONSTRAINEDZ",
                                   "_ROLLVIEWCONTINUOUS",
                                   "_ZOOM",
                                   "_ZOOMDYNAMIC",
                                   "_DIMPAL",
                                   "BATCHPLOT"};

bool has(const OdEdCommand* command, int flag)
{
    return (command->flags() & flag) != 0;
}

bool named(const OdEdCommand* command, const char* name)
{
    return command->globalName().iCompare(name) == 0;
}

bool isSnapGrip(const OdEdCommand* command)
{
    return named(command, "_SNAPGRIP");
}

/// A hidden command is not followed, except the grip drag that runs as one.
bool isIgnoredHidden(const OdEdCommand* command)
{
    return has(command, OdEdCommand::kHidden) && !isSnapGrip(command);
}

// Reads the command state without a check, so isWorkedIn must have accepted the document first.
int depthOf(const CLuDocument* document)
{
    return static_cast<int>(document->GetCommandState()->GetRunningCommands().size());
}

/// The document is there, with its drawing and command processor, and it is the one the user works in.
bool isWorkedIn(const CLuDocument* document)
{
    return document && document->GetDatabase() && document == ACTIVE_DOCUMENT() && document->GetCommandState();
}

/// A command that muted the command line's messages does not leave them muted for the next one.
void unmuteMessages()
{
    // Clears bit 0 of NOMUTT and keeps the other bits: 3 becomes 2, and 0 stays 0.
    odSetVar(OdVar::NOMUTT, static_cast<short>(odGetVar(OdVar::NOMUTT) & 0xFFFE));
}

/// The boxes get back the layout and the values that they had before a transparent command ran.
void returnFromTransparent(CLuDynamicInputTracker& tracker)
{
    tracker.setInputTypePrevState();
    tracker.setTransparentCommand(false);
    tracker.retrieveState();
}

void activateDrawingArea()
{
    if (const CLuDocument* active = ACTIVE_DOCUMENT(); active && active->GetViewWidget())
        active->GetViewWidget()->activateWindow();
}

} // namespace

// Pops the entry of the innermost command and lowers the tracker's count only if that command had
// raised it. When a LISP-defined command starts a plain one, the stack holds true, false: the
// plain command's end pops false and leaves the count at 1, and the outer end pops true and brings
// it to 0.
bool CLuDynamicInputCommandReactor::takeNesting()
{
    // An end without a recorded start changes nothing; back() on an empty vector would be
    // undefined.
    if (m_raisedNesting.empty())
        return false;
    const bool raised = m_raisedNesting.back();
    m_raisedNesting.pop_back();
    if (raised && m_pTracker)
        --m_pTracker->m_nNestingCount;
    return raised;
}

void CLuDynamicInputCommandReactor::commandWillStart(OdEdCommand* command, OdEdCommandContext*)
{
    // The pairing below refers to this variable, so the value it pushes is the one held on return,
    // not the one set here.
    bool raised = false;
    // Every start is paired with its end or cancellation, whatever happens below.
    struct Pairing {
        std::vector<bool>& stack;
        bool& raised;
        ~Pairing() { stack.push_back(raised); }
    } pairing{m_raisedNesting, raised};

    if (!command || !m_pTracker) {
        activateDrawingArea();
        return;
    }
    CLuDynamicInputTracker& tracker = *m_pTracker;
    CLuDocument* document = tracker.document();
    if (!isWorkedIn(document) || tracker.standsAside())
        return;

    // There is no LISP here to be active, so only the commands that LISP defines are nested.
    if (has(command, OdEdCommand::kDefinedByLisp)) {
        ++tracker.m_nNestingCount;
        raised = true;
    }
    // A waiting request keeps its error text; a command that starts while none waits begins
    // without one.
    if (!document->GetUserIO()->GetRequest())
        tracker.setErrorPrompt({});
    // The count may have been raised just above, so a LISP-defined command is itself not
    // classified, nor are the commands that it starts.
    if (tracker.m_nNestingCount > 0) {
        tracker.refereshInput();
        return;
    }

    const CLuString name = command->globalName();
    // Set before the early return, because the context reactor asks IsHiddenCommand about requests
    // of hidden commands too, including those not followed here.
    tracker.setHiddenCommand(has(command, OdEdCommand::kHidden));
    if (isIgnoredHidden(command) || tracker.m_bCommandsIgnored || !tracker.IsTrackerNeedToProcessed())
        return;
    const bool transparent = has(command, OdEdCommand::kTransparent);
    if (transparent) {
        // _SETVARIABLE has its state saved like other transparent commands, but does not put the
        // tracker into its transparent mode.
        if (name.iCompare("_SETVARIABLE") != 0)
            tracker.setTransparentCommand(true);
        // The counterpart of retrieveState in returnFromTransparent, which runs when the
        // transparent command ends or is cancelled.
        tracker.saveState();
    }

    tracker.setExitFromCommand(false);
    bool is3d = false, linear = false, circular = false, stretch = false, circle = false, polyline = false,
         rectangle = false, editing = false, box = false, scale = false;
    if (tracker.validateCommand(name, is3d, linear, circular, stretch, circle, polyline, rectangle, editing, box,
                                scale)) {
        // Each flag is written whether true or false, so nothing that an earlier command left
        // stays set. The 3D flag feeds two settings, the one for points and the one for the
        // command.
        tracker.set3dPoint(is3d);
        tracker.setLinearCommand(linear);
        tracker.setInsideBoxCommand(box);
        tracker.setCircularCommand(circular);
        tracker.set3dCommand(is3d);
        tracker.setInsideStretchCommand(stretch);
        tracker.setInsideCircleCommand(circle);
        tracker.setInsidePolylineCommand(polyline);
        tracker.setInsideRectangCommand(rectangle);
        tracker.setInsideEditingCommand(editing);
        tracker.setInsideScaleCommand(scale);
        if (scale)
            tracker.refereshInput();
        if (stretch)
            tracker.updateSelectionMap();
        if (editing)
            tracker.SetSwitchToKeywordInput(false);
    } else {
        // A transparent command interrupts a request whose values are wanted again, so only other
        // commands clear the values and hide the controls.
        if (!transparent) {
            tracker.clearValues(false);
            tracker.setControlsVisibility(false);
        }
        if (std::ranges::any_of(kViewCommands, [&](const char* view) { return name.iCompare(view) == 0; })) {
            tracker.getInputTypePrevState();
            // Of the view commands only _ZOOM leaves the tracker shown. The others hide it until
            // their end or cancellation takes the flag back.
            if (name.iCompare("_ZOOM") != 0)
                tracker.setHideTrackerWithInCommand(true);
        }
        tracker.refereshInput();
    }
    activateDrawingArea();
}

void CLuDynamicInputCommandReactor::commandEnded(OdEdCommand* command, OdEdCommandContext*)
{
    // takeNesting has to come first in this condition: the entry must be popped even when the
    // command or the tracker is null. A command that had raised the count is finished here, as its
    // start classified nothing.
    if (takeNesting() || !command || !m_pTracker)
        return;
    CLuDynamicInputTracker& tracker = *m_pTracker;
    CLuDocument* document = tracker.document();
    if (!isWorkedIn(document) || tracker.m_nNestingCount > 0 || named(command, "_MAINSELECT"))
        return;
    // Lowered before the checks below, so that a hidden command that is not followed any further
    // does not leave its mark behind.
    tracker.setHiddenCommand(false);
    if (isIgnoredHidden(command) || tracker.m_bCommandsIgnored || !tracker.IsTrackerNeedToProcessed())
        return;

    // The command has not left the stack yet: it counts itself.
    const bool transparent = has(command, OdEdCommand::kTransparent);
    if (transparent)
        returnFromTransparent(tracker);
    if (isSnapGrip(command)) {
        tracker.setInsideStretchCommand(false);
        tracker.updateSelectionMap();
    }
    unmuteMessages();
    // Only a transparent command that ends inside another one keeps the values. Over one waiting
    // command the depth is 2 and nothing is cleared; run by itself the depth is 1 and it is
    // cleared like a plain command.
    if (depthOf(document) == 1 || !transparent) {
        tracker.clearValues(true);
        tracker.clear();
    }
    tracker.setHideTrackerWithInCommand(false);
    if (tracker.validateTracker())
        tracker.requestUpdate();
}

void CLuDynamicInputCommandReactor::commandCancelled(OdEdCommand* command, OdEdCommandContext*)
{
    // Popped before any return, so the stack stays paired even when dynamic input is off or the
    // tracker is null.
    const bool raised = takeNesting();
    if (!m_pTracker)
        return;
    CLuDynamicInputTracker& tracker = *m_pTracker;
    // With DYNMODE at 0 or below only the stretch mark is dropped; the count has already been put
    // right above.
    if (odGetVar(OdVar::DYNMODE) <= 0) {
        tracker.setInsideStretchCommand(false);
        return;
    }
    if (raised || !command || tracker.m_nNestingCount > 0)
        return;
    CLuDocument* document = tracker.document();
    if (!isWorkedIn(document) || isIgnoredHidden(command) || tracker.m_bCommandsIgnored)
        return;

    const bool transparent = has(command, OdEdCommand::kTransparent);
    if (transparent)
        returnFromTransparent(tracker);
    unmuteMessages();
    if (isSnapGrip(command)) {
        tracker.setInsideStretchCommand(false);
        tracker.updateSelectionMap();
    }
    // A cancelled transparent command clears nothing at any depth, for the interrupted request
    // goes on with the state just retrieved.
    if (!transparent) {
        tracker.clearValues(true);
        tracker.setHiddenCommand(false);
        tracker.clear();
    }
    tracker.requestUpdate();
    tracker.setHideTrackerWithInCommand(false);
}
