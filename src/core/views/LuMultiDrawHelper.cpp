/*
 * Brackets highlighted drawing for one owner at a time: construction begins it and destruction
 * ends it. Without a render gate the calls do nothing.
 */
#include "core/views/LuMultiDrawHelper.h"

#include "core/host/LuRenderBaseGate.h"
#include "kernel/views/LuViewDrawInfo.h"

CLuMultiDrawHelper::CLuMultiDrawHelper(CLuTrackerContext* context, const OdDbObjectId& owner) : m_context(context)
{
    Begin(owner);
}

CLuMultiDrawHelper::~CLuMultiDrawHelper()
{
    End();
}

void CLuMultiDrawHelper::ChangeId(const OdDbObjectId& owner)
{
    // The draw for the former owner has to end before the next begins, so that begins and ends
    // stay paired.
    End();
    Begin(owner);
}

void CLuMultiDrawHelper::Begin(const OdDbObjectId& owner)
{
    if (CLuRenderBaseGate* gate = GetLuRenderBaseGate())
        gate->BeginMultiDraw(m_context, owner, CLuViewDrawInfo::kHighlighted);
}

void CLuMultiDrawHelper::End()
{
    if (CLuRenderBaseGate* gate = GetLuRenderBaseGate())
        gate->EndMultiDraw(m_context);
}
