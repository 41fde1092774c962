#include "sdk/database/fields/OdFieldEvaluators.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/fields/OdFieldFormat.h"
#include "sdk/database/values/OdDbDate.h"
#include "sdk/database/variables/OdVariableInfo.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <map>

namespace {

std::optional<OdString> variableText(const OdString& name, const OdFieldFormat& format, const OdDbDatabase& drawing)
{
    if (!odFindVariable(name))
        return std::nullopt;
    const OdResBufPtr item = drawing.getSysVar(name);
    const OdResBuf::Value& value = item->value();
    if (const auto* text = std::get_if<OdString>(&value))
        return format.ofText(*text);
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return format.ofInteger(*integer);
    if (const auto* real = std::get_if<double>(&value))
        return format.ofNumber(*real);
    if (const auto* point = std::get_if<OdGePoint3d>(&value))
        return format.ofPoint(*point);
    return std::nullopt;
}

std::optional<OdString> evaluateVariable(const OdDbField& field, const OdString& name, OdDbDatabase* drawing)
{
    const OdFieldFormat format(field.getFormat(), drawing);
    if (name == "Date")
        return format.ofDate(QDateTime::currentDateTime());
    if (!drawing)
        return std::nullopt;

    if (name == "CreateDate" || name == "SaveDate") {
        const double day = drawing->get(name == "SaveDate" ? OdVar::TDUPDATE : OdVar::TDCREATE);
        return format.ofDate(OdDbDate::fromJulianFraction(day).toDateTime());
    }
    const QString path = drawing->get(OdVar::DWGPREFIX) + drawing->get(OdVar::DWGNAME);
    if (name == "Filename")
        return format.ofFileName(path);
    if (name == "Filesize")
        return format.ofFileSize(QFileInfo(path).size());
    return variableText(name, format, *drawing);
}

std::map<OdString, OdFieldEvaluators::Evaluator>& evaluators()
{
    static std::map<OdString, OdFieldEvaluators::Evaluator> byName{{"AcVar", evaluateVariable}};
    return byName;
}

} // namespace

void OdFieldEvaluators::add(const OdString& name, Evaluator evaluator)
{
    evaluators()[name] = std::move(evaluator);
}

std::optional<OdString> OdFieldEvaluators::evaluate(const OdDbField& field, const OdString& code, OdDbDatabase* drawing)
{
    static const QRegularExpression kArgument(R"(^\s*\\\S+(.*?)(\\f ".*|\\href .*)?$)");
    const auto found = evaluators().find(field.evaluatorId().section('.', 0, 0));
    if (found == evaluators().end())
        return std::nullopt;
    return found->second(field, kArgument.match(code).captured(1).trimmed(), drawing);
}
