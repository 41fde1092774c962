/*
 * Keeps the caret and the selection ends in m_cursor within the lines of m_lines. Selection ends
 * may lie in either order, as the user can select backwards, so they are sorted before they are
 * compared with the text. Caret moves are clamped instead of refused.
 */
#include "notes/ILuNoteEditorHost.h"
#include "notes/LuNoteEditor.h"

CLuNoteEditor::SelectionRange CLuNoteEditor::selectionInOrder() const
{
    SelectionRange range{m_cursor.selStartGlyph(), m_cursor.selStartLine(), m_cursor.selEndGlyph(),
                         m_cursor.selEndLine()};
    if (range.startLine > range.endLine || (range.startLine == range.endLine && range.endGlyph < range.startGlyph)) {
        std::swap(range.startLine, range.endLine);
        std::swap(range.startGlyph, range.endGlyph);
    }
    return range;
}

namespace {

/// The last place the caret may take on a line: before its closing break, as setMarkerPosition places it, since
/// after the break is the start of the next line.
int lastCaretGlyph(const CLuNoteLine& line)
{
    // Five glyphs ending in a break give 4, five without one give 5, and an empty line gives 0.
    const int count = line.glyphCount();
    return count > 0 && line.m_glyphs[count - 1]->m_isLineBreak ? count - 1 : count;
}

} // namespace

// Not a pure test: it first orders the selection. An end equal to the glyph count is valid, since
// it lies just after the last glyph.
bool CLuNoteEditor::isValidSelection()
{
    orderSelection();
    const CLuNoteLine* start = m_cursor.selStartLine() >= 0 && m_cursor.selStartLine() < lineCount()
                                   ? m_lines[m_cursor.selStartLine()]
                                   : nullptr;
    const CLuNoteLine* end =
        m_cursor.selEndLine() >= 0 && m_cursor.selEndLine() < lineCount() ? m_lines[m_cursor.selEndLine()] : nullptr;
    return start && end && m_cursor.selStartGlyph() <= start->glyphCount() &&
           m_cursor.selEndGlyph() <= end->glyphCount();
}

void CLuNoteEditor::anchorShiftAtCaret()
{
    // A negative anchor means that none is set, and it stays unset.
    if (m_shiftAnchorLine < 0 || m_shiftAnchorGlyph < 0)
        return;
    m_shiftAnchorLine = m_cursor.line();
    m_shiftAnchorGlyph = m_cursor.glyph();
}

void CLuNoteEditor::moveCaretWithinLines(int line, int glyph)
{
    // The line is clamped first because the glyph's limit depends on it; without lines both become
    // 0.
    m_cursor.setLine(std::clamp(line, 0, std::max(lineCount() - 1, 0)));
    const CLuNoteLine* caretLine = lineAt(m_cursor.line());
    m_cursor.setGlyph(std::clamp(glyph, 0, caretLine ? lastCaretGlyph(*caretLine) : 0));
}

void CLuNoteEditor::selectAll()
{
    if (m_lines.empty())
        return;
    m_cursor.select(0, 0, m_lines.last()->glyphCount(), lineCount() - 1);
    // A last line that holds only its list prefix keeps the caret where it is.
    const CLuNoteLine& last = *m_lines.last();
    if (last.glyphCount() == 1 && last.m_listType != CLuNoteLine::kNoList)
        return;

    const CLuNoteLayoutSwitches::Paused selecting(m_layout, CLuNoteLayoutSwitches::AfterPause::AsItWas);
    SetSel(m_cursor.selStartGlyph(), m_cursor.selStartLine(), m_cursor.selEndGlyph(), m_cursor.selEndLine());
    if (m_tracker && m_styles.size() > 1) {
        m_tracker->updateColor(m_currentColor);
        m_tracker->updateControl(getCurrentOdGiTextStyle());
    }
    markNewUndoRecord();
}

void CLuNoteEditor::resetPreviousMarkerPos()
{
    for (const CLuNoteLinePtr& line : m_lines)
        line->m_previousMarkerPos = -1;
}

bool CLuNoteEditor::checkKeyboardLayout() const
{
    return m_tracker && m_tracker->isHebrewSupportEnabled();
}
