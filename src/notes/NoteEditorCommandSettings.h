#pragma once

class CLuDocument;
class CLuNoteEditorTracker;

/// What a document knows of the note being edited in place in it. A new record is all false and null.
struct NOTE_EDITOR_COMMAND_DATA {
    /// The running edit was started on a multiline attribute.
    bool isMultilineAttribute = false;
    bool isActive = false;
    /// Null while a dialog of the editor picks in the drawing, and when no edit runs.
    CLuNoteEditorTracker* tracker = nullptr;
};

/// Knows which note is being edited in place in each document. A document's record stays after its edit has ended,
/// with `isActive` clear.
class NOTE_EDITOR_COMMAND_SETTINGS_CLS {
public:
    /// Null while no edit is active, and for a document without a record.
    static CLuNoteEditorTracker* GetEditorTrackerObject(CLuDocument* document);
    /// Whether a note edit has the document's view: it is active, and no pick for one of its fields runs over it.
    static bool IsEditingInView(CLuDocument* document);
    /// The document's record, made all false and null when it has none.
    static NOTE_EDITOR_COMMAND_DATA initSettings(CLuDocument* document);
    static void saveSettings(const NOTE_EDITOR_COMMAND_DATA& data, CLuDocument* document);
};
