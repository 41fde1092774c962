#include "fields/LuFieldAdditionalFormat.h"
#include "fields/LuDlgFieldOpFilename.h"

#include <utility>

// Additional format strings split into their codes, and the records that carry them.

using namespace LuAdditionalFormat;

namespace {

bool isTwoDigits(const QStringRef& text)
{
    return text.size() == 2 && text[0].isDigit() && text[1].isDigit();
}

} // namespace

namespace LuAdditionalFormat {

QString takeEscaped(const QString& text, int from, QChar end, bool& closed, int& next)
{
    QString taken;
    closed = false;
    int at = from;
    for (; at < text.size(); ++at) {
        const QChar character = text[at];
        if (character == '\\') {
            // A backslash at the very end escapes nothing: it is dropped, so that it cannot escape a closing bracket.
            if (at + 1 < text.size())
                taken += QString(character) + text[at + 1];
            ++at;
            continue;
        }
        if (character == end) {
            closed = true;
            ++at;
            break;
        }
        taken += character;
    }
    next = at;
    return taken;
}

QString unescaped(const QString& text)
{
    QString plain;
    for (int at = 0; at < text.size(); ++at) {
        if (text[at] == '\\' && at + 1 < text.size())
            ++at;
        else if (text[at] == '\\')
            continue;
        plain += text[at];
    }
    return plain;
}

} // namespace LuAdditionalFormat

// Escaping and the code words

void processPreSuf(QString& text)
{
    text.replace('\\', QLatin1String("\\\\"));
    text.replace(',', QLatin1String("\\,"));
    text.replace('[', QLatin1String("\\["));
    text.replace(']', QLatin1String("\\]"));
}

void removeCommand(QString& text)
{
    for (const char* word : {"%ps", "%ct8", "%pr", "%th", "%ds"})
        text.remove(QLatin1String(word), Qt::CaseSensitive);
}

int CLuDlgFieldOpFilename::get_byte_in_integer(int n, int value)
{
    constexpr int kBitsInAByte = 8;
    constexpr int kShiftsInAnInt = 31;
    constexpr int kByte = 0xff;
    return (value >> ((kBitsInAByte * n) & kShiftsInAnInt)) & kByte;
}

void CLuDlgFieldOpFilename::convert(QString& from, OdString& to)
{
    const QVector<uint> characters = from.toUcs4();
    to = OdString(QString::fromUcs4(characters.data(), characters.size()));
}

void CLuDlgFieldOpFilename::SLuOptions::clear()
{
    m_strValue = CLuString(OdString("not updated"));
    m_eObject = CLuFieldStrGen::eObjNone;
    m_eType = CLuVariant::kNone;
    m_pField.release();
    m_bAvailable = false;
    m_strEditFormat.clear();
    m_bUpdate = true;
    m_strAddFormat.clear();
    m_strFormat.clear();
    m_strFieldCode.clear();
    m_strProperty.clear();
    m_nFlow = 0;
}

OdString CLuDlgFieldOpFilename::sAddFormat::getResult() const
{
    return m_strPreSuf + m_strFactor + m_strDecimal + m_strThousands + m_strZero + m_strAxis + m_strPrecision +
           m_strListSep;
}

// Splitting a string into its codes

OdString CLuDlgFieldOpFilename::ExtractZeroLeading(OdString& format, EZero& zeroClass)
{
    zeroClass = eZeroNone;
    const QString text = format;
    const int at = text.indexOf(kZero);
    if (at < 0)
        return {};
    QString run;
    for (int next = at + kZero.size(); next < text.size() && QStringLiteral("12348").contains(text[next]); ++next)
        run += text[next];
    if (run.isEmpty())
        return {};
    switch (run.toInt()) {
    case kZeroFeet:
    case kZeroInches:
    case kZeroFeet | kZeroInches:
        zeroClass = eZeroFeetInches;
        break;
    case kLeading:
    case kTrailing:
    case kLeading | kTrailing:
        zeroClass = eZeroLeadingTrailing;
        break;
    default:
        break;
    }
    return OdString(kZero + run);
}

OdString CLuDlgFieldOpFilename::processSeparators(OdString& format, OdString& code)
{
    const QString text = format;
    const QString word = code;
    if (const int bracket = text.indexOf(word + '['); bracket >= 0) {
        bool closed = false;
        int next = 0;
        const QString taken = takeEscaped(text, bracket + word.size() + 1, ']', closed, next);
        return closed ? OdString(word + '[' + taken + ']') : OdString();
    }
    const int at = text.indexOf(word);
    if (at < 0 || !isTwoDigits(text.midRef(at + word.size(), 2)))
        return {};
    return OdString(text.mid(at, word.size() + 2));
}

OdString CLuDlgFieldOpFilename::ExtractUnitsFormat(OdString& format)
{
    const QString text = format;
    const int at = text.indexOf(kUnits);
    const int digit = at + kUnits.size();
    if (at < 0 || digit >= text.size() || !text[digit].isDigit())
        return {};
    return OdString(text.mid(at, kUnits.size() + 1));
}

CLuDlgFieldOpFilename::sAddFormat CLuDlgFieldOpFilename::ExtractAdditionalFormat(OdString format)
{
    sAddFormat codes;
    const QString text = format;
    if (text.isEmpty())
        return codes;
    EZero zeroClass = eZeroNone;
    codes.m_strZero = ExtractZeroLeading(format, zeroClass);

    // Each text keeps its escapes, so that a comma or bracket inside the prefix or suffix stays where it belongs when
    // the codes are joined again.
    if (const int at = text.indexOf(kPreSuf); at >= 0) {
        bool comma = false;
        int next = 0;
        const QString prefix = takeEscaped(text, at + kPreSuf.size(), ',', comma, next);
        bool closed = false;
        const QString suffix = comma ? takeEscaped(text, next, ']', closed, next) : QString();
        codes.m_strPreSuf = OdString(kPreSuf + prefix + (comma ? "," + suffix : QString()) + ']');
    }
    if (const int at = text.indexOf(kFactor); at >= 0) {
        const int from = at + kFactor.size();
        const int close = text.indexOf(']', from);
        codes.m_strFactor = OdString(kFactor + text.mid(from, close < 0 ? -1 : close - from) + ']');
    }
    if (const int at = text.indexOf(kAxis); at >= 0)
        codes.m_strAxis = OdString(text.mid(at, kAxis.size() + 1));
    for (auto [word, code] : {std::pair{"%ds", &codes.m_strDecimal}, std::pair{"%th", &codes.m_strThousands},
                              std::pair{"%ls", &codes.m_strListSep}}) {
        OdString name(word);
        *code = processSeparators(format, name);
    }
    // A precision is one digit from 0 to 8; anything else after the code word is no precision.
    if (const int at = text.indexOf(kPrecision); at >= 0) {
        const int digit = at + kPrecision.size();
        if (digit < text.size() && text[digit] >= '0' && text[digit] <= QChar('0' + kHighestPrecision))
            codes.m_strPrecision = OdString(text.mid(at, kPrecision.size() + 1));
    }
    return codes;
}
