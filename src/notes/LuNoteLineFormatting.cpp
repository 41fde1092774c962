/*
 * Applies formatting commands to a range of a line's glyphs, one glyph at a time, and hands the
 * editor undo records with the state from before each change. One overload copies a single
 * property out of a given style; the other serves commands that take their values from the editor
 * or need none, such as colour, letter case and resets. Both keep the old style and colour before
 * touching a glyph and lay the line out again once the range is done, because new styles and texts
 * change widths. Paragraph resets go through a shared helper, which records the line's properties
 * too.
 */
#include "notes/LuNoteEditor.h"
#include "notes/LuNoteLine.h"

#include "kernel/documents/LuDatabase.h"
#include "sdk/text/OdFont.h"

namespace {

// Typeface, bold, italic, charset and pitch are carried over; text size, width factor, obliquing
// and lines of the target stay as they were.
void takeFontOf(OdGiTextStyle& target, const OdGiTextStyle& source)
{
    const OdTtfDescriptor& font = source.ttfDescriptor();
    target.setFont(font.typeface(), font.isBold(), font.isItalic(), font.charSet(), font.pitchAndFamily());
}

/// The current style with the glyph's own under-, over- and strike lines switched on.
OdGiTextStyle currentStyleKeepingLines(const CLuNoteEditor& editor, const CLuNoteGlyph& glyph)
{
    OdGiTextStyle style = editor.getCurrentOdGiTextStyle();
    if (glyph.m_underline)
        style.setUnderlined(true);
    if (glyph.m_overline)
        style.setOverlined(true);
    if (glyph.m_strikeThrough)
        style.setStriked(true);
    return style;
}

// The glyph keeps its lines as flags beside its style. They have to follow every new style,
// because currentStyleKeepingLines reads the flags and would bring a removed line back.
void takeLinesOf(CLuNoteGlyph& glyph, const OdGiTextStyle& style)
{
    glyph.m_underline = style.isUnderlined();
    glyph.m_overline = style.isOverlined();
    glyph.m_strikeThrough = style.isStriked();
}

} // namespace

void CLuNoteLine::drawGlyphs(int lineIndex, int start, int end, OdGiTextStyle style, int code)
{
    // The range is [start, end) and is cut to the line: on five glyphs, -2 to 9 touches glyphs 0
    // to 4.
    for (int index = std::max(start, 0); index < end && index < glyphCount(); ++index) {
        CLuNoteGlyph* glyph = m_glyphs[index];
        if (!glyph)
            continue;
        OdGiTextStyle working = glyph->m_textStyle;
        const OdGiTextStyle previous = working;
        const OdCmColor previousColor = glyph->m_color;

        switch (code) {
        case CLuNoteEditor::kBold:
        case CLuNoteEditor::kItalic:
            // An SHX glyph is left as it is; the continue belongs to the loop, so it gets no undo
            // record either.
            if (previous.isShxFont())
                continue;
            // The typeface and charset of the given style come along with its bold and italic
            // flags.
            takeFontOf(working, style);
            break;
        case CLuNoteEditor::kUnderline:
            working.setUnderlined(style.isUnderlined());
            break;
        case CLuNoteEditor::kOverline:
            working.setOverlined(style.isOverlined());
            break;
        case CLuNoteEditor::kStrikeThrough:
            working.setStriked(style.isStriked());
            break;
        case CLuNoteEditor::kTextHeight:
            working.setTextSize(style.textSize());
            break;
        case CLuNoteEditor::kFont: {
            // One character stands for the whole glyph when the font is tested; a glyph without
            // text is tested with a blank.
            const char32_t first = glyph->m_text.isEmpty() ? U' ' : glyph->m_text.toUcs4().value(0);
            const OdFont* font = style.getFont();
            // A glyph whose character the font lacks keeps its old font, yet still passes through
            // the undo record below.
            if (!m_editor || m_editor->hasCharacter(static_cast<wchar_t>(first), font)) {
                if (style.isShxFont())
                    working.setFileName(style.ttfDescriptor().fileName());
                else
                    takeFontOf(working, style);
            }
            break;
        }
        case CLuNoteEditor::kWidthFactor:
            working.setXScale(style.xScale());
            break;
        case CLuNoteEditor::kTracking:
            working.setTrackingPercent(style.trackingPercent());
            break;
        case CLuNoteEditor::kOblique:
            working.setObliquingAngle(style.obliquingAngle());
            break;
        case CLuNoteEditor::kTextStyle:
            // A change of text style restyles the first glyph of the range only; the caller lays out.
            if (m_editor)
                glyph->setGiTextStyle(currentStyleKeepingLines(*m_editor, *glyph));
            return;
        case CLuNoteEditor::kCharset:
            if (style.isShxFont())
                working.setFileName(style.ttfDescriptor().fileName());
            else
                takeFontOf(working, style);
            break;
        default:
            break;
        }
        // Loaded after the change and before the glyph takes the style, so that the glyph receives
        // the style in its loaded state.
        working.loadStyleRec(database());
        glyph->setGiTextStyle(working);
        takeLinesOf(*glyph, working);
        // The glyph already holds the new state here; the old one travels in the two copies made
        // before the switch.
        if (m_editor)
            m_editor->createUndoRecord(code, glyph, previous, previousColor, lineIndex, index, {});
    }
    regenerateText(0);
}

void CLuNoteLine::drawGlyphs(int lineIndex, int start, int end, int code)
{
    for (int index = std::max(start, 0); index < end && index < glyphCount(); ++index) {
        CLuNoteGlyph* glyph = m_glyphs[index];
        if (!glyph)
            continue;
        const OdGiTextStyle previous = glyph->m_textStyle;
        const OdCmColor previousColor = glyph->m_color;
        // Filled by the letter case commands alone; the other codes hand an empty text to the undo
        // record.
        CLuString previousText;

        switch (code) {
        case CLuNoteEditor::kColor:
            if (m_editor)
                glyph->m_color = m_editor->m_currentColor;
            break;
        case CLuNoteEditor::kUpperCase:
            // Saved first, because the case is changed in place and cannot be worked back: "Ab"
            // and "AB" both become "ab" in lower case.
            previousText = glyph->m_text;
            glyph->m_text.makeUpper();
            break;
        case CLuNoteEditor::kLowerCase:
            previousText = glyph->m_text;
            glyph->m_text.makeLower();
            break;
        case CLuNoteEditor::kTextStyle:
            if (m_editor)
                glyph->setGiTextStyle(currentStyleKeepingLines(*m_editor, *glyph));
            break;
        case CLuNoteEditor::kRemoveCharacterFormatting:
            if (m_editor) {
                glyph->setGiTextStyle(m_editor->getDefaultOdGiTextStyle());
                // Reads the style back from the glyph, so it has to come after the default style
                // is set.
                takeLinesOf(*glyph, glyph->m_textStyle);
                glyph->m_color = m_editor->m_entityColor;
            }
            break;
        case CLuNoteEditor::kBreakToSpace: {
            // The flag is cleared before the undo record is made, so the editor is told
            // separately, below, that the glyph ended its paragraph.
            const bool wasBreak = glyph->m_isLineBreak;
            if (glyph->m_isLineBreak) {
                glyph->m_text = " ";
                glyph->m_isLineBreak = false;
            }
            // The tab stops are dropped even when the glyph was no break; the copy carries them to
            // the undo record.
            const CLuTabulationArray previousTabs = m_tabs;
            m_tabs.clear();
            if (m_editor) {
                // The getters give text heights and the record is passed drawing units: an indent
                // of 2 at a text height of 2.5 becomes 5.
                const double unit = m_editor->m_textHeight;
                m_editor->createLineUndoRecord(code, glyph, previous, previousColor, lineIndex, index, m_paraAlignment,
                                               getIndent() * unit, getLeft() * unit, getRight() * unit, this,
                                               previousTabs, {});
                if (wasBreak)
                    m_editor->recordedGlyphEndedParagraph();
            }
            regenerateText(0);
            // Skips the common undo record after the switch, as this case has made its own.
            continue;
        }
        case CLuNoteEditor::kRemoveParagraphFormatting:
            resetParagraph(lineIndex, index, glyph, code, previous, previousColor);
            continue;
        case CLuNoteEditor::kRemoveAllFormatting:
            if (m_editor) {
                // The character part is reset first; the helper still records the old look,
                // because both copies were taken before the switch.
                glyph->setGiTextStyle(m_editor->getDefaultOdGiTextStyle());
                takeLinesOf(*glyph, glyph->m_textStyle);
                glyph->m_color = m_editor->m_entityColor;
            }
            resetParagraph(lineIndex, index, glyph, code, previous, previousColor);
            continue;
        default:
            // The code is stored unchanged as the list type, so the editor's list codes must keep
            // the values of ListType. The layout after the loop then makes the prefix fit the
            // type.
            if (code >= CLuNoteEditor::kListBulleted && code <= CLuNoteEditor::kListNone)
                m_listType = code;
            break;
        }
        if (m_editor)
            m_editor->createUndoRecord(code, glyph, previous, previousColor, lineIndex, index, previousText);
    }
    regenerateText(0);
}

// Resets alignment, indents, line spacing and tab stops, and leaves the list type and the space
// before and after alone. Each old value is read before its setter runs, since the undo record
// needs it.
void CLuNoteLine::resetParagraph(int lineIndex, int glyphIndex, CLuNoteGlyph* glyph, int code,
                                 const OdGiTextStyle& previousStyle, const OdCmColor& previousColor)
{
    const double unit = m_editor ? m_editor->m_textHeight : 1;
    const int previousAlignment = m_paraAlignment;
    const double previousIndent = getIndent() * unit;
    const double previousLeft = getLeft() * unit;
    const double previousRight = getRight() * unit;
    m_paraAlignment = kNotSet;
    setIndent(0);
    setLeft(0);
    setRight(0);

    // With the flag off, the stored type may be left over from earlier, so the record is given no
    // spacing instead.
    const LineSpacing previousSpacing = m_hasLineSpacing ? m_lineSpacingType : kLineSpacingNone;
    const double previousFactor = m_lineSpacingValue;
    // Clearing the flag is enough for lineSpacingType() to report none; the factor stays stored.
    m_hasLineSpacing = false;
    const CLuTabulationArray previousTabs = m_tabs;
    m_tabs.clear();

    if (m_editor) {
        m_editor->createLineUndoRecord(code, glyph, previousStyle, previousColor, lineIndex, glyphIndex,
                                       previousAlignment, previousIndent, previousLeft, previousRight, this,
                                       previousTabs, {});
        // Line spacing has a record of its own, which spans just this line.
        m_editor->createParagraphLineSpacingUndoRecord(kLineSpacingNone, previousSpacing, lineIndex, lineIndex, 0.0,
                                                       previousFactor);
    }
    regenerateText(0);
}
