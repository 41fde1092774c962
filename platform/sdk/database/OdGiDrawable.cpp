/*
 * Gives the base of drawable things its runtime class under OdRxObject.
 */
#include "sdk/database/OdGiDrawable.h"

#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_MEMBERS(OdGiDrawable, OdRxObject);
