/*
 * Files a named coordinate system as name and flags, then origin and axes under codes 10, 11 and
 * 12.
 */
#include "sdk/database/tables/OdDbUCSTableRecord.h"

#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbUCSTableRecord, OdDbSymbolTableRecord, "AcDbUCSTableRecord", "UCS");

void OdDbUCSTableRecord::describe(OdDbFiler& filer)
{
    OdDbSymbolTableRecord::describe(filer);
    describeName(filer, "AcDbUCSTableRecord");
    m_ucs.describe(filer, 10);
}
