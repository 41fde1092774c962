#pragma once

#include "core/selection/LuHighlightArray.h"
#include "kernel/core/LuString.h"

class OdEdCommandContext;

// These ask the user for entities of the given classes, or of any when none is given. They return kNormal, also when
// nothing was chosen, with the members of the array's set in the array. Any other LuResult leaves the array empty.

/// Any number of entities. The options are of CLuSelectionSet::Option.
int GetLuSelectionSetIds(OdEdCommandContext* context, CLuHighlightArray& ids, const CLuString& prompt, int options,
                         const OdArray<const OdRxClass*>& classes);

/// One entity.
int GetLuEntselIds(OdEdCommandContext* context, CLuHighlightArray& ids, const CLuString& prompt,
                   const OdArray<const OdRxClass*>& classes);
int GetLuEntselIds(OdEdCommandContext* context, CLuHighlightArray& ids, const CLuString& prompt,
                   const OdRxClass* accepted);
