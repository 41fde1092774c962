/*
 * Packs a transparency method and an alpha into one 32-bit value, which is also what goes out and
 * comes in when serialized. The alpha counts only under kByAlpha; setMethod() clears it for the
 * other methods, so that equal settings made this way compare equal.
 */
#pragma once

#include <QMetaType>

#include <algorithm>
#include <cstdint>

/// A transparency in the 32 bits that a file holds: the method in the top byte, the alpha in the low one.
class OdCmTransparency {
public:
    enum Method : int { kByLayer = 0, kByBlock = 1, kByAlpha = 2 };
    static constexpr std::uint8_t kOpaque = 255;

    OdCmTransparency() = default;
    OdCmTransparency(Method method) { setMethod(method); }
    static OdCmTransparency fromAlpha(std::uint8_t alpha)
    {
        OdCmTransparency transparency;
        transparency.setAlpha(alpha);
        return transparency;
    }
    /// 0 is opaque and 100 invisible.
    static OdCmTransparency fromPercent(int percent)
    {
        // Multiplies before dividing to stay in whole numbers: 50 gives 50 * 255 / 100 = 127, and
        // percent() rounds that back to 50.
        return fromAlpha(static_cast<std::uint8_t>((100 - std::clamp(percent, 0, 100)) * kOpaque / 100));
    }

    Method method() const { return static_cast<Method>(m_packed >> 24); }
    // alpha() still sees the old method here, so a change from kByLayer to kByAlpha begins opaque.
    void setMethod(Method method) { m_packed = std::uint32_t(method) << 24 | (method == kByAlpha ? alpha() : 0); }
    bool isByLayer() const { return method() == kByLayer; }
    bool isByBlock() const { return method() == kByBlock; }
    bool isByAlpha() const { return method() == kByAlpha; }

    /// Opaque unless the method is kByAlpha.
    std::uint8_t alpha() const { return isByAlpha() ? static_cast<std::uint8_t>(m_packed) : kOpaque; }
    void setAlpha(std::uint8_t alpha) { m_packed = std::uint32_t(kByAlpha) << 24 | alpha; }
    int percent() const { return ((kOpaque - alpha()) * 100 + kOpaque / 2) / kOpaque; }

    std::uint32_t serializeOut() const { return m_packed; }
    void serializeIn(std::uint32_t packed) { m_packed = packed; }

    bool operator==(const OdCmTransparency&) const = default;

private:
    std::uint32_t m_packed = 0;
};

Q_DECLARE_METATYPE(OdCmTransparency)
