#pragma once

#include "kernel/documents/LuDatabase.h"

/// Whether a DGN file of exactly that name is attached.
bool isDGNFileNameAttached(OdSmartPtr<CLuDatabase> database, CLuString fileName);
/// Whether the DGN file at that path, in any case, is attached; if so, under which name.
bool isDGNFileAttached(OdSmartPtr<CLuDatabase> database, CLuString path, CLuString& fileName);
