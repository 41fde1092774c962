#include "notes/ILuNoteEditorHost.h"
#include "notes/ILuNoteToolbar.h"
#include "notes/LuNoteEditor.h"

#include "kernel/documents/LuDatabase.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"

#include <QScopedValueRollback>

namespace {

using Record = MainMTextStruct;

bool isGlyphRecord(int type)
{
    return type == Record::kInsertGlyph || type == Record::kDeleteGlyphForward || type == Record::kDeleteGlyph;
}

/// The text style of the drawing that has exactly this name, the first in the table's order.
std::optional<OdDbObjectId> textStyleNamed(const CLuDatabase* database, const OdString& name)
{
    if (!database || name.isEmpty())
        return std::nullopt;
    const auto table = database->getTextStyleTableId().openAs<OdDbSymbolTable>();
    if (!table)
        return std::nullopt;
    for (const OdDbObjectId& id : table->recordIds()) {
        const auto record = id.openAs<OdDbSymbolTableRecord>();
        if (record && record->getName() == name)
            return id;
    }
    return std::nullopt;
}

/// Gives a glyph back the text and format a record's snapshot of it holds.
void restoreFormat(CLuNoteGlyph& glyph, const CLuNoteGlyph& snapshot)
{
    glyph.m_color = snapshot.m_color;
    glyph.m_textStyle = snapshot.m_textStyle;
    glyph.m_text = snapshot.m_text;
    glyph.m_underline = snapshot.m_underline;
    glyph.m_overline = snapshot.m_overline;
    glyph.m_strikeThrough = snapshot.m_strikeThrough;
    glyph.m_stackType = snapshot.m_stackType;
    glyph.m_decimalSeparator = snapshot.m_decimalSeparator;
    glyph.m_stackPercent = snapshot.m_stackPercent;
}

} // namespace

struct CLuNoteEditor::ReplayState {
    /// Glyph records are replayed from the bottom of the group up.
    bool forward = false;
    /// Of the first forward deletion: where the glyphs deleted there go back.
    int notedLine = 0;
    int notedGlyph = 0;
    bool placedForInsertion = false;
    bool placedForDeletion = false;
    bool selectAll = false;
    bool sizedWholeText = false;
    /// The caret of the group's first record, for a redone justification, mask or rotation.
    Record bottom;
};

void CLuNoteEditor::Undo()
{
    replay(false);
}

void CLuNoteEditor::Redo()
{
    replay(true);
}

void CLuNoteEditor::replay(bool redo)
{
    forgetDrawnLines();
    std::vector<Record>& source = redo ? m_redoStack : m_undoStack;
    std::vector<Record>& target = redo ? m_undoStack : m_redoStack;

    // A group that holds nothing but a boundary's selection changes nothing: it goes, and the one below is taken.
    int count = 0;
    for (;;) {
        if (source.empty())
            return;
        count = GetGroupPosForUndoRedo(redo);
        const bool onlySelection =
            count <= 2 && std::all_of(source.end() - count, source.end(),
                                      [](const Record& each) { return each.type == Record::kSelection; });
        if (!onlySelection)
            break;
        source.erase(source.end() - count, source.end());
    }

    {
        // Nothing the replay changes is recorded again, also where it fails half way.
        const QScopedValueRollback replaying(m_modes.replaying, true);
        // Records are large, and a group may hold one for every glyph of the text: they are moved, never copied.
        std::vector<Record> group(std::make_move_iterator(source.end() - count), std::make_move_iterator(source.end()));
        source.erase(source.end() - count, source.end());
        target.reserve(target.size() + group.size());

        ReplayState state;
        const bool deletesForward =
            std::ranges::any_of(group, [](const Record& each) { return each.type == Record::kDeleteGlyphForward; });
        const bool backwardOnly = std::ranges::any_of(group, [](const Record& each) {
            return each.type == Record::kDeleteGlyph || each.type == Record::kTypedList;
        });
        state.forward = deletesForward && !backwardOnly;
        if (state.forward) {
            const auto first = std::ranges::find_if(
                group, [](const Record& each) { return each.type == Record::kDeleteGlyphForward; });
            state.notedLine = first->deleted.line;
            state.notedGlyph = first->deleted.index;
        }
        state.selectAll = isSelectAll();
        state.bottom = group.front();

        const auto apply = [&](Record& record) {
            applyRecord(record, redo, state);
            target.push_back(std::move(record));
        };
        {
            // The text is laid out once for the group, not once for each of its glyphs. Its line indices are those of
            // paragraphs: the lines are joined once, and nothing wraps them again while the records are applied.
            const LayoutBatch batch(*this);
            UnwrapLine(true);
            if (state.forward)
                std::ranges::for_each(group, apply);
            else
                std::for_each(group.rbegin(), group.rend(), apply);
        }

        // The redone group lies on top again, closed by its own selection record: the next change starts a group of its
        // own, or a later Undo would take back both.
        if (redo)
            ++m_undoGroup;
        else
            SaveSelectioninUndo(false);
    }
    recalculateLines();
    anchorShiftAtCaret();
    update();
    refreshToolbarAfterUndo();
}

void CLuNoteEditor::applyRecord(Record& record, bool redo, ReplayState& state)
{
    const auto eachParagraph = [this](int first, int last, const auto& change) {
        for (int index = std::max(first, 0); index <= last && index < lineCount(); ++index)
            change(*m_lines[index]);
    };
    const auto restoreRedoneCaret = [&] {
        if (!redo)
            return;
        const Record& bottom = state.bottom;
        if (bottom.positionIsSelection)
            SetSel(bottom.positionGlyph, bottom.positionLine, bottom.positionEndGlyph, bottom.positionEndLine);
        else
            setMarkerPosition(bottom.positionLine, bottom.positionGlyph, true, false, false);
    };

    if (isGlyphRecord(record.type)) {
        collapseSelection();
        const bool inserted = record.type == Record::kInsertGlyph;
        const Record::GlyphAt& at = inserted ? record.inserted : record.deleted;
        // Undo takes an insertion out and puts a deletion back; Redo does the opposite.
        const bool puttingBack = inserted == redo;
        if (!state.forward) {
            moveCaretWithinLines(at.line, at.index);
        } else if (inserted && redo) {
            moveCaretWithinLines(state.notedLine, state.notedGlyph);
        } else if (inserted && !std::exchange(state.placedForInsertion, true)) {
            moveCaretWithinLines(at.line, at.index);
        } else if (!inserted && !std::exchange(state.placedForDeletion, true)) {
            moveCaretWithinLines(redo ? at.line : state.notedLine, redo ? at.index : state.notedGlyph);
        }
        if (!puttingBack)
            deleteGlyphAfterCaret();
        else if (at.glyph)
            reinsert(*at.glyph, !inserted && at.glyph->m_isDimLineBreak);
        // A paragraph that comes back apart takes its own format again, not the one before it.
        if (puttingBack && record.followingParagraph && at.glyph && at.glyph->m_isLineBreak)
            applyParagraphFormat(m_cursor.line(), *record.followingParagraph);
        return;
    }

    switch (record.type) {
    case Record::kGlyphProperties:
        applyGlyphProperties(record, redo, state);
        break;
    case Record::kJustification:
        if (m_tracker) {
            if (redo)
                m_tracker->updateAlignment(record.newJustification, record.newRotationAngle, record.newWidthFactor);
            else
                m_tracker->updateAlignment(record.oldJustification, record.oldRotationAngle, record.oldWidthFactor);
        }
        restoreRedoneCaret();
        break;
    case Record::kList:
    case Record::kTypedList:
        collapseSelection();
        applyList(record, redo);
        break;
    case Record::kBackgroundMask: {
        const Record::Mask& mask = record.mask;
        m_maskOn = redo ? mask.newOn : mask.oldOn;
        m_maskUseBackground = redo ? mask.newUseBackground : mask.oldUseBackground;
        m_maskOffset = redo ? mask.newOffset : mask.oldOffset;
        m_maskColor = redo ? mask.newColor : mask.oldColor;
        m_maskShown = m_maskOn && !m_maskUseBackground;
        restoreRedoneCaret();
        break;
    }
    case Record::kTextRotation:
        updateSimpleNoteAngle(redo ? record.newTextRotation : record.oldTextRotation);
        restoreRedoneCaret();
        break;
    case Record::kCurrentStyle: {
        const OdGiTextStyle& style = redo ? record.newStyle : record.oldStyle;
        if (m_styles.size() > 1)
            m_styles[1] = style;
        m_currentColor = redo ? record.newColor : record.oldColor;
        if (m_mode == kSingleLineText)
            setTextHeight(style.textSize());
        break;
    }
    case Record::kWidth: {
        // The pair is exchanged, so that the record is ready for the other direction.
        const double apply = record.nextWidth;
        const double other = record.otherWidth;
        m_definedWidth = m_width = apply;
        std::swap(record.nextWidth, record.otherWidth);
        updateEditorWidth(other, apply);
        break;
    }
    case Record::kParagraphAlignment: {
        const Record::ParagraphAlignment& change = record.paragraphAlignment;
        eachParagraph(change.firstLine, change.lastLine,
                      [&](CLuNoteLine& line) { line.setLineParaAlignment(redo ? change.newValue : change.oldValue); });
        break;
    }
    case Record::kIndent:
    case Record::kLeftMargin:
    case Record::kRightMargin: {
        // Undo gives back the value the paragraph had, as it was, a hanging first line too; Redo sets the new one
        // as the change did, within the limits of the setters.
        const Record::Indents& change = record.indents;
        eachParagraph(change.firstLine, change.lastLine, [&](CLuNoteLine& line) {
            const bool indent = record.type == Record::kIndent;
            const bool left = record.type == Record::kLeftMargin;
            if (!redo) {
                const std::optional<double> none;
                line.setIndentsAsRead(indent ? std::optional(change.oldIndent) : none,
                                      left ? std::optional(change.oldLeft) : none,
                                      !indent && !left ? std::optional(change.oldRight) : none);
            } else if (indent) {
                line.setIndent(change.newIndent);
            } else if (left) {
                line.setLeft(change.newLeft);
            } else {
                line.setRight(change.newRight);
            }
        });
        break;
    }
    case Record::kSelection:
        collapseSelection();
        restoreRecordedSelection(record.selection);
        break;
    case Record::kGlyphAndParagraph:
        applyLineAndGlyph(record, redo);
        break;
    case Record::kLineSpacing: {
        collapseSelection();
        const Record::Spacing& change = record.spacing;
        eachParagraph(change.firstLine, change.lastLine, [&](CLuNoteLine& line) {
            const double factor = redo ? change.newFactor : change.oldFactor;
            line.setLineSpacing(redo ? change.newType : change.oldType, factor);
            // A paragraph without spacing of its own keeps a factor too, which the contents carry: Undo gives back
            // the one it had.
            if (!redo)
                line.m_lineSpacingValue = factor;
        });
        break;
    }
    case Record::kSpaceBeforeAfter: {
        collapseSelection();
        const Record::SpaceBeforeAfter& change = record.spaceBeforeAfter;
        eachParagraph(change.firstLine, change.lastLine, [&](CLuNoteLine& line) {
            line.setSpaceBefore(true, redo ? change.newBefore : change.oldBefore);
            line.setSpaceAfter(true, redo ? change.newAfter : change.oldAfter);
        });
        break;
    }
    case Record::kTabStops: {
        const Record::LineTabProperty& change = record.tabs;
        eachParagraph(change.firstLine, change.lastLine,
                      [&](CLuNoteLine& line) { line.setTabPositions(redo ? change.newTabs : change.oldTabs); });
        break;
    }
    default:
        break;
    }
}

void CLuNoteEditor::takeStyleOf(const CLuNoteGlyph& snapshot)
{
    if (const auto id = textStyleNamed(m_database, snapshot.m_textStyle.styleName()))
        m_textStyleId = *id;
    if (m_styles.size() > 1)
        m_styles[1] = snapshot.m_textStyle;
}

void CLuNoteEditor::applyGlyphProperties(const Record& record, bool redo, ReplayState& state)
{
    const CLuNoteGlyphPtr& snapshot = redo ? record.property.after : record.property.before;
    const double size = snapshot ? snapshot->m_textStyle.textSize() : 0;

    // A height chosen for the whole text is the note's own height too, so its undo gives the note the height it had,
    // once for the group. Only that command: removing the formatting or a stack's size also change glyphs' sizes but
    // never the note's. The records of the change keep the note's height, which a text of several sizes cannot tell;
    // without them the text stands for the note when all of it is selected.
    const OdDbMTextPtr mtext = OdDbMText::cast(m_entity);
    const std::optional<MainMTextStruct::NoteHeight>& kept = record.property.noteHeight;
    const bool resized =
        record.property.code == kTextHeight && record.property.before && record.property.after &&
        record.property.before->m_textStyle.textSize() != record.property.after->m_textStyle.textSize();
    const double noteSize = kept ? (redo ? kept->after : kept->before) : size;
    if ((kept || state.selectAll) && m_mode != kSingleLineText && mtext && snapshot && resized &&
        !std::exchange(state.sizedWholeText, true) && noteSize > 0) {
        mtext->upgradeOpen();
        mtext->setTextHeight(noteSize);
        setDefaultTextSize(noteSize);
        if (kept && kept->editorHeight)
            takeNoteHeight(noteSize);
    }

    CLuNoteLine* line = lineAt(record.property.line);
    CLuNoteGlyph* glyph = line ? line->glyphAt(record.property.index) : nullptr;
    if (!snapshot || !glyph)
        return;
    restoreFormat(*glyph, *snapshot);
    line->invalidateLayout();
    takeStyleOf(*snapshot);
    m_currentColor = glyph->m_color;
    if (glyph->m_glyphType == CLuNoteGlyph::kStack)
        m_stackAlignment = redo ? record.newStackAlignment : record.oldStackAlignment;
    if (OdDbText::cast(m_entity) && size > 0) {
        line->setLineHeight(size, false);
        setTextHeight(size);
    }
    regenerateEditor();
}

void CLuNoteEditor::applyLineAndGlyph(const Record& record, bool redo)
{
    const Record::ModifyLineAndGlyphStruct& change = record.lineAndGlyph;
    CLuNoteLine* line = lineAt(change.line);
    CLuNoteGlyph* glyph = line ? line->glyphAt(change.index) : nullptr;
    const CLuNoteGlyphPtr& snapshot = redo ? change.after : change.before;
    if (!glyph || !snapshot)
        return;
    restoreFormat(*glyph, *snapshot);
    // A paragraph end that became a space comes back as the end.
    glyph->m_isLineBreak = snapshot->m_isLineBreak;
    takeStyleOf(*snapshot);
    m_currentColor = glyph->m_color;
    // A paragraph end that comes back inside a joined line ends its line there again.
    const int glyphIndex = line->m_glyphs.indexOf(CLuNoteGlyphPtr(glyph));
    if (glyph->m_isLineBreak && glyphIndex >= 0 && glyphIndex + 1 < line->glyphCount()) {
        m_cursor.setLine(static_cast<int>(m_lines.indexOf(CLuNoteLinePtr(line))));
        m_cursor.setGlyph(glyphIndex);
        insertLine(true, false);
    }

    // The margins before the change came in drawing units; those after it are the line's, in text heights.
    CLuNoteLine& paragraph = *lineAt(change.paragraphLine);
    paragraph.setLineParaAlignment(redo ? change.newAlignment : change.oldAlignment);
    const double unit = redo ? m_textHeight : 1.0;
    paragraph.setIndentsAsRead((redo ? change.newIndent : change.oldIndent) * unit,
                               (redo ? change.newLeft : change.oldLeft) * unit,
                               (redo ? change.newRight : change.oldRight) * unit);
    paragraph.setTabPositions(redo ? change.newTabs : change.oldTabs);
    paragraph.invalidateLayout();
}

void CLuNoteEditor::applyList(const Record& record, bool redo)
{
    const Record::ListChange& list = record.list;
    const int applied = redo ? list.newType : list.oldType;
    // The line takes or loses its prefix at once: the records after this one count it among the glyphs.
    if (CLuNoteLine* line = lineAt(list.line)) {
        line->setList(applied, false);
        line->regenerateText(std::clamp(list.line, 0, lineCount() - 1));
    }
    ILuNoteToolbar* toolbar = m_tracker ? m_tracker->toolbar() : nullptr;
    if (toolbar && toolbar->carriesListChanges()) {
        if (redo)
            carryListChange(list.oldType, list.newType);
        else
            carryListChange(list.newType, list.oldType);
    }
    if (!redo)
        regenerateEditor();

    const Record::Selection& selection = list.selection;
    if (selection.startGlyph == -1 && selection.endGlyph == -1 && selection.startLine == -1 &&
        selection.endLine == -1) {
        const bool stepBack =
            applied == CLuNoteLine::kNoList && record.positionLine == list.line && record.positionGlyph >= 1;
        setMarkerPosition(record.positionLine, record.positionGlyph - (stepBack ? 1 : 0), true, false, false);
    } else {
        const CLuNoteLine* end = lineAt(selection.endLine);
        const int endGlyph = std::min(selection.endGlyph, end ? end->glyphCount() - 1 : 0);
        SetSel(selection.startGlyph, selection.startLine, endGlyph, selection.endLine);
    }
    regenerateEditor();
}

void CLuNoteEditor::carryListChange(int from, int to)
{
    for (int index = std::max(m_cursor.line() + 1, 0); index < lineCount(); ++index) {
        CLuNoteLine& line = *m_lines[index];
        if (line.m_listType == CLuNoteLine::kNoList || line.m_listType == 0)
            continue;
        if (line.m_listType == to)
            line.m_ownCounter = false;
        if (to != CLuNoteLine::kNoList && line.m_listType == from)
            line.m_listType = to;
    }
}

void CLuNoteEditor::restoreRecordedSelection(const Record::Selection& recorded)
{
    int startGlyph = recorded.startGlyph;
    int startLine = recorded.startLine;
    int endGlyph = recorded.endGlyph;
    int endLine = recorded.endLine;
    if (startLine > endLine) {
        std::swap(startLine, endLine);
        std::swap(startGlyph, endGlyph);
    } else if (startLine == endLine && endGlyph < startGlyph) {
        std::swap(startGlyph, endGlyph);
    }
    if (startLine == endLine && startGlyph == endGlyph)
        setMarkerPosition(startLine, startGlyph, true, false, false);
    else
        SetSel(startGlyph, startLine, endGlyph, endLine);
}

void CLuNoteEditor::collapseSelection()
{
    if (hasSelection())
        SetSel(m_cursor.selStartGlyph(), m_cursor.selStartLine(), m_cursor.selStartGlyph(), m_cursor.selStartLine());
}

void CLuNoteEditor::deleteGlyphAfterCaret()
{
    clearSelection();
    update();
    setInternalSelection(false);
    deleteSelection(true, false, false);
}

void CLuNoteEditor::reinsert(const CLuNoteGlyph& snapshot, bool separator)
{
    if (!snapshot.m_isLineBreak) {
        insertText(m_cursor.glyph(), const_cast<CLuNoteGlyph*>(&snapshot), false);
        return;
    }
    if (m_styles.size() > 1)
        m_styles[1] = snapshot.m_textStyle;
    m_currentColor = snapshot.m_color;
    const int lineIndex = std::clamp(m_cursor.line(), 0, std::max(lineCount() - 1, 0));
    const CLuNoteLinePtr broken = lineAt(lineIndex);
    insertLine(false, false);
    // The break that dimension text writes as "\X" comes back as that break, and a column break as a column break.
    if (broken && broken->glyphCount() > 0) {
        CLuNoteGlyph& end = *broken->m_glyphs[broken->glyphCount() - 1];
        if (end.m_isLineBreak) {
            end.m_isDimLineBreak = separator;
            end.m_isColumnBreak = snapshot.m_isColumnBreak;
        }
    }
}

void CLuNoteEditor::refreshToolbarAfterUndo()
{
    if (!m_tracker)
        return;
    ILuNoteToolbar* toolbar = m_tracker->toolbar();
    if (toolbar)
        toolbar->disconnectSignals();
    m_tracker->updateColor(m_currentColor);
    if (m_styles.size() > 1)
        m_tracker->updateControl(getCurrentOdGiTextStyle());
    if (const CLuNoteLine* line = lineAt(m_cursor.line()))
        m_tracker->updateBullets(line->m_listType);
    if (toolbar)
        toolbar->connectSignals();
}

void CLuNoteEditor::updateEditorWidth(double previousWidth, double newWidth)
{
    OdGePoint3d origin = m_frame.topLeft();
    OdGePoint3d corner = m_frame.bottomRight();
    const OdGeVector3d& x = m_xDirection;
    const OdGeVector3d& y = m_yDirection;
    const double height = m_definedHeight;
    switch (m_attachment) {
    case kTopLeft:
    case kMiddleLeft:
    case kBottomLeft:
        corner = origin + newWidth * x - height * y;
        break;
    case kTopCenter:
    case kMiddleCenter:
    case kBottomCenter: {
        const OdGePoint3d centre = origin + (previousWidth / 2) * x;
        origin = centre - (newWidth / 2) * x;
        corner = centre + (newWidth / 2) * x - height * y;
        break;
    }
    case kTopRight:
    case kMiddleRight:
    case kBottomRight:
        origin = corner + height * y - newWidth * x;
        break;
    default:
        break;
    }
    m_frame.setCorners(origin, corner);
}

bool CLuNoteEditor::isSelectAll() const
{
    if (!hasSelection() || m_lines.empty())
        return false;
    const auto [startGlyph, startLine, endGlyph, endLine] = selectionInOrder();
    const CLuNoteLine& last = *m_lines[lineCount() - 1];
    const bool closed = last.glyphCount() > 0 && last.m_glyphs[last.glyphCount() - 1]->m_isLineBreak;
    return startLine == 0 && startGlyph == 0 && endLine >= lineCount() - 1 &&
           endGlyph >= last.glyphCount() - (closed ? 1 : 0);
}
