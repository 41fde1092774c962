/*
 * Turns the bytes of a file into text and back. Decoding first makes characters of the bytes, by
 * code page or UTF-8, and only then resolves the caret codes and backslash escapes among them.
 * Encoding goes the other way: control characters become caret codes, then the whole is written as
 * UTF-8 or, character by character, in the code page with an escape for what it lacks. The
 * constructor settles the codec and the form once, and the conversions read them without changing
 * them.
 */
#include "sdk/dxf/groups/OdDxfTextCodec.h"

#include <QTextCodec>

#include <algorithm>
#include <optional>

namespace {

/// A control character and the letter after its caret differ by this.
constexpr char16_t kCaretOffset = 64;
constexpr char16_t kFirstNonAscii = 0x80;
constexpr int kHexDigits = 4;
constexpr int kUnicodeEscapeSize = 7;   // \U+XXXX
constexpr int kMultiByteEscapeSize = 8; // \M+nXXXX

// Null when the number is none of those below, as with the 0 that toInt gives for a name without a
// number. Callers must check for it.
QTextCodec* codecForNumber(int number)
{
    constexpr std::pair<int, const char*> kNamed[] = {
        {874, "TIS-620"}, {932, "Shift-JIS"}, {936, "GBK"}, {949, "windows-949"}, {950, "Big5"}};
    for (const auto& [known, name] : kNamed) {
        if (known == number)
            return QTextCodec::codecForName(name);
    }
    constexpr int kFirstWindows = 1250;
    constexpr int kLastWindows = 1258;
    if (number >= kFirstWindows && number <= kLastWindows)
        return QTextCodec::codecForName("windows-" + QByteArray::number(number));
    constexpr int kDosCodePages[] = {437, 850, 852, 855, 857, 860, 861, 863, 864, 865, 866, 869};
    const bool isDos = std::ranges::count(kDosCodePages, number) > 0;
    return isDos ? QTextCodec::codecForName("IBM" + QByteArray::number(number)) : nullptr;
}

QTextCodec* codecForCodePage(const QString& name)
{
    // What follows the prefix is read as the number, so "ANSI_936" and "dos936" both lead to GBK.
    for (const QLatin1String prefix : {QLatin1String("ANSI_"), QLatin1String("DOS")}) {
        if (name.startsWith(prefix, Qt::CaseInsensitive))
            return codecForNumber(name.midRef(prefix.size()).toInt());
    }
    if (name.startsWith("ISO8859-", Qt::CaseInsensitive))
        return QTextCodec::codecForName(name.toLatin1());
    constexpr std::pair<const char*, int> kByName[] = {{"BIG5", 950}, {"GB2312", 936}, {"KSC5601", 949}};
    for (const auto& [known, number] : kByName) {
        if (name.compare(known, Qt::CaseInsensitive) == 0)
            return codecForNumber(number);
    }
    return nullptr;
}

// Reads the first four characters only; more may follow them. Four hex digits give at most FFFF,
// so the result always fits.
std::optional<char16_t> hexNumber(QStringView digits)
{
    // The ASCII test has to come first, because std::isxdigit is undefined for values beyond a
    // byte. Checking each character also keeps out a sign, a blank or an "0x", which toUShort
    // would accept.
    const auto isHex = [](QChar digit) { return digit < kFirstNonAscii && std::isxdigit(digit.unicode()); };
    if (digits.size() < kHexDigits || !std::ranges::all_of(digits.left(kHexDigits), isHex))
        return std::nullopt;
    return digits.left(kHexDigits).toString().toUShort(nullptr, 16);
}

/// What the escape at the start of a text stands for, and how long the escape is.
struct Escape {
    QString text;
    int size = 0;
};

// Expects a text that starts with \U+, so the digits begin at index 7 - 4 = 3. A result of nothing
// leaves the escape in the text as it stands; that holds for bad digits and for zero too.
std::optional<Escape> unicodeEscape(QStringView text)
{
    const auto number = hexNumber(text.mid(kUnicodeEscapeSize - kHexDigits));
    if (!number || *number == 0)
        return std::nullopt;
    // These are escaped to keep formatted text from taking them for markup, so they stay so. The exception is the
    // backslash that `encode` escapes because another escape follows it.
    const bool isMarkup =
        *number == u'{' || *number == u'}' || (*number == u'\\' && !text.mid(kUnicodeEscapeSize).startsWith(u"\\U+"));
    if (isMarkup)
        return std::nullopt;
    // One escape gives one UTF-16 unit. A character beyond U+FFFF therefore takes two escapes in a
    // row, whose halves meet in the result.
    return Escape{QChar(*number), kUnicodeEscapeSize};
}

// Expects a text that starts with \M+. The digit at index 3 counts the code pages from 1: \M+182A0
// takes page 932 and the bytes 82 A0, which are the Hiragana letter A. A digit out of range, or no
// digit at all, leaves the text unchanged.
std::optional<Escape> multiByteEscape(QStringView text)
{
    constexpr int kCodePages[] = {932, 950, 949, 1361, 936};
    if (text.size() < kMultiByteEscapeSize)
        return std::nullopt;
    const int page = text[kMultiByteEscapeSize - kHexDigits - 1].digitValue() - 1;
    const auto number = hexNumber(text.mid(kMultiByteEscapeSize - kHexDigits));
    const QTextCodec* codec = page >= 0 && page < std::ssize(kCodePages) ? codecForNumber(kCodePages[page]) : nullptr;
    if (!codec || !number)
        return std::nullopt;
    // The high byte goes first, since the codec expects the lead byte before the trail byte.
    const char bytes[] = {static_cast<char>(*number >> 8), static_cast<char>(*number)};
    return Escape{codec->toUnicode(bytes, sizeof bytes), kMultiByteEscapeSize};
}

// Gives nothing when the text does not start with an escape, and the caller then copies one
// character. A caret before anything but a blank or 'A' to '_' is such plain text.
std::optional<Escape> escapeAt(QStringView text)
{
    if (text.size() < 2)
        return std::nullopt;
    if (text[0] == '^') {
        if (text[1] == ' ')
            return Escape{"^", 2};
        // The range maps to the control characters 1 to 31: ^J is 74 - 64 = 10, a line feed.
        if (text[1] >= 'A' && text[1] <= '_')
            return Escape{QChar(text[1].unicode() - kCaretOffset), 2};
    } else if (text[0] == '\\') {
        // A pair is kept as two backslashes but consumed whole. Otherwise its second half could be
        // taken for the start of an escape, as in \\U+0041, which has to stay as it is.
        if (text[1] == '\\')
            return Escape{"\\\\", 2};
        if (text.startsWith(u"\\U+"))
            return unicodeEscape(text);
        if (text.startsWith(u"\\M+"))
            return multiByteEscape(text);
    }
    return std::nullopt;
}

// Goes once from left to right and never looks again at what it has put out, so a caret or
// backslash that comes from an escape cannot start another.
QString unescaped(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (QStringView rest = text; !rest.isEmpty();) {
        const auto escape = escapeAt(rest);
        if (escape)
            result += escape->text;
        else
            result += rest[0];
        rest = rest.mid(escape ? escape->size : 1);
    }
    return result;
}

// The counterpart of the caret cases in `escapeAt`. A tab becomes ^I (9 + 64 = 73), and a caret
// gets a blank after it, so that the text "^J" is written "^ J" and does not come back as a line
// feed. Null characters are dropped.
QString withCaretCodes(const QString& text)
{
    if (std::ranges::none_of(text, [](QChar character) { return character < ' ' || character == '^'; }))
        return text;
    QString result;
    for (const QChar character : text) {
        if (character == '^')
            result += "^ ";
        else if (character >= ' ')
            result += character;
        else if (!character.isNull())
            result.append('^').append(QChar(character.unicode() + kCaretOffset));
    }
    return result;
}

/// The length of the well-formed UTF-8 sequence at the start of the bytes, which are not all ASCII; 0 if there is none.
std::size_t utf8SequenceAt(std::string_view bytes)
{
    constexpr unsigned char kContinuationLow = 0x80;
    constexpr unsigned char kContinuationHigh = 0xBF;
    // By lead byte: the range of the byte after it, and how many continuation bytes follow in all.
    constexpr struct {
        // The range of the second byte is what shuts out overlong forms (after E0 and F0),
        // surrogates (after ED) and values above U+10FFFF (after F4). Leads that no row covers,
        // such as C0 or F5, end in the 0 below.
        unsigned char leadLow, leadHigh, secondLow, secondHigh;
        std::size_t continuations;
    } kForms[] = {
        {0xC2, 0xDF, 0x80, 0xBF, 1}, {0xE0, 0xE0, 0xA0, 0xBF, 2}, {0xE1, 0xEC, 0x80, 0xBF, 2},
        {0xED, 0xED, 0x80, 0x9F, 2}, {0xEE, 0xEF, 0x80, 0xBF, 2}, {0xF0, 0xF0, 0x90, 0xBF, 3},
        {0xF1, 0xF3, 0x80, 0xBF, 3}, {0xF4, 0xF4, 0x80, 0x8F, 3},
    };
    const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(bytes[index]); };
    if (byte(0) < kFirstNonAscii)
        return 1;
    for (const auto& form : kForms) {
        if (byte(0) < form.leadLow || byte(0) > form.leadHigh)
            continue;
        // The size is tested before the other bytes are touched, so a sequence cut off by the end
        // of the text gives 0 and is not read past its end.
        if (bytes.size() <= form.continuations || byte(1) < form.secondLow || byte(1) > form.secondHigh)
            return 0;
        for (std::size_t index = 2; index <= form.continuations; ++index) {
            if (byte(index) < kContinuationLow || byte(index) > kContinuationHigh)
                return 0;
        }
        return form.continuations + 1;
    }
    return 0;
}

// Pads to the four digits that `hexNumber` needs: E9 becomes \U+00E9.
QByteArray unicodeEscapeOf(QChar character)
{
    return "\\U+" + QByteArray::number(character.unicode(), 16).toUpper().rightJustified(kHexDigits, '0');
}

} // namespace

OdDxfTextCodec::OdDxfTextCodec(OdDb::DwgVersion version, const QString& codePage)
    : m_codePage(codePage), m_codec(codecForCodePage(codePage)), m_unicode(version >= OdDb::kDwgR2007)
{
    // The other methods use the codec without a check. The name changes along with it, so that
    // `codePage` tells what is really in use. Even a Unicode file needs the codec, for bytes that
    // are not UTF-8.
    if (!m_codec) {
        m_codePage = kUsualCodePage;
        m_codec = codecForCodePage(m_codePage);
    }
}

OdString OdDxfTextCodec::decode(std::string_view encoded) const
{
    return decodeChecked(encoded).text;
}

// Escapes are looked for in characters, not in bytes, because the second byte of a character may
// equal a backslash: 83 5C is one letter in Shift-JIS.
OdDxfTextCodec::Decoded OdDxfTextCodec::decodeChecked(std::string_view encoded) const
{
    Decoded decoded = characters(encoded);
    if (decoded.text.contains('^') || decoded.text.contains('\\'))
        decoded.text = unescaped(decoded.text);
    return decoded;
}

OdDxfTextCodec::Decoded OdDxfTextCodec::characters(std::string_view encoded) const
{
    const int size = static_cast<int>(encoded.size());
    if (std::ranges::all_of(encoded, [](unsigned char byte) { return byte < kFirstNonAscii; }))
        return {QString::fromLatin1(encoded.data(), size), false};
    if (!m_unicode)
        return {m_codec->toUnicode(encoded.data(), size), false};

    QString text;
    bool hasWideCharacter = false;
    bool repaired = false;
    // Takes one sequence or one stray byte at a time. With ANSI_1252, the bytes C3 A9 20 E9 give
    // "é é": the first is UTF-8, the last is read in the code page and marks the text as repaired.
    for (std::string_view rest = encoded; !rest.empty();) {
        const std::size_t length = utf8SequenceAt(rest);
        if (length > 0) {
            text += QString::fromUtf8(rest.data(), static_cast<int>(length));
            hasWideCharacter |= length > 1;
        } else {
            // A byte of the code page among UTF-8, which is what some programs write.
            text += m_codec->toUnicode(rest.data(), 1);
            repaired = true;
        }
        rest.remove_prefix(std::max<std::size_t>(length, 1));
    }
    // Some programs name a new version and still write all in their code page, which may take several bytes a
    // character.
    if (repaired && !hasWideCharacter)
        return {m_codec->toUnicode(encoded.data(), size), true};
    return {text, repaired};
}

QByteArray OdDxfTextCodec::encode(const QString& text) const
{
    const QString printable = withCaretCodes(text);
    if (m_unicode)
        return printable.toUtf8();

    QByteArray encoded;
    encoded.reserve(printable.size());
    // With ANSI_1252, a backslash followed by U+4E2D is written \U+005C\U+4E2D, and the exception
    // in `unicodeEscape` turns the first escape back into a backslash.
    bool afterLoneBackslash = false;
    for (const QChar character : printable) {
        if (character < kFirstNonAscii) {
            encoded += character.toLatin1();
        } else if (const QByteArray bytes = inCodePage(character); !bytes.isEmpty()) {
            encoded += bytes;
        } else {
            // Two backslashes in a row would read as a pair, not as the start of an escape.
            if (afterLoneBackslash)
                encoded.replace(encoded.size() - 1, 1, unicodeEscapeOf('\\'));
            encoded += unicodeEscapeOf(character);
        }
        // Every second backslash of a run closes a pair, so the flag is set only after an odd
        // number of them.
        afterLoneBackslash = character == '\\' && !afterLoneBackslash;
    }
    return encoded;
}

// A codec may put a substitute for a character that it lacks, so the bytes count only if they turn
// back into the same character.
QByteArray OdDxfTextCodec::inCodePage(QChar character) const
{
    const QByteArray bytes = m_codec->fromUnicode(&character, 1);
    return m_codec->toUnicode(bytes) == character ? bytes : QByteArray();
}
