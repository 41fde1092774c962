/*
 * Gathers the starting values of a revision cloud from a drawing: the radius out of a record in
 * its named objects dictionary when one is there, and the layer, linetype, lineweight and colour
 * from the drawing's current settings.
 */
#include "boundary/clouds/CloudlineCommandData.h"

#include "kernel/documents/LuDocument.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbXrecord.h"
#include "sdk/database/tables/OdDbSymbolTableRecord.h"

namespace {

/// The drawing's own default radius, if it keeps one.
std::optional<double> storedRadius(const OdDbDatabase& database)
{
    // Opened for write as the drawing's owner expects; opening alone changes nothing.
    const OdDbDictionaryPtr named = database.getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    const OdDbXrecordPtr record = OdDbXrecord::cast(named->getAt("CLOUDSETTINGS", OdDb::kForRead));
    // The cast gives null for a missing entry and for one of another type alike.
    if (!record)
        return std::nullopt;
    const OdResBufPtr first = record->rbChain();
    if (!first || first->restype() != OdResBuf::kDxfReal)
        return std::nullopt;
    return first->getDouble();
}

CLuString recordName(OdDbObjectId id)
{
    const OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.openObject());
    return record ? CLuString(record->getName()) : CLuString();
}

} // namespace

CLOUDLINE_COMMAND_DATA::CLOUDLINE_COMMAND_DATA() : CLOUDLINE_COMMAND_DATA(ACTIVE_DOCUMENT()) {}

CLOUDLINE_COMMAND_DATA::CLOUDLINE_COMMAND_DATA(CLuDocument* document)
{
    // Leaves the member initialisers standing, such as radius 1.0 and lineweight -1.
    if (!document)
        return;
    const CLuDatabase& database = *document->GetDatabase();
    // A stored radius wins over the unit default: 25 on record gives 25, while no record gives
    // 10.0 in a metric drawing and 0.5 otherwise.
    m_dRadius = storedRadius(database).value_or(database.get(OdVar::MEASUREMENT) == OdDb::kMetric ? 10.0 : 0.5);
    m_layerId = database.get(OdVar::CLAYER);
    m_strLayer = recordName(m_layerId);
    m_linetypeId = database.get(OdVar::CELTYPE);
    m_strLinetype = recordName(m_linetypeId);
    m_nLineWeight = database.get(OdVar::CELWEIGHT);
    m_color = database.get(OdVar::CECOLOR);
}
