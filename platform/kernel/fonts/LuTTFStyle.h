#pragma once

#include "kernel/core/LuString.h"
#include "sdk/text/OdTtfDescriptor.h"

class OdDbTextStyleTableRecord;
class OdGiTextStyle;

/// One style of an installed TrueType family, such as "Bold Italic", with the file that holds it when one is known.
class CLuTTFStyle {
public:
    CLuTTFStyle(CLuString family, CLuString name, bool bold, bool italic, bool fixedPitch);

    const CLuString& familyName() const { return m_family; }
    /// Untranslated, as the installed font names it.
    const CLuString& styleName() const { return m_name; }
    bool isBold() const { return m_bold; }
    bool isItalic() const { return m_italic; }
    /// The name of the font file, without its folder; empty when no font folder holds it.
    CLuString fileName() const;

    /// The style as a drawing names a font.
    OdTtfDescriptor descriptor() const;
    /// Makes the text style use this font: typeface, weight, slant and pitch, and the file when it is known.
    void saveStyle(OdDbTextStyleTableRecord* record) const;

private:
    CLuString m_family;
    CLuString m_name;
    bool m_bold = false;
    bool m_italic = false;
    bool m_fixedPitch = false;
};

namespace CLuTTF {

/// Whether the style's font is a TrueType font rather than a shape font.
bool isTtfStyle(const OdGiTextStyle& style);

} // namespace CLuTTF
