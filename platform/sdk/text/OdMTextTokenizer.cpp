/*
 * Cuts formatted text from the front, one token per call. next() picks a reader by the first
 * character left; the reader measures its piece and hands the length to take(), which alone moves
 * m_rest forward. Any look-ahead into m_rest therefore has to be done before take() is called.
 * Malformed input does not stop the run: it yields a token with a fault, and reading goes on
 * behind it. Tokens are views into the caller's string, which has to outlive them.
 */
#include "sdk/text/OdMTextTokenizer.h"

#include <QLocale>

#include <algorithm>
#include <optional>

namespace {

using Kind = OdMTextTokenizer::Kind;
using Fault = OdMTextTokenizer::Fault;

constexpr QStringView kNoArgumentCodes = u"PXNLlOoKk";
constexpr QStringView kNumberCodes = u"HWwTQAaCc";
constexpr QStringView kTextCodes = u"fFpS";
/// What a number argument may hold before its ";": digits, signs, an exponent, a relative "x", "inf" and "nan".
constexpr QStringView kNumberLike = u"0123456789+-.eExXinfa";
/// What is taken of a number argument that no ";" ends, so that the text after it stays text.
constexpr QStringView kNumberStart = u"0123456789+-.x";
/// A "%" or "%%" before one of these is text, and the character keeps its own meaning.
constexpr QStringView kEndsPercent = u"\\{}\t\n\r";
constexpr int kUnicodeDigits = 4;
constexpr int kPercentDigits = 3;

qsizetype lengthOf(QStringView text, QStringView characters)
{
    qsizetype length = 0;
    while (length < text.size() && characters.contains(text[length]))
        ++length;
    return length;
}

std::optional<char16_t> hexadecimal(QStringView digits)
{
    if (digits.size() != kUnicodeDigits)
        return std::nullopt;
    char16_t value = 0;
    for (const QChar digit : digits) {
        // Looking up each digit refuses signs and blanks; "00B0" runs through 0, 0, 11 and 176,
        // which is U+00B0.
        const auto nibble = QStringView(u"0123456789abcdef").indexOf(digit.toLower());
        if (nibble < 0)
            return std::nullopt;
        value = static_cast<char16_t>(value * 16 + nibble);
    }
    return value;
}

/// The unit of "\U+XXXX" at the front, either case.
std::optional<char16_t> escapedUnit(QStringView text)
{
    if (!text.startsWith(u"\\U+", Qt::CaseInsensitive))
        return std::nullopt;
    return hexadecimal(text.mid(3, kUnicodeDigits));
}

bool isNumber(QStringView argument)
{
    // A relative value such as "2x" is judged by the "2" alone; an "x" on its own leaves an empty
    // string, which is not a number.
    if (argument.endsWith('x', Qt::CaseInsensitive))
        argument.chop(1);
    bool ok = false;
    QLocale::c().toDouble(argument, &ok);
    return ok;
}

} // namespace

bool OdMTextTokenizer::takesArgument(char16_t code)
{
    return kNumberCodes.contains(QChar(code)) || kTextCodes.contains(QChar(code));
}

bool OdMTextTokenizer::isKnownCode(char16_t code)
{
    return takesArgument(code) || kNoArgumentCodes.contains(QChar(code)) ||
           QStringView(u"\\{}~Uu").contains(QChar(code));
}

OdMTextTokenizer::Token OdMTextTokenizer::next()
{
    if (m_rest.isEmpty())
        return {};
    switch (m_rest[0].unicode()) {
    case '\\':
        return readBackslash();
    case '{':
        return take(Kind::kGroupOpen, 1);
    case '}':
        return take(Kind::kGroupClose, 1);
    case '\t':
    case '\n':
    case '\r': {
        Token token = take(Kind::kControl, 1);
        token.character = token.raw[0].unicode();
        return token;
    }
    case '%':
        if (m_options.fieldPlaceholders && m_rest.startsWith(u"%<"))
            return readField();
        if (percentCodeLength(m_rest) > 0)
            return readPercent();
        // A "%" that opens neither a field nor a code is text; readText() relies on this having
        // been checked for the first character.
        [[fallthrough]];
    default:
        return readText();
    }
}

OdMTextTokenizer::Token OdMTextTokenizer::take(Kind kind, qsizetype length)
{
    Token token;
    token.kind = kind;
    token.raw = m_rest.left(length);
    m_rest = m_rest.mid(length);
    return token;
}

qsizetype OdMTextTokenizer::percentCodeLength(QStringView text)
{
    if (!text.startsWith(u"%%") || text.size() < 3 || kEndsPercent.contains(text[2]))
        return 0;
    // Fewer than three digits do not make a number: "%%065" is one code of 5 units, while "%%06"
    // gives the 3-unit code "%%0" and leaves "6" as text.
    const bool isNumber = lengthOf(text.mid(2, kPercentDigits), u"0123456789") == kPercentDigits;
    return isNumber ? 2 + kPercentDigits : 3;
}

OdMTextTokenizer::Token OdMTextTokenizer::readText()
{
    const QStringView text = m_rest;
    qsizetype length = 0;
    while (length < text.size()) {
        const QChar character = text[length];
        if (character == '%') {
            const QStringView here = text.mid(length);
            const bool startsField = m_options.fieldPlaceholders && here.startsWith(u"%<");
            // At length 0 next() has already ruled out a code, so this matters only further on:
            // "100%%d" ends the text after "100" and leaves "%%d" for the next call.
            if (length > 0 && (startsField || percentCodeLength(here) > 0))
                break;
            // A "%" that starts no code is text, and so is a "%%" before a special character.
            length += here.startsWith(u"%%") ? 2 : 1;
            continue;
        }
        if (QStringView(u"\\{}\t\n\r").contains(character))
            break;
        ++length;
    }
    Token token = take(Kind::kText, length);
    token.text = token.raw;
    return token;
}

OdMTextTokenizer::Token OdMTextTokenizer::readBackslash()
{
    if (m_rest.size() < 2) {
        Token token = take(Kind::kCode, 1);
        token.fault = Fault::kUnknownCode;
        return token;
    }
    const char16_t code = m_rest[1].unicode();
    if (QStringView(u"\\{}~").contains(QChar(code))) {
        Token token = take(Kind::kEscape, 2);
        token.code = code;
        token.character = code == u'~' ? char32_t(QChar::Nbsp) : char32_t(code);
        return token;
    }
    if (code == 'U' || code == 'u')
        return readUnicode(code);
    if (takesArgument(code))
        return readArgument(code);
    // A character of two units is dropped whole.
    const bool isPair = m_rest.size() > 2 && m_rest[1].isHighSurrogate() && m_rest[2].isLowSurrogate();
    Token token = take(Kind::kCode, isPair ? 3 : 2);
    token.code = code;
    if (!isKnownCode(code))
        token.fault = Fault::kUnknownCode;
    return token;
}

OdMTextTokenizer::Token OdMTextTokenizer::readArgument(char16_t code)
{
    const QStringView rest = m_rest.mid(2);
    qsizetype length = 0;
    bool terminated = false;
    Fault fault = Fault::kNone;
    if (kNumberCodes.contains(QChar(code))) {
        // The wide set only serves to see whether a ";" follows directly. In "\H2.5abc;" it stops
        // at "b", so the length is measured again with the narrow set: the argument is "2.5",
        // "abc;" stays as text, and the later ";" makes the fault kNotANumber rather than
        // kUnterminated.
        length = lengthOf(rest, kNumberLike);
        terminated = rest.mid(length).startsWith(';');
        if (!terminated) {
            length = lengthOf(rest, kNumberStart);
            fault = rest.mid(length).contains(';') ? Fault::kNotANumber : Fault::kUnterminated;
        } else if (!isNumber(rest.left(length))) {
            fault = Fault::kNotANumber;
        }
    } else if (code == 'S') {
        // A backslash in a stack escapes the character after it, a ";" too.
        while (length < rest.size() && rest[length] != ';')
            length += rest[length] == '\\' && length + 1 < rest.size() ? 2 : 1;
        // A backslash that is the last character counts as one unit, so the length cannot pass the
        // end and equals it exactly when no ";" was found.
        terminated = length < rest.size();
    } else {
        length = rest.indexOf(';');
        terminated = length >= 0;
        if (!terminated)
            length = rest.size();
    }
    if (!terminated && fault == Fault::kNone)
        fault = Fault::kUnterminated;
    // The ";" belongs to raw but not to text: "\H2.5x;" is 2 + 4 + 1 = 7 units with "2.5x" as its
    // argument.
    Token token = take(Kind::kArgumentCode, 2 + length + (terminated ? 1 : 0));
    token.code = code;
    token.text = rest.left(length);
    token.fault = fault;
    return token;
}

OdMTextTokenizer::Token OdMTextTokenizer::readUnicode(char16_t code)
{
    const auto unit = escapedUnit(m_rest);
    if (!unit) {
        // The letter goes with what it would have taken: the character after it, or "+" and up to four more.
        const qsizetype length = m_rest.size() > 2 && m_rest[2] == '+' ? 3 + kUnicodeDigits : 3;
        // The contents may end inside the escape, as "\U+12" does with 5 units where 7 are asked
        // for.
        Token token = take(Kind::kCode, std::min(length, m_rest.size()));
        token.code = code;
        token.fault = Fault::kBadUnicode;
        return token;
    }
    constexpr qsizetype kLength = 3 + kUnicodeDigits;
    // Only a high surrogate looks at the escape behind it: "\U+D83D\U+DE00" becomes one token of
    // 14 units with U+1F600. When the second is no low surrogate, just the first 7 units are taken
    // and the next call reads the second.
    const auto low = QChar::isHighSurrogate(*unit) ? escapedUnit(m_rest.mid(kLength)) : std::nullopt;
    const bool isPair = low && QChar::isLowSurrogate(*low);
    Token token = take(Kind::kUnicode, isPair ? 2 * kLength : kLength);
    token.code = code;
    token.character = isPair ? QChar::surrogateToUcs4(*unit, *low) : *unit;
    return token;
}

OdMTextTokenizer::Token OdMTextTokenizer::readPercent()
{
    const qsizetype length = percentCodeLength(m_rest);
    Token token = take(Kind::kPercentCode, length);
    token.code = token.raw[2].unicode();
    if (length > 3)
        token.character = static_cast<char32_t>(token.raw.mid(2).toInt());
    return token;
}

OdMTextTokenizer::Token OdMTextTokenizer::readField()
{
    // A field may hold fields. A "%<" whose ">%" closes only a field inside it is text before that field, as a
    // "%<" that a user typed before a field is.
    int open = 1;
    qsizetype end = -1;
    for (qsizetype at = 2; at + 1 < m_rest.size();) {
        const QStringView here = m_rest.mid(at, 2);
        if (here == u">%" && --open == 0) {
            end = at;
            break;
        }
        if (here == u"%<")
            ++open;
        at += here == u"%<" || here == u">%" ? 2 : 1;
    }
    // In "%<a %<b>%" one mark stays open although a ">%" exists, so just the first "%<" becomes
    // text; the calls after it give "a " and then the field "b".
    if (end < 0 && m_rest.indexOf(u">%", 2) >= 0) {
        Token mark = take(Kind::kText, 2);
        mark.text = mark.raw;
        return mark;
    }
    Token token = take(Kind::kField, end < 0 ? m_rest.size() : end + 2);
    // A length of -1 takes everything to the end. For "%<ab>%" end is 4, so the text is the 2
    // units from position 2, "ab".
    token.text = token.raw.mid(2, end < 0 ? -1 : end - 2);
    if (end < 0)
        token.fault = Fault::kUnclosedField;
    return token;
}
