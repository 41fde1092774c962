/*
 * Turns a print style table into lines of UTF-8 text and back. Each line after the first is a key,
 * a space and a value, and the order of the lines is fixed. Reader keeps a cursor on the next
 * line, and each call that takes a value uses up one line, which must carry the key asked for. The
 * order of the calls in read, readStyles and readData is therefore the grammar itself, and it has
 * to change together with write and writeData. A wrong first line or a later version is reported
 * as unsupported, and what fails after that as damage.
 */
#include "sdk/plotstyles/OdPsTableFile.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace OdPsTableFile {
namespace {

constexpr char kMagic[] = "LU print style table";
constexpr char kColorDependent[] = "colour-dependent";
constexpr char kNamed[] = "named";
constexpr char kInches[] = "inches";
constexpr char kMillimetres[] = "millimetres";

QString number(double value)
{
    // The shortest digits that read back as the very same double, so 0.1 is written as 0.1 and a
    // table survives being saved and read without drift.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString flag(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

QString quoted(const QString& text)
{
    // Line breaks inside the text must not reach the file as such, since Reader splits at them
    // before it looks at any quotes. A name of a"b comes out as "a\"b", and Reader::text undoes
    // exactly these escapes.
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == '\\' || c == '"')
            out += '\\' + QString(c);
        else if (c == '\n')
            out += QStringLiteral("\\n");
        else if (c == '\r')
            out += QStringLiteral("\\r");
        else if (c == '\t')
            out += QStringLiteral("\\t");
        else
            out += c;
    }
    return out + '"';
}

/// Reads the lines in the order in which `write` puts them; anything else is damage.
class Reader {
public:
    explicit Reader(const QByteArray& bytes)
    {
        QString text = QString::fromUtf8(bytes);
        // A byte order mark left in front would make the first line differ from the expected one.
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        m_lines = text.split('\n');
        for (QString& line : m_lines) {
            // Files whose lines end in a carriage return and a line feed read the same as those
            // with a line feed alone.
            if (line.endsWith('\r'))
                line.chop(1);
        }
    }

    void header()
    {
        // Compared without trimming and without skipping blanks or remarks, so this text must be
        // the very start of the file. An empty file fails here too.
        if (m_lines.value(0) != QLatin1String(kMagic))
            throw OdError(eUnsupportedFileFormat, "The file is not a print style table of this application");
        // Must be set before the version is read, because every value is taken from the line at
        // the cursor.
        m_next = 1;
        const int version = integer("version", 1, std::numeric_limits<int>::max());
        // Checked before any other key, so that a newer format is reported as such and not as
        // damage at the first unknown line. A version below 1 has already failed in integer.
        if (version > kVersion)
            throw OdError(eUnsupportedFileFormat,
                          QStringLiteral("The print style table was written by a later version of the application "
                                         "(format %1; this one reads up to %2)")
                              .arg(version)
                              .arg(kVersion));
    }

    bool atEnd()
    {
        // Blank lines and remarks after the last style must not pass for the start of another one.
        skipBlank();
        return m_next >= m_lines.size();
    }

    /// The value of the next line, which must have that key.
    QString value(const char* key)
    {
        skipBlank();
        if (m_next >= m_lines.size())
            fail(QStringLiteral("the file ends where \"%1\" was expected").arg(key));
        // The cursor moves on before the key is checked, so that fail names the line that was just
        // taken.
        const QString line = m_lines[m_next++].trimmed();
        // The first space parts key from value: "screening 100" gives the key "screening" and the
        // value "100". A line without a space is a key with an empty value, which is how an empty
        // list of lineweights is stored.
        const int space = line.indexOf(' ');
        const QString found = space < 0 ? line : line.left(space);
        if (found != QLatin1String(key))
            fail(QStringLiteral("\"%1\" was expected, not \"%2\"").arg(key, found));
        return space < 0 ? QString() : line.mid(space + 1).trimmed();
    }

    void word(const char* key)
    {
        // For a key that stands alone, such as the one that closes a style.
        if (!value(key).isEmpty())
            fail(QStringLiteral("\"%1\" takes no value").arg(key));
    }

    QString text(const char* key)
    {
        const QString raw = value(key);
        // The length is tested because a single double quote both starts and ends with one. Blanks
        // within the quotes are kept, since value trims only what lies outside them.
        if (raw.size() < 2 || !raw.startsWith('"') || !raw.endsWith('"'))
            fail(QStringLiteral("the text of \"%1\" must stand in double quotes").arg(key));
        QString out;
        // Runs between the outer quotes. For "a\"b" it takes a, then the backslash together with
        // the quote after it as one quote, then b, which gives a"b.
        for (int at = 1; at < raw.size() - 1; ++at) {
            QChar c = raw[at];
            if (c == '"')
                fail(QStringLiteral("a double quote inside the text of \"%1\" must be written \\\"").arg(key));
            if (c == '\\') {
                // The escaped character must still lie before the closing quote. In "ab\" the
                // backslash would otherwise take the closing quote as its own.
                if (++at >= raw.size() - 1)
                    fail(QStringLiteral("the text of \"%1\" ends in a lone backslash").arg(key));
                switch (raw[at].unicode()) {
                case 'n':
                    c = '\n';
                    break;
                case 'r':
                    c = '\r';
                    break;
                case 't':
                    c = '\t';
                    break;
                case '\\':
                    c = '\\';
                    break;
                case '"':
                    c = '"';
                    break;
                default:
                    fail(QStringLiteral("\\%1 in the text of \"%2\" means nothing").arg(raw[at]).arg(key));
                }
            }
            out += c;
        }
        return out;
    }

    double real(const char* key, double lowest, double highest) { return realOf(value(key), key, lowest, highest); }

    double realOf(const QString& raw, const char* key, double lowest, double highest)
    {
        bool ok = false;
        const double parsed = raw.toDouble(&ok);
        if (!ok || !std::isfinite(parsed))
            fail(QStringLiteral("\"%1\" of \"%2\" is not a number").arg(raw, key));
        if (parsed < lowest || parsed > highest)
            fail(QStringLiteral("%1 of \"%2\" lies outside %3 to %4").arg(raw, key, number(lowest), number(highest)));
        return parsed;
    }

    // Both bounds are allowed values. Callers that narrow the result to a smaller type or an enum
    // rely on this range to keep the cast from changing the number.
    int integer(const char* key, int lowest, int highest)
    {
        const QString raw = value(key);
        bool ok = false;
        const int parsed = raw.toInt(&ok);
        if (!ok)
            fail(QStringLiteral("\"%1\" of \"%2\" is not a whole number").arg(raw, key));
        if (parsed < lowest || parsed > highest)
            fail(QStringLiteral("%1 of \"%2\" lies outside %3 to %4").arg(raw, key).arg(lowest).arg(highest));
        return parsed;
    }

    bool yesNo(const char* key) { return choice(key, "yes", "no"); }

    /// True for the first word, false for the second.
    bool choice(const char* key, const char* first, const char* second)
    {
        // Compared letter by letter, so "Yes" is refused where "yes" is expected.
        const QString raw = value(key);
        if (raw == QLatin1String(first))
            return true;
        if (raw != QLatin1String(second))
            fail(QStringLiteral("\"%1\" takes \"%2\" or \"%3\", not \"%4\"").arg(key, first, second, raw));
        return false;
    }

    [[noreturn]] void fail(const QString& what) const
    {
        // The cursor has already passed the line just taken, so the index of the next line is the
        // number of that line counted from 1. The number is filled in first, which keeps a percent
        // sign in the message from being read as a place marker.
        throw OdError(eDamagedFile,
                      QStringLiteral("The print style table is damaged at line %1: %2.").arg(m_next).arg(what));
    }

private:
    void skipBlank()
    {
        // Only a line that starts with # is a remark; the same sign further along belongs to the
        // value.
        while (m_next < m_lines.size() &&
               (m_lines[m_next].trimmed().isEmpty() || m_lines[m_next].trimmed().startsWith('#')))
            ++m_next;
    }

    QStringList m_lines;
    // Index of the first line not yet taken.
    int m_next = 0;
};

// Checks against a list instead of a range, so that a number lying between two allowed values is
// refused before it is cast to the enum.
template <class Enum>
Enum member(Reader& reader, const char* key, std::initializer_list<int> allowed)
{
    const int value = reader.integer(key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (std::find(allowed.begin(), allowed.end(), value) == allowed.end())
        reader.fail(QStringLiteral("%1 is no value of \"%2\"").arg(value).arg(key));
    return static_cast<Enum>(value);
}

OdPsPlotStyleData readData(Reader& reader)
{
    // The pen numbers are stored in 16 bits, and a larger number would wrap in the cast.
    constexpr int kInt16Lowest = std::numeric_limits<std::int16_t>::min();
    constexpr int kInt16Highest = std::numeric_limits<std::int16_t>::max();
    OdPsPlotStyleData data;

    const QString color = reader.value("color");
    bool ok = false;
    const std::uint32_t packed = color.toUInt(&ok, 16);
    // The top byte of the packed colour says how the colour is meant: c3ff0000 gives c3, which is
    // 195. It must lie between the two methods tested below.
    const int method = int(packed >> 24);
    // toUInt takes any number of digits, so the length is tested as well; writeData pads to eight.
    if (!ok || color.size() != 8 || method < OdCmEntityColor::kByLayer || method > OdCmEntityColor::kNone)
        reader.fail(QStringLiteral("\"%1\" is no colour").arg(color));
    OdCmEntityColor entityColor;
    entityColor.setColor(packed);
    data.setColor(entityColor);
    data.setColorPolicy(
        std::uint16_t(reader.integer("color-policy", 0, OdPs::kDithering | OdPs::kGrayscale | OdPs::kAssignedColor)));
    data.setAdaptiveLinetype(reader.yesNo("adaptive-linetype"));
    data.setScreening(std::int16_t(reader.integer("screening", 0, 100)));
    data.setPhysicalPenNumber(std::int16_t(reader.integer("physical-pen", kInt16Lowest, kInt16Highest)));
    data.setVirtualPenNumber(std::int16_t(reader.integer("virtual-pen", kInt16Lowest, kInt16Highest)));
    // This enum and the next two are accepted as a range, which holds only as long as the two
    // named values stay the lowest and the highest and leave no gaps between them.
    data.setLinetype(OdPs::LineType(reader.integer("linetype", OdPs::kSolid, OdPs::kUseObjectLinetype)));
    data.setFillStyle(OdPs::FillStyle(reader.integer("fill-style", OdPs::kFsSolid, OdPs::kFsUseObject)));
    data.setEndStyle(OdPs::LineEndStyle(reader.integer("end-style", OdPs::kLesButt, OdPs::kLesUseObject)));
    data.setJoinStyle(member<OdPs::LineJoinStyle>(
        reader, "join-style",
        {OdPs::kLjsMiter, OdPs::kLjsBevel, OdPs::kLjsRound, OdPs::kLjsDiamond, OdPs::kLjsUseObject}));
    data.setLinePatternSize(
        reader.real("line-pattern-size", -std::numeric_limits<double>::max(), std::numeric_limits<double>::max()));
    data.setLineweight(reader.real("lineweight", 0, std::numeric_limits<double>::max()));
    return data;
}

OdArray<double> readLineweights(Reader& reader)
{
    // Skipping empty parts lets a line without widths give an empty list, and makes doubled spaces
    // harmless.
    const QStringList widths = reader.value("lineweights").split(' ', Qt::SkipEmptyParts);
    OdArray<double> lineweights;
    for (const QString& width : widths)
        lineweights.append(reader.realOf(width, "lineweights", 0, OdPsPlotStyleTable::kMaximumLineweight));
    return lineweights;
}

std::vector<OdPsPlotStylePtr> readStyles(Reader& reader)
{
    std::vector<OdPsPlotStylePtr> styles;
    // Styles fill the rest of the file, so nothing else can follow them.
    while (!reader.atEnd()) {
        auto style = odNew<OdPsPlotStyle>(reader.text("style"));
        style->setDescription(reader.text("description"));
        style->setData(readData(reader));
        // Demanding the closing word catches a style with a surplus line at that line, before the
        // next style is begun.
        reader.word("end");
        styles.push_back(style);
    }
    return styles;
}

void writeData(QStringList& lines, const OdPsPlotStyleData& data)
{
    // Padded with zeros to eight hexadecimal digits, because readData accepts no other length. The
    // enums below are stored as their numbers, so renumbering one would change the meaning of
    // files already written.
    lines << QStringLiteral("color %1").arg(data.color().color(), 8, 16, QChar('0'))
          << QStringLiteral("color-policy %1").arg(data.colorPolicy())
          << QStringLiteral("adaptive-linetype %1").arg(flag(data.isAdaptiveLinetype()))
          << QStringLiteral("screening %1").arg(data.screening())
          << QStringLiteral("physical-pen %1").arg(data.physicalPenNumber())
          << QStringLiteral("virtual-pen %1").arg(data.virtualPenNumber())
          << QStringLiteral("linetype %1").arg(int(data.linetype()))
          << QStringLiteral("fill-style %1").arg(int(data.fillStyle()))
          << QStringLiteral("end-style %1").arg(int(data.endStyle()))
          << QStringLiteral("join-style %1").arg(int(data.joinStyle()))
          << QStringLiteral("line-pattern-size %1").arg(number(data.linePatternSize()))
          << QStringLiteral("lineweight %1").arg(number(data.lineweight()));
}

} // namespace

OdPsPlotStyleTablePtr read(const QByteArray& bytes)
{
    Reader reader(bytes);
    reader.header();
    // The values are held in locals until the table can be built: its constructor needs the
    // styles, and these come last in the file.
    const bool colorDependent = reader.choice("kind", kColorDependent, kNamed);
    const QString description = reader.text("description");
    const bool apply = reader.yesNo("apply-scale-factor");
    const double factor =
        reader.real("scale-factor", -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    const bool inches = reader.choice("lineweight-units", kInches, kMillimetres);
    const OdArray<double> lineweights = readLineweights(reader);
    OdPsPlotStyleTablePtr table;
    try {
        table = odNew<OdPsPlotStyleTable>(colorDependent, readStyles(reader));
    } catch (const OdError& error) {
        // The table itself may refuse the styles it is given, for instance over a name used twice.
        // For a file that means damage. Errors raised by Reader carry other codes and pass through
        // with their line number.
        if (error.code() != eInvalidInput && error.code() != eDuplicateRecordName)
            throw;
        throw OdError(eDamagedFile, QStringLiteral("The print style table is damaged: %1.").arg(error.description()));
    }
    table->setDescription(description);
    table->setApplyScaleFactor(apply);
    table->setScaleFactor(factor);
    table->setDisplayCustomLineweightUnits(inches);
    table->setLineweights(lineweights);
    return table;
}

QByteArray write(const OdPsPlotStyleTable& table)
{
    QStringList lines;
    // The same order as in read. This first line has to stay ahead of everything, blank lines
    // included.
    lines << QLatin1String(kMagic) << QStringLiteral("version %1").arg(kVersion)
          << QStringLiteral("kind %1").arg(table.isAciTableAvailable() ? kColorDependent : kNamed)
          << QStringLiteral("description %1").arg(quoted(table.description()))
          << QStringLiteral("apply-scale-factor %1").arg(flag(table.isApplyScaleFactor()))
          << QStringLiteral("scale-factor %1").arg(number(table.scaleFactor()))
          << QStringLiteral("lineweight-units %1").arg(table.isDisplayCustomLineweightUnits() ? kInches : kMillimetres);
    QStringList widths;
    for (const double width : table.lineweights())
        widths << number(width);
    // Without any widths the trailing space is trimmed away and the bare key remains, which value
    // reads as empty.
    lines << (QStringLiteral("lineweights ") + widths.join(' ')).trimmed();
    for (int position = 0; position < table.plotStyleSize(); ++position) {
        const OdPsPlotStylePtr style = table.getPlotStyleAt(position);
        // The empty line before each style is for people; Reader skips it.
        lines << QString() << QStringLiteral("style %1").arg(quoted(style->name()))
              << QStringLiteral("description %1").arg(quoted(style->description()));
        writeData(lines, style->data());
        lines << QStringLiteral("end");
    }
    // An empty last entry makes join end the file with a line break.
    lines << QString();
    return lines.join('\n').toUtf8();
}

} // namespace OdPsTableFile
