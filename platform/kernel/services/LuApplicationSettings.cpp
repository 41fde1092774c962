#include "kernel/services/LuApplicationSettings.h"

CLuApplicationSettings* GetLuApplicationSettings()
{
    static CLuApplicationSettings settings;
    return &settings;
}
