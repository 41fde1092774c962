#include "notes/LuNoteEditor.h"

namespace {

bool isCaseChange(int code)
{
    return code == CLuNoteEditor::kUpperCase || code == CLuNoteEditor::kLowerCase;
}

} // namespace

MainMTextStruct CLuNoteEditor::newRecord(int type, bool keepsCaret) const
{
    MainMTextStruct record;
    record.type = type;
    record.group = m_undoGroup;
    record.oldStackAlignment = record.newStackAlignment = m_stackAlignment;
    if (keepsCaret) {
        record.positionLine = g_iIndexOfLine;
        record.positionGlyph = g_iIndexOfMarker;
    }
    return record;
}

void CLuNoteEditor::pushRecord(MainMTextStruct record)
{
    m_redoStack.clear();
    m_undoStack.push_back(std::move(record));
}

CLuNoteGlyphPtr CLuNoteEditor::snapshot(const CLuNoteGlyph& glyph) const
{
    CLuNoteGlyphPtr copy = glyph.copy();
    copy->m_normal = m_normal;
    m_TmpGlyphs.append(copy);
    return copy;
}

void CLuNoteEditor::createUndoRecord(int code, CLuNoteGlyph* glyph, OdGiTextStyle previousStyle,
                                     OdCmColor previousColor, int lineIndex, int glyphIndex, CLuString previousText)
{
    if (m_undoRedoRunning || !glyph || glyph->m_dashedUnderline)
        return;
    MainMTextStruct record = newRecord(MainMTextStruct::kGlyphProperties, true);
    CLuNoteGlyphPtr before = snapshot(*glyph);
    before->m_textStyle = previousStyle;
    before->m_color = previousColor;
    before->m_underline = previousStyle.isUnderlined();
    before->m_overline = previousStyle.isOverlined();
    before->m_strikeThrough = previousStyle.isStriked();
    if (isCaseChange(code))
        before->m_text = previousText;
    record.property = {before, snapshot(*glyph), lineIndex, glyphIndex};
    pushRecord(std::move(record));
}

void CLuNoteEditor::createLineUndoRecord(int, CLuNoteGlyph* glyph, OdGiTextStyle previousStyle, OdCmColor previousColor,
                                         int lineIndex, int glyphIndex, double previousAlignment, double previousIndent,
                                         double previousLeft, double previousRight, CLuNoteLine* line,
                                         CLuTabulationArray previousTabs, CLuTabulationArray newTabs)
{
    if (m_undoRedoRunning || !glyph || glyph->m_dashedUnderline || !line)
        return;
    MainMTextStruct record = newRecord(MainMTextStruct::kGlyphAndParagraph, true);
    CLuNoteGlyphPtr before = snapshot(*glyph);
    before->m_textStyle = previousStyle;
    before->m_color = previousColor;
    before->m_underline = previousStyle.isUnderlined();
    before->m_overline = previousStyle.isOverlined();
    before->m_strikeThrough = previousStyle.isStriked();

    MainMTextStruct::ModifyLineAndGlyphStruct& change = record.lineAndGlyph;
    change.before = before;
    change.after = snapshot(*glyph);
    change.line = lineIndex;
    change.index = glyphIndex;
    change.oldIndent = previousIndent;
    change.newIndent = line->getIndent();
    change.oldLeft = previousLeft;
    change.newLeft = line->getLeft();
    change.oldRight = previousRight;
    change.newRight = line->getRight();
    change.oldTabs = previousTabs;
    change.newTabs = newTabs;
    change.oldAlignment = static_cast<int>(previousAlignment);
    change.newAlignment = line->lineParaAlignment();
    change.paragraphLine = lineIndex;
    pushRecord(std::move(record));
}

void CLuNoteEditor::createParagraphLineSpacingUndoRecord(LineSpacing newType, LineSpacing previousType, int firstLine,
                                                         int lastLine, double newValue, double previousValue)
{
    if (m_undoRedoRunning)
        return;
    MainMTextStruct record = newRecord(MainMTextStruct::kLineSpacing, false);
    record.spacing = {firstLine, lastLine, previousType, newType, previousValue, newValue};
    pushRecord(std::move(record));
}

void CLuNoteEditor::createParagraphLineTabsUndoRecord(CLuTabulationArray newTabs, CLuTabulationArray previousTabs,
                                                      int firstLine, int lastLine)
{
    MainMTextStruct record = newRecord(MainMTextStruct::kTabStops, false);
    const bool selected = hasSelection();
    record.tabs = {previousTabs, newTabs, selected ? firstLine : g_iIndexOfLine, selected ? lastLine : g_iIndexOfLine};
    pushRecord(std::move(record));
}

void CLuNoteEditor::setLineTab(const CLuTabulationArray& tabs, bool layOut)
{
    const LayoutBatch batch(*this);
    if (layOut)
        UnwrapLine(false);
    createParagraphLineTabsUndoRecord(tabs, m_oldTabs, m_selStartLine, m_selEndLine);

    // Only the caret's paragraph, or the selected ones, take the stops; the other paragraphs keep their own.
    int first = g_iIndexOfLine;
    int last = g_iIndexOfLine;
    if (hasSelection()) {
        first = std::min(m_selStartLine, m_selEndLine);
        last = std::max(m_selStartLine, m_selEndLine);
    }
    for (int index = std::max(first, 0); index <= last && index < lineCount(); ++index)
        m_lines[index]->setTabPositions(tabs);
    m_dirty = true;

    if (layOut) {
        recalculateLines();
        regenerateEditor();
    }
}
