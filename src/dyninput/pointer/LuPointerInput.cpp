// The pointer types, the boxes of each, and when and where they show.

#include "dyninput/pointer/LuPointerInput.h"

#include "dyninput/LuDynamicInputScreen.h"
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/pointer/LuPointerInputBoxes.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "kernel/views/LuView.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>

using namespace LuDynamicInputValues;
using namespace LuPointerInputBoxes;

namespace {

// Base point and cursor count as level in checkInputVisibility while their heights, in user
// coordinates, differ by no more than this.
constexpr double kZTolerance = 1e-10;

/// The row starts this far right of its anchor and this far below it; boxes stand this far apart.
constexpr int kRowIndent = 30;
constexpr int kRowDrop = 10;
constexpr int kGap = 5;
/// A row that would leave the view at the bottom moves up by this much.
constexpr int kRowLift = 45;

// Null covers three cases that the callers treat alike: no document, no input context, and a
// manager that has no base point to give.
const OdGePoint3d* basePointOf(const CLuDocument* document)
{
    return document && document->GetInputContext() ? document->GetInputContext()->GetInputPointManager()->GetBasePoint()
                                                   : nullptr;
}

// The integer switch is left out on purpose of this test: checkInputVisibility asks for it
// separately in its ortho branch.
bool isPending(const CLuDynamicInputTracker& tracker)
{
    return tracker.GetSwitchToPointerInput() || tracker.GetSwitchToKeywordInput() || tracker.GetSwitchToPolarInput();
}

// A null hit counts as no waiting request, so an update without hit information turns to the
// display boxes or hides the row.
bool requestWaits(const CLuHitTestInfo* hit)
{
    return hit && hit->IsRequestPending();
}

// setVisiblity uses this to let the boxes of an entity selection show even while an expression
// answer is still being worked.
bool runsSelection(const CLuDocument* document)
{
    const CLuRequest* request = document ? document->GetUserIO()->GetRequest() : nullptr;
    return request && request->WantsEntities();
}

bool orthoIsOn(const CLuDocument* document)
{
    return document && document->GetDatabase() && document->GetDatabase()->get(OdVar::ORTHOMODE);
}

} // namespace

CLuPointerInput::CLuPointerInput() = default;

CLuPointerInput::CLuPointerInput(CLuDynamicInputTracker* tracker) : CLuInputBase(tracker) {}

// Boxes may be deleted after the input is gone, and their destroyed handlers capture this object.
// deleteInputBoxes cuts those connections first, so no late deletion calls back into a dead input.
CLuPointerInput::~CLuPointerInput()
{
    deleteInputBoxes();
}

// Builds nothing yet: it notes the document, and setPointerType makes the boxes later. While boxes
// stand the document is not exchanged, because they were constructed with the current one.
void CLuPointerInput::CreateInputBox(CLuDocument* document)
{
    if (m_inputBoxes.empty())
        m_pDocument = document;
}

void CLuPointerInput::deleteInputBoxes()
{
    // A box whose key handler runs at this moment, the one that accepted for instance, must outlive the handler. It
    // has left the list already, and is not to take itself out of the next one.
    for (CLuDynamicInputBox* box : m_inputBoxes)
        QObject::disconnect(box, &QObject::destroyed, nullptr, nullptr);
    hideAndDeleteLater(m_inputBoxes);
}

void CLuPointerInput::DrawInputBox(CLuTrackerContext* /*context*/, const CLuHitTestInfo* /*hit*/) {}

// The destroyed handler captures this input, so whoever drops a box without waiting for its
// destruction has to disconnect that signal first, as deleteInputBoxes does.
CLuDynamicInputBox* CLuPointerInput::makeBox(LuUnitType unitType, eInputType type)
{
    auto* box = new CLuDynamicInputBox(m_pDocument, this, unitType, type, Pointer);
    // A mark is no distance, and is not to look like a wrong one.
    if (isMark(type))
        box->setControlValidation(false);
    // A box goes with the view that holds it, which may close before the input.
    QObject::connect(box, &QObject::destroyed, [this, box] { std::erase(m_inputBoxes, box); });
    return box;
}

CLuDynamicInputBox* CLuPointerInput::addBox(LuUnitType unitType, eInputType type)
{
    return m_inputBoxes.emplace_back(makeBox(unitType, type));
}

void CLuPointerInput::addPolarBoxes()
{
    addBox(LuUnitType::kDistance, Distance);
    addBox(LuUnitType::kAngle, Angle);
}

// Appends to the row without clearing it, which lets setPointerType put a mark in front. For
// kWorld the row becomes mark, X, Y, Z; for kPoint the Z box comes only when the tracker reports a
// 3D point or an elevation.
void CLuPointerInput::drawPointInput()
{
    addBox(LuUnitType::kDistance, CoordX);
    addBox(LuUnitType::kDistance, CoordY);
    const CLuDynamicInputTracker* tracker = this->tracker();
    const bool threeD = m_nPointerType == kPoint3d || m_nPointerType == kWorld ||
                        (tracker && (tracker->Is3dPoint() || tracker->hasElevation()));
    if (threeD)
        addBox(LuUnitType::kDistance, CoordZ);
}

// Replaces the whole row by the set that belongs to the type. Without a document or a view widget
// nothing changes, and a pending forced update stays pending for the next call.
void CLuPointerInput::setPointerType(int type)
{
    if (!m_pDocument || !m_pDocument->GetViewWidget())
        return;
    // Update paths call this again and again with the type already set; rebuilding then would
    // throw away what the user has typed. setForceUpdate overrides this for one call.
    if (type == m_nPointerType && !m_bForceUpdate)
        return;
    m_bForceUpdate = false;
    // The old row has to go before the switch below, since addBox appends to the same list.
    deleteInputBoxes();
    m_nPointerType = type;

    bool open = true;
    switch (type) {
    case kDisplay:
        drawPointInput();
        for (CLuDynamicInputBox* box : std::vector(m_inputBoxes)) {
            // Display boxes follow the cursor and must not take the keyboard from the command
            // line, so they get no focus policy, and the return skips openForEdit.
            box->setState(Live);
            box->setFocusPolicy(Qt::NoFocus);
        }
        return;
    case kString:
        addBox(LuUnitType::kDistance, String);
        break;
    case kInteger:
        addBox(LuUnitType::kDistance, Integer);
        break;
    case kAngle:
        addBox(LuUnitType::kAngle, Angle);
        break;
    case kDistance:
        addBox(LuUnitType::kDistance, Distance);
        break;
    case kOrientation:
        addBox(LuUnitType::kOrientation, Orientation);
        break;
    case kReal:
        addBox(LuUnitType::kDecimal, Real);
        break;
    case kKeyword:
        addBox(LuUnitType::kDistance, Keyword);
        break;
    case kPoint3d:
    case kPoint:
        drawPointInput();
        // A coordinate row is left unopened here; UpdateInputBox opens it once it finds the boxes
        // live.
        open = false;
        break;
    case kPolar:
        addPolarBoxes();
        break;
    case kAbsolute:
    case kRelative:
        // The mark always stands at index 0, and the value boxes after it follow the polar flag:
        // with kRelative and polar set the row is mark, distance, angle.
        addBox(LuUnitType::kDistance, type == kAbsolute ? AbsoluteMark : RelativeMark);
        if (m_bPolar)
            addPolarBoxes();
        else
            drawPointInput();
        break;
    case kWorld:
        addBox(LuUnitType::kDistance, WorldMark);
        drawPointInput();
        break;
    case kRelativePolar:
        // Without the polar flag this type leaves an empty row, because the old boxes are deleted
        // already. With it there are four boxes: mark, distance, mark, angle.
        open = m_bPolar;
        if (m_bPolar) {
            addBox(LuUnitType::kDistance, RelativeMark);
            addBox(LuUnitType::kDistance, Distance);
            addBox(LuUnitType::kDistance, RelativeMark);
            addBox(LuUnitType::kAngle, Angle);
        }
        break;
    case kSelection:
        addBox(LuUnitType::kDistance, Selection);
        break;
    default:
        // kNoType and unknown values end with no boxes at all.
        open = false;
    }
    if (open)
        openForEdit(true);
}

// Puts each box back into the state recorded before it lost the focus, and picks a box to edit
// when nothing was recorded. On a fresh kDistance row with focusFirst the single box becomes
// Active and takes the focus.
void CLuPointerInput::openForEdit(bool focusFirst)
{
    // These types begin with a mark or a display box, which never takes the focus.
    const bool firstIsFixed = m_nPointerType == kDisplay || startsWithMark(m_nPointerType);
    for (std::size_t index = 0; index < m_inputBoxes.size(); ++index) {
        CLuDynamicInputBox* box = m_inputBoxes[index];
        if (box->inputType() == Placeholder)
            continue;
        box->invalidate();
        const eState recorded = box->stateBeforeFocusOut();
        // Boxes after the first, and whole rows that begin with a mark or are for display, get a
        // state but no focus here. For rows with a mark UpdateInputBox activates the box behind
        // it.
        if (index > 0 || firstIsFixed || !focusFirst) {
            box->setState(recorded == NoState ? Live : recorded);
        } else if (recorded != NoState) {
            box->setState(recorded);
            // A first box that was Live or merely locked gets its state back without pulling the
            // focus to itself.
            if (recorded == Active || recorded == LockedActive)
                box->setFocus(Qt::OtherFocusReason);
        } else {
            box->setState(Active);
            box->setFocus(Qt::OtherFocusReason);
        }
    }
}

void CLuPointerInput::initialize()
{
    // Cleared before the early return, so a layout that the user typed does not survive into the
    // next request even when the tracker keeps its switches.
    m_bTypedSwitch = false;
    CLuDynamicInputTracker* tracker = this->tracker();
    if (!tracker || tracker->IsAmbiguousResponse() || tracker->m_bKeepSwitches)
        return;
    tracker->SetSwitchToPointerInput(false);
    tracker->SetSwitchToPolarInput(false);
    tracker->SetSwitchToKeywordInput(false);
}

// Chooses the pointer type from the system variables and the waiting switches. Without a base
// point there is nothing to measure a distance and an angle from, so the polar flag is dropped and
// the type stays as the request set it.
void CLuPointerInput::setupPointer()
{
    CLuDynamicInputTracker* tracker = this->tracker();
    if (!tracker || tracker->IsInsideRectangCommand())
        return;
    if (!basePointOf(m_pDocument)) {
        m_bPolar = false;
        return;
    }
    const CLuDynSystemVariables& variables = tracker->systemVariables();
    m_bPolar = variables.dynPiFormat == 0;
    const bool pointEntry = m_nPointerType == kPoint3d || m_nPointerType == kPoint;

    if (variables.dynMode == 2 || variables.dynMode == 3) {
        // The order is the precedence: pointer switch, then keyword, then polar. A layout the user
        // typed is not overwritten by the pointer or polar switch, but a keyword switch still
        // replaces it.
        if (tracker->GetSwitchToPointerInput() && !m_bTypedSwitch) {
            const PointerType prefix = tracker->GetPointerInputPrefix();
            setPointerType(prefix != kNoType ? prefix : kPoint);
        } else if (tracker->GetSwitchToKeywordInput()) {
            setPointerType(kKeyword);
        } else if (tracker->GetSwitchToPolarInput() || (pointEntry && variables.dynPiFormat == 0)) {
            if (!m_bTypedSwitch)
                setPointerType(kPolar);
        }
    } else if (variables.dynPiFormat == 0 && pointEntry && !m_bTypedSwitch) {
        setPointerType(kPolar);
    }
}

// Runs the steps of one cursor event in a fixed order: visibility, pointer type, cursor point,
// relative flag, values, opening, saved states. The relative flag depends on the type, and the
// values depend on the point and the flag, so these steps cannot be swapped.
void CLuPointerInput::UpdateInputBox(CLuTrackerContext* context, const CLuHitTestInfo* hit)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    if (!tracker || !m_pDocument)
        return;
    if (!checkInputVisibility(context, hit)) {
        setVisiblity(false);
        return;
    }
    const CLuDynSystemVariables& variables = tracker->systemVariables();
    // Between requests, or while a command is ending, the row becomes the cursor display, and that
    // exists only with dynPiVis 2; any other setting hides it.
    if (!requestWaits(hit) || tracker->isExitFromCommand()) {
        if (variables.dynPiVis != 2) {
            setVisiblity(false);
            return;
        }
        setPointerType(kDisplay);
    }
    // Nothing changes while the view is dragged by the wheel.
    if (requestWaits(hit) && tracker->isMouseButtonHeld() &&
        m_pDocument->GetCommandState()->GetCommandName().contains("_PAN_INTERNAL"))
        return;

    const OdGePoint3d* base = basePointOf(m_pDocument);
    // May replace the boxes, so no box pointer taken before this call may be used after it.
    setupPointer();

    const CLuInputPointManager* points = context && context->GetInputPointManager()
                                             ? context->GetInputPointManager()
                                             : m_pDocument->GetInputContext()->GetInputPointManager();
    takeCursorPoint(*points);

    // Worked out anew at each update. Display and absolute rows stay false, kRelative is true by
    // its mark, and the remaining types ask whether the request is for a relative second point.
    m_bRelative = false;
    if (m_nPointerType != kDisplay && m_nPointerType != kAbsolute) {
        m_bRelative = m_nPointerType == kRelative || isRelativeSecondPoint(*tracker, base);
    }

    fillControlValues();

    // No box is being edited, typed in or locked. An empty row passes the test as well, which is
    // why the size is checked before index 1 is used.
    const bool allLive = std::all_of(m_inputBoxes.begin(), m_inputBoxes.end(), [](const CLuDynamicInputBox* box) {
        return box->inputType() == Placeholder || box->state() == Live;
    });
    if (allLive) {
        openForEdit(true);
        if (startsWithMark(m_nPointerType) && m_inputBoxes.size() >= 2) {
            // Index 0 is the mark, which takes no focus, so editing starts at the first value box
            // behind it.
            m_inputBoxes[1]->setState(Active);
            m_inputBoxes[1]->setFocus(Qt::OtherFocusReason);
        }
    }
    // Comes last so that the opening above does not overwrite the states it brings back.
    tracker->retrieveState();
}

void CLuPointerInput::takeCursorPoint(const CLuInputPointManager& points)
{
    // Without a database there is no formatter for the conversion below; the point of the previous
    // event then stays.
    if (!m_pDocument || !m_pDocument->GetDatabase())
        return;
    if (const CLuOsnapPoint* snap = points.GetOsnapPoint())
        m_currentPoint = snap->GetPoint();
    else if (orthoIsOn(m_pDocument) && points.GetOrthoPoint())
        m_currentPoint = *points.GetOrthoPoint();
    else
        m_currentPoint = points.GetRawPoint();

    // With polar display and a base point the point stays in the world.
    const CLuDynamicInputTracker* tracker = this->tracker();
    if (!(basePointOf(m_pDocument) && tracker && tracker->systemVariables().dynPiFormat == 0))
        m_currentPoint = m_pDocument->GetDatabase()->GetUnitsFormatter()->toUser(m_currentPoint);
}

void CLuPointerInput::followCursor(const CLuInputPointManager& points)
{
    takeCursorPoint(points);
    writeLiveValues();
}

// More than a query: it uses up the Escape flag, may swap the row for a distance box under ortho,
// and may save the box states. Asking twice for one event can give two answers, and the order of
// the tests decides which of them apply.
bool CLuPointerInput::checkInputVisibility(CLuTrackerContext* context, const CLuHitTestInfo* hit)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    if (!tracker)
        return false;
    const CLuDynSystemVariables& variables = tracker->systemVariables();
    const bool pending = isPending(*tracker);
    // These modes show no pointer boxes by themselves; a waiting switch to pointer, keyword or
    // polar entry overrides them.
    if ((variables.dynMode <= 0 || variables.dynMode == 2) && !pending)
        return false;
    if (!m_pDocument || m_pDocument->GetCommandState()->IsInputBlocked())
        return false;
    // A hovered grip or a command that hides the boxes keeps an Escape's hiding for when it is over.
    if (tracker->hideTrackerWithInCommand() || tracker->IsInsideHover())
        return false;
    if (hit && hit->IsDynamicInputSuppressed() && !tracker->isMouseButtonHeld())
        return false;
    if (tracker->m_bEscapePressed) {
        // Escape hides the row for one check; the next one passes this point again.
        tracker->m_bEscapePressed = false;
        return false;
    }
    if (givesWay(*tracker))
        return false;

    const OdGePoint3d* documentBase = basePointOf(m_pDocument);
    // A grip being moved while a point is asked for and no base point exists shows its boxes
    // whatever the visibility setting says.
    if (tracker->m_bGripDisplacement && !documentBase && tracker->m_bPointRequestActive)
        return true;

    // With ortho on, an editing command needs only a length, so the row is exchanged for a single
    // distance box. Setting the integer switch makes this condition fail next time, so the box is
    // not rebuilt on each move and later checks go on to the tests below.
    if (tracker->IsInsideEditingCommand() && context && context->GetInputPointManager() &&
        context->GetInputPointManager()->GetOrthoPoint() && orthoIsOn(m_pDocument) &&
        !tracker->GetSwitchToIntegerInput()) {
        tracker->setHidePtrOrthoOn(true);
        if (tracker->getHidePtrOrthoOn()) {
            setVisiblity(false);
            tracker->SetSwitchToIntegerInput(true);
            setPointerType(kDistance);
            openForEdit(true);
            fillControlValues();
        }
        return false;
    }

    // An elliptical arc always shows its boxes here. A stretch shows them while its point is not
    // valid or the pointer type overrides it; otherwise it goes on only in dynMode 1.
    if ((tracker->IsInsideStretchCommand() || tracker->IsInsideEllipticalArcCommand()) && !pending) {
        if (!tracker->isvalidStretchPoint() || !tracker->isvalidStretchPointInternally() ||
            tracker->IsInsideEllipticalArcCommand() || tracker->IsOverrideStretchInputwithPointerType())
            return true;
        if (variables.dynMode != 1)
            return false;
    }
    if (tracker->IsInsideOffsetCommand() && !pending)
        return false;

    const int type = m_nPointerType;
    const CLuInputPointManager* contextPoints = context ? context->GetInputPointManager() : nullptr;
    // The context's base point wins over the document's, even when it is null; the document's
    // serves only calls without a context.
    const OdGePoint3d* base = contextPoints ? contextPoints->GetBasePoint() : documentBase;
    if (base) {
        // With dynMode 1 and dynPiVis 1 the boxes show at once. With dynMode 3 and no switch the
        // decision is left to the tests further down.
        if (tracker->GetSwitchToPointerInput() || (variables.dynMode != 3 && variables.dynPiVis != 0) ||
            tracker->GetSwitchToKeywordInput() || tracker->GetSwitchToPolarInput())
            return true;
        if (type == kSelection)
            return false;
    } else if (variables.dynPiVis == 0) {
        if (pending)
            return type != kSelection;
        return type != kPoint3d && type != kPoint && type != kPolar && type != kSelection;
    } else {
        if (type == kPoint3d || type == kPoint || type == kPolar)
            return true;
        if (type == kSelection || (type == kDisplay && variables.dynPiVis != 2))
            return false;
    }

    if (tracker->trackerType() == CLuDynamicInputTracker::kAnsweredFromBoxes)
        return true;

    // A cursor at another height than the base point keeps the boxes: base z 0 and cursor z 5 give
    // a rise of -5, whose size is above the tolerance. A box command is exempt.
    if (contextPoints && base) {
        const CLuUnitsFormatter* formatter = m_pDocument->GetDatabase()->GetUnitsFormatter();
        const double rise = formatter->toUser(*base).z - formatter->toUser(contextPoints->GetRawPoint()).z;
        if (std::abs(rise) > kZTolerance && !tracker->IsInsideBoxCommand())
            return true;
    }
    if ((tracker->IsLinearCommand() || tracker->IsCircularCommand()) && base && variables.dynMode != 1)
        return false;

    if (!contextPoints || !contextPoints->GetOsnapPoint())
        return true;
    // At an object snap the row gives way, and its states are kept for retrieveState in
    // UpdateInputBox. The guard stops further moves over the snap from overwriting the first save.
    if (!tracker->isStateSaved())
        tracker->saveState();
    return false;
}

// Showing is a wish that can be refused. For a display row that the setting excludes, or during a
// running expression, the boxes stay as they are; when the tracker refuses, the call turns into
// hiding them.
void CLuPointerInput::setVisiblity(bool show)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    if (!tracker)
        return;
    // The display boxes show only between requests and only where the setting asks for them; hiding them is always
    // allowed, so that they go once the setting no longer asks for them.
    const int dynPiVis = tracker->systemVariables().dynPiVis;
    if (show && (dynPiVis == 0 || dynPiVis == 1) && m_nPointerType == kDisplay)
        return;
    if (show) {
        if (expressionRuns() && !runsSelection(m_pDocument))
            return;
        show = tracker->checkInputVisibility();
    }

    // The box being edited loses its visibility after the others, so that the focus does not jump on the way.
    CLuDynamicInputBox* edited = nullptr;
    for (CLuDynamicInputBox* box : std::vector(m_inputBoxes)) {
        const eState state = box->state();
        if (!show && !box->isHidden() && (state == Active || state == Typed || state == LockedActive)) {
            edited = box;
            continue;
        }
        box->setVisible(show);
        if (show && state == Active)
            box->setFocus(Qt::OtherFocusReason);
    }
    if (edited)
        edited->setVisible(false);
}

// Compares the running commands with the number noted when the answer was handed over. Noted 1,
// now 2: it has started its own command, so true. Back to 1: it has ended, the flag is cleared and
// the boxes may show again. Before any start, a filled input queue keeps the answer alive.
bool CLuPointerInput::expressionRuns()
{
    if (!m_bExpressionAnswer || !m_pDocument)
        return false;
    const std::size_t running = m_pDocument->GetCommandState()->GetRunningCommands().size();
    if (running > m_expressionCommands) {
        m_bExpressionStarted = true;
        return true;
    }
    // What it started has ended, or it was taken without starting anything.
    if (m_bExpressionStarted || m_pDocument->GetInputQueue()->GetSize() == 0) {
        m_bExpressionAnswer = false;
        return false;
    }
    return true;
}

// Passes neither context nor hit, so the ortho, height and snap tests of checkInputVisibility do
// not apply here.
void CLuPointerInput::updateInputVisibility()
{
    CLuDynamicInputTracker* tracker = this->tracker();
    if (!tracker || m_nPointerType == kSelection)
        return;
    if (checkInputVisibility(nullptr, nullptr) && tracker->validateTracker()) {
        for (CLuDynamicInputBox* box : std::vector(m_inputBoxes)) {
            if (box->getFocusWhenCursorOnGA()) {
                box->setFocus(Qt::OtherFocusReason);
                // The mark is good for one focus change; left set, it would pull the focus back at
                // each later call.
                box->setFocusWhenCursorOnGA(false);
                break;
            }
        }
    } else {
        setVisiblity(false);
    }
}

// The result says whether pointer input applies to this event; on the way the row is brought to
// the type that fits.
bool CLuPointerInput::switchOrHidePointerInput(CLuTrackerContext* /*context*/, const CLuHitTestInfo* hit)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    if (!tracker)
        return false;
    const CLuDynSystemVariables& variables = tracker->systemVariables();
    if (!requestWaits(hit)) {
        if (variables.dynPiVis != 2)
            return false;
        setPointerType(kDisplay);
        return true;
    }
    // Relies on kPoint3d, kPoint and kPolar being neighbours in the enum, 8 to 10. A type inserted
    // between them would count as point entry.
    const bool pointEntry = m_nPointerType >= kPoint3d && m_nPointerType <= kPolar;
    const int cartesian = m_nPointerType == kPoint3d || tracker->Is3dPoint() ? kPoint3d : kPoint;
    if (basePointOf(m_pDocument)) {
        // In this case the row does not apply after a base point unless a switch asks for it, and
        // a keyword switch turns it into the keyword box.
        if (!tracker->GetSwitchToPointerInput() && (variables.dynMode == 3 || variables.dynPiVis == 0)) {
            if (!tracker->GetSwitchToKeywordInput())
                return false;
            setPointerType(kKeyword);
            return true;
        }
        // A switch to pointer entry outranks the polar setting and brings coordinates. Types that
        // are not point entry are left alone.
        if (pointEntry)
            setPointerType(m_bPolar && !tracker->GetSwitchToPointerInput() ? kPolar : cartesian);
        return true;
    }
    if (variables.dynPiVis == 0)
        return false;
    if (pointEntry)
        setPointerType(cartesian);
    return true;
}

void CLuPointerInput::update(CLuTrackerContext* /*context*/, const CLuHitTestInfo* hit)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    if (!requestWaits(hit)) {
        setPointerType(kDisplay);
        return;
    }
    // An open menu must keep the keyboard, so no box takes the focus while it is visible.
    if (!tracker || tracker->isMenuVisible())
        return;
    for (CLuDynamicInputBox* box : std::vector(m_inputBoxes)) {
        if (box->inputType() != Placeholder && isEditable(box->state()))
            box->setFocus(Qt::OtherFocusReason);
    }
}

// Measures the row from the anchor. Two boxes of 60 give 60 + 30 + 5 + 60 = 155. The height is
// that of the last box that is no placeholder, and is not written when there is none, so callers
// set it beforehand.
void CLuPointerInput::getPointInputFrameSize(int& width, int& height, QPoint anchor) const
{
    int x = anchor.x();
    for (std::size_t index = 0; index < m_inputBoxes.size(); ++index) {
        const CLuDynamicInputBox* box = m_inputBoxes[index];
        if (box->inputType() == Placeholder) {
            x += kRowIndent;
            continue;
        }
        height = box->height();
        x += box->width();
        if (index == 0)
            x += kRowIndent;
        if (index + 1 < m_inputBoxes.size())
            x += kGap;
    }
    width = x - anchor.x();
}

void CLuPointerInput::startPos(QPoint anchor)
{
    // A negative x is pulled to the left edge of the view; y is taken as it comes.
    m_startPos = QPoint(std::max(anchor.x(), 0), anchor.y());
}

// Places the row and returns the point after it, without the indent and drop that the boxes
// themselves get. It works on the active document, not on the one the boxes were made for.
QPoint CLuPointerInput::AlignInputBoxes(QPoint anchor)
{
    CLuDocument* document = ACTIVE_DOCUMENT();
    QWidget* area = document ? document->GetViewWidget() : nullptr;
    if (!area)
        return anchor;
    // A null point is (0, 0), so that exact corner also means that the cursor's position is
    // wanted.
    if (anchor.isNull())
        anchor = area->mapFromGlobal(QCursor::pos());

    int width = 0;
    int height = 0;
    getPointInputFrameSize(width, height, anchor);
    const int rowEnd = anchor.x() + width;
    // Row and visible edges are both compared in screen coordinates.
    const QPoint rowCorner = area->mapToGlobal(QPoint(rowEnd, anchor.y() + height));

    const CLuView* view = document->GetActiveView();
    const QRect visible = LuDynamicInputScreen::shownPart(view, *area);
    const int rightEdge = area->mapToGlobal(QPoint(visible.x() + visible.width(), 0)).x();
    const int bottomEdge = area->mapToGlobal(QPoint(0, visible.y() + visible.height())).y();

    // The row shifts left by its overhang: an end at 1050 with the edge at 1000 moves the anchor
    // by 50. An anchor that already lies beyond the edge is not moved.
    if (rightEdge <= rowCorner.x() && anchor.x() < area->mapFromGlobal(QPoint(rightEdge, 0)).x())
        anchor.rx() -= rowCorner.x() - rightEdge;
    const int y = rowCorner.y() < bottomEdge ? anchor.y() : anchor.y() - kRowLift;

    // Hides the helper of the same name: here the document's own request counts, not the hit test.
    const bool requestWaits = document->GetUserIO()->GetRequest() != nullptr;
    int x = anchor.x();
    for (CLuDynamicInputBox* box : m_inputBoxes) {
        box->move(x + kRowIndent, y + kRowDrop);
        if (box->state() == Typed && !requestWaits && view)
            keepInsideView(*box, *view, QPoint(x, y));
        // Placeholders take no width, so the next box lands on the same spot.
        if (box->inputType() != Placeholder)
            x += box->width() + kGap;
    }
    return QPoint(x, y);
}

// Tests the box's lower left corner. With the row at y 400 and a height of 20 it looks at pixel
// 430; if that is outside and 375 is inside, the box moves to 355 and spans 355 to 375. Otherwise
// it goes left of the row, to y 390.
void CLuPointerInput::keepInsideView(CLuDynamicInputBox& box, const CLuView& view, QPoint at) const
{
    const OdGePlane plane = m_pDocument->GetInputContext()->GetInputPointManager()->GetWorkingPlane();
    // The pixel is projected to the working plane and back; one that does not meet the plane
    // counts as outside.
    const auto inside = [&](QPoint pixel) {
        const std::optional<OdGePoint3d> point = view.ScreenToPlane(pixel, plane);
        return point && view.ContainsPixel(view.WorldToScreen(*point));
    };
    const int height = box.height();
    if (inside(QPoint(at.x() + kRowIndent, at.y() + kRowDrop + height)))
        return;
    if (inside(QPoint(at.x() + kRowIndent, at.y() - kGap - height)))
        box.move(at.x() + kRowIndent, at.y() - kGap - 2 * height);
    else
        box.move(at.x() - kRowIndent, at.y() + kRowDrop - height);
}

// Places the row again at the point last given to startPos. Before that the point is null, and the
// row goes to the cursor.
void CLuPointerInput::align()
{
    AlignInputBoxes(m_startPos);
}

void CLuPointerInput::updateView()
{
    if (!m_inputBoxes.empty())
        m_inputBoxes.front()->updateView();
}

bool CLuPointerInput::sendEvent(QKeyEvent* event)
{
    return sendToTypedBox(m_inputBoxes, event);
}

bool CLuPointerInput::isVisible() const
{
    return hasShownBox(m_inputBoxes);
}

bool CLuPointerInput::isControlOpenedForEditing() const
{
    return hasBoxOpenForEditing(m_inputBoxes);
}

// True without looking at the boxes for a selection or with dynPiVis 0, so callers must not
// conclude that a box exists.
bool CLuPointerInput::isEditorAvailableToCatchFocus() const
{
    const CLuDynamicInputTracker* tracker = this->tracker();
    if (!tracker)
        return false;
    if (tracker->systemVariables().dynPiVis == 0 || m_nPointerType == kSelection)
        return true;
    return hasBoxTakingKeys(m_inputBoxes);
}

std::vector<CLuDynamicInputSettings> CLuPointerInput::getInputBoxes() const
{
    return settingsOf(m_inputBoxes);
}

// Without a tracker the records are dropped and the boxes keep their states.
void CLuPointerInput::updateState(std::vector<CLuDynamicInputSettings> records)
{
    if (this->tracker())
        restoreBoxes(m_inputBoxes, records, m_nPointerType == kDisplay);
}

// The index counts marks and placeholders too: in a relative row with the distance being edited it
// is 1. When no box is current the result is -1, which must not be used as an index.
int CLuPointerInput::getActive() const
{
    for (std::size_t index = 0; index < m_inputBoxes.size(); ++index) {
        if (isCurrent(m_inputBoxes[index]->state()))
            return static_cast<int>(index);
    }
    return -1;
}
