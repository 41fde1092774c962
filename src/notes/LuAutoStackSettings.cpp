/*
 * Loads and stores the AutoStack defaults through the preferences service. One table pairs each
 * key with a struct member, and both directions loop over it, so a setting added there is read and
 * written alike.
 */
#include "notes/LuAutoStackSettings.h"

#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"

namespace {

const char* const kGroup = "editor_data/Stack";

struct Entry {
    const char* key;
    bool CLuAutoStackSettings::*field;
};
const Entry kEntries[] = {
    {"AlwaysUseSettings", &CLuAutoStackSettings::showDialog},
    {"AutoStackRemoveBlank", &CLuAutoStackSettings::removeBlank},
    {"AutoStackEnabled", &CLuAutoStackSettings::enabled},
    {"AutoStackDiagonal", &CLuAutoStackSettings::diagonal},
};

} // namespace

CLuAutoStackSettings CLuAutoStackSettings::load()
{
    CLuAutoStackSettings settings;
    const CLuPreferences* preferences = GetLuSystemServices()->GetPreferences();
    if (!preferences || !preferences->HasGroup(kGroup))
        return settings;
    // The member's default is the fallback, so a key absent from an existing group leaves that
    // setting unchanged; a stored nonzero number reads as true.
    for (const Entry& entry : kEntries)
        settings.*entry.field = preferences->ReadInt(kGroup, entry.key, settings.*entry.field ? 1 : 0) != 0;
    return settings;
}

void CLuAutoStackSettings::save() const
{
    CLuPreferences* preferences = GetLuSystemServices()->GetPreferences();
    // Without a preferences service nothing is stored and the caller is not told.
    if (!preferences)
        return;
    for (const Entry& entry : kEntries) {
        const OdResBufPtr value = OdResBuf::newRb(OdResBuf::kRtInt32, this->*entry.field ? 1 : 0);
        preferences->Write(kGroup, entry.key, value.get());
    }
}
