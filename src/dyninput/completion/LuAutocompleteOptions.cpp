/*
 * Reads and writes the completion settings as integers in one preferences group, and answers which
 * system variables are offered. Switches go through a table that pairs each one with its key and
 * default. Limits are applied when a number is read, not when it is written.
 */
#include "dyninput/completion/LuAutocompleteOptions.h"

#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/variables/OdSysVarInfo.h"
#include "sdk/runtime/OdRxDictionary.h"

#include <algorithm>
#include <array>

namespace {

constexpr char kGroup[] = "AutoCompletion";

struct SwitchKey {
    const char* key;
    bool fallback;
};

// The position is the numeric value of the Switch enumerator, so both must keep the same order. An
// enumerator without an entry makes at() in keyOf throw.
constexpr std::array<SwitchKey, 6> kSwitches{{
    {"AutoSuggestion", true},
    {"IncludeAliases", true},
    {"IncludeMidString", true},
    {"IncludeSystemVariables", true},
    {"DisplaySuggestionList", true},
    {"ShowAliasCommands", true},
}};

const SwitchKey& keyOf(LuAutocompleteOptions::Switch option)
{
    return kSwitches.at(static_cast<std::size_t>(option));
}

void writeInt(const char* key, int value)
{
    const OdResBufPtr item = OdResBuf::newRb(OdResBuf::kRtInt32);
    item->setInt32(value);
    GetLuSystemServices()->GetPreferences()->Write(kGroup, key, item);
}

} // namespace

bool LuAutocompleteOptions::isOn(Switch option)
{
    const SwitchKey& key = keyOf(option);
    // The default is handed over as 1 or 0 to match what set writes; a stored value other than 0
    // counts as on.
    return GetLuSystemServices()->GetPreferences()->ReadInt(kGroup, key.key, key.fallback ? 1 : 0) != 0;
}

void LuAutocompleteOptions::set(Switch option, bool on)
{
    writeInt(keyOf(option).key, on ? 1 : 0);
}

int LuAutocompleteOptions::midStringMinimumLength()
{
    // A stored 0 or negative length counts as 1.
    return std::max(1, GetLuSystemServices()->GetPreferences()->ReadInt(kGroup, "MidStringMinimumLength", 2));
}

void LuAutocompleteOptions::setMidStringMinimumLength(int length)
{
    writeInt("MidStringMinimumLength", length);
}

int LuAutocompleteOptions::suggestionDelay()
{
    // A 16-bit count of milliseconds.
    const int delay = GetLuSystemServices()->GetPreferences()->ReadInt(kGroup, "SuggestionDelay", 300);
    // A stored -5 gives 0, and 40000 gives 32767.
    return std::clamp(delay, 0, 32767);
}

void LuAutocompleteOptions::setSuggestionDelay(int milliseconds)
{
    writeInt("SuggestionDelay", milliseconds);
}

bool LuAutocompleteOptions::isSarvicEdition()
{
    return GetLuResources()->GetProductName().contains("Sarvic", Qt::CaseInsensitive);
}

QString LuAutocompleteOptions::variableDisplayName(const QString& key)
{
    return key.toUpper();
}

bool LuAutocompleteOptions::isVariableOffered(const QString& displayName)
{
    // One that cannot be read by name cannot be typed either.
    const OdRxDictionaryPtr variables = odrxSysRegistry()->getAt(ODDB_SYSVARDICT);
    // Without the dictionary, the entry or its read function the answer is no, so a variable that
    // is merely registered is not enough.
    const OdSysVarInfoPtr info = variables ? OdSysVarInfo::cast(variables->getAt(displayName)) : OdSysVarInfoPtr();
    return info && info->getFn;
}
