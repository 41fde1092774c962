/*
 * Keeps the switch as an integer preference, 1 or 0, that is read afresh at each call; a missing
 * value or one of another kind counts as on.
 */
#include "kernel/services/LuDimensionPaletteSwitch.h"

#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"

namespace {

const CLuString kGroup = "DimensionPalette";
const CLuString kKey = "Enabled";

} // namespace

bool LuIsDimensionPaletteOn()
{
    return GetLuSystemServices()->GetPreferences()->ReadInt(kGroup, kKey, 1) != 0;
}

void LuSetDimensionPaletteOn(bool on)
{
    GetLuSystemServices()->GetPreferences()->Write(kGroup, kKey, OdResBuf::newRb(OdResBuf::kRtInt32, on ? 1 : 0));
}
