/*
 * Puts paragraphs into a list and gives the whole text a new text style. Both jobs unwrap the text
 * before they pick lines, so that a line index stands for the same text until the layout is made
 * again. A list change writes its undo records while the lines still have their old list type,
 * then changes the lines and regenerates the editor. A style change selects all the text for a
 * moment, redraws it in the new style and puts the caret back.
 */
#include "notes/LuNoteEditor.h"
#include "notes/LuNoteEditorAxes.h"
#include "sdk/text/OdFont.h"

#include <vector>

namespace {

bool endsWithBreak(const CLuNoteLine& line)
{
    return line.glyphCount() > 0 && line.glyphAt(line.glyphCount() - 1)->m_isLineBreak;
}

} // namespace

void CLuNoteEditor::setList(int listKind, bool automatic)
{
    if (m_mode == kSingleLineText || m_lines.empty())
        return;
    if (!hasSelection()) {
        if (m_modes.reading) {
            lineAt(m_cursor.line())->setList(listKind, false);
            return;
        }
        markNewUndoRecord();
        UnwrapLine(false);
        int first = std::clamp(m_cursor.line(), 0, lineCount() - 1);
        // Climbs from the caret to the row that starts its paragraph. With the caret on row 4, row
        // 3 without a break and row 2 ending in one, first becomes 3. Empty rows are passed over
        // without becoming first.
        for (int above = first - 1; above >= 0; --above) {
            const CLuNoteLine& line = *m_lines[above];
            if (line.glyphCount() == 0)
                continue;
            if (endsWithBreak(line))
                break;
            first = above;
        }
        createBulletsUndoRecord(listKind, first, first, 0, automatic, -1, -1, -1, -1);
        m_lines[first]->setList(listKind, false);
        regenerateEditor();
        return;
    }

    orderSelection();
    if (!m_modes.reading) {
        markNewUndoRecord();
        UnwrapLine(false);
        orderSelection();
    }
    const int firstLine = m_cursor.selStartLine();
    const int lastLine = std::min(m_cursor.selEndLine(), lineCount() - 1);
    // An empty paragraph is not listed, and the count runs on across it; nor is a line that goes on a paragraph.
    std::vector<int> listed;
    for (int index = firstLine; index <= lastLine; ++index) {
        const CLuNoteLine& line = *m_lines[index];
        const bool emptyParagraph = line.glyphCount() == 1 && line.glyphAt(0)->m_isLineBreak;
        const bool continuation = index > firstLine && !endsWithBreak(*m_lines[index - 1]);
        if (line.glyphCount() > 0 && !emptyParagraph && !continuation)
            listed.push_back(index);
    }
    // Only the lines that take the list are recorded, so that Redo lists no more than this did. The last record
    // gives the selection back.
    if (!m_modes.reading) {
        for (const int index : listed) {
            const bool last = index == listed.back();
            // The record reads m_listType as the old type, so this loop has to finish before the
            // next one calls setList().
            createBulletsUndoRecord(listKind, index, lastLine, m_lines[index]->m_listType, automatic,
                                    last ? m_cursor.selStartLine() : -1, last ? m_cursor.selEndLine() : -1,
                                    last ? m_cursor.selStartGlyph() : -1, last ? m_cursor.selEndGlyph() : -1);
        }
    }
    const CLuNoteLine* previousListed = nullptr;
    for (const int index : listed) {
        CLuNoteLine& line = *m_lines[index];
        line.setList(listKind, false);
        if (previousListed)
            line.setBulletInc(previousListed->bulletInc());
        previousListed = &line;
    }
    regenerateEditor();
}

void CLuNoteEditor::updateStyleName(OdGiTextStyle style)
{
    if (m_lines.empty())
        return;
    const bool wasVertical = getVerticalSupport();
    const OdFont* font = style.getFont();
    const bool vertical = style.isVertical() && font && font->supportsVerticalMode();
    for (OdGiTextStyle& entry : m_styles)
        entry = style;

    UnwrapLine(false);
    // The caret is read after unwrapping and set again after the second UnwrapLine(), so both
    // indices count in unwrapped text. SetSel() and clearSelection() would otherwise lose it.
    const int caretLine = m_cursor.line();
    const int caretGlyph = m_cursor.glyph();
    const int last = lineCount() - 1;
    SetSel(0, 0, m_lines[last]->glyphCount(), last);
    setInternalSelection(true);
    drawLines(kTextStyle);
    clearSelection();
    setInternalSelection(false);
    regenerateEditor();
    UnwrapLine(false);
    setMarkerPosition(std::min(caretLine, lineCount() - 1), caretGlyph, true, false, false);
    recalculateLines();

    // Only a change of direction needs the editor built anew; the normal and the vertical flag are
    // set first, so that createEditor() runs with them in place.
    if (vertical != wasVertical && m_entity) {
        const CLuPlaneAxes plane = workingPlaneOf(m_database);
        setNormal(plane.x.crossProduct(plane.y), plane.x, plane.y);
        setVerticalSupport(vertical);
        createEditor(m_entity, &style);
        updateWYSIWYG(false);
        recalculateLines();
    }
}
