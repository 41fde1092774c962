/*
 * Runs pan, zoom and zoom-window drags by passing events to the one active state object, whose
 * StartAction and then ViewAction do the work. Update watches for the end of the drag, and
 * FinishDrag then either installs a fresh state of the lasting type or cancels the request of a
 * temporary tracker. A state is deactivated before it is replaced. A global pointer to the latest
 * tracker lets EnsurePanFinished end a drag from outside.
 */
#include "trackers/navigation/LuPanZoomTracker.h"

#include "core/views/LuZoomPan.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/ui/LuMenu.h"
#include "kernel/views/LuView.h"
#include "notes/NoteEditorCommandSettings.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "trackers/navigation/LuRunningRequest.h"
#include "trackers/navigation/LuStatePan.h"
#include "trackers/navigation/LuStateZoom.h"
#include "trackers/navigation/LuStateZoomWindow.h"

#include <QCursor>

CLuPanZoomTracker* g_pCurrentTracker = nullptr;

namespace {

/// The product that offers no orbit.
constexpr int kProductWithoutOrbit = 968;

// Qt takes a hot spot of -1, -1 as the middle of the pixmap. The three callers keep the result in
// a static, so each cursor lives until the program ends and must not be deleted.
QCursor* cursorFrom(const char* image)
{
    const QPixmap pixmap = QPixmap::fromImage(QImage(image), Qt::MonoOnly);
    return new QCursor(pixmap, -1, -1);
}

} // namespace

CLuPanZoomTracker::CLuPanZoomTracker(_TrackerType type, bool temporary)
    : CLuPanZoomTracker(type, temporary, ACTIVE_DOCUMENT())
{}

CLuPanZoomTracker::CLuPanZoomTracker(_TrackerType type, bool temporary, CLuDocument* document)
    : CLuTracker("CLuPanZoomTracker"), m_eType(type), m_bTemporary(temporary)
{
    // Without a document no state is made, and Update and DrawTracker do nothing.
    if (document) {
        m_pDocument = document;
        m_pView = GetLuViewForZoomPan(document);
        m_snapshot.InitializeFromView(m_pView);
        SetActiveType(type, temporary);
    }
    g_pCurrentTracker = this;
}

CLuPanZoomTracker::~CLuPanZoomTracker()
{
    if (m_pState)
        m_pState->Deactivate();
    // A newer tracker may have taken the pointer already, and must keep it.
    if (g_pCurrentTracker == this)
        g_pCurrentTracker = nullptr;
}

void CLuPanZoomTracker::SetActiveType(_TrackerType type, bool oneShot)
{
    if (m_pState)
        m_pState->Deactivate();
    if (type < ePan || type > eZoomWindow)
        return;
    Replace(type, oneShot);
    // A one-shot type is not remembered, so a zoom window started from pan leaves m_eType at ePan,
    // and FinishDrag goes back to panning.
    if (!oneShot)
        m_eType = type;
}

// Callers deactivate the old state first, since it is destroyed here. The type must be one of the
// three cases, because the new state is used without a test.
void CLuPanZoomTracker::Replace(_TrackerType type, bool oneShot)
{
    if (!m_pView)
        return;
    m_pState.reset();
    switch (type) {
    case ePan:
        m_pState = std::make_unique<CLuStatePan>(oneShot, m_pView, m_pDocument);
        break;
    case eZoom:
        m_pState = std::make_unique<CLuStateZoom>(oneShot, m_pView, m_pDocument);
        break;
    case eZoomWindow:
        m_pState = std::make_unique<CLuStateZoomWindow>(oneShot, m_pView, m_pDocument);
        break;
    }
    m_pState->Activate();
}

void CLuPanZoomTracker::Update(CLuTrackerContext* context, CLuHitTestInfo* hit)
{
    if (!m_pState)
        return;
    hit->ClaimCursor();

    const bool buttonHeld = hit->IsButtonDown(Qt::LeftButton) || hit->IsButtonDown(Qt::MiddleButton);
    // Read before StartAction, so only a drag from an earlier event ends this way. ViewAction
    // still runs once more with the event that ended it.
    bool ended = m_pState->IsStarted() && !buttonHeld;
    // A request begun by a press, as the note editor's pan is, first sees its prompt with the pointer where the press
    // left it: a drag takes hold of the view there, not at the pointer's next move.
    const bool pointer = hit->IsMouseEvent() || (hit->IsNewPrompt() && buttonHeld);
    if (!ended && !pointer)
        return;

    if (!m_pState->IsStarted())
        m_pState->StartAction(context, hit);
    if (m_pState->IsStarted())
        m_pState->ViewAction(context, hit);

    if (ended || m_pState->Done()) {
        // FinishDrag may deactivate this same state again through SetActiveType, so Deactivate has
        // to bear a second call.
        m_pState->Deactivate();
        FinishDrag();
        return;
    }
    if (m_pState->IsStarted())
        return;
    if (hit->WasPressed(Qt::RightButton)) {
        DisplayContextMenu();
        return;
    }
    if (hit->IsButtonDown(Qt::MiddleButton)) {
        // The pan takes the press too, so that the point grabbed there is the one that follows the cursor.
        m_pState->Deactivate();
        // One-shot, so m_eType stays, and in a lasting tracker the end of the drag brings back the
        // former tool.
        Replace(ePan, true);
        m_pState->StartAction(context, hit);
    }
}

void CLuPanZoomTracker::FinishDrag()
{
    if (!m_bTemporary) {
        SetActiveType(m_eType, false);
        return;
    }
    // Cleared before the cancel, so that a nested call would not cancel a second time.
    m_bTemporary = false;
    // The request waits in the tracker's drawing, and another may have become the active one meanwhile.
    if (m_pDocument)
        CancelRunningRequest(*m_pDocument);
}

void CLuPanZoomTracker::DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    if (m_pState)
        m_pState->Draw(context);
}

bool CLuPanZoomTracker::IsEager() const
{
    // A running drag uses its events up, so that no press or release of it becomes an answer.
    return m_pState && m_pState->IsStarted();
}

bool CLuPanZoomTracker::CheckRegenAbort(const CLuInputPointManager*) const
{
    // True as soon as one input waits in the queue of the tracker's own document.
    return m_pDocument && m_pDocument->GetInputQueue()->GetSize() > 0;
}

// Ends a started drag as Update does, but without a last ViewAction; a tracker that is idle is
// left alone.
void CLuPanZoomTracker::EnsurePanFinished()
{
    CLuPanZoomTracker* tracker = g_pCurrentTracker;
    if (!tracker || !tracker->m_pState || !tracker->m_pState->IsStarted())
        return;
    tracker->m_pState->Deactivate();
    tracker->FinishDrag();
}

void CLuPanZoomTracker::DisplayContextMenu()
{
    if (NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(m_pDocument))
        return;

    auto* menu = new CLuMenu(GetLuSystemServices()->GetMainWindow());
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    const auto add = [&](const QString& text, void (CLuPanZoomTracker::*slot)(), std::optional<bool> checked = {}) {
        QAction* action = menu->addAction(text, this, slot);
        action->setToolTip(text);
        if (checked) {
            action->setCheckable(true);
            action->setChecked(*checked);
        }
    };
    add(tr("Exit"), &CLuPanZoomTracker::OnExit);
    menu->addSeparator();
    // The ticks follow the lasting type, so a one-shot zoom window does not change them.
    add(tr("Pan"), &CLuPanZoomTracker::OnPan, m_eType == ePan);
    add(tr("Zoom"), &CLuPanZoomTracker::OnZoom, m_eType == eZoom);
    if (GetLuResources()->GetProductNumber() != kProductWithoutOrbit)
        add(tr("Orbit"), &CLuPanZoomTracker::OnOrbit);
    menu->addSeparator();
    add(tr("Zoom Window"), &CLuPanZoomTracker::OnZoomWindow);
    add(tr("Zoom Original"), &CLuPanZoomTracker::OnZoomOriginal);
    add(tr("Zoom Fit"), &CLuPanZoomTracker::OnZoomExtents);
    menu->popup(QCursor::pos());
}

void CLuPanZoomTracker::OnExit()
{
    GetLuSystemServices()->ExecuteCommand("^C^C");
}

void CLuPanZoomTracker::OnOrbit()
{
    // Cancels first, then starts the orbit command; the trailing space enters it.
    GetLuSystemServices()->ExecuteCommand("^C^C_ROLLVIEW ");
}

void CLuPanZoomTracker::OnPan()
{
    SetActiveType(ePan, false);
}

void CLuPanZoomTracker::OnZoom()
{
    SetActiveType(eZoom, false);
}

void CLuPanZoomTracker::OnZoomWindow()
{
    SetActiveType(eZoomWindow, true);
}

void CLuPanZoomTracker::OnZoomOriginal()
{
    // Goes back to the view as it was when the tracker was constructed.
    if (m_pView)
        m_snapshot.ApplyToView(m_pView);
}

void CLuPanZoomTracker::OnZoomExtents()
{
    if (const auto* protocol = m_pView ? m_pView->queryX<OdAbstractViewPE>() : nullptr)
        protocol->zoomExtents(m_pView, nullptr, OdAbstractViewPE::kZoomMargin);
}

QCursor* CLuPanZoomTracker::GetActivePanCursor()
{
    // Built on the first call, not at start-up, because a QPixmap needs the application object to
    // exist.
    static QCursor* const cursor = cursorFrom(":/images/hand2.png");
    return cursor;
}

QCursor* CLuPanZoomTracker::GetInactivePanCursor()
{
    static QCursor* const cursor = cursorFrom(":/images/hand1.png");
    return cursor;
}

QCursor* CLuPanZoomTracker::GetDZoomCursor()
{
    static QCursor* const cursor = cursorFrom(":/images/dzoom.png");
    return cursor;
}
