/*
 * Turns the characters of installed fonts into closed outlines, scaled so that a capital is 1
 * high, and caches them. OdFont::find keeps one object for each installed font; its glyph method
 * translates the character, finds a font that can draw it and traces the path found there. Neither
 * cache drops an entry, which is what keeps the returned pointers and references valid. Each cache
 * has its own mutex.
 */
#include "sdk/text/OdFont.h"

#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace {

/// Qt flattens curves to about half a pixel, so this size decides how smooth the contours are.
constexpr int kPixelSize = 512;

// A QRawFont may only be used by the thread that made it, so none is kept: Qt caches them for each thread.
QFont qtFont(const OdInstalledFont& installed)
{
    QFont font(installed.family);
    font.setFamilies({installed.family, "DejaVu Sans"});
    font.setPixelSize(kPixelSize);
    font.setBold(installed.bold);
    font.setItalic(installed.italic);
    // Hinting would bend the outlines to the pixel grid of this size, though they are scaled
    // afterwards.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QString asText(char32_t character)
{
    return QString::fromUcs4(&character, 1);
}

struct GlyphSource {
    QRawFont font;
    quint32 index = 0;
};

std::optional<GlyphSource> ownGlyph(const QFont& font, char32_t character)
{
    const QRawFont raw = QRawFont::fromFont(font);
    // Index 0 is the font's glyph for missing characters, and an empty list also gives 0, so both
    // count as not found.
    const quint32 index = raw.glyphIndexesForString(asText(character)).value(0);
    return index ? std::optional(GlyphSource{raw, index}) : std::nullopt;
}

std::optional<GlyphSource> borrowedGlyph(const QFont& font, char32_t character)
{
    // A text layout lets Qt fall back to other fonts, which a raw font does not do. Without a line
    // in it there would be no glyph runs.
    QTextLayout layout(asText(character), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        if (const quint32 index = run.glyphIndexes().value(0))
            return GlyphSource{run.rawFont(), index};
    }
    return std::nullopt;
}

double capitalHeight(const QRawFont& font)
{
    constexpr double kUsualShare = 0.7;
    const quint32 index = font.glyphIndexesForString("H").value(0);
    // Qt's y axis points down, so the top of the H is negative: -360 gives a height of 360.
    const double height = index ? -font.pathForGlyph(index).boundingRect().top() : 0;
    // A font without a usable H gets 0.7 * 512 = 358.4, so traced does not divide by zero.
    return height > 0 ? height : kUsualShare * kPixelSize;
}

OdGlyph traced(const GlyphSource& source)
{
    const double scale = 1 / capitalHeight(source.font);
    OdGlyph glyph;
    glyph.advance =
        scale * source.font.advancesForGlyphIndexes({source.index}, QRawFont::UseDesignMetrics).value(0).x();
    for (QPolygonF polygon : source.font.pathForGlyph(source.index).toSubpathPolygons()) {
        // A closed polygon repeats its first point at the end, which contours must not do.
        if (polygon.isClosed())
            polygon.removeLast();
        // Fewer than three corners enclose no area.
        if (polygon.size() < 3)
            continue;
        auto& contour = glyph.contours.emplace_back();
        // The y axis is turned to point up. With a capital height of 360, the point (180, -360)
        // becomes (0.5, 1).
        for (const QPointF& point : qAsConst(polygon))
            glyph.ink.addPoint(contour.emplace_back(scale * point.x(), -scale * point.y()));
    }
    return glyph;
}

/// A character of the same look, for fonts that lack the proper one.
char32_t lookalike(char32_t character)
{
    // The diameter sign and the empty set become an O with a stroke, and the no-break space an
    // ordinary one.
    switch (character) {
    case U'\u2300':
    case U'\u2205':
        return U'\u00D8';
    case U'\u00A0':
        return U' ';
    default:
        return character;
    }
}

} // namespace

const OdFont* OdFont::find(const OdTtfDescriptor& description)
{
    static std::mutex mutex;
    static std::map<OdInstalledFont, std::unique_ptr<OdFont>> fonts;

    const OdInstalledFont installed = installedFontFor(description);
    const std::lock_guard lock(mutex);
    auto& font = fonts[installed];
    // Made under the lock, so two threads asking for the same font get the same object.
    if (!font)
        font.reset(new OdFont(installed));
    return font.get();
}

OdFont::OdFont(OdInstalledFont font) : m_font(std::move(font))
{
    // The tail of the y with an acute accent sets the depth: a lowest point of -0.3 gives 0.3. A
    // blank glyph gives 0.
    const OdGeExtents2d& descender = glyph(U'\u00FD').ink;
    m_below = descender.isValidExtents() ? std::max(0.0, -descender.minPoint().y) : 0;
}

char32_t OdFont::meant(char32_t character) const
{
    // One symbol for each letter from a to z, in that order: n is at index 13 and gives U+2300.
    static constexpr char32_t kSymbols[] =
        U"\u2220\u27C2\u23E5\u2313\u25CB\u2225\u232D\u2197\u232F\u2316\u2312\u24C1\u24C2"
        U"\u2300\u25A1\u24C5\u2104\u25CE\u24C8\u2330\u23E4\u2334\u2335\u21A7\u2332\u2333";
    const bool isSymbol = m_font.role == OdInstalledFont::kToleranceSymbols && character >= U'a' && character <= U'z';
    return isSymbol ? kSymbols[character - U'a'] : character;
}

bool OdFont::hasCharacter(char32_t character) const
{
    // Asks this font alone, so a character that glyph would draw by a lookalike or from another
    // font gives false.
    return ownGlyph(qtFont(m_font), meant(character)).has_value();
}

const OdGlyph& OdFont::glyph(char32_t character) const
{
    {
        const std::shared_lock lock(m_mutex);
        if (const auto known = m_glyphs.find(character); known != m_glyphs.end())
            return known->second;
    }
    // Loaded without the lock, so that other threads can go on reading. If two threads load the
    // same character, try_emplace keeps the first result. The key is the character asked for, not
    // its translation.
    OdGlyph loaded = loadGlyph(meant(character));
    const std::lock_guard lock(m_mutex);
    return m_glyphs.try_emplace(character, std::move(loaded)).first->second;
}

OdGlyph OdFont::loadGlyph(char32_t character) const
{
    const QChar::Category category = QChar::category(character);
    // Format characters, such as a zero-width joiner, get no ink and no advance.
    if (category == QChar::Other_Format)
        return {};
    if (category == QChar::Other_Control)
        character = U' ';

    const QFont font = qtFont(m_font);
    // The sources go from closest to furthest: the character itself, a lookalike in the same font,
    // another font, then a question mark.
    auto source = ownGlyph(font, character);
    if (!source)
        source = ownGlyph(font, lookalike(character));
    if (!source)
        source = borrowedGlyph(font, character);
    if (!source)
        source = ownGlyph(font, U'?');
    return source ? traced(*source) : OdGlyph();
}
