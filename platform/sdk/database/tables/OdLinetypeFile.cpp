/*
 * Reads linetype definitions from text and loads the chosen ones into a drawing.
 * odReadLinetypeFile only splits the file into names, descriptions and raw patterns; a pattern is
 * parsed when elements() is called on its definition. loadLineTypeFile filters the definitions by
 * name, parses those it will use, and only then writes records. Elements carry the style name or
 * shape file as text until dashesIn resolves it against the drawing, since parsing knows no
 * database.
 */
#include "sdk/database/tables/OdLinetypeFile.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbSymUtil.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/runtime/OdWildcard.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCodec>

namespace {

using Element = OdLinetypeDefinition::Element;

OdError unreadable(const QString& text)
{
    return OdError(eInvalidInput, QStringLiteral("\"%1\" cannot be read in a linetype's pattern").arg(text));
}

/// Cuts at the commas that are neither in quotes nor in brackets.
QStringList fieldsOf(const QString& text)
{
    // Starts with one empty field, so the result is never empty and callers may take the first
    // without a check.
    QStringList fields{QString()};
    bool quoted = false;
    bool bracketed = false;
    for (const QChar letter : text) {
        // Brackets inside quotes are plain text, and quotes and brackets stay in the fields for
        // the caller to strip. For example, A,.5,-.2,["GAS",STANDARD,S=.1],-.25 gives five fields,
        // the fourth being the whole bracket.
        if (letter == '"')
            quoted = !quoted;
        else if (!quoted && (letter == '[' || letter == ']'))
            bracketed = letter == '[';
        if (letter == ',' && !quoted && !bracketed)
            fields.append(QString());
        else
            fields.last() += letter;
    }
    if (quoted || bracketed)
        throw unreadable(text);
    for (QString& field : fields)
        field = field.trimmed();
    return fields;
}

double numberOf(const QString& text)
{
    bool ok = false;
    const double number = text.toDouble(&ok);
    // The conversion accepts words such as "inf" and "nan", which must not get into a dash. Empty
    // text fails as well, so a pattern that ends in a comma is rejected.
    if (!ok || !std::isfinite(number))
        throw unreadable(text);
    return number;
}

/// Degrees, unless it ends in r for radians or g for grads.
double angleOf(const QString& text)
{
    constexpr double kGradsInHalfTurn = 200;
    if (text.endsWith('r', Qt::CaseInsensitive))
        return numberOf(text.chopped(1));
    // A half turn has 200 grads, so "100g" becomes 100 / 200 * pi, a quarter turn.
    if (text.endsWith('g', Qt::CaseInsensitive))
        return numberOf(text.chopped(1)) / kGradsInHalfTurn * kPi;
    return OdGe::toRadians(numberOf(text.endsWith('d', Qt::CaseInsensitive) ? text.chopped(1) : text));
}

void applySetting(OdDbLinetypeDash& dash, const QString& setting)
{
    const QString key = setting.section('=', 0, 0).trimmed().toUpper();
    const QString value = setting.section('=', 1).trimmed();
    if (key == "S") {
        dash.scale = numberOf(value);
    } else if (key == "X") {
        dash.offset.x = numberOf(value);
    } else if (key == "Y") {
        dash.offset.y = numberOf(value);
    } else if (key == "R" || key == "A" || key == "U") {
        // R, A and U share one rotation and set both flags each time, so the last of them in a
        // bracket decides alone.
        dash.rotation = angleOf(value);
        dash.isRotationAbsolute = key == "A";
        dash.isUpright = key == "U";
    } else {
        throw unreadable(setting);
    }
}

/// What stands in brackets: a quoted text and its style, or a shape and its file, and then the settings.
void applySymbol(Element& element, const QString& contents)
{
    QStringList fields = fieldsOf(contents);
    const QString symbol = fields.takeFirst();
    // The second field is the source only when it has no equals sign; otherwise it is already a
    // setting. A text may go without a source, a shape may not.
    if (!fields.empty() && !fields.first().contains('='))
        element.source = fields.takeFirst();

    // More than two characters are needed, so that a pair of quotes with nothing between them does
    // not count as a text.
    if (symbol.size() > 2 && symbol.startsWith('"') && symbol.endsWith('"'))
        element.dash.text = symbol.mid(1).chopped(1);
    else if (element.source.isEmpty())
        throw unreadable(contents);
    else if (element.dash.shapeNumber = symbol.toUShort(); element.dash.shapeNumber == 0)
        throw OdError(eCannotOpenFile,
                      QStringLiteral("The shape %1 of %2 is not available").arg(symbol, element.source));

    for (const QString& setting : fields)
        applySetting(element.dash, setting);
}

QString decoded(const QByteArray& bytes)
{
    QTextCodec::ConverterState state;
    const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    // Invalid bytes, or a sequence cut off at the end, show that the file is not UTF-8. Latin-1
    // has a character for every byte, so the second attempt cannot fail.
    return state.invalidChars == 0 && state.remainingChars == 0 ? text : QString::fromLatin1(bytes);
}

// Shape files are matched by file name, ignoring case, so several linetypes that use one file
// share a single record. The table is opened for writing from the start because a missing record
// is added to it.
OdDbObjectId shapeFileRecord(OdDbDatabase& database, const OdString& file)
{
    const OdDbSymbolTablePtr styles = database.getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
    for (const OdDbObjectId id : styles->recordIds()) {
        const OdDbTextStyleTableRecordPtr style = id.safeOpenObject();
        if (style->isShapeFile() && style->fileName().iCompare(file) == 0)
            return id;
    }
    const auto style = OdDbTextStyleTableRecord::createObject();
    style->setIsShapeFile(true);
    style->setFileName(file);
    return styles->add(style);
}

/// A text whose style the drawing lacks gets the standard one.
std::vector<OdDbLinetypeDash> dashesIn(OdDbDatabase& database, const std::vector<Element>& elements)
{
    std::vector<OdDbLinetypeDash> dashes;
    // Taken by value: the style is filled into a copy, and the parsed elements stay as they were.
    for (auto [dash, source] : elements) {
        if (dash.shapeNumber != 0) {
            dash.style = shapeFileRecord(database, source);
        } else if (!dash.text.isEmpty()) {
            const OdDbObjectId named = database.findRecord(OdDb::Table::TextStyle, source);
            dash.style = named ? named : database.getTextStyleStandardId();
        }
        dashes.push_back(dash);
    }
    return dashes;
}

} // namespace

// Each number starts an element, and a bracket attaches its symbol to the element before it. With
// A,.5,-.2,["GAS",STANDARD,S=.1],-.25 there are three elements, the second holding both the gap of
// -.2 and the text, and the length adds up to 0.95.
std::vector<Element> OdLinetypeDefinition::elements() const
{
    const OdError bad(eCannotOpenFile, QStringLiteral("Bad definition of the linetype %1").arg(name));
    QStringList fields = fieldsOf(pattern);
    if (fields.takeFirst().compare("A", Qt::CaseInsensitive) != 0 || !OdDbSymUtil::isValidSymbolName(name))
        throw bad;

    std::vector<Element> elements;
    double length = 0;
    for (const QString& field : fields) {
        if (!field.startsWith('[')) {
            elements.emplace_back().dash.length = numberOf(field);
            length += std::abs(elements.back().dash.length);
            continue;
        }
        // A symbol needs a dash before it to sit on, so a pattern may not begin with a bracket.
        if (elements.empty() || !field.endsWith(']'))
            throw unreadable(field);
        // An element holds one symbol; a second bracket in a row gets an element of its own.
        if (!elements.back().dash.text.isEmpty() || elements.back().dash.shapeNumber != 0)
            elements.emplace_back();
        applySymbol(elements.back(), field.mid(1).chopped(1));
    }
    // Rejects a length of zero, as of a pattern made only of dots, and a sum that has overflowed
    // to infinity.
    if (!std::isnormal(length))
        throw bad;
    return elements;
}

std::vector<OdLinetypeDefinition> odReadLinetypeFile(const OdString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw OdError(eCannotOpenFile, QStringLiteral("Cannot open %1").arg(path));

    std::vector<OdLinetypeDefinition> definitions;
    // A line ends at CR, LF or both, as files from every system have it.
    static const QRegularExpression lineEnd("[\r\n]");
    // Splitting at each character turns CR LF into an additional empty line, which changes nothing
    // below. Without ";;" indexOf gives -1, for which left returns the whole line.
    for (const QString& rawLine : decoded(file.readAll()).split(lineEnd)) {
        const QString line = rawLine.left(rawLine.indexOf(";;")).trimmed();
        if (line.startsWith('*'))
            definitions.push_back({line.mid(1).section(',', 0, 0).trimmed(), line.section(',', 1), {}});
        else if (!definitions.empty() &&
                 (definitions.back().pattern.isEmpty() || definitions.back().pattern.endsWith(',')))
            definitions.back().pattern += line;
    }
    return definitions;
}

void OdDbDatabase::loadLineTypeFile(const OdString& pattern, const OdString& path,
                                    OdDb::DuplicateLinetypeLoading duplicates)
{
    std::vector<OdLinetypeDefinition> definitions = odReadLinetypeFile(path);
    std::erase_if(definitions, [&](const OdLinetypeDefinition& definition) {
        // The plain comparison comes first so that a name containing wildcard characters still
        // matches itself.
        return definition.name.iCompare(pattern) != 0 && !odutWcMatchNoCase(definition.name, pattern);
    });
    if (definitions.empty())
        throw OdError(eCannotOpenFile, QStringLiteral("No linetype %1 in %2").arg(pattern, path));

    // Everything that can fail comes before the first change.
    std::vector<std::pair<OdLinetypeDefinition, std::vector<Element>>> accepted;
    for (const OdLinetypeDefinition& definition : definitions) {
        const auto existing = findRecord(OdDb::Table::Linetype, definition.name).openAs<OdDbLinetypeTableRecord>();
        if (existing && duplicates == OdDb::kDltNotApplicable)
            throw OdError_DuplicateRecordName(definition.name);
        // An existing linetype that is permanent, or that is not to be replaced, is skipped
        // silently, and its pattern is not even parsed.
        if (!existing || (duplicates == OdDb::kDltReplace && !existing->isPermanent()))
            accepted.emplace_back(definition, definition.elements());
    }

    const OdDbSymbolTablePtr table = getLinetypeTableId().safeOpenObject(OdDb::kForWrite);
    for (const auto& [definition, elements] : accepted) {
        // Looked up again instead of kept from the first loop: when the file defines a name twice,
        // the second definition finds the record made for the first and overwrites it.
        OdDbLinetypeTableRecordPtr record = table->getAt(definition.name, OdDb::kForWrite);
        if (!record) {
            record = OdDbLinetypeTableRecord::createObject();
            record->setName(definition.name);
            table->add(record);
        }
        record->setComments(definition.description);
        record->setDashes(dashesIn(*this, elements));
    }
}
