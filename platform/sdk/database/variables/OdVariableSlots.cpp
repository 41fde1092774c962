/*
 * Keeps a stored value and an optional override for each variable, and serves the application's
 * variables from one shared instance. A read prefers the override, while a write goes to the
 * stored value and to an override that is in force.
 */
#include "sdk/database/variables/OdVariableSlots.h"

#include "sdk/database/variables/OdVariableInfo.h"
#include "sdk/runtime/commands/OdEditor.h"

namespace {

const std::vector<OdVariableValue>& defaults()
{
    static const auto values = [] {
        std::vector<OdVariableValue> all;
        for (const OdVariableInfo& variable : odVariables())
            all.push_back(variable.defaultValue());
        return all;
    }();
    return values;
}

// Guards both application functions: an index of a drawing's variable throws instead of reaching a
// slot here.
const OdVariableInfo& applicationVariable(int index)
{
    const OdVariableInfo& variable = odVariables()[index];
    if (variable.storage != OdVariableInfo::Storage::Application)
        throw OdError(eNoDatabase, QStringLiteral("%1 belongs to a drawing").arg(variable.name));
    return variable;
}

} // namespace

// The overrides take their count from m_values, which must therefore stay declared first.
OdVariableSlots::OdVariableSlots() : m_values(defaults()), m_overrides(m_values.size()) {}

OdVariableSlots& OdVariableSlots::application()
{
    static OdVariableSlots values;
    return values;
}

bool OdVariableSlots::store(int index, const OdVariableValue& value)
{
    OdVariableValue& slot = m_values.at(index);
    // Compares the alternatives held, not the values, so a slot never changes its type.
    if (slot.index() != value.index())
        throw OdError(eWrongValueType);
    if (auto& override = overrideOf(index))
        override = value;
    return std::exchange(slot, value) != value;
}

OdVariableValue odApplicationValue(int index)
{
    const OdVariableSlots& values = OdVariableSlots::application();
    return values.overrideOf(applicationVariable(index).index).value_or(values.stored(index));
}

void odSetApplicationValue(int index, const OdVariableValue& value)
{
    const OdString& name = applicationVariable(index).name;
    // Setting an equal value again notifies nobody.
    if (OdVariableSlots::application().store(index, value))
        odedEditor()->reactors().notify(&OdEditorReactor::sysVarChanged, nullptr, name);
}
