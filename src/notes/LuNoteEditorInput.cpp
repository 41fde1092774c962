#include "notes/LuNoteEditor.h"

#include "notes/ILuNoteEditorHost.h"
#include "notes/ILuNoteToolbar.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/views/LuView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimerEvent>

// The keys and presses that the tracker hands to its active editor.

namespace {

constexpr QChar kNoBreakSpace(0x00A0);

bool ctrlAlone(const QKeyEvent& event)
{
    return event.modifiers() == Qt::ControlModifier;
}

} // namespace

bool CLuNoteEditor::isAnyGlyphOpenInPreEdit() const
{
    // Asked at every key: the glyphs are looked through only while a composition may have left some.
    if (!m_preEditMayExist)
        return false;
    m_preEditMayExist = std::ranges::any_of(m_lines, [](const CLuNoteLinePtr& line) {
        return std::ranges::any_of(line->m_glyphs, [](const CLuNoteGlyphPtr& glyph) { return glyph->m_isPreEdit; });
    });
    return m_preEditMayExist;
}

bool CLuNoteEditor::isModified() const
{
    return std::ranges::any_of(
        m_undoStack, [](const MainMTextStruct& record) { return record.type != MainMTextStruct::kSelection; });
}

bool CLuNoteEditor::caretAtEnd() const
{
    const int last = lineCount() - 1;
    return last >= 0 && m_cursor.line() == last && m_cursor.glyph() >= lineAt(last)->glyphCount();
}

void CLuNoteEditor::moveCaretByKey(int key, bool control)
{
    shiftMarker(key, control);
    if (m_tracker)
        m_tracker->setCompositionIndex(-1);
}

bool CLuNoteEditor::keyCombination(QKeyEvent* event)
{
    const bool ctrlShift =
        event->modifiers().testFlag(Qt::ControlModifier) && event->modifiers().testFlag(Qt::ShiftModifier);
    const int key = event->key();
    if (ctrlShift) {
        switch (key) {
        case Qt::Key_Space:
            insert({QString(kNoBreakSpace)});
            return true;
        case Qt::Key_U:
            drawLines(kUpperCase);
            return true;
        case Qt::Key_L:
            drawLines(kLowerCase);
            return true;
        default:
            break;
        }
    }
    if (key == Qt::Key_Backtab && m_mode == kSingleLineText) {
        m_shiftDown = false;
        if (m_tracker)
            m_tracker->activateEditor(kPreviousEditorSelected, {});
        return true;
    }
    if (key == Qt::Key_Return && event->modifiers() == Qt::AltModifier && m_mode == kTableCell) {
        // A paragraph inside the cell.
        if (hasSelection())
            deleteSelection(false, false, false);
        insertLine(false, false);
        recalculateLines();
        return true;
    }
    if (!ctrlAlone(*event))
        return false;
    const auto run = [this](CLuNoteEditorAction action) {
        if (m_tracker)
            m_tracker->runAction(action);
        return true;
    };
    switch (key) {
    case Qt::Key_A:
        selectAll();
        return true;
    case Qt::Key_B:
        return run(CLuNoteEditorAction::Bold);
    case Qt::Key_I:
        return run(CLuNoteEditorAction::Italic);
    case Qt::Key_U:
        return run(CLuNoteEditorAction::Underline);
    case Qt::Key_O:
        return run(CLuNoteEditorAction::Overline);
    case Qt::Key_C:
        return run(CLuNoteEditorAction::Copy);
    case Qt::Key_X:
        return run(CLuNoteEditorAction::Cut);
    case Qt::Key_V:
        return run(CLuNoteEditorAction::Paste);
    case Qt::Key_F:
        return run(CLuNoteEditorAction::InsertField);
    case Qt::Key_R:
        return run(CLuNoteEditorAction::FindReplace);
    case Qt::Key_Backspace:
        // The word before the caret, by the rules of a double click.
        UnwrapLine(false);
        notifySpecialObjectEvent(true, QPoint(0, 0), true, true, false, false, true);
        deleteSelection(true, true, true);
        recalculateLines();
        return true;
    case Qt::Key_Delete:
        // The word after it, from the caret on: what stands before the caret stays.
        notifySpecialObjectEvent(true, QPoint(0, 0), true, false, true, false, false);
        deleteSelection(true, false, false);
        recalculateLines();
        return true;
    case Qt::Key_Z:
        Undo();
        return true;
    case Qt::Key_Y:
        Redo();
        return true;
    case Qt::Key_Return:
        if (m_tracker)
            m_tracker->close();
        return true;
    default:
        return false;
    }
}

bool CLuNoteEditor::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Shift)
        followShift(event->modifiers(), true);
    if (m_lines.empty() || keyCombination(event))
        return true;
    const int key = event->key();
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    const bool singleLine = m_mode == kSingleLineText;
    const int last = lineCount() - 1;
    const auto resetComposition = [this] {
        if (m_tracker)
            m_tracker->setCompositionIndex(-1);
    };
    const auto activate = [this](SNoteEditorActivationMode mode) {
        return m_tracker && m_tracker->activateEditor(mode, {});
    };
    const bool cell = m_mode == kTableCell;
    const bool caretAtStart = m_cursor.line() == 0 && m_cursor.glyph() == 0;

    switch (key) {
    case Qt::Key_Escape:
        // A new single-line text is kept, and the command that placed it hears the Escape.
        if (singleLine && !m_hasText)
            closeHandingOn(*event);
        return true;
    case Qt::Key_Tab:
        if (cell)
            stepToCell(CellStep::Next);
        else if (singleLine)
            activate(kNextEditorSelected);
        else if (m_mode != kDimensionText && m_mode != kTableCell && !makeTypedList())
            insert({"\t", CLuNoteGlyph::kTab});
        return true;
    case Qt::Key_Backtab:
        if (cell)
            stepToCell(CellStep::Previous);
        return true;
    case Qt::Key_Backspace:
        if (singleLine && lineCount() == 1 && lineAt(0)->glyphCount() == 0) {
            activate(kPreviousEditorRemovingActive);
            return true;
        }
        deleteSelection(true, true, true);
        recalculateLines();
        resetComposition();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (cell && (m_cursor.line() == 0 || m_cursor.line() == last)) {
            // On the first or last line of the cell's text Return goes to the next row, Shift+Return back up; a new
            // paragraph is made only where there is no row to go to below.
            const bool up = event->modifiers().testFlag(Qt::ShiftModifier);
            if (stepToCell(up ? CellStep::Up : CellStep::DownByReturn) || up)
                return true;
        }
        if (singleLine && (lineAt(m_cursor.line())->glyphCount() == 0 || m_hasText)) {
            if (CLuDocument* holder = document(); holder && holder->GetViewWidget())
                holder->GetViewWidget()->setFocus(Qt::OtherFocusReason);
            closeHandingOn(*event);
            return true;
        }
        if (hasSelection())
            deleteSelection(false, false, false);
        insertLine(false, false);
        recalculateLines();
        return true;
    case Qt::Key_Insert:
        m_overwrite = !m_overwrite;
        return true;
    case Qt::Key_F1:
        if (m_tracker)
            m_tracker->runAction(CLuNoteEditorAction::Help);
        return true;
    case Qt::Key_F2:
        // The host's command history, shown at length or in its last few lines.
        if (CLuApplicationFrame* frame = GetLuSystemServices() ? GetLuSystemServices()->GetMainFrame() : nullptr)
            frame->ShowHistory(!frame->IsHistoryShown());
        return true;
    case Qt::Key_Delete:
        deleteForward();
        return true;
    case Qt::Key_Left:
        if (singleLine && caretAtStart && activate(kPreviousEditorAtEnd))
            return true;
        if (cell && caretAtStart && !hasSelection() && stepToCell(CellStep::Previous))
            return true;
        moveCaretByKey(key, control);
        return true;
    case Qt::Key_Right:
        if (singleLine && caretAtEnd() && activate(kNextEditorAtStart))
            return true;
        if (cell && caretAtEnd() && !hasSelection() && stepToCell(CellStep::NextByArrow))
            return true;
        moveCaretByKey(key, control);
        return true;
    case Qt::Key_Up:
        if (singleLine && m_cursor.line() == 0 && activate(kPreviousEditorAtEnd))
            return true;
        if (cell && m_cursor.line() == 0 && stepToCell(CellStep::Up))
            return true;
        moveCaretByKey(key, control);
        return true;
    case Qt::Key_Down:
        if (singleLine && m_cursor.line() == last && activate(kNextEditorAtStart))
            return true;
        if (cell && m_cursor.line() == last && stepToCell(CellStep::Down))
            return true;
        moveCaretByKey(key, control);
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        moveCaretByKey(key, control);
        return true;
    case Qt::Key_Shift:
        m_shiftDown = true;
        if (m_shiftAnchorGlyph < 0 || m_shiftAnchorLine < 0) {
            m_shiftAnchorGlyph = m_cursor.glyph();
            m_shiftAnchorLine = m_cursor.line();
        }
        return true;
    default:
        break;
    }
    if (m_mode == kDimensionText && key == Qt::Key_X && breakDimensionLine(*event))
        return true;
    // Text: a Ctrl combination that means nothing types nothing.
    if (ctrlAlone(*event) || event->text().isEmpty())
        return true;
    for (const QChar character : event->text()) {
        if (character.isPrint() || character == '\t')
            insert({QString(character)});
    }
    return true;
}

void CLuNoteEditor::deleteForward()
{
    const bool nextTextFollows = m_mode == kSingleLineText && m_tracker && m_editorIndex < m_tracker->editorCount() - 1;
    // Only a further single-line text takes the place of one emptied at its end.
    const bool givesWay = nextTextFollows && caretAtEnd() && !hasSelection();
    if (givesWay) {
        selectAll();
        deleteSelection(true, false, false);
    } else {
        deleteSelection(true, false, true);
    }
    recalculateLines();
    if (m_tracker)
        m_tracker->setCompositionIndex(-1);
    if (givesWay)
        m_tracker->activateEditor(kRemoveActiveForNext, {});
}

bool CLuNoteEditor::breakDimensionLine(const QKeyEvent& event)
{
    const bool capital = (event.text() == "X" || m_settings.autoCaps) && !(m_settings.autoCaps && m_shiftDown);
    const int lineIndex = std::clamp(m_cursor.line(), 0, lineCount() - 1);
    const int backslash = m_cursor.glyph() - 1;
    const CLuNoteLine& line = *m_lines[lineIndex];
    if (!capital || hasSelection() || backslash < 0 || backslash >= line.glyphCount() ||
        line.m_glyphs[backslash]->m_text != "\\")
        return false;
    // The backslash becomes the break: its typing is taken back with it when that is the last change, and otherwise
    // it goes as a deletion of its own.
    SetSel(backslash, lineIndex, backslash + 1, lineIndex);
    const MainMTextStruct* top = m_undoStack.empty() ? nullptr : &m_undoStack.back();
    const bool typedLast = top && top->type == MainMTextStruct::kInsertGlyph && top->inserted.line == lineIndex &&
                           top->inserted.index == backslash && top->inserted.glyph &&
                           top->inserted.glyph->m_text == "\\";
    if (typedLast) {
        m_undoStack.pop_back();
        const QScopedValueRollback silent(m_suppressUndo, true);
        deleteSelection(false, false, false);
    } else {
        deleteSelection(false, false, false);
    }
    insertLine(false, true);
    // The paragraph end just made is the dimension's line break, written as the code it was typed as.
    if (CLuNoteLine* broken = lineIndex < lineCount() ? m_lines[lineIndex].get() : nullptr;
        broken && broken->glyphCount() > 0 && broken->m_glyphs.last()->m_isLineBreak)
        broken->m_glyphs.last()->m_isDimLineBreak = true;
    recalculateLines();
    return true;
}

void CLuNoteEditor::closeHandingOn(const QKeyEvent& key)
{
    if (!m_tracker)
        return;
    const bool held = isAnyGlyphOpenInPreEdit();
    // The command that ran the edit waits in the text's drawing, which need not be the one shown now.
    const OdSmartPtr<CLuDocument> holder = document();
    m_tracker->close();
    if (holder && !held)
        holder->GetInputContext()->HandOn(key);
}

void CLuNoteEditor::closeHandingOn(const QMouseEvent& press, const QPoint& pixel)
{
    if (!m_tracker)
        return;
    const bool held = isAnyGlyphOpenInPreEdit();
    const OdSmartPtr<CLuDocument> holder = document();
    m_tracker->close();
    if (holder && !held)
        holder->GetInputContext()->HandOn(press, QPointF(pixel));
}

void CLuNoteEditor::followShift(Qt::KeyboardModifiers modifiers, bool ownEvent)
{
    if (!modifiers.testFlag(Qt::ShiftModifier)) {
        m_shiftDown = false;
        m_shiftAnchorGlyph = m_shiftAnchorLine = -1;
    } else if (ownEvent && !m_shiftDown) {
        m_shiftDown = true;
        if (m_shiftAnchorGlyph < 0 || m_shiftAnchorLine < 0) {
            m_shiftAnchorGlyph = m_cursor.glyph();
            m_shiftAnchorLine = m_cursor.line();
        }
    }
}

bool CLuNoteEditor::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Shift) {
        m_shiftDown = false;
        m_shiftAnchorGlyph = m_shiftAnchorLine = -1;
    }
    return true;
}

bool CLuNoteEditor::timerEvent(QEvent* event)
{
    if (event->type() != QEvent::Timer || !m_marker)
        return false;
    if (static_cast<QTimerEvent*>(event)->timerId() == m_marker->m_timerId) {
        const bool dragging = m_indentDragged || m_leftMarginDragged || m_rightMarginDragged || m_tabDragged ||
                              m_leftHandleDragged || m_rightHandleDragged;
        m_marker->setVisible(!dragging);
        m_marker->setHeight(getCurrentOdGiTextStyle().textSize());
        // A note's caret stands still while a tool bar box has the keys, or while the selection may be dragged.
        ILuNoteToolbar* toolbar = m_tracker ? m_tracker->toolbar() : nullptr;
        const bool steady =
            m_mode != kSingleLineText && (m_dragSource || (toolbar && toolbar->getToolbarControlsFocussed()));
        m_marker->DrawTextMarker(steady);
    }
    return false;
}

std::optional<QPoint> CLuNoteEditor::viewPixelAt(const QPoint& globalPosition) const
{
    const CLuDocument* holder = document();
    const QWidget* widget = holder ? holder->GetViewWidget() : nullptr;
    if (!widget)
        return std::nullopt;
    return widget->mapFromGlobal(globalPosition);
}

bool CLuNoteEditor::getWCSPoint(QMouseEvent* event, QPoint& pixel, OdGePoint3d& point) const
{
    const std::optional<QPoint> at = event ? viewPixelAt(event->globalPos()) : std::nullopt;
    if (!at)
        return false;
    pixel = *at;
    const CLuDocument* holder = document();
    const CLuView* view = holder ? holder->GetActiveView() : nullptr;
    if (!view)
        return false;
    if (!m_entity) {
        point = view->ScreenToWorld(QPointF(pixel));
        return true;
    }
    // The frame's corner lies on the plane the lines are laid out on, which may be the entity's own or, for a text
    // shown flat, the working plane.
    const std::optional<OdGePoint3d> onPlane =
        view->ScreenToPlane(QPointF(pixel), OdGePlane(m_frame.rectangle()[0], m_normal));
    if (!onPlane)
        return false;
    point = *onPlane;
    return true;
}

bool CLuNoteEditor::mousePressEvent(QMouseEvent* event)
{
    // A press in the view takes the keys back from a box of the tool bar that the user typed into.
    if (ILuNoteToolbar* toolbar = m_tracker ? m_tracker->toolbar() : nullptr)
        toolbar->setToolbarControlsFocussed(false);
    CLuDocument* holder = document();
    QWidget* widget = holder ? holder->GetViewWidget() : nullptr;
    if (!widget || !holder->GetActiveView() || m_lines.empty())
        return false;
    QPoint pixel;
    OdGePoint3d onPlane;
    const std::optional<OdGePoint3d> point = getWCSPoint(event, pixel, onPlane) ? std::optional(onPlane) : std::nullopt;
    // The right button opens the context menu; the middle one pans. Other buttons do nothing here.
    if (event->button() != Qt::LeftButton) {
        if (event->button() == Qt::RightButton) {
            if (point)
                selectSpecialGlyphForMenu(*point, pixel);
            if (m_tracker)
                m_tracker->setCompositionIndex(-1);
        }
        return event->button() != Qt::RightButton && event->button() != Qt::MiddleButton;
    }
    if (!point)
        return false;
    followShift(event->modifiers(), true);
    // The press itself must carry Alt too: a release that went to another window leaves the tracker's flag set.
    if (m_mode == kSingleLineText && m_tracker && m_tracker->isAltHeld() &&
        event->modifiers().testFlag(Qt::AltModifier)) {
        m_tracker->activateEditor(kEditorAtPoint, pixel);
        return true;
    }
    if (isTripleClick(pixel)) {
        m_sinceDoubleClick.invalidate();
        selectLine(m_cursor.line());
        SaveSelectioninUndo(false);
        return true;
    }
    if (!isInFrame(pixel)) {
        // The ruler lies outside the frame; a press anywhere else on the drawing ends the edit, or for a new
        // single-line text may start another one there.
        if (rulerPress(pixel, *point))
            return true;
        if (!m_tracker)
            return false;
        if (m_mode == kSingleLineText && !m_hasText)
            m_tracker->pressedOutsideNewText(*point);
        else if (m_mode == kTableCell)
            m_tracker->close();
        else
            closeHandingOn(*event, pixel);
        return true;
    }
    widget->setFocus(Qt::OtherFocusReason);
    // Up and Down go on from the column clicked, not from one that they passed through before.
    resetPreviousMarkerPos();
    caretMovedByUser();
    if (hasSelection() && !m_shiftDown && isInsideSelection(*point)) {
        // The selected text may be dragged elsewhere; a click without a drag collapses it at the release.
        m_dragSource = m_textPressed = true;
        m_dragged = false;
        return true;
    }
    m_dragSource = false;
    clearSelection();
    m_mouseSelecting = true;
    getLinePositionAtPoint(*point, true);
    m_mouseSelecting = false;
    if (m_tracker)
        m_tracker->setCompositionIndex(-1);
    // A field or a stack is taken whole: a click on it selects it.
    notifySpecialObjectEvent(false, pixel, false, false, false, true, false);
    if (m_shiftDown && m_shiftAnchorLine >= 0 && m_shiftAnchorGlyph >= 0)
        SetSel(m_shiftAnchorGlyph, m_shiftAnchorLine, m_cursor.glyph(), m_cursor.line());
    m_textPressed = true;
    m_dragged = false;
    // What the press leads to starts an undo group of its own.
    if (!m_modes.replaying && !m_undoStack.empty() && m_undoStack.back().group == m_undoGroup &&
        m_undoStack.back().type != MainMTextStruct::kSelection)
        m_undoGroup = m_undoStack.back().group + 1;
    if (m_marker)
        m_marker->DrawTextMarker(true);
    return true;
}

void CLuNoteEditor::selectSpecialGlyphForMenu(const OdGePoint3d& point, const QPoint& pixel)
{
    // The caret and the selection stay as they are, unless the press is on a stack, field or placeholder, which then
    // becomes the selection for the menu to offer what it offers for one.
    const int caretLine = m_cursor.line();
    const int caretGlyph = m_cursor.glyph();
    const bool selected = hasSelection();
    const SelectionRange selection = selectionInOrder();
    getLinePositionAtPoint_ex(point);
    if (notifySpecialObjectEvent(false, pixel, false, false, false, true, false))
        return;
    setMarkerPosition(caretLine, caretGlyph, false, false, false);
    if (selected)
        SetSel(selection.startGlyph, selection.startLine, selection.endGlyph, selection.endLine);
}

bool CLuNoteEditor::mouseDblClickEvent(QMouseEvent* event)
{
    QPoint pixel;
    OdGePoint3d point;
    if (event->button() != Qt::LeftButton || m_lines.empty() || !getWCSPoint(event, pixel, point) || !isInFrame(pixel))
        return true;
    // The word under the pointer, or the stack or field there.
    m_textPressed = m_dragged = m_mouseSelecting = false;
    getLinePositionAtPoint_ex(point);
    clearSelection();
    // Not as a press: a stack that opens its line is opened too.
    notifySpecialObjectEvent(true, pixel, false, false, false, false, false);
    SaveSelectioninUndo(false);
    m_sinceDoubleClick.start();
    m_doubleClickPixel = pixel;
    return true;
}

bool CLuNoteEditor::allSelected() const
{
    const int start = textOffsetOf(m_cursor.selStartLine(), m_cursor.selStartGlyph());
    const int end = textOffsetOf(m_cursor.selEndLine(), m_cursor.selEndGlyph());
    return std::min(start, end) == 0 && std::max(start, end) >= textOffsetOf(lineCount(), 0);
}

bool CLuNoteEditor::isTripleClick(const QPoint& pixel) const
{
    return m_sinceDoubleClick.isValid() && m_sinceDoubleClick.elapsed() < QApplication::doubleClickInterval() &&
           (pixel - m_doubleClickPixel).manhattanLength() < QApplication::startDragDistance();
}

bool CLuNoteEditor::dragSelection(const OdGePoint3d& point)
{
    if (!m_textPressed)
        return false;
    m_dragged = true;
    if (m_dragSource) {
        // The caret shows where the text would go; the selection stays.
        const std::array selection{m_cursor.selStartGlyph(), m_cursor.selStartLine(), m_cursor.selEndGlyph(),
                                   m_cursor.selEndLine()};
        getLinePositionAtPoint_ex(point);
        SetSel(selection[0], selection[1], selection[2], selection[3]);
        return true;
    }
    m_mouseSelecting = true;
    if (!getLinePositionAtPoint(point, false))
        return true;
    if (m_shiftDown && m_shiftAnchorLine >= 0 && m_shiftAnchorGlyph >= 0)
        SetSel(m_shiftAnchorGlyph, m_shiftAnchorLine, m_cursor.glyph(), m_cursor.line());
    else
        SetSel(m_cursor.selStartGlyph(), m_cursor.selStartLine(), m_cursor.selEndGlyph(), m_cursor.selEndLine());
    return true;
}

void CLuNoteEditor::endTextPress(const OdGePoint3d& point, Qt::KeyboardModifiers modifiers)
{
    if (!std::exchange(m_textPressed, false))
        return;
    const bool dragged = std::exchange(m_dragged, false);
    m_mouseSelecting = false;
    if (std::exchange(m_dragSource, false)) {
        if (!dragged)
            clearSelection();
        else if (!isInsideSelection(point) && !allSelected())
            onDropSelection(point, modifiers == Qt::ControlModifier);
    }
    if (!hasSelection()) {
        getLinePositionAtPoint(point, true);
        setMarkerPosition(m_cursor.line(), m_cursor.glyph(), true, false, false);
        if (m_tracker)
            m_tracker->setCompositionIndex(-1);
    }
    SaveSelectioninUndo(false);
}

int CLuNoteEditor::textOffsetOf(int lineIndex, int glyphIndex) const
{
    int offset = 0;
    for (int line = 0; line < lineIndex && line < lineCount(); ++line)
        offset += m_lines[line]->glyphCount();
    return offset + glyphIndex;
}

std::pair<int, int> CLuNoteEditor::positionAtOffset(int offset) const
{
    for (int line = 0; line < lineCount(); ++line) {
        const int count = m_lines[line]->glyphCount();
        // A position at a line's end that breaks the paragraph is the start of the next line.
        if (offset < count || (offset == count && line == lineCount() - 1))
            return {line, offset};
        offset -= count;
    }
    return {std::max(lineCount() - 1, 0), lineCount() > 0 ? m_lines[lineCount() - 1]->glyphCount() : 0};
}

bool CLuNoteEditor::onDropSelection(const OdGePoint3d& point, bool copy)
{
    if (!hasSelection() || isInsideSelection(point))
        return false;
    int start = textOffsetOf(m_cursor.selStartLine(), m_cursor.selStartGlyph());
    int end = textOffsetOf(m_cursor.selEndLine(), m_cursor.selEndGlyph());
    if (start > end)
        std::swap(start, end);
    getLinePositionAtPoint(point, true);
    int drop = textOffsetOf(m_cursor.line(), m_cursor.glyph());
    const auto select = [this](int from, int to) {
        const auto [fromLine, fromGlyph] = positionAtOffset(from);
        const auto [toLine, toGlyph] = positionAtOffset(to);
        SetSel(fromGlyph, fromLine, toGlyph, toLine);
    };
    if (drop >= start && drop <= end) {
        select(start, end);
        return true;
    }
    select(start, end);
    {
        // Dragged text goes by the editor's own store, and leaves the clipboard to what the user copied.
        const QScopedValueRollback dragging(m_modes.dropping, true);
        CopySelectedCharItems();
    }
    const std::size_t firstRecord = m_undoStack.size();
    if (copy) {
        clearSelection();
    } else {
        deleteSelection(false, false, false);
        recalculateLines();
        if (drop > end)
            drop -= end - start;
    }
    auto [line, glyph] = positionAtOffset(drop);
    // Dropped at the start of a list item, the text goes after its number or bullet.
    if (glyph == 0 && lineAt(line) && lineAt(line)->glyphCount() > 0 &&
        lineAt(line)->m_glyphs.first()->m_glyphType == CLuNoteGlyph::kListPrefix)
        glyph = 1;
    setMarkerPosition(line, glyph, true, false, false);
    const int anchor = textOffsetOf(line, glyph);
    const int before = textOffsetOf(lineCount(), 0);
    {
        const QScopedValueRollback dropping(m_modes.dropping, true);
        PasteClipBoardItems();
    }
    recalculateLines();
    // The text taken away and put back elsewhere is one step to undo.
    if (firstRecord < m_undoStack.size()) {
        const int group = m_undoStack[firstRecord].group;
        for (std::size_t record = firstRecord; record < m_undoStack.size(); ++record)
            m_undoStack[record].group = group;
        m_undoGroup = std::max(m_undoGroup, group);
    }
    select(anchor, anchor + textOffsetOf(lineCount(), 0) - before);
    return !copy;
}
