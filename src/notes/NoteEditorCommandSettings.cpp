#include "notes/NoteEditorCommandSettings.h"

#include <map>

namespace {

std::map<CLuDocument*, CLuNoteEditorTracker*> g_editors;

} // namespace

CLuNoteEditorTracker* NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(CLuDocument* document)
{
    const auto found = g_editors.find(document);
    return found == g_editors.end() ? nullptr : found->second;
}

void NOTE_EDITOR_COMMAND_SETTINGS_CLS::SetEditorTrackerObject(CLuDocument* document, CLuNoteEditorTracker* tracker)
{
    if (tracker)
        g_editors[document] = tracker;
    else
        g_editors.erase(document);
}
