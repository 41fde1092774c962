#pragma once

#include <array>

/// The step of the conversion from hue, saturation and lightness that all of the picker's pages share.
/// Everything is a fraction from 0 to 1.
namespace LuHueRamp {

/// Red, green and blue. `lift` is added to a channel on the falling side of its ramp.
inline std::array<double, 3> channels(double hue, double saturation, double lightness, double lift = 0)
{
    const double high =
        lightness <= 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    const double low = 2 * lightness - high;
    const auto channel = [&](double turn) {
        if (turn < 0)
            turn += 1;
        if (turn > 1)
            turn -= 1;
        if (6 * turn < 1)
            return low + (high - low) * 6 * turn;
        if (2 * turn < 1)
            return high;
        return 3 * turn < 2 ? low + (high - low) * (2.0 / 3 - turn) * 6 + lift : low;
    };
    return {channel(hue + 1.0 / 3), channel(hue), channel(hue - 1.0 / 3)};
}

} // namespace LuHueRamp
