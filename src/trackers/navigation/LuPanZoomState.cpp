/*
 * Sets the cursor on the document's drawing widget, and does nothing when either is missing.
 */
#include "trackers/navigation/LuPanZoomState.h"

#include "kernel/documents/LuDocument.h"

#include <QCursor>

void CLuPanZoomState::SetViewCursor(const QCursor& cursor) const
{
    if (QWidget* widget = m_pDocument ? m_pDocument->GetViewWidget() : nullptr)
        widget->setCursor(cursor);
}
