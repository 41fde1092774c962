/*
 * Keeps the host's flags in one shared object and adds the dark-theme bit at each read.
 */
#include "kernel/services/LuApplicationFlags.h"

#include "kernel/services/LuSystemServices.h"

std::uint32_t CLuApplicationFlags::Get() const
{
    return m_flags | (GetLuSystemServices()->IsDarkTheme() ? kDarkTheme : 0);
}

CLuApplicationFlags* GetLuApplicationFlags()
{
    static CLuApplicationFlags flags;
    return &flags;
}
