/*
 * Tests, sets and orders the two ends of a note's selection, each a line with a glyph index.
 */
#include "notes/LuNoteCursor.h"

#include <utility>

bool CLuNoteCursor::hasSelection() const
{
    if (m_start.glyph < 0 || m_end.glyph < 0 || m_start.line < 0 || m_end.line < 0)
        return false;
    return m_start.glyph != m_end.glyph || m_start.line != m_end.line;
}

void CLuNoteCursor::select(int startGlyph, int startLine, int endGlyph, int endLine)
{
    // A place holds its line first, so each pair of arguments swaps here.
    m_start = {startLine, startGlyph};
    m_end = {endLine, endGlyph};
}

void CLuNoteCursor::orderSelection()
{
    if (m_start.line > m_end.line || (m_start.line == m_end.line && m_end.glyph < m_start.glyph))
        std::swap(m_start, m_end);
}
