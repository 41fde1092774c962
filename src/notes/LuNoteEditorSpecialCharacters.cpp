#include "kernel/documents/LuDatabase.h"
#include "notes/LuNoteEditor.h"
#include "sdk/text/OdFont.h"

namespace {

/// The decoration that a line toggle of single-line text switches.
struct Toggle {
    QChar letter;
    unsigned flag;
    bool CLuNoteGlyph::*member;
};
constexpr unsigned kUnderlined = 0x08;
constexpr unsigned kOverlined = 0x10;
constexpr unsigned kStriked = 0x200;
const Toggle kToggles[] = {
    {'U', kUnderlined, &CLuNoteGlyph::m_underline},
    {'O', kOverlined, &CLuNoteGlyph::m_overline},
    {'K', kStriked, &CLuNoteGlyph::m_strikeThrough},
};

void switchFlag(OdGiTextStyle& style, unsigned flag)
{
    switch (flag) {
    case kUnderlined:
        style.setUnderlined(!style.isUnderlined());
        break;
    case kOverlined:
        style.setOverlined(!style.isOverlined());
        break;
    default:
        style.setStriked(!style.isStriked());
        break;
    }
}

void switchGlyph(CLuNoteGlyph& glyph, const Toggle& toggle)
{
    glyph.*toggle.member = !(glyph.*toggle.member);
    switchFlag(glyph.m_textStyle, toggle.flag);
}

bool isHexDigit(QChar c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

} // namespace

bool CLuNoteEditor::mayFollow(int lineIndex, int glyphIndex, const QString& before) const
{
    // Joining the wrapped lines costs a pass over the text, so it waits until the line shows the sequence.
    const CLuNoteLine* line = lineAt(lineIndex);
    const int from = glyphIndex - int(before.size());
    return line && from >= 0 && glyphIndex <= line->glyphCount() && line->getSelectionText(from, glyphIndex) == before;
}

void CLuNoteEditor::takeGlyphs(CLuNoteLine& line, int from, int to)
{
    for (int index = std::min(to, line.glyphCount()) - 1; index >= std::max(from, 0); --index) {
        CLuNoteGlyph* glyph = line.m_glyphs[index];
        m_TmpGlyphs.append(glyph);
        line.m_glyphsWidth -= glyph->m_width;
        line.removeGlyphAt(index);
    }
}

void CLuNoteEditor::recordFold(const CLuNoteGlyph& typed, int lineIndex, int glyphIndex, int firstRemoved,
                               bool selection)
{
    if (m_modes.reading || m_modes.replaying)
        return;
    MainMTextStruct record = newRecord(MainMTextStruct::kInsertGlyph, true);
    record.inserted = {snapshot(typed), lineIndex, glyphIndex};
    pushRecord(std::move(record));
    if (!m_modes.pasting) {
        ++m_undoGroup;
        // Recording the selection wraps the text again: the folded glyphs are counted in their joined paragraph.
        if (selection) {
            SaveSelectioninUndo(false);
            UnwrapLine(false);
        }
    }
    MainMTextStruct typedAgain = newRecord(MainMTextStruct::kDeleteGlyph, true);
    typedAgain.deleted = {snapshot(typed), lineIndex, glyphIndex};
    pushRecord(std::move(typedAgain));
    const CLuNoteLine* line = lineAt(lineIndex);
    for (int index = glyphIndex - 1; line && index >= firstRemoved; --index) {
        MainMTextStruct removed = newRecord(MainMTextStruct::kDeleteGlyph, true);
        removed.deleted = {snapshot(*line->m_glyphs[index]), lineIndex, index};
        pushRecord(std::move(removed));
    }
}

CLuNoteEditor::Recognition CLuNoteEditor::handleSpecialChars(CLuNoteGlyph* glyph, int& lineIndex, int& glyphIndex)
{
    if (!glyph || glyph->m_text.isEmpty() || glyphIndex < 2)
        return Recognition::Unchanged;
    if (!std::ranges::any_of(QStringLiteral("%cCdDpPoOuUkK"), [&](QChar c) { return glyph->m_text.contains(c); }))
        return Recognition::Unchanged;
    if (!mayFollow(lineIndex, glyphIndex, QStringLiteral("%%")))
        return Recognition::Unchanged;
    UnwrapLine(false);
    lineIndex = m_cursor.line();
    glyphIndex = m_cursor.glyph();
    CLuNoteLine* line = lineAt(lineIndex);
    if (!line || glyphIndex < 2 || glyphIndex > line->glyphCount() || glyph->m_text == "%")
        return Recognition::Unchanged;
    if (line->m_glyphs[glyphIndex - 1]->m_text != "%" || line->m_glyphs[glyphIndex - 2]->m_text != "%")
        return Recognition::Unchanged;

    const QString letter = glyph->m_text.toUpper();
    const Toggle* toggle = nullptr;
    for (const Toggle& each : kToggles) {
        if (letter == QString(each.letter))
            toggle = &each;
    }
    // The line toggles belong to single-line text. Every other kind of text is kept as a note's contents, which
    // show the three characters as they stand: so does the editor.
    if (toggle && m_mode != kSingleLineText)
        return Recognition::Taken;

    recordFold(*glyph, lineIndex, glyphIndex, glyphIndex - 2, true);
    glyphIndex -= 2;
    const OdGePoint3d start = line->m_glyphs[glyphIndex]->m_position;
    takeGlyphs(*line, glyphIndex, glyphIndex + 2);
    glyph->m_text = "%%" + glyph->m_text;
    glyph->m_position = start;

    OdGiTextStyle current = getCurrentOdGiTextStyle();
    if (toggle) {
        glyph->setGlyphType(CLuNoteGlyph::kLineToggle);
        glyph->*toggle->member = !(glyph->*toggle->member);
        for (int index = glyphIndex; index < line->glyphCount(); ++index)
            switchGlyph(*line->m_glyphs[index], *toggle);
        switchFlag(current, toggle->flag);
        line->invalidateLayout();
    }
    current.loadStyleRec(m_database);
    glyph->m_textStyle = current;
    m_styles[1] = current;
    m_cursor.setGlyph(glyphIndex);
    return Recognition::Folded;
}

CLuNoteEditor::Recognition CLuNoteEditor::handleUnicodeChars(CLuNoteGlyph* glyph, int& lineIndex, int& glyphIndex)
{
    constexpr int kEscapeLength = 6;
    if (!glyph || glyphIndex < kEscapeLength || glyph->m_text.size() != 1 || !isHexDigit(glyph->m_text.toUpper()[0]))
        return Recognition::Unchanged;
    if (!mayFollow(lineIndex, glyphIndex - kEscapeLength + 1, QStringLiteral("\\")))
        return Recognition::Unchanged;
    UnwrapLine(false);
    lineIndex = m_cursor.line();
    glyphIndex = m_cursor.glyph();
    CLuNoteLine* line = lineAt(lineIndex);
    if (!line || glyphIndex < kEscapeLength || glyphIndex > line->glyphCount())
        return Recognition::Unchanged;
    const QString before = line->getSelectionText(glyphIndex - kEscapeLength, glyphIndex).toUpper();
    const QString typed = glyph->m_text.toUpper();
    // A backslash that was read escaped is text, and so is what follows it.
    if (line->m_glyphs[glyphIndex - kEscapeLength]->m_isEscaped)
        return Recognition::Unchanged;
    if (before.size() != kEscapeLength || !before.startsWith("\\U+") ||
        !std::ranges::all_of(before.mid(3), isHexDigit) || typed.size() != 1 || !isHexDigit(typed[0]))
        return Recognition::Unchanged;

    // A control character would end the text, or its line, where it is written: that escape stays as it was typed.
    const uint code = (before.mid(3) + typed).toUInt(nullptr, 16);
    if (QChar(code).category() == QChar::Other_Control)
        return Recognition::Unchanged;

    // Recorded only while the user types: an escape that the reader folds is no edit.
    recordFold(*glyph, lineIndex, glyphIndex, glyphIndex - kEscapeLength, true);
    glyphIndex -= kEscapeLength;
    const OdGePoint3d start = line->m_glyphs[glyphIndex]->m_position;
    takeGlyphs(*line, glyphIndex, glyphIndex + kEscapeLength);
    glyph->m_position = start;
    glyph->m_text = QString(QChar(static_cast<char16_t>(code)));

    // A shape font that lacks the character draws it in an outline font.
    OdGiTextStyle style = glyph->m_textStyle;
    if (style.isShxFont() && !hasCharacter(static_cast<wchar_t>(glyph->m_text[0].unicode()), style.getFont())) {
        constexpr int kVariablePitchRoman = 34;
        style.setFont("TIMES NEW ROMAN", false, false, 0, kVariablePitchRoman);
        style.loadStyleRec(m_database);
        glyph->m_textStyle = style;
    }
    m_cursor.setGlyph(glyphIndex);
    return Recognition::Folded;
}

bool CLuNoteEditor::handleDimensionChars(CLuNoteGlyph*, int&, int&)
{
    if (m_mode == kDimensionText)
        mergePlaceholder('<', '>', m_measurementText, CLuNoteGlyph::kPlaceholder);
    return false;
}

void CLuNoteEditor::keepPlaceholdersUnique()
{
    // A second placeholder, typed in front of the first, takes over; the old one becomes its two characters.
    const auto demoteSecond = [this](int type, const QString& open, const QString& close) {
        bool seen = false;
        for (int lineIndex = 0; lineIndex < lineCount(); ++lineIndex) {
            CLuNoteLine& line = *m_lines[lineIndex];
            if (line.glyphCount() == 0)
                return;
            for (int index = 0; index < line.glyphCount(); ++index) {
                if (line.m_glyphs[index]->m_glyphType != type)
                    continue;
                if (!seen) {
                    seen = true;
                    continue;
                }
                const int caretLine = m_cursor.line();
                const int caretGlyph = m_cursor.glyph();
                const bool secondIsBeforeCaret = caretLine == lineIndex ? caretGlyph > index : caretLine > lineIndex;
                // The two characters go in before the placeholder, which then goes, so that each record holds
                // where its glyph was when it was made. Neither is folded again: the first placeholder stands
                // before them.
                m_cursor.setLine(lineIndex);
                m_cursor.setGlyph(index);
                insert({open, CLuNoteGlyph::kCharacter, nullptr, runningSource(), false, false});
                insert({close, CLuNoteGlyph::kCharacter, nullptr, runningSource(), false, false});
                if (!m_modes.reading && !m_modes.replaying) {
                    MainMTextStruct removed = newRecord(MainMTextStruct::kDeleteGlyph, true);
                    removed.deleted = {snapshot(*line.m_glyphs[index + 2]), lineIndex, index + 2};
                    pushRecord(std::move(removed));
                }
                takeGlyphs(line, index + 2, index + 3);
                m_cursor.setLine(caretLine);
                m_cursor.setGlyph(caretGlyph + (secondIsBeforeCaret ? 1 : 0));
                return;
            }
        }
    };
    demoteSecond(CLuNoteGlyph::kPlaceholder, "<", ">");
    if (!m_altMeasurementText.isEmpty())
        demoteSecond(CLuNoteGlyph::kAltPlaceholder, "[", "]");
}
