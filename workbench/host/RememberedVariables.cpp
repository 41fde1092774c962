/*
 * Applies stored variables on construction and writes the changed ones back on destruction, as
 * text under one preferences group. The values noted in between decide what counts as changed, so
 * the object has to live as long as the variables may be set, and the preferences longer still.
 */
#include "workbench/host/RememberedVariables.h"

#include "kernel/services/LuPreferences.h"
#include "sdk/database/variables/OdVariableForms.h"

namespace workbench {
namespace {

constexpr const char* kGroup = "variables";

bool isRemembered(const OdVariableInfo& variable)
{
    // What the last command was told, and switches that silence questions and messages, last only for one run.
    static const QStringList kForOneRun{"AFLAGS",  "CIRCLERAD", "CMDECHO",    "DIASTAT", "EXPERT",  "INITGETFLAG",
                                        "INSNAME", "NOMUTT",    "OFFSETDIST", "QAFLAGS", "SHPNAME", "TEXTEVAL"};
    // Only values that the application itself holds and that can be written back qualify. An
    // object id would mean nothing in another run.
    return variable.storage == OdVariableInfo::Storage::Application && !variable.details.readOnly &&
           !variable.holdsId() && !kForOneRun.contains(variable.name);
}

} // namespace

RememberedVariables::RememberedVariables(CLuPreferences& preferences) : m_preferences(preferences)
{
    for (const OdVariableInfo& variable : odVariables()) {
        if (!isRemembered(variable))
            continue;
        try {
            if (const OdResBufPtr stored = preferences.Read(kGroup, variable.name))
                odSetApplicationValue(variable.index,
                                      OdVariableForms::fromText(variable, stored->getString(), nullptr));
        } catch (const OdError&) {
            // Text that no longer parses is cleared, and the variable keeps the value it had.
            preferences.Write(kGroup, variable.name, nullptr);
        }
        // Noted after the stored value is applied, so that restoring it does not itself count as a
        // change.
        m_atStart.emplace(variable.index, odApplicationValue(variable.index));
    }
}

RememberedVariables::~RememberedVariables()
{
    for (const auto& [index, atStart] : m_atStart) {
        const OdVariableInfo& variable = odVariables()[index];
        // An unchanged variable is not written, so its preference, or the lack of one, stays as it
        // was.
        if (const OdVariableValue value = odApplicationValue(index); value != atStart)
            m_preferences.Write(kGroup, variable.name,
                                OdResBuf::newRb(OdResBuf::kRtString, OdVariableForms::toText(variable, value)));
    }
}

} // namespace workbench
