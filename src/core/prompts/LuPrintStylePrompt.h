#pragma once

#include "kernel/core/LuString.h"

class CLuCommandContext;

/// Asks once for the name of a print style and returns a LuResult: kKeyword after "?" has listed them. A name that
/// cannot be used gets a message, but is handed back with kNormal like any other. A layer allows neither ByLayer nor
/// ByBlock. Enter gives the default, shown or not.
int GetPrintStyle(CLuCommandContext* context, bool allowByLayerByBlock, CLuString prompt, CLuString defaultName,
                  CLuString& name, bool showDefault);
