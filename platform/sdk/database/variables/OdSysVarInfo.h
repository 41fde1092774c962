#pragma once

#include "sdk/database/values/OdResBuf.h"

#include <functional>

/// The key in `odrxSysRegistry()` of the dictionary that has an OdSysVarInfo for every system variable.
inline constexpr char ODDB_SYSVARDICT[] = "ODDB_SYSVARDICT";

/// How one system variable is read and written by name.
class OdSysVarInfo : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdSysVarInfo);

    enum MapDirection : int { kToShown = 0, kToStored = 1 };

    std::function<OdResBufPtr(const OdDbDatabase*)> getFn;
    /// Empty for a read-only variable.
    std::function<void(OdDbDatabase*, const OdResBuf*)> setFn;
    /// Optional: changes a value in place between the form of the two functions above and the one that is shown.
    std::function<void(OdDbDatabase*, OdResBuf*, int direction)> mapTypeFn;
};

using OdSysVarInfoPtr = OdSmartPtr<OdSysVarInfo>;
