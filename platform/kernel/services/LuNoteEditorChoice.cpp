/*
 * Asks the application settings for the kOldNoteEditor feature at each call.
 */
#include "kernel/services/LuNoteEditorChoice.h"

#include "kernel/services/LuApplicationSettings.h"

bool CLuUtils::isOldNoteEditor()
{
    return GetLuApplicationSettings()->HasFeature(CLuApplicationSettings::kOldNoteEditor);
}
