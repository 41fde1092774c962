#pragma once

#include "kernel/core/LuString.h"

/// The application settings that saving and opening drawings keep between runs.
namespace CLuFileSettings {

/// Bit 0 (value 1) offers the DAE format in Save As and Open.
constexpr int kFeatureDae = 1;
int GetFeatureFlags();
void SetFeatureFlags(int flags);

/// The row of the whole Save As format table (no exclusions, every type) that was chosen last; the newest ASCII DXF
/// while none was.
int GetSaveAsFormatIndex();
void SetSaveAsFormatIndex(int index);

/// The filter of the Open dialog that was chosen last, numbered as the fullest Open list numbers it; DXF while none
/// was.
int GetOpenFilterIndex();
void SetOpenFilterIndex(int index);

/// The folder that a drawing was last saved in; empty at first.
CLuString GetSaveFolder();
void SetSaveFolder(const CLuString& folder);

/// Where drawing templates are kept: at first the folder "Templates" of the user's application data.
CLuString GetTemplateFolder();
void SetTemplateFolder(const CLuString& folder);

} // namespace CLuFileSettings
