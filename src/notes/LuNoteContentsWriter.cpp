// Writing the note model back into the edited entity as contents with format codes.

#include "notes/ILuNoteEditorHost.h"
#include "notes/ILuNoteToolbar.h"
#include "notes/LuNoteCodes.h"
#include "notes/LuNoteContents.h"
#include "notes/LuNoteEditor.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/entities/text/OdDbAttributeDefinition.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/text/OdMTextTokenizer.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

namespace {

const QString kAttributeContentsApplication = "PE_ATTDEFXDATA_MTEXTCONTENT";
const QString kAttributeContentsMarker = "MTEXTCONTENT";

bool isHexadecimal(const QString& text)
{
    bool ok = false;
    text.toUInt(&ok, 16);
    return ok && text.size() == 4;
}

LuNoteCodes::Paragraph paragraphOf(const CLuNoteLine& line)
{
    LuNoteCodes::Paragraph values;
    values.indent = line.getIndent();
    values.left = line.getLeft();
    values.right = line.getRight();
    values.spaceBefore = line.spaceBefore();
    values.spaceAfter = line.spaceAfter();
    values.spacingType = line.lineSpacingType();
    // The value counts even where the line's spacing flag is clear.
    values.spacingValue = line.m_lineSpacingValue;
    values.alignment = line.lineParaAlignment();
    values.tabs = line.tabPositions();
    return values;
}

/// Builds the two strings glyph by glyph. What is written before the first field goes into the field code as well,
/// once there is one.
class CLuContentsComposer {
public:
    explicit CLuContentsComposer(CLuNoteEditor& editor)
        : m_editor(editor), m_referenceStyle(editor.getDefaultOdGiTextStyle()), m_referenceColor(editor.m_entityColor),
          m_previousLine(editor.createLine())
    {
        m_previousLine->intializeIndents();
    }

    CLuWrittenContents compose()
    {
        // Every paragraph is written, the empty ones at the end too: the drawing shows them, as room below the text
        // and as the height of the note, and a column break at the end leaves the next column empty.
        if (m_editor.isEditorHasStack())
            append(QString("\\A%1;").arg(m_editor.m_stackAlignment));
        const int last = m_editor.lineCount() - 1;
        for (int index = 0; index <= last; ++index)
            writeLine(index, index == last);
        m_written.contents += '}';
        if (m_hasFields)
            m_written.fieldCode += '}';
        return std::move(m_written);
    }

private:
    void writeLine(int index, bool isLast)
    {
        CLuNoteLine& line = *m_editor.lineAt(index);
        double height = line.m_lineHeight;
        if (isLast) {
            height = line.m_lineTextHeight;
            for (const CLuNoteGlyphPtr& glyph : line.m_glyphs)
                height = std::max(height, glyph ? glyph->m_textStyle.textSize() : 0);
        }
        m_written.height += height;
        append(m_editor.toTextFormatString(&line, m_previousLine.get(), m_firstParagraph));
        m_previousLine = &line;
        for (int at = 0; at < line.glyphCount(); ++at) {
            if (const CLuNoteGlyphPtr& glyph = line.m_glyphs[at])
                writeGlyph(line, at, *glyph);
        }
        // An empty list paragraph hands the style on as the paragraph before it left it.
        if (line.glyphCount() == 1 && line.glyphAt(0)->m_glyphType == CLuNoteGlyph::kListPrefix) {
            const CLuNoteLine* above = index > 0 ? m_editor.lineAt(index - 1) : nullptr;
            const CLuNoteGlyph* end =
                above && above->glyphCount() > 0 ? above->glyphAt(above->glyphCount() - 1) : nullptr;
            appendCharacterCodes(end ? end->m_textStyle : m_editor.getDefaultOdGiTextStyle(),
                                 end ? end->m_color : m_editor.m_entityColor);
        }
    }

    void writeGlyph(const CLuNoteLine& line, int at, const CLuNoteGlyph& glyph)
    {
        OdGiTextStyle style = glyph.m_textStyle;
        if (glyph.m_glyphType == CLuNoteGlyph::kListPrefix) {
            style.setUnderlined(false);
            style.setOverlined(false);
            style.setStriked(false);
        }
        appendCharacterCodes(style, glyph.m_color);
        // A list's label goes first in its paragraph, with a tab.
        if (glyph.m_glyphType == CLuNoteGlyph::kListPrefix)
            m_paragraphText += '\t';
        else if (glyph.m_isLineBreak)
            m_paragraphText.clear();
        if (glyph.m_isLineBreak && glyph.m_isDimLineBreak) {
            const bool afterPlaceholder = at > 0 && line.glyphAt(at - 1)->m_glyphType == CLuNoteGlyph::kPlaceholder;
            if (!(m_editor.m_dualDiffLine && afterPlaceholder))
                append("\\X");
            // The drawing carries the look on over the break, as over a paragraph break.
            m_referenceStyle = style;
            m_referenceColor = glyph.m_color;
            return;
        }
        if (glyph.m_glyphType == CLuNoteGlyph::kField) {
            writeField(glyph);
        } else {
            const QString text = textOf(line, at, glyph);
            // Percent signs that would make a code with the letter after them are kept apart by an empty group, and
            // so is the tab after text that was no list label when read but would be read as one.
            if (completesPercentCode(text) || completesCaretCode(text) || endsListLabel(line, at))
                append("{}");
            append(text);
        }
        if (!glyph.m_isLineBreak && glyph.m_glyphType != CLuNoteGlyph::kListPrefix)
            m_paragraphText += line.getSelectionText(at, at + 1);
        if (!glyph.m_text.isEmpty()) {
            m_referenceStyle = style;
            m_referenceColor = glyph.m_color;
        }
    }

    QString textOf(const CLuNoteLine& line, int at, const CLuNoteGlyph& glyph) const
    {
        if (glyph.m_isLineBreak)
            return glyph.m_isColumnBreak ? "\\N" : "\\P";
        switch (glyph.m_glyphType) {
        case CLuNoteGlyph::kStack:
            return "{\\H" + LuNoteCodes::number(glyph.m_stackPercent / 100) + "x;\\S" +
                   LuNoteCodes::stackArgument(glyph.m_text) + ";}";
        case CLuNoteGlyph::kAltPlaceholder:
            return "[]";
        case CLuNoteGlyph::kPlaceholder:
            return "<>";
        case CLuNoteGlyph::kTab:
            return "\t";
        }
        if (glyph.m_text == "{")
            return "\\{";
        if (glyph.m_text == "}")
            return "\\}";
        // The code is a no-break space in every font; the character itself is missing from many shape fonts.
        if (glyph.m_text == QChar(QChar::Nbsp))
            return "\\~";
        if (glyph.m_text == "\\")
            return !glyph.m_isEscaped && passesThrough(line, at) ? "\\" : "\\\\";
        return glyph.m_text;
    }

    /// A backslash that begins a typed "\U+XXXX" stays one, and so does that of a typed "\X" in dimension text, where
    /// it is the break below the dimension line. Anywhere else "\X" would become a break, so it is escaped.
    bool passesThrough(const CLuNoteLine& line, int at) const
    {
        const auto textAt = [&](int index) {
            return index < line.glyphCount() ? line.glyphAt(index)->m_text : QString();
        };
        if (m_editor.m_mode == CLuNoteEditor::kDimensionText && textAt(at + 1) == "X")
            return true;
        return at + 6 < line.glyphCount() && textAt(at + 1).compare("U", Qt::CaseInsensitive) == 0 &&
               textAt(at + 2) == "+" && isHexadecimal(line.getSelectionText(at + 3, at + 7));
    }

    /// Whether the glyph is the first tab of a paragraph that is no list, after text that the reader would take for
    /// the paragraph's list label: as it was read, a code stood in between, which need not be written again. The
    /// paragraph may have wrapped before the tab.
    bool endsListLabel(const CLuNoteLine& line, int at) const
    {
        const bool readsLists =
            m_editor.m_mode != CLuNoteEditor::kDimensionText && m_editor.m_mode != CLuNoteEditor::kTableCell;
        if (!readsLists || line.m_listType != CLuNoteLine::kNoList ||
            line.glyphAt(at)->m_glyphType != CLuNoteGlyph::kTab)
            return false;
        return !m_paragraphText.contains('\t') && listPrefixOf(m_paragraphText + '\t').has_value();
    }

    /// Whether the text would follow a "^" to make a control character of "^I", "^J", "^M" or "^ ".
    bool completesCaretCode(const QString& text) const
    {
        return m_written.contents.endsWith('^') && !text.isEmpty() && QStringView(u"IJM ").contains(text[0]);
    }

    /// Whether the text would follow "%%" to make "%%c", "%%d" or "%%p": a run of percent signs is read three at a
    /// time.
    bool completesPercentCode(const QString& text) const
    {
        if (text.isEmpty() || !QStringView(u"cdp").contains(text[0]))
            return false;
        const QString& written = m_written.contents;
        int percents = 0;
        while (percents < written.size() && written.at(written.size() - 1 - percents) == '%')
            ++percents;
        constexpr int kPercentCode = 3;
        return percents % kPercentCode == 2;
    }

    void writeField(const CLuNoteGlyph& glyph)
    {
        // A glyph that lost its field takes no number, so that the later ones still find their children.
        const OdDbFieldPtr field = glyph.m_field;
        if (!field)
            return;
        if (!m_hasFields) {
            m_written.fieldCode = m_written.contents;
            m_hasFields = true;
        }
        const QString value = field->getFieldCode(OdDbField::kEvaluatedText);
        if (completesCaretCode(value))
            append("{}");
        m_written.contents += value;
        m_written.fieldCode += QString("%<\\_FldIdx %1>%").arg(m_written.fields.size());
        m_written.fields.append(field);
    }

    void appendCharacterCodes(const OdGiTextStyle& style, const OdCmColor& color)
    {
        append(m_editor.toTextFormatString(style, m_referenceStyle, color, m_referenceColor));
    }

    void append(const QString& text)
    {
        m_written.contents += text;
        if (m_hasFields)
            m_written.fieldCode += text;
    }

    CLuNoteEditor& m_editor;
    CLuWrittenContents m_written{.contents = "{"};
    /// The text of the paragraph so far, as the reader would read it.
    QString m_paragraphText;
    bool m_hasFields = false;
    OdGiTextStyle m_referenceStyle;
    OdCmColor m_referenceColor;
    CLuNoteLinePtr m_previousLine;
    bool m_firstParagraph = true;
};

void keepAttributeContents(OdDbMText& mtext, OdDbDatabase* database, const QString& text)
{
    if (database)
        database->newRegApp(kAttributeContentsApplication);
    mtext.setXData(OdResBufBuilder()
                       .add(OdResBuf::kDxfRegAppName, OdString(kAttributeContentsApplication))
                       .add(OdResBuf::kDxfXdAsciiString, OdString(kAttributeContentsMarker))
                       .add(OdResBuf::kDxfXdAsciiString, OdString(text))
                       .first());
}

void tellColumnsWereRemoved()
{
    GetLuSystemServices()->MessageBox(
        QCoreApplication::translate("CLuNoteEditor", "Dynamic property for columns is not supported and was removed."),
        {}, LuMessageFlag::kOk);
}

/// The "TEXT" field of the owner, or of the MText without one, gets the field code and the fields as its children.
void attachTextField(CLuNoteEditor& editor, OdDbMText& mtext, OdDbEntity* owner, const CLuWrittenContents& written)
{
    OdDbObject* holder = owner ? static_cast<OdDbObject*>(owner) : &mtext;
    if (!editor.m_textField) {
        editor.m_textField = odNew<OdDbField>();
        if (editor.m_database && !holder->objectId().isNull())
            editor.m_database->addOdDbObject(editor.m_textField, holder->objectId());
    }
    if (OdDbAttributeDefinition::cast(owner))
        editor.m_textField->setData("ACFD_FIELDTEXT_ATTDEF", 1);
    editor.m_textField->setFieldCode(written.fieldCode, OdDbField::kTextField, &written.fields);
    holder->setField("TEXT", editor.m_textField);
    for (const OdDbFieldPtr& field : written.fields)
        field->evaluate(OdDbField::kOnDemand, nullptr);
}

void writeGeometry(const CLuNoteEditor& editor, OdDbMText& mtext, double height)
{
    mtext.setLocation(editor.m_location);
    if (mtext.flowDirection() != OdDbMText::kTtoB) {
        if (mtext.columns().type != OdDbMText::kNoColumns) {
            // The gutter keeps its own width.
            OdDbMText::Columns columns = mtext.columns();
            columns.width = editor.m_width;
            mtext.setColumns(columns);
            // The editor shows the columns one below the other, so what its lines add up to is no column's height:
            // the note keeps the height that its columns fill to.
        } else {
            mtext.setWidth(editor.m_width);
            // A note only looked at keeps the height its frame was given, which its lines need not fill.
            if (editor.m_dirty)
                mtext.setHeight(editor.getVerticalSupport() ? 0 : height);
        }
    }
    if (editor.m_attachment >= OdDbMText::kTopLeft && editor.m_attachment <= OdDbMText::kBottomRight)
        mtext.setAttachment(static_cast<OdDbMText::AttachmentPoint>(editor.m_attachment));
}

void writeBackgroundMask(const CLuNoteEditor& editor, OdDbMText& mtext)
{
    if (!editor.m_maskOn) {
        mtext.setBackgroundFill(false);
        return;
    }
    if (editor.m_maskUseBackground)
        mtext.setUseBackgroundColor(true);
    else
        mtext.setBackgroundFillColor(editor.m_maskColor);
    mtext.setBackgroundFill(true);
    mtext.setBackgroundScaleFactor(editor.m_maskOffset);
}

} // namespace

CLuWrittenContents composeContents(CLuNoteEditor& editor)
{
    return CLuContentsComposer(editor).compose();
}

QString withoutGroupBraces(const QString& contents)
{
    QString text;
    forEachMTextToken(contents, {}, [&](const OdMTextTokenizer::Token& token) {
        if (token.kind != OdMTextTokenizer::Kind::kGroupOpen && token.kind != OdMTextTokenizer::Kind::kGroupClose)
            text += token.raw;
    });
    return text;
}

QString CLuNoteEditor::toTextFormatString(OdGiTextStyle newStyle, OdGiTextStyle referenceStyle, OdCmColor newColor,
                                          OdCmColor referenceColor)
{
    return LuNoteCodes::characterCodes(newStyle, referenceStyle, newColor, referenceColor, m_relativeHeights,
                                       [this](const OdGiTextStyle& style) { return QString(getFontName(style)); });
}

QString CLuNoteEditor::toTextFormatString(CLuNoteLine* line, CLuNoteLine* previous, bool& first)
{
    if (!line || !previous)
        return {};
    const OdDbMTextPtr mtext = OdDbMText::cast(m_entity);
    const double tabUnit = mtext && mtext->textHeight() > 0 ? mtext->textHeight() : 1;
    const double spaceUnit = m_textHeight > 0 ? m_textHeight : 1;
    const QString items = LuNoteCodes::paragraphItems(paragraphOf(*line), paragraphOf(*previous), spaceUnit, tabUnit);
    if (items.isEmpty())
        return {};
    return (std::exchange(first, false) ? "\\px" : "\\p") + items + ';';
}

QString CLuNoteEditor::toTextPlainText(const OdGiTextStyle&, const QString& text)
{
    QString escaped = text;
    return escaped.replace("\\", "\\\\").replace("{", "\\{").replace("}", "\\}").replace(QChar::Nbsp, "\\~");
}

bool CLuNoteEditor::isEqual(CLuTabulationArray a, CLuTabulationArray b)
{
    return LuNoteCodes::sameTabs(a, b);
}

void CLuNoteEditor::writeEntityContents()
{
    const QScopedValueRollback writing(m_modes.reading, true);
    buildTextString();
}

void CLuNoteEditor::buildTextString()
{
    const CLuNoteLayoutSwitches::Paused writing(m_layout);
    if (m_mode == kSingleLineText)
        return buildSimpleNoteString();
    const OdDbMTextPtr mtext = OdDbMText::cast(m_entity);
    if (!mtext)
        return;
    mtext->upgradeOpen();
    if (mtext->getField("TEXT"))
        mtext->removeField("TEXT");

    CLuWrittenContents written = composeContents(*this);
    if (m_dirty && mtext->columns().type == OdDbMText::kDynamicColumns) {
        mtext->setColumns({});
        tellColumnsWereRemoved();
    }
    // An owner that is no longer in the drawing, as a damaged or edited file may name one, owns nothing: the text is
    // written into the note itself, as its reading took it from there, rather than lost with the whole edit.
    OdDbEntityPtr owner;
    if (!m_ownerHandle.isNull() && m_database) {
        const OdDbObjectId id = m_database->getOdDbObjectId(m_ownerHandle, false);
        owner = OdDbEntity::cast(id.openObject(OdDb::kForWrite));
    }
    const bool hasFields = !written.fields.empty();
    // A table cell holds values and formulas only: it keeps the text that its fields show, and the cell's MText keeps
    // the fields. The table has no "TEXT" field of its own.
    const bool cellText = m_mode == kTableCell;
    if (hasFields) {
        attachTextField(*this, *mtext, cellText ? nullptr : owner.get(), written);
    } else if (owner && owner->hasFields()) {
        owner->removeField("TEXT");
    }
    // With fields, the "TEXT" field holds the text, except in dimension text, which the dimension shows itself.
    if (!hasFields || m_mode == kDimensionText || cellText) {
        const bool isEmpty = written.contents == "{}";
        if (!isEmpty)
            mtext->setContents(written.contents);
        else if (m_mode == kTableCell || m_mode == kMultilineAttribute)
            mtext->setContents({});
        if (m_mode == kDimensionText && written.contents.contains("{<>}"))
            mtext->setContents({});
    }
    if (m_mode == kMultilineAttribute) {
        const QString kept = hasFields ? written.fieldCode : written.contents == "{}" ? QString() : written.contents;
        keepAttributeContents(*mtext, m_database, withoutGroupBraces(kept));
    }
    writeGeometry(*this, *mtext, written.height);
    if (m_mode == kDimensionText)
        return;
    if (m_mode == kTableCell)
        return UpdateTableText(m_cell.row, m_cell.column, false);
    writeBackgroundMask(*this, *mtext);
}
