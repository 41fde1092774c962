/*
 * Attaches one watcher object to the hatch class while static objects are being initialised, and
 * hands changed source ids on to the hatch, doing nothing for a null one.
 */
#include "sdk/entities/hatch/OdDbHatchWatcherPE.h"

#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_MEMBERS(OdDbEvalWatcherPE, OdRxObject);
ODRX_DEFINE_MEMBERS(OdDbHatchWatcherPE, OdDbEvalWatcherPE);

namespace {

[[maybe_unused]] const bool offered = [] {
    OdDbHatch::desc()->addX(OdDbEvalWatcherPE::desc(), odNew<OdDbHatchWatcherPE>());
    return true;
}();

} // namespace

void OdDbHatchWatcherPE::evaluate(OdDbHatch* hatch, const OdDbObjectIdArray& changed) const
{
    if (hatch)
        hatch->followSources(changed);
}
