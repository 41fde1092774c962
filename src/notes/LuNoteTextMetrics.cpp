/*
 * Measures a text in the context of the given database and returns its extents by value.
 */
#include "notes/LuNoteTextMetrics.h"

#include "kernel/documents/LuDatabase.h"
#include "sdk/text/OdGiContextForDbDatabase.h"

CLuNoteTextMetrics::Extents CLuNoteTextMetrics::measure(const CLuDatabase* database, const OdGiTextStyle& style,
                                                        const OdString& text)
{
    // Measuring only reads the drawing.
    const OdGiContextForDbDatabase context(const_cast<CLuDatabase*>(database));
    Extents extents;
    // Codes are decoded first, so the extents are those of what they show.
    context.textExtentsBox(style, text, -1, OdGiDefaultContext::kDecodeCodes, &extents.min, &extents.max, &extents.end);
    return extents;
}
