/*
 * Turns typed field codes into field glyphs, inserts fields made in a dialog and edits the field
 * under the cursor. handleFieldChars searches back from the caret for a "%<...>" run and folds it
 * into one glyph. Fields created by typing or by the dialog are collected in m_fields, and their
 * glyphs show the text that shownValue returns. Editing starts in OnEditField, which goes from the
 * tracked entity's "TEXT" field to the glyph at the cursor point, runs the dialog on that glyph's
 * field and has its line laid out again.
 */
#include "kernel/documents/LuDocument.h"
#include "kernel/trackers/LuInputContext.h"
#include "notes/ILuNoteEditorHost.h"
#include "notes/LuNoteEditor.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"

#include <algorithm>

namespace {

// A dialog run changes the text only if it returns exactly this value; other results count as
// cancelled or failed.
constexpr int kAccepted = 5100;
constexpr int kEvaluateOnDemand = 32;
const char* const kNoValue = "----";

/// What a field glyph shows: the field's value, or a mark for a field without one.
QString shownValue(const OdDbField& field)
{
    const QString value = field.getFieldCode(OdDbField::kEvaluatedText);
    return value.isEmpty() ? QString(kNoValue) : value;
}

} // namespace

// The glyph passed in is the closing "%", and on success it becomes the field glyph itself.
// lineIndex and glyphIndex are read and written: once the lines have been joined they hold the
// caret's new place, even if the result is Unchanged.
CLuNoteEditor::Recognition CLuNoteEditor::handleFieldChars(CLuNoteGlyph* glyph, int& lineIndex, int& glyphIndex)
{
    if (!glyph || !glyph->m_text.startsWith('%'))
        return Recognition::Unchanged;
    // A code ends in ">" before the caret; only then are the wrapped lines joined to look for its start.
    if (const CLuNoteLine* wrapped = lineAt(lineIndex); !wrapped ||
                                                        (glyphIndex > 0 && !mayFollow(lineIndex, glyphIndex, ">")) ||
                                                        (glyphIndex == 0 && !wrapped->isWrappedLine(lineIndex)))
        return Recognition::Unchanged;
    UnwrapLine(false);
    // Joining can renumber lines and glyphs, so the caret is read again and the line looked up
    // afresh.
    lineIndex = m_cursor.line();
    glyphIndex = m_cursor.glyph();
    CLuNoteLine* line = lineAt(lineIndex);
    if (!line || line->glyphCount() == 0 || glyphIndex < 1 || glyphIndex > line->glyphCount())
        return Recognition::Unchanged;

    // Back from the glyph after the caret to the "%" that opens "%<".
    QString reversed;
    bool openerSeen = false;
    std::optional<int> opener;
    for (int index = glyphIndex; index >= 0 && !opener; --index) {
        const CLuNoteGlyph& each = *line->glyphAt(index);
        // Clearing matters for a glyph after the caret that is no character, which must not end up
        // in the code. One between the opener and the caret makes the check after this loop refuse
        // the fold.
        if (each.m_glyphType != CLuNoteGlyph::kCharacter) {
            reversed.clear();
            continue;
        }
        QString text = each.m_text;
        std::reverse(text.begin(), text.end());
        reversed += text;
        if (!openerSeen) {
            openerSeen = each.m_text == "<";
            continue;
        }
        if (each.m_text != "%")
            continue;
        // An empty "%<>" gives 3 characters, or 4 with the character after the caret, and is left
        // as typed.
        if (reversed.size() <= 4 || !line->m_glyphs[glyphIndex - 1]->m_text.startsWith('>'))
            return Recognition::Unchanged;
        opener = index;
    }
    if (!opener)
        return Recognition::Unchanged;
    for (int index = *opener; index < glyphIndex; ++index) {
        if (line->m_glyphs[index]->m_glyphType != CLuNoteGlyph::kCharacter)
            return Recognition::Unchanged;
    }
    std::reverse(reversed.begin(), reversed.end());
    // Drops the opener and the last character. "%<code>" gives "code"; with an "X" after the
    // caret, "%<code>X" gives "code>", and the test below takes off the ">".
    QString code = reversed.mid(2, reversed.size() - 3);
    if (code.endsWith('>'))
        code.chop(1);
    if (code.endsWith('%'))
        code.chop(1);

    // The undo record and the start position are taken while the code's glyphs are still in the
    // line; takeGlyphs comes after both.
    recordFold(*glyph, lineIndex, glyphIndex, *opener, true);
    const OdGePoint3d start = line->m_glyphs[*opener]->m_position;
    takeGlyphs(*line, *opener, glyphIndex);
    glyphIndex = *opener;
    glyph->m_position = start;

    // The field joins the entity's "TEXT" field only when the text is written back, so that a cancelled edit
    // leaves the entity's own field alone.
    const OdDbFieldPtr field = OdDbField::createObject();
    field->setEvaluationOption(OdDbField::kAutomatic);
    field->setFieldCode(code, 0, nullptr);
    m_fields.append(field);
    ++line->m_fieldCount;
    glyph->setGlyphType(CLuNoteGlyph::kField);
    glyph->m_field = field;
    // Evaluation comes before shownValue, which reads the evaluated text and falls back to "----"
    // if that is empty.
    field->evaluate(kEvaluateOnDemand, m_database);
    glyph->m_text = shownValue(*field);
    // The caret goes to where the code began: "%<code>" from glyph 3 with the caret at 10 ends
    // with glyphIndex 3.
    m_cursor.setGlyph(glyphIndex);
    return Recognition::Folded;
}

void CLuNoteEditor::OnInsertField(int dialogMode)
{
    if (!m_tracker)
        return;
    OdDbFieldPtr field = OdDbField::createObject();
    // The field is tested after the dialog as well, so an accepted run that leaves no field
    // inserts nothing.
    if (m_tracker->runFieldDialog(field, false, dialogMode) != kAccepted || !field)
        return;
    const QString text = shownValue(*field);
    m_fields.append(field);
    insert({text, CLuNoteGlyph::kField});
}

// True means that the tracked text entity carries a "TEXT" field, not that something was changed:
// it is also returned if the field has no children, no field glyph lies under the cursor or the
// dialog is cancelled.
bool CLuNoteEditor::OnEditField()
{
    const OdDbEntityPtr entity = m_tracker ? m_tracker->trackedEntity() : OdDbEntityPtr();
    if (const OdDbMTextPtr mtext = OdDbMText::cast(entity))
        return functionMTextEdit(mtext);
    if (const OdDbTextPtr text = OdDbText::cast(entity))
        return functionMTextEdit(text);
    return false;
}

template <class TextPtr>
bool CLuNoteEditor::functionMTextEdit(TextPtr entity)
{
    if (!entity)
        return false;
    const OdDbFieldPtr textField = entity->getField("TEXT");
    if (!textField)
        return false;
    if (textField->childCount() == 0)
        return true;
    CLuNoteGlyph* glyph = nullptr;
    CLuNoteLine* line = nullptr;
    if (getFieldUnderCursor(textField, glyph, line) && glyph)
        editGlyphField(*glyph);
    return true;
}

// The template's body stands in this source file, so a text type that other source files pass in
// needs its own instantiation here.
template bool CLuNoteEditor::functionMTextEdit<OdDbMTextPtr>(OdDbMTextPtr);
template bool CLuNoteEditor::functionMTextEdit<OdDbTextPtr>(OdDbTextPtr);

void CLuNoteEditor::editGlyphField(CLuNoteGlyph& glyph)
{
    OdDbFieldPtr field = glyph.m_field;
    if (!m_tracker || !field)
        return;
    // The field is opened for writing before the dialog works on it.
    field->upgradeOpen();
    // A cancelled or failed run leaves the text as it was; a failure may still have changed the field.
    if (m_tracker->runFieldDialog(field, true, 0) != kAccepted || !field)
        return;
    glyph.m_field = field;
    glyph.m_text = shownValue(*field);
    // The new value may be wider or narrower than the old one, so the glyph's extent is computed
    // before its line is laid out.
    createExtent(&glyph, nullptr, -1, false, -1);
    // The glyph changed in place: its line is laid out and drawn again, or the view keeps the old value.
    for (const CLuNoteLinePtr& line : m_lines) {
        if (std::ranges::any_of(line->m_glyphs, [&](const CLuNoteGlyphPtr& each) { return each.get() == &glyph; }))
            line->invalidateLayout();
    }
    setDirty(true);
    recalculateLines();
    if (m_entity)
        generateBoundary(m_entity, false, false, false);
}

// Looks for the first glyph with a field whose box holds the cursor point, line by line. glyph and
// line are set only on success. textField is merely required to exist; it does not narrow the
// search.
bool CLuNoteEditor::getFieldUnderCursor(OdDbFieldPtr textField, CLuNoteGlyph*& glyph, CLuNoteLine*& line)
{
    if (!textField || m_lines.empty())
        return false;
    const CLuDocument* holder = document();
    CLuInputContext* input = holder ? holder->GetInputContext() : nullptr;
    if (!input)
        return false;
    const OdGePoint3d point = input->GetInputPointManager()->GetCursorPoint();
    const double tolerance = OdGeContext::gTol.equalPoint();
    for (const CLuNoteLinePtr& each : m_lines) {
        for (const CLuNoteGlyphPtr& candidate : each->m_glyphs) {
            if (!candidate->m_field)
                continue;
            const OdGePoint3d& at = candidate->m_position;
            // The box runs from the glyph's position over its width and the line's text height. At
            // (10, 5) with width 4 and height 2, x from 10 to 14 and y from 5 to 7 hit, widened by
            // the tolerance.
            const bool inX = point.x >= at.x - tolerance && point.x <= at.x + candidate->m_width + tolerance;
            const bool inY = point.y >= at.y - tolerance && point.y <= at.y + each->m_lineTextHeight + tolerance;
            const bool inZ = std::abs(point.z - at.z) <= tolerance;
            if (inX && inY && inZ) {
                glyph = candidate;
                line = each;
                return true;
            }
        }
    }
    return false;
}

// Returns the child's position among the parent's children, or -1 if it is not there or either
// field is null.
int CLuNoteEditor::getFieldIndex(OdDbFieldPtr parent, OdDbFieldPtr child)
{
    if (!parent || !child)
        return -1;
    // Two null ids would compare equal, so the id counts only when it is set; otherwise a field
    // outside the database could match the wrong child.
    const OdDbObjectId id = child->objectId();
    for (int index = 0; index < parent->childCount(); ++index) {
        const OdDbFieldPtr candidate = parent->getChild(index);
        // Fields in no database have no id, so the object itself is compared.
        if (candidate.get() == child.get() || (!id.isNull() && candidate && candidate->objectId() == id))
            return index;
    }
    return -1;
}
