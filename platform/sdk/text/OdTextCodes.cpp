/*
 * Reads text codes from the front of a view passed by reference, and writes text that reads back
 * as the same characters. A reader that finds its code cuts it off the view; one that finds none
 * leaves the view as it was, so the caller can try another. takeCharacter() accepts whatever
 * stands in front, a "%" too, and so has to be tried after the other two.
 */
#include "sdk/text/OdTextCodes.h"

#include <QString>

#include <algorithm>

namespace {

constexpr int kPercentCodeLength = 3;

/// The small letter or sign after a leading "%%"; else 0.
char16_t percentCode(QStringView text)
{
    return text.size() >= kPercentCodeLength && text[0] == '%' && text[1] == '%' ? text[2].toLower().unicode() : 0;
}

// The result is a copy made before the view is cut, so callers may compute it from text[0] in the
// same call.
template <class T>
T skipping(QStringView& text, int length, T result)
{
    text = text.mid(length);
    return result;
}

/// A number of exactly so many digits after a prefix.
std::optional<char32_t> takeNumber(QStringView& text, int prefix, int digits, int base)
{
    if (text.size() < prefix + digits)
        return std::nullopt;
    char32_t number = 0;
    for (const QChar digit : text.mid(prefix, digits)) {
        const auto value = QStringView(u"0123456789abcdef").left(base).indexOf(digit.toLower());
        if (value < 0)
            return std::nullopt;
        number = number * base + static_cast<char32_t>(value);
    }
    return skipping(text, prefix + digits, number);
}

std::optional<char32_t> takeEscapedUnit(QStringView& text)
{
    return text.startsWith(u"\\U+", Qt::CaseInsensitive) ? takeNumber(text, 3, 4, 16) : std::nullopt;
}

std::optional<char32_t> takeEscapedCharacter(QStringView& text)
{
    const auto unit = takeEscapedUnit(text);
    if (!unit || !QChar::isSurrogate(*unit))
        return unit;
    // The first escape is already cut off here. The second is tried on a copy, so one that does
    // not complete the pair stays in the view to be read after the U+FFFD.
    QStringView rest = text;
    const auto low = takeEscapedUnit(rest);
    if (!QChar::isHighSurrogate(*unit) || !low || !QChar::isLowSurrogate(*low))
        return QChar::ReplacementCharacter;
    text = rest;
    return QChar::surrogateToUcs4(static_cast<ushort>(*unit), static_cast<ushort>(*low));
}

} // namespace

char32_t OdTextCodes::takeCharacter(QStringView& text)
{
    if (text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate())
        return skipping(text, 2, QChar::surrogateToUcs4(text[0], text[1]));
    return skipping(text, 1, text[0].isSurrogate() ? QChar(QChar::ReplacementCharacter) : text[0]).unicode();
}

std::optional<char32_t> OdTextCodes::takeCodedCharacter(QStringView& text)
{
    switch (percentCode(text)) {
    case 0:
        return takeEscapedCharacter(text);
    case 'c':
        return skipping(text, kPercentCodeLength, U'\u2300');
    case 'd':
        return skipping(text, kPercentCodeLength, U'\u00B0');
    case 'p':
        return skipping(text, kPercentCodeLength, U'\u00B1');
    case '%':
        return skipping(text, kPercentCodeLength, U'%');
    default:
        // Line switches such as "%%u" land here too; "u" is no decimal digit, so the view stays
        // untouched for takeLineSwitch().
        return takeNumber(text, 2, 3, 10);
    }
}

std::optional<OdTextCodes::Line> OdTextCodes::takeLineSwitch(QStringView& text)
{
    switch (percentCode(text)) {
    case 'u':
        return skipping(text, kPercentCodeLength, Line::Under);
    case 'o':
        return skipping(text, kPercentCodeLength, Line::Over);
    case 'k':
        return skipping(text, kPercentCodeLength, Line::Strike);
    default:
        return std::nullopt;
    }
}

QString OdTextCodes::escaped(const QString& characters)
{
    QString text = characters;
    // A lone "%" stays as it is, unless it would run into a "%%" of the text or of the escape put in below.
    if (text.contains("%%") || text.contains("%\\U+") || text.contains("%\\u+"))
        text.replace("%", "%%%");
    // The backslash is written as its code 92, and only after the "%" are tripled, or its own "%%"
    // would be tripled too. "%\U+" becomes "%%%%%092U+", which reads as "%", a backslash and "U+".
    return text.replace("\\U+", "%%092U+").replace("\\u+", "%%092u+");
}
