#pragma once

#include "sdk/database/values/OdResBuf.h"

#include <functional>

class OdDbCommandContext;

/// The key in `odrxSysRegistry()` of the dictionary of OdSetVarInfo objects, which is empty at first.
inline constexpr char ODDB_SETVARDICT[] = "ODDB_SETVARDICT";

/// A system variable's own way of being shown and asked for. Either function may be empty.
class OdSetVarInfo : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdSetVarInfo);

    std::function<OdString(OdDbDatabase*, const OdResBuf*)> formatFn;
    std::function<void(OdDbCommandContext*, const OdString& name, OdResBuf* value)> promptFn;
};

using OdSetVarInfoPtr = OdSmartPtr<OdSetVarInfo>;
