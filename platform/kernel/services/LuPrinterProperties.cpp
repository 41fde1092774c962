/*
 * Hands out one shared print job state, made on the first call.
 */
#include "kernel/services/LuPrinterProperties.h"

CLuPrinterProperties* CLuPrinterProperties::instance()
{
    static CLuPrinterProperties properties;
    return &properties;
}
