/*
 * Tests the colour's kind before its index, so that the table of names serves only colours left
 * over from those tests.
 */
#include "kernel/units/LuColorNames.h"

#include "sdk/database/values/OdCmColor.h"

CLuString CLuUtils::ColorToDisplayString(const OdCmColor& color)
{
    static constexpr const char* kNames[] = {"ByBlock", "Red", "Yellow", "Green", "Cyan", "Blue", "Magenta", "White"};

    if (color.isByColor())
        return QString("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
    if (color.isByLayer())
        return "ByLayer";
    if (color.isNone())
        return "None";
    // The sign is dropped, so -3 reads as "Green"; 8 is past the table and gives "Color 8".
    const int index = std::abs(color.colorIndex());
    return index < std::ssize(kNames) ? QString(kNames[index]) : QString("Color %1").arg(index);
}
