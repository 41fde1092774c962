#include "notes/ILuNoteEditorHost.h"
#include "notes/ILuNoteToolbar.h"
#include "notes/LuNoteEditor.h"

#include <QScopedValueRollback>

// A list that the user starts by typing its first label and Tab: "1." numbers, "a." and "A." letter, "*." bullets.

namespace {

/// A new list's first tab stop stands this many text heights in.
constexpr double kListTabInHeights = 3.0;

/// The list that a typed label starts, and the counter that its first item shows.
struct TypedList {
    int type = CLuNoteLine::kNoList;
    QString counter;
    /// The glyphs of the label, from the paragraph's start.
    int glyphs = 0;
};

std::optional<TypedList> typedListOf(const CLuNoteLine& line, int caret)
{
    QString text;
    for (const CLuNoteGlyphPtr& glyph : std::as_const(line.m_glyphs)) {
        if (glyph->m_isLineBreak)
            break;
        text += glyph->m_text;
    }
    if (caret == 2 && text == "*.")
        return TypedList{CLuNoteLine::kBulleted, {}, 2};
    if (caret < 2 || caret > text.size() || text[caret - 1] != '.')
        return std::nullopt;
    const QString label = text.left(caret - 1);
    const auto all = [&label](auto test) { return std::all_of(label.begin(), label.end(), test); };
    if (all([](QChar each) { return each >= '0' && each <= '9'; }))
        return TypedList{CLuNoteLine::kNumbered, label, caret};
    if (label.size() == 1 && label[0].isLetter())
        return TypedList{label[0].isLower() ? CLuNoteLine::kLowerLetters : CLuNoteLine::kUpperLetters, label, caret};
    return std::nullopt;
}

} // namespace

bool CLuNoteEditor::takeTypedListLabel(int lineIndex, int glyphs)
{
    // The records on top must be the typing of exactly these glyphs, last typed first.
    const int count = static_cast<int>(m_undoStack.size());
    if (count < glyphs)
        return false;
    const CLuNoteLine& line = *m_lines[lineIndex];
    for (int index = 0; index < glyphs; ++index) {
        const MainMTextStruct& record = m_undoStack[count - 1 - index];
        const int glyph = glyphs - 1 - index;
        if (record.type != MainMTextStruct::kInsertGlyph || record.inserted.line != lineIndex ||
            record.inserted.index != glyph || !record.inserted.glyph ||
            record.inserted.glyph->m_text != line.m_glyphs[glyph]->m_text)
            return false;
    }
    m_undoStack.resize(count - glyphs);
    return true;
}

bool CLuNoteEditor::makeTypedList()
{
    CLuNoteLine* line = lineAt(m_cursor.line());
    const int lineIndex = std::clamp(m_cursor.line(), 0, lineCount() - 1);
    if (!line || line->isWrappedLine(lineIndex) || line->m_listType != CLuNoteLine::kNoList || hasSelection())
        return false;
    const std::optional<TypedList> list = typedListOf(*line, m_cursor.glyph());
    if (!list)
        return false;

    // Undo takes the list away; the label that made it is not typed text to give back. When other changes lie on
    // top of its typing, the label goes as any deletion does.
    SetSel(0, lineIndex, list->glyphs, lineIndex);
    if (takeTypedListLabel(lineIndex, list->glyphs)) {
        const QScopedValueRollback silent(m_suppressUndo, true);
        deleteSelection(false, false, false);
    } else {
        deleteSelection(false, false, false);
    }
    setList(list->type, true);
    line = lineAt(lineIndex);
    if (list->type != CLuNoteLine::kBulleted)
        line->setBulletInc(line->bulletValDecrement(list->counter));
    line->m_isHavingExplicitBullet = true;
    line->m_ownCounter = true;
    regenerateEditor();
    setMarkerPosition(lineIndex, 1, true, false, false);
    setMarkerPosition(lineIndex, 1, true, false, false);
    if (m_mode == kMText && m_tracker && m_tracker->toolbar())
        m_tracker->toolbar()->refreshBulletMenu();

    const bool counted = list->type != CLuNoteLine::kBulleted;
    if (!counted)
        IncrementUndoGroupNum();
    if (line->m_tabs.empty()) {
        const CLuTabulationArray before = line->m_tabs;
        CLuTabulationArray tabs;
        tabs.append({kListTabInHeights * m_textHeight, CLuTabulation::kLeft});
        line->m_tabs = tabs;
        if (counted)
            createParagraphLineTabsUndoRecord(tabs, before, lineIndex, lineIndex);
    }
    if (counted)
        IncrementUndoGroupNum();
    recalculateLines();
    return true;
}
