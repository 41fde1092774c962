// How keys, clicks and the tooltips of other trackers reach the inputs, and what the rest of the application asks of
// their locked values.

#include "dyninput/LuDynamicInputTracker.h"

#include "core/host/LuCustomEvent.h"
#include "dyninput/LuDynamicInputScreen.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/dimension/LuDimensionInput.h"
#include "dyninput/offset/LuOffsetInput.h"
#include "dyninput/pointer/LuPointerInput.h"
#include "dyninput/prompt/LuPromptInput.h"
#include "dyninput/stretch/LuStretchInput.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/core/LuEvent.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/views/LuView.h"
#include "sdk/database/variables/OdVar.h"
#include "trackers/grips/LuGripPointEx.h"
#include "trackers/grips/LuGripPointSetEx.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace {

using PointerType = CLuPointerInput::PointerType;

/// Native modifier bits of the command and option keys on macOS. Elsewhere Qt's own Ctrl and Alt say all there is,
/// and on X11 bit 0 is Shift, which must not refuse capitals and the marks "@", "#", "<" and "*".
#if defined(Q_OS_MACOS)
constexpr quint32 kRefusedNativeModifiers = 0x1000021;
#else
constexpr quint32 kRefusedNativeModifiers = 0;
#endif

/// Keys that move or end the entry are the command line's, never a box's.
bool isEntryKey(int key)
{
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Space:
    case 0:
        return true;
    default:
        return false;
    }
}

/// Keys that edit a line without typing into it.
bool isEditingKey(int key)
{
    return key == Qt::Key_Backspace || key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Left ||
           key == Qt::Key_Right;
}

bool hasRefusedNativeModifiers(const QKeyEvent& event)
{
    return (event.nativeModifiers() & kRefusedNativeModifiers) != 0;
}

bool isInputBlocked(const CLuDocument* document)
{
    return document && document->GetCommandState()->IsInputBlocked();
}

/// Whether a line edit would take the key as text: a probe beside the boxes is given the event.
bool typesText(QKeyEvent& event, QWidget* parent)
{
    QLineEdit probe(parent);
    probe.hide();
    QCoreApplication::sendEvent(&probe, &event);
    return !probe.text().isEmpty() || isEditingKey(event.key());
}

bool isReturnKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void postUpdate(CLuDocument* document)
{
    if (QObject* receiver = GetLuSystemServices()->GetMainWindow())
        QCoreApplication::postEvent(receiver, new CLuCustomEvent(LuEvent::kUpdateTrackers, document));
}

bool isPress(const CLuHitTestInfo& hit)
{
    return hit.GetEvent().type == CLuHitTestInfo::Type::Press ||
           hit.GetEvent().type == CLuHitTestInfo::Type::DoubleClick;
}

bool isButtonHeld(const CLuHitTestInfo& hit)
{
    return hit.IsMouseEvent() && hit.GetEvent().buttons != Qt::NoButton;
}

} // namespace

bool CLuDynamicInputTracker::processEvent(QKeyEvent* event, bool, bool)
{
    // A box that leaves a key to the drawing area sends it back here through the command line, which takes it then.
    static bool offering = false;
    if (!event || offering || isInputBlocked(m_pDocument))
        return false;
    const QString text = event->text();
    if (text.isEmpty() || !(text[0].isPrint() || text[0] == '\t'))
        return false;
    if (isEntryKey(event->key()))
        return false;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier) || hasRefusedNativeModifiers(*event))
        return false;
    // A line edit types no tab, which the boxes take all the same.
    const CLuDocument* active = ACTIVE_DOCUMENT();
    if (text[0] != '\t' && !typesText(*event, active ? active->GetViewWidget() : nullptr))
        return false;

    const QScopedValueRollback offeringThis(offering, true);
    // Switched off, DYNMODE keeps the kinds of input that were on as a negative number, whose bits say nothing.
    const bool pointerInputOn = validateTracker() && (m_systemVariables.dynMode & 0x1);
    if (m_pPointerInput && pointerInputOn && m_pPointerInput->processEvent(event))
        return true;
    if (m_pDimensionInput && m_pDimensionInput->processEvent(event))
        return true;
    if (m_pOffsetInput && m_pOffsetInput->processEvent(event))
        return true;
    return m_pStretchInput && m_pStretchInput->processEvent(event);
}

bool CLuDynamicInputTracker::sendEvent(QKeyEvent* event)
{
    if (!event || isInputBlocked(m_pDocument) || hasRefusedNativeModifiers(*event))
        return false;
    const bool dispatchesReturn = isReturnKey(event->key());
    if (dispatchesReturn)
        m_bReturnDispatching = true;
    const bool byPointer = m_pPointerInput && m_pPointerInput->sendEvent(event);
    const bool byDimension = m_pDimensionInput && m_pDimensionInput->sendEvent(event);
    if (dispatchesReturn)
        m_bReturnDispatching = false;
    return byPointer || byDimension;
}

bool CLuDynamicInputTracker::inputMethodEvent(QInputMethodEvent* event)
{
    if (isInputBlocked(m_pDocument) || !m_pPointerInput)
        return false;
    return m_pPointerInput->inputMethodEvent(event);
}

void CLuDynamicInputTracker::processKeyboardEvent(CLuHitTestInfo* hit)
{
    if (!hit || !hit->IsKeyPressed())
        return;
    const int key = hit->GetKey();
    if (m_bSkipEvent && isReturnKey(key)) {
        if (m_bReturnDispatching)
            hit->Accept();
        m_bSkipEvent = false;
        return;
    }
    if (key == Qt::Key_Tab) {
        const CLuGripPointSetEx* grips = CLuGripPointSetEx::GetInstance(m_pDocument);
        if (!hit->IsRequestPending() && m_pDimensionInput && grips &&
            !grips->FindByStatus(OdDbGripOperations::kHoverGrip).empty())
            m_pDimensionInput->toggleTabStatus();
    } else if (key == Qt::Key_Escape) {
        if (m_pPromptInput)
            m_pPromptInput->setVisiblity(false);
        if (!m_pPointerInput)
            return;
        if (!hideTrackerWithInCommand())
            m_pPointerInput->setPointerType(PointerType::kDisplay);
        refereshInput();
        if (hit->IsRequestPending() && !hideTrackerWithInCommand() && !IsTransparentCommand())
            m_bEscapePressed = true;
    }
}

void CLuDynamicInputTracker::processMouseEvent(CLuHitTestInfo* hit)
{
    if (!hit || !hit->IsMouseEvent())
        return;
    m_bMouseButtonHeld = isButtonHeld(*hit);
    if (m_bMouseButtonHeld && m_pPointerInput)
        postUpdate(m_pDocument);

    if (!isPress(*hit)) {
        const bool released = hit->GetEvent().type == CLuHitTestInfo::Type::Release;
        // Moving the cursor leaves keyword entry.
        if (!released && hit->HasCursorMoved() && m_pPointerInput &&
            m_pPointerInput->pointerType() == PointerType::kKeyword && !m_bAmbiguousResponse && !m_bKeepSwitches)
            refereshInput();
        return;
    }
    if (!m_pPointerInput)
        return;
    const int type = m_pPointerInput->pointerType();
    if (type == PointerType::kKeyword) {
        m_pPointerInput->setForceUpdate(true);
        m_pPointerInput->setPointerType(PointerType::kKeyword);
        m_pPointerInput->openForEdit(true);
        if (m_bKeywordListPending) {
            const std::vector<CLuDynamicInputBox*> boxes = m_pPointerInput->getInputBoxesToUpdate();
            if (!boxes.empty())
                QCoreApplication::postEvent(
                    boxes.front(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), false, 1));
            return;
        }
    } else if (type == PointerType::kString) {
        m_pPointerInput->setForceUpdate(true);
        m_pPointerInput->setPointerType(PointerType::kString);
        const std::vector<CLuDynamicInputBox*> boxes = m_pPointerInput->getInputBoxesToUpdate();
        if (!boxes.empty())
            boxes.front()->setText(m_pPromptInput ? QString(m_pPromptInput->defaultvalue()) : QString());
        m_pPointerInput->openForEdit(true);
    }
    if (m_bSelectionRequestActive)
        m_pPointerInput->setPointerType(PointerType::kSelection);
}

bool CLuDynamicInputTracker::processTooltip(const CLuString& text, bool force)
{
    if (static_cast<std::int16_t>(odGetVar(OdVar::DYNMODE)) <= 0)
        return false;
    const int merge = static_cast<std::int16_t>(odGetVar(OdVar::TOOLTIPMERGE));
    const bool dynPrompt = static_cast<std::int16_t>(odGetVar(OdVar::DYNPROMPT)) != 0;
    const bool merged = (merge == 0 && force) || (merge == 1 && dynPrompt) || (merge != 0 && merge != 1);

    if (!merged) {
        if (text.isEmpty()) {
            setTooltipInfo(false);
            return false;
        }
        // The tooltip shows on its own and stands in for the prompt and the pointer boxes.
        setTooltipInfo(true);
        if (m_pPromptInput)
            m_pPromptInput->setVisiblity(false);
        // Boxes that a typed separator has just laid out stay: they hold what is being typed.
        if (m_pPointerInput && !m_bSwitchToPointerInput && !m_bSwitchToPolarInput) {
            // The pointer boxes that the tooltip hides are kept for when it goes. A tooltip that comes again, as a
            // snap's does at every move, must not save over them, and while grips are dragged the boxes typed into
            // are the stretch boxes, which it leaves alone and which a restore would turn back to live.
            if (m_pPointerInput->isVisible() && !m_bStateSaved && !IsInsideStretchCommand())
                saveState();
            m_pPointerInput->setVisiblity(false);
        }
        return false;
    }
    if (text.isEmpty() || !m_pPromptInput)
        return false;
    m_pPromptInput->setVisiblity(false);
    m_pPromptInput->attachTooltip(text);
    m_pPromptInput->setVisiblity(true);
    const CLuView* view = m_pDocument ? m_pDocument->GetActiveView() : nullptr;
    if (view) {
        const OdGePoint3d& cursor = m_pDocument->GetInputContext()->GetInputPointManager()->GetCursorPoint();
        reposition_Prompt_PointerTracker(LuDynamicInputScreen::toWidget(*view, cursor));
    }
    return true;
}

bool CLuDynamicInputTracker::isLocked() const
{
    return (m_pPointerInput && m_pPointerInput->isLocked()) || (m_pDimensionInput && m_pDimensionInput->isLocked()) ||
           (m_pStretchInput && m_pStretchInput->isLocked());
}

bool CLuDynamicInputTracker::isLockedStrictly() const
{
    return (m_pPointerInput && m_pPointerInput->isLockedStrictly()) ||
           (m_pDimensionInput && m_pDimensionInput->isLockedStrictly()) ||
           (m_pStretchInput && m_pStretchInput->isLockedStrictly());
}

void CLuDynamicInputTracker::GetLockedPoint(OdGePoint3d& out) const
{
    // Each locked input writes its point in turn; the last one counts.
    if (m_pPointerInput && m_pPointerInput->isLocked())
        m_pPointerInput->getLockPoint(out, false);
    if (m_pDimensionInput && m_pDimensionInput->isLocked()) {
        CLuString text;
        out = m_pDimensionInput->getLockPoint(text, false);
    }
    if (m_pStretchInput && m_pStretchInput->isLocked() && m_pDocument)
        out = m_pDocument->GetInputContext()->GetInputPointManager()->GetInputPoint();
}

bool CLuDynamicInputTracker::canUpdateRubberLinePoint() const
{
    if (!m_pPointerInput)
        return true;
    const int type = m_pPointerInput->pointerType();
    return type != PointerType::kString && type != PointerType::kInteger && type != PointerType::kReal &&
           type != PointerType::kKeyword;
}

bool CLuDynamicInputTracker::getStretchLockPoint(OdDbObjectId id, OdGePoint3d& out) const
{
    if (!IsInsideStretchCommand() || !m_pStretchInput || !m_pStretchInput->isLocked(id))
        return false;
    return m_pStretchInput->getLockPoint(id, out);
}

bool CLuDynamicInputTracker::GetCursorPoint(OdGePoint3d& out) const
{
    const CLuGripPointSetEx* grips = CLuGripPointSetEx::GetInstance(m_pDocument);
    if (!grips)
        return false;
    const CLuGripPointExArray hovered = grips->FindByStatus(OdDbGripOperations::kHoverGrip);
    if (hovered.empty())
        return false;
    out = hovered.first()->point();
    return true;
}

bool CLuDynamicInputTracker::isEditorAvailableToCatchFocus() const
{
    return (m_pPointerInput && m_pPointerInput->isEditorAvailableToCatchFocus()) ||
           (m_pDimensionInput && m_pDimensionInput->isEditorAvailableToCatchFocus()) ||
           (m_pOffsetInput && m_pOffsetInput->isEditorAvailableToCatchFocus()) ||
           (m_pStretchInput && m_pStretchInput->isEditorAvailableToCatchFocus());
}

void CLuDynamicInputTracker::showKeywordList(bool show)
{
    if (m_pPromptInput)
        m_pPromptInput->showList(show);
}

void CLuDynamicInputTracker::updateMenu()
{
    if (m_pPromptInput)
        m_pPromptInput->updateMenu();
}

bool CLuDynamicInputTracker::isMenuVisible() const
{
    return m_pPromptInput && m_pPromptInput->isMenuVisible();
}
