#pragma once

#include "kernel/fonts/LuTTFStyle.h"

#include <vector>

/// An installed TrueType family and its styles, in the order in which the system lists them.
class CLuTTFFamily {
public:
    CLuTTFFamily(CLuString name, std::vector<CLuTTFStyle> styles);

    const CLuString& name() const { return m_name; }
    std::vector<CLuString> getStyleNames() const;
    /// By its untranslated name, ignoring case. The empty name gives the family's regular style, or else its first.
    /// Null when there is none.
    const CLuTTFStyle* getStyle(const CLuString& name) const;
    const std::vector<CLuTTFStyle>& styles() const { return m_styles; }

private:
    CLuString m_name;
    std::vector<CLuTTFStyle> m_styles;
};
