/*
 * Holds one process-wide optional style; while it is empty, Current asks the system services about
 * the theme at each call, so a theme change needs no notification here.
 */
#include "kernel/ui/LuUIStyle.h"

#include "kernel/services/LuSystemServices.h"

#include <optional>

namespace {

std::optional<CLuUIStyle::UIStyle>& chosenStyle()
{
    static std::optional<CLuUIStyle::UIStyle> style;
    return style;
}

} // namespace

CLuUIStyle::UIStyle CLuUIStyle::Current()
{
    if (const std::optional<UIStyle>& chosen = chosenStyle())
        return *chosen;
    return GetLuSystemServices()->IsDarkTheme() ? kDark : kLight;
}

void CLuUIStyle::SetCurrent(UIStyle style)
{
    chosenStyle() = style;
}

void CLuUIStyle::FollowTheme()
{
    chosenStyle().reset();
}
