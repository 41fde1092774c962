/*
 * Reports the theme as a number and picks a role's colour from a dark and light pair. Nothing is
 * cached, so callers must ask again after a change of theme.
 */
#include "kernel/ui/LuThemeColors.h"

#include "kernel/services/LuSystemServices.h"

int CLuUtils::GetColorTheme()
{
    return GetLuSystemServices()->IsDarkTheme() ? 2 : 0;
}

QColor CLuUtils::GetOlvaneColor(UIOlvaneStyleColorRole role)
{
    const bool dark = GetColorTheme() >= 2;
    switch (role) {
    case UIOlvaneSelectionColorRole:
        return dark ? QColor(0x1a, 0x6f, 0xd4) : QColor(0xd3, 0xe4, 0xf9);
    case UIOlvaneSeparatorColorRole:
        return dark ? QColor(0x4a, 0x50, 0x58) : QColor(0xc8, 0xcc, 0xd2);
    case UIOlvaneBackgroundColorRole:
        return dark ? QColor(0x2b, 0x31, 0x3a) : QColor(0xff, 0xff, 0xff);
    case UIOlvaneDisabledTextColorRole:
        return dark ? QColor(0x8b, 0x92, 0x9c) : QColor(0x80, 0x86, 0x8e);
    case UIOlvaneTextColorRole:
        return dark ? QColor(0xe8, 0xea, 0xed) : QColor(0x2b, 0x31, 0x3a);
    }
    // Reached by a stored number that is no enumerator, such as 5; it gets the text colour.
    return dark ? QColor(0xe8, 0xea, 0xed) : QColor(0x2b, 0x31, 0x3a);
}
