#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbObjectId.h"

class OdDbDatabase;
struct CLOUDLINE_COMMAND_DATA;

/// The drawing's linetype of a cloud's linetype name, less one leading "*". One that the drawing lacks is loaded first
/// from "inch.lin" (MEASUREMENT 0) or "mm.lin", found among the support files; the id is null when neither has it.
struct CLuCloudLinetype {
    OdDbObjectId id;
    /// The drawing lacked it, whether or not the file gave it.
    bool loaded = false;

    static CLuCloudLinetype find(OdDbDatabase& database, const CLuString& name);
    /// Loads the settings' linetype when the drawing lacks it, and then takes the loaded record into the settings.
    static void prepare(OdDbDatabase& database, CLOUDLINE_COMMAND_DATA& data);
};
