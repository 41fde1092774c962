/*
 * Converts colours between true colour, index and the methods without a value, all held in one
 * packed number. A palette of 256 entries, worked out at compile time, links the two sides: rgb()
 * looks an index up in it, and nearestIndex() searches it the other way.
 */
#include "sdk/database/values/OdCmEntityColor.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr int kFirstHueIndex = 10;
constexpr int kFirstGreyIndex = 250;
constexpr std::uint32_t kWhite = 0xFFFFFF;

/// The middle of the table is 24 hues, each in five brightnesses, each of these saturated and then pale.
constexpr std::uint32_t colorOnWheel(int index)
{
    constexpr int kHues = 24;
    constexpr int kBrightness[] = {255, 204, 153, 127, 76};
    const int hue = (index - kFirstHueIndex) / 10;
    const int brightness = kBrightness[index % 10 / 2];
    const bool pale = index % 2 != 0;

    // A channel is at full strength up to four hues from its own, then drops by quarters to
    // nothing at eight. Index 30 is hue 2: red is 2 away and gives 255, green is 6 away and gives
    // 255 * 4 / 8 = 127, blue is 10 away and gives 0, so 0xFF7F00.
    const auto channel = [&](int strongestHue) {
        const int away = (hue - strongestHue + kHues) % kHues;
        const int quarters = std::clamp(8 - std::min(away, kHues - away), 0, 4);
        // Pale colours run from 4 to 8 eighths instead of 0 to 8, so index 11 is 0xFF7F7F beside
        // the 0xFF0000 of index 10.
        const int eighths = pale ? 4 + quarters : 2 * quarters;
        return static_cast<std::uint32_t>(brightness * eighths / 8);
    };
    return channel(0) << 16 | channel(8) << 8 | channel(16);
}

constexpr auto kPalette = [] {
    std::array<std::uint32_t, OdCmEntityColor::kIndexMaximum + 1> palette{
        kWhite, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, kWhite, 0x808080, 0xC0C0C0};
    for (int index = kFirstHueIndex; index < kFirstGreyIndex; ++index)
        palette[index] = colorOnWheel(index);
    int index = kFirstGreyIndex;
    for (const std::uint32_t grey : {51, 91, 132, 173, 214, 255})
        palette[index++] = grey * 0x010101;
    return palette;
}();

} // namespace

OdCmEntityColor OdCmEntityColor::fromIndex(int index)
{
    OdCmEntityColor color;
    color.setColorIndex(index);
    return color;
}

void OdCmEntityColor::setColorMethod(ColorMethod method)
{
    if (method == kByColor) {
        setRGB(rgb());
    } else if (method == kByACI) {
        // Read before pack() overwrites the value it comes from. ByLayer (256) and ByBlock (0) lie
        // outside 1 to 255 and become 7.
        const int index = colorIndex();
        pack(kByACI, index >= kIndexRed && index <= kIndexMaximum ? index : kIndexWhite);
    } else {
        pack(method, 0);
    }
}

int OdCmEntityColor::colorIndex() const
{
    switch (colorMethod()) {
    case kByLayer:
        return kIndexByLayer;
    case kByBlock:
        return kIndexByBlock;
    case kByColor:
        return nearestIndex(red(), green(), blue());
    case kByACI:
    case kByPen:
        return static_cast<std::int16_t>(m_packed);
    case kForeground:
        return kIndexWhite;
    default:
        return kIndexNone;
    }
}

void OdCmEntityColor::setColorIndex(int index)
{
    // Widened first, as the smallest int has no positive counterpart in its own width.
    const auto magnitude = std::llabs(index);
    if (magnitude == kIndexByBlock)
        pack(kByBlock, 0);
    else if (magnitude <= kIndexMaximum)
        pack(kByACI, static_cast<std::uint32_t>(magnitude));
    else
        pack(magnitude == kIndexNone ? kNone : kByLayer, 0);
}

std::uint32_t OdCmEntityColor::rgb() const
{
    // For a true colour colorIndex() asks red(), and so rgb(), again; answering that case from the
    // bits alone keeps the two from calling each other forever.
    return isByColor() ? m_packed & kValueMask : lookUpRGB(colorIndex());
}

std::uint32_t OdCmEntityColor::lookUpRGB(int index)
{
    const auto magnitude = std::llabs(index);
    return magnitude <= kIndexMaximum ? kPalette[magnitude] : kWhite;
}

int OdCmEntityColor::nearestIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    const auto distance = [&](std::uint32_t entry) {
        const int reds = int(entry >> 16) - red;
        const int greens = int(entry >> 8 & 0xFF) - green;
        const int blues = int(entry & 0xFF) - blue;
        return reds * reds + greens * greens + blues * blues;
    };
    // Starts at 1, since entry 0 is white too but stands for ByBlock. The first of equals wins:
    // pure red gives 1, not 10.
    const auto nearest = std::min_element(kPalette.begin() + kIndexRed, kPalette.end(),
                                          [&](auto one, auto other) { return distance(one) < distance(other); });
    return static_cast<int>(nearest - kPalette.begin());
}

const std::uint32_t* odcmAcadLightPalette()
{
    static const auto palette = [] {
        std::array<std::uint32_t, OdCmEntityColor::kIndexMaximum + 1> light{};
        for (std::size_t index = 0; index < light.size(); ++index) {
            const std::uint32_t rgb = index == OdCmEntityColor::kIndexWhite ? 0 : kPalette[index];
            // Swaps red and blue: the 0xFF0000 of index 1 becomes 0x0000FF.
            light[index] = (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
        }
        return light;
    }();
    return palette.data();
}
