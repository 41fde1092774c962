#include "files/LuFileSettings.h"

#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"

namespace {

constexpr const char* kGroup = "Files";

int Read(const char* key)
{
    return GetLuSystemServices()->GetPreferences()->ReadInt(kGroup, key, 0);
}

void Write(const char* key, int value)
{
    GetLuSystemServices()->GetPreferences()->Write(kGroup, key, OdResBuf::newRb(OdResBuf::kRtInt32, value));
}

} // namespace

int CLuFileSettings::GetFeatureFlags()
{
    return Read("FeatureFlags");
}

void CLuFileSettings::SetFeatureFlags(int flags)
{
    Write("FeatureFlags", flags);
}

int CLuFileSettings::GetSaveAsFormatIndex()
{
    return Read("SaveAsFormat");
}

void CLuFileSettings::SetSaveAsFormatIndex(int index)
{
    Write("SaveAsFormat", index);
}

int CLuFileSettings::GetOpenFilterIndex()
{
    return Read("OpenFilter");
}

void CLuFileSettings::SetOpenFilterIndex(int index)
{
    Write("OpenFilter", index);
}
