#include "core/prompts/LuStandardLinetypes.h"

#include "kernel/services/LuSystemServices.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdLinetypeFile.h"
#include "sdk/runtime/OdWildcard.h"

namespace LuStandardLinetypes {

Loaded load(OdDbDatabase& database, const CLuString& name)
{
    const bool imperial = database.get(OdVar::MEASUREMENT) == OdDb::kEnglish;
    const CLuString path = GetLuSystemServices()->FindFile(imperial ? "inch.lin" : "mm.lin");
    if (path.isEmpty())
        return {};
    try {
        // Loading takes a pattern and throws when nothing matches, but the name may be mistyped.
        const auto hasTheName = [&](const OdLinetypeDefinition& definition) {
            return definition.name.iCompare(name) == 0;
        };
        if (std::ranges::none_of(odReadLinetypeFile(path), hasTheName))
            return {};
        // Only that name: "ISO.A" is also a pattern for "ISO-A".
        database.loadLineTypeFile(odutWcLiteral(name), path);
    } catch (const OdError& error) {
        return {{}, error.description()};
    }
    return {database.findRecord(OdDb::Table::Linetype, name), {}};
}

} // namespace LuStandardLinetypes
