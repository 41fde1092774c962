#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbObjectId.h"

class OdDbDatabase;

/// The linetypes of the definition file of a drawing's measurement system: "inch.lin" when MEASUREMENT is 0, "mm.lin"
/// otherwise, found among the support files.
namespace LuStandardLinetypes {

/// The outcome of one load: the record, or why there is none.
struct Loaded {
    OdDbObjectId id;
    /// Empty when the file has no such linetype or cannot be found; the file's own complaint when it cannot be read or
    /// its definition cannot be loaded.
    CLuString failure;
};

/// Loads the linetype of that name, and only that one, into a drawing that lacks it. Throws nothing: a file that
/// cannot be read or a pattern that cannot be loaded leaves the drawing unchanged.
Loaded load(OdDbDatabase& database, const CLuString& name);

} // namespace LuStandardLinetypes
