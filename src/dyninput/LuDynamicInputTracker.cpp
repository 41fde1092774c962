/*
 * Runs the dynamic input of a document: set-up, the update and draw cycles, and the tests that
 * decide whether boxes may show. `Init` registers the tracker under its document and connects
 * reactors, cursor and grips; `DeInit` undoes those connections but leaves the map entry. `Update`
 * loads the caches, creates the inputs, feeds them mouse and key events, places them at the
 * cursor, refreshes their values and writes a locked point back. The draw methods then show what
 * `Update` left. When the view widget goes, the inputs go with it, and a later update builds them
 * again.
 */
#include "dyninput/LuDynamicInputTracker.h"

#include "core/host/LuCustomEvent.h"
#include "dyninput/LuDynamicInputCursor.h"
#include "dyninput/LuDynamicInputScreen.h"
#include "dyninput/LuDynamicInputUtils.h"
#include "dyninput/completion/LuAutocompleteHandler.h"
#include "dyninput/dimension/LuDimensionInput.h"
#include "dyninput/offset/LuOffsetInput.h"
#include "dyninput/pointer/LuPointerInput.h"
#include "dyninput/prompt/LuPromptInput.h"
#include "dyninput/reactors/LuDynamicInputCommandReactor.h"
#include "dyninput/reactors/LuDynamicInputEditorReactor.h"
#include "dyninput/stretch/LuStretchInput.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/core/LuEvent.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuWholePixel.h"
#include "notes/NoteEditorCommandSettings.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/runtime/commands/OdEdCommandStack.h"
#include "sdk/runtime/commands/OdEditor.h"
#include "trackers/cursor/LuCursor.h"
#include "trackers/grips/LuDynamicInputGrips.h"
#include "trackers/tables/LuTableEditQuery.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QWidget>

#include <utility>

std::map<const CLuDocument*, CLuDynamicInputTracker*> CLuDynamicInputTracker::s_pTrackers;

namespace {

/// The drawing pass of temporary entities that stand in for the objects that a grip edit stretches.
constexpr int kTemporaryCopyPass = 3;

// A view without a screen area gives the boxes nothing to be placed against, so it counts as not
// ready, like a null one.
bool isReady(const CLuView* view)
{
    return view && !view->GetScreenExtents().isEmpty();
}

bool isReady(const CLuTrackerContext* context)
{
    return context && isReady(context->GetView());
}

/// Calls back when it is destroyed, unless it was let go first.
class Watcher : public QObject {
public:
    // Being a child of the watched object, the watcher is deleted by Qt together with it, and that
    // deletion is the signal.
    Watcher(QObject* watched, std::function<void()> gone) : QObject(watched), m_gone(std::move(gone)) {}
    ~Watcher() override
    {
        if (m_gone)
            m_gone();
    }
    // Call this before deleting the watcher by hand, or the destructor reports a loss that did not
    // happen.
    void letGo() { m_gone = nullptr; }

private:
    std::function<void()> m_gone;
};

} // namespace

CLuDynamicInputTracker::CLuDynamicInputTracker() : CLuTracker("CLuDynamicInputTracker") {}

CLuDynamicInputTracker::~CLuDynamicInputTracker()
{
    // The reactors were built with a pointer to this tracker, so they must be out of the host's
    // lists before the tracker is gone.
    DeInit();
    // An owner that did not erase the entry leaves no tracker behind that others would still find.
    std::erase_if(s_pTrackers, [this](const auto& entry) { return entry.second == this; });
}

void CLuDynamicInputTracker::Init(CLuDocument* document)
{
    if (!document)
        return;
    addOsnapSettings();
    // The two null checks let `Init` run again without registering a second reactor of either
    // kind.
    if (!m_pCommandReactor) {
        m_pCommandReactor = std::make_unique<CLuDynamicInputCommandReactor>(this);
        odedRegCmds()->addReactor(m_pCommandReactor.get());
    }
    if (!m_pEditorReactor) {
        m_pEditorReactor = std::make_unique<CLuDynamicInputEditorReactor>(this);
        odedEditor()->reactors().add(m_pEditorReactor.get());
    }
    // An entry already there for the same document is replaced, so the latest `Init` decides which
    // tracker `GetTracker` finds.
    s_pTrackers[document] = this;
    m_pDocument = document;
    m_pCursor = std::make_unique<CLuDynamicInputCursor>(document, *this);
    attachGrips(document);
    m_bTrackerVisibility = true;
}

// May be called repeatedly, as the destructor does after an owner's own call: each step copes with
// what is already gone.
void CLuDynamicInputTracker::DeInit()
{
    // The cursor and the grips reach the tracker through these links, so they are cut before the
    // inputs behind them are destroyed.
    m_pCursor.reset();
    detachGrips();
    if (m_pCommandReactor) {
        // The host was given a plain pointer while ownership stayed here; the reactor must leave
        // the host's list before `reset` frees it.
        odedRegCmds()->removeReactor(m_pCommandReactor.get());
        m_pCommandReactor.reset();
    }
    if (m_pEditorReactor) {
        odedEditor()->reactors().remove(m_pEditorReactor.get());
        m_pEditorReactor.reset();
    }
    destroyInputs();
    // With no document, `checkInputVisibility`, `IsTrackerNeedToProcessed` and `isActiveDocument`
    // answer false from here on.
    m_pDocument = nullptr;
}

CLuDynamicInputTracker* CLuDynamicInputTracker::GetTracker(const CLuDocument* document)
{
    if (!document)
        return nullptr;
    const auto found = s_pTrackers.find(document);
    return found == s_pTrackers.end() ? nullptr : found->second;
}

CLuDynamicInputTracker* CLuDynamicInputTracker::activeTracker()
{
    return GetTracker(ACTIVE_DOCUMENT());
}

void CLuDynamicInputTracker::eraseTracker(const CLuDocument* document)
{
    if (document)
        s_pTrackers.erase(document);
}

bool CLuDynamicInputTracker::isActiveDocument() const
{
    // The null test matters while no document is active: two null pointers would otherwise compare
    // as equal.
    return m_pDocument && m_pDocument == ACTIVE_DOCUMENT();
}

// The update and draw cycles

void CLuDynamicInputTracker::HoldInputPoint(CLuTrackerContext* context, const CLuHitTestInfo* hit)
{
    CLuInputPointManager* points = context ? context->GetInputPointManager() : nullptr;
    // An event of another document must not be bent to this one's locks, and without a lock the
    // input point stays the cursor's own.
    if (!isReady(context) || !points || !hit || hit->GetDocument() != m_pDocument || !validateTracker() ||
        !isLockedStrictly())
        return;
    // What is not locked follows the cursor of this event.
    if (m_pPointerInput && m_pPointerInput->isLocked())
        m_pPointerInput->followCursor(*points);
    // Both inputs take in the new cursor before the locked point is asked for; the other way round
    // it would be worked out from the previous event's cursor.
    if (m_pDimensionInput && m_pDimensionInput->isLocked())
        m_pDimensionInput->followCursor(*points);
    // Starts from the present input point, so that this one goes back unchanged should
    // `GetLockedPoint` write nothing.
    OdGePoint3d locked = points->GetInputPoint();
    GetLockedPoint(locked);
    points->SetInputPoint(locked);
}

// The order matters: the inputs must exist before events reach them, the events may lock values or
// open a box, and only then are the boxes placed and refreshed. The early returns before
// `prepareInputs` leave the boxes exactly as the last update left them.
void CLuDynamicInputTracker::Update(CLuTrackerContext* context, CLuHitTestInfo* hit)
{
    CLuDocument* active = ACTIVE_DOCUMENT();
    if (!isReady(context) || !hit || !active || !active->GetViewWidget())
        return;
    // Two documents are in play: the inputs and the view come from the event's document, while the
    // focus and the mouse shape go to the active document's view widget.
    CLuDocument* document = hit->GetDocument();
    if (!document)
        return;
    // Keys belong to a table that is being edited.
    if (IsTableEditActive(document) && (hit->IsKeyPressed() || hit->IsKeyReleased()))
        return;
    // An open note editor ends the update here; the keyboard goes to the view widget if the active
    // document has a drawing.
    if (NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(active)) {
        if (active->GetDatabase())
            active->GetViewWidget()->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (hit->HasMessage() && hit->GetMessage() == LuEvent::kRepaintOnly)
        return;
    // `Update` only sets this flag. It stays on after the hidden command's events have passed,
    // until something else clears it.
    if (hit->IsHiddenCommandActive())
        m_bHiddenCommand = true;

    // Done ahead of the DYNMODE test, so the caches are loaded and the inputs exist even while
    // dynamic input is switched off.
    prepareInputs(document);
    if (!validateTracker())
        return;

    // Mouse and keys come before the editing test below, because they can open or close a box
    // within this same update.
    if (hit->IsMouseEvent())
        processMouseEvent(hit);
    if (hit->IsKeyPressed() || hit->IsKeyReleased())
        processKeyboardEvent(hit);
    applyInputContextMode();

    QWidget* viewWidget = active->GetViewWidget();
    // While the user types in a box, the boxes stay where they are and their values are not
    // refreshed from the cursor; only their visibility is. A transparent command, or the request
    // to keep the cross-hair, goes on with the full update instead.
    if (isControlOpenedForEditing() && !m_bTransparentCommand && !m_bKeepCrossHair) {
        updateInputBoxesVisibility();
        m_bArrowCursorShown = true;
        viewWidget->setCursor(Qt::ArrowCursor);
        return;
    }
    // Undoes the arrow once, in the first full update after editing ended; the flag keeps later
    // updates from touching the shape.
    if (m_bArrowCursorShown) {
        // The view draws a cross-hair of its own; any other shape that was set meanwhile stays.
        if (viewWidget->cursor().shape() == Qt::ArrowCursor)
            viewWidget->setCursor(Qt::BlankCursor);
        m_bArrowCursorShown = false;
    }

    const CLuView* view = document->GetActiveView();
    const CLuInputPointManager* points = context->GetInputPointManager();
    if (!view || !points)
        return;
    // Placement comes before `updateInputs`, so the inputs refresh with the prompt and pointer
    // boxes already at the new cursor position.
    reposition_Prompt_PointerTracker(LuDynamicInputScreen::toWidget(*view, points->GetCursorPoint()));
    updateInputs(context, hit);
    // The inputs may have locked or changed values in this update: a click goes where they now hold the cursor.
    if (isLockedStrictly()) {
        CLuInputPointManager* input = context->GetInputPointManager();
        input->SetInputPoint(CLuCursor::GetFinalPoint(input));
    }

    // Outside a stretch the temporary copies stay in the map but count as not drawn.
    if (!m_bInsideStretch) {
        for (auto& [entity, copy] : m_selectionMap)
            copy.second = false;
    }
}

void CLuDynamicInputTracker::DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const
{
    if (!isReady(context))
        return;
    // This comes before the DYNMODE test on purpose of order: the stretched copies belong to the
    // edit and show even when dynamic input is off.
    if (m_bInsideStretch) {
        for (const auto& [entity, copy] : m_selectionMap)
            CLuDynamicInputUtils::drawTemporaryEntity(context, entity, copy.first, kTemporaryCopyPass);
    }
    // Reads the variable itself rather than the cached `dynMode`, so switching it takes effect at
    // the next drawing without a cache refresh.
    if (odGetVar(OdVar::DYNMODE) < 1 || !hit || !hit->GetDocument())
        return;
    if (m_pDimensionInput)
        m_pDimensionInput->DrawRQInputBox(context, hit);
    if (m_pStretchInput)
        m_pStretchInput->DrawRQInputBox(context, hit);
}

void CLuDynamicInputTracker::DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const
{
    if (isReady(context) && odGetVar(OdVar::DYNMODE) >= 1 && hit && hit->GetDocument())
        drawInputs(context, hit);
}

// The five inputs

void CLuDynamicInputTracker::prepareInputs(CLuDocument* document)
{
    if (!document)
        return;
    // Loading the preferences for the first time also empties the map of temporary copies;
    // `updatePreferences` reloads without doing so.
    if (!m_preferences.valid) {
        m_selectionMap.clear();
        m_preferences.updatePreferences();
    }
    // Without a drawing the cache stays invalid, and the next call tries again.
    if (!m_systemVariables.valid && document->GetDatabase())
        m_systemVariables.updateSystemVariables(document);
    createInputs(document);
}

void CLuDynamicInputTracker::createInputs(CLuDocument* document)
{
    if (!m_pViewWatcher && document && document->GetViewWidget())
        m_pViewWatcher = new Watcher(document->GetViewWidget(), [this] {
            // The watcher is in its own destructor here, and the QPointer still points to it.
            // Unless it is cleared first, `destroyInputs` would delete the same object a second
            // time.
            m_pViewWatcher = nullptr;
            destroyInputs();
        });
    // Skips an input that exists, so repeated calls fill only the gaps, as after `destroyInputs`.
    const auto create = [&](auto& input) {
        if (input)
            return;
        // `decltype(input)` is a reference to the unique_ptr; with the reference stripped,
        // `element_type` names the input class to make. The input is stored in its member before
        // its box is created, so the tracker's getters already find it during that call.
        input = std::make_unique<typename std::remove_reference_t<decltype(input)>::element_type>(this);
        input->CreateInputBox(document);
    };
    create(m_pPromptInput);
    create(m_pPointerInput);
    create(m_pDimensionInput);
    create(m_pOffsetInput);
    create(m_pStretchInput);
}

void CLuDynamicInputTracker::destroyInputs()
{
    // Reached when the tracker itself lets the inputs go while the view widget lives on. `letGo`
    // comes first because the watcher's destructor would otherwise call back into this method. The
    // delete also clears the QPointer, so `createInputs` can place a new watcher.
    if (auto* watcher = static_cast<Watcher*>(m_pViewWatcher.data())) {
        watcher->letGo();
        delete watcher;
    }
    m_pPromptInput.reset();
    m_pPointerInput.reset();
    m_pDimensionInput.reset();
    m_pOffsetInput.reset();
    m_pStretchInput.reset();
}

// The stretch input comes last because its update settles whether the pointer input has to run
// again.
void CLuDynamicInputTracker::updateInputs(CLuTrackerContext* context, const CLuHitTestInfo* hit)
{
    if (m_pPointerInput)
        m_pPointerInput->UpdateInputBox(context, hit);
    if (m_pPromptInput)
        m_pPromptInput->UpdateInputBox(context, hit);
    if (m_pDimensionInput)
        m_pDimensionInput->UpdateInputBox(context, hit);
    if (m_pOffsetInput)
        m_pOffsetInput->UpdateInputBox(context, hit);
    if (m_pStretchInput) {
        m_pStretchInput->UpdateInputBox(context, hit);
        // A grip that the stretch boxes cannot dimension leaves the point to the pointer boxes.
        if (!m_bValidStretchPointInternally && m_pPointerInput)
            m_pPointerInput->UpdateInputBox(context, hit);
    }
    // The inputs have now had one round in which to see that a command ended; the next round
    // starts without the mark.
    m_bExitFromCommand = false;
    // The null checks guard `mayTakeTheFocusBack`, which uses these four inputs without testing
    // them. A negative `dynMode` leaves the focus where it is.
    if (m_pPointerInput && m_pDimensionInput && m_pStretchInput && m_pOffsetInput && m_systemVariables.dynMode >= 0 &&
        mayTakeTheFocusBack(hit)) {
        if (const CLuDocument* active = ACTIVE_DOCUMENT())
            active->GetViewWidget()->setFocus(Qt::OtherFocusReason);
    }
}

// Needs the pointer, dimension, stretch and offset inputs to exist. Each test names a reason to
// leave the keyboard alone, and only when none applies does the view get it.
bool CLuDynamicInputTracker::mayTakeTheFocusBack(const CLuHitTestInfo* hit) const
{
    const CLuDocument* active = ACTIVE_DOCUMENT();
    if (!active || !active->GetViewWidget() || !checkInputVisibility())
        return false;
    if (m_pPointerInput->isVisible() || m_pDimensionInput->isVisible() || m_pStretchInput->isVisible() ||
        m_pOffsetInput->isVisible())
        return false;
    if (const CLuAutocompleteHandler* completion = CLuAutocompleteHandler::getInstance();
        completion && completion->isAutoCompleteListVisible())
        return false;
    if (IsTableEditActive(ACTIVE_DOCUMENT()))
        return false;
    // A button is down, so a press or drag is still under way and the focus must not move in the
    // middle of it.
    if (hit && hit->IsMouseEvent() && hit->GetEvent().buttons != Qt::NoButton)
        return false;
    // Fields that keep the keyboard while the cursor is over the drawing.
    if (const QWidget* focus = QApplication::focusWidget()) {
        // Known fields are recognised by object name or class, and another widget can opt out by
        // setting `preventLoseFocus`; an unset property reads as false. If nothing has the focus,
        // the view may take it.
        const QString name = focus->objectName();
        if (name == "CLuLayoutRenameControl" || focus->property("preventLoseFocus").toBool() ||
            focus->inherits("CLuPropertiesWindowLineEdit") || focus->inherits("QExpandingLineEdit") ||
            name.compare("lineEdit_Name", Qt::CaseInsensitive) == 0 ||
            name.compare("lineEdit_Found", Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}

void CLuDynamicInputTracker::drawInputs(CLuTrackerContext* context, const CLuHitTestInfo* hit) const
{
    if (m_pPromptInput)
        m_pPromptInput->DrawInputBox(context, hit);
    if (m_pPointerInput)
        m_pPointerInput->DrawInputBox(context, hit);
    if (m_pDimensionInput)
        m_pDimensionInput->DrawInputBox(context, hit);
    if (m_pOffsetInput)
        m_pOffsetInput->DrawInputBox(context, hit);
    if (m_pStretchInput)
        m_pStretchInput->DrawInputBox(context, hit);
}

void CLuDynamicInputTracker::alignPointerBoxes() const
{
    if (m_pPointerInput)
        m_pPointerInput->align();
}

// The prompt is placed first, given the width of the pointer boxes, and returns the position from
// which those boxes then start. Without a prompt, they start at the position passed in.
void CLuDynamicInputTracker::reposition_Prompt_PointerTracker(QPoint position)
{
    if (m_pPromptInput) {
        // Stays 0 without a pointer input, so the prompt is then aligned as if no boxes followed
        // it.
        int width = 0;
        int height = 0;
        if (m_pPointerInput)
            m_pPointerInput->getPointInputFrameSize(width, height, position);
        // While the keyword menu is open, the boxes stay beside it rather than follow the cursor.
        const QWidget* view = m_pDocument ? m_pDocument->GetViewWidget() : nullptr;
        // The menu position is in global coordinates and the boxes live in the view widget, hence
        // the mapping. A menu at x 200 in the widget puts the position at x 170.
        if (view && m_pPromptInput->isMenuVisible())
            position = view->mapFromGlobal(m_pPromptInput->getMenuPos()) - QPoint(30, 0);
        position = m_pPromptInput->AlignInputBoxes(position, width);
    }
    if (m_pPointerInput) {
        // The start position is set before the alignment, which lays out the boxes for that same
        // position.
        m_pPointerInput->startPos(position);
        m_pPointerInput->AlignInputBoxes(position);
    }
}

void CLuDynamicInputTracker::updateInputBoxesVisibility()
{
    if (m_pPointerInput)
        m_pPointerInput->updateInputVisibility();
    if (m_pDimensionInput)
        m_pDimensionInput->updateInputVisibility();
    if (m_pPromptInput)
        m_pPromptInput->updateInputVisibility();
    if (m_pOffsetInput)
        m_pOffsetInput->updateInputVisibility();
    if (m_pStretchInput)
        m_pStretchInput->updateInputVisibility();
}

void CLuDynamicInputTracker::setControlsVisibility(bool visible)
{
    if (m_pPointerInput)
        m_pPointerInput->setVisiblity(visible);
    if (m_pPromptInput)
        m_pPromptInput->setVisiblity(visible);
}

// Claims the event while a box is edited, except for Escape, which is passed on so that it can end
// the request. A null hit counts as not Escape.
bool CLuDynamicInputTracker::DoAction(CLuTrackerContext*, CLuHitTestInfo* hit)
{
    return isControlOpenedForEditing() && !(hit && hit->IsEscapePressed());
}

bool CLuDynamicInputTracker::isControlOpenedForEditing() const
{
    return (m_pPointerInput && m_pPointerInput->isControlOpenedForEditing()) ||
           (m_pDimensionInput && m_pDimensionInput->isControlOpenedForEditing()) ||
           (m_pPromptInput && m_pPromptInput->isControlOpenedForEditing()) ||
           (m_pOffsetInput && m_pOffsetInput->isControlOpenedForEditing()) ||
           (m_pStretchInput && m_pStretchInput->isControlOpenedForEditing());
}

// Gates

bool CLuDynamicInputTracker::validateTracker() const
{
    // Zero and negative values both mean off: 3 passes, 0 and -3 do not.
    return odGetVar(OdVar::DYNMODE) >= 1;
}

bool CLuDynamicInputTracker::IsTrackerNeedToProcessed() const
{
    // `standsAside` answers false when there is no command state, so the state is tested
    // separately before it.
    return m_pDocument && m_pDocument->GetDatabase() && m_pDocument->GetCommandState() && !standsAside();
}

bool CLuDynamicInputTracker::standsAside() const
{
    const CLuCommandState* commands = m_pDocument ? m_pDocument->GetCommandState() : nullptr;
    return commands && commands->IsInputBlocked();
}

void CLuDynamicInputTracker::requestUpdate() const
{
    // The event queue takes ownership of the event, so it must be made with new and not deleted
    // here. Without a main window no update is asked for.
    if (QWidget* receiver = GetLuSystemServices()->GetMainWindow())
        QCoreApplication::postEvent(receiver, new CLuCustomEvent(LuEvent::kUpdateTrackers, m_pDocument));
}

// The tests run from cheap flags to geometry: the tracker is shown, the mouse is not over the
// command window, the view has an area, and the cursor lies within it. It asks for the mouse
// position now, not the one of the last event.
bool CLuDynamicInputTracker::checkInputVisibility() const
{
    if (!m_bTrackerVisibility || !m_pDocument)
        return false;
    QWidget* viewWidget = m_pDocument->GetViewWidget();
    // The widget where answers are typed lies beside the drawing area; a window that holds the drawing area is
    // under the mouse whenever the drawing area is, so it says nothing.
    const CLuApplicationFrame* frame = GetLuSystemServices()->GetMainFrame();
    if (QWidget* commandWindow = frame ? frame->GetFocusWidget() : nullptr;
        commandWindow && commandWindow->testAttribute(Qt::WA_UnderMouse) &&
        !(viewWidget && commandWindow->isAncestorOf(viewWidget)))
        return false;

    const QPoint cursor = QCursor::pos();
    const CLuView* view = m_pDocument->GetActiveView();
    if (!view || !viewWidget)
        return false;
    const QRectF extents = view->GetScreenExtents();
    if (extents.isEmpty())
        return false;
    // `QCursor::pos` is global, so the corners of the view are brought into global coordinates
    // before the comparison.
    const QPoint topLeft = viewWidget->mapToGlobal(CLuUtils::ToWholePixel(extents.topLeft()));
    const QPoint bottomRight = viewWidget->mapToGlobal(CLuUtils::ToWholePixel(extents.bottomRight()));

    CLuDatabase* database = m_pDocument->GetDatabase();
    // In the model layout the latest event has a veto: the cursor may lie within the view's
    // rectangle and still be outside the drawing area.
    if (database && database->IsModelLayoutActive()) {
        const CLuHitTestInfo* latest = m_pDocument->GetInputContext()->GetHitTestInfo();
        if (latest && !latest->GetEvent().inDrawingArea)
            return false;
    }
    // The edges count as inside. With the widget at global (100, 50) and extents from (0, 0) to
    // (800, 600), x from 100 to 900 and y from 50 to 650 pass.
    if (cursor.x() >= topLeft.x() && cursor.x() <= bottomRight.x() && cursor.y() >= topLeft.y() &&
        cursor.y() <= bottomRight.y())
        return true;
    // On a sheet the active view can be a viewport that covers part of the widget. The boxes may
    // then show elsewhere on the sheet too, as long as no other widget lies on top at the cursor.
    return database && !database->IsModelLayoutActive() && QApplication::widgetAt(cursor) == viewWidget;
}

// Caches and classification

void CLuDynamicInputTracker::updateSystemVariables(CLuDocument* document)
{
    // Without a drawing the cached values stay as they were, rather than being refreshed with an
    // elevation of 0.0.
    if (document && document->GetDatabase())
        m_systemVariables.updateSystemVariables(document);
}

void CLuDynamicInputTracker::updatePreferences()
{
    m_preferences.updatePreferences();
}

bool CLuDynamicInputTracker::validateCommand(CLuString name, bool& is3d, bool& linear, bool& circular, bool& stretch,
                                             bool& circle, bool& polyline, bool& rectangle, bool& editing, bool& box,
                                             bool& scale)
{
    // On this early return the flags keep the values the caller gave them, so they count only if
    // they were set beforehand or the result is true.
    if (!m_pDocument || !m_pDocument->GetDatabase())
        return false;
    return m_commandValidation.validateCommand(std::move(name), is3d, linear, circular, stretch, circle, polyline,
                                               rectangle, editing, box, scale);
}

// Setters with more to them

void CLuDynamicInputTracker::setInsideStretchCommand(bool on)
{
    // Runs for both on and off, and before the flag changes: the input drops the last stretch's
    // state when a stretch begins and again when it ends.
    if (m_pStretchInput)
        m_pStretchInput->initialize();
    m_bInsideStretch = on;
}

void CLuDynamicInputTracker::setInsideOffsetCommand(bool on)
{
    // As with stretch, both the beginning and the end of an offset reset the input, before the
    // flag changes.
    if (m_pOffsetInput)
        m_pOffsetInput->initialize();
    m_bInsideOffset = on;
}

void CLuDynamicInputTracker::setValidStretchPoint(bool valid)
{
    // Works one way: an invalid point marks the value as taken, but a valid one later does not
    // withdraw that mark.
    if (!valid && m_pStretchInput)
        m_pStretchInput->setAccepted(true);
    m_bValidStretchPoint = valid;
}

void CLuDynamicInputTracker::updateSelectionMap()
{
    // A tracker that has no document takes the active one at a selection change; one that has a
    // document keeps it.
    if (!m_pDocument)
        m_pDocument = ACTIVE_DOCUMENT();
    // The temporary copies were made for the previous selection, so they are dropped whenever it
    // changes.
    m_selectionMap.clear();
}

QString CLuDynamicInputTracker::defaultvalue() const
{
    // An empty string stands both for a prompt input not yet created and for a prompt whose
    // default is empty.
    return m_pPromptInput ? QString(m_pPromptInput->defaultvalue()) : QString();
}
