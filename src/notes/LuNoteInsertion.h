#pragma once

#include "notes/LuNoteGlyph.h"

#include <QString>

class OdGiTextStyle;

/// One glyph's worth of text for a note editor to put in at its caret, and where it comes from.
struct CLuNoteInsertion {
    /// Where the text comes from, which decides what the editor does with it besides putting it in.
    enum class Source {
        /// A key or a button: overwrites, takes capitals, is recognised and recorded for Undo.
        Typed,
        /// An input method's open composition: shown with dashes, and recorded only once it is committed.
        Composition,
        /// Part of a paste.
        Paste,
        /// Text dropped on the editor.
        Drop,
        /// A glyph's contents coming back (Undo, stacking, joined paragraphs): kept as they were.
        Reinsert,
        /// The text's own contents as the edit reads them in: neither typed nor recorded.
        Read,
    };

    QString text;
    int kind = CLuNoteGlyph::kCharacter;
    /// The style to take; the current one where null.
    const OdGiTextStyle* style = nullptr;
    Source source = Source::Typed;
    /// The break to the line under a dimension line.
    bool dimLineBreak = false;
    /// Entered by the user, so that a dimension's text applies its rules to it.
    bool interactive = true;
    /// The size of a stack in percent; 0 takes the drawing's.
    double stackPercent = 0;
};
