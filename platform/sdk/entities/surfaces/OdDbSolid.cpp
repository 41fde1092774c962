#include "sdk/entities/surfaces/OdDbSolid.h"

#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbSolid, OdDbEntity, "AcDbSolid", "SOLID");
