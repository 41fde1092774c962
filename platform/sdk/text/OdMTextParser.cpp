#include "sdk/text/OdMTextParser.h"

#include "sdk/geometry/OdGeConstants.h"
#include "sdk/text/OdMTextTokenizer.h"
#include "sdk/text/OdTextCodes.h"
#include "sdk/text/OdTextLineRules.h"

#include <QLocale>
#include <QStringList>
#include <QTextStream>

#include <algorithm>

namespace {

using ParagraphFormat = OdMTextParagraphFormat;

/// Far beyond any real text, and small enough that sums and products of such values stay finite.
constexpr double kLargestValue = 1e12;
constexpr int kMostTabStops = 256;
constexpr int kLongestArgument = 4096;

std::optional<double> number(QStringView text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok && std::abs(value) <= kLargestValue ? std::optional(value) : std::nullopt;
}

/// A positive value, or with an "x" after it a factor on the current one.
double sizeFrom(QStringView argument, double current)
{
    const bool relative = argument.endsWith('x', Qt::CaseInsensitive);
    const double size = number(argument.chopped(relative ? 1 : 0)).value_or(0) * (relative ? current : 1);
    return size >= 1 / kLargestValue && size <= kLargestValue ? size : current;
}

void appendCharacter(QString& text, char32_t character)
{
    if (QChar::requiresSurrogates(character))
        text.append(QChar::highSurrogate(character)).append(QChar::lowSurrogate(character));
    else
        text.append(QChar(static_cast<ushort>(character)));
}

/// The integer at the front of a font option, as a text stream reads it: "b1x" is bold. 0 when there is none.
int leadingInteger(const QString& text)
{
    QString copy = text;
    QTextStream stream(&copy);
    int value = 0;
    stream >> value;
    return stream.status() == QTextStream::Ok ? value : 0;
}

/// Of the parts of a font code after the name, the last that names the option counts, as its editor reads them one
/// after another.
int fontOption(const QStringList& parts, char letter, int current)
{
    const auto found = std::find_if(parts.rbegin(), std::prev(parts.rend()),
                                    [&](const QString& part) { return part.startsWith(letter); });
    return found == std::prev(parts.rend()) ? current : leadingInteger(found->mid(1));
}

void applyFont(OdGiTextStyle& style, const QString& argument, bool byFile)
{
    const QStringList parts = argument.split('|');
    const auto option = [&](char letter, int current) { return fontOption(parts, letter, current); };
    const OdTtfDescriptor old = style.ttfDescriptor();
    const QString& name = parts.first();
    if (fontCodeNamesFile(argument, byFile)) {
        if (!name.isEmpty())
            style.setFileName(name);
    } else {
        style.setFont(name.isEmpty() ? old.typeface() : name, option('b', old.isBold()) > 0,
                      option('i', old.isItalic()) > 0, option('c', old.charSet()), option('p', old.pitchAndFamily()));
    }
    style.loadStyleRec(nullptr);
}

std::optional<OdCmColor> colorFrom(QStringView argument, bool isTrueColor)
{
    constexpr int kByLayer = 256;
    const auto value = static_cast<std::int64_t>(number(argument).value_or(-1));
    if (value < 0 || (!isTrueColor && value > kByLayer))
        return std::nullopt;
    OdCmColor color;
    if (isTrueColor)
        color.setRGB(value & 0xFF, value >> 8 & 0xFF, value >> 16 & 0xFF);
    else
        color.setColorIndex(static_cast<int>(value));
    return color;
}

ParagraphFormat::Alignment alignmentFrom(QStringView value)
{
    const auto index = value.isEmpty() ? -1 : QStringView(u"lcrjd").indexOf(value[0]);
    return static_cast<ParagraphFormat::Alignment>(ParagraphFormat::kLeft + index);
}

std::optional<ParagraphFormat::Spacing> spacingFrom(QStringView value)
{
    const double factor = value.isEmpty() ? 0 : number(value.mid(1)).value_or(0);
    if (factor <= 0)
        return std::nullopt;
    return ParagraphFormat::Spacing{value[0] == 'e' ? OdDb::kExactly : OdDb::kAtLeast, factor};
}

QStringView takeUpTo(QStringView& text, QChar end)
{
    const auto length = text.indexOf(end);
    const QStringView taken = length < 0 ? text : text.left(length);
    text = text.mid(length < 0 ? text.size() : length + 1);
    return taken;
}

QChar takeUnit(QStringView& text)
{
    if (text.isEmpty())
        return {};
    return std::exchange(text, text.mid(1)).front();
}

/// The items of a paragraph code, each ended by a comma. Some programs write an item right after a number without one
/// ("l4t4" is a left indent and a tab stop), so an item's letter after a digit, a "." or a "*" also begins an item,
/// as the editor reads them; an exponent stays with its number.
QString paragraphItemsApart(QStringView items)
{
    static constexpr QStringView kItemLetters = u"ilrqtsbacD";
    QString apart;
    apart.reserve(items.size() + 4);
    for (qsizetype at = 0; at < items.size(); ++at) {
        const QChar before = at > 0 ? items[at - 1] : QChar();
        if (at > 0 && kItemLetters.contains(items[at]) && (before.isDigit() || before == '.' || before == '*'))
            apart += ',';
        apart += items[at];
    }
    return apart;
}

/// The stops of a "t" item and of every item after it, whatever letter it starts with, read as the editor reads them:
/// a kind, then a position, which is 0 where it is no number. "D," ends its item at the comma, and a "D" before
/// anything else but "." or " " takes the next item as its position, where there is one.
OdArray<ParagraphFormat::TabStop> tabStopsFrom(QStringView list, double unit)
{
    using TabStop = ParagraphFormat::TabStop;
    const QStringList items = list.toString().split(',', Qt::SkipEmptyParts);
    OdArray<TabStop> stops;
    for (qsizetype index = 0; index < items.size() && stops.size() < kMostTabStops; ++index) {
        QStringView item = items[index];
        TabStop stop;
        if (item.startsWith('c') || item.startsWith('r')) {
            stop.kind = item.startsWith('c') ? TabStop::kCenterStop : TabStop::kRightStop;
            item = item.mid(1);
        } else if (item.startsWith(u"D.") || item.startsWith(u"D ")) {
            stop.kind = TabStop::kDecimalStop;
            stop.separator = item[1];
            item = item.mid(2);
        } else if (item.startsWith('D')) {
            stop.kind = TabStop::kDecimalStop;
            stop.separator = ',';
            item = index + 1 < items.size() ? QStringView(items[++index]) : item.mid(1);
        }
        stop.position = number(item).value_or(0) * unit;
        stops.append(stop);
    }
    std::ranges::stable_sort(stops, {}, &TabStop::position);
    return stops;
}

/// Multiplies each number in the items of a code, but not the factor of a line spacing nor the room before and after
/// a paragraph, which are in text heights.
QString scaledItems(QStringView items, double factor)
{
    QStringList scaled = items.toString().split(',');
    for (QString& item : scaled) {
        const bool isDecimalStop = item.startsWith('D') || item.startsWith("tD");
        const auto digits =
            std::find_if(item.cbegin() + (isDecimalStop ? std::min(item.indexOf('D') + 2, item.size()) : 0),
                         item.cend(), [](QChar each) { return !each.isLetter(); });
        const auto length = number(QStringView(digits, item.cend()));
        if (length && !item.startsWith('s') && !item.startsWith('b') && !item.startsWith('a'))
            item = item.left(static_cast<int>(digits - item.cbegin())) + QString::number(*length * factor, 'g', 12);
    }
    return scaled.join(',');
}

using Token = OdMTextTokenizer::Token;
using TokenKind = OdMTextTokenizer::Kind;

char32_t shownCharacter(char32_t character)
{
    return QChar::isSurrogate(character) ? char32_t(QChar::ReplacementCharacter) : character;
}

/// What "%%" and a character show in a note, if they are a code there. Only the three signs are, by their small
/// letters: "%%C", "%%%" and "%%" with a character number are codes of single-line text, and a note shows them as they
/// stand, as its editor reads them.
std::optional<char32_t> percentCharacter(const Token& token)
{
    if (token.raw.size() > 3)
        return std::nullopt;
    switch (token.code) {
    case 'c':
        return U'\u2300';
    case 'd':
        return U'\u00B0';
    case 'p':
        return U'\u00B1';
    default:
        return std::nullopt;
    }
}

class Parser {
public:
    Parser(const QString& contents, const OdGiTextStyle& style)
        : m_contents(contents), m_textHeight(style.textSize()), m_baseStyle(style)
    {
        m_format.style = style;
    }

    std::vector<OdMTextParagraph> parse()
    {
        for (OdMTextTokenizer tokens(m_contents); !tokens.atEnd();)
            read(tokens.next());
        endParagraph();
        return std::move(m_paragraphs);
    }

private:
    void read(const Token& token)
    {
        switch (token.kind) {
        case TokenKind::kText:
            return readText(token.text);
        case TokenKind::kControl:
            if (token.character == '\t')
                addTab();
            else if (token.character == '\n')
                endParagraph();
            return;
        case TokenKind::kGroupOpen:
            endEditorPiece();
            return m_outerFormats.push_back(m_format);
        case TokenKind::kGroupClose:
            endEditorPiece();
            return closeGroup();
        case TokenKind::kEscape:
        case TokenKind::kUnicode:
            endEditorPiece();
            return appendShown(shownCharacter(token.character));
        case TokenKind::kPercentCode:
            if (const auto character = percentCharacter(token))
                return appendShown(*character);
            return readText(token.raw);
        case TokenKind::kField:
            return readText(token.raw);
        case TokenKind::kCode:
            endEditorPiece();
            return readCode(token.code);
        case TokenKind::kArgumentCode:
            endEditorPiece();
            return readArgumentCode(token.code, token.text);
        }
    }

    void readText(QStringView text)
    {
        while (!text.isEmpty()) {
            const char32_t character = OdTextCodes::takeCharacter(text);
            if (character == '^')
                readCaret(text);
            else
                appendShown(character);
        }
    }

    void readCaret(QStringView& text)
    {
        const bool isCode = !text.isEmpty() && QStringView(u"IJM ").contains(text[0]);
        const QChar code = isCode ? takeUnit(text) : QChar(' ');
        if (code == 'I')
            addTab();
        else if (code == 'J')
            endParagraph();
        else if (code == ' ')
            appendShown('^');
    }

    void appendShown(char32_t character)
    {
        appendCharacter(m_text, character);
        appendCharacter(m_editorPiece, character);
    }

    void addTab()
    {
        addRun({.kind = OdMTextRun::kTab});
        m_editorPiece += '\t';
    }

    /// The note's editor reads the text between two codes or groups as one piece, and a paragraph is a list when its
    /// first piece begins with a label and a tab.
    void endEditorPiece()
    {
        if (m_editorPiece.isEmpty())
            return;
        if (m_firstEditorPiece) {
            const auto tab = m_editorPiece.indexOf('\t');
            m_paragraph.labelled = tab > 0 && OdTextLineRules::listLabelOf(QStringView(m_editorPiece).left(tab)) !=
                                                  OdTextLineRules::ListLabel::kNone;
        }
        m_firstEditorPiece = false;
        m_editorPiece.clear();
    }

    void readCode(char16_t code)
    {
        switch (code) {
        case 'P':
        case 'X':
        case 'N':
            endParagraph();
            m_paragraph.beginsColumn = code == 'N';
            return;
        }
        endText();
        OdGiTextStyle& style = m_format.style;
        switch (code) {
        case 'L':
        case 'l':
            return style.setUnderlined(code == 'L');
        case 'O':
        case 'o':
            return style.setOverlined(code == 'O');
        case 'K':
        case 'k':
            return style.setStriked(code == 'K');
        }
    }

    void readArgumentCode(char16_t code, QStringView value)
    {
        if (code == 'S')
            return readStack(value);
        if (code == 'p')
            return readParagraphFormat(value);
        endText();
        OdGiTextStyle& style = m_format.style;
        switch (code) {
        case 'F':
        case 'f':
            return applyFont(style, value.toString(), code == 'F');
        case 'H':
            return style.setTextSize(sizeFrom(value, style.textSize()));
        case 'W':
        case 'w':
            return style.setXScale(sizeFrom(value, style.xScale()));
        case 'T':
            return style.setTrackingPercent(sizeFrom(value, style.trackingPercent()));
        case 'Q':
            return style.setObliquingAngle(OdGe::toRadians(number(value).value_or(0)));
        case 'A':
            m_format.rise = std::clamp(number(value).value_or(0) / 2, 0.0, 1.0);
            return;
        case 'C':
        case 'c':
            if (const auto color = colorFrom(value, code == 'c'))
                m_format.color = color;
            return;
        }
    }

    void readStack(QStringView rest)
    {
        OdMTextRun stack;
        while (!rest.isEmpty()) {
            QString& part = stack.kind == OdMTextRun::kText ? stack.text : stack.lowerText;
            if (const auto coded = OdTextCodes::takeCodedCharacter(rest)) {
                appendCharacter(part, *coded);
                continue;
            }
            const QChar next = takeUnit(rest);
            const auto separator = stack.kind == OdMTextRun::kText ? QStringView(u"/#^~").indexOf(next) : -1;
            if (separator < 0) {
                part += next == '\\' && !rest.isEmpty() ? takeUnit(rest) : next;
                continue;
            }
            stack.kind = static_cast<OdMTextRun::Kind>(OdMTextRun::kFraction + separator);
            // A decimal stack names its separator; a caret may still have the blank that files put after it.
            if (!rest.isEmpty() && QStringView(next == '~' ? u".," : next == '^' ? u" " : u"").contains(rest[0]))
                takeUnit(rest);
        }
        addRun(std::move(stack));
    }

    void readParagraphFormat(QStringView code)
    {
        ParagraphFormat& format = m_paragraph.format;
        const QString apart = paragraphItemsApart(code);
        QStringView items = apart;
        while (!items.isEmpty()) {
            const char16_t first = takeUnit(items).unicode();
            if (first == ',')
                continue;
            if (!m_paragraphUnit)
                m_paragraphUnit = first == 'x' ? m_textHeight : 1;
            // One "x" marks an item as relative; a second one is a letter that names no item, as the editor reads it.
            const char16_t code = first == 'x' ? takeUnit(items).unicode() : first;
            if (code == ',')
                continue;
            if (code == 't') {
                // A bare "t" takes the stops away, and the items after it are read as any others.
                if (items.isEmpty() || items[0] == ',') {
                    format.tabStops.clear();
                    continue;
                }
                format.tabStops = tabStopsFrom(items, *m_paragraphUnit);
                return;
            }
            const QStringView value = takeUpTo(items, ',');
            const double length = number(value).value_or(0) * *m_paragraphUnit;
            switch (code) {
            case 'i':
                format.indent = length;
                break;
            case 'l':
                format.leftMargin = length;
                break;
            case 'r':
                format.rightMargin = length;
                break;
            // The room before and after a paragraph is always given in text heights, whatever the first code said.
            case 'b':
                format.spaceBefore = number(value).value_or(0) * m_textHeight;
                break;
            case 'a':
                format.spaceAfter = number(value).value_or(0) * m_textHeight;
                break;
            case 'q':
                // As with the spacing, a letter that names no alignment changes nothing.
                if (!value.isEmpty() && QStringView(u"*lcrjd").contains(value[0]))
                    format.alignment = alignmentFrom(value);
                break;
            case 's':
                // A kind that is none of these leaves the spacing as it was, as the editor reads it.
                if (!value.isEmpty() && QStringView(u"*eam").contains(value[0]))
                    format.spacing = spacingFrom(value);
                break;
            }
        }
    }

    /// A "}" that closes no group gives back the note's own format, as if a group had opened before the text.
    void closeGroup()
    {
        endText();
        if (m_outerFormats.empty()) {
            m_format = {.style = m_baseStyle};
            return;
        }
        m_format = m_outerFormats.back();
        m_outerFormats.pop_back();
    }

    void endText()
    {
        if (!m_text.isEmpty())
            m_paragraph.runs.push_back({OdMTextRun::kText, std::exchange(m_text, {}), {}, m_format});
    }

    void addRun(OdMTextRun run)
    {
        endText();
        run.format = m_format;
        m_paragraph.runs.push_back(std::move(run));
    }

    void endParagraph()
    {
        endEditorPiece();
        m_firstEditorPiece = true;
        endText();
        m_paragraph.finalHeight = m_format.style.textSize();
        m_paragraphs.push_back(std::exchange(m_paragraph, {.format = m_paragraph.format}));
    }

    QString m_contents;
    double m_textHeight = 0;
    OdGiTextStyle m_baseStyle;
    /// The first paragraph code decides whether lengths are drawing units or text heights.
    std::optional<double> m_paragraphUnit;
    OdMTextFormat m_format;
    std::vector<OdMTextFormat> m_outerFormats;
    QString m_text;
    QString m_editorPiece;
    bool m_firstEditorPiece = true;
    OdMTextParagraph m_paragraph;
    std::vector<OdMTextParagraph> m_paragraphs;
};

} // namespace

bool fontCodeNamesFile(QStringView argument, bool byFileCode)
{
    const QStringList parts = argument.toString().split('|');
    return parts.first().endsWith(".shx", Qt::CaseInsensitive) || (byFileCode && fontOption(parts, 'b', -1) < 0);
}

std::vector<OdMTextParagraph> parseMText(const OdString& contents, const OdGiTextStyle& style)
{
    return Parser(contents, style).parse();
}

OdString plainMText(const OdString& contents)
{
    QStringList lines;
    for (const OdMTextParagraph& paragraph : parseMText(contents, {})) {
        QString line;
        for (const OdMTextRun& run : paragraph.runs) {
            line += run.kind == OdMTextRun::kTab ? QString('\t') : run.text;
            if (!run.lowerText.isEmpty())
                line += run.text.isEmpty() ? run.lowerText : '/' + run.lowerText;
        }
        lines.append(line);
    }
    return lines.join('\n');
}

OdString scaledMText(const OdString& contents, double factor)
{
    if (std::abs(factor - 1) < 1 / kLargestValue)
        return contents;
    QString scaled;
    std::optional<bool> inTextHeights;
    forEachMTextToken(qToStringViewIgnoringNull(static_cast<const QString&>(contents)), {}, [&](const Token& token) {
        const bool terminated = token.raw.size() > token.text.size() + 2;
        if (token.isCode('p') && !inTextHeights && !token.text.isEmpty())
            inTextHeights = token.text.startsWith('x');
        const bool inDrawingUnits = token.isCode('H') || (token.isCode('p') && !inTextHeights.value_or(true));
        // A relative height ends in a letter, so it is no number and stays.
        if (token.kind == TokenKind::kArgumentCode && inDrawingUnits && terminated &&
            token.text.size() <= kLongestArgument)
            scaled += token.raw.left(2).toString() + scaledItems(token.text, factor) + ';';
        else
            scaled += token.raw;
    });
    return scaled;
}
