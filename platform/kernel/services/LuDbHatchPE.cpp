/*
 * Attaches one CLuDbHatchPE object to the hatch class during static initialisation, so no call is
 * needed to set it up; `ScaleAdded` leaves the work to the hatch's context interface and returns
 * false without one.
 */
#include "kernel/services/LuDbHatchPE.h"

#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_MEMBERS(CLuDbHatchPE, OdRxObject);

namespace {

[[maybe_unused]] const bool offered = [] {
    OdDbHatch::desc()->addX(CLuDbHatchPE::desc(), odNew<CLuDbHatchPE>());
    return true;
}();

} // namespace

bool CLuDbHatchPE::ScaleAdded(OdDbHatch* hatch) const
{
    const auto* scales = hatch ? hatch->queryX<OdDbObjectContextInterface>() : nullptr;
    return scales && scales->showCurrentScale(hatch);
}
