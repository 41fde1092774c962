/*
 * Measures text for drawables and remembers the answers in one cache that contexts share. A
 * request first settles its font, taking the drawing's standard one if the style names none, then
 * asks the cache, which calls the text engine on a miss. The overload with corner pointers cuts
 * the text to length, goes the same way and unpacks the answer into points.
 */
#include "sdk/text/OdGiContextForDbDatabase.h"

#include <QHash>

#include <mutex>
#include <tuple>

namespace {

/// Everything that the measures of a text depend on.
struct ExtentsKey {
    const OdFont* font = nullptr;
    double size = 0;
    double xScale = 0;
    double oblique = 0;
    double tracking = 0;
    unsigned flags = 0;
    bool raw = false;
    OdString text;

    bool operator==(const ExtentsKey&) const = default;
};

uint qHash(const ExtentsKey& key, uint seed = 0)
{
    uint hash = ::qHash(key.text, seed);
    const auto mix = [&hash](uint part) { hash ^= part + 0x9e3779b9u + (hash << 6) + (hash >> 2); };
    mix(::qHash(reinterpret_cast<quintptr>(key.font)));
    for (const double value : {key.size, key.xScale, key.oblique, key.tracking})
        mix(::qHash(value));
    // The shift leaves the lowest bit to raw: vertical text (4) gives 4 << 1 | 1 = 9 when raw and
    // 8 when decoded.
    mix(key.flags << 1 | (key.raw ? 1u : 0u));
    return hash;
}

/// Measures of the texts of several notes; a larger set of texts starts the cache anew rather than evicting.
constexpr std::size_t kCapacity = 1 << 16;

class ExtentsCache {
public:
    OdGiTextExtents lookUp(const OdGiTextStyle& style, const OdString& text, bool raw)
    {
        // Under-, over- and strike lines change neither ink nor advance, so an underlined style
        // shares the answer of a plain one. A flag that comes to affect the measures must be added
        // here.
        const unsigned shapeFlags =
            style.flags() & (OdGiTextStyle::kBackward | OdGiTextStyle::kUpsideDown | OdGiTextStyle::kVertical);
        ExtentsKey key{style.getFont(),
                       style.textSize(),
                       style.xScale(),
                       style.obliquingAngle(),
                       style.trackingPercent(),
                       shapeFlags,
                       raw,
                       text};
        {
            const std::lock_guard lock(m_mutex);
            if (const auto known = m_answers.constFind(key); known != m_answers.cend())
                return *known;
        }
        // Measuring runs without the lock, so two threads may measure the same text at once; the
        // later insert then replaces an equal answer.
        const OdGiTextExtents extents = textExtentsBox(style, text, raw);
        const std::lock_guard lock(m_mutex);
        if (static_cast<std::size_t>(m_answers.size()) >= kCapacity)
            m_answers.clear();
        m_answers.insert(std::move(key), extents);
        return extents;
    }

    void clear()
    {
        const std::lock_guard lock(m_mutex);
        m_answers.clear();
    }

private:
    std::mutex m_mutex;
    QHash<ExtentsKey, OdGiTextExtents> m_answers;
};

ExtentsCache& cache()
{
    static ExtentsCache instance;
    return instance;
}

} // namespace

OdGiTextExtents OdGiDefaultContext::textExtents(const OdGiTextStyle& style, const OdString& text, int flags) const
{
    // A style that names no font takes the drawing's standard one.
    const OdTtfDescriptor& font = style.ttfDescriptor();
    // The copy is loaded before the lookup, so that the key holds the standard font and the
    // caller's style stays as it was.
    if (database() && font.typeface().isEmpty() && font.fileName().isEmpty()) {
        OdGiTextStyle loaded = style;
        loaded.loadStyleRec(database());
        return cache().lookUp(loaded, text, flags & kRawText);
    }
    return cache().lookUp(style, text, flags & kRawText);
}

void OdGiDefaultContext::textExtentsBox(const OdGiTextStyle& style, const OdString& text, int length, int flags,
                                        OdGePoint3d* min, OdGePoint3d* max, OdGePoint3d* end) const
{
    // The length counts characters as written, those of codes included. With 0 the text is empty,
    // and both corners and the end lie at the origin.
    const OdGiTextExtents extents =
        textExtents(style, length < 0 || length >= text.size() ? text : OdString(text.left(length)), flags);
    const bool inked = extents.ink.isValidExtents();
    if (min)
        *min = inked ? OdGePoint3d(extents.ink.minPoint().x, extents.ink.minPoint().y, 0) : OdGePoint3d::kOrigin;
    if (max)
        *max = inked ? OdGePoint3d(extents.ink.maxPoint().x, extents.ink.maxPoint().y, 0) : OdGePoint3d::kOrigin;
    if (end)
        *end = OdGePoint3d(extents.advance.x, extents.advance.y, 0);
}

void OdGiDefaultContext::clearCache()
{
    cache().clear();
}
