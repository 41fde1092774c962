/*
 * Moves the caret for the navigation keys and extends or collapses the selection with it.
 * shiftMarker saves and clears the selection, has moveCaretForKey choose the target, then selects
 * again from the Shift anchor or leaves nothing selected. Single steps go through stepLeft,
 * stepRight and moveVertically, which pass over glyphs where the caret must not stop and remember
 * the place within a line. The Shift anchor is read here but not set, so it must be in place
 * before a key arrives with Shift down.
 */
#include "notes/LuNoteEditor.h"

#include <QPoint>

namespace {

bool isListLine(const CLuNoteLine& line)
{
    return line.m_listType != CLuNoteLine::kNoList;
}

} // namespace

void CLuNoteEditor::shiftMarker(int key, bool control)
{
    if (m_lines.empty())
        return;
    // The line may lie outside the text by now, and moveCaretForKey indexes m_lines with it
    // unchecked.
    m_cursor.setLine(std::clamp(m_cursor.line(), 0, lineCount() - 1));

    // A selection collapses to one of its ends, unless Shift goes on from the caret.
    std::optional<std::array<int, 4>> collapsed;
    if (hasSelection()) {
        // The ends are ordered before they are saved, as Left goes to the saved start and Right to
        // the saved end. The array holds glyph before line, so the start is read as [1], [0] and
        // the end as [3], [2].
        orderSelection();
        if (!m_shiftDown)
            collapsed = std::array<int, 4>{m_cursor.selStartGlyph(), m_cursor.selStartLine(), m_cursor.selEndGlyph(),
                                           m_cursor.selEndLine()};
        clearSelection();
    }
    // Return means that the key is dealt with, selection included: the redraw, the undo mark and
    // the notice of a moved caret below are skipped.
    if (moveCaretForKey(key, control, collapsed) == KeyOutcome::Return)
        return;

    if (m_shiftDown)
        SetSel(m_shiftAnchorGlyph, m_shiftAnchorLine, m_cursor.glyph(), m_cursor.line());
    else
        clearSelection();
    if (m_marker)
        m_marker->DrawTextMarker(true);
    // Typing after the move becomes an undo step apart from the typing before it. A replay must
    // not cut its own records.
    if (!m_modes.replaying && !m_undoStack.empty())
        markNewUndoRecord();
    caretMovedByUser();
}

CLuNoteEditor::KeyOutcome CLuNoteEditor::moveCaretForKey(int key, bool control,
                                                         const std::optional<std::array<int, 4>>& collapsed)
{
    const int lineIndex = m_cursor.line();
    const int glyph = m_cursor.glyph();
    const CLuNoteLine& line = *m_lines[lineIndex];
    const int last = lineCount() - 1;
    // Takes the line first and the glyph second, while SetSel takes the glyph first.
    const auto moveTo = [&](int toLine, int toGlyph) { setMarkerPosition(toLine, toGlyph, true, false, false); };
    // For a key that finds the caret at the end of the text already: it cannot move, but with
    // Shift the selection from the anchor must be set again, as shiftMarker has cleared it.
    const auto selectToCaret = [&] {
        if (m_shiftDown)
            SetSel(m_shiftAnchorGlyph, m_shiftAnchorLine, m_cursor.glyph(), m_cursor.line());
        return KeyOutcome::Return;
    };

    switch (key) {
    case Qt::Key_Home:
        // Home, End, Left, Right and the page keys forget the places remembered for Up and Down;
        // otherwise moveVertically would go back to a place from before this move.
        resetPreviousMarkerPos();
        if (line.glyphCount() > 0)
            control ? moveTo(0, 0) : moveTo(lineIndex, 0);
        break;
    case Qt::Key_End:
        resetPreviousMarkerPos();
        if (!control && line.glyphCount() > 0)
            moveTo(lineIndex, line.glyphCount());
        else if (control && m_lines[last]->glyphCount() > 0)
            moveTo(last, m_lines[last]->glyphCount());
        break;
    case Qt::Key_Left:
        resetPreviousMarkerPos();
        // Behind a list prefix, glyph 1 counts as the start of the line, so the caret does not go
        // in front of the prefix.
        if (lineIndex == 0 && (glyph == 0 || (glyph == 1 && isListLine(line))))
            return selectToCaret();
        if (control && glyph > 0) {
            if (collapsed)
                m_cursor.moveTo((*collapsed)[1], (*collapsed)[0]);
            notifySpecialObjectEvent(true, QPoint(0, 0), true, true, false, false, true);
            // The call above leaves a selection whose start is the target. It is copied first,
            // because the selection is cleared before the final move.
            const int startLine = m_cursor.selStartLine();
            const int startGlyph = m_cursor.selStartGlyph();
            setMarkerPosition(startLine, startGlyph, false, false, false);
            clearSelection();
            moveTo(startLine, startGlyph);
        } else if (collapsed) {
            moveTo((*collapsed)[1], (*collapsed)[0]);
        } else if (control) {
            // Here glyph is 0 and the line is not the first, as that case has returned above, so a
            // previous line exists. With 6 glyphs on it the caret goes to 5, before its last
            // glyph.
            moveTo(lineIndex - 1, lineAt(lineIndex - 1)->glyphCount() - 1);
        } else {
            stepLeft(lineIndex, glyph);
        }
        break;
    case Qt::Key_Right:
        resetPreviousMarkerPos();
        if (lineIndex == last && glyph >= line.glyphCount())
            return selectToCaret();
        if (control) {
            // Just before the last glyph of a line that has another below it, the caret goes to
            // the start of the next line, or to the end of a selection that collapses.
            if (lineIndex != last && glyph == line.glyphCount() - 1) {
                collapsed ? moveTo((*collapsed)[3], (*collapsed)[2]) : moveTo(lineIndex + 1, 0);
            } else {
                if (collapsed)
                    m_cursor.moveTo((*collapsed)[3], (*collapsed)[2]);
                notifySpecialObjectEvent(true, QPoint(0, 0), false, false, true, false, true);
                // A negative end line means that the call selected nothing; the caret's own place
                // is then the target.
                const int endLine = m_cursor.selEndLine() < 0 ? m_cursor.line() : m_cursor.selEndLine();
                const int endGlyph = m_cursor.selEndLine() < 0 ? m_cursor.glyph() : m_cursor.selEndGlyph();
                setMarkerPosition(endLine, endGlyph, false, false, false);
                clearSelection();
                moveTo(endLine, endGlyph);
            }
        } else if (collapsed) {
            moveTo((*collapsed)[3], (*collapsed)[2]);
        } else {
            stepRight(lineIndex, glyph);
        }
        break;
    case Qt::Key_Up:
        if (control) {
            moveTo(glyph == 0 && lineIndex > 0 ? lineIndex - 1 : lineIndex, 0);
            break;
        }
        if (lineIndex == 0) {
            // No line lies above, so Shift takes the selection on to the very start of the text.
            if (m_shiftDown)
                SetSel(m_shiftAnchorGlyph, m_shiftAnchorLine, 0, 0);
            return KeyOutcome::Return;
        }
        moveVertically(lineIndex, glyph, -1);
        break;
    case Qt::Key_Down:
        if (control) {
            lineIndex == last ? moveTo(last, m_lines[last]->glyphCount()) : moveTo(lineIndex + 1, 0);
            break;
        }
        if (lineIndex == last) {
            if (m_shiftDown)
                SetSel(m_shiftAnchorGlyph, m_shiftAnchorLine, m_lines[last]->glyphCount(), last);
            return KeyOutcome::Return;
        }
        moveVertically(lineIndex, glyph, +1);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        resetPreviousMarkerPos();
        const bool up = key == Qt::Key_PageUp;
        if (control) {
            return moveCaretForKey(up ? Qt::Key_Home : Qt::Key_End, true, collapsed);
        }
        if (lineIndex == (up ? 0 : last) || !m_marker)
            break;
        // The caret's place straight above or below, on the frame's top or bottom edge.
        const OdGePoint3d& from = up ? m_frame.rectangle()[0] : m_frame.rectangle()[3];
        const OdGePoint3d& to = up ? m_frame.rectangle()[1] : m_frame.rectangle()[2];
        const OdGeVector3d edge = to - from;
        // The division by the squared length below needs an edge that has one.
        if (edge.isZeroLength())
            break;
        const OdGePoint3d caret = m_marker->m_location;
        // Drops the caret at a right angle onto the edge. With the edge from (0, 0) to (10, 0) and
        // the caret at (4, -3), the factor is 40 / 100 = 0.4 and the foot (4, 0).
        const OdGePoint3d foot = from + edge * ((caret - from).dotProduct(edge) / edge.lengthSqrd());
        getGlyphPositionAtPoint(foot, up ? 0 : last, true);
        break;
    }
    default:
        break;
    }
    return KeyOutcome::Done;
}

// Must not be called at the start of the text: from the start of a line it goes to the line above
// without checking that there is one. moveCaretForKey returns before that.
void CLuNoteEditor::stepLeft(int lineIndex, int glyph)
{
    const CLuNoteLine& line = *m_lines[lineIndex];
    int targetLine = lineIndex;
    int target = glyph - 1;
    if (glyph == 0 || (glyph == 1 && isListLine(line))) {
        targetLine = lineIndex - 1;
        target = lineAt(targetLine)->glyphCount() - 1;
    }
    if (!m_dualDiffLine) {
        UpdateMarkerPosForSplGlyphs(target, targetLine, Qt::Key_Left);
    } else if (const CLuNoteLine* on = lineAt(targetLine); on && target > 0) {
        if (const CLuNoteGlyph* before = on->glyphAt(target - 1);
            before && before->m_glyphType == CLuNoteGlyph::kPlaceholder)
            --target;
    }
    setMarkerPosition(targetLine, target, true, false, false);
}

void CLuNoteEditor::stepRight(int lineIndex, int glyph)
{
    const CLuNoteLine& line = *m_lines[lineIndex];
    const bool beforeLast = lineIndex != lineCount() - 1 && glyph == line.glyphCount() - 1;
    int targetLine = lineIndex;
    int target = glyph + 1;
    if (beforeLast) {
        targetLine = lineIndex + 1;
        target = 0;
        UpdateMarkerPosForSplGlyphs(target, targetLine, Qt::Key_Right);
    } else if (m_dualDiffLine) {
        const CLuNoteGlyph* at = line.glyphAt(glyph);
        // A placeholder at the caret sends it to the start of the next line, not one glyph on.
        if (at && glyph < line.glyphCount() && at->m_glyphType == CLuNoteGlyph::kPlaceholder) {
            targetLine = lineIndex + 1;
            target = 0;
        }
    } else {
        UpdateMarkerPosForSplGlyphs(target, targetLine, Qt::Key_Right);
    }
    setMarkerPosition(targetLine, target, true, false, false);
}

void CLuNoteEditor::moveVertically(int lineIndex, int glyph, int step)
{
    CLuNoteLine& line = *m_lines[lineIndex];
    // The place is kept on the line being left, so that the opposite key comes back to it and not
    // to the nearest glyph.
    line.m_previousMarkerPos = glyph;
    const CLuNoteLine& next = *m_lines[lineIndex + step];
    if (next.m_previousMarkerPos != -1) {
        setMarkerPosition(lineIndex + step, next.m_previousMarkerPos, true, false, false);
        return;
    }
    if (!m_marker)
        return;
    // A step of +1 goes against the y direction, thus down, and -1 up, by the height of the line
    // being left.
    const OdGePoint3d point = m_marker->m_location - step * line.m_lineHeight * m_yDirection;
    getGlyphPositionAtPoint(point, lineIndex + step, true);
}

// Moves a target on past line toggles, which stand among the glyphs of a single-line text but are
// no place to stop. Both arguments are changed in place, and a step may cross into the
// neighbouring line.
void CLuNoteEditor::UpdateMarkerPosForSplGlyphs(int& glyph, int& lineIndex, int key)
{
    if (m_mode != kSingleLineText || m_lines.empty())
        return;
    const auto examined = [&]() -> const CLuNoteGlyph* {
        const CLuNoteLine* line = lineIndex >= 0 && lineIndex < lineCount() ? m_lines[lineIndex].get() : nullptr;
        // Left looks at the glyph that the caret would stand before, Right at the one it has just
        // passed. With a, toggle, b, c, Right from 1 aims at 2, finds the toggle at 1 and goes on
        // to 3, behind b.
        const int index = key == Qt::Key_Left ? glyph : glyph - 1;
        if (!line || index < 0 || index >= line->glyphCount())
            return nullptr;
        return line->m_glyphs[index];
    };
    // Each pass moves the target or breaks off at an end of the text, so the loop ends.
    for (const CLuNoteGlyph* toggle = examined(); toggle && toggle->m_glyphType == CLuNoteGlyph::kLineToggle;
         toggle = examined()) {
        const CLuNoteLine& line = *m_lines[lineIndex];
        if (key != Qt::Key_Right) {
            if (glyph > 0) {
                --glyph;
            } else if (lineIndex > 0) {
                --lineIndex;
                glyph = m_lines[lineIndex]->glyphCount() - 1;
            } else {
                break;
            }
            continue;
        }
        const CLuNoteGlyph* after = line.glyphAt(glyph + 1);
        if (glyph < line.glyphCount() && after && !after->m_isLineBreak) {
            ++glyph;
        } else if (lineIndex + 1 < lineCount()) {
            ++lineIndex;
            glyph = 0;
        } else {
            break;
        }
    }
}
