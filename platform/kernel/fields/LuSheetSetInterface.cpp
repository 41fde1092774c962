/*
 * Keeps one global pointer to the host's sheet sets, which a later Install replaces.
 */
#include "kernel/fields/LuSheetSetInterface.h"

namespace {

CLuSheetSetInterface* g_sheetSets = nullptr;

} // namespace

void CLuSheetSetInterface::Install(CLuSheetSetInterface* sheetSets)
{
    g_sheetSets = sheetSets;
}

CLuSheetSetInterface* GetLuSheetSetInterface()
{
    return g_sheetSets;
}
