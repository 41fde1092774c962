/*
 * Builds the records that undo and redo work from, and sorts them into numbered groups that are
 * undone together. Each create method starts from newRecord, which stamps the current m_undoGroup,
 * fills in the state before and after a change, and hands the record to pushRecord, which also
 * empties the redo stack. Some read the old state from the editor and must run before the change;
 * others read the new state from it and must run after. Selection records mark the border between
 * two groups, and GetGroupPosForUndoRedo counts how many records the newest group holds. While
 * m_modes.replaying is set, the create methods add nothing.
 */
#include "notes/LuNoteEditor.h"

namespace {

bool isCaseChange(int code)
{
    return code == CLuNoteEditor::kUpperCase || code == CLuNoteEditor::kLowerCase;
}

} // namespace

// Both stack alignments start out equal, so a record whose maker leaves them alone describes no
// change of them. Without keepsCaret the position fields keep the defaults of the struct, and the
// caller may fill them in itself.
MainMTextStruct CLuNoteEditor::newRecord(int type, bool keepsCaret) const
{
    MainMTextStruct record;
    record.type = type;
    record.group = m_undoGroup;
    record.oldStackAlignment = record.newStackAlignment = m_stackAlignment;
    if (keepsCaret) {
        record.positionLine = m_cursor.line();
        record.positionGlyph = m_cursor.glyph();
    }
    return record;
}

void CLuNoteEditor::pushRecord(MainMTextStruct record)
{
    // A new edit starts from the present state, so the records that could have been redone no
    // longer fit the text.
    m_redoStack.clear();
    // Typing and deleting change only the glyphs of lines, which find that out for themselves; a change of format may
    // leave the layout as it was.
    if (record.type != MainMTextStruct::kInsertGlyph && record.type != MainMTextStruct::kDeleteGlyph &&
        record.type != MainMTextStruct::kDeleteGlyphForward && record.type != MainMTextStruct::kSelection)
        forgetDrawnLines();
    m_undoStack.push_back(std::move(record));
}

// The copy is independent of the line's glyph, so later edits to that glyph do not reach the
// record. m_TmpGlyphs takes a reference too, beside the one handed back.
CLuNoteGlyphPtr CLuNoteEditor::snapshot(const CLuNoteGlyph& glyph) const
{
    CLuNoteGlyphPtr copy = glyph.copy();
    copy->m_normal = m_normal;
    m_TmpGlyphs.append(copy);
    return copy;
}

// Rebuilds how a glyph looked before a change of format that it already carries. The three line
// flags are set from the old style as well, because the copy brings along those of the new one.
CLuNoteGlyphPtr CLuNoteEditor::snapshotWithFormat(const CLuNoteGlyph& glyph, const OdGiTextStyle& style,
                                                  const OdCmColor& color) const
{
    CLuNoteGlyphPtr copy = snapshot(glyph);
    copy->m_textStyle = style;
    copy->m_color = color;
    copy->m_underline = style.isUnderlined();
    copy->m_overline = style.isOverlined();
    copy->m_strikeThrough = style.isStriked();
    return copy;
}

// Call this after the glyph has changed: the glyph itself supplies the new state, and the previous
// style, colour and text come in as arguments.
void CLuNoteEditor::createUndoRecord(int code, CLuNoteGlyph* glyph, OdGiTextStyle previousStyle,
                                     OdCmColor previousColor, int lineIndex, int glyphIndex, CLuString previousText)
{
    if (m_modes.replaying || !glyph || glyph->m_dashedUnderline)
        return;
    MainMTextStruct record = newRecord(MainMTextStruct::kGlyphProperties, true);
    CLuNoteGlyphPtr before = snapshotWithFormat(*glyph, previousStyle, previousColor);
    // A change of case alters the characters and not just the format, so here the old text has to
    // be put back into the copy too.
    if (isCaseChange(code))
        before->m_text = previousText;
    record.property = {
        before, snapshot(*glyph), lineIndex, glyphIndex, code, code == kTextHeight ? m_wholeNoteHeight : std::nullopt};
    pushRecord(std::move(record));
}

// The old paragraph values come in as arguments while the new indent, margins and alignment are
// read from the line, so the line must already have been changed. The tab stops are the exception:
// both sets are passed in.
void CLuNoteEditor::createLineUndoRecord(int, CLuNoteGlyph* glyph, OdGiTextStyle previousStyle, OdCmColor previousColor,
                                         int lineIndex, int glyphIndex, double previousAlignment, double previousIndent,
                                         double previousLeft, double previousRight, CLuNoteLine* line,
                                         CLuTabulationArray previousTabs, CLuTabulationArray newTabs)
{
    if (m_modes.replaying || !glyph || glyph->m_dashedUnderline || !line)
        return;
    MainMTextStruct record = newRecord(MainMTextStruct::kGlyphAndParagraph, true);
    CLuNoteGlyphPtr before = snapshotWithFormat(*glyph, previousStyle, previousColor);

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

// Turns the old state in the newest record into a paragraph's end. It works through the pointer
// that the record holds, so it must follow createLineUndoRecord directly; once a record of another
// type lies on top, nothing happens.
void CLuNoteEditor::recordedGlyphEndedParagraph()
{
    if (m_undoStack.empty() || m_undoStack.back().type != MainMTextStruct::kGlyphAndParagraph)
        return;
    const CLuNoteGlyphPtr& before = m_undoStack.back().lineAndGlyph.before;
    if (!before)
        return;
    before->m_text = "\n";
    before->m_isLineBreak = true;
}

void CLuNoteEditor::createParagraphLineSpacingUndoRecord(LineSpacing newType, LineSpacing previousType, int firstLine,
                                                         int lastLine, double newValue, double previousValue)
{
    if (m_modes.replaying)
        return;
    MainMTextStruct record = newRecord(MainMTextStruct::kLineSpacing, false);
    // The braces fill the struct by position, with the previous type and value ahead of the new
    // ones, although the arguments arrive the other way round.
    record.spacing = {firstLine, lastLine, previousType, newType, previousValue, newValue};
    pushRecord(std::move(record));
}

void CLuNoteEditor::createParagraphLineTabsUndoRecord(CLuTabulationArray newTabs, CLuTabulationArray previousTabs,
                                                      int firstLine, int lastLine)
{
    if (m_modes.replaying)
        return;
    MainMTextStruct record = newRecord(MainMTextStruct::kTabStops, false);
    const bool selected = hasSelection();
    // Without a selection the lines passed in are not used, and the record names the caret's line
    // for both ends.
    record.tabs = {previousTabs, newTabs, selected ? firstLine : m_cursor.line(),
                   selected ? lastLine : m_cursor.line()};
    pushRecord(std::move(record));
}

void CLuNoteEditor::setLineTab(const CLuTabulationArray& tabs, bool layOut)
{
    const LayoutBatch batch(*this);
    // Joining the wrapped lines first makes the line numbers stand for paragraphs, and the records
    // below are made with those numbers.
    if (layOut)
        UnwrapLine(false);
    orderSelection();

    // Only the caret's paragraph, or the selected ones, take the stops; the other paragraphs keep their own. Each
    // records the stops it had: those before a drag, else its own, or, for the line that changed its own stops
    // before handing them on, the ones it had then. Another line that happens to have the new stops already keeps
    // its own as they are.
    const auto [first, last] = targetParagraphs();
    for (int index = first; index <= last; ++index) {
        CLuNoteLine& line = *m_lines[index];
        CLuTabulationArray previous = line.tabPositions();
        // The stops from before a drag take precedence, as the line may have been changed many
        // times since. The test after it compares addresses, not contents: it holds when the
        // caller passes the line's own m_tabs, and a copy of them would not be recognised.
        if (const auto kept = m_paragraphsBeforeDrag.find(index); kept != m_paragraphsBeforeDrag.end())
            previous = kept->second.tabs;
        else if (&tabs == &line.m_tabs)
            previous = m_oldTabs;
        createParagraphLineTabsUndoRecord(tabs, previous, index, index);
        line.setTabPositions(tabs);
    }
    // Stops left in here would be taken as the old ones by the next change, even one made without
    // a drag.
    m_paragraphsBeforeDrag.clear();
    m_dirty = true;

    if (layOut) {
        recalculateLines();
        regenerateEditor();
    }
}

void CLuNoteEditor::createParagraphLineSpacingBeforeAfterUndoRecord(double newBefore, double previousBefore,
                                                                    double newAfter, double previousAfter,
                                                                    int firstLine, int lastLine)
{
    if (m_modes.replaying)
        return;
    MainMTextStruct record = newRecord(MainMTextStruct::kSpaceBeforeAfter, false);
    // Here the new distance stands before the previous one in each pair, the reverse of the order
    // in the line spacing record.
    record.spaceBeforeAfter = {firstLine, lastLine, newBefore, previousBefore, newAfter, previousAfter};
    pushRecord(std::move(record));
}

// Also adds nothing while m_modes.reading is set. A previousType of 0 is not the same as kNoList:
// it makes the method look up the type that the line has now, so such a call must come before the
// line is changed.
void CLuNoteEditor::createBulletsUndoRecord(int newType, int startLine, int endLine, int previousType, bool typed,
                                            int selStartLine, int selEndLine, int selStartGlyph, int selEndGlyph)
{
    if (m_modes.replaying || m_modes.reading)
        return;
    MainMTextStruct record = newRecord(typed ? MainMTextStruct::kTypedList : MainMTextStruct::kList, false);
    const CLuNoteLine* line = lineAt(startLine);
    record.list.oldType = previousType == 0 && line ? line->m_listType : previousType;
    record.list.newType = newType;
    record.list.line = startLine;
    record.list.secondLine = endLine;
    record.list.selection = {selStartGlyph, selEndGlyph, selStartLine, selEndLine};
    // The caret stands after a list's prefix: one glyph further once a list is added, one less once it goes.
    const bool added = newType != CLuNoteLine::kNoList && (previousType == 0 || previousType == CLuNoteLine::kNoList);
    const bool removed = newType == CLuNoteLine::kNoList && previousType != CLuNoteLine::kNoList;
    record.positionLine = startLine;
    // With the caret at glyph 4, a new list records 5. A change from one list type to another
    // swaps the prefix without adding or removing one, and records 4.
    record.positionGlyph = m_cursor.glyph() + (added ? 1 : removed ? -1 : 0);
    pushRecord(std::move(record));
}

// The old justification is read from m_attachment, so call this before the new one is set. Undoing
// gets the given rotation and width factor back, and the new state is fixed at no rotation and a
// factor of 1.
void CLuNoteEditor::createAlignmentUndoRecord(int newJustification, double rotation, double widthFactor)
{
    if (m_modes.replaying)
        return;
    MainMTextStruct record = newRecord(MainMTextStruct::kJustification, true);
    record.oldJustification = m_attachment;
    record.newJustification = newJustification;
    record.oldRotationAngle = rotation;
    record.newRotationAngle = 0.0;
    record.oldWidthFactor = widthFactor;
    record.newWidthFactor = 1.0;
    pushRecord(std::move(record));
}

// The other way round from the justification: the new state is read from the mask members, so they
// must already be set, and the old state comes in as arguments.
void CLuNoteEditor::createBackgroundMaskUndoRecord(bool previousOn, bool previousUseBackground, double previousOffset,
                                                   OdCmColor previousColor)
{
    if (m_modes.replaying)
        return;
    MainMTextStruct record = newRecord(MainMTextStruct::kBackgroundMask, true);
    record.mask = {previousOn,          m_maskOn,      previousOffset, m_maskOffset, previousUseBackground,
                   m_maskUseBackground, previousColor, m_maskColor};
    pushRecord(std::move(record));
}

// The old style and colour are those the editor has at this moment, so the call must precede the
// change. With fewer than two entries in m_styles nothing is recorded.
void CLuNoteEditor::createPropertyUndoRecord(OdGiTextStyle newStyle, OdCmColor newColor)
{
    if (m_modes.replaying || m_styles.size() < 2)
        return;
    MainMTextStruct record = newRecord(MainMTextStruct::kCurrentStyle, true);
    record.oldStyle = getCurrentOdGiTextStyle();
    record.newStyle = newStyle;
    record.oldColor = m_currentColor;
    record.newColor = newColor;
    pushRecord(std::move(record));
}

void CLuNoteEditor::createStackTextPropertiesUndoRecord(CLuNoteGlyph* previousGlyph, CLuNoteGlyph* newGlyph,
                                                        int lineIndex, int glyphIndex, int previousStackAlignment,
                                                        int newStackAlignment)
{
    if (m_modes.replaying || !previousGlyph || !newGlyph || previousGlyph->m_dashedUnderline)
        return;
    MainMTextStruct record = newRecord(MainMTextStruct::kGlyphProperties, true);
    record.property = {snapshot(*previousGlyph), snapshot(*newGlyph), lineIndex, glyphIndex, 0, std::nullopt};
    // Replaces the two equal values that newRecord filled in, since this change may alter the
    // alignment of the stack along with the glyph.
    record.oldStackAlignment = previousStackAlignment;
    record.newStackAlignment = newStackAlignment;
    pushRecord(std::move(record));
}

void CLuNoteEditor::createTextRotationUndoRecord(double newRotation)
{
    if (m_modes.replaying)
        return;
    // Has to come before newRecord, which copies the group number: the rotation then goes into the
    // group opened here and not into that of the edit before.
    markNewUndoRecord();
    MainMTextStruct record = newRecord(MainMTextStruct::kTextRotation, true);
    record.oldTextRotation = m_actualRotation;
    record.newTextRotation = newRotation;
    pushRecord(std::move(record));
}

void CLuNoteEditor::createWidthUndoRecord()
{
    if (m_modes.replaying)
        return;
    UnwrapLine(false);
    // The number is raised before the record and again after it, so the width is undone on its
    // own. From group 7 the record gets 8, and the next edit gets 9.
    ++m_undoGroup;
    MainMTextStruct record = newRecord(MainMTextStruct::kWidth, false);
    record.nextWidth = m_dragStartValue;
    record.otherWidth = m_definedWidth;
    pushRecord(std::move(record));
    recalculateLines();
    regenerateEditor();
    ++m_undoGroup;
}

void CLuNoteEditor::InsertEntryInUndoRedo(int type)
{
    UnwrapLine(false);
    if (m_cursor.selStartLine() == m_cursor.selEndLine() || m_cursor.selStartLine() < 0 || m_cursor.selEndLine() < 0)
        return;
    int first = m_cursor.selStartLine();
    int firstGlyph = m_cursor.selStartGlyph();
    int last = m_cursor.selEndLine();
    int lastGlyph = m_cursor.selEndGlyph();
    if (first > last) {
        std::swap(first, last);
        std::swap(firstGlyph, lastGlyph);
    }
    last = std::min(last, lineCount() - 1);
    for (int lineIndex = last; lineIndex >= first; --lineIndex) {
        CLuNoteLine& line = *m_lines[lineIndex];
        const int from = lineIndex == first ? firstGlyph : 0;
        const int to = lineIndex == last ? std::min(lastGlyph, line.glyphCount()) : line.glyphCount();
        for (int index = to - 1; index >= std::max(from, 0); --index) {
            CLuNoteGlyph& glyph = *line.m_glyphs[index];
            // A list's prefix is recorded as a change of the list to none, not as a deleted glyph.
            // The -1 values say that no selection goes with it.
            if (glyph.m_glyphType == CLuNoteGlyph::kListPrefix) {
                createBulletsUndoRecord(CLuNoteLine::kNoList, lineIndex, lineIndex, line.m_listType, false, -1, -1, -1,
                                        -1);
                continue;
            }
            if (m_modes.replaying || glyph.m_dashedUnderline)
                continue;
            if (!m_undoStack.empty()) {
                const MainMTextStruct& top = m_undoStack.back();
                // A new group is opened when the newest record belongs to the current one but is
                // of another type, or when two list changes meet. After Replace All a mere
                // difference of type does not split the group.
                const bool opens = top.type != MainMTextStruct::kSelection && top.group == m_undoGroup &&
                                   ((top.type == MainMTextStruct::kList && type == MainMTextStruct::kList) ||
                                    (top.type != type && !m_comingFromReplaceAll));
                // A deletion that follows a list change of the same action belongs to it.
                const bool joinsList = top.type == MainMTextStruct::kList &&
                                       (type == MainMTextStruct::kInsertGlyph || type == MainMTextStruct::kDeleteGlyph);
                if (opens && !joinsList) {
                    ++m_undoGroup;
                    SaveSelectioninUndo(false);
                    // SaveSelectioninUndo lays the lines out again as its last step, so they have
                    // to be joined once more before the loop goes on.
                    UnwrapLine(false);
                }
            }
            MainMTextStruct record = newRecord(type, true);
            record.deleted = {snapshot(glyph), lineIndex, index, false};
            // Deleting a paragraph's end joins the next paragraph to this one, and its own format
            // would be lost; the record keeps it so that undo can split them again.
            if (glyph.m_isLineBreak && lineIndex + 1 < lineCount())
                record.followingParagraph = paragraphFormat(lineIndex + 1);
            if (lineIndex == last)
                m_undoStack.push_back(std::move(record));
            else
                pushRecord(std::move(record));
        }
    }
}

// Groups

void CLuNoteEditor::SaveSelectioninUndo(bool caretOnly)
{
    // The flag is used up here, ahead of the test for an empty stack, so that it cannot linger and
    // affect a later call.
    const bool internal = std::exchange(m_internalSelection, false);
    if (m_undoStack.empty())
        return;
    UnwrapLine(false);
    // Selection records already on top are replaced, so calls that follow each other without an
    // edit between them do not pile up pairs.
    while (!m_undoStack.empty() && m_undoStack.back().type == MainMTextStruct::kSelection)
        m_undoStack.pop_back();

    MainMTextStruct record;
    record.type = MainMTextStruct::kSelection;
    if (!caretOnly && !internal && hasSelection())
        record.selection = {m_cursor.selStartGlyph(), m_cursor.selEndGlyph(), m_cursor.selStartLine(),
                            m_cursor.selEndLine()};
    else
        record.selection = {m_cursor.glyph(), m_cursor.glyph(), m_cursor.line(), m_cursor.line()};
    // Undo puts the selection back on joined paragraphs. While the layout is held (Select All holds it) the lines
    // stay wrapped here, and the record takes the places that joining them will give.
    MainMTextStruct::Selection& selection = record.selection;
    joinedPosition(selection.startLine, selection.startGlyph);
    joinedPosition(selection.endLine, selection.endGlyph);
    // The selection closes the group before and opens the current one.
    record.group = m_undoGroup > 0 ? m_undoGroup - 1 : m_undoGroup;
    // In group 5 the first copy gets 4 and the second 5. In group 0 there is none before, and both
    // get 0.
    m_undoStack.push_back(record);
    record.group = m_undoGroup;
    m_undoStack.push_back(record);
    recalculateLines();
}

// Starts a new group unless the editor is replaying, pasting or selecting with the mouse, where
// the records are to stay in the group they are in.
void CLuNoteEditor::markNewUndoRecord()
{
    if (m_modes.replaying || m_mouseSelecting || m_modes.pasting || m_undoStack.empty())
        return;
    IncrementUndoGroupNum();
}

void CLuNoteEditor::IncrementUndoGroupNum()
{
    if (m_undoStack.empty())
        return;
    const MainMTextStruct& top = m_undoStack.back();
    // The number goes up only if the current group already holds an edit. A second call finds a
    // selection on top and leaves the number as it is, though the selection is saved afresh.
    if (top.group == m_undoGroup && top.type != MainMTextStruct::kSelection) {
        m_redoStack.clear();
        ++m_undoGroup;
    }
    SaveSelectioninUndo(false);
}

// Counts the records on top of the stack that share a group, and makes that group the current one
// as a side effect. With groups 3, 3, 4, 4, 4 it sets m_undoGroup to 4 and returns 3; if the whole
// stack is one group, it returns its size. An empty stack gives 0 and leaves m_undoGroup alone.
int CLuNoteEditor::GetGroupPosForUndoRedo(bool redo)
{
    const std::vector<MainMTextStruct>& stack = redo ? m_redoStack : m_undoStack;
    if (stack.empty())
        return 0;
    m_undoGroup = stack.back().group;
    const auto other = std::find_if(stack.rbegin(), stack.rend(),
                                    [this](const MainMTextStruct& record) { return record.group != m_undoGroup; });
    return static_cast<int>(other - stack.rbegin());
}
