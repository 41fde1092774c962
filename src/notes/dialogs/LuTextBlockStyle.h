#pragma once

#include "sdk/database/values/OdCmColor.h"

#include <QTextCharFormat>

/// The character state of one brace level of MText, and the rich-text character format that shows it.
///
/// Reading keeps a stack of these. A setter changes the state only when the value differs, and the format is built
/// again only after a change.
class CLuTextBlockStyle {
public:
    CLuTextBlockStyle() = default;
    /// Copies all but the format, which the copy builds afresh.
    CLuTextBlockStyle(const CLuTextBlockStyle& other);
    CLuTextBlockStyle& operator=(const CLuTextBlockStyle& other);

    /// The three are one setting: the family, or the file name of a shape font and the family that shows it.
    void setFontName(const QString& name, bool isShx, const QString& replacementFamily);
    /// 0 leaves the size as it is.
    void setFontSize(double size);
    void setFontSizeRelative(double factor);
    void setFontBold(bool bold);
    void setFontItalic(bool italic);
    void setFontCharset(int charset);
    void setFontPitchAndFamily(int pitchAndFamily);
    void setFontUnderline(bool underline);
    void setFontOverline(bool overline);
    void setFontColor(const OdCmColor& color);
    double tracking() const { return m_tracking; }
    void setTracking(double tracking);
    /// In degrees, as MText writes it.
    void setObliqueAngle(double degrees);
    double widthFactor() const { return m_widthFactor; }
    void setWidthFactor(double factor);
    /// The vertical alignment of the characters within their line (`\A`).
    void setAlignment(int alignment);

    /// The colour is shown as the current converter shows it (CLuMTextParser::toQColor).
    QTextCharFormat getCharFormat();

    QTextCharFormat m_format;
    QString m_fontName = "Courier New";
    QString m_replacementFamily;
    bool m_isShx = false;
    double m_fontSize = 20.0;
    bool m_bold = false;
    bool m_italic = false;
    int m_charset = 0;
    int m_pitchAndFamily = 34;
    bool m_underline = false;
    bool m_overline = false;
    OdCmColor m_color;
    double m_tracking = 1.0;
    double m_obliqueAngle = 0.0;
    double m_widthFactor = 1.0;
    int m_alignment = 0;
    bool m_modified = false;

private:
    template <class T>
    void change(T& member, const T& value)
    {
        if (member == value)
            return;
        member = value;
        m_modified = true;
    }
};
