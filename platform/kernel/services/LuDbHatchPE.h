#pragma once

#include "sdk/runtime/OdRxObject.h"

class OdDbHatch;

/// What the application does for a hatch when annotation scales change. Every hatch answers it.
class CLuDbHatchPE : public OdRxObject {
    ODRX_DECLARE_MEMBERS(CLuDbHatchPE);

    /// An annotative hatch received a scale: it shows the one that the drawing's current scale calls for, so that its
    /// pattern has that scale's size. The hatch must be open for write. Returns whether it changed.
    virtual bool ScaleAdded(OdDbHatch* hatch) const;
};
