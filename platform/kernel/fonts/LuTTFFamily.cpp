#include "kernel/fonts/LuTTFFamily.h"

#include <algorithm>

CLuTTFFamily::CLuTTFFamily(CLuString name, std::vector<CLuTTFStyle> styles)
    : m_name(std::move(name)), m_styles(std::move(styles))
{}

std::vector<CLuString> CLuTTFFamily::getStyleNames() const
{
    std::vector<CLuString> names;
    for (const CLuTTFStyle& style : m_styles)
        names.push_back(style.styleName());
    return names;
}

namespace {

// What families call their plain face.
constexpr const char* kPlainFaceNames[] = {"Regular", "Book", "Normal", "Roman", "Medium"};

} // namespace

const CLuTTFStyle* CLuTTFFamily::getStyle(const CLuString& name) const
{
    if (m_styles.empty())
        return nullptr;
    if (name.isEmpty()) {
        // A family may hold narrower or lighter faces that are neither bold nor italic either ("Condensed" beside
        // "Book"): the face that names itself plain comes before them.
        const auto upright = [](const CLuTTFStyle& style) { return !style.isBold() && !style.isItalic(); };
        const auto plain = [&](const CLuTTFStyle& style) {
            return upright(style) && std::ranges::any_of(kPlainFaceNames, [&](const char* plainName) {
                       return style.styleName().compare(plainName, Qt::CaseInsensitive) == 0;
                   });
        };
        auto regular = std::find_if(m_styles.begin(), m_styles.end(), plain);
        if (regular == m_styles.end())
            regular = std::find_if(m_styles.begin(), m_styles.end(), upright);
        return regular != m_styles.end() ? &*regular : &m_styles.front();
    }
    const auto found = std::find_if(m_styles.begin(), m_styles.end(), [&](const CLuTTFStyle& style) {
        return style.styleName().compare(name, Qt::CaseInsensitive) == 0;
    });
    return found != m_styles.end() ? &*found : nullptr;
}
