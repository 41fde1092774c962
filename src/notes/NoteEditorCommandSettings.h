#pragma once

class CLuDocument;
class CLuNoteEditorTracker;

/// Knows which note is being edited in place in each document.
class NOTE_EDITOR_COMMAND_SETTINGS_CLS {
public:
    /// Null while none is, and for no document.
    static CLuNoteEditorTracker* GetEditorTrackerObject(CLuDocument* document);
    /// An editor announces itself here, and null when it closes.
    static void SetEditorTrackerObject(CLuDocument* document, CLuNoteEditorTracker* tracker);
};
