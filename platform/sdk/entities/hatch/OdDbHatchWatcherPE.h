#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/runtime/OdRxObject.h"

class OdDbHatch;

/// What watches an object's sources and brings the object up to date when they change.
class OdDbEvalWatcherPE : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdDbEvalWatcherPE);
};

/// An associative hatch's watcher: each loop along one of the objects is made again from its objects, unless they no
/// longer meet end to end. Offered by every hatch.
class OdDbHatchWatcherPE : public OdDbEvalWatcherPE {
    ODRX_DECLARE_MEMBERS(OdDbHatchWatcherPE);

public:
    /// The hatch must be open for write; one that is not associative is left alone.
    virtual void evaluate(OdDbHatch* hatch, const OdDbObjectIdArray& changed) const;
};
