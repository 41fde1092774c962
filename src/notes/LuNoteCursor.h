#pragma once

/// The caret and the selection of a note editor. Only this object changes them; the editor, its tracker, tool bars and
/// dialogs ask it where they stand and tell it where to go.
///
/// The caret stands in a line before a glyph (0 to the line's glyph count). Each editor has its own: stepping to the
/// next table cell or to another single-line text of a run places the caret of the editor stepped to, and an editor
/// that is read in starts from its top.
///
/// The selection runs from a start to an end that need not be in order. Cleared, it is 0, -1, -1, -1; a new editor
/// starts with -1 at all four ends.
class CLuNoteCursor {
public:
    int line() const { return m_caret.line; }
    int glyph() const { return m_caret.glyph; }
    void moveTo(int line, int glyph) { m_caret = {line, glyph}; }
    void setLine(int line) { m_caret.line = line; }
    void setGlyph(int glyph) { m_caret.glyph = glyph; }
    /// Moves the caret that many glyphs on in its line, back where negative.
    void stepGlyph(int by) { m_caret.glyph += by; }
    /// Moves the caret that many lines down, up where negative, before the same glyph index.
    void stepLine(int by) { m_caret.line += by; }

    int selStartGlyph() const { return m_start.glyph; }
    int selStartLine() const { return m_start.line; }
    int selEndGlyph() const { return m_end.glyph; }
    int selEndLine() const { return m_end.line; }
    /// Whether both ends are set and apart.
    bool hasSelection() const;
    void select(int startGlyph, int startLine, int endGlyph, int endLine);
    /// Selects from that glyph to the next one in a line: one glyph about to be replaced or removed.
    void selectGlyph(int line, int glyph) { select(glyph, line, glyph + 1, line); }
    void setSelectionStart(int glyph, int line) { m_start = {line, glyph}; }
    void setSelectionEnd(int glyph, int line) { m_end = {line, glyph}; }
    void clearSelection() { select(0, -1, -1, -1); }
    /// No end set, as a new editor and a new edit begin.
    void unsetSelection() { select(-1, -1, -1, -1); }
    /// Swaps the ends where the end comes before the start.
    void orderSelection();

private:
    struct Place {
        int line = 0;
        int glyph = 0;
    };

    Place m_caret;
    Place m_start;
    Place m_end;
};
