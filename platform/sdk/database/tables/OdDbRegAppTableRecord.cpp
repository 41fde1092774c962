/*
 * Stores a registered application as a name with flags, and makes one name permanent.
 */
#include "sdk/database/tables/OdDbRegAppTableRecord.h"

#include "sdk/database/tables/OdDbSymUtil.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbRegAppTableRecord, OdDbSymbolTableRecord, "AcDbRegAppTableRecord", "APPID");

bool OdDbRegAppTableRecord::isPermanent() const
{
    // The comparison ignores case, so "acad" is as permanent as "ACAD".
    return m_name.iCompare(OdDbSymUtil::kFormatApplicationName) == 0;
}

void OdDbRegAppTableRecord::describe(OdDbFiler& filer)
{
    OdDbSymbolTableRecord::describe(filer);
    describeName(filer, "AcDbRegAppTableRecord");
}
