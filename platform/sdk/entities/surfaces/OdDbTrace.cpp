#include "sdk/entities/surfaces/OdDbTrace.h"

#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbTrace, OdDbEntity, "AcDbTrace", "TRACE");
