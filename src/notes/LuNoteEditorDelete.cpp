/*
 * Removes the selected glyphs, or the one glyph beside the caret, from the editor's lines and
 * records the loss for undo. deleteSelection turns a caret deletion into a selection of one, joins
 * the wrapped lines and hands the range to deleteInLine or deleteAcrossLines. Both may shift
 * startGlyph when a list prefix stays, comes or goes, because the caret is placed from it
 * afterwards. Within a line pushDeletionRecord is asked glyph by glyph and decides when a new undo
 * group opens; across lines one entry is made before anything is removed. After a join,
 * restackFrom closes the vertical gap.
 */
#include "notes/ILuNoteEditorHost.h"
#include "notes/LuNoteEditor.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {

bool hasParagraphFormatting(const CLuNoteLine& line)
{
    // Magnitudes are compared, so an indent of -0.5 counts as formatting while 1e-12 counts as
    // zero. A single tab stop is enough.
    constexpr double kTolerance = 1e-10;
    return std::abs(line.getIndent()) > kTolerance || std::abs(line.getLeft()) > kTolerance ||
           std::abs(line.getRight()) > kTolerance || line.lineParaAlignment() != CLuNoteLine::kNotSet ||
           !line.tabPositions().empty();
}

// Judges by the counter text whether a numbered or lettered item opens its list; other list types
// give false. deleteInLine asks this to know whether the starting counter has to pass to the next
// item.
bool isFirstCounter(const CLuNoteLine& line)
{
    const QString counter = line.bulletInc();
    return (line.m_listType == CLuNoteLine::kNumbered && counter == "1") ||
           (line.m_listType == CLuNoteLine::kLowerLetters && counter == "a") ||
           (line.m_listType == CLuNoteLine::kUpperLetters && counter == "A");
}

// A prefix is a glyph of its own: it takes up an index and counts in glyphCount, so positions in a
// line shift by one when it comes or goes.
bool isPrefix(const CLuNoteGlyph& glyph)
{
    return glyph.m_glyphType == CLuNoteGlyph::kListPrefix;
}

} // namespace

// Returns the caret's glyph index, also when nothing was deleted. A selection takes precedence
// over oneGlyph and backward; with neither a selection nor oneGlyph the text stays as it is.
int CLuNoteEditor::deleteSelection(bool oneGlyph, bool backward, bool resetEmptyParagraph)
{
    for (const CLuNoteLinePtr& line : m_lines)
        line->m_previousMarkerPos = -1;
    bool selected = hasSelection();
    // A selection that reaches past the lines selects nothing there is: it goes, as when it is typed over, and a key
    // deletes next to the caret within the lines.
    if (selected && !isValidSelection()) {
        clearSelection();
        moveCaretWithinLines(m_cursor.line(), m_cursor.glyph());
        selected = false;
    }
    if (!selected && !oneGlyph)
        return m_cursor.glyph();
    m_spellRefresh = true;
    // A deleted selection is recorded like a backspace. Only Delete pressed without a selection
    // gets the forward type.
    const int recordType = selected || backward ? MainMTextStruct::kDeleteGlyph : MainMTextStruct::kDeleteGlyphForward;
    // The flag is put back on each of the returns below. Keeping its earlier value in the
    // condition means that a call made while recording is already on does not switch it off.
    const QScopedValueRollback recording(
        m_recordingDeletion, m_recordingDeletion || (!m_modes.reading && !m_modes.replaying && !m_suppressUndo));

    // In an empty paragraph that still has indents, alignment or tabs, the key press is spent on
    // clearing those; the paragraph itself goes no further than that.
    if (resetEmptyParagraph && !selected) {
        CLuNoteLine* line = lineAt(m_cursor.line());
        if (line && line->glyphCount() == 0 && hasParagraphFormatting(*line)) {
            resetEmptyParagraphFormatting(*line);
            return m_cursor.glyph();
        }
    }

    // The glyph next to the caret becomes a selection of one.
    if (!selected) {
        // std::clamp needs its upper bound to be no less than its lower. With no lines,
        // lineCount() - 1 is -1 and is raised to 0, and the null test below ends the call.
        const int lineIndex = std::clamp(m_cursor.line(), 0, std::max(lineCount() - 1, 0));
        const CLuNoteLine* line = lineAt(lineIndex);
        if (!line)
            return m_cursor.glyph();
        const int glyph = std::clamp(m_cursor.glyph(), 0, line->glyphCount());
        if (!backward) {
            // Forward deletion at the end of a line takes the first glyph of the next line. It
            // does nothing on the last line or before an empty one.
            if (glyph >= line->glyphCount()) {
                if (lineIndex + 1 >= lineCount() || m_lines[lineIndex + 1]->glyphCount() == 0)
                    return m_cursor.glyph();
                m_cursor.selectGlyph(lineIndex + 1, 0);
            } else {
                m_cursor.selectGlyph(lineIndex, glyph);
            }
        } else {
            if (lineIndex == 0 && glyph == 0)
                return m_cursor.glyph();
            if (glyph == 0) {
                int previous = lineIndex - 1;
                if (m_lines[previous]->glyphCount() == 0 && lineIndex > 1)
                    --previous;
                const int count = m_lines[previous]->glyphCount();
                if (count == 0)
                    return m_cursor.glyph();
                m_cursor.selectGlyph(previous, count - 1);
            } else {
                m_cursor.selectGlyph(lineIndex, glyph - 1);
            }
        }
    }

    int startLine = 0;
    int startGlyph = 0;
    std::optional<std::pair<OdGiTextStyle, OdCmColor>> restore;
    {
        // The view is not fitted to the text while glyphs go; it is lowered however the deletion ends.
        m_deleting = true;
        const auto deleted = qScopeGuard([this] { m_deleting = false; });
        m_dirty = m_mode == kSingleLineText;
        // Joining comes before the indexes are read, because it can renumber lines and glyphs and
        // the helpers work on joined lines. orderSelection then puts the start before the end,
        // which the startLine < endLine test relies on.
        UnwrapLine(false);
        orderSelection();
        startLine = m_cursor.selStartLine();
        startGlyph = m_cursor.selStartGlyph();
        const int endLine = m_cursor.selEndLine();
        const int endGlyph = m_cursor.selEndGlyph();
        if (startLine < endLine) {
            OdGiTextStyle style;
            OdCmColor color;
            bool taken = false;
            deleteAcrossLines(startLine, startGlyph, endLine, endGlyph, style, color, taken);
            if (taken)
                restore.emplace(style, color);
        } else {
            // A range within one line is recorded glyph by glyph with recordType. The branch above
            // makes a single entry for the whole range instead.
            deleteInLine(startLine, startGlyph, endGlyph, !selected, recordType, restore);
        }

        // A deletion that empties the last of several lines takes the line away, unless a paragraph ends before it.
        if (startLine == endLine && startLine > 0 && startLine == lineCount() - 1 &&
            m_lines[startLine]->glyphCount() == 0 && m_lines[startLine - 1]->isCurrentLineWrapped()) {
            m_lines.removeAt(startLine);
            --startLine;
            startGlyph = m_lines[startLine]->glyphCount();
        }
    }
    // The block above has ended, so m_deleting is false again before the layout is regenerated.
    regenerateEditor();
    clearSelection();
    setInternalSelection(false);
    update();
    // A backspace or a deleted selection hands on the style and colour the helpers picked, so
    // typing can continue in them. Delete from the caret leaves the current ones alone.
    const bool restoreStyle = (selected || backward) && restore;
    setMarkerPosition(startLine, startGlyph, true, restoreStyle, false);
    // These values are written after the caret has been placed, so they are the last to be set,
    // and the tracker's controls are told about them. Slot 1 of m_styles has to exist first.
    if (restoreStyle && m_styles.size() > 1) {
        m_styles[1] = restore->first;
        m_currentColor = restore->second;
        if (m_tracker) {
            m_tracker->updateColor(m_currentColor);
            m_tracker->updateControl(m_styles[1]);
            m_tracker->updateBullets(lineAt(startLine)->m_listType);
        }
    }
    clearSelection();
    m_dirty = true;
    recalculateLines();

    // Dimension text is laid out once more with the layout switched on and m_dirty forced to true.
    // The flag then gets its former value back, and the caret is set again on the new layout.
    if (m_mode == kDimensionText) {
        m_layout.setEnabled(true);
        const bool dirty = std::exchange(m_dirty, true);
        regenerateEditor();
        m_dirty = dirty;
        setMarkerPosition(startLine, startGlyph, true, false, false);
    }
    anchorShiftAtCaret();
    return m_cursor.glyph();
}

// Clears alignment, indent, margins and tabs of an empty paragraph. The setters take no line, so
// the caller passes the caret's line, from which the old values are read.
void CLuNoteEditor::resetEmptyParagraphFormatting(CLuNoteLine& line)
{
    if (!m_undoStack.empty()) {
        // The undo group is numbered from the top record. With a top group of 7, a count of 3
        // gives group 8, and a count of 1 stays in 7.
        const int top = m_undoStack.back().group;
        const int count = GetGroupPosForUndoRedo(false);
        m_undoGroup = count > 1 ? top + 1 : top;
    }
    UnwrapLine(false);
    setLineParaAlignment(CLuNoteLine::kNotSet, false);
    // The old values are kept before the setters below reset them, or they would be read back as
    // zero. They are stored multiplied by m_textHeight.
    m_oldIndent = line.getIndent() * m_textHeight;
    m_oldLeftMargin = line.getLeft() * m_textHeight;
    m_oldRightMargin = line.getRight() * m_textHeight;
    setLineIndent(0, false);
    setLineLeftMargin(0, false);
    setLineRightMargin(0, false);
    m_oldTabs = line.tabPositions();
    setLineTab({}, false);
    recalculateLines();
}

// Records one glyph about to be removed by deleteInLine and returns true if a record was made. It
// returns false during replay, while undo is suppressed and for glyphs with a dashed underline. It
// has to run while the glyph is still in its line.
bool CLuNoteEditor::pushDeletionRecord(int type, CLuNoteGlyph& glyph, int lineIndex, int glyphIndex, bool fromCaret)
{
    if (m_modes.replaying || m_suppressUndo || glyph.m_dashedUnderline)
        return false;
    m_redoStack.clear();
    if (!m_undoStack.empty()) {
        const MainMTextStruct& top = m_undoStack.back();
        const bool current = top.group == m_undoGroup;
        // Deletions of one type run together in a group. With group 4 current and a record of
        // another type on top, a deletion moves to group 5; further ones of the same type stay
        // there while their own kind is on top. A list prefix breaks such a run and starts a new
        // group. The answer is worked out before anything else touches the stack, since top refers
        // into it.
        const bool opens =
            (top.type == type && isPrefix(glyph) && current) ||
            (top.type != type && current && top.type != MainMTextStruct::kSelection && !m_comingFromReplaceAll);
        if (opens) {
            ++m_undoGroup;
            SaveSelectioninUndo(fromCaret);
            UnwrapLine(false);
        }
    }
    CLuNoteLine& line = *m_lines[lineIndex];
    // Losing a prefix is recorded as a change of list on this line, not as a deleted glyph, so it
    // leaves here without a kDeleteGlyph record.
    if (isPrefix(glyph)) {
        line.SetIsHavingExplicitBullet(true);
        createBulletsUndoRecord(CLuNoteLine::kNoList, lineIndex, lineIndex, 0, false, -1, -1, -1, -1);
        return true;
    }
    MainMTextStruct record = newRecord(type, true);
    record.deleted = {snapshot(glyph), lineIndex, glyphIndex, false};
    // Removing a line break merges the next paragraph into this one and drops its line, so that
    // paragraph's format is kept in the record.
    if (glyph.m_isLineBreak && lineIndex + 1 < lineCount())
        record.followingParagraph = paragraphFormat(lineIndex + 1);
    // A replace-all deletes where its queue says, which is what Undo must put back.
    if (m_replaceAll && !m_dropLines.empty()) {
        record.deleted.index = m_dropLines.first();
        record.deleted.byReplace = true;
        // Each record uses up one queue entry: with 3 and 7 waiting, this glyph gets 3 and the
        // next one 7.
        m_dropLines.removeAt(0);
    }
    m_undoStack.push_back(std::move(record));
    return true;
}

// Removes glyphs startGlyph up to but not including endGlyph, last one first, so the indexes still
// to come stay valid. If a line end went too, the next line's text is pulled up.
void CLuNoteEditor::deleteInLine(int lineIndex, int& startGlyph, int endGlyph, bool fromCaret, int recordType,
                                 std::optional<std::pair<OdGiTextStyle, OdCmColor>>& restore)
{
    CLuNoteLinePtr line = m_lines[lineIndex];
    endGlyph = std::min(endGlyph, line->glyphCount());
    bool join = false;
    // An empty paragraph taking on the next one's list holds the layout off until the glyphs are out.
    std::optional<CLuNoteLayoutSwitches::Paused> suspended;
    for (int index = endGlyph - 1; index >= startGlyph && index >= 0; --index) {
        CLuNoteGlyphPtr glyph = line->m_glyphs[index];
        const bool prefixAtStart = isPrefix(*glyph) && index == startGlyph;
        // A list prefix at the start of a longer selection stays.
        if (prefixAtStart && endGlyph - startGlyph > 1) {
            ++startGlyph;
            break;
        }
        if (index == endGlyph - 1 && !isPrefix(*glyph)) {
            restore.emplace(glyph->m_textStyle, glyph->m_color);
        } else if (prefixAtStart) {
            if (lineIndex <= 1 || m_styles.size() < 2) {
                if (m_styles.size() > 1)
                    restore.emplace(getCurrentOdGiTextStyle(), m_currentColor);
            } else if (const CLuNoteLine& previous = *m_lines[lineIndex - 1]; previous.glyphCount() > 0) {
                const CLuNoteGlyph& last = *previous.m_glyphs[previous.glyphCount() - 1];
                restore.emplace(last.m_textStyle, last.m_color);
            }
        }
        line->m_glyphsWidth -= glyph->m_width;

        const bool followed = lineIndex + 1 < lineCount();
        // The line end counts as deleted with a line break, with a trailing space before another
        // line, or with the line's sole remaining glyph. glyphCount shrinks as the loop runs, so
        // this is judged anew on each pass.
        if (glyph->m_isLineBreak || (index == line->glyphCount() - 1 && glyph->m_text == " " && followed) ||
            (line->glyphCount() == 1 && followed))
            join = true;

        // The next item of a list that loses its first prefix starts where this one did.
        if (isPrefix(*glyph) && isFirstCounter(*line)) {
            for (int next = lineIndex + 1; next < lineCount(); ++next) {
                if (m_lines[next]->m_listType == line->m_listType) {
                    m_lines[next]->setBulletInc(line->bulletValDecrement(line->bulletInc()));
                    m_lines[next]->m_ownCounter = true;
                    break;
                }
            }
        }
        // An empty paragraph that goes takes on the list of the one that moves up into it.
        if (glyph->m_isLineBreak && line->glyphCount() == 1) {
            if (followed) {
                CLuNoteLine& next = *m_lines[lineIndex + 1];
                createBulletsUndoRecord(CLuNoteLine::kNoList, lineIndex + 1, lineIndex + 1, next.m_listType, false, -1,
                                        -1, -1, -1);
                line->m_listType = next.m_listType;
                line->setBulletInc(next.bulletValDecrement(next.bulletInc()));
                if (m_layout.enabled() && !suspended)
                    suspended.emplace(m_layout);
            } else {
                join = false;
            }
        }

        if (pushDeletionRecord(recordType, *glyph, lineIndex, index, fromCaret)) {
            // Opening a group joins and wraps the lines again: the line may have moved.
            lineIndex = std::max(static_cast<int>(m_lines.indexOf(line)), 0);
        }
        m_TmpGlyphs.append(glyph);
        line->removeGlyphAt(index);
    }
    suspended.reset();

    // With a prefix, "a" and "b" on the next line, "a" and "b" are appended and the prefix is
    // dropped, as the joined line has its own list state. m_glyphsWidth must grow with the glyphs.
    if (join && lineIndex + 1 < lineCount()) {
        CLuNoteLine& next = *m_lines[lineIndex + 1];
        for (const CLuNoteGlyphPtr& glyph : next.m_glyphs) {
            if (isPrefix(*glyph))
                continue;
            line->m_glyphs.append(glyph);
            line->m_glyphsWidth += glyph->m_width;
        }
        m_lines.removeAt(lineIndex + 1);
        restackFrom(lineIndex + 1);
    }
}

void CLuNoteEditor::deleteAcrossLines(int startLine, int& startGlyph, int endLine, int endGlyph,
                                      OdGiTextStyle& restoreStyle, OdCmColor& restoreColor, bool& restore)
{
    // The merged line takes the list of endLine, or of the line after it when the selection runs
    // through endLine's last glyph.
    int listType = m_lines[endLine]->m_listType;
    if (endGlyph >= m_lines[endLine]->glyphCount() && endLine + 1 < lineCount())
        listType = m_lines[endLine + 1]->m_listType;
    QString counter;
    // The counter comes from the first line in the range with that list type: for no list, "1" and
    // "2" it is "1". It stays empty if no line matches.
    for (int index = startLine; index <= endLine; ++index) {
        if (m_lines[index]->m_listType == listType) {
            counter = m_lines[index]->bulletInc();
            break;
        }
    }
    // The entry is made while the lines are still whole; the removal below makes no records for
    // single glyphs.
    if (!m_modes.replaying)
        InsertEntryInUndoRedo(MainMTextStruct::kDeleteGlyph);

    // The lambda captures nothing yet uses m_TmpGlyphs, so that list is static and shared between
    // editors, not owned by this one.
    const auto removeAll = [](CLuNoteLine& line, int from, int to) {
        for (int index = std::min(to, line.glyphCount()) - 1; index >= from; --index) {
            line.m_glyphsWidth -= line.m_glyphs[index]->m_width;
            m_TmpGlyphs.append(line.m_glyphs[index]);
            line.removeGlyphAt(index);
        }
    };
    for (int index = endLine - 1; index > startLine; --index) {
        removeAll(*m_lines[index], 0, m_lines[index]->glyphCount());
        m_lines.removeAt(index);
    }

    CLuNoteLine& first = *m_lines[startLine];
    // Here the style comes from the first removed glyph, stepping over a prefix if text follows
    // it. If the selection starts at the end of the line, restore stays false.
    if (startGlyph < first.glyphCount()) {
        const CLuNoteGlyph* taken = first.m_glyphs[startGlyph];
        if (isPrefix(*taken)) {
            first.SetIsHavingExplicitBullet(true);
            if (startGlyph + 1 < first.glyphCount())
                taken = first.m_glyphs[startGlyph + 1];
        }
        restoreStyle = taken->m_textStyle;
        restoreColor = taken->m_color;
        restore = true;
    }
    removeAll(first, startGlyph, first.glyphCount());
    CLuNoteLine& last = *m_lines[startLine + 1];
    removeAll(last, 0, endGlyph);
    bool gainsPrefix = false;

    if (listType != CLuNoteLine::kNoList || first.m_listType != CLuNoteLine::kNoList) {
        createBulletsUndoRecord(listType, startLine, startLine, first.m_listType, false, -1, -1, -1, -1);
        // A paragraph that leaves its list loses its prefix too, and one that joins a list gets one with its
        // layout: where the deletion began moves with it.
        const bool prefixed = first.glyphCount() > 0 && isPrefix(*first.m_glyphs[0]);
        // Leaving a list turns a startGlyph of 4 into 3; joining one turns 3 into 4.
        if (listType == CLuNoteLine::kNoList && prefixed) {
            first.removeBullet();
            startGlyph = std::max(startGlyph - 1, 0);
        } else if (listType != CLuNoteLine::kNoList && listType != 0 && !prefixed) {
            gainsPrefix = true;
            ++startGlyph;
        }
        first.setList(listType, false);
        first.setBulletInc(first.bulletValDecrement(counter));
    }
    // A selection that ends before an item's prefix leaves the prefix, which has no place inside a line.
    for (const CLuNoteGlyphPtr& glyph : last.m_glyphs) {
        if (isPrefix(*glyph))
            continue;
        first.m_glyphs.append(glyph);
        first.m_glyphsWidth += glyph->m_width;
    }
    // The reference last ends with this line, so its glyphs must have been moved before.
    m_lines.removeAt(startLine + 1);
    restackFrom(startLine + 1);
    // The prefix comes at once, also while the layout waits, so that what is typed next stands after it.
    if (gainsPrefix)
        first.regenerateText(startLine);
}

void CLuNoteEditor::restackFrom(int lineIndex)
{
    for (int index = std::max(lineIndex, 1); index < lineCount(); ++index) {
        const CLuNoteLine& previous = *m_lines[index - 1];
        CLuNoteLine& line = *m_lines[index];
        const OdGeVector3d step = previous.m_lineHeight * m_yDirection;
        line.m_startGlyphPosition = previous.m_startGlyphPosition - step;
        line.m_origin = previous.m_origin - step;
    }
}
