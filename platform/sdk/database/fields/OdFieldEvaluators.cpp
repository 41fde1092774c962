/*
 * Turns a field's code into the text it shows. The code is split into an argument and a hyperlink,
 * the part of the evaluator's name before the first dot picks a function from a shared, locked
 * registry, and that function reads the clock, the drawing, a formula or a sheet set and formats
 * what it finds. The result is a value, a failure with its reason, or a pending state for a source
 * that is not known yet. Evaluators get the field as const: they return the outcome and leave
 * storing it to the caller.
 */
#include "sdk/database/fields/OdFieldEvaluators.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/fields/OdFieldExpression.h"
#include "sdk/database/fields/OdFieldFormat.h"
#include "sdk/database/fields/OdFieldObjectProperties.h"
#include "sdk/database/objects/OdDbSummaryInfo.h"
#include "sdk/database/sheetsets/OdSmSheetSet.h"
#include "sdk/database/tables/OdDbSymbolTableRecord.h"
#include "sdk/database/values/OdDbDate.h"
#include "sdk/database/variables/OdVariableInfo.h"
#include "sdk/entities/tables/OdDbTableFormulas.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/runtime/OdError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

#include <map>
#include <mutex>
#include <optional>

using Outcome = OdFieldEvaluators::Outcome;
using CodeParts = OdFieldEvaluators::CodeParts;

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("OdFieldEvaluators", text);
}

bool is(const OdString& name, const char* expected)
{
    return name.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

// The texts that a drawing's summary gives, by the names that fields use.
std::optional<OdString> summaryText(const OdString& name, const OdDbSummaryInfo& info)
{
    // Pairs each name with a pointer to a member, so that one loop serves all the texts. A
    // property that exists but is empty gives an empty string, which differs from the missing
    // value for an unknown name.
    const std::pair<const char*, const OdString OdDbSummaryInfo::*> kTexts[] = {
        {"Title", &OdDbSummaryInfo::title},       {"Subject", &OdDbSummaryInfo::subject},
        {"Author", &OdDbSummaryInfo::author},     {"Keywords", &OdDbSummaryInfo::keywords},
        {"Comments", &OdDbSummaryInfo::comments}, {"LastSavedBy", &OdDbSummaryInfo::lastSavedBy},
    };
    for (const auto& [key, text] : kTexts) {
        if (is(name, key))
            return info.*text;
    }
    return std::nullopt;
}

// "address#place#text#1": the text is shown, or the address when there is none.
OdString linkText(const OdString& hyperlink)
{
    // "a.dwg#View1#Plan#1" splits into four parts and gives "Plan"; "a.dwg" alone gives one part
    // and is returned itself. `value(0)` cannot run past the end of the list.
    const QStringList parts = hyperlink.split('#');
    return parts.size() > 2 && !parts[2].isEmpty() ? parts[2] : parts.value(0);
}

// A handle that leads to no symbol table record gives an empty name, so a variable that holds such
// a handle shows as empty text and not as a failure.
OdString nameOf(OdDbHandle handle, const OdDbDatabase& drawing)
{
    const OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(drawing.getOdDbObjectId(handle).openObject());
    return record ? record->getName() : OdString();
}

// An orientation, and a number that the table says holds an angle, in radians; nothing for any other value.
std::optional<double> angleOf(const OdVariableInfo& variable, const OdResBuf::Value& value)
{
    using Unit = OdVariableInfo::Details::AngleUnit;
    // An orientation counts as radians even if its details name another unit. For other variables
    // the unit in the details decides: 90 in degrees becomes about 1.5708, and a number without an
    // angle unit is no angle.
    const Unit unit = variable.type == OdVariableInfo::Type::Orientation ? Unit::Radians : variable.details.angle;
    std::optional<double> number;
    if (const auto* real = std::get_if<double>(&value))
        number = *real;
    else if (const auto* integer = std::get_if<std::int64_t>(&value))
        number = static_cast<double>(*integer);
    if (!number || unit == Unit::None)
        return std::nullopt;
    return unit == Unit::Degrees ? OdGe::toRadians(*number) : *number;
}

// The current date and time are dates; an angle is one whatever its type; every other variable is formatted by its
// type.
Outcome variableValue(const OdVariableInfo& variable, const OdFieldFormat& format, const OdDbDatabase& drawing)
{
    // With a date pattern the clock is used directly and the variable is not read. Without one,
    // both names go on below and are formatted as the values that they hold.
    if ((is(variable.name, "CDATE") || is(variable.name, "DATE")) && format.isDatePattern())
        return Outcome::value(format.ofDate(QDateTime::currentDateTime()));
    OdResBufPtr item;
    try {
        item = drawing.getSysVar(variable.name);
    } catch (const OdError& error) {
        return Outcome::failed(tr("The system variable %1 cannot be read: %2").arg(variable.name, error.description()));
    }
    if (!item)
        return Outcome::failed(tr("The system variable %1 has no value here.").arg(variable.name));
    const OdResBuf::Value& value = item->value();
    // Angles have to be sorted out before the plain numbers. The tests for a real and an integer
    // below would also accept them and format them without regard to their unit.
    if (const std::optional<double> radians = angleOf(variable, value))
        return Outcome::value(format.ofAngle(*radians));
    if (const auto* real = std::get_if<double>(&value))
        return Outcome::value(format.ofNumber(*real));
    if (const auto* text = std::get_if<OdString>(&value))
        return Outcome::value(format.ofText(*text));
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return Outcome::value(format.ofInteger(*integer));
    if (const auto* point = std::get_if<OdGePoint3d>(&value))
        return Outcome::value(format.ofPoint(*point));
    if (const auto* handle = std::get_if<OdDbHandle>(&value))
        return Outcome::value(format.ofText(nameOf(*handle, drawing)));
    return Outcome::failed(tr("The system variable %1 has a value that a field cannot show.").arg(variable.name));
}

// The drawing's file, by the names that fields use for it. The variables of its name, its folder and whether it has
// one are read as any other variable is.
struct OfTheFile {
    // A null `read` means that the entry only classifies the name: `documentValue` passes over it
    // and later finds the name among the system variables, while `fileValueOf` still reports its
    // kind.
    const char* name;
    OdFieldEvaluators::FileValue kind;
    Outcome (*read)(const QString& path, const OdFieldFormat& format);
};

Outcome fileSize(const QString& path, const OdFieldFormat& format)
{
    const QFileInfo file(path);
    // `QFileInfo` resolves a relative path against the working directory, so a drawing without a
    // folder could be given the size of an unrelated file of the same name. Such a drawing stays
    // pending, as does one whose file does not exist.
    if (!file.isAbsolute() || !file.isFile())
        return Outcome::pending(tr("The drawing's file is not written yet."));
    return Outcome::value(format.ofFileSize(file.size()));
}

const OfTheFile* ofTheFile(const OdString& name)
{
    using Kind = OdFieldEvaluators::FileValue;
    static const OfTheFile kOfTheFile[] = {
        {"Filename", Kind::kNameOrFolder,
         [](const QString& path, const OdFieldFormat& format) { return Outcome::value(format.ofFileName(path)); }},
        {"Filesize", Kind::kSize, fileSize},
        {"DWGNAME", Kind::kNameOrFolder, nullptr},
        {"DWGPREFIX", Kind::kNameOrFolder, nullptr},
        {"DWGTITLED", Kind::kNameOrFolder, nullptr},
    };
    for (const OfTheFile& value : kOfTheFile) {
        if (is(name, value.name))
            return &value;
    }
    return nullptr;
}

// Tries the sources in a fixed order: dates, the file, the summary's texts, custom properties and
// then system variables. The first match wins, so a name known to an earlier source never reaches
// the variable table. A custom property that is missing fails at once and is not looked up as a
// variable.
Outcome documentValue(const OdString& name, const OdFieldFormat& format, const OdDbDatabase& drawing)
{
    if (is(name, "CreateDate") || is(name, "SaveDate")) {
        // Both variables hold a Julian day with the time as its fraction, so 2451545.5 is half a
        // day after 2451545.0; it is converted before the date format is applied.
        const double day = drawing.get(is(name, "SaveDate") ? OdVar::TDUPDATE : OdVar::TDCREATE);
        return Outcome::value(format.ofDate(OdDbDate::fromJulianFraction(day).toDateTime()));
    }
    const OdDbSummaryInfo summary = oddbGetSummaryInfo(&drawing);
    if (is(name, "PlotDate")) {
        // Day zero marks a drawing without a plot date. The outcome is pending and not failed, so
        // the field keeps its last text and reports no error.
        if (summary.plotDate.julianDay() == 0)
            return Outcome::pending(tr("The drawing was never plotted."));
        return Outcome::value(format.ofDate(summary.plotDate.toDateTime()));
    }
    if (const OfTheFile* file = ofTheFile(name); file && file->read)
        return file->read(drawing.get(OdVar::DWGPREFIX) + drawing.get(OdVar::DWGNAME), format);
    if (const std::optional<OdString> text = summaryText(name, summary))
        return Outcome::value(format.ofText(*text));
    static const QLatin1String kCustom("CustomDP.");
    if (name.startsWith(kCustom, Qt::CaseInsensitive)) {
        // The prefix is matched in any case, but the rest is passed on as written:
        // "customdp.Project" looks up "Project".
        const OdString key = name.mid(kCustom.size());
        if (const std::optional<OdString> text = summary.customProperty(key))
            return Outcome::value(format.ofText(*text));
        return Outcome::failed(tr("The drawing has no custom property \"%1\".").arg(key));
    }
    if (const OdVariableInfo* variable = odFindVariable(name))
        return variableValue(*variable, format, drawing);
    return Outcome::failed(tr("\"%1\" is neither a property of the drawing nor a system variable.").arg(name));
}

Outcome evaluateVariable(const OdDbField& field, const CodeParts& parts, OdDbDatabase* drawing)
{
    const OdFieldFormat format(field.getFormat(), drawing);
    const OdString& name = parts.argument;
    // A code with only a hyperlink has no argument and shows the link's text. With neither there
    // is nothing to show, which is a failure.
    if (name.isEmpty()) {
        if (parts.hyperlink.isEmpty())
            return Outcome::failed(tr("The field names no value."));
        return Outcome::value(format.ofText(linkText(parts.hyperlink)));
    }
    // The current date is handled before the check for a drawing, so a field that shows it also
    // works in no database.
    if (is(name, "Date"))
        return Outcome::value(format.ofDate(QDateTime::currentDateTime()));
    if (!drawing)
        return Outcome::failed(tr("\"%1\" needs a drawing to be read from.").arg(name));
    return documentValue(name, format, *drawing);
}

Outcome evaluateFormula(const OdDbField& field, const CodeParts& parts, OdDbDatabase* drawing)
{
    // A table is named in the code as an object, "Table(%<\_ObjId 42>%)": the number is its handle.
    static const QRegularExpression kObject(R"(%<\\_ObjId (\d+)>%)");
    // `replace` changes the string in place, so it works on a copy of the argument.
    // "Table(%<\_ObjId 42>%).A1" becomes "Table(42).A1", the form that is handed to the formula
    // evaluator.
    const QString expression = QString(parts.argument).replace(kObject, QStringLiteral("\\1"));
    const OdFieldExpression::Result result = OdDbTableFormulas::evaluateInDrawing(expression, drawing);
    if (!result.value)
        return Outcome::failed(result.error);
    return Outcome::value(OdFieldFormat(field.getFormat(), drawing).ofNumber(*result.value));
}

// A component of a sheet set named in the code: `Database("path").SheetSet("id").Component("id").Title`, or the sheet
// set's own property without the component.
Outcome namedComponentValue(const QRegularExpressionMatch& match, const OdFieldFormat& format)
{
    const OdString path = match.captured(1);
    OdString error;
    // `component` below points into this sheet set, so the shared pointer has to be held until the
    // property has been read.
    const std::shared_ptr<const OdSmSheetSet> sheetSet = OdSmSheetSet::cached(path, &error);
    if (!sheetSet)
        return Outcome::failed(error);
    // The path alone is not enough: another sheet set may have been put in the same place. The id
    // in the code must equal the id of the one that was loaded.
    if (sheetSet->sheetSet().id != match.captured(2))
        return Outcome::failed(tr("The sheet set \"%1\" is not the one that the field was made in.").arg(path));
    const OdSmSheetSet::Component* component = &sheetSet->sheetSet();
    // The group is empty when the code names no component, and the property is then read from the
    // sheet set itself.
    if (match.capturedLength(3) > 0) {
        component = sheetSet->find(match.captured(3));
        if (!component)
            return Outcome::failed(tr("The sheet set \"%1\" no longer holds the part that the field shows.").arg(path));
    }
    const OdString property = match.captured(4);
    const std::optional<OdString> value = component->property(property);
    if (!value)
        return Outcome::failed(tr("The sheet set has no property \"%1\" there.").arg(property));
    // The scale is kept as text but shown as a number, so that the field's number format applies:
    // "0.02" is formatted as 0.02. Text that does not parse fails instead of showing as zero.
    if (property.compare(QLatin1String("ViewportScale"), Qt::CaseInsensitive) == 0) {
        bool number = false;
        const double scale = value->toDouble(&number);
        if (!number)
            return Outcome::failed(tr("The viewport scale \"%1\" is no number.").arg(*value));
        return Outcome::value(format.ofNumber(scale));
    }
    return Outcome::value(format.ofText(*value));
}

// A property of the sheet that this drawing is, of its subset or of its sheet set: `Sheet.Title`, `SheetSet.Name`.
Outcome currentSheetValue(const OdString& object, const OdString& property, const OdFieldFormat& format,
                          const OdDbDatabase* drawing)
{
    // No drawing gives an empty path and so ends at the next check. Below it `drawing` is
    // therefore not null and is used without another test.
    const OdString path = drawing ? OdSmSheetSet::pathOfDrawing(*drawing) : OdString();
    if (path.isEmpty())
        return Outcome::failed(tr("The drawing belongs to no sheet set."));
    OdString error;
    const std::shared_ptr<const OdSmSheetSet> sheetSet = OdSmSheetSet::cached(path, &error);
    if (!sheetSet)
        return Outcome::failed(error);
    const OdSmSheetSet::Component* component = &sheetSet->sheetSet();
    if (!is(object, "SheetSet")) {
        // A sheet is a file together with a layout, and the layout is taken from CTAB, the current
        // one. The same field can thus give another sheet's value once another layout is current.
        const OdResBufPtr layout = drawing->getSysVar("CTAB");
        const auto* layoutName = layout ? std::get_if<OdString>(&layout->value()) : nullptr;
        const OdString file = drawing->get(OdVar::DWGPREFIX) + drawing->get(OdVar::DWGNAME);
        component = sheetSet->sheetOf(file, layoutName ? *layoutName : OdString());
        if (!component)
            return Outcome::failed(tr("The drawing is no sheet of the sheet set \"%1\".").arg(path));
        if (is(object, "Subset")) {
            // Only the direct parent counts. A sheet that lies straight in the sheet set has no
            // parent of the subset kind and fails here.
            component = component->parent;
            if (!component || component->kind != OdSmSheetSet::Kind::kSubset)
                return Outcome::failed(tr("The drawing's sheet is in no subset."));
        }
    }
    const std::optional<OdString> value = component->property(property);
    if (!value)
        return Outcome::failed(tr("The sheet set has no property \"%1\" there.").arg(property));
    return Outcome::value(format.ofText(*value));
}

Outcome evaluateSheetSet(const OdDbField& field, const CodeParts& parts, OdDbDatabase* drawing)
{
    // A placeholder stands for a sheet or a view that is not chosen yet.
    if (parts.argument.startsWith('?'))
        return Outcome::pending(tr("The sheet or view of the field is not known yet."));
    const OdFieldFormat format(field.getFormat(), drawing);
    // The groups are the path, the sheet set's id, an optional component id and the property;
    // `namedComponentValue` reads them by number, so a new capturing group would shift them.
    static const QRegularExpression kNamed(
        R"re(^Database\("(.*)"\)\.SheetSet\("([^"]*)"\)\.(?:Component\("([^"]*)"\)\.)?(.+)$)re");
    if (const QRegularExpressionMatch named = kNamed.match(parts.argument); named.hasMatch())
        return namedComponentValue(named, format);
    // The dot after the word keeps the alternatives apart: for "SheetSet.Name" the match with
    // "Sheet" fails at the second "S", and "SheetSet" is tried next.
    static const QRegularExpression kCurrent(R"re(^(Sheet|SheetSet|Subset)\.(.+)$)re",
                                             QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch current = kCurrent.match(parts.argument); current.hasMatch())
        return currentSheetValue(current.captured(1), current.captured(2), format, drawing);
    return Outcome::failed(tr("\"%1\" names no part of a sheet set.").arg(parts.argument));
}

struct Registry {
    std::mutex lock;
    std::map<OdString, OdFieldEvaluators::Evaluator> byName{
        {"AcVar", evaluateVariable},
        {"AcExpr", evaluateFormula},
        {"AcSm", evaluateSheetSet},
        {"AcObjProp", OdFieldObjectProperties::evaluate},
    };
};

Registry& registry()
{
    // Built on first use, so `add` can be called during static initialisation elsewhere and still
    // finds the built-in evaluators in place.
    static Registry evaluators;
    return evaluators;
}

} // namespace

void OdFieldEvaluators::add(const OdString& name, Evaluator evaluator)
{
    const std::scoped_lock guard(registry().lock);
    // A name that is already there gets the new evaluator, built-in ones included. Names are
    // compared with their case, unlike the property names in the codes.
    registry().byName[name] = std::move(evaluator);
}

// For `\AcVar Date \f "yyyy"` the first word is skipped, " Date" is captured and trimmed to
// "Date", and the format is matched but dropped, since evaluators take it from the field. A
// hyperlink is recognised only after the format. Code of another shape gives two empty parts.
CodeParts OdFieldEvaluators::partsOf(const OdString& code)
{
    static const QRegularExpression kShape(
        R"re(^\s*\\[A-Za-z][\w.]*(.*?)(?:\s*\\f "(?:\\.|[^\\])*?")?(?:\s*\\href "(.*)")?\s*$)re",
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = kShape.match(code);
    return {match.captured(1).trimmed(), match.captured(2)};
}

OdFieldEvaluators::FileValue OdFieldEvaluators::fileValueOf(const OdDbField& field)
{
    // A child could give the name, which is then not known before the field is evaluated.
    if (field.evaluatorId() != QLatin1String("AcVar") || field.childCount() > 0)
        return FileValue::kNone;
    // This looks at the name only and reads neither drawing nor disk, so it can be asked before
    // the field has been evaluated.
    const OfTheFile* file = ofTheFile(partsOf(field.getFieldCode()).argument);
    return file ? file->kind : FileValue::kNone;
}

Outcome OdFieldEvaluators::evaluate(const OdDbField& field, const OdString& code, OdDbDatabase* drawing)
{
    Evaluator evaluator;
    {
        const std::scoped_lock guard(registry().lock);
        // Only the part before the first dot selects the evaluator, so an id such as "AcVar.1"
        // finds "AcVar".
        const auto found = registry().byName.find(field.evaluatorId().section('.', 0, 0));
        if (found == registry().byName.end())
            return Outcome::failed(tr("No evaluator knows fields of the kind \"%1\".").arg(field.evaluatorId()));
        // The evaluator is copied so that it can run after the lock is released. The mutex is not
        // recursive: an evaluator that came back here or called `add` while it was held would
        // block itself.
        evaluator = found->second;
    }
    // An `OdError` from an evaluator becomes a failure of this one field, so a run over many
    // fields goes on. Exceptions of other types pass through to the caller.
    try {
        return evaluator(field, partsOf(code), drawing);
    } catch (const OdError& error) {
        return Outcome::failed(error.description());
    }
}
