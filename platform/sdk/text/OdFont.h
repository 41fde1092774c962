#pragma once

#include "sdk/geometry/OdGeExtents2d.h"
#include "sdk/text/OdFontSubstitution.h"

#include <shared_mutex>
#include <unordered_map>
#include <vector>

/// The shape of one character for a text height of 1, from the left end of its baseline. It lives as long as the
/// program, so its address can key a cache.
struct OdGlyph {
    /// Closed loops, to be filled by the non-zero winding rule. The first point is not repeated.
    std::vector<std::vector<OdGePoint2d>> contours;
    /// Invalid for a blank.
    OdGeExtents2d ink;
    double advance = 0;
};

/// An installed font. Text height is the height of its capitals. Fonts live as long as the program, and any thread
/// may use them once a QGuiApplication exists.
class OdFont {
public:
    /// The font that a description names, or the one that stands in for it. Never null.
    static const OdFont* find(const OdTtfDescriptor& description);

    /// The installed family that is really used.
    const QString& family() const { return m_font.family; }
    /// It stands in for a shape font. Only those can be written vertically.
    bool isShxFont() const { return m_font.role != OdInstalledFont::kOutlineFont; }
    bool supportsVerticalMode() const { return isShxFont(); }

    bool hasCharacter(char32_t character) const;
    /// From another font when this one lacks the character; a question mark when all do.
    const OdGlyph& glyph(char32_t character) const;

    /// How far letters reach above and below the baseline, and both together, for a text height of 1.
    double getAbove() const { return 1; }
    double getBelow() const { return m_below; }
    double getHeight() const { return getAbove() + getBelow(); }
    /// Signed distances from the baseline.
    double getUnderlinePos(double textSize) const { return -0.2 * textSize; }
    double getOverlinePos(double textSize) const { return 1.2 * textSize; }
    double getStrikePos(double textSize) const { return 0.5 * textSize; }

private:
    explicit OdFont(OdInstalledFont font);
    char32_t meant(char32_t character) const;
    OdGlyph loadGlyph(char32_t character) const;

    OdInstalledFont m_font;
    double m_below = 0;
    mutable std::shared_mutex m_mutex;
    mutable std::unordered_map<char32_t, OdGlyph> m_glyphs;
};
