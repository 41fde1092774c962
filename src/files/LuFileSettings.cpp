/*
 * Keeps the file settings in the application preferences, all in one group. Nothing is cached:
 * each getter asks the preferences anew, and a default is worked out on reading and not written
 * back.
 */
#include "files/LuFileSettings.h"

#include "files/LuSaveFormats.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"

#include <QDir>
#include <QStandardPaths>

namespace {

constexpr const char* kGroup = "Files";

int Read(const char* key)
{
    // A key never written reads as 0, so no feature flag is set at first.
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
    // Until one is chosen, the newest DXF, which is what drawings are written in.
    constexpr int kNoneChosen = -1;
    // Row 0 is a valid choice, so "none chosen" needs a value outside the table.
    const int chosen = GetLuSystemServices()->GetPreferences()->ReadInt(kGroup, "SaveAsFormat", kNoneChosen);
    if (chosen != kNoneChosen)
        return chosen;
    int newestDxf = 0;
    // Built with no exclusions and every type, so the row found is numbered like the stored ones.
    CLuSaveFormats(0, CLuFileData::kUnknown).GetIndexFromVersion(CLuFileData::kDxf, OdDb::kDwgR2018, newestDxf);
    return newestDxf;
}

void CLuFileSettings::SetSaveAsFormatIndex(int index)
{
    Write("SaveAsFormat", index);
}

int CLuFileSettings::GetOpenFilterIndex()
{
    // Until one is chosen, DXF, the one kind of drawing that can be read.
    constexpr int kDxf = 1;
    // Must stay the place of DXF in CompleteOpenList of LuOpenNewUtils.cpp, where DWG is 0 and DXF
    // 1.
    return GetLuSystemServices()->GetPreferences()->ReadInt(kGroup, "OpenFilter", kDxf);
}

void CLuFileSettings::SetOpenFilterIndex(int index)
{
    Write("OpenFilter", index);
}

CLuString CLuFileSettings::GetSaveFolder()
{
    return GetLuSystemServices()->GetPreferences()->ReadString(kGroup, "SaveFolder");
}

void CLuFileSettings::SetSaveFolder(const CLuString& folder)
{
    GetLuSystemServices()->GetPreferences()->Write(kGroup, "SaveFolder", OdResBuf::newRb(OdResBuf::kRtString, folder));
}

CLuString CLuFileSettings::GetTemplateFolder()
{
    const CLuString stored = GetLuSystemServices()->GetPreferences()->ReadString(kGroup, "TemplateFolder");
    // An empty text counts as not set, so storing one brings the default folder back.
    if (!stored.isEmpty())
        return stored;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("Templates");
}

void CLuFileSettings::SetTemplateFolder(const CLuString& folder)
{
    GetLuSystemServices()->GetPreferences()->Write(kGroup, "TemplateFolder",
                                                   OdResBuf::newRb(OdResBuf::kRtString, folder));
}
