/*
 * Keeps the character state and turns it into a Qt format only on request. Setters and assignment
 * raise one shared flag, and getCharFormat rebuilds the cached format when that flag is set or the
 * cache is still empty, then clears it. Code that writes a state member directly must raise the
 * flag too, or the old format is handed out again.
 */
#include "notes/dialogs/LuTextBlockStyle.h"

#include "notes/dialogs/LuMTextParser.h"
#include "notes/dialogs/LuRichTextFormat.h"

#include <QFont>

namespace {

constexpr int kNormalWeight = QFont::Normal;
constexpr int kBoldWeight = QFont::Bold;

} // namespace

// The members start from their defaults, so the assignment has a complete object to overwrite.
CLuTextBlockStyle::CLuTextBlockStyle(const CLuTextBlockStyle& other)
{
    *this = other;
}

CLuTextBlockStyle& CLuTextBlockStyle::operator=(const CLuTextBlockStyle& other)
{
    // Without this return, assigning a style to itself would throw away its finished format.
    if (this == &other)
        return *this;
    m_format = QTextCharFormat();
    m_fontName = other.m_fontName;
    m_replacementFamily = other.m_replacementFamily;
    m_isShx = other.m_isShx;
    m_fontSize = other.m_fontSize;
    m_bold = other.m_bold;
    m_italic = other.m_italic;
    m_charset = other.m_charset;
    m_pitchAndFamily = other.m_pitchAndFamily;
    m_underline = other.m_underline;
    m_overline = other.m_overline;
    m_color = other.m_color;
    m_tracking = other.m_tracking;
    m_obliqueAngle = other.m_obliqueAngle;
    m_widthFactor = other.m_widthFactor;
    m_alignment = other.m_alignment;
    // Raised even when the other style was unmodified, since the format was not copied with the
    // state.
    m_modified = true;
    return *this;
}

void CLuTextBlockStyle::setFontName(const QString& name, bool isShx, const QString& replacementFamily)
{
    // Compared as a group, so a new replacement family alone is enough to cause a rebuild.
    if (name == m_fontName && isShx == m_isShx && replacementFamily == m_replacementFamily)
        return;
    m_fontName = name;
    m_isShx = isShx;
    m_replacementFamily = replacementFamily;
    m_modified = true;
}

void CLuTextBlockStyle::setFontSize(double size)
{
    if (size != 0.0)
        change(m_fontSize, size);
}

void CLuTextBlockStyle::setFontSizeRelative(double factor)
{
    // Works on the current size, so factors accumulate: 20 with 0.5 gives 10, and a second 0.5
    // gives 5. A factor of 1 changes nothing and keeps the cached format.
    change(m_fontSize, m_fontSize * factor);
}

void CLuTextBlockStyle::setFontBold(bool bold)
{
    // The wish for bold is kept even while a shape font is set, and takes effect once a family
    // font follows.
    change(m_bold, bold);
}

void CLuTextBlockStyle::setFontItalic(bool italic)
{
    change(m_italic, italic);
}

void CLuTextBlockStyle::setFontCharset(int charset)
{
    change(m_charset, charset);
}

void CLuTextBlockStyle::setFontPitchAndFamily(int pitchAndFamily)
{
    change(m_pitchAndFamily, pitchAndFamily);
}

void CLuTextBlockStyle::setFontUnderline(bool underline)
{
    change(m_underline, underline);
}

void CLuTextBlockStyle::setFontOverline(bool overline)
{
    change(m_overline, overline);
}

void CLuTextBlockStyle::setFontColor(const OdCmColor& color)
{
    change(m_color, color);
}

void CLuTextBlockStyle::setTracking(double tracking)
{
    change(m_tracking, tracking);
}

void CLuTextBlockStyle::setObliqueAngle(double degrees)
{
    change(m_obliqueAngle, degrees);
}

void CLuTextBlockStyle::setWidthFactor(double factor)
{
    change(m_widthFactor, factor);
}

void CLuTextBlockStyle::setAlignment(int alignment)
{
    change(m_alignment, alignment);
}

QTextCharFormat CLuTextBlockStyle::getCharFormat()
{
    // A style made from nothing has no format yet either.
    if (!m_modified && !m_format.properties().isEmpty())
        return m_format;

    // The editor names the shape file, and Qt draws it in the family that stands in for it.
    if (m_isShx && QFont::substitutes(m_fontName).isEmpty())
        QFont::insertSubstitution(m_fontName, m_replacementFamily);

    m_format.setProperty(QTextFormat::FontFamily, m_fontName);
    m_format.setProperty(QTextFormat::FontPointSize, m_fontSize);
    // Shape fonts are shown upright and in normal weight whatever the state says; underline and
    // overline below have no such exception.
    m_format.setProperty(QTextFormat::FontWeight, m_bold && !m_isShx ? kBoldWeight : kNormalWeight);
    m_format.setProperty(QTextFormat::FontItalic, m_italic && !m_isShx);
    m_format.setProperty(LuRichText::kCharset, m_charset);
    m_format.setProperty(LuRichText::kPitchAndFamily, m_pitchAndFamily);
    m_format.setProperty(QTextFormat::TextUnderlineStyle,
                         m_underline ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
    m_format.setProperty(QTextFormat::FontOverline, m_overline);
    // The colour is stored twice: here as MText gave it, and below as a brush for display, which
    // may differ from it.
    m_format.setProperty(LuRichText::kColor, QVariant::fromValue(m_color));
    m_format.setProperty(QTextFormat::ForegroundBrush, QBrush(CLuMTextParser::showColor(m_color)));
    // Qt draws nothing from these user properties. They carry the values along with the text, so
    // that code reading the document can find them.
    m_format.setProperty(LuRichText::kTracking, m_tracking);
    m_format.setProperty(LuRichText::kObliqueAngle, m_obliqueAngle);
    m_format.setProperty(LuRichText::kWidthFactor, m_widthFactor);
    m_format.setProperty(LuRichText::kVerticalAlignment, m_alignment);
    m_modified = false;
    return m_format;
}
