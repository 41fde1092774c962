#pragma once

#include <QMetaType>

#include <cstdint>

/// A colour in 32 bits: the method in the top byte, then red, green and blue or a colour index. ByLayer at first.
class OdCmEntityColor {
public:
    enum ColorMethod : int {
        kByLayer = 0xC0,
        kByBlock = 0xC1,
        kByColor = 0xC2,
        kByACI = 0xC3, ///< By index.
        kByPen = 0xC4,
        kForeground = 0xC5,
        kLayerOff = 0xC6,
        kLayerFrozen = 0xC7,
        kNone = 0xC8,
    };

    enum ColorIndex : int {
        kIndexByBlock = 0,
        kIndexRed = 1,
        kIndexYellow = 2,
        kIndexGreen = 3,
        kIndexCyan = 4,
        kIndexBlue = 5,
        kIndexMagenta = 6,
        kIndexWhite = 7, ///< Shown white or black, whichever stands out from the background.
        kIndexMaximum = 255,
        kIndexByLayer = 256,
        kIndexNone = 257,
    };

    OdCmEntityColor() = default;
    OdCmEntityColor(ColorMethod method) { setColorMethod(method); }
    OdCmEntityColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) { setRGB(red, green, blue); }
    static OdCmEntityColor fromIndex(int index);

    /// The packed value.
    std::uint32_t color() const { return m_packed; }
    void setColor(std::uint32_t packed) { m_packed = packed; }

    ColorMethod colorMethod() const { return static_cast<ColorMethod>(m_packed >> 24); }
    /// A change to kByColor or kByACI keeps the colour's look as well as that method can.
    void setColorMethod(ColorMethod method);

    bool isByLayer() const { return !isByColor() && colorIndex() == kIndexByLayer; }
    bool isByBlock() const { return !isByColor() && colorIndex() == kIndexByBlock; }
    bool isNone() const { return !isByColor() && colorIndex() == kIndexNone; }
    /// Also true of index 7.
    bool isForeground() const { return !isByColor() && colorIndex() == kIndexWhite; }
    bool isByColor() const { return colorMethod() == kByColor; }
    /// Also true of the foreground colour.
    bool isByACI() const { return colorMethod() == kByACI || colorMethod() == kForeground; }

    /// For a true colour, the nearest index.
    int colorIndex() const;
    /// 0, 256 and 257 give ByBlock, ByLayer and none. The sign is ignored, and an index beyond 257 gives ByLayer.
    void setColorIndex(int index);

    /// 0xRRGGBB; for a colour that is not a true colour, that of its index.
    std::uint32_t rgb() const;
    std::uint8_t red() const { return static_cast<std::uint8_t>(rgb() >> 16); }
    std::uint8_t green() const { return static_cast<std::uint8_t>(rgb() >> 8); }
    std::uint8_t blue() const { return static_cast<std::uint8_t>(rgb()); }
    void setRGB(std::uint32_t rgb) { pack(kByColor, rgb); }
    void setRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) { setRGB(red << 16 | green << 8 | blue); }

    /// 0xRRGGBB of an index, whose sign is ignored; white for one that names no colour.
    static std::uint32_t lookUpRGB(int index);
    /// The index from 1 to 255 whose colour is nearest; the lowest of equals.
    static int nearestIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    bool operator==(const OdCmEntityColor&) const = default;

private:
    static constexpr std::uint32_t kValueMask = 0xFFFFFF;

    void pack(ColorMethod method, std::uint32_t value)
    {
        m_packed = std::uint32_t(method) << 24 | (value & kValueMask);
    }

    std::uint32_t m_packed = std::uint32_t(kByLayer) << 24;
};

/// The 256 index colours as shown on a light background, where index 7 is black: red in bits 0 to 7, green in 8 to
/// 15, blue in 16 to 23.
const std::uint32_t* odcmAcadLightPalette();

Q_DECLARE_METATYPE(OdCmEntityColor)
