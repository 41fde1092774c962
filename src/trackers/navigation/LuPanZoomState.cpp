#include "trackers/navigation/LuPanZoomState.h"

#include "kernel/documents/LuDocument.h"

#include <QCursor>

void CLuPanZoomState::SetViewCursor(const QCursor& cursor)
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    if (QWidget* widget = document ? document->GetViewWidget() : nullptr)
        widget->setCursor(cursor);
}
