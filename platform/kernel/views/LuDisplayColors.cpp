/*
 * Keeps one set of colours, made at the first call and shared by all callers.
 */
#include "kernel/views/LuDisplayColors.h"

CLuDisplayColors* GetLuDisplayColors()
{
    static CLuDisplayColors colors;
    return &colors;
}
