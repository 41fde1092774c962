/*
 * Applies paragraph settings (alignment, indents, margins, tab stops, spacing) to the caret's
 * paragraph or to those the selection touches, and joins, selects and rotates text. Most changes
 * take the same path: unwrap the text, order the selection, get the range from targetParagraphs(),
 * change each line and mark its layout stale, then wrap and regenerate. Where a change is recorded
 * here for Undo, the old value is read before the line is altered. Unwrapping has to come before
 * the range is taken, because line indices shift with the wrapping.
 */
#include "notes/LuNoteEditor.h"

#include <QScopedValueRollback>

#include <numbers>

namespace {

constexpr double kSamePosition = 1e-10;

// An empty row gives false here, so selectLine() tests glyphCount() as well.
bool endsParagraph(const CLuNoteLine& line)
{
    return line.glyphCount() > 0 && line.m_glyphs[line.glyphCount() - 1]->m_isLineBreak;
}

/// A change of spacing or of an indent is a step of its own: made right after typing, it would otherwise join the
/// typed glyphs' group, and one Undo would take back the text with it.
void closeTypingGroup(CLuNoteEditor& editor)
{
    // A replay must not open new groups, and the test for an empty stack keeps back() valid.
    if (editor.m_modes.replaying || editor.m_undoStack.empty())
        return;
    const MainMTextStruct& top = editor.m_undoStack.back();
    const bool glyphs = top.type == MainMTextStruct::kInsertGlyph || top.type == MainMTextStruct::kDeleteGlyph ||
                        top.type == MainMTextStruct::kDeleteGlyphForward;
    if (glyphs && top.group == editor.m_undoGroup)
        editor.markNewUndoRecord();
}

} // namespace

// The paragraphs a setting applies to

void CLuNoteEditor::orderSelection()
{
    m_cursor.orderSelection();
}

// The range is inclusive and in rising order, even when the selection was made backwards. Without
// lines it is {0, -1}, so that a loop from first to last runs no times; with lines both ends are
// clamped and can index m_lines directly.
std::pair<int, int> CLuNoteEditor::targetParagraphs() const
{
    if (m_lines.empty())
        return {0, -1};
    const int last = lineCount() - 1;
    if (!hasSelection()) {
        const int caret = std::clamp(m_cursor.line(), 0, last);
        return {caret, caret};
    }
    return {std::clamp(std::min(m_cursor.selStartLine(), m_cursor.selEndLine()), 0, last),
            std::clamp(std::max(m_cursor.selStartLine(), m_cursor.selEndLine()), 0, last)};
}

// A line keeps its indent and margins in text heights, and these values are lengths: with a text
// height of 2.5, an indent of 4 comes out as 10. The index must be valid, as it is not checked
// here.
CLuNoteEditor::ParagraphValues CLuNoteEditor::paragraphValues(int lineIndex) const
{
    const CLuNoteLine& line = *m_lines[lineIndex];
    return {line.getIndent() * m_textHeight, line.getLeft() * m_textHeight, line.getRight() * m_textHeight,
            line.tabPositions()};
}

// Takes down the values a drag is about to change live, by line index. setLineMargin() reads them
// as the old values of its record and then empties the map.
void CLuNoteEditor::rememberParagraphsBeforeDrag()
{
    m_paragraphsBeforeDrag.clear();
    const auto [first, last] = targetParagraphs();
    for (int index = first; index <= last; ++index)
        m_paragraphsBeforeDrag[index] = paragraphValues(index);
}

// A full snapshot of one paragraph, to be compared by recordParagraphChange() or put back by
// applyParagraphFormat(). The lengths are scaled by m_textHeight as in paragraphValues(); an index
// without a line gives a default format.
CLuNoteEditor::ParagraphFormat CLuNoteEditor::paragraphFormat(int lineIndex) const
{
    const CLuNoteLine* line = lineAt(lineIndex);
    if (!line)
        return {};
    return {line->lineParaAlignment(),
            line->getIndent() * m_textHeight,
            line->getLeft() * m_textHeight,
            line->getRight() * m_textHeight,
            line->lineSpacingType(),
            line->lineSpacingFactor(),
            line->spaceBefore(),
            line->spaceAfter(),
            line->tabPositions(),
            line->m_listType};
}

void CLuNoteEditor::applyParagraphFormat(int lineIndex, const ParagraphFormat& format)
{
    CLuNoteLine* line = lineAt(lineIndex);
    if (!line)
        return;
    line->setLineParaAlignment(format.alignment);
    // The margins were the paragraph's own: set one after the other, each setter's limit would measure against the
    // others' values of before, and a note without a width would get a negative right margin.
    line->setIndentsAsRead(format.indent, format.left, format.right);
    line->setLineSpacing(format.spacing, format.factor);
    line->m_lineSpacingValue = format.factor;
    // One flag serves both distances: with 0 before and 3 after, both setters get true, and only
    // when both are practically zero do they get false.
    const bool spaced = std::abs(format.spaceBefore) > 1e-10 || std::abs(format.spaceAfter) > 1e-10;
    line->setSpaceBefore(spaced, format.spaceBefore);
    line->setSpaceAfter(spaced, format.spaceAfter);
    line->setTabPositions(format.tabs);
    // A list item joined to the paragraph before it comes back as an item, with its prefix at once, so that the
    // records after this one find the glyphs where they were.
    if (format.listType && *format.listType != line->m_listType) {
        // An absent list type leaves the list alone, and an equal one skips the rebuilding of the
        // glyphs.
        line->setList(*format.listType, false);
        line->regenerateText(std::clamp(lineIndex, 0, lineCount() - 1));
    }
    line->invalidateLayout();
}

// Call it after the paragraph has been changed, with the format taken before. It compares the two
// and writes a record for each setting that differs, so an unchanged paragraph leaves nothing on
// the undo stack. Replaying and reading record nothing.
void CLuNoteEditor::recordParagraphChange(int lineIndex, const ParagraphFormat& before)
{
    if (m_modes.replaying || m_modes.reading || lineIndex < 0 || lineIndex >= lineCount())
        return;
    const ParagraphFormat after = paragraphFormat(lineIndex);
    const auto record = [&](int type, const auto& fill) {
        MainMTextStruct change = newRecord(type, false);
        fill(change);
        pushRecord(std::move(change));
    };
    if (after.alignment != before.alignment) {
        record(MainMTextStruct::kParagraphAlignment, [&](MainMTextStruct& change) {
            change.paragraphAlignment = {before.alignment, after.alignment, lineIndex, lineIndex};
        });
    }
    // The compared values are products with m_textHeight, so a difference up to 1e-10 counts as
    // rounding and not as a change. A record fills only the old and new pair that belongs to its
    // type.
    const auto margin = [&](int type, double previous, double now) {
        if (std::abs(previous - now) <= 1e-10)
            return;
        record(type, [&](MainMTextStruct& change) {
            MainMTextStruct::Indents& indents = change.indents;
            indents.firstLine = indents.lastLine = lineIndex;
            if (type == MainMTextStruct::kIndent)
                std::tie(indents.oldIndent, indents.newIndent) = std::pair(previous, now);
            else if (type == MainMTextStruct::kLeftMargin)
                std::tie(indents.oldLeft, indents.newLeft) = std::pair(previous, now);
            else
                std::tie(indents.oldRight, indents.newRight) = std::pair(previous, now);
        });
    };
    margin(MainMTextStruct::kIndent, before.indent, after.indent);
    margin(MainMTextStruct::kLeftMargin, before.left, after.left);
    margin(MainMTextStruct::kRightMargin, before.right, after.right);
    if (after.spacing != before.spacing || after.factor != before.factor)
        createParagraphLineSpacingUndoRecord(after.spacing, before.spacing, lineIndex, lineIndex, after.factor,
                                             before.factor);
    if (after.spaceBefore != before.spaceBefore || after.spaceAfter != before.spaceAfter)
        createParagraphLineSpacingBeforeAfterUndoRecord(after.spaceBefore, before.spaceBefore, after.spaceAfter,
                                                        before.spaceAfter, lineIndex, lineIndex);
}

// Alignment, indents and margins, with their undo records

void CLuNoteEditor::setLineParaAlignment(int alignment, bool layOut, int)
{
    if (layOut)
        UnwrapLine(false);
    // The records below go straight onto m_undoStack, so the redo steps, which no longer fit the
    // text, are dropped here.
    if (!m_modes.replaying)
        m_redoStack.clear();
    // The group number moves once, ahead of the loop: three selected paragraphs give three records
    // but only one step of the number.
    ++m_undoGroup;
    orderSelection();
    // Each paragraph keeps the alignment it had, so that Undo gives every one of them back its own.
    const auto [first, last] = targetParagraphs();
    for (int index = first; index <= last; ++index) {
        CLuNoteLine& line = *m_lines[index];
        if (!m_modes.replaying) {
            MainMTextStruct record = newRecord(MainMTextStruct::kParagraphAlignment, false);
            record.paragraphAlignment = {line.lineParaAlignment(), alignment, index, index};
            m_undoStack.push_back(std::move(record));
        }
        line.setLineParaAlignment(alignment);
        line.invalidateLayout();
    }
    if (layOut) {
        recalculateLines();
        regenerateEditor();
    }
}

// Shared by the three margin setters below; any type other than kIndent and kLeftMargin is taken
// as the right margin. The value is a length like those of paragraphValues(), since the record
// pairs the two. Records are written first, and the lines change afterwards.
void CLuNoteEditor::setLineMargin(int type, double value, bool layOut)
{
    closeTypingGroup(*this);
    if (layOut)
        UnwrapLine(false);
    orderSelection();
    const auto [first, last] = targetParagraphs();
    for (int index = first; index <= last && !m_modes.replaying; ++index) {
        // After a live drag the paragraph already has its new value. If an indent was dragged from
        // 0 to 5, paragraphValues() would give 5 as the old value, while the kept one gives 0,
        // which is what Undo has to restore.
        const auto kept = m_paragraphsBeforeDrag.find(index);
        const ParagraphValues before = kept != m_paragraphsBeforeDrag.end() ? kept->second : paragraphValues(index);
        MainMTextStruct record = newRecord(type, false);
        MainMTextStruct::Indents& indents = record.indents;
        indents.firstLine = indents.lastLine = index;
        if (type == MainMTextStruct::kIndent)
            std::tie(indents.oldIndent, indents.newIndent) = std::pair(before.indent, value);
        else if (type == MainMTextStruct::kLeftMargin)
            std::tie(indents.oldLeft, indents.newLeft) = std::pair(before.left, value);
        else
            std::tie(indents.oldRight, indents.newRight) = std::pair(before.right, value);
        pushRecord(std::move(record));
    }
    // The values before a drag serve the record that ends it, and no later change.
    m_paragraphsBeforeDrag.clear();

    if (type == MainMTextStruct::kIndent)
        setIndent(value);
    else if (type == MainMTextStruct::kLeftMargin)
        setLeftMargin(value);
    else
        setRightMargin(value);
    if (layOut) {
        recalculateLines();
        regenerateEditor();
    }
}

void CLuNoteEditor::setLineIndent(double value, bool layOut)
{
    setLineMargin(MainMTextStruct::kIndent, value, layOut);
}

void CLuNoteEditor::setLineLeftMargin(double value, bool layOut)
{
    setLineMargin(MainMTextStruct::kLeftMargin, value, layOut);
}

void CLuNoteEditor::setLineRightMargin(double value, bool layOut)
{
    setLineMargin(MainMTextStruct::kRightMargin, value, layOut);
}

// The range is fixed before the first call, so the change passed in must not add or remove lines.
// Wrapping, undo records and the dirty flag are left to the callers.
void CLuNoteEditor::changeTargetParagraphs(const std::function<void(CLuNoteLine&)>& change)
{
    orderSelection();
    const auto [first, last] = targetParagraphs();
    for (int index = first; index <= last; ++index)
        change(*m_lines[index]);
}

// Sets the value and marks the layout stale, no more. The undo record and the new wrapping come
// from setLineMargin(), which ends in this setter or one of its two siblings.
void CLuNoteEditor::setIndent(double value)
{
    changeTargetParagraphs([value](CLuNoteLine& line) {
        line.setIndent(value);
        line.invalidateLayout();
    });
}

void CLuNoteEditor::setLeftMargin(double value)
{
    changeTargetParagraphs([value](CLuNoteLine& line) {
        line.setLeft(value);
        line.invalidateLayout();
    });
}

void CLuNoteEditor::setRightMargin(double value)
{
    changeTargetParagraphs([value](CLuNoteLine& line) {
        line.setRight(value);
        line.invalidateLayout();
    });
}

// Tab stops

void CLuNoteEditor::changeTabsAndRewrap(const std::function<void(CLuNoteLine&)>& change)
{
    // Unwrapped first, so that a change reaches the paragraph as a whole and not just the rows the
    // selection touches; recalculateLines() then wraps with the new stops.
    UnwrapLine(false);
    changeTargetParagraphs(change);
    recalculateLines();
    setDirty(true);
}

void CLuNoteEditor::setTabArray(const CLuTabulationArray& tabs)
{
    clearTab(true);
    // clearTab() has wrapped the text again on its way out, so it has to be unwrapped a second
    // time before the new stops are set.
    UnwrapLine(false);
    changeTargetParagraphs([&tabs](CLuNoteLine& line) { line.setTabPositions(tabs); });
    setDirty(true);
}

void CLuNoteEditor::clearTab(bool all)
{
    changeTabsAndRewrap([all](CLuNoteLine& line) { line.clearTab(all); });
}

void CLuNoteEditor::setTab(int kind, double position)
{
    changeTabsAndRewrap([kind, position](CLuNoteLine& line) { line.setTab(kind, position); });
}

void CLuNoteEditor::modifyTab(int index, double position)
{
    // A drag moves the stop live; the caller wraps the text once the drag ends.
    changeTargetParagraphs([index, position](CLuNoteLine& line) { line.modifyTab(index, position); });
    setDirty(true);
}

void CLuNoteEditor::removeDuplicateTabs(int index, double position)
{
    changeTabsAndRewrap([index, position](CLuNoteLine& line) { line.removeDuplicateTabs(index, position); });
}

void CLuNoteEditor::deleteTab(int index)
{
    changeTabsAndRewrap([index](CLuNoteLine& line) { line.deleteTab(index); });
}

// True as soon as one of the target paragraphs has a stop within 1e-10 of the position, even if
// the others have none there. The positions are doubles, so an exact comparison could miss a stop
// that differs only by rounding.
bool CLuNoteEditor::checkDuplicate(double position) const
{
    const auto [first, last] = targetParagraphs();
    for (int index = first; index <= last; ++index) {
        const CLuTabulationArray tabs = m_lines[index]->tabPositions();
        if (std::ranges::any_of(tabs, [position](const CLuTabulation& tab) {
                return std::abs(tab.position - position) <= kSamePosition;
            }))
            return true;
    }
    return false;
}

// Spacing

void CLuNoteEditor::setLineSpacing(int type, double factor, bool layOut)
{
    // Any type but the two named ones is taken as a multiple.
    const LineSpacing spacing = type == kLineSpacingExactly   ? kLineSpacingExactly
                                : type == kLineSpacingAtLeast ? kLineSpacingAtLeast
                                                              : kLineSpacingMultiple;
    closeTypingGroup(*this);
    if (layOut)
        UnwrapLine(false);
    orderSelection();
    const auto [first, last] = targetParagraphs();
    for (int index = first; index <= last; ++index) {
        CLuNoteLine& line = *m_lines[index];
        const LineSpacing previous = line.lineSpacingType();
        const double previousFactor = line.lineSpacingFactor();
        // A paragraph that has this spacing already gets no record: if one of three selected has
        // it, two records are written.
        if (previous == spacing && previousFactor == factor)
            continue;
        createParagraphLineSpacingUndoRecord(spacing, previous, index, index, factor, previousFactor);
        line.setLineSpacing(spacing, factor);
        line.invalidateLayout();
    }
    if (layOut) {
        recalculateLines();
        regenerateEditor();
    }
}

void CLuNoteEditor::setLineParaSpacing(double before, double after, bool layOut)
{
    closeTypingGroup(*this);
    if (layOut)
        UnwrapLine(false);
    orderSelection();
    const auto [first, last] = targetParagraphs();
    for (int index = first; index <= last; ++index) {
        CLuNoteLine& line = *m_lines[index];
        const double previousBefore = line.spaceBefore();
        const double previousAfter = line.spaceAfter();
        // A negative distance means to leave that one as it is. With before -1 and after 3, a
        // paragraph at 2 and 1 is recorded as 2 to 2 and 1 to 3. When neither value changes, the
        // paragraph is skipped.
        const double newBefore = before < 0 ? previousBefore : before;
        const double newAfter = after < 0 ? previousAfter : after;
        if (newBefore == previousBefore && newAfter == previousAfter)
            continue;
        createParagraphLineSpacingBeforeAfterUndoRecord(newBefore, previousBefore, newAfter, previousAfter, index,
                                                        index);
        line.setSpaceAfter(true, newAfter);
        line.setSpaceBefore(true, newBefore);
        line.invalidateLayout();
    }
    if (layOut) {
        recalculateLines();
        regenerateEditor();
    }
}

// Combining and selecting paragraphs

void CLuNoteEditor::onCombineParagraph()
{
    if (!hasSelection())
        return;
    // Unwrapped, the line indices count paragraphs, so that different start and end lines mean
    // there is something to join. Each early return from here on has to wrap the text again.
    UnwrapLine(false);
    // A selection that reaches past the lines selects nothing there is, as for a deletion, which would leave the text
    // to be put back in twice.
    if (!isValidSelection()) {
        recalculateLines();
        return;
    }
    const int startLine = m_cursor.selStartLine();
    const int startGlyph = m_cursor.selStartGlyph();
    const int endLine = std::min(m_cursor.selEndLine(), lineCount() - 1);
    const int endGlyph = m_cursor.selEndGlyph();
    if (startLine == endLine) {
        recalculateLines();
        return;
    }

    // The copies that go back in: breaks become spaces, except where the selection ends, and list prefixes stay out.
    CLuNoteGlyphArray collected;
    // For the lines "ab" and "cd", each with its break, selected from the first glyph to the very
    // end, the copies are a, b, a space, c and d: the first break turns into the space, and the
    // last one ends the loop.
    for (int lineIndex = startLine; lineIndex <= endLine; ++lineIndex) {
        const CLuNoteLine& line = *m_lines[lineIndex];
        const bool lastLine = lineIndex == endLine;
        const int from = lineIndex == startLine ? startGlyph : 0;
        const int to = lastLine ? std::min(endGlyph, line.glyphCount()) : line.glyphCount();
        for (int index = from; index < to; ++index) {
            const CLuNoteGlyph& glyph = *line.m_glyphs[index];
            if (lastLine && glyph.m_isLineBreak)
                break;
            if (glyph.m_glyphType == CLuNoteGlyph::kListPrefix)
                continue;
            CLuNoteGlyphPtr copy = glyph.copy();
            copy->m_normal = m_normal;
            if (glyph.m_isLineBreak) {
                copy->m_text = " ";
                copy->m_isLineBreak = false;
            }
            collected.append(copy);
        }
    }

    // These values are read now because the deletion can change or remove the line; afterwards it
    // is looked up afresh through lineAt().
    CLuNoteLine& firstLine = *m_lines[startLine];
    const int listType = firstLine.m_listType;
    const QString label = firstLine.bulletInc();
    const bool ownCounter = firstLine.m_ownCounter;
    {
        // What goes back in is text that was there: no capitals and no recognisers, also where it fails.
        const QScopedValueRollback noCapitals(m_settings.autoCaps, false);
        const LayoutBatch batch(*this);
        deleteSelection(false, false, false);
        // The deletion wraps the text again; the glyphs go in, and are recorded, in the joined paragraph, as the
        // deletion recorded its own.
        UnwrapLine(false);
        // Inserted as a paste is, the glyphs join the deletion's undo step: one Undo takes the combining back.
        const QScopedValueRollback pasting(m_modes.pasting, true);
        // The caret's glyph index is read anew for each copy, so that each goes in where the one
        // before left the caret. When this block closes, the batch ends and both settings return
        // to what they were, before the list is restored.
        for (const CLuNoteGlyphPtr& glyph : collected)
            insertText(m_cursor.glyph(), glyph.get(), false);
    }

    // The paragraph takes the first one's list back, with a record and its prefix at once, so that Undo finds the
    // glyphs where the records say.
    CLuNoteLine& combined = *lineAt(startLine);
    if (combined.m_listType != listType)
        createBulletsUndoRecord(listType, startLine, startLine, combined.m_listType, false, -1, -1, -1, -1);
    combined.setList(listType, false);
    combined.regenerateText(startLine);
    // setBulletInc() is handed the value before the item's own, just as setList() passes on the
    // previous item's. So the label is stepped back first: for an item that was 3, the call gets
    // 2.
    combined.setBulletInc(combined.bulletValDecrement(label));
    combined.m_ownCounter = ownCounter;
    combined.m_parsedCounter = !ownCounter;

    // Selects just what went back in: five copies inserted at glyph 0 give a selection from 0 to
    // 5. The new undo record after it keeps later typing out of the combining step.
    SetSel(startGlyph, startLine, startGlyph + static_cast<int>(collected.size()), startLine);
    markNewUndoRecord();
    recalculateLines();
    setDirty(true);
}

// Works on the rows as they are wrapped and widens the given one to its whole paragraph. If row 0
// ends in a break, rows 1 and 2 do not and row 3 does, then row 2 selects rows 1 to 3. An empty
// row selects nothing, and an empty neighbour above stops the search.
void CLuNoteEditor::selectLine(int lineIndex)
{
    const CLuNoteLine* line = lineAt(lineIndex);
    if (!line || line->glyphCount() == 0)
        return;
    lineIndex = std::clamp(lineIndex, 0, lineCount() - 1);
    int first = lineIndex;
    while (first > 0 && !endsParagraph(*m_lines[first - 1]) && m_lines[first - 1]->glyphCount() > 0)
        --first;
    int last = lineIndex;
    while (last + 1 < lineCount() && m_lines[last]->glyphCount() > 0 && !endsParagraph(*m_lines[last]))
        ++last;
    SetSel(0, first, m_lines[last]->glyphCount(), last);
}

// Both heights start out equal. When ink reaches below the baseline, createExtent() sets the
// line's text height to that depth plus the base height, so the base has to be set along with it.
void CLuNoteEditor::setEditorActualHeight(double height)
{
    for (const CLuNoteLinePtr& line : m_lines) {
        line->m_lineTextHeight = height;
        line->m_baseTextHeight = height;
        line->invalidateLayout();
    }
}

// Rotation of single-line Text

void CLuNoteEditor::updateSimpleNoteAngle(double angle)
{
    constexpr double kTurn = 2 * std::numbers::pi;
    // The remainder keeps the sign of the angle: 7 becomes about 0.717, -7 about -0.717, and a
    // full turn 0.
    angle = std::fmod(angle, kTurn);
    UnwrapLine(false);
    const int caretLine = m_cursor.line();
    const int caretGlyph = m_cursor.glyph();
    // The record is given only the new angle, so it is made while m_rotation still has the old
    // one.
    createTextRotationUndoRecord(angle);
    recalculateLines();
    m_rotation = angle;
    setEditorActualRotation(angle);
    updateWYSIWYG(true);
    // The frame follows the Text, which turns only when the edit is written back: the editor keeps the new angle.
    m_rotation = angle;
    setEditorActualRotation(angle);
    for (const CLuNoteLinePtr& line : m_lines) {
        // Lines and glyphs carry a rotation of their own, so setting the editor's alone would
        // leave them at the old angle. The layouts are marked stale before regenerateEditor()
        // builds from them.
        line->m_rotation = angle;
        for (const CLuNoteGlyphPtr& glyph : line->m_glyphs)
            glyph->m_rotation = angle;
        line->invalidateLayout();
    }
    regenerateEditor();
    setMarkerPosition(caretLine, caretGlyph, true, false, false);
}
