/*
 * Registers a class that adds no data to its base.
 */
#include "sdk/database/objects/OdDbPlaceHolder.h"

#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbPlaceHolder, OdDbObject, "AcDbPlaceHolder", "ACDBPLACEHOLDER");
