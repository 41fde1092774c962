/*
 * Defines the runtime classes of two grip protocols and their default answers. Static
 * initialization of this unit also runs the two functions that add the kernel's own grip modes.
 */
#include "kernel/trackers/LuEntityGripModes.h"
#include "kernel/trackers/LuGripPointsPE.h"
#include "kernel/trackers/LuMultiModesGripPE.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_MEMBERS(CLuGripPointsPE, OdRxObject);
ODRX_DEFINE_MEMBERS(CLuMultiModesGripPE, OdRxObject);

namespace {

// With the protocols, so that whoever links them has the kernel's own extensions too.
[[maybe_unused]] const bool extended = (luAddArcGripModes(), luAddPolylineGripModes(), true);

} // namespace

int CLuGripPointsPE::GetGripPointsValue(const OdDbEntity*) const
{
    return kOwnGrips;
}

// Looks the current mode up by its number, not by its position in the list. A number that is not
// listed gives the first mode; no modes at all give a default-made one.
CLuMultiModesGripPE::GripMode CLuMultiModesGripPE::GetCurrentMode(OdDbEntity* entity, const OdDbGripDataPtr& grip) const
{
    OdArray<GripMode> modes;
    unsigned current = 0;
    if (!GetGripModes(entity, grip, modes, current) || modes.empty())
        return {};
    const auto found = std::ranges::find(modes, current, &GripMode::Mode);
    return found == modes.end() ? modes.first() : *found;
}
