/*
 * Brings the clipboard or a dragged text into the note at the caret. PasteClipBoardItems opens an
 * undo step and sets the paste modes, and GetFromClipboard picks the way by what is offered: the
 * editor's own contents go through PasteReader, tables and single-line notes take plain text, and
 * other text goes through a hidden rich text editor. On these ways the look of what is inserted
 * passes through m_styles[1] and m_currentColor, which must be set before the insertion. Layout
 * waits until the glyphs are in, then runs once over the result, and the caret is placed last.
 */
#include "notes/ILuNoteEditorHost.h"
#include "notes/ILuNoteToolbar.h"
#include "notes/LuNoteCodes.h"
#include "notes/LuNoteEditor.h"
#include "notes/clipboard/LuNoteClipboard.h"
#include "notes/clipboard/LuNotePastedText.h"

#include "kernel/documents/LuDatabase.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/text/OdMTextTokenizer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QtMath>

namespace {

using Kind = OdMTextTokenizer::Kind;
using Token = OdMTextTokenizer::Token;

const QLatin1String kFieldValueMissing("----");
const QLatin1String kSpreadsheetFormat("XML Spreadsheet");

bool isListMark(QChar character)
{
    return character == '.' || character == QChar(0x2022) || character == QChar(0x00B7);
}

bool startsWithListPrefix(const CLuNoteLine& line)
{
    return line.glyphCount() > 0 && line.glyphAt(0)->glyphType() == CLuNoteGlyph::kListPrefix;
}

// Null while the editor has no tracker, so callers test it before use.
ILuNoteToolbar* toolbarOf(const CLuNoteEditor& editor)
{
    return editor.m_tracker ? editor.m_tracker->toolbar() : nullptr;
}

/// Reads the note's own clipboard contents into an editor at its caret, as one paste.
class PasteReader {
public:
    // Starts with the look at the caret, so text ahead of the first code matches what surrounds
    // it.
    PasteReader(CLuNoteEditor& editor, const QString& contents)
        : m_editor(editor), m_contents(contents), m_style(editor.getCurrentOdGiTextStyle()),
          m_color(editor.m_currentColor)
    {}

    void read()
    {
        // Contents that set no paragraph first give the caret's paragraph the default alignment.
        const QString text = m_contents.startsWith("\\px") ? m_contents : "\\pxq*;" + m_contents;
        OdMTextTokenizer tokens(text, {.fieldPlaceholders = true});
        while (!tokens.atEnd())
            take(tokens.next());
        // Text behind the last code is still pending here and would be lost.
        flush();
    }

private:
    CLuNoteLine* caretLine() const { return m_editor.lineAt(m_editor.m_cursor.line()); }

    // Text gathers in m_pending and is inserted only when something may change its look. A token
    // that changes style or colour must therefore flush first, or the text before it would take
    // the new look.
    void take(const Token& token)
    {
        switch (token.kind) {
        case Kind::kText:
            m_pending += token.text.toString();
            // An empty text token must not wipe out the character that a following tab is judged
            // by.
            m_previous = token.text.isEmpty() ? m_previous : token.text.back();
            return;
        case Kind::kControl:
            // A tab right after a full stop or bullet marks a list label, as in "1.", tab, "Text".
            // The flag is not cleared again and goes with the later insertions of this paste.
            if (token.character == '\t' && isListMark(m_previous))
                m_listFlag = true;
            m_pending += QChar(token.character);
            m_previous = QChar(token.character);
            return;
        case Kind::kGroupOpen:
            flush();
            return;
        case Kind::kGroupClose:
            flush();
            // A group ends in the editor's own style, not in the one before it began.
            m_style = m_editor.getDefaultOdGiTextStyle();
            m_color = m_editor.m_entityColor;
            return;
        case Kind::kEscape:
            flush();
            m_pending += QChar(token.character);
            return;
        case Kind::kUnicode:
            flush();
            // A faulty code is dropped without leaving a character.
            if (token.fault == OdMTextTokenizer::Fault::kNone)
                m_pending += QString::fromUcs4(&token.character, 1);
            return;
        case Kind::kPercentCode:
            percentCode(token);
            return;
        case Kind::kField:
            field(token);
            return;
        case Kind::kCode:
        case Kind::kArgumentCode:
            flush();
            code(token);
            // A code between a mark and a tab keeps them from being read as a list label, since
            // its letter takes the mark's place. Paragraph codes that the paste ignores leave the
            // mark standing.
            if (!(token.code == 'p' && m_editor.m_modes.paste.withoutParagraphFormat))
                m_previous = QChar(token.code);
            return;
        }
    }

    void percentCode(const Token& token)
    {
        static const std::map<char16_t, char16_t> kSymbols = {{'c', 0x00D8}, {'p', 0x00B1}, {'d', 0x00B0}};
        const auto symbol = kSymbols.find(token.code);
        // Other codes, "%%C" among them, are left to the insertion to handle.
        m_pending +=
            symbol != kSymbols.end() && token.raw.size() == 3 ? QString(QChar(symbol->second)) : token.raw.toString();
    }

    /// A field is resolved against the fields that the copy kept, never against the fields of this editor.
    void field(const Token& token)
    {
        const QString tag = token.text.toString().trimmed();
        // The number follows the last blank: the tag "\_FldIdx 3" gives 3. It counts among the
        // fields of the copy, so it need not match the place that the field gets in this editor.
        const int number = tag.mid(tag.lastIndexOf(' ') + 1).toInt();
        const OdDbFieldPtr field = LuNoteClipboard::fieldFor(m_contents, number);
        // A field that the copy did not keep leaves its mark as plain text, in the look of the
        // text around it.
        if (!field) {
            m_pending += kFieldValueMissing;
            return;
        }
        flush(true);
        // The field joins the editor's list before the insertion, which is handed its evaluated
        // text and type but not the field itself.
        m_editor.m_fields.append(field);
        // flush() sets the look only when text was pending, so it is set here for a field that
        // directly follows a code.
        makeCurrent();
        const QString value = field->getFieldCode(OdDbField::kEvaluatedText);
        m_editor.insert({value.isEmpty() ? QString(kFieldValueMissing) : value, CLuNoteGlyph::kField, nullptr,
                         m_editor.runningSource()});
    }

    // Style codes change m_style and m_color alone; the next flush() or makeCurrent() hands them
    // to the editor. Of the letters for lines, the capital switches on and the small one off. An
    // unknown code is passed over.
    void code(const Token& token)
    {
        const QString value = token.text.toString();
        switch (token.code) {
        case 'p':
            paragraph(value);
            break;
        case 'C':
        case 'c':
            // A value that cannot be read as a colour leaves the one before in force.
            if (const auto color = LuNoteCodes::readColor(value, token.code == 'c', LuNoteCodes::ColorCodes::AsWritten))
                m_color = *color;
            break;
        case 'f':
        case 'F':
            font(value, token.code == 'F');
            break;
        case 'H':
            height(value);
            break;
        case 'L':
        case 'l':
            m_style.setUnderlined(token.code == 'L');
            break;
        case 'O':
        case 'o':
            m_style.setOverlined(token.code == 'O');
            break;
        case 'K':
        case 'k':
            m_style.setStriked(token.code == 'K');
            break;
        case 'Q':
            m_style.setObliquingAngle(OdGe::toRadians(value.toDouble()));
            break;
        case 'T':
            m_style.setTrackingPercent(LuNoteCodes::readFactor(value, m_style.trackingPercent()));
            break;
        case 'W':
        case 'w':
            m_style.setXScale(LuNoteCodes::readFactor(value, m_style.xScale()));
            break;
        case 'S':
            // A stack is inserted directly and not through flush(), so it needs the look set
            // first.
            makeCurrent();
            m_editor.insert({value, CLuNoteGlyph::kStack, nullptr, m_editor.runningSource()});
            break;
        case 'P':
        case 'N':
            // A single-line text that is in a database cannot hold a second paragraph, so the
            // break turns into a blank and the text runs on.
            if (m_editor.m_mode == CLuNoteEditor::kSingleLineText && m_editor.m_entity && m_editor.m_entity->isDBRO())
                m_pending += ' ';
            else
                breakParagraph(token.code == 'N');
            break;
        case 'X':
            m_editor.insertLine(false, true);
            break;
        default:
            break;
        }
    }

    /// A column break ends its paragraph as the editor shows it, and stays a column break when the note is written.
    void breakParagraph(bool columnBreak)
    {
        m_editor.insertLine(false, false);
        if (!columnBreak)
            return;
        // The insertion has moved the caret to the new line, so the break just made is the last
        // glyph of the line above.
        CLuNoteLine* above = m_editor.m_cursor.line() > 0 ? m_editor.lineAt(m_editor.m_cursor.line() - 1) : nullptr;
        CLuNoteGlyph* end = above && above->glyphCount() > 0 ? above->glyphAt(above->glyphCount() - 1) : nullptr;
        if (!end || !end->m_isLineBreak)
            return;
        end->m_isColumnBreak = true;
        // Redo puts the break back as its record holds it.
        auto& records = m_editor.m_undoStack;
        // Searched from the newest record backwards, so that the break just inserted is met before
        // older ones.
        const auto inserted = std::find_if(records.rbegin(), records.rend(), [](const MainMTextStruct& record) {
            return record.type == MainMTextStruct::kInsertGlyph && record.inserted.glyph &&
                   record.inserted.glyph->m_isLineBreak;
        });
        if (inserted != records.rend())
            inserted->inserted.glyph->m_isColumnBreak = true;
    }

    void font(const QString& value, bool byFileCode)
    {
        if (LuNoteCodes::applyFont(m_style, value, byFileCode, m_editor.m_database))
            m_editor.m_styles[1] = m_style;
    }

    void height(QString value)
    {
        const bool relative = value.endsWith('x', Qt::CaseInsensitive);
        if (relative)
            value.chop(1);
        const double number = value.toDouble();
        // The first height of a paste is measured against the editor's default size, later ones
        // against the size in force. With a default of 2.5, "2x" gives 5 and a following "0.5x"
        // gives 2.5. A plain number uses up this first turn too.
        const double base =
            std::exchange(m_firstHeight, false) ? m_editor.getDefaultOdGiTextStyle().textSize() : m_style.textSize();
        const double height = relative ? number * base : number;
        // A height of 0 would leave the text invisible, and later relative heights with it.
        if (height > 0)
            m_style.setTextSize(height);
        if (ILuNoteToolbar* toolbar = toolbarOf(m_editor))
            toolbar->addHeight(m_style.textSize());
    }

    /// The paragraph's format before the paste goes into the paste's undo records.
    struct ParagraphRecorder {
        CLuNoteEditor& editor;
        int lineIndex;
        CLuNoteEditor::ParagraphFormat before;

        ParagraphRecorder(CLuNoteEditor& editor, int lineIndex)
            : editor(editor), lineIndex(lineIndex), before(editor.paragraphFormat(lineIndex))
        {}
        // Recorded on leaving the scope, when the new format is in place. This covers the early
        // return after tab stops as well.
        ~ParagraphRecorder() { editor.recordParagraphChange(lineIndex, before); }
        // A copy would record the same change a second time.
        ParagraphRecorder(const ParagraphRecorder&) = delete;
        ParagraphRecorder& operator=(const ParagraphRecorder&) = delete;
    };

    /// Without paragraph formatting, a paragraph code gives the paragraphs that it would set the default settings.
    void resetParagraphs()
    {
        // The paragraphs are those of the selection, or the caret's own without one.
        int first = m_editor.m_cursor.line();
        int last = m_editor.m_cursor.line();
        if (m_editor.hasSelection()) {
            const CLuNoteEditor::SelectionRange selection = m_editor.selectionInOrder();
            first = selection.startLine;
            last = selection.endLine;
        }
        for (int index = std::max(first, 0); index <= std::min(last, m_editor.lineCount() - 1); ++index) {
            const ParagraphRecorder recorder(m_editor, index);
            CLuNoteEditor::ParagraphFormat reset;
            // The tab stops are carried over, as the default format would otherwise replace them
            // too.
            reset.tabs = m_editor.lineAt(index)->tabPositions();
            m_editor.applyParagraphFormat(index, reset);
        }
    }

    // Reads a list such as "xi-1,l2,qc": an optional x, a letter for the setting, then its value.
    // Distances are written in text heights and multiplied by the size in force, so the height has
    // to be read before the paragraph code. Settings that are not named stay as the line has them.
    void paragraph(const QString& value)
    {
        if (m_editor.m_modes.paste.withoutParagraphFormat)
            return resetParagraphs();
        CLuNoteLine* line = caretLine();
        if (!line)
            return;
        // Declared before the first change to the line, as it takes the format to go back to.
        const ParagraphRecorder recorder(m_editor, m_editor.m_cursor.line());
        const double scale = m_style.textSize();
        const auto single = [scale](QStringView number) { return double(float(float(number.toFloat()) * scale)); };
        const QStringList items = value.split(',', Qt::SkipEmptyParts);
        for (int index = 0; index < items.size(); ++index) {
            QStringView item = items[index];
            if (item.startsWith('x'))
                item = item.mid(1);
            if (item.isEmpty())
                continue;
            const QStringView rest = item.mid(1);
            switch (item.at(0).unicode()) {
            case 'i': {
                // The indent is written relative to the left margin, which may come only in the
                // next item, so that item is read ahead. At size 2.5, "i-1,l2" gives a left margin
                // of 5 and an indent of -2.5 + 5 = 2.5. Without an l next, the last margin read
                // counts.
                const QStringView next = index + 1 < items.size() ? QStringView(items[index + 1]) : QStringView();
                const double left = next.startsWith('l') ? single(next.mid(1)) : scale * m_lastLeft;
                m_lastIndentValue = rest.toFloat();
                m_lastIndent = float(single(rest) + left);
                line->setIndent(m_lastIndent);
                break;
            }
            case 'l':
                m_lastLeft = rest.toFloat();
                line->setLeft(single(rest));
                // When the last indent came out at 0 from a value that was not, a new margin takes
                // the indent along. At size 2.5, "i-2,l2" gives an indent of 0; a later "l3" alone
                // then gives (3 - 2) * 2.5 = 2.5.
                if (std::abs(m_lastIndent) < 1e-10 && m_lastIndentValue != 0)
                    line->setIndent((m_lastLeft + m_lastIndentValue) * scale);
                break;
            case 'r':
                line->setRight(single(rest));
                break;
            case 'q':
                alignment(*line, rest);
                break;
            case 't':
                tabs(*line, items, index);
                // The items after a t are further tab stops and have been read by tabs(); read
                // here, their letters would be taken for settings.
                return;
            case 's':
                spacing(*line, rest);
                break;
            case 'b':
                line->setSpaceBefore(true, rest.toDouble() * scale);
                break;
            case 'a':
                line->setSpaceAfter(true, rest.toDouble() * scale);
                break;
            default:
                break;
            }
        }
    }

    static void alignment(CLuNoteLine& line, QStringView rest)
    {
        static const std::map<QString, int> kAlignments = {{"*", 0}, {"l", 1}, {"c", 2}, {"r", 3}, {"j", 4}, {"d", 5}};
        // An unknown letter leaves the alignment as it is.
        if (const auto found = kAlignments.find(rest.toString()); found != kAlignments.end())
            line.setLineParaAlignment(found->second);
    }

    static void spacing(CLuNoteLine& line, QStringView rest)
    {
        static const std::map<char16_t, LineSpacing> kTypes = {{'*', kLineSpacingNone},
                                                               {'e', kLineSpacingExactly},
                                                               {'a', kLineSpacingAtLeast},
                                                               {'m', kLineSpacingMultiple}};
        if (rest.isEmpty())
            return;
        // The value is passed on unscaled, unlike the distances: "sm1.5" is a multiple of 1.5 at
        // any text size.
        if (const auto found = kTypes.find(rest.at(0).unicode()); found != kTypes.end())
            line.setLineSpacing(found->second, rest.mid(1).toDouble());
    }

    // Replaces the line's stops with the items from `first` to the end. At size 2.5, "tc4,r8,D,5"
    // gives a centred stop at 10, a right one at 20 and a decimal comma at 12.5. A bare "t" gives
    // an empty list and so clears the stops.
    void tabs(CLuNoteLine& line, const QStringList& items, int first)
    {
        const double scale = m_style.textSize();
        CLuTabulationArray stops;
        for (int index = first; index < items.size(); ++index) {
            QStringView stop = items[index];
            // The first item still carries the letter of the setting, with or without an x before
            // it.
            if (index == first)
                stop = stop.mid(stop.startsWith('x') ? 2 : 1);
            if (stop.isEmpty())
                continue;
            CLuTabulation tab;
            if (stop.startsWith('r') || stop.startsWith('c')) {
                tab.kind = stop.startsWith('r') ? CLuTabulation::kRight : CLuTabulation::kCenter;
                stop = stop.mid(1);
            } else if (stop.startsWith('D')) {
                stop = stop.mid(1);
                if (stop.startsWith('.') || stop.startsWith(' ')) {
                    tab.kind = stop.startsWith('.') ? CLuTabulation::kDecimalPoint : CLuTabulation::kDecimalSpace;
                    stop = stop.mid(1);
                } else {
                    // "D,5" is split at its comma: the position is the next item.
                    tab.kind = CLuTabulation::kDecimalComma;
                    // The index moves on, so that the position is not read again as a stop of its
                    // own.
                    if (++index >= items.size())
                        break;
                    stop = items[index];
                }
            }
            tab.position = double(float(stop.toFloat())) * scale;
            stops.append(tab);
        }
        const int caret = m_editor.m_cursor.line();
        // The record keeps the stops that the line had, so that undoing the paste gives them back.
        const CLuTabulationArray before = line.tabPositions();
        line.setTabPositions(stops);
        m_editor.createParagraphLineTabsUndoRecord(stops, before, caret, caret);
    }

    // What is inserted after this takes the reader's look.
    void makeCurrent()
    {
        m_editor.m_styles[1] = m_style;
        m_editor.m_currentColor = m_color;
    }

    void flush(bool beforeField = false)
    {
        if (m_pending.isEmpty())
            return;
        // Undo gives the editor back the style that it had before the paste, for what is typed next.
        if (!m_editor.toTextFormatString(m_style, m_editor.getCurrentOdGiTextStyle(), m_color, m_editor.m_currentColor)
                 .isEmpty())
            m_editor.createPropertyUndoRecord(m_style, m_color);
        makeCurrent();
        // The pending text is emptied as it is handed over, so the next run starts from nothing.
        m_editor.parseGlyphs(std::exchange(m_pending, {}), beforeField || m_listFlag, true, false);
    }

    CLuNoteEditor& m_editor;
    const QString m_contents;
    OdGiTextStyle m_style;
    OdCmColor m_color;
    QString m_pending;
    // The last character or code letter read; it decides whether a tab ends a list label.
    QChar m_previous;
    bool m_listFlag = false;
    bool m_firstHeight = true;
    // In text heights, not yet scaled, like m_lastIndentValue; m_lastIndent is already multiplied
    // by the text size. These three outlive a paragraph code, as a later one may build on them.
    float m_lastLeft = 0;
    float m_lastIndent = 0;
    double m_lastIndentValue = 0;
};

/// Inserts a run of rich text from another program in its look, as far as a note can show it.
void insertRichFragment(CLuNoteEditor& editor, const QTextFragment& fragment)
{
    const QTextCharFormat format = fragment.charFormat();
    const QColor brush = format.foreground().color();
    OdCmColor color(OdCmEntityColor::kByLayer);
    // Black, or no colour at all, becomes the colour of the layer, so that ordinary text follows
    // the drawing; other colours are taken over as they are.
    if (brush.isValid() && brush.rgb() != QColor(Qt::black).rgb())
        color.setRGB(brush.red(), brush.green(), brush.blue());
    editor.m_currentColor = color;

    OdGiTextStyle style = editor.getCurrentOdGiTextStyle();
    style.setUnderlined(format.fontUnderline());
    style.setOverlined(format.fontOverline());
    style.setStriked(format.fontStrikeOut());
    OdString typeface;
    bool bold = false;
    bool italic = false;
    int charset = 0;
    int pitchAndFamily = 0;
    // The present font is read first, because its character set and pitch are kept when the
    // typeface changes.
    style.font(typeface, bold, italic, charset, pitchAndFamily);
    // A shape font stays as it is, and the typeface, weight and slant of the rich text are not
    // applied.
    if (!style.isShxFont()) {
        italic = format.fontItalic();
        const int weight = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() : QFont::Normal;
        bold = weight == QFont::Bold;
        // Of a list of families separated by commas, the first is taken; an empty name keeps the
        // typeface in use.
        const QString family = format.fontFamily().section(',', 0, 0).trimmed();
        style.setFont(family.isEmpty() ? typeface : OdString(family), bold, italic, charset, pitchAndFamily);
    }
    const double points = format.fontPointSize();
    // 20 points correspond to the note's own text height: 10 points at a height of 2.5 give 1.25.
    // A run without a size in points gets the note's height.
    style.setTextSize(points > 0 ? points * editor.m_textHeight / 20.0 : editor.m_textHeight);
    style.loadStyleRec(editor.m_database);
    editor.m_styles[1] = style;
    // A line break inside a paragraph of the rich text (a "<br>") starts a new paragraph of the note, which has no
    // break of its own inside a paragraph; an embedded picture or object has no text to give.
    QString text = fragment.text();
    text.replace(QChar::LineSeparator, QChar('\r'));
    text.remove(QChar::ObjectReplacementCharacter);
    editor.parseGlyphs(text, false, true, false);
}

} // namespace

void CLuNoteEditor::pasteGlyphsFromClipboard(CLuString contents)
{
    // The reader writes m_styles[1] and needs a line for the caret to stand on.
    if (m_styles.size() < 2 || lineCount() == 0)
        return;
    // What is pasted replaces the selection.
    if (hasSelection())
        removeSelectedGlyphs();
    ILuNoteToolbar* toolbar = toolbarOf(*this);
    // The reader adds heights to the toolbar, whose signals must not come back to the editor as if
    // the user had chosen them.
    if (toolbar)
        toolbar->disconnectSignals();
    if (!m_modes.dropping) {
        UnwrapLine(false);
        UnwrapLine(false);
    }
    {
        // The pause lasts for this block alone; it has to end before the layout below.
        const CLuNoteLayoutSwitches::Paused reading(m_layout);
        PasteReader(*this, contents).read();
    }
    update();
    layOutPastedText();
    // Placed once more after the layout, which rebuilds the lines that the caret stands on.
    setMarkerPosition(m_cursor.line(), m_cursor.glyph(), true, false, false);
    if (toolbar)
        toolbar->connectSignals();
}

void CLuNoteEditor::layOutPastedText()
{
    // This also runs inside a paste, where the flag is set. It is off for the layout and gets its
    // former value back afterwards.
    const QScopedValueRollback<bool> notPasting(m_modes.pasting, false);
    recalculateLines();
    regenerateEditor();
}

void CLuNoteEditor::PasteClipBoardItems(CLuNotePasteOptions options)
{
    // A paste is one step of its own, apart from the typing before it.
    markNewUndoRecord();
    {
        // The options hold for this paste alone, also where it fails. Rich text from another program is inserted
        // glyph by glyph, which lays nothing out while the paste runs.
        const auto afterPaste = qScopeGuard([this] { m_layout.setEnabled(true); });
        // These are undone in reverse order: first the pasting flag, then the options, and the
        // layout is switched on last.
        const QScopedValueRollback asked(m_modes.paste, options);
        const QScopedValueRollback pasting(m_modes.pasting, true);
        GetFromClipboard();
    }
    layOutPastedText();
    setMarkerPosition(m_cursor.line(), m_cursor.glyph(), true, false, false);
}

bool CLuNoteEditor::GetFromClipboard()
{
    // A drag brings the contents that the copy kept in the editor, and the system clipboard is
    // left alone.
    if (m_modes.dropping) {
        pasteGlyphsFromClipboard(m_clipboardText);
        return true;
    }
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data)
        return true;
    // Tested first, since a copy from the editor offers plain text as well and would lose its
    // formatting on the ways below.
    if (data->hasFormat(LuNoteClipboard::kFormat)) {
        if (m_mode == kSingleLineText) {
            // A single-line text takes the plain text, so the codes of the contents are never read
            // into it.
            PasteAsSimpleText(data->text());
        } else {
            const QString contents = LuNoteClipboard::contentsOf(*data);
            pasteGlyphsFromClipboard(m_mode == kDimensionText ? LuNotePastedText::withoutFinalBreak(contents)
                                                              : contents);
        }
        return true;
    }
    // A table, from a spreadsheet or a page, arrives as the text of its cells, separated by tabs.
    const QString html = data->html();
    // Without any HTML the second way is taken too: there the hidden editor pastes from the
    // clipboard itself and does not use the text passed to it.
    if (!html.isEmpty() && IsTable(html))
        PasteAsSimpleText(data->text());
    else
        insertRemoteText(html, false);
    return true;
}

bool CLuNoteEditor::IsTable(QString html)
{
    return LuNotePastedText::isTable(html);
}

bool CLuNoteEditor::IsExcelTable()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return data && data->hasFormat(kSpreadsheetFormat);
}

void CLuNoteEditor::insertRemoteText(QString text, bool useText)
{
    if (m_styles.size() < 2 || lineCount() == 0)
        return;
    // Serves as a reader of rich text: it turns what it is given into blocks and runs of one
    // format and is never shown.
    QTextEdit hidden;
    hidden.setAcceptRichText(true);
    if (useText)
        hidden.setText(text);
    else
        hidden.paste();

    ILuNoteToolbar* toolbar = toolbarOf(*this);
    if (toolbar)
        toolbar->disconnectSignals();
    // The runs begin from the default look and not from the caret's, as insertRichFragment changes
    // just some of the style and would let the rest through.
    m_styles[1] = getDefaultOdGiTextStyle();
    m_currentColor = m_entityColor;
    bool first = true;
    for (auto item = hidden.document()->rootFrame()->begin(); !item.atEnd(); ++item) {
        const QTextBlock block = item.currentBlock();
        // An item that is a nested frame has no block of its own and is passed over.
        if (!block.isValid())
            continue;
        // The break goes before a block, except the first: three blocks make two breaks and no
        // empty paragraph at the end.
        if (!std::exchange(first, false))
            insertLine(false, false);
        for (auto fragments = block.begin(); !fragments.atEnd(); ++fragments) {
            const QTextFragment fragment = fragments.fragment();
            if (fragment.isValid() && fragment.length() > 0)
                insertRichFragment(*this, fragment);
        }
    }
    if (m_tracker) {
        // The controls show the look of the last run inserted, while the toolbar's signals are
        // still cut off.
        m_tracker->updateControl(getCurrentOdGiTextStyle());
        m_tracker->updateColor(m_currentColor);
    }
    if (toolbar)
        toolbar->connectSignals();
}

void CLuNoteEditor::PasteAsSimpleText(QString text)
{
    if (text.isEmpty() || lineCount() == 0)
        return;
    // Text imported from a file is one step of its own too; inside a paste this changes nothing.
    markNewUndoRecord();
    UnwrapLine(false);
    UnwrapLine(false);
    {
        const CLuNoteLayoutSwitches::Paused pasting(m_layout);

        const QStringList lines = LuNotePastedText::linesOf(text);
        // These two kinds of note get a blank for a tab; elsewhere it becomes a tab glyph.
        const bool tabAsBlank = m_mode == kSingleLineText || m_mode == kDimensionText;
        const bool blankBetweenLines = m_mode == kSingleLineText && m_entity && m_entity->isDBRO();
        for (int index = 0; index < lines.size(); ++index) {
            const QString& line = lines[index];
            // A single-line text has no lists: a label there is text like the rest.
            const LuNotePastedText::ListLabel label =
                m_mode == kSingleLineText ? LuNotePastedText::ListLabel{} : LuNotePastedText::listLabelOf(line);
            if (label.isList()) {
                CLuNoteLine* caret = lineAt(m_cursor.line());
                // Undo takes the list off the line again. The prefix is made when the text is laid out at the end.
                createBulletsUndoRecord(label.kind, m_cursor.line(), m_cursor.line(), caret->m_listType, false, -1, -1,
                                        -1, -1);
                caret->setList(label.kind, false);
                // A label without a counter, such as a plain bullet, leaves the numbering
                // untouched.
                if (!label.counter.isEmpty())
                    caret->setBulletInc(caret->bulletValDecrement(label.counter));
                caret->m_ownCounter = true;
                // The prefix stands at once, as the undo records of the text after it count it; the caret stays after
                // the glyph that it followed.
                const bool hadPrefix = startsWithListPrefix(*caret);
                caret->modifyBullet(label.kind);
                if (!hadPrefix && startsWithListPrefix(*caret))
                    m_cursor.stepGlyph(1);
            }
            // The label's own characters are left out, since the prefix now stands for them.
            for (const QChar character : line.mid(label.length)) {
                if (character == '\t')
                    insert({tabAsBlank ? " " : "\t", tabAsBlank ? CLuNoteGlyph::kCharacter : CLuNoteGlyph::kTab,
                            nullptr, runningSource()});
                else
                    insert({character, CLuNoteGlyph::kCharacter, nullptr, runningSource()});
            }
            // Nothing follows the last line, so the caret ends right behind the pasted text.
            if (index + 1 < lines.size()) {
                if (blankBetweenLines)
                    insert({" ", CLuNoteGlyph::kCharacter, nullptr, runningSource()});
                else
                    insertLine(false, false);
            }
        }
    }
    // Outside the block above, as the layout is paused until that ends.
    layOutPastedText();
    setMarkerPosition(m_cursor.line(), m_cursor.glyph(), true, false, false);
}
