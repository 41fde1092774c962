/*
 * Loads and saves the print log options as entries of one preferences group. `Read` builds a fresh
 * value and `Write` stores one back, so a changed copy has no lasting effect until it is written.
 */
#include "kernel/services/LuPrintOptions.h"

#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/values/OdResBuf.h"

namespace {

constexpr const char* kGroup = "print_options";

} // namespace

CLuPrintOptions CLuPrintOptions::Read()
{
    const CLuPreferences& preferences = *GetLuSystemServices()->GetPreferences();
    // Supplies the fallback for each switch, so the defaults stay in the struct: without an
    // appendToLog entry, 1 is read and gives true.
    const CLuPrintOptions usual;
    // The values must follow the order of the struct's members; swapping the two switches would
    // still compile.
    return {preferences.ReadInt(kGroup, "writeLog", usual.writeLog) != 0,
            preferences.ReadInt(kGroup, "appendToLog", usual.appendToLog) != 0,
            preferences.ReadString(kGroup, "logFolder")};
}

void CLuPrintOptions::Write() const
{
    CLuPreferences& preferences = *GetLuSystemServices()->GetPreferences();
    preferences.Write(kGroup, "writeLog", OdResBuf::newRb(OdResBuf::kRtInt32, int(writeLog)));
    preferences.Write(kGroup, "appendToLog", OdResBuf::newRb(OdResBuf::kRtInt32, int(appendToLog)));
    preferences.Write(kGroup, "logFolder", OdResBuf::newRb(OdResBuf::kRtString, QString(logFolder)));
}
