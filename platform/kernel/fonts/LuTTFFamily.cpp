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

const CLuTTFStyle* CLuTTFFamily::getStyle(const CLuString& name) const
{
    if (m_styles.empty())
        return nullptr;
    if (name.isEmpty()) {
        const auto regular = std::find_if(m_styles.begin(), m_styles.end(), [](const CLuTTFStyle& style) {
            return !style.isBold() && !style.isItalic();
        });
        return regular != m_styles.end() ? &*regular : &m_styles.front();
    }
    const auto found = std::find_if(m_styles.begin(), m_styles.end(), [&](const CLuTTFStyle& style) {
        return style.styleName().compare(name, Qt::CaseInsensitive) == 0;
    });
    return found != m_styles.end() ? &*found : nullptr;
}
