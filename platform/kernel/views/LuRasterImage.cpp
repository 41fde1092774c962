/*
 * Defines the runtime class members of CLuRasterImage, with OdRxObject as parent.
 */
#include "kernel/views/LuRasterImage.h"

#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_MEMBERS(CLuRasterImage, OdRxObject);
