#include "notes/LuNoteTextMetrics.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "sdk/text/OdGiContextForDbDatabase.h"

CLuNoteTextMetrics::Extents CLuNoteTextMetrics::measure(const OdGiTextStyle& style, const OdString& text)
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    const OdGiContextForDbDatabase context(document ? document->GetDatabase() : nullptr);
    Extents extents;
    context.textExtentsBox(style, text, -1, OdGiDefaultContext::kDecodeCodes, &extents.min, &extents.max, &extents.end);
    return extents;
}
