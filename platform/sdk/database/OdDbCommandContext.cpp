/*
 * Gives the drawing's command context its runtime class data, below OdEdCommandContext.
 */
#include "sdk/database/OdDbCommandContext.h"

#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_MEMBERS(OdDbCommandContext, OdEdCommandContext);
