/*
 * Names a linetype by comparing its id with three special ids of its own database, then falling
 * back on the record.
 */
#include "kernel/units/LuLinetypeNames.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbSymUtil.h"

#include <QCoreApplication>

CLuString CLuUtils::LineTypeToDisplayString(OdDbObjectId linetype)
{
    const OdDbLinetypeTableRecordPtr record = linetype.openAs<OdDbLinetypeTableRecord>();
    if (!record)
        return {};
    const OdDbDatabase* database = linetype.database();
    // Without a database there is nothing to compare with, so these tests are skipped and the
    // record's stored name is shown.
    if (database && linetype == database->getLinetypeContinuousId())
        return QCoreApplication::translate("CLuUtils", "Continuous");
    if (database && linetype == database->getLinetypeByLayerId())
        return CLuString(OdDbSymUtil::kByLayerName);
    if (database && linetype == database->getLinetypeByBlockId())
        return CLuString(OdDbSymUtil::kByBlockName);
    return record->getName();
}
