/*
 * Keeps one global pointer to the gate the host installs and passes note editing on to it. Nothing
 * here owns or locks it, so the host must clear it before destroying the gate.
 */
#include "core/host/LuORVELQTGate.h"

#include "kernel/core/LuResult.h"

CLuORVELQTGate* g_pLuORVELQTGate = nullptr;

CLuORVELQTGate* GetLuORVELQTGate()
{
    return g_pLuORVELQTGate;
}

void SetLuORVELQTGate(CLuORVELQTGate* gate)
{
    g_pLuORVELQTGate = gate;
}

int GetNoteEditor(CLuCommandContext* context, OdSmartPtr<OdDbEntity>& entity, int mode, int options,
                  const CLuString& text, std::vector<CLuTracker*>* trackers, const OdGePlane* plane, bool flag)
{
    if (!g_pLuORVELQTGate)
        return LuResult::kError;
    return g_pLuORVELQTGate->GetNoteEditor(context, entity, mode, options, text, trackers, plane, flag);
}
