/*
 * Reads and writes the tool bar's settings through the preferences on each call and keeps no copy
 * here. The dimension palette switch goes through its own functions instead of the preferences
 * group.
 */
#include "dyninput/headsup/LuHeadsUpSettings.h"

#include "kernel/services/LuDimensionPaletteSwitch.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuThemeColors.h"

#include <algorithm>

namespace {

constexpr char kGroup[] = "HeadsUpDisplay";

int read(const char* key, int fallback)
{
    return GetLuSystemServices()->GetPreferences()->ReadInt(kGroup, key, fallback);
}

void write(const char* key, int value)
{
    GetLuSystemServices()->GetPreferences()->Write(kGroup, key, OdResBuf::newRb(OdResBuf::kRtInt32, value));
}

} // namespace

bool LuHeadsUpSettings::isDisplayOn()
{
    return read("Display", 1) != 0;
}

void LuHeadsUpSettings::setDisplayOn(bool on)
{
    write("Display", on ? 1 : 0);
}

int LuHeadsUpSettings::hideDelay()
{
    // The setter stores the number unchecked, so the limit is applied on reading: a stored 0 or
    // -20 comes back as 1.
    return std::max(1, read("HideDelay", 1500));
}

void LuHeadsUpSettings::setHideDelay(int milliseconds)
{
    write("HideDelay", milliseconds);
}

bool LuHeadsUpSettings::isDimensionPaletteOn()
{
    return LuIsDimensionPaletteOn();
}

void LuHeadsUpSettings::setDimensionPaletteOn(bool on)
{
    LuSetDimensionPaletteOn(on);
}

QString LuHeadsUpSettings::listStyleSheet()
{
    // Theme numbers from 2 upwards take the dark grey.
    if (CLuUtils::GetColorTheme() >= 2)
        return "QListWidget::item:hover { background-color:rgb(74,80,88)}";
    return "QListWidget::item:hover { background-color:rgb(192,192,192)}";
}
