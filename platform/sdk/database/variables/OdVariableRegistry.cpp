/*
 * Fills a dictionary with an entry for each system variable and registers it during static
 * initialization. The entries hold no values: their functions pass reads and writes on to the
 * database by the variable's name.
 */
#include "sdk/database/variables/OdVariableRegistry.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/variables/OdSetVarInfo.h"
#include "sdk/database/variables/OdSysVarInfo.h"
#include "sdk/database/variables/OdVariableInfo.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_MEMBERS(OdSysVarInfo, OdRxObject);
ODRX_DEFINE_MEMBERS(OdSetVarInfo, OdRxObject);

namespace {

OdSysVarInfoPtr entryFor(const OdVariableInfo& variable)
{
    auto entry = odNew<OdSysVarInfo>();
    // The reference captured here outlives this call because it refers to an entry of the static
    // table; a temporary copy would dangle.
    entry->getFn = [&variable](const OdDbDatabase* database) { return database->getSysVar(variable.name); };
    // A read-only variable's setFn stays unset, so callers must test it before a call.
    if (!variable.details.readOnly) {
        entry->setFn = [&variable](OdDbDatabase* database, const OdResBuf* value) {
            database->setSysVar(variable.name, value);
        };
    }
    return entry;
}

[[maybe_unused]] const bool published = [] {
    odrxSysRegistry()->putAt(ODDB_SYSVARDICT, odMakeVariableDictionary());
    odrxSysRegistry()->putAt(ODDB_SETVARDICT, odNew<OdRxDictionary>());
    return true;
}();

} // namespace

OdRxDictionaryPtr odMakeVariableDictionary()
{
    const auto variables = odNew<OdRxDictionary>();
    for (const OdVariableInfo& variable : odVariables())
        variables->putAt(variable.name, entryFor(variable));
    return variables;
}
