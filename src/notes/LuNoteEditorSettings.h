#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/values/OdCmColor.h"

/// The note editor's settings, as the editor and its tracker hand them to each other. The tracker keeps each field in
/// the preferences under "editor_data/" and the key named beside it.
struct _editorSettings {
    bool noteToolbar = true;              ///< "note_toolbar"
    bool simpleNoteToolbar = false;       ///< "simplenote_toolbar"
    bool ruler = true;                    ///< "ruler"
    bool wysiwyg = true;                  ///< "wysiwyg"
    bool opaqueBackground = false;        ///< "opaque_background"
    bool autoCaps = false;                ///< "autocaps"
    bool spellCheck = true;               ///< "spellcheck"
    double maskOffset = 1.5;              ///< "bkgmask_offset"
    OdCmColor selectionColor{0, 121, 57}; ///< "selection_color", as red + 256 green + 65536 blue
    CLuString heightHistory;              ///< "height_cmb_history"
    int spellOption = 8;                  ///< "spell_option"

    bool operator==(const _editorSettings&) const = default;
};
