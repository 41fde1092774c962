#include "kernel/input/LuDatabaseContext.h"

#include "kernel/input/LuUserIO.h"

const CLuUnitsFormatter* CLuDatabaseContext::formatter() const
{
    return m_context ? m_context->GetUnitsFormatter() : nullptr;
}
