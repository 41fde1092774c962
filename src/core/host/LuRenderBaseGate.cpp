/*
 * Keeps one process-wide gate pointer; setting it replaces the pointer without deleting anything.
 */
#include "core/host/LuRenderBaseGate.h"

CLuRenderBaseGate* g_pLuRenderBaseGate = nullptr;

CLuRenderBaseGate* GetLuRenderBaseGate()
{
    return g_pLuRenderBaseGate;
}

void SetLuRenderBaseGate(CLuRenderBaseGate* gate)
{
    g_pLuRenderBaseGate = gate;
}
