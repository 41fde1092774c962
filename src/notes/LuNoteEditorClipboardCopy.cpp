#include "notes/LuNoteCodes.h"
#include "notes/LuNoteEditor.h"
#include "notes/clipboard/LuNoteClipboard.h"

#include "sdk/entities/text/OdDbMText.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

/// A selection in the order of the text: from the start glyph of the start line to before the end glyph of the end
/// line.
struct Range {
    int startGlyph = 0;
    int startLine = 0;
    int endGlyph = 0;
    int endLine = 0;

    int from(int line) const { return line == startLine ? startGlyph : 0; }
    int to(int line, int glyphCount) const { return line == endLine ? std::min(endGlyph, glyphCount) : glyphCount; }
};

Range orderedSelection(const CLuNoteEditor& editor)
{
    const CLuNoteEditor::SelectionRange selection = editor.selectionInOrder();
    Range range{selection.startGlyph, selection.startLine, selection.endGlyph, selection.endLine};
    range.startLine = std::max(range.startLine, 0);
    range.endLine = std::min(range.endLine, editor.lineCount() - 1);
    return range;
}

bool isListPrefixLine(const CLuNoteLine& line)
{
    return line.glyphCount() == 1 && line.glyphAt(0)->glyphType() == CLuNoteGlyph::kListPrefix;
}

/// The styles of a single-line text's glyphs carry no lines: its "%%U", "%%O" and "%%K" switches are glyphs of their
/// own. The glyph keeps its style; only the copy that is compared and written loses them.
OdGiTextStyle copiedStyle(const CLuNoteGlyph& glyph, bool singleLine)
{
    OdGiTextStyle style = glyph.giTextStyle();
    if (singleLine) {
        style.setUnderlined(false);
        style.setOverlined(false);
        style.setStriked(false);
    }
    return style;
}

/// The number that a field is written with: its place among the editor's fields. A field that the editor does not
/// hold takes a number after theirs, one of its own, so that each pastes as itself.
int numberOf(const OdDbFieldPtr& field, const OdDbFieldArray& editorFields, const std::map<int, OdDbFieldPtr>& fields)
{
    if (editorFields.contains(field))
        return editorFields.indexOf(field);
    int number = editorFields.size();
    for (const auto& [kept, keptField] : fields) {
        if (kept < number)
            continue;
        if (keptField == field)
            return kept;
        number = kept + 1;
    }
    return number;
}

/// What a glyph is in the contents. A field is written by its number, under which the clipboard keeps a clone of it.
QString contentOf(const CLuNoteGlyph& glyph, int index, const OdDbFieldArray& editorFields,
                  std::map<int, OdDbFieldPtr>& fields)
{
    if (glyph.m_isLineBreak) {
        if (glyph.m_isDimLineBreak && index > 0)
            return "\\X";
        return glyph.m_isColumnBreak ? "\\N" : "\\P";
    }
    switch (glyph.glyphType()) {
    case CLuNoteGlyph::kStack:
        return "\\S" + LuNoteCodes::stackArgument(glyph.m_text) + ";";
    case CLuNoteGlyph::kField: {
        const int number = numberOf(glyph.m_field, editorFields, fields);
        if (glyph.m_field)
            fields.emplace(number, glyph.m_field);
        return QStringLiteral("%<\\_FldIdx %1>%").arg(number);
    }
    case CLuNoteGlyph::kPlaceholder:
        return "<>";
    case CLuNoteGlyph::kAltPlaceholder:
        return "[]";
    case CLuNoteGlyph::kTab:
        return "\t";
    default:
        break;
    }
    if (glyph.m_text == "\\" || glyph.m_text == "{" || glyph.m_text == "}")
        return "\\" + glyph.m_text;
    return glyph.m_text;
}

} // namespace

void CLuNoteEditor::CopySelectedCharItems()
{
    if (!hasSelection() || lineCount() == 0)
        return;
    if (!m_modes.dropping)
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);

    const Range range = orderedSelection(*this);
    QString plainText;
    for (int index = range.startLine; index <= range.endLine; ++index) {
        const CLuNoteLine* line = lineAt(index);
        const int from = range.from(index);
        const int to = range.to(index, line->glyphCount());
        plainText += line->getSelectionTextForClipboard(from, to);
        if (to > from && to - 1 < line->glyphCount() && line->glyphAt(to - 1)->m_isLineBreak)
            plainText += '\n';
    }
    copyGlyphsToClipboard(plainText);
}

void CLuNoteEditor::copyGlyphsToClipboard(CLuString plainText)
{
    if (lineCount() == 0)
        return;
    const Range range = orderedSelection(*this);
    const bool singleLine = m_mode == kSingleLineText;
    const bool noteWithOwnColor = OdDbMText::cast(m_entity) && !m_entity->color().isByLayer();

    QString contents;
    std::map<int, OdDbFieldPtr> fields;
    OdGiTextStyle previousStyle = getDefaultOdGiTextStyle();
    OdCmColor previousColor = m_entityColor;
    CLuNoteLinePtr previousLine = createLine();
    previousLine->setLineParaAlignment(CLuNoteLine::kNotSet);
    previousLine->intializeIndents();
    bool firstParagraphCode = true;

    for (int lineIndex = range.startLine; lineIndex <= range.endLine; ++lineIndex) {
        CLuNoteLine* line = lineAt(lineIndex);
        contents += toTextFormatString(line, previousLine, firstParagraphCode);
        previousLine = line;

        for (int index = range.from(lineIndex); index < range.to(lineIndex, line->glyphCount()); ++index) {
            const CLuNoteGlyph& glyph = *line->glyphAt(index);
            const OdGiTextStyle style = copiedStyle(glyph, singleLine);
            if (lineIndex == 0 && index == 0 && noteWithOwnColor)
                contents += LuNoteCodes::colorCode(glyph.m_color);
            contents += toTextFormatString(style, previousStyle, glyph.m_color, previousColor);
            contents += contentOf(glyph, index, m_fields, fields);
            previousStyle = style;
            previousColor = glyph.m_color;
        }

        // A reader takes the codes of a list prefix's line on into the next, so they are undone at once.
        if (isListPrefixLine(*line)) {
            const CLuNoteGlyph* before =
                lineIndex > 0 ? lineAt(lineIndex - 1)->glyphAt(lineAt(lineIndex - 1)->glyphCount() - 1) : nullptr;
            const OdGiTextStyle style = before ? copiedStyle(*before, singleLine) : getDefaultOdGiTextStyle();
            contents +=
                toTextFormatString(style, previousStyle, before ? before->m_color : m_entityColor, previousColor);
        }
    }

    // The text's last line has no paragraph end to copy: a copy that reaches the end of the text ends without one,
    // so that the whole text pasted back over itself is what it was, not one empty paragraph longer.
    if (m_modes.dropping) {
        m_clipboardText = contents;
        LuNoteClipboard::keepDragged(contents, fields);
        return;
    }
    LuNoteClipboard::publish(contents, plainText, fields);
}
