/*
 * Hands out one shared product description, made with its defaults on the first call.
 */
#include "kernel/services/LuResources.h"

CLuResources* GetLuResources()
{
    static CLuResources resources;
    return &resources;
}
