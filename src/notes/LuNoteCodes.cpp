#include "notes/LuNoteCodes.h"

#include "sdk/geometry/OdGeConstants.h"
#include "sdk/text/OdMTextParser.h"

#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kSameValue = 1e-10;
/// Paragraph lengths are read in single precision: six digits that give one back to that precision are enough.
constexpr double kSinglePrecision = std::numeric_limits<float>::epsilon();
/// A "\Q" angle above this counts back from a full turn.
constexpr double kSteepestOblique = 85;

bool isPositive(double value)
{
    return std::isfinite(value) && value > 0;
}

/// The drawing takes sizes and factors from 1e-12 to 1e12 and keeps the one
/// before for any other, so the editor reads them alike or it would show a size the drawing never draws.
constexpr double kLargestSize = 1e12;

bool isDrawnSize(double value)
{
    return std::isfinite(value) && value >= 1 / kLargestSize && value <= kLargestSize;
}

/// A relative size: a factor the drawing reads as a number, giving a size that it takes.
bool isDrawnFactor(double factor, double current)
{
    return isPositive(factor) && factor <= kLargestSize && isDrawnSize(factor * current);
}

double toDouble(QStringView text)
{
    bool ok = false;
    const double value = text.toString().toDouble(&ok);
    return ok ? value : 0;
}

/// Indents and tab positions pass through single precision, as they always have, so that a stored value reads the same.
double toFloat(QStringView text)
{
    bool ok = false;
    const float value = text.toString().toFloat(&ok);
    return ok ? static_cast<double>(value) : 0;
}

/// A number of a paragraph code as the drawing takes it: one beyond any real text, or none at all ("nan", "inf"),
/// counts as 0, or it would lay the paragraph out nowhere.
double drawnParagraphNumber(double value)
{
    return std::isfinite(value) && std::abs(value) <= kLargestSize ? value : 0;
}

double paragraphValue(QStringView text)
{
    return drawnParagraphNumber(toDouble(text));
}

/// The integer at the front of a font option, as a text stream reads it; 0 when there is none.
int optionValue(QStringView text)
{
    QString copy = text.toString();
    QTextStream stream(&copy);
    int value = 0;
    stream >> value;
    return stream.status() == QTextStream::Ok ? value : 0;
}

const char* alignmentItem(int alignment)
{
    static const char* const kItems[] = {"q*", "ql", "qc", "qr", "qj", "qd"};
    return alignment >= 0 && alignment < static_cast<int>(std::size(kItems)) ? kItems[alignment] : nullptr;
}

QString spacingItem(LineSpacing type, double value)
{
    switch (type) {
    case kLineSpacingNone:
        return "s*";
    case kLineSpacingExactly:
        return "se" + LuNoteCodes::number(value);
    case kLineSpacingAtLeast:
        return "sa" + LuNoteCodes::number(value);
    case kLineSpacingMultiple:
        return "sm" + LuNoteCodes::number(value);
    }
    return {};
}

QString tabItem(const CLuTabulation& tab, double unit)
{
    static const char* const kPrefixes[] = {"", "c", "r", "D.", "D,", "D "};
    const int kind = std::clamp(tab.kind, 0, static_cast<int>(std::size(kPrefixes)) - 1);
    return kPrefixes[kind] + LuNoteCodes::exactNumber(tab.position / unit, kSinglePrecision);
}

/// One tab of a "t" item, which may take the item after it as its position.
CLuTabulation readTab(const QStringList& items, qsizetype& index, double unit)
{
    QStringView item = items[index];
    CLuTabulation tab;
    const auto takeNext = [&](QStringView fallback) -> QStringView {
        return index + 1 < items.size() ? QStringView(items[++index]) : fallback;
    };
    if (item.startsWith('c')) {
        tab.kind = CLuTabulation::kCenter;
        item = item.mid(1);
    } else if (item.startsWith('r')) {
        tab.kind = CLuTabulation::kRight;
        item = item.mid(1);
    } else if (item.startsWith(u"D.")) {
        tab.kind = CLuTabulation::kDecimalPoint;
        item = item.mid(2);
    } else if (item.startsWith(u"D ")) {
        tab.kind = CLuTabulation::kDecimalSpace;
        item = item.mid(2);
    } else if (item.startsWith('D')) {
        // The "," of "D," ended the item, so the position is the next one.
        tab.kind = CLuTabulation::kDecimalComma;
        item = takeNext(item.mid(1));
    }
    tab.position = LuNoteCodes::paragraphLength(item) * unit;
    return tab;
}

/// The factor that turns one size into another. Six digits lose a little of most factors, which every later size
/// would inherit.
QString factorOf(double size, double reference)
{
    return LuNoteCodes::exactNumber(size / reference);
}

} // namespace

double LuNoteCodes::paragraphLength(QStringView number)
{
    return drawnParagraphNumber(toFloat(number));
}

// In a stack a backslash escapes the character after it, so the pairs stay as they are. A ";" of its own, as text
// stacked from what was typed may hold, would end the stack there and the rest would be read back as plain text; a
// lone backslash at the end, as a stack at the very end of broken contents may hold, would take the semicolon that
// ends the stack.
QString LuNoteCodes::stackArgument(const QString& text)
{
    QString argument;
    argument.reserve(text.size() + 2);
    for (int at = 0; at < text.size(); ++at) {
        const QChar character = text.at(at);
        if (character == '\\' && at + 1 < text.size()) {
            argument += character;
            argument += text.at(++at);
        } else if (character == '\\' || character == ';') {
            argument += '\\';
            argument += character;
        } else {
            argument += character;
        }
    }
    return argument;
}

QString LuNoteCodes::number(double value)
{
    return QString::number(value, 'g', 6);
}

QString LuNoteCodes::exactNumber(double value, double tolerance)
{
    constexpr int kAllDigits = 15;
    const QString shortened = number(value);
    const bool givesValueBack = std::abs(shortened.toDouble() - value) <= tolerance * std::abs(value);
    return givesValueBack || !std::isfinite(value) ? shortened : QString::number(value, 'g', kAllDigits);
}

LuNoteCodes::Height LuNoteCodes::readHeight(QStringView argument, double currentSize)
{
    const bool relative = argument.endsWith('x', Qt::CaseInsensitive);
    const QStringView digits = relative ? argument.chopped(1) : argument;
    const double value = toDouble(digits);
    if (relative) {
        const bool asOne = digits == u"inf" || !isDrawnFactor(value, currentSize);
        return asOne ? Height{currentSize, 1, false} : Height{value * currentSize, value, false};
    }
    return isDrawnSize(value) ? Height{value, value, true} : Height{currentSize, 1, false};
}

double LuNoteCodes::readFactor(QStringView argument, double current)
{
    const bool relative = argument.endsWith('x', Qt::CaseInsensitive);
    const double value = toDouble(relative ? argument.chopped(1) : argument);
    if (relative)
        return isDrawnFactor(value, current) ? value * current : current;
    return isDrawnSize(value) ? value : current;
}

double LuNoteCodes::readObliqueAngle(QStringView argument)
{
    // The drawing reads no angle beyond its largest value, and draws the text upright then.
    const double given = toDouble(argument);
    if (!(std::abs(given) <= kLargestSize))
        return 0;
    // Within one turn first: the angle is written with six digits, which would move a large one at every edit.
    double degrees = std::fmod(given, 360);
    if (degrees > kSteepestOblique)
        degrees -= 360;
    return OdGe::toRadians(degrees);
}

std::optional<OdCmColor> LuNoteCodes::readColor(QStringView argument, bool trueColor, ColorCodes rule)
{
    bool ok = false;
    const qulonglong value = argument.toString().toULongLong(&ok);
    OdCmColor color;
    if (!ok && rule == ColorCodes::Checked)
        return std::nullopt;
    if (trueColor) {
        color.setRGB(value & 0xFF, value >> 8 & 0xFF, value >> 16 & 0xFF);
        return color;
    }
    const int index = static_cast<int>(value & 0xFFFF);
    if (index > OdCmEntityColor::kIndexByLayer && rule == ColorCodes::Checked)
        return std::nullopt;
    color.setColorIndex(index);
    return color;
}

bool LuNoteCodes::applyFont(OdGiTextStyle& style, QStringView argument, bool byFileCode, const OdDbDatabase* database)
{
    // A shape font's file or a typeface, whichever code names it, as the drawing tells them apart.
    const bool shapeFont = fontCodeNamesFile(argument, byFileCode);
    // A font without a name keeps the one before, and takes only its options, as the drawing does.
    const QStringList parts = argument.toString().split('|');
    const bool options =
        std::any_of(parts.begin() + 1, parts.end(), [](const QString& part) { return !part.isEmpty(); });
    if (parts.first().isEmpty() && (shapeFont || !options))
        return false;
    OdString typeface;
    bool bold = false;
    bool italic = false;
    int charset = 0;
    int pitchAndFamily = 0;
    style.font(typeface, bold, italic, charset, pitchAndFamily);
    if (shapeFont)
        charset = 0;
    for (const QString& part : parts.mid(1)) {
        if (part.isEmpty())
            continue;
        const int value = optionValue(QStringView(part).mid(1));
        switch (part[0].unicode()) {
        case 'b':
            bold = !shapeFont ? value > 0 : bold;
            break;
        case 'i':
            italic = !shapeFont ? value > 0 : italic;
            break;
        case 'c':
            charset = value;
            break;
        case 'p':
            pitchAndFamily = !shapeFont ? value : pitchAndFamily;
            break;
        }
    }
    if (shapeFont) {
        OdTtfDescriptor descriptor({}, false, false, charset, 0);
        descriptor.setFileName(parts.first());
        style.setTtfDescriptor(descriptor);
    } else {
        style.setFont(parts.first().isEmpty() ? QString(typeface) : parts.first(), bold, italic, charset,
                      pitchAndFamily);
    }
    style.loadStyleRec(database);
    return true;
}

QString LuNoteCodes::characterCodes(const OdGiTextStyle& style, const OdGiTextStyle& reference, const OdCmColor& color,
                                    const OdCmColor& referenceColor, bool relativeHeights,
                                    const std::function<QString(const OdGiTextStyle&)>& fontName)
{
    QString codes;
    const OdTtfDescriptor& font = style.ttfDescriptor();
    const OdTtfDescriptor& referenceFont = reference.ttfDescriptor();
    // An outline font that a style names only by its file has no typeface to write: a typeface left empty keeps the
    // font before. Its file is named as a shape font's is, and its options follow without a name, which keeps the file.
    const auto nameOf = [&](const OdGiTextStyle& of) {
        const QString name = fontName(of);
        return name.isEmpty() && !of.isShxFont() ? QString(of.ttfDescriptor().fileName()) : name;
    };
    const bool byFile = !style.isShxFont() && fontName(style).isEmpty() && !font.fileName().isEmpty();
    const QString name = nameOf(style);
    const bool sameName = name.compare(nameOf(reference), Qt::CaseInsensitive) == 0;
    const bool sameFace = font.isBold() == referenceFont.isBold() && font.isItalic() == referenceFont.isItalic();
    if (!sameName || font.charSet() != referenceFont.charSet() ||
        font.pitchAndFamily() != referenceFont.pitchAndFamily() || (!style.isShxFont() && !sameFace)) {
        const auto options = [&] {
            return QString("|b%1|i%2|c%3|p%4;")
                .arg(font.isBold() ? 1 : 0)
                .arg(font.isItalic() ? 1 : 0)
                .arg(font.charSet())
                .arg(font.pitchAndFamily());
        };
        if (style.isShxFont())
            codes += QString("\\F%1|c%2;").arg(name).arg(font.charSet());
        else if (byFile)
            codes += (sameName ? QString() : "\\F" + name + ";") + "\\f" + options();
        else
            codes += "\\f" + name + options();
    }
    if (style.textSize() != reference.textSize()) {
        // A size is written so that it reads back as it is, like a factor.
        codes += relativeHeights ? "\\H" + factorOf(style.textSize(), reference.textSize()) + "x;"
                                 : "\\H" + factorOf(style.textSize(), 1) + ";";
    }
    if (style.isUnderlined() != reference.isUnderlined())
        codes += style.isUnderlined() ? "\\L" : "\\l";
    if (style.isOverlined() != reference.isOverlined())
        codes += style.isOverlined() ? "\\O" : "\\o";
    if (style.isStriked() != reference.isStriked())
        codes += style.isStriked() ? "\\K" : "\\k";
    // A tracking or a width factor that six digits would round moves every glyph after it: it is written whole.
    if (style.trackingPercent() != reference.trackingPercent())
        codes += "\\T" + exactNumber(style.trackingPercent()) + ";";
    if (style.xScale() != reference.xScale())
        codes += "\\W" + exactNumber(style.xScale()) + ";";
    if (style.obliquingAngle() != reference.obliquingAngle())
        codes += "\\Q" + number(OdGe::toDegrees(style.obliquingAngle())) + ";";
    if (color != referenceColor)
        codes += colorCode(color);
    return codes;
}

QString LuNoteCodes::colorCode(const OdCmColor& color)
{
    if (color.isByColor())
        return QStringLiteral("\\c%1;").arg(color.red() + 256 * color.green() + 65536 * color.blue());
    if (color.isByACI() || color.isByLayer() || color.isByBlock())
        return QStringLiteral("\\C%1;").arg(color.colorIndex());
    return {};
}

bool LuNoteCodes::sameTabs(const CLuTabulationArray& a, const CLuTabulationArray& b)
{
    if (a.size() != b.size())
        return false;
    for (int index = 0; index < a.size(); ++index) {
        if (std::abs(a[index].position - b[index].position) > kSameValue || a[index].kind != b[index].kind)
            return false;
    }
    return true;
}

QString LuNoteCodes::paragraphItems(const Paragraph& line, const Paragraph& previous, double spaceUnit, double tabUnit)
{
    QStringList items;
    // The first-line indent is read relative to the left one, so a change of either may move the first line.
    const double relativeIndent = line.indent - line.left;
    if (line.indent != previous.indent || relativeIndent != previous.indent - previous.left)
        items << "i" + exactNumber(relativeIndent, kSinglePrecision);
    if (line.left != previous.left)
        items << "l" + exactNumber(line.left, kSinglePrecision);
    if (line.right != previous.right)
        items << "r" + exactNumber(line.right, kSinglePrecision);
    if (line.spaceBefore != previous.spaceBefore)
        items << "b" + number(line.spaceBefore / spaceUnit);
    if (line.spaceAfter != previous.spaceAfter)
        items << "a" + number(line.spaceAfter / spaceUnit);
    if (std::abs(line.spacingValue - previous.spacingValue) > kSameValue || line.spacingType != previous.spacingType) {
        if (const QString item = spacingItem(line.spacingType, line.spacingValue); !item.isEmpty())
            items << item;
    }
    if (line.alignment != previous.alignment) {
        if (const char* item = alignmentItem(line.alignment))
            items << item;
    }
    // A new paragraph takes the stops of the one before it, so stops that were removed are written as a bare "t".
    if (!sameTabs(line.tabs, previous.tabs)) {
        QStringList stops;
        for (const CLuTabulation& tab : line.tabs)
            stops << tabItem(tab, tabUnit);
        items << "t" + stops.join(',');
    }
    return items.join(',');
}

QStringList LuNoteCodes::paragraphCodeItems(QStringView argument)
{
    static const QString kItemLetters = QStringLiteral("ilrqtsbacD");
    QStringList items;
    for (const QString& part : argument.toString().split(',', Qt::SkipEmptyParts)) {
        int start = 0;
        for (int at = 1; at < part.size(); ++at) {
            const QChar before = part[at - 1];
            if (kItemLetters.contains(part[at]) && (before.isDigit() || before == '.' || before == '*')) {
                items << part.mid(start, at - start);
                start = at;
            }
        }
        items << part.mid(start);
    }
    return items;
}

LuNoteCodes::ParagraphChange LuNoteCodes::readParagraph(QStringView argument, double textHeight,
                                                        ParagraphReading& reading)
{
    QStringList items = paragraphCodeItems(argument);
    for (QString& item : items) {
        const bool relative = item.startsWith('x');
        if (!reading.inTextHeights)
            reading.inTextHeights = relative;
        if (relative)
            item.remove(0, 1);
    }
    const double unit = reading.inTextHeights.value_or(false) ? textHeight : 1;
    ParagraphChange change;
    // The first line stands at its indent from the left one, as the drawing keeps them: from the last of each that
    // the text has given so far, whatever order and however many items of the code name them.
    bool placesFirstLine = false;
    for (qsizetype index = 0; index < items.size(); ++index) {
        const QString& item = items[index];
        if (item.isEmpty())
            continue;
        const QStringView value = QStringView(item).mid(1);
        switch (item[0].unicode()) {
        case 'i':
            reading.lastIndent = paragraphLength(value);
            placesFirstLine = true;
            break;
        case 'l':
            reading.lastLeft = paragraphLength(value);
            change.left = unit * reading.lastLeft;
            placesFirstLine = true;
            break;
        case 'r':
            change.right = unit * paragraphLength(value);
            break;
        case 'q':
            // The drawing goes by the first letter alone.
            if (const auto alignment = QStringView(u"*lcrjd").indexOf(value.left(1));
                !value.isEmpty() && alignment >= 0)
                change.alignment = static_cast<int>(alignment);
            break;
        case 't': {
            CLuTabulationArray tabs;
            if (!value.isEmpty()) {
                items[index] = value.toString();
                for (; index < items.size(); ++index)
                    tabs.append(readTab(items, index, unit));
            }
            change.tabs = tabs;
            break;
        }
        case 's':
            if (const auto type = QStringView(u"*eam").indexOf(value.left(1)); !value.isEmpty() && type >= 0)
                change.spacing = std::pair(static_cast<LineSpacing>(type), paragraphValue(value.mid(1)));
            break;
        case 'b':
            change.spaceBefore = paragraphValue(value) * textHeight;
            break;
        case 'a':
            change.spaceAfter = paragraphValue(value) * textHeight;
            break;
        }
    }
    if (placesFirstLine)
        change.indent = unit * (reading.lastIndent + reading.lastLeft);
    return change;
}

void LuNoteCodes::removeCancellingToggles(QString& text)
{
    QString upper = text.toUpper();
    for (const QStringView pair : {u"%%U%%U", u"%%O%%O", u"%%K%%K"}) {
        for (qsizetype at = upper.indexOf(pair); at >= 0; at = upper.indexOf(pair)) {
            upper.remove(at, pair.size());
            text.remove(at, pair.size());
        }
    }
}
