#pragma once

/// What a request to paste leaves out of the clipboard's formatting; it holds for that paste alone.
struct CLuNotePasteOptions {
    bool withoutFormat = false;
    bool withoutParagraphFormat = false;
};

/// What runs in a note editor beside the edit itself, and changes what the editor does with the text it is given.
/// Only the editor raises a mode, for as long as its work lasts and through a scoped object (`QScopedValueRollback`),
/// so that a failure lowers it again; the rest of the room asks.
struct CLuNoteEditModes {
    /// The contents are being read or written: no layout or list undo records meanwhile.
    bool reading = false;
    /// A paste runs: no per-glyph work and no new undo group, and the text is laid out once, at its end.
    bool pasting = false;
    /// Dragged text is being dropped.
    bool dropping = false;
    /// Undo or Redo replays the history: nothing is recorded.
    bool replaying = false;
    /// A glyph's contents come back; what the layout puts in meanwhile comes back too.
    bool reinserting = false;
    /// What the paste that runs leaves out, as its request said: without format, pasted text takes the default style
    /// and the entity's colour; without paragraph format, paragraph codes of pasted contents set nothing and each gives
    /// the caret's paragraph the default settings instead, its tab stops kept.
    CLuNotePasteOptions paste;
};
