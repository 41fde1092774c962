/*
 * Makes stacked text such as fractions in the note editor, takes it apart again, and edits stacks
 * and the background mask. A stack is one glyph that holds its whole text, separator included, so
 * stacking swaps several character glyphs for one and unstacking does the reverse. handleStackText
 * does this for a number just typed, while Stack and OnUnstack work from the selection. Dialogs
 * run through m_tracker, and a change that needs an answer is dropped without one. Line and glyph
 * indexes depend on the wrapping: UnwrapLine may renumber them, so they are read from the cursor
 * after it, and recalculateLines lays the lines out again.
 */
#include "notes/ILuNoteEditorHost.h"
#include "notes/LuAutoStackSettings.h"
#include "notes/LuNoteEditor.h"
#include "notes/LuNoteEditorAxes.h"
#include "notes/LuStackText.h"

#include <QLocale>

#include <algorithm>
#include <vector>

namespace {

// The one dialog answer that lets a change go ahead; the 0 that stands in for a missing tracker is
// not it.
constexpr int kAccepted = 1;
using LuStackText::kStackCharacters;

/// The first stack character of typed glyphs' text, or none: a backslash typed before it escapes nothing yet.
QChar firstStackCharacter(const QString& text)
{
    const int at = LuStackText::stackIndex(text, kStackCharacters, LuStackText::Backslashes::Plain);
    return at < 0 ? QChar() : text[at];
}

// Follows the system's locale, so it may be a comma. Stacks made straight from a selection use it,
// while typed ones keep the separator of their first glyph.
wchar_t systemDecimalPoint()
{
    return static_cast<wchar_t>(QLocale::system().decimalPoint().unicode());
}

// Only the end is trimmed, so indexes into the text stay valid: "1/2 " gives "1/2", and the space
// does not end up in the lower part.
QString trimmedRight(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

/// The text of a stack made from the selection, split at `split`: the stack characters after the split are
/// escaped, and backslashes that escape nothing are doubled up to the first escaped stack character.
QString stackTextOf(const QString& selected, int split)
{
    // The split character itself is kept bare, as it is the one that divides the stack. With
    // "1/2/3" split at 1, this starts with "1/" and the loop goes on to "1/2\/3".
    QString text = selected.left(split + 1);
    for (int index = split + 1; index < selected.size(); ++index) {
        // The test looks at `selected`, because `index` counts there; `text` grows longer with
        // every backslash added.
        if (kStackCharacters.contains(selected[index]) && !LuStackText::escapedAt(selected, index))
            text += '\\';
        text += selected[index];
    }
    QString doubled;
    for (int index = 0; index < text.size(); ++index) {
        // From the first escaped stack character on, the text is taken over as it is. Before that,
        // a backslash is plain text and is doubled: a\b/c becomes a\\b/c.
        if (text[index] == '\\' && index + 1 < text.size() && kStackCharacters.contains(text[index + 1]))
            return doubled + text.mid(index);
        doubled += text[index];
        if (text[index] == '\\')
            doubled += '\\';
    }
    return doubled;
}

/// Gives `glyph` the look and place of `source`, as stacking and unstacking do with the glyphs they make.
void takeLookOf(CLuNoteGlyph& glyph, const CLuNoteGlyph& source, const OdGeVector3d& normal)
{
    glyph.m_textStyle = source.m_textStyle;
    glyph.m_color = source.m_color;
    glyph.m_position = source.m_position;
    glyph.m_direction = source.m_direction;
    // The line break and the field come along too. Where the source's own must not be repeated, as
    // in OnUnstack, the caller clears both afterwards.
    glyph.m_isLineBreak = source.m_isLineBreak;
    glyph.m_field = source.m_field;
    glyph.m_extraAscent = source.m_extraAscent;
    glyph.m_underline = source.m_underline;
    glyph.m_overline = source.m_overline;
    glyph.m_strikeThrough = source.m_strikeThrough;
    glyph.m_rotation = source.m_rotation;
    glyph.m_inkGap = source.m_inkGap;
    glyph.m_editor = source.m_editor;
    glyph.m_normal = normal;
}

/// A new glyph that looks like the given one.
CLuNoteGlyphPtr likeGlyph(const CLuNoteGlyph& source, const OdGeVector3d& normal)
{
    CLuNoteGlyphPtr glyph = CLuNoteGlyph::createObject();
    takeLookOf(*glyph, source, normal);
    return glyph;
}

} // namespace

// Looks back from a typed space for number, separator, number, and folds them into one stack. On
// Folded, `glyph` has itself become the stack but is not yet in the line; `lineIndex` and
// `glyphIndex` then say where it belongs. Both may also change on other results, since the lines
// are joined on the way.
CLuNoteEditor::Recognition CLuNoteEditor::handleStackText(CLuNoteGlyph* glyph, int& lineIndex, int& glyphIndex)
{
    if (!glyph || glyph->m_isLineBreak || !glyph->m_text.startsWith(' '))
        return Recognition::Unchanged;
    // Only a space after a digit may close a stack; only then are the wrapped lines joined to read the number.
    const CLuNoteLine* wrapped = lineAt(lineIndex);
    if (!wrapped || glyphIndex > wrapped->glyphCount())
        return Recognition::Unchanged;
    // At glyph 0 of a wrapped line the number may stand at the end of the line before, so its
    // digit can be tested only after joining.
    if (glyphIndex > 0) {
        const CLuString& before = wrapped->glyphAt(glyphIndex - 1)->m_text;
        if (before.isEmpty() || before[0] < '0' || before[0] > '9')
            return Recognition::Unchanged;
    } else if (!wrapped->isWrappedLine(lineIndex)) {
        return Recognition::Unchanged;
    }
    UnwrapLine(false);
    lineIndex = m_cursor.line();
    glyphIndex = m_cursor.glyph();
    CLuNoteLine* line = lineAt(lineIndex);
    // The shortest stack takes three glyphs, as in "1/2", so fewer before the caret cannot make
    // one.
    if (!line || glyphIndex < 3 || glyphIndex > line->glyphCount())
        return Recognition::Unchanged;
    const QString before = line->getSelectionText(0, glyphIndex);
    const QChar lineStack = firstStackCharacter(before);
    // By glyphs, not characters: a symbol, a field or a stack before it holds several characters.
    const auto firstStackGlyph =
        std::find_if(line->m_glyphs.begin(), line->m_glyphs.begin() + glyphIndex,
                     [](const CLuNoteGlyphPtr& each) { return LuStackText::holdsStackCharacter(each->m_text); });
    if (lineStack.isNull() || firstStackGlyph - line->m_glyphs.begin() + 1 == glyphIndex)
        return Recognition::Unchanged;
    // Tested again on the joined line, because a space at the start of a wrapped line got this far
    // without its digit being checked.
    const CLuNoteGlyph& last = *line->m_glyphs[glyphIndex - 1];
    if (last.m_glyphType != CLuNoteGlyph::kCharacter || last.m_text.isEmpty() || last.m_text[0] < '0' ||
        last.m_text[0] > '9')
        return Recognition::Unchanged;

    // Back over the number, its stack character and the number before it.
    int first = glyphIndex - 1;
    QChar separator;
    bool signed_ = false;
    bool stack = true;
    // Walks left from the last digit. `first` moves only over glyphs that belong to the stack, as
    // each break leaves before it is set. In "x1/2" the walk stops at x with `first` on the 1, so
    // "1/2" is folded.
    for (int index = glyphIndex - 2; index >= 0; --index) {
        const CLuNoteGlyph& each = *line->m_glyphs[index];
        const QChar c = each.m_text.isEmpty() ? QChar() : each.m_text[0];
        const bool nextHoldsStack = LuStackText::holdsStackCharacter(line->m_glyphs[index + 1]->m_text);
        if (each.m_glyphType != CLuNoteGlyph::kCharacter)
            break;
        // A point is part of the number only if the line's first stack character is '^'; otherwise
        // "1.5/2" is left as typed.
        if (c == '.') {
            if (lineStack != '^') {
                stack = false;
                break;
            }
        } else if (c >= '0' && c <= '9') {
        } else if ((c == '+' || c == '-') && (separator.isNull() || separator == '^')) {
            signed_ = true;
        } else if (LuStackText::holdsStackCharacter(each.m_text) && separator.isNull()) {
            separator = firstStackCharacter(each.m_text);
            if (signed_ && separator != '^') {
                stack = false;
                break;
            }
        } else if (LuStackText::holdsStackCharacter(each.m_text)) {
            // A second stack character of the same kind means a longer run such as "1/2/3", which
            // is not a fraction and stays as typed.
            stack = !nextHoldsStack && c != separator;
            break;
        } else {
            // Other text ends the number, but not directly at the separator: "x/2" has no number
            // above its line.
            stack = !nextHoldsStack;
            break;
        }
        first = index;
    }
    // A stack needs a number above its line as well as below it, also at the start of a line.
    if (LuStackText::holdsStackCharacter(line->m_glyphs[first]->m_text))
        stack = false;
    if (separator.isNull() || !stack)
        return Recognition::Taken;
    const QString stackText = line->getSelectionText(first, glyphIndex);

    CLuAutoStackSettings settings = CLuAutoStackSettings::load();
    if (settings.showDialog) {
        // Keeps the glyphs themselves, so that after the dialog the same ones can be looked for
        // before the caret.
        const std::vector<CLuNoteGlyphPtr> asked(line->m_glyphs.begin() + first, line->m_glyphs.begin() + glyphIndex);
        // The lines are wrapped again while the dialog is open and joined once more after it, so
        // that the indexes below count in the joined line.
        recalculateLines();
        const int answer = m_tracker ? m_tracker->runStackDialog(*this, nullptr, false) : 0;
        UnwrapLine(false);
        if (answer != kAccepted)
            return Recognition::Unchanged;
        // Read again, so that settings stored while the dialog was open decide what follows.
        settings = CLuAutoStackSettings::load();
        lineIndex = m_cursor.line();
        glyphIndex = m_cursor.glyph();
        line = lineAt(lineIndex);
        first = glyphIndex - static_cast<int>(asked.size());
        // A key that reached the editor as the dialog closed may have changed the number, moved the caret or ended
        // the edit: the answer was about the number as it stood.
        if (m_closing || !line || first < 0 || glyphIndex > line->glyphCount() ||
            !std::equal(asked.begin(), asked.end(), line->m_glyphs.begin() + first))
            return Recognition::Unchanged;
    }
    if (!settings.enabled)
        return Recognition::Taken;

    // The space goes in first, so that the first Undo gives back what was typed, the space included.
    const CLuNoteGlyphPtr space = glyph->copy();
    createExtent(space, line, glyphIndex, false, lineIndex);
    line->m_glyphsWidth += space->m_width;
    line->insertGlyphAt(glyphIndex, space);
    regenerateEditor();
    if (!m_modes.reading) {
        MainMTextStruct typed = newRecord(MainMTextStruct::kInsertGlyph, true);
        typed.inserted = {snapshot(*space), lineIndex, glyphIndex};
        pushRecord(std::move(typed));
        // Parts the typed space from the removals that follow, so that they are not undone as one
        // step.
        ++m_undoGroup;
        // Recorded from right to left, so each index still holds when its turn comes: taking out 4
        // does not move 3 or 2.
        for (int index = glyphIndex - 1; index >= first; --index) {
            MainMTextStruct removed = newRecord(MainMTextStruct::kDeleteGlyph, true);
            removed.deleted = {snapshot(*line->m_glyphs[index]), lineIndex, index};
            pushRecord(std::move(removed));
        }
    }

    // A reference to a glyph in the line, so it must be read before takeGlyphs takes the number
    // out.
    const CLuNoteGlyph& top = *line->m_glyphs[first];
    takeLookOf(*glyph, top, m_normal);
    glyph->m_text = stackText;
    glyph->setGlyphType(CLuNoteGlyph::kStack);
    glyph->m_stackType = static_cast<wchar_t>(separator.unicode());
    // Type and text change together, so that "1/2" becomes "1#2" and the separator in the text
    // still matches the type.
    if (separator == '/' && settings.diagonal) {
        glyph->m_stackType = L'#';
        glyph->m_text.replace('/', '#');
    }
    glyph->m_decimalSeparator = top.m_decimalSeparator;
    glyph->m_stackPercent = stackSizeOf(m_database);
    m_hasStack = true;

    takeGlyphs(*line, first, glyphIndex);
    // The caret returns to where the number began: for "ab1/2" it goes from 5 to 2, in front of
    // the space put in above.
    m_cursor.setGlyph(first);
    glyphIndex = first;
    lineIndex = m_cursor.line();
    return Recognition::Folded;
}

void CLuNoteEditor::Stack()
{
    // A cell's text is joined before the selection is read, so that wrapping alone does not spread
    // it over two lines and have it refused below.
    if (m_mode == kTableCell)
        UnwrapLine(false);
    auto [startGlyph, startLine, endGlyph, endLine] = selectionInOrder();
    // One stack is made of one line's text, in a table cell too.
    if (startLine != endLine)
        return;
    const bool selected = startGlyph >= 0 && startLine >= 0 && endGlyph >= 0 && endLine >= 0;
    if (!selected)
        startGlyph = startLine = endGlyph = endLine = 0;
    CLuNoteLine* line = lineAt(startLine);
    if (!line || m_styles.size() < 2)
        return;
    const QString text = trimmedRight(line->getSelectionText(startGlyph, endGlyph));

    // A stack character in the selection means the stack can be made at once. Without one, or with
    // nothing selected, -1 leads to the dialog.
    const int split = selected && startGlyph != endGlyph
                          ? LuStackText::stackIndex(text, kStackCharacters, LuStackText::Backslashes::EscapeAll)
                          : -1;

    if (split < 0) {
        CLuNoteGlyphPtr stack;
        // With no glyph before the caret to copy, the look is put together from the editor's
        // current style, color and direction.
        if (m_cursor.glyph() <= 0) {
            stack = CLuNoteGlyph::createObject();
            stack->m_position = m_marker ? m_marker->m_location : OdGePoint3d();
            stack->m_textStyle = getCurrentOdGiTextStyle();
            stack->m_direction = m_textDirection;
            stack->m_rotation = m_rotation;
            stack->m_underline = stack->m_textStyle.isUnderlined();
            stack->m_overline = stack->m_textStyle.isOverlined();
            stack->m_strikeThrough = stack->m_textStyle.isStriked();
            stack->m_color = m_currentColor;
            stack->m_editor = this;
        } else if (const CLuNoteGlyph* previous = lineAt(m_cursor.line())->glyphAt(m_cursor.glyph() - 1)) {
            stack = likeGlyph(*previous, m_normal);
            stack->m_isLineBreak = false;
            stack->m_field = nullptr;
        } else {
            return;
        }
        stack->m_normal = m_normal;
        stack->setGlyphType(CLuNoteGlyph::kStack);
        stack->m_stackType = L'#';
        stack->m_stackPercent = stackSizeOf(m_database);
        // Selected text without a separator becomes the upper part, with the lower one left to
        // fill in: "12" opens as "12#".
        stack->m_text = selected && startGlyph != endGlyph ? text + "#" : QString();
        if (m_tracker && m_tracker->runStackDialog(*this, stack, true) == kAccepted)
            insertText(m_cursor.glyph(), stack, false);
    } else {
        const CLuNoteGlyph* firstSelected = line->glyphCount() > startGlyph ? line->glyphAt(startGlyph) : nullptr;
        if (!firstSelected)
            return;
        const CLuNoteGlyphPtr stack = likeGlyph(*firstSelected, m_normal);
        stack->m_text = stackTextOf(text, split);
        stack->setGlyphType(CLuNoteGlyph::kStack);
        stack->m_stackType = static_cast<wchar_t>(text[split].unicode());
        stack->m_decimalSeparator = systemDecimalPoint();
        stack->m_stackPercent = stackSizeOf(m_database);
        const int count = line->glyphCount();
        insertText(startGlyph, stack, false);
        regenerateEditor();
        // The caret goes just behind the new stack, so a stack made at glyph 2 leaves it at 3.
        setMarkerPosition(startLine, startGlyph < count || startGlyph == 0 ? startGlyph + 1 : count, true, false,
                          false);
    }
    if (m_mode == kTableCell)
        recalculateLines();
}

void CLuNoteEditor::OnUnstack()
{
    orderSelection();
    // A start below 0 counts as 0, so without a selection the first glyph of the first line is
    // tried.
    const int startLine = std::max(m_cursor.selStartLine(), 0);
    const int startGlyph = std::max(m_cursor.selStartGlyph(), 0);
    CLuNoteLine* line = lineAt(startLine);
    const CLuNoteGlyph* found = line && startGlyph < line->glyphCount() ? line->glyphAt(startGlyph) : nullptr;
    // Only a stack comes apart: any other glyph, a field above all, would lose what it holds.
    if (!found || found->m_glyphType != CLuNoteGlyph::kStack)
        return;
    // Held by its own pointer, because the loop still reads the stack after its place in the line
    // has been given up.
    const CLuNoteGlyphPtr stack = const_cast<CLuNoteGlyph*>(found);
    const QString text = LuStackText::unescaped(stack->m_text);
    // Leaves before the selection is touched, as an empty stack has no characters to put in its
    // place.
    if (text.isEmpty())
        return;

    SetSel(startGlyph, startLine, startGlyph + 1, startLine);
    m_cursor.setLine(startLine);
    m_cursor.setGlyph(startGlyph);
    for (int index = 0; index < text.size(); ++index) {
        // The first character takes its look from the stack, and later ones from the glyph now
        // standing at the start, or from the stack if there is none.
        const CLuNoteGlyph* model = index == 0 ? stack.get() : lineAt(startLine)->glyphAt(startGlyph);
        const CLuNoteGlyphPtr plain = likeGlyph(model ? *model : *stack, m_normal);
        plain->m_isLineBreak = false;
        plain->m_field = nullptr;
        plain->m_text = QString(text[index]);
        plain->m_stackType = L'#';
        plain->m_decimalSeparator = stack->m_decimalSeparator;
        // The place is read from the cursor each time, so the characters keep their order only as
        // long as insertText moves it on.
        insertText(m_cursor.glyph(), plain, false);
    }
    regenerateEditor();
    setMarkerPosition(m_cursor.line(), m_cursor.glyph(), true, false, false);
}

void CLuNoteEditor::StackProperties(QWidget*)
{
    orderSelection();
    CLuNoteLine* line = lineAt(m_cursor.selStartLine());
    const int index = std::max(m_cursor.selStartGlyph(), 0);
    if (line && index < line->glyphCount())
        OnStackProp(line->glyphAt(index));
}

void CLuNoteEditor::OnStackProp(CLuNoteGlyph* glyph)
{
    if (!glyph || !m_tracker)
        return;
    // Copied before the dialog runs, because the undo record needs the glyph as it was beside the
    // glyph as it is afterwards.
    const CLuNoteGlyphPtr before = glyph->copy();
    before->m_normal = m_normal;
    const int previousAlignment = m_stackAlignment;
    if (m_tracker->runStackDialog(*this, glyph, true) != kAccepted)
        return;
    markNewUndoRecord();
    UnwrapLine(false);
    // The selection is read after UnwrapLine, so the record's indexes count in the joined lines.
    createStackTextPropertiesUndoRecord(before, glyph, m_cursor.selStartLine(), m_cursor.selStartGlyph(),
                                        previousAlignment, m_stackAlignment);
    // The stack alignment belongs to the editor, not to one glyph, so every line is laid out anew.
    for (const CLuNoteLinePtr& line : m_lines)
        line->invalidateLayout();
    recalculateLines();
    setDirty(true);
}

void CLuNoteEditor::OnBackgroundMask(QWidget*)
{
    if (!m_tracker)
        return;
    // The dialog works on copies, so anything but acceptance leaves the mask untouched.
    bool maskOn = m_maskOn;
    bool useBackground = m_maskUseBackground;
    double offset = m_maskOffset;
    OdCmColor color = m_maskColor;
    if (m_tracker->runBackgroundMaskDialog(maskOn, useBackground, offset, color) != kAccepted)
        return;
    // The old values are saved before the members are overwritten, as the undo record is made only
    // afterwards.
    const bool oldOn = m_maskOn;
    const bool oldUseBackground = m_maskUseBackground;
    const double oldOffset = m_maskOffset;
    const OdCmColor oldColor = m_maskColor;
    m_maskOn = maskOn;
    m_maskUseBackground = useBackground;
    m_maskOffset = offset;
    m_maskColor = color;
    if (m_maskOn) {
        // The background color takes the place of whatever color the dialog gave back.
        if (m_maskUseBackground)
            m_maskColor = m_backgroundColor;
        UnwrapLine(false);
        markNewUndoRecord();
        UnwrapLine(false);
        createBackgroundMaskUndoRecord(oldOn, oldUseBackground, oldOffset, oldColor);
        recalculateLines();
        m_maskShown = true;
    } else {
        m_maskShown = false;
        markNewUndoRecord();
        createBackgroundMaskUndoRecord(oldOn, oldUseBackground, oldOffset, oldColor);
    }
    setDirty(true);
}
