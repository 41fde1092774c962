/*
 * Mends a view record's values once it has been loaded.
 */
#include "sdk/database/tables/OdDbAbstractViewTableRecord.h"

#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbAbstractViewTableRecord, OdDbSymbolTableRecord, "AcDbAbstractViewTableRecord", "");

bool OdDbAbstractViewTableRecord::subLoaded()
{
    repairView();
    // Written as a negation so that NaN, which fails every comparison, is caught too.
    if (!(m_aspectRatio > 0) || !std::isfinite(m_aspectRatio))
        m_aspectRatio = 1;
    return true;
}
