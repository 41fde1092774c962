#include "boundary/clouds/LuCloudLinetype.h"

#include "boundary/clouds/CloudlineCommandData.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdLinetypeFile.h"
#include "sdk/runtime/OdWildcard.h"

CLuCloudLinetype CLuCloudLinetype::find(OdDbDatabase& database, const CLuString& name)
{
    const CLuString wanted = name.startsWith('*') ? CLuString(name.mid(1)) : name;
    if (const OdDbObjectId existing = database.findRecord(OdDb::Table::Linetype, wanted))
        return {existing, false};
    const bool imperial = database.get(OdVar::MEASUREMENT) == OdDb::kEnglish;
    const CLuString path = GetLuSystemServices()->FindFile(imperial ? "inch.lin" : "mm.lin");
    // A missing file or name leaves the cloud with the linetype it has.
    const auto hasTheName = [&](const OdLinetypeDefinition& definition) {
        return definition.name.iCompare(wanted) == 0;
    };
    if (!path.isEmpty() && std::ranges::any_of(odReadLinetypeFile(path), hasTheName))
        database.loadLineTypeFile(odutWcLiteral(wanted), path);
    return {database.findRecord(OdDb::Table::Linetype, wanted), true};
}

void CLuCloudLinetype::prepare(OdDbDatabase& database, CLOUDLINE_COMMAND_DATA& data)
{
    const CLuCloudLinetype linetype = find(database, data.m_strLinetype);
    if (!linetype.loaded)
        return;
    data.m_linetypeId = linetype.id;
    data.m_bOption2 = false;
}
