/*
 * Refills the two caches that dynamic input reads between refreshes. Each refresh rewrites the
 * values one by one and sets `valid` last; nothing here clears that flag. The tracker loads a
 * cache on its own when it finds the flag false, and its update methods can ask for a reload at
 * other times.
 */
#include "dyninput/LuDynamicInputSettingsCache.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/variables/OdVar.h"

namespace {

// The application keeps these in 16 bits.
int shortVariable(OdVariable<int> variable)
{
    // The narrowing brings back the sign: a stored 65535 comes out as -1, and the tracker tests
    // the sign of `dynMode`.
    return static_cast<std::int16_t>(odGetVar(variable));
}

std::uint32_t packedColor(const CLuPreferences& preferences, const char* key, std::uint32_t fallback)
{
    // Preferences hold signed integers, so the colour passes through int and back. The mask drops
    // the top byte: 0xff123456 becomes 0x00123456.
    return static_cast<std::uint32_t>(preferences.ReadInt(CLuDynPreferences::kGroup, key, static_cast<int>(fallback))) &
           0x00ffffffU;
}

} // namespace

void CLuDynSystemVariables::updateSystemVariables(const CLuDocument* document)
{
    // Only the elevation belongs to the drawing; without one it falls back to 0.0 and the other
    // variables are still read.
    const CLuDatabase* database = document ? document->GetDatabase() : nullptr;
    elevation = database ? database->get(OdVar::ELEVATION) : 0.0;
    dynDiGrip = shortVariable(OdVar::DYNDIGRIP);
    dynDiVis = shortVariable(OdVar::DYNDIVIS);
    dynMode = shortVariable(OdVar::DYNMODE);
    dynPiCoords = shortVariable(OdVar::DYNPICOORDS);
    dynPiFormat = shortVariable(OdVar::DYNPIFORMAT);
    dynPiVis = shortVariable(OdVar::DYNPIVIS);
    dynPrompt = shortVariable(OdVar::DYNPROMPT);
    dynToolTips = shortVariable(OdVar::DYNTOOLTIPS);
    tempOverrides = shortVariable(OdVar::TEMPOVERRIDES);
    toolTipMerge = shortVariable(OdVar::TOOLTIPMERGE);
    valid = true;
}

void CLuDynPreferences::updatePreferences()
{
    const CLuPreferences& preferences = *GetLuSystemServices()->GetPreferences();
    // A pale box with black text and a grey frame; the temporary dimensions in grey.
    backgroundColor = packedColor(preferences, kBackgroundColor, 0x00f0f0f0);
    textColor = packedColor(preferences, kTextColor, 0x00000000);
    borderColor = packedColor(preferences, kBorderColor, 0x00808080);
    fontFamily = preferences.ReadString(kGroup, kFontFamily, QStringLiteral("Sans Serif"));
    fontSize = preferences.ReadInt(kGroup, kFontSize, 9);
    dimensionColor = packedColor(preferences, kDimensionColor, 0x00a0a0a0);

    const int step = preferences.ReadInt(kDisplayGroup, kFontSizeStep, 0);
    // The whole-number division comes first: the default 9 gains 9 / 6 = 1 a step, so step 2 gives
    // 11, and 12 at step 2 gives 16.
    fontSize += fontSize / 6 * step;
    valid = true;
}
