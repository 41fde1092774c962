#include "boundary/clouds/LuCloudLinetype.h"

#include "boundary/clouds/CloudlineCommandData.h"
#include "core/prompts/LuStandardLinetypes.h"
#include "sdk/database/OdDbDatabase.h"

CLuCloudLinetype CLuCloudLinetype::find(OdDbDatabase& database, const CLuString& name)
{
    const CLuString wanted = name.startsWith('*') ? CLuString(name.mid(1)) : name;
    if (const OdDbObjectId existing = database.findRecord(OdDb::Table::Linetype, wanted))
        return {existing, false};
    // A missing or unreadable file, or a name that it lacks, leaves the cloud with the linetype it has.
    return {LuStandardLinetypes::load(database, wanted).id, true};
}

void CLuCloudLinetype::prepare(OdDbDatabase& database, CLOUDLINE_COMMAND_DATA& data)
{
    const CLuCloudLinetype linetype = find(database, data.m_strLinetype);
    if (!linetype.loaded)
        return;
    data.m_linetypeId = linetype.id;
    data.m_bOption2 = false;
}
