/*
 * Reads each choice from one group of the preferences at the moment of the call and keeps no copy,
 * so a changed preference counts from the next call on; a missing key gives the fallback.
 */
#include "controls/layers/LuLayerPreferences.h"

#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"

namespace {

constexpr const char* kGroup = "Layers";

int read(const char* key, int fallback)
{
    return GetLuSystemServices()->GetPreferences()->ReadInt(kGroup, key, fallback);
}

} // namespace

bool CLuLayerPreferences::AppliesFilter()
{
    return read("ApplyLayerFilter", 1) != 0;
}

int CLuLayerPreferences::LayerUsage()
{
    return read("LayerUsage", 0);
}

bool CLuLayerPreferences::TurnsOffLayersNotInState()
{
    return read("TurnOffLayersNotInState", 0) != 0;
}

bool CLuLayerPreferences::RestoresAsViewportOverrides()
{
    return read("RestoreAsViewportOverrides", 0) != 0;
}
