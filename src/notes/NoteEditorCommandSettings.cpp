#include "notes/NoteEditorCommandSettings.h"

#include "notes/LuNoteEditorTracker.h"

#include <map>

namespace {

std::map<CLuDocument*, NOTE_EDITOR_COMMAND_DATA> g_records;

} // namespace

CLuNoteEditorTracker* NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(CLuDocument* document)
{
    const auto found = g_records.find(document);
    return found == g_records.end() || !found->second.isActive ? nullptr : found->second.tracker;
}

bool NOTE_EDITOR_COMMAND_SETTINGS_CLS::IsEditingInView(CLuDocument* document)
{
    const CLuNoteEditorTracker* tracker = GetEditorTrackerObject(document);
    return tracker && !tracker->isFieldMode();
}

NOTE_EDITOR_COMMAND_DATA NOTE_EDITOR_COMMAND_SETTINGS_CLS::initSettings(CLuDocument* document)
{
    return g_records[document];
}

void NOTE_EDITOR_COMMAND_SETTINGS_CLS::saveSettings(const NOTE_EDITOR_COMMAND_DATA& data, CLuDocument* document)
{
    g_records[document] = data;
}
