#pragma once

#include "notes/LuNoteEditor.h"

/// Registers the note editor's classes once for the whole run: every note benchmark calls it, in whatever order
/// they are run, and none unregisters them.
inline void registerNoteClasses()
{
    static const bool registered = [] {
        CLuNoteEditor::createRxInit();
        CLuNoteEditor::rxInit();
        return true;
    }();
    (void)registered;
}
