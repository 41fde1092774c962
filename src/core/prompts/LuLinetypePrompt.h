#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"

class CLuCommandContext;

/// Asks once for a linetype, which is loaded from the standard file if the drawing lacks it, and returns a LuResult.
///
/// `linetype` brings the current one. It is null afterwards when the user asked for the list, gave another keyword, or
/// named an unknown linetype; the last prints `notFound` with the name for its %1, and then `advice`, if any.
int GetLinetype(CLuCommandContext* context, OdSmartPtr<OdDbLinetypeTableRecord>& linetype, bool allowByLayerByBlock,
                CLuString prompt, CLuString listPrompt, QString notFound, QString advice, bool showDefault);
