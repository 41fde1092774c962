/*
 * Replaces one component of a colour by going to hue, saturation and lightness and back. The
 * setters and the scaling methods all end in With, and alpha is lost on the way.
 */
#include "widgets/colour/LuQtColorPickerColorSpace.h"

#include "widgets/colour/HueRamp.h"

#include <algorithm>

QColor CLuQtColorPickerColorSpace::HSL_to_RGB(HSL hsl)
{
    const auto [red, green, blue] = LuHueRamp::channels(hsl.h, hsl.s, hsl.l);
    // The conversion cuts off fractions: 0.5 becomes 127, not 128.
    return {int(red * 255), int(green * 255), int(blue * 255)};
}

CLuQtColorPickerColorSpace::HSL CLuQtColorPickerColorSpace::RGB_to_HSL(QColor color)
{
    // Qt reports a hue of -1 for greys. It becomes 0, so a grey that is given saturation turns
    // reddish.
    return {std::max(color.hslHueF(), 0.0), color.hslSaturationF(), color.lightnessF()};
}

QColor CLuQtColorPickerColorSpace::With(QColor color, double HSL::*component, double value)
{
    HSL hsl = RGB_to_HSL(color);
    // Hue is clamped, not wrapped: 0.6 scaled by 2 ends at 1.
    hsl.*component = std::clamp(value, 0.0, 1.0);
    return HSL_to_RGB(hsl);
}

QColor CLuQtColorPickerColorSpace::SetHue(QColor color, double hue)
{
    return With(color, &HSL::h, hue);
}

QColor CLuQtColorPickerColorSpace::ModifyHue(QColor color, double factor)
{
    return SetHue(color, RGB_to_HSL(color).h * factor);
}

QColor CLuQtColorPickerColorSpace::SetSaturation(QColor color, double saturation)
{
    return With(color, &HSL::s, saturation);
}

QColor CLuQtColorPickerColorSpace::ModifySaturation(QColor color, double factor)
{
    return SetSaturation(color, RGB_to_HSL(color).s * factor);
}

QColor CLuQtColorPickerColorSpace::SetBrightness(QColor color, double lightness)
{
    return With(color, &HSL::l, lightness);
}

QColor CLuQtColorPickerColorSpace::ModifyBrightness(QColor color, double factor)
{
    return SetBrightness(color, RGB_to_HSL(color).l * factor);
}
