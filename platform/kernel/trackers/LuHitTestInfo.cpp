/*
 * Answers an event's questions about the document by asking it at the time of the call, so an
 * answer can change while the event is still being handled.
 */
#include "kernel/trackers/LuHitTestInfo.h"

#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/views/LuView.h"

bool CLuHitTestInfo::IsInActiveViewport() const
{
    // The pixel is tested only inside the drawing area: after a leave event it is still the last
    // one seen there.
    return m_event.inDrawingArea && m_document->GetActiveView()->ContainsPixel(m_event.pixel);
}

bool CLuHitTestInfo::IsCommandActive() const
{
    return m_document->GetCommandState()->IsCommandActive();
}

bool CLuHitTestInfo::IsHiddenCommandActive() const
{
    // The last running command is the innermost, so a hidden command that has started a visible
    // one does not count.
    const std::vector<OdEdCommandPtr>& running = m_document->GetCommandState()->GetRunningCommands();
    return !running.empty() && (running.back()->flags() & OdEdCommand::kHidden);
}

bool CLuHitTestInfo::IsRequestPending() const
{
    return m_document->GetUserIO()->GetRequest();
}

bool CLuHitTestInfo::IsPointRequest() const
{
    const CLuRequest* request = m_document->GetUserIO()->GetRequest();
    return request && request->WantsPoint();
}

bool CLuHitTestInfo::IsPanRequested() const
{
    const CLuRequest* request = m_document->GetUserIO()->GetRequest();
    // WasPressed also takes a double click, so the second of two quick presses pans too.
    return WasPressed(Qt::MiddleButton) && request && request->kind == CLuRequest::Kind::Edit;
}
