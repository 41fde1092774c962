#include "notes/ILuNoteEditorHost.h"
#include "notes/ILuNoteToolbar.h"
#include "notes/LuNoteEditor.h"
#include "notes/LuNoteEditorAxes.h"
#include "notes/LuStackText.h"

#include "sdk/text/OdTextCodes.h"
#include "sdk/text/OdTextLineRules.h"

#include <QLocale>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

/// Whether a line may break on either side of the glyph of that text, by the rule the drawing breaks its lines by.
bool breaksAround(const QString& text)
{
    QStringView rest = text;
    return OdTextLineRules::isIdeograph(OdTextCodes::takeCharacter(rest));
}

double stackRaise(const CLuNoteGlyph& stack, int alignment)
{
    const double rise = stack.m_overallHeight - stack.m_textStyle.textSize();
    return alignment == 2 ? rise : alignment == 1 ? rise / 2 : 0;
}

} // namespace

void CLuNoteEditor::insert(const CLuNoteInsertion& request)
{
    if (request.text.isEmpty() || !m_marker || m_lines.empty() || m_styles.size() < 2)
        return;
    const InsertionRules rules = insertionRules(request);
    const bool replacedSelection = replaceForInsertion(request, rules);

    const int lineIndex = std::clamp(m_cursor.line(), 0, lineCount() - 1);
    CLuNoteLine& line = *m_lines[lineIndex];
    const CLuNoteGlyphPtr glyph = makeGlyph(request, rules, line);
    if (!glyph)
        return;
    // Nothing goes after the end of a paragraph.
    const bool closed = line.glyphCount() > 0 && line.m_glyphs[line.glyphCount() - 1]->m_isLineBreak;
    const int index = std::clamp(m_cursor.glyph(), 0, line.glyphCount() - (closed ? 1 : 0));
    m_cursor.moveTo(lineIndex, index);

    const Recognised recognised = recognise(*glyph, rules, lineIndex, index);
    const Placed placed = placeGlyph(glyph, rules);
    bool recordedByLayout = false;
    {
        // While the layout runs it may fold the glyph typed into a dimension's placeholder, and record it then.
        const QScopedValueRollback typing(m_typed, {rules.records ? glyph.get() : nullptr, replacedSelection, false});
        layOutInsertion(glyph, request, rules, placed);
        recordedByLayout = m_typed.recorded;
    }
    recordInsertionStep(*glyph, request, rules, recordedByLayout, replacedSelection, recognised.folded);
    // A paragraph end is wrapped and placed by the line break that inserts it, once the new line exists.
    if (glyph->m_isLineBreak)
        return;
    wrapAfterInsertion(request, rules, recognised.stacked);
    scheduleSpellCheck(rules);
}

CLuNoteInsertion::Source CLuNoteEditor::runningSource() const
{
    using Source = CLuNoteInsertion::Source;
    if (m_modes.reading)
        return Source::Read;
    if (m_modes.reinserting)
        return Source::Reinsert;
    if (m_modes.dropping)
        return Source::Drop;
    return m_modes.pasting ? Source::Paste : Source::Typed;
}

CLuNoteEditor::InsertionRules CLuNoteEditor::insertionRules(const CLuNoteInsertion& request) const
{
    using Source = CLuNoteInsertion::Source;
    InsertionRules rules;
    rules.replaying = m_modes.replaying;
    rules.pasteRunning = m_modes.pasting;
    rules.reads = request.source == Source::Read;
    rules.composition = request.source == Source::Composition;
    const bool comesBack = request.source == Source::Reinsert;
    rules.overwrites = m_overwrite && request.text != "\n" && !rules.replaying && !comesBack;
    // Text that comes back (Undo, stacking, joining paragraphs) keeps its letters as they were.
    rules.capitalises = m_settings.autoCaps && request.text != "\t" && !rules.reads && !rules.replaying && !comesBack &&
                        request.kind != CLuNoteGlyph::kListPrefix && m_mode != kSingleLineText;
    rules.recognises = !rules.replaying && !rules.pasteRunning && !comesBack;
    rules.records = !rules.reads && !rules.composition && !rules.replaying;
    return rules;
}

bool CLuNoteEditor::replaceForInsertion(const CLuNoteInsertion&, const InsertionRules& rules)
{
    // Typing over a selection replaces the selection alone; without one, overwriting takes the next character.
    if (hasSelection()) {
        if (isValidSelection()) {
            deleteSelection(false, false, false);
            return true;
        }
        // A selection that reaches past the lines selects nothing there is: the text goes in at the caret.
        clearSelection();
        moveCaretWithinLines(m_cursor.line(), m_cursor.glyph());
        setMarkerPosition(m_cursor.line(), m_cursor.glyph());
    }
    if (!rules.overwrites)
        return false;
    // Overwriting is typing: it stops at the end of the paragraph, and text that comes back replaces nothing.
    // The character it replaces is undone with it, as a selection typed over is.
    const CLuNoteLine* caretLine = lineAt(m_cursor.line());
    const CLuNoteGlyph* next =
        caretLine && m_cursor.glyph() < caretLine->glyphCount() ? caretLine->glyphAt(m_cursor.glyph()) : nullptr;
    if (!next || next->m_isLineBreak)
        return false;
    m_cursor.selectGlyph(m_cursor.line(), m_cursor.glyph());
    deleteSelection(false, false, false);
    return true;
}

CLuNoteGlyphPtr CLuNoteEditor::makeGlyph(const CLuNoteInsertion& request, const InsertionRules& rules,
                                         CLuNoteLine& line)
{
    const QString& text = request.text;
    const int kind = request.kind;
    // The list prefix ends in a tab already.
    if (kind == CLuNoteGlyph::kTab && m_mode != kSingleLineText && m_cursor.glyph() == 1 &&
        line.m_listType != CLuNoteLine::kNoList && line.m_listType != 0)
        return {};

    CLuNoteGlyphPtr glyph = CLuNoteGlyph::createObject();
    glyph->m_position = m_marker->m_location;
    glyph->m_breakClass = breaksAround(text) ? CLuNoteGlyph::kBreaksAround : CLuNoteGlyph::kBreaksAtBlanks;
    if (kind == CLuNoteGlyph::kField) {
        ++line.m_fieldCount;
        if (!m_fields.empty())
            glyph->m_field = m_fields.last();
    }

    OdGiTextStyle chosen = request.style ? *request.style : getCurrentOdGiTextStyle();
    if (m_modes.paste.withoutFormat)
        chosen = getDefaultOdGiTextStyle();
    glyph->m_textStyle = chosen;
    glyph->m_direction = m_textDirection;
    glyph->m_normal = m_normal;
    glyph->m_rotation = m_rotation;
    glyph->m_underline = chosen.isUnderlined();
    glyph->m_overline = chosen.isOverlined();
    glyph->m_strikeThrough = chosen.isStriked();
    glyph->m_text = text;
    glyph->m_color = m_modes.paste.withoutFormat ? m_entityColor : m_currentColor;
    glyph->m_editor = this;
    // Only an input method's composition is shown with the dashes.
    glyph->m_dashedUnderline = rules.composition;
    glyph->m_isPreEdit = rules.composition;
    m_preEditMayExist = m_preEditMayExist || rules.composition;
    glyph->m_isDimLineBreak = request.dimLineBreak;
    if (m_tracker && m_tracker->isHebrewSupportEnabled())
        glyph->setRTL(text.isRightToLeft());

    // A stack may hold a line feed of its own: it is part of the stack and ends no paragraph.
    if (text == "\n" && kind != CLuNoteGlyph::kStack)
        glyph->m_isLineBreak = true;
    else if (rules.capitalises)
        glyph->m_text = m_shiftDown ? text.toLower() : text.toUpper();
    glyph->setGlyphType(kind);

    // A stack not given its size takes that of the drawing the text is in, which need not be the one shown.
    glyph->setGlyphStackPercent(stackSizeOf(m_database));
    if (kind == CLuNoteGlyph::kStack && m_mode != kSingleLineText) {
        if (std::abs(request.stackPercent) > 1e-10)
            glyph->setGlyphStackPercent(request.stackPercent);
        if (const auto character = LuStackText::stackCharacterOf(text)) {
            glyph->setGlyphStackType(*character);
            if (*character == L'~')
                glyph->setDecimalSeperator(static_cast<wchar_t>(QLocale::system().decimalPoint().unicode()));
        }
        m_hasStack = true;
    }
    return glyph;
}

CLuNoteEditor::Recognised CLuNoteEditor::recognise(CLuNoteGlyph& glyph, const InsertionRules& rules, int lineIndex,
                                                   int index)
{
    Recognised result;
    if (!rules.recognises)
        return result;
    // The contents of a note are read with their percent codes decoded already: what stands apart there, as "%%"
    // and a "c" with a code between them, stays apart. Single-line text is read as it stands.
    if (!rules.reads || m_mode == kSingleLineText)
        result.folded = handleSpecialChars(&glyph, lineIndex, index) == Recognition::Folded;
    result.folded = (handleUnicodeChars(&glyph, lineIndex, index) == Recognition::Folded) || result.folded;
    // A field code is recognised as it is typed; text that is read keeps what it shows.
    if (!rules.reads)
        result.folded = (handleFieldChars(&glyph, lineIndex, index) == Recognition::Folded) || result.folded;
    if (m_mode != kSingleLineText && m_mode != kMultilineAttribute && glyph.m_glyphType != CLuNoteGlyph::kStack &&
        glyph.m_glyphType != CLuNoteGlyph::kField && !rules.reads && m_layout.enabled()) {
        const Recognition stack = handleStackText(&glyph, lineIndex, index);
        result.folded = stack == Recognition::Folded || result.folded;
        result.stacked = stack != Recognition::Unchanged && glyph.m_glyphType == CLuNoteGlyph::kStack;
    }
    return result;
}

CLuNoteEditor::Placed CLuNoteEditor::placeGlyph(const CLuNoteGlyphPtr& glyph, const InsertionRules& rules)
{
    // The recognisers may have moved the caret, and taken glyphs before it.
    const int lineIndex = std::clamp(m_cursor.line(), 0, lineCount() - 1);
    CLuNoteLine* line = m_lines[lineIndex];
    const int index = std::clamp(m_cursor.glyph(), 0, line->glyphCount());
    createExtent(glyph, line, index, false, lineIndex);
    line->m_glyphsWidth += glyph->m_width;
    line->insertGlyphAt(index, glyph);
    m_lastInserted = glyph;
    m_marker->m_location = glyph->isRTL() ? glyph->m_position : glyph->glyphNextPoint();
    if (rules.reads)
        m_spellRefresh = true;
    return {lineIndex, index};
}

bool CLuNoteEditor::followsDimensionRules(const CLuNoteInsertion& request, const InsertionRules& rules) const
{
    return m_mode == kDimensionText && request.interactive && !rules.pasteRunning && !rules.replaying;
}

void CLuNoteEditor::layOutInsertion(const CLuNoteGlyphPtr& glyph, const CLuNoteInsertion& request,
                                    const InsertionRules& rules, const Placed& placed)
{
    // In dimension text the layout may fold a typed "<>" before the caret into the placeholder, and moves the
    // caret with it.
    const bool dimension = m_mode == kDimensionText;
    m_cursor.moveTo(placed.line, dimension ? placed.index : placed.index + 1);
    if (!rules.pasteRunning && (!glyph->m_isLineBreak || m_attachment == kAligned || m_attachment == kFit))
        regenerateEditor();
    if (dimension) {
        int lineIndex = placed.line;
        int index = placed.index;
        if (followsDimensionRules(request, rules) && !m_layout.enabled())
            handleDimensionChars(glyph, lineIndex, index);
        m_cursor.stepGlyph(1);
    } else {
        m_cursor.moveTo(placed.line, placed.index + 1);
    }
    if (m_mode != kSingleLineText)
        m_marker->m_location = glyph->glyphNextPoint();
    if (!rules.reads)
        m_dirty = true;
    update();
    if (!rules.pasteRunning)
        unwrapAfterChange();
}

void CLuNoteEditor::recordInsertionStep(const CLuNoteGlyph& glyph, const CLuNoteInsertion& request,
                                        const InsertionRules& rules, bool recordedByLayout, bool replacedSelection,
                                        bool folded)
{
    if (!rules.reads && !rules.composition && !recordedByLayout)
        recordInsertion(glyph, replacedSelection, folded);
    // A placeholder typed in front of the dimension's own takes over from it; recorded after the typed glyph, in the
    // order in which Undo must take the changes back.
    if (followsDimensionRules(request, rules))
        keepPlaceholdersUnique();
    if (folded && !rules.pasteRunning)
        ++m_undoGroup;
}

void CLuNoteEditor::wrapAfterInsertion(const CLuNoteInsertion& request, const InsertionRules& rules, bool stacked)
{
    // Inside a batch the text is wrapped once, when it ends, however many keys it holds.
    if (!rules.pasteRunning && m_layout.batched())
        m_layout.deferWrap();
    else if (!rules.pasteRunning)
        recalculateLines();
    // The caret goes on over the space that closed the stack, and stays inside its paragraph.
    if (stacked && request.source != CLuNoteInsertion::Source::Drop && !rules.pasteRunning) {
        const CLuNoteLine* now = lineAt(m_cursor.line());
        const int count = now ? now->glyphCount() : 0;
        const bool closedNow = count > 0 && now->m_glyphs[count - 1]->m_isLineBreak;
        m_cursor.setGlyph(std::min(m_cursor.glyph() + 1, count - (closedNow ? 1 : 0)));
    }
    setMarkerPosition(m_cursor.line(), m_cursor.glyph(), true, false, false);
}

void CLuNoteEditor::scheduleSpellCheck(const InsertionRules& rules)
{
    // The spell check runs once the typing pauses.
    constexpr int kSpellCheckDelay = 300;
    if (QTimer* timer = m_tracker && !rules.reads ? m_tracker->spellCheckTimer() : nullptr) {
        m_spellRefresh = false;
        timer->stop();
        timer->setInterval(kSpellCheckDelay);
        timer->start();
    }
}

void CLuNoteEditor::recordInsertion(const CLuNoteGlyph& glyph, bool replacedSelection, bool converted)
{
    if (m_modes.replaying)
        return;
    m_redoStack.clear();
    const int groupBefore = m_undoGroup;
    bool joinedList = false;
    if (!m_undoStack.empty()) {
        const MainMTextStruct& last = m_undoStack.back();
        if (last.type != MainMTextStruct::kInsertGlyph && last.type != MainMTextStruct::kSelection) {
            // A paste is one step, whatever it sets on the way.
            if (last.group == m_undoGroup && !m_comingFromReplaceAll && !m_modes.pasting)
                m_undoGroup = last.group + 1;
            const CLuNoteLine* caretLine = lineAt(m_cursor.line());
            if (last.group == m_undoGroup - 1) {
                if (last.type == MainMTextStruct::kCurrentStyle && m_modes.pasting) {
                    m_undoGroup = last.group;
                } else if (last.type == MainMTextStruct::kList && caretLine && !caretLine->m_isHavingExplicitBullet) {
                    m_undoGroup = last.group;
                    joinedList = true;
                }
            }
        }
    }
    if (converted)
        --m_undoGroup;
    if (replacedSelection && !joinedList && !m_comingFromReplaceAll)
        --m_undoGroup;
    if (m_undoGroup == groupBefore + 1) {
        // The caret from before the insertion ends the group before.
        if (!glyph.m_isLineBreak) {
            m_cursor.stepGlyph(-1);
            if (!m_modes.pasting)
                SaveSelectioninUndo(false);
            m_cursor.stepGlyph(1);
        }
        if (!m_modes.pasting)
            UnwrapLine(false);
    }
    MainMTextStruct record = newRecord(MainMTextStruct::kInsertGlyph, true);
    record.inserted = {snapshot(glyph), m_cursor.line(), m_cursor.glyph() - 1};
    // The caret stands before a paragraph end that was just typed at the end of its paragraph, not after it: the
    // record keeps where the glyph itself is, which Undo takes out.
    const auto holds = [&glyph](const CLuNoteLine* line, int index) {
        return line && index >= 0 && index < line->glyphCount() && line->m_glyphs[index].get() == &glyph;
    };
    if (!holds(lineAt(m_cursor.line()), m_cursor.glyph() - 1) && holds(lineAt(m_cursor.line()), m_cursor.glyph()))
        record.inserted.index = m_cursor.glyph();
    record.positionGlyph = m_cursor.glyph() - 1;
    record.inserted.byReplace = m_comingFromReplaceAll;
    m_undoStack.push_back(std::move(record));
}

void CLuNoteEditor::recordTypedGlyphAt(const CLuNoteGlyph& glyph, int lineIndex, int index)
{
    if (m_typed.glyph != &glyph || m_typed.recorded)
        return;
    m_typed.recorded = true;
    const int caretLine = m_cursor.line();
    const int caretGlyph = m_cursor.glyph();
    m_cursor.moveTo(lineIndex, index + 1);
    recordInsertion(glyph, m_typed.replacedSelection, false);
    m_cursor.moveTo(caretLine, caretGlyph);
}

void CLuNoteEditor::insertText(int, CLuNoteGlyph* glyph, bool dashedUnderline)
{
    if (!glyph || m_styles.size() < 2)
        return;
    m_styles[1] = glyph->m_textStyle;
    m_currentColor = glyph->m_color;
    // The glyph's own stack settings go with it, so that an undone deletion gives back the stack as it was.
    const CLuNoteGlyphPtr source = glyph;
    {
        // What the insertion itself puts in, as a dimension's placeholders split apart, comes back too.
        const QScopedValueRollback comingBack(m_modes.reinserting, true);
        using Source = CLuNoteInsertion::Source;
        insert({source->m_text, source->m_glyphType, nullptr, dashedUnderline ? Source::Composition : Source::Reinsert,
                false, true, source->m_stackPercent});
    }
    const CLuNoteLine* line = lineAt(m_cursor.line());
    CLuNoteGlyph* inserted = line && m_cursor.glyph() > 0 ? line->glyphAt(m_cursor.glyph() - 1) : nullptr;
    if (inserted && inserted->m_glyphType == CLuNoteGlyph::kStack && source->m_glyphType == CLuNoteGlyph::kStack) {
        inserted->m_stackType = source->m_stackType;
        inserted->m_decimalSeparator = source->m_decimalSeparator;
    }
    // A field glyph that comes back shows its own field, which takes its place again among the editor's fields.
    if (inserted && source->m_glyphType == CLuNoteGlyph::kField && source->m_field) {
        inserted->m_field = source->m_field;
        m_fields.remove(source->m_field);
        m_removedFields.remove(source->m_field);
        int before = 0;
        for (int lineIndex = 0; lineIndex < lineCount(); ++lineIndex) {
            const CLuNoteLine& each = *m_lines[lineIndex];
            for (int index = 0; index < each.glyphCount(); ++index) {
                if (each.m_glyphs[index] == inserted)
                    lineIndex = lineCount();
                else if (each.m_glyphs[index]->m_glyphType == CLuNoteGlyph::kField)
                    ++before;
                if (lineIndex == lineCount())
                    break;
            }
        }
        m_fields.insertAt(std::min(before, m_fields.size()), source->m_field);
    }
}

void CLuNoteEditor::removeSelectedGlyphs()
{
    const SelectionRange selection = selectionInOrder();
    const int startLine = selection.startLine;
    const int startGlyph = selection.startGlyph;
    const int endLine = std::min(selection.endLine, lineCount() - 1);
    const int endGlyph = selection.endGlyph;
    for (int lineIndex = endLine; lineIndex >= startLine && lineIndex >= 0; --lineIndex) {
        CLuNoteLine& line = *m_lines[lineIndex];
        const int from = lineIndex == startLine ? startGlyph : 0;
        const int to = lineIndex == endLine ? std::min(endGlyph, line.glyphCount()) : line.glyphCount();
        for (int index = to - 1; index >= from; --index) {
            if (!m_modes.reading && !m_modes.replaying) {
                MainMTextStruct record = newRecord(MainMTextStruct::kDeleteGlyph, true);
                record.deleted = {snapshot(*line.m_glyphs[index]), lineIndex, index};
                pushRecord(std::move(record));
            }
            m_TmpGlyphs.append(line.m_glyphs[index]);
            line.m_glyphsWidth -= line.m_glyphs[index]->m_width;
            line.removeGlyphAt(index);
        }
        if (lineIndex > startLine && line.glyphCount() == 0)
            m_lines.removeAt(lineIndex);
    }
    // What was left of the last line joins the first.
    if (endLine > startLine && startLine + 1 < lineCount() && !m_lines[startLine]->isCurrentLineWrapped()) {
        CLuNoteLine& first = *m_lines[startLine];
        if (first.glyphCount() == 0 || !first.m_glyphs[first.glyphCount() - 1]->m_isLineBreak) {
            CLuNoteLine& rest = *m_lines[startLine + 1];
            for (const CLuNoteGlyphPtr& glyph : rest.m_glyphs) {
                first.m_glyphs.append(glyph);
                first.m_glyphsWidth += glyph->m_width;
            }
            m_lines.removeAt(startLine + 1);
        }
    }
    m_cursor.setLine(std::max(startLine, 0));
    m_cursor.setGlyph(std::max(startGlyph, 0));
    clearSelection();
}

// The caret and the selection

void CLuNoteEditor::SetSel(int startGlyph, int startLine, int endGlyph, int endLine)
{
    m_cursor.select(std::max(startGlyph, 0), startLine, endGlyph, endLine);
    const bool none = startLine == -1 || endGlyph == -1 || endLine == -1 ||
                      (m_cursor.selStartGlyph() == endGlyph && startLine == endLine);
    if (m_marker)
        m_marker->m_hiddenBySelection = !none;
    if (!none && !m_fromFindDialog && m_tracker) {
        m_tracker->updateColor(m_currentColor);
        if (m_styles.size() > 1)
            m_tracker->updateControl(getCurrentOdGiTextStyle());
        if (const CLuNoteLine* line = lineAt(startLine))
            m_tracker->updateBullets(line->m_listType);
    }
    update();
}

void CLuNoteEditor::GetSel(int& startGlyph, int& startLine, int& endGlyph, int& endLine) const
{
    startGlyph = m_cursor.selStartGlyph();
    startLine = m_cursor.selStartLine();
    endGlyph = m_cursor.selEndGlyph();
    endLine = m_cursor.selEndLine();
}

void CLuNoteEditor::setMarkerAtEnd()
{
    if (const int last = lineCount() - 1; last >= 0)
        setMarkerPosition(last, lineAt(last)->glyphCount());
}

void CLuNoteEditor::setMarkerPosition(int lineIndex, int glyphIndex, bool updateToolbar, bool listMenuOnly,
                                      bool noStyleUpdate)
{
    CLuNoteLine* line = lineAt(lineIndex);
    if (!line || !m_marker)
        return;
    lineIndex = std::clamp(lineIndex, 0, lineCount() - 1);
    const int count = line->glyphCount();
    int index = std::clamp(glyphIndex, 0, count);
    std::optional<OdGePoint3d> point;

    if (index == 0 || count == 0) {
        if (count == 0) {
            // Where the first glyph typed will stand: on the baseline, or on the axis of a vertical line.
            const double drop = isVerticalNote() ? line->m_maxGlyphHeight / 2 : line->m_maxGlyphHeight;
            point = line->m_glyphInsertionPoint - drop * m_yDirection;
        } else {
            const CLuNoteGlyph& first = *line->m_glyphs[0];
            point = first.m_position;
            if (first.m_glyphType == CLuNoteGlyph::kStack)
                *point += stackRaise(first, m_stackAlignment) * m_yDirection;
        }
        // The caret of a list line stands after its prefix, which an empty line gets here.
        if (line->m_listType != CLuNoteLine::kNoList && line->m_listType != 0) {
            line->modifyBullet(line->m_listType);
            CLuNoteGlyph& prefix = *line->m_glyphs[0];
            if (point)
                prefix.setPosition(*point);
            createExtent(&prefix, line, 0, false, lineIndex);
            m_marker->setLocation(prefix.glyphNextPoint(), false, 1, false);
            m_cursor.setLine(lineIndex);
            m_cursor.setGlyph(1);
            return;
        }
    } else if (index == count) {
        const CLuNoteGlyph& last = *line->m_glyphs[count - 1];
        if (last.m_isLineBreak) {
            index = count - 1;
            point = count == 1 ? line->m_glyphs[0]->m_position : line->m_glyphs[count - 2]->glyphNextPoint();
        } else {
            point = last.glyphNextPoint();
        }
    } else {
        const CLuNoteGlyph& before = *line->m_glyphs[index - 1];
        const CLuNoteGlyph& at = *line->m_glyphs[index];
        if (before.m_glyphType == CLuNoteGlyph::kStack)
            point = before.glyphNextPoint() + stackRaise(before, m_stackAlignment) * m_yDirection;
        else if (at.m_glyphType == CLuNoteGlyph::kStack)
            point = at.m_position + stackRaise(at, m_stackAlignment) * m_yDirection;
        else
            point = at.m_position;
    }
    if (m_dualDiffLine && index > 0 && line->m_glyphs[index - 1]->m_glyphType == CLuNoteGlyph::kPlaceholder) {
        point = line->m_glyphs[index - 1]->m_position;
        --index;
    }
    if (point)
        m_marker->setLocation(*point, false, 1, false);
    m_cursor.setLine(lineIndex);
    m_cursor.setGlyph(index);
    if (m_modes.replaying || noStyleUpdate || m_modes.reading || m_modes.pasting || !m_layout.enabled() ||
        m_styles.size() < 2)
        return;
    ILuNoteToolbar* toolbar = m_tracker && m_mode == kMText ? m_tracker->toolbar() : nullptr;
    if (listMenuOnly) {
        if (toolbar)
            toolbar->refreshBulletMenu();
        return;
    }

    OdGiTextStyle style = getCurrentOdGiTextStyle();
    if (count > 0) {
        const CLuNoteGlyph* source = line->m_glyphs[std::max(index - 1, 0)];
        if (index > 0 && source->m_glyphType == CLuNoteGlyph::kListPrefix) {
            if (count == 1)
                return;
            source = line->m_glyphs[std::min(index, count - 1)];
        }
        if (index == 0 && source->m_glyphType == CLuNoteGlyph::kListPrefix && count > 1) {
            style = line->m_glyphs[1]->m_textStyle;
        } else {
            style = source->m_textStyle;
            m_styles[1] = style;
            m_currentColor = source->m_color;
        }
    }
    if (updateToolbar && !m_fromFindDialog && m_tracker) {
        m_tracker->updateColor(m_currentColor);
        m_tracker->updateControl(style);
        m_tracker->updateBullets(line->m_listType);
    }
    m_marker->setRotation(m_rotation - style.obliquingAngle());
    m_marker->setHeight(style.textSize());
    if (toolbar && !m_fromFindDialog)
        toolbar->refreshBulletMenu();
}
