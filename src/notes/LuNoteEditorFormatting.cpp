/*
 * Applies character and paragraph formatting to the selected glyphs of the note editor, and keeps
 * the typing style in m_styles[1] in step. Both drawLines() overloads hand a per-line callback to
 * applyToSelection(), which unwraps the lines, walks the selection and lays the lines out again at
 * the end. updateSimpleNote() and applyCharset() change the typing style first and then push it
 * through drawLines(); updateSimpleNote() selects the whole text for this and restores caret and
 * selection afterwards.
 */
#include "notes/LuNoteEditor.h"

void CLuNoteEditor::applyToSelection(const std::function<void(CLuNoteLine&, int, int, int)>& apply, bool newGroup,
                                     std::optional<double> lineTextSize)
{
    UnwrapLine(false);
    if (hasSelection()) {
        if (newGroup)
            markNewUndoRecord();
        UnwrapLine(false);
        orderSelection();
        const int first = m_cursor.selStartLine();
        const int last = std::min(m_cursor.selEndLine(), lineCount() - 1);
        for (int index = first; index <= last; ++index) {
            CLuNoteLine& line = *m_lines[index];
            if (m_mode == kSingleLineText && lineTextSize)
                line.setLineSpaceDistance(index, *lineTextSize, 0.0, 1.0);
            if (line.glyphCount() == 0)
                break;
            const int from = index == first ? m_cursor.selStartGlyph() : 0;
            const int to = index == last ? m_cursor.selEndGlyph() : line.glyphCount();
            apply(line, index, from, to);
        }
    }
    recalculateLines();
}

void CLuNoteEditor::drawLines(OdGiTextStyle style, int code)
{
    applyToSelection(
        [&](CLuNoteLine& line, int index, int from, int to) { line.drawGlyphs(index, from, to, style, code); }, true,
        style.textSize());
    m_wholeNoteHeight.reset();
}

void CLuNoteEditor::drawLines(int code)
{
    // Removing paragraph formatting opens its group itself, before it resets the lists and the spacing.
    const bool newGroup = code != kRemoveParagraphFormatting && code != kRemoveAllFormatting;
    applyToSelection([code](CLuNoteLine& line, int index, int from, int to) { line.drawGlyphs(index, from, to, code); },
                     newGroup, std::nullopt);
}

void CLuNoteEditor::updateSimpleNote(OdGiTextStyle style, int code)
{
    if (m_styles.size() < 2 || m_lines.empty())
        return;
    m_styles[1] = style;
    // Caret and selection are saved as line and glyph numbers before SetSel() below replaces the
    // selection with the whole text, and are put back after regenerateEditor().
    const int caretLine = m_cursor.line();
    const int caretGlyph = m_cursor.glyph();
    const bool wholeText = isSelectAll();
    int startGlyph = 0;
    int startLine = 0;
    int endGlyph = 0;
    int endLine = 0;
    GetSel(startGlyph, startLine, endGlyph, endLine);

    const int last = lineCount() - 1;
    SetSel(0, 0, m_lines[last]->glyphCount(), last);
    if (!wholeText)
        setInternalSelection(true);
    drawLines(style, code);

    clearSelection();
    update();
    setInternalSelection(false);
    regenerateEditor();
    setMarkerPosition(caretLine, caretGlyph, true, false, false);
    SetSel(startGlyph, startLine, endGlyph, endLine);
}

int CLuNoteEditor::updateCharset() const
{
    if (m_styles.size() < 2)
        return 0;
    const OdGiTextStyle& typing = m_styles[1];
    return typing.ttfDescriptor().charSet();
}

void CLuNoteEditor::applyCharset(int charset)
{
    if (m_styles.size() < 2)
        return;
    OdGiTextStyle style = m_styles[1];
    const OdTtfDescriptor& font = style.ttfDescriptor();
    // The descriptor keeps one byte of it, for shape and outline fonts alike.
    OdTtfDescriptor changed(font.typeface(), font.isBold(), font.isItalic(), charset & 0xFF, font.pitchAndFamily());
    changed.setFileName(font.fileName());
    style.setTtfDescriptor(changed);

    UnwrapLine(false);
    // applyToSelection() opens an undo group only when something is selected, so without a
    // selection the change of typing style is recorded here, before m_styles[1] is overwritten.
    if (!hasSelection()) {
        markNewUndoRecord();
        UnwrapLine(false);
        createPropertyUndoRecord(style, m_currentColor);
    }
    recalculateLines();
    m_styles[1] = style;
    drawLines(style, kCharset);
    setDirty(true);
}
