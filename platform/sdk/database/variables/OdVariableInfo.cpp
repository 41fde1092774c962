/*
 * Builds the list of system variables once from the rows of an included table, finds entries by
 * name and works out default values. The lookup map points into that list, which is never changed
 * once built, so pointers and references to its entries stay valid. An entry's index is its
 * position in the list, and the value slots are addressed by the same number.
 */
#include "sdk/database/variables/OdVariableInfo.h"

#include "sdk/database/tables/OdDimVariables.h"
#include "sdk/database/variables/OdVariableForms.h"

#include <QHash>

#include <optional>

namespace {

/// The row of a variable that dimension styles have too; null for any other.
const OdDimVariable* styleVariable(const OdString& name)
{
    const auto variables = odDimVariables();
    const auto found = std::find_if(variables.begin(), variables.end(), [&](auto& each) { return each.name == name; });
    return found == variables.end() ? nullptr : &*found;
}

/// The default of a variable that dimension styles have too.
std::optional<OdVariableValue> styleDefault(const OdString& name, bool metric)
{
    const OdDimVariable* found = styleVariable(name);
    if (!found)
        return std::nullopt;
    return std::visit(
        []<class T>(const T& value) {
            // An enum is held as an int. Naming the alternative keeps the value's type from being
            // chosen by conversion.
            return OdVariableValue(std::in_place_type<std::conditional_t<std::is_enum_v<T>, int, T>>, value);
        },
        metric ? found->metric : found->imperial);
}

} // namespace

OdVariableValue OdVariableInfo::defaultValue(OdDb::MeasurementValue measurement) const
{
    if (holdsId())
        return OdDbObjectId();
    const bool metric = measurement == OdDb::kMetric;
    // A text in the row wins over the dimension styles' table. An empty one defers to that table,
    // and is itself read by fromText when the table lacks the name.
    if (const auto ofStyle = *defaultText ? std::nullopt : styleDefault(name, metric))
        return *ofStyle;
    return OdVariableForms::fromText(*this, metric && details.metric ? details.metric : defaultText, nullptr);
}

std::span<const OdVariableInfo> odVariables()
{
    using namespace OdDb;
    using enum OdVariableInfo::Details::AngleUnit;
    struct Row {
        const char* name;
        OdVariableInfo::Type type;
        OdVariableInfo::Storage storage;
        const char* defaultText;
        OdVariableInfo::Details details;
    };
    static constexpr Row kRows[] = {
#define ODVAR(name, type, storage, defaultText, ...)                                                                   \
    {#name, OdVariableInfo::Type::type, OdVariableInfo::Storage::storage, defaultText, {__VA_ARGS__}},
#include "sdk/database/variables/OdVariableRows.h"
#undef ODVAR
    };

    static const auto variables = [] {
        std::vector<OdVariableInfo> all;
        for (const Row& row : kRows) {
            // Skips one leading underscore, since the bool adds 0 or 1: a row written _ABC gets
            // the name ABC.
            const char* name = row.name + (row.name[0] == '_');
            OdVariableInfo::Details details = row.details;
            if (const OdDimVariable* ofStyle = styleVariable(name))
                details.everyPlace = ofStyle->everyPlace;
            // The size before the insertion is the new entry's position, so the first gets 0.
            all.push_back({int(all.size()), name, row.type, row.storage, row.defaultText, details});
        }
        return all;
    }();
    return variables;
}

const OdVariableInfo* odFindVariable(const QString& name)
{
    static const auto byName = [] {
        QHash<QString, const OdVariableInfo*> all;
        for (const OdVariableInfo& variable : odVariables())
            all.insert(variable.name, &variable);
        return all;
    }();
    // Only the argument is put in upper case, so a name in the table must be in upper case to be
    // found.
    return byName.value(name.toUpper());
}
