/*
 * Turns typed symbol codes into the characters they stand for, finds the code that a range of text
 * touches, and picks out the longest line. Percent codes are replaced before the escapes, and both
 * searches use the same test for a complete escape, so what stays as typed is not reported as a
 * code either.
 */
#include "dimensionpalette/LuDimSymbolCodes.h"

#include <algorithm>
#include <array>

namespace {

const QString kEscape = QStringLiteral("\\U+");
// Three characters of `kEscape` and four digits.
constexpr int kEscapeLength = 7;
constexpr int kHexDigits = 4;
constexpr int kPercentCodeLength = 3;

struct PercentCode {
    QChar letter;
    QChar sign;
};
constexpr std::array kPercentCodes{PercentCode{u'd', QChar(0x00B0)}, PercentCode{u'p', QChar(0x00B1)},
                                   PercentCode{u'c', QChar(0x00D8)}};

// A negative number means not found, so it must not win as the smaller one.
void mergeFirst(int& first, int found)
{
    if (found >= 0)
        first = first < 0 ? found : std::min(first, found);
}

/// The character of the escape at `at`, when four hexadecimal digits follow it.
std::optional<QChar> escapedAt(const QString& text, int at)
{
    // For "\U+00B0" at 0 this is 7 - 0 - 3 = 4, just enough.
    if (at < 0 || text.size() - at - kEscape.size() < kHexDigits)
        return std::nullopt;
    const QString digits = text.mid(at + kEscape.size(), kHexDigits);
    // The number reader would also take blanks, a sign or "0x".
    const auto isHexDigit = [](QChar c) {
        const char16_t lower = c.toLower().unicode();
        return (lower >= u'0' && lower <= u'9') || (lower >= u'a' && lower <= u'f');
    };
    if (!std::all_of(digits.begin(), digits.end(), isHexDigit))
        return std::nullopt;
    return QChar(char16_t(digits.toUInt(nullptr, 16)));
}

bool isPercentCodeAt(const QString& text, int at)
{
    if (at < 0 || at + kPercentCodeLength > text.size() || text[at] != u'%' || text[at + 1] != u'%')
        return false;
    const QChar letter = text[at + 2].toLower();
    return std::any_of(kPercentCodes.begin(), kPercentCodes.end(),
                       [&](const PercentCode& code) { return code.letter == letter; });
}

} // namespace

int LuDimSymbolCodes::parseText(QString& text)
{
    int first = -1;
    for (const PercentCode& code : kPercentCodes) {
        const QString typed = QStringLiteral("%%") + code.letter;
        const int at = text.indexOf(typed, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        // The smallest position stays right although the text shrinks, as a replacement shifts
        // only what follows it. In "a%%p%%d" the degree code is found at 4, then the plus-minus
        // code at 1, and 1 is kept.
        mergeFirst(first, at);
        text.replace(typed, QString(code.sign), Qt::CaseInsensitive);
    }
    // An escape that stays as typed is passed over, so that a later one is still found.
    for (int from = 0, at = text.indexOf(kEscape); at >= 0; at = text.indexOf(kEscape, from)) {
        if (const std::optional<QChar> character = escapedAt(text, at)) {
            // The search goes on behind the new character, so a backslash made from "\U+005C" does
            // not begin another escape with the text after it.
            text.replace(at, kEscapeLength, *character);
            mergeFirst(first, at);
            from = at + 1;
        } else {
            from = at + kEscape.size();
        }
    }
    return text.isEmpty() ? -1 : first;
}

void LuDimSymbolCodes::maximumLengthString(const QString& text, QString& longest)
{
    for (const QString& line : text.split(u'\n')) {
        if (line.size() > longest.size())
            longest = line;
    }
}

std::optional<LuDimSymbolCodes::Code> LuDimSymbolCodes::codeOverlapping(const QString& text, int from, int to)
{
    // An empty range inside a code counts too: with both ends at 5, a code of length 3 at 4
    // overlaps and one at 5 does not.
    const auto overlaps = [&](int start, int length) { return start < to && from < start + length; };
    // A code may begin before the range. With `from` at 10 the search starts at 4, where an escape
    // of 7 still reaches character 10.
    for (int at = std::max(0, from - kEscapeLength + 1); at < to && at < text.size(); ++at) {
        if (isPercentCodeAt(text, at) && overlaps(at, kPercentCodeLength))
            return Code{at, kPercentCodeLength};
        if (text.mid(at, kEscape.size()) == kEscape && escapedAt(text, at) && overlaps(at, kEscapeLength))
            return Code{at, kEscapeLength};
    }
    return std::nullopt;
}
