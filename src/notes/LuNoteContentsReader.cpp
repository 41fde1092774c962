// Reading the contents of the edited entity into the note model: the choice of the string, and the walk through it.

#include "notes/ILuNoteEditorHost.h"
#include "notes/ILuNoteToolbar.h"
#include "notes/LuNoteCodes.h"
#include "notes/LuNoteContents.h"
#include "notes/LuNoteEditor.h"
#include "notes/LuNoteEditorAxes.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/fonts/LuTTFDatabase.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/text/OdMTextTokenizer.h"
#include "sdk/text/OdTextLineRules.h"

#include <QFileInfo>
#include <QScopedValueRollback>
#include <QTextStream>

namespace {

using Token = OdMTextTokenizer::Token;
using TokenKind = OdMTextTokenizer::Kind;

constexpr QChar kBullet(0x2022);
constexpr QChar kMiddleDot(0x00B7);
/// The character that the drawing shows for "%%c", so that the note looks the same once it is written back.
constexpr char16_t kDiameter = 0x2300;
constexpr char16_t kPlusMinus = 0x00B1;
constexpr char16_t kDegree = 0x00B0;
const QString kEmptyFieldValue = "----";
const QString kAttributeContentsApplication = "PE_ATTDEFXDATA_MTEXTCONTENT";
const QString kAttributeContentsMarker = "MTEXTCONTENT";

bool endsListLabel(QChar character)
{
    return character == '.' || character == kBullet || character == kMiddleDot;
}

void appendCharacter(QString& text, char32_t character)
{
    if (QChar::requiresSurrogates(character))
        text.append(QChar::highSurrogate(character)).append(QChar::lowSurrogate(character));
    else
        text.append(QChar(static_cast<char16_t>(character)));
}

/// Walks one contents string and hands what it reads to the editor, at the caret. The state lives for one string.
class CLuContentsReader {
public:
    CLuContentsReader(CLuNoteEditor& editor, const CLuNoteContentsSource& source)
        : m_editor(editor), m_source(source), m_style(editor.getDefaultOdGiTextStyle()),
          m_color(editor.m_currentColor), m_outside{m_style, editor.m_entityColor, 0},
          m_stackFactor(stackSizeOf(editor.m_database) / 100)
    {
        if (const OdDbMTextPtr mtext = OdDbMText::cast(editor.m_entity))
            m_textHeight = mtext->textHeight();
    }

    void read()
    {
        const CLuNoteLayoutSwitches::Paused reading(m_editor.m_layout);
        forEachMTextToken(m_source.contents, {.fieldPlaceholders = m_source.fieldPlaceholders},
                          [this](const Token& token) { read(token); });
        flush();
    }

private:
    void read(const Token& token)
    {
        switch (token.kind) {
        case TokenKind::kText:
            return appendText(token.text);
        case TokenKind::kControl:
            return readControl(static_cast<char16_t>(token.character));
        case TokenKind::kGroupOpen:
            flush();
            m_groups.push_back({m_style, m_color, m_alignment});
            return;
        case TokenKind::kGroupClose:
            return closeGroup();
        case TokenKind::kPercentCode:
            return readPercentCode(token);
        case TokenKind::kField:
            return readField(token.raw);
        case TokenKind::kEscape:
        case TokenKind::kUnicode:
        case TokenKind::kCode:
        case TokenKind::kArgumentCode:
            return readCode(token);
        }
    }

    /// Text, in which "^" and a letter stand for a control character as the drawing reads them: "^I" a tab, "^J" a
    /// paragraph end, "^M" nothing, and "^ " the "^" itself.
    void appendText(QStringView text)
    {
        for (qsizetype at = 0; at < text.size(); ++at) {
            const QChar code = text[at] == '^' && at + 1 < text.size() ? text[at + 1] : QChar();
            if (!QStringView(u"IJM ").contains(code) || code.isNull()) {
                m_run += text[at];
                m_previous = text[at];
                continue;
            }
            ++at;
            if (code == 'I')
                readControl('\t');
            else if (code == 'J')
                readControl('\n');
            else if (code == ' ')
                appendText(u"^");
        }
    }

    void readControl(char16_t character)
    {
        if (character == '\n') {
            endRun();
            breakParagraph();
            m_previous = 'P';
            return;
        }
        // The drawing shows nothing for a carriage return, so it ends no paragraph here either.
        if (character == '\r')
            return;
        if (character == '\t' && endsListLabel(m_previous))
            m_listCandidate = true;
        m_run += QChar(character);
        m_previous = character;
    }

    void readPercentCode(const Token& token)
    {
        switch (token.code) {
        case 'c':
            m_run += QChar(kDiameter);
            break;
        case 'p':
            m_run += QChar(kPlusMinus);
            break;
        case 'd':
            m_run += QChar(kDegree);
            break;
        default:
            m_run += token.raw;
        }
        m_previous = m_run.back();
    }

    void closeGroup()
    {
        flush();
        // A surplus "}" gives back the look from outside every group. After a stack too: the drawing gives back the
        // look from before the group whatever the group held, not the stack's size undone.
        const SavedLook saved = m_groups.empty() ? m_outside : m_groups.back();
        if (!m_groups.empty())
            m_groups.pop_back();
        m_style = saved.style;
        m_color = saved.color;
        m_alignment = saved.alignment;
    }

    /// The flush before a code, after which a list prefix can no longer be in the run.
    void endRun()
    {
        const bool hadText = !m_run.isEmpty();
        flush();
        if (hadText)
            m_listCandidate = false;
    }

    void readCode(const Token& token)
    {
        endRun();
        m_previous = token.code;
        switch (token.kind) {
        case TokenKind::kEscape:
            m_run += QChar(static_cast<char16_t>(token.character));
            if (token.character == '\\')
                keepEscapedBackslash();
            return;
        case TokenKind::kUnicode:
            appendCharacter(m_run, token.character);
            m_previous = m_run.back();
            return;
        case TokenKind::kArgumentCode:
            return readArgumentCode(token.code, token.text);
        default:
            break;
        }
        switch (token.code) {
        case 'P':
            return breakParagraph();
        case 'X':
            return insertDimensionBreak();
        case 'N':
            return insertColumnBreak();
        case 'L':
        case 'l':
            return m_style.setUnderlined(token.code == 'L');
        case 'O':
        case 'o':
            return m_style.setOverlined(token.code == 'O');
        case 'K':
        case 'k':
            return m_style.setStriked(token.code == 'K');
        }
        // Every other code, and a broken one, is dropped with what it took.
    }

    void readArgumentCode(char16_t code, QStringView argument)
    {
        switch (code) {
        case 'H':
            return readHeight(argument);
        case 'W':
        case 'w':
            return m_style.setXScale(LuNoteCodes::readFactor(argument, m_style.xScale()));
        case 'T':
            return m_style.setTrackingPercent(LuNoteCodes::readFactor(argument, m_style.trackingPercent()));
        case 'Q':
            return m_style.setObliquingAngle(LuNoteCodes::readObliqueAngle(argument));
        case 'C':
        case 'c':
            if (const auto color = LuNoteCodes::readColor(argument, code == 'c'))
                m_color = *color;
            return;
        case 'f':
        case 'F':
            if (LuNoteCodes::applyFont(m_style, argument, code == 'F', m_editor.m_database))
                setCurrentStyle();
            return;
        case 'A': {
            bool ok = false;
            const uint alignment = argument.toString().toUInt(&ok);
            // The drawing aligns the text that follows, to the end of the group; the editor keeps one alignment for
            // its stacks, that under which the first of them stands.
            if (ok)
                m_alignment = static_cast<int>(alignment);
            return;
        }
        case 'S':
            return readStack(argument);
        case 'p':
            return readParagraph(argument);
        }
    }

    /// A paragraph end that dimension text shows as its break below the dimension line.
    /// The break takes the look that the text has there, which the drawing gives an empty paragraph.
    void breakParagraph()
    {
        setCurrentStyle();
        m_editor.setTypingColor(m_color);
        m_editor.insertLine(false);
    }

    void insertDimensionBreak()
    {
        breakParagraph();
        if (CLuNoteGlyph* end = breakAbove())
            end->m_isDimLineBreak = true;
    }

    /// The editor shows one column: a column break ends its paragraph there and is kept, so that the text after it
    /// still begins the next column once it is written back.
    void insertColumnBreak()
    {
        breakParagraph();
        if (CLuNoteGlyph* end = breakAbove())
            end->m_isColumnBreak = true;
    }

    CLuNoteGlyph* breakAbove() const
    {
        CLuNoteLine* above = m_editor.m_cursor.line() > 0 ? m_editor.lineAt(m_editor.m_cursor.line() - 1) : nullptr;
        CLuNoteGlyph* end = above && above->glyphCount() > 0 ? above->glyphAt(above->glyphCount() - 1) : nullptr;
        return end && end->m_isLineBreak ? end : nullptr;
    }

    void readHeight(QStringView argument)
    {
        const LuNoteCodes::Height height = LuNoteCodes::readHeight(argument, m_style.textSize());
        m_style.setTextSize(height.size);
        m_stackFactor = height.stackFactor;
        if (height.absolute)
            m_editor.m_relativeHeights = false;
        if (ILuNoteToolbar* toolbar = this->toolbar())
            toolbar->addHeight(height.size);
    }

    void readStack(QStringView text)
    {
        m_editor.setTypingColor(m_color);
        const double size = m_style.textSize();
        m_style.setTextSize(size / m_stackFactor);
        setCurrentStyle();
        m_editor.insert({text.toString(), CLuNoteGlyph::kStack, nullptr, m_editor.runningSource(), false, true,
                         100 * m_stackFactor});
        if (!std::exchange(m_stackRead, true))
            m_editor.setStackAlignment(m_alignment);
        if (ILuNoteToolbar* toolbar = this->toolbar())
            toolbar->removeHeight(size);
        m_style.setTextSize(size);
        // Kept without its braces, a stack's group ends with it.
        if (m_source.stacksCloseTheirGroup)
            closeGroup();
    }

    void readParagraph(QStringView argument)
    {
        const LuNoteCodes::ParagraphChange change = LuNoteCodes::readParagraph(argument, m_textHeight, m_paragraphs);
        if (m_paragraphs.inTextHeights)
            m_editor.m_indentsInTextHeights = *m_paragraphs.inTextHeights;
        CLuNoteLine* line = m_editor.lineAt(m_editor.m_cursor.line());
        if (!line)
            return;
        line->setIndentsAsRead(change.indent, change.left, change.right);
        if (change.alignment)
            line->setLineParaAlignment(*change.alignment);
        if (change.tabs)
            line->setTabPositions(*change.tabs);
        if (change.spacing)
            line->setLineSpacing(change.spacing->first, change.spacing->second);
        if (change.spaceBefore)
            line->setSpaceBefore(true, *change.spaceBefore);
        if (change.spaceAfter)
            line->setSpaceAfter(true, *change.spaceAfter);
    }

    void readField(QStringView raw)
    {
        const OdDbFieldPtr& field = m_editor.m_textField;
        // What looks like a field where the text has no field left is text, with its codes.
        if (!field || m_placeholder >= field->childCount()) {
            appendText(raw.left(2));
            forEachMTextToken(raw.mid(2), {.fieldPlaceholders = true}, [this](const Token& token) { read(token); });
            return;
        }
        flush();
        const OdDbFieldPtr child = field->getChild(m_placeholder++, OdDb::kForWrite);
        m_editor.m_fields.append(child);
        const QString value = child->getFieldCode(OdDbField::kEvaluatedText);
        setCurrentStyle();
        m_editor.setTypingColor(m_color);
        m_editor.insert(
            {value.isEmpty() ? kEmptyFieldValue : value, CLuNoteGlyph::kField, nullptr, m_editor.runningSource()});
        m_previous = '%';
    }

    /// The backslash of "\\" goes in as a glyph of its own that stays text: the drawing shows "\\U+0041" as the
    /// characters "\U+0041", and "\\X" in dimension text as a backslash and an "X", not as codes.
    void keepEscapedBackslash()
    {
        flush();
        CLuNoteLine* line = m_editor.lineAt(m_editor.m_cursor.line());
        if (line && m_editor.m_cursor.glyph() > 0 && m_editor.m_cursor.glyph() <= line->glyphCount())
            line->m_glyphs[m_editor.m_cursor.glyph() - 1]->m_isEscaped = true;
    }

    void flush()
    {
        if (m_run.isEmpty())
            return;
        setCurrentStyle();
        m_editor.setTypingColor(m_color);
        m_editor.parseGlyphs(std::exchange(m_run, {}), m_listCandidate, false, false);
    }

    void setCurrentStyle()
    {
        while (m_editor.m_styles.size() < 2)
            m_editor.m_styles.append(m_style);
        m_editor.setTypingStyle(m_style);
    }

    ILuNoteToolbar* toolbar() const
    {
        return m_editor.m_fromFindDialog || !m_editor.m_tracker ? nullptr : m_editor.m_tracker->toolbar();
    }

    CLuNoteEditor& m_editor;
    const CLuNoteContentsSource& m_source;
    double m_textHeight = 1;
    OdGiTextStyle m_style;
    OdCmColor m_color;
    /// The look in force where a group opened, one for each group still open, as the drawing keeps them: the end of
    /// an inner group gives back the outer group's look, and the end of the outer one the look from before it.
    struct SavedLook {
        OdGiTextStyle style;
        OdCmColor color;
        int alignment = 0;
    };
    SavedLook m_outside;
    std::vector<SavedLook> m_groups;
    /// What the next stack's size is divided by.
    double m_stackFactor = 1;
    QString m_run;
    QChar m_previous;
    bool m_listCandidate = false;
    int m_placeholder = 0;
    /// Of the text being read: without a code the drawing sets it on the baseline.
    int m_alignment = 0;
    bool m_stackRead = false;
    LuNoteCodes::ParagraphReading m_paragraphs;
};

OdDbEntityPtr openOwner(const CLuNoteEditor& editor)
{
    if (editor.m_ownerHandle.isNull() || !editor.m_database)
        return {};
    const OdDbObjectId id = editor.m_database->getOdDbObjectId(editor.m_ownerHandle, false);
    return id.isNull() ? OdDbEntityPtr() : OdDbEntity::cast(id.openObject(OdDb::kForWrite));
}

/// The contents of a multiline attribute definition as its xdata keeps them: the item after the last marker.
std::optional<QString> attributeContents(const OdDbObject& mtext)
{
    std::optional<QString> contents;
    bool afterMarker = false;
    for (const OdResBuf& item : OdResBufRange(mtext.xData(kAttributeContentsApplication))) {
        if (afterMarker)
            contents = QString(item.getString());
        afterMarker = item.restype() == OdResBuf::kDxfXdAsciiString && item.getString() == kAttributeContentsMarker;
    }
    return contents;
}

/// The MText's contents, the evaluated text of its "TEXT" field, an attribute definition's kept contents or the
/// owner's field text, whichever holds the text that is shown.
CLuNoteContentsSource contentsToRead(CLuNoteEditor& editor)
{
    CLuNoteContentsSource source;
    const OdDbMTextPtr mtext = OdDbMText::cast(editor.m_entity);
    if (!mtext)
        return source;
    const OdDbEntityPtr owner = openOwner(editor);
    source.contents = mtext->contents();
    // A table's formula cell would be read as its formula here, but tables have no cells to ask.
    if (const OdDbFieldPtr field = liveTextField(mtext, OdDb::kForWrite)) {
        editor.m_textField = field;
        source.contents = field->getFieldCode(OdDbField::kEvaluatedText | OdDbField::kAddMarkers);
        source.fieldPlaceholders = true;
        if (const auto kept = attributeContents(*mtext)) {
            source.contents = *kept;
            source.stacksCloseTheirGroup = true;
        }
    }
    if (const OdDbFieldPtr field = liveTextField(owner, OdDb::kForWrite)) {
        editor.m_textField = field;
        source.contents = field->getFieldCode(OdDbField::kEvaluatedText | OdDbField::kAddMarkers);
        source.fieldPlaceholders = true;
        source.stacksCloseTheirGroup = false;
        if (OdDbDimension::cast(owner) && !editor.m_measurementText.isEmpty())
            source.contents.replace(editor.m_measurementText, "<>");
    }
    return source;
}

/// A bullet that was read keeps its character and the look of the text it came with, so that it is written back as it
/// was rather than in the font of new bullets.
void keepReadBullet(CLuNoteEditor& editor, CLuNoteLine& line, const QString& bullet)
{
    CLuNoteGlyph* prefix = line.glyphAt(0);
    if (!prefix || prefix->m_glyphType != CLuNoteGlyph::kListPrefix || !editor.getMarker())
        return;
    OdGiTextStyle style = editor.getCurrentOdGiTextStyle();
    style.setUnderlined(false);
    style.setOverlined(false);
    style.setStriked(false);
    prefix->m_text = bullet + '\t';
    prefix->m_textStyle = style;
    prefix->m_color = editor.m_currentColor;
    const double width = prefix->m_width;
    editor.createExtent(prefix, &line, 0, false, editor.m_cursor.line());
    line.m_glyphsWidth += prefix->m_width - width;
    editor.getMarker()->setLocation(prefix->glyphNextPoint(), false, 1, false);
}

/// Makes the caret paragraph a list when the text starts with a list label, which it then loses.
void takeListPrefix(CLuNoteEditor& editor, QString& text)
{
    const std::optional<CLuListPrefix> prefix = listPrefixOf(text);
    CLuNoteLine* line = editor.lineAt(editor.m_cursor.line());
    if (!prefix || !line)
        return;
    text.remove(0, prefix->length);
    if (prefix->listType == CLuNoteLine::kBulleted) {
        const auto blanks = std::find_if_not(text.cbegin(), text.cend(), [](QChar each) { return each.isSpace(); });
        text.remove(0, blanks - text.cbegin());
    }
    line->setList(prefix->listType, false);
    line->setBulletInc(line->bulletValDecrement(prefix->counter));
    if (prefix->listType != CLuNoteLine::kBulleted)
        line->m_parsedCounter = true;
    // The prefix glyph shows the label that was read, and the text goes on after it.
    editor.RegenerateToCreateBullet();
    if (prefix->listType == CLuNoteLine::kBulleted)
        keepReadBullet(editor, *line, prefix->counter);
}

} // namespace

void CLuNoteEditor::readEntityContents()
{
    const QScopedValueRollback reading(m_modes.reading, true);
    parseTextString();
}

void CLuNoteEditor::parseTextString()
{
    if (m_mode == kSingleLineText)
        return parseSimpleNoteString();
    const CLuNoteContentsSource source = contentsToRead(*this);
    if (source.contents.isEmpty())
        return;
    CLuContentsReader(*this, source).read();
}

void CLuNoteEditor::parseGlyphs(QString text, bool detectList, bool, bool dashedUnderline)
{
    const bool spacesForTabs = m_mode == kSingleLineText || m_mode == kDimensionText || m_mode == kTableCell;
    if (m_mode == kDimensionText || m_mode == kTableCell)
        detectList = false;
    CLuNoteLine* line = lineAt(m_cursor.line());
    // Only a label at the start of its paragraph makes the paragraph a list.
    if (detectList && line && line->m_listType == CLuNoteLine::kNoList && m_cursor.glyph() == 0)
        takeListPrefix(*this, text);
    for (int at = 0; at < text.size();) {
        // A pair of surrogates is one character, and one glyph.
        const int length =
            text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate() ? 2 : 1;
        const QString character = text.mid(at, length);
        at += length;
        if (character == "\r")
            insertLine(false);
        else if (character == "\t" && spacesForTabs)
            insert({" ", CLuNoteGlyph::kCharacter, nullptr, runningSource()});
        else if (character == "\t")
            insert({"\t", CLuNoteGlyph::kTab, nullptr, runningSource()});
        else
            insert({character, CLuNoteGlyph::kCharacter, nullptr,
                    dashedUnderline ? CLuNoteInsertion::Source::Composition : runningSource()});
    }
}

std::optional<CLuListPrefix> listPrefixOf(const QString& text)
{
    using OdTextLineRules::ListLabel;
    const qsizetype tab = text.indexOf('\t');
    if (tab < 1)
        return std::nullopt;
    const QStringView label = QStringView(text).left(tab);
    switch (OdTextLineRules::listLabelOf(label)) {
    case ListLabel::kNone:
        return std::nullopt;
    case ListLabel::kBullet:
        return CLuListPrefix{CLuNoteLine::kBulleted, label.toString(), tab + 1};
    case ListLabel::kNumbers:
        return CLuListPrefix{CLuNoteLine::kNumbered, label.chopped(1).toString(), tab + 1};
    case ListLabel::kUpperLetters:
        return CLuListPrefix{CLuNoteLine::kUpperLetters, label.chopped(1).toString(), tab + 1};
    case ListLabel::kLowerLetters:
        return CLuListPrefix{CLuNoteLine::kLowerLetters, label.chopped(1).toString(), tab + 1};
    }
    return std::nullopt;
}

QString CLuNoteEditor::getTagValue(QTextStream& stream, QChar end)
{
    QString value;
    QChar previous;
    while (!stream.atEnd()) {
        QChar character;
        stream >> character;
        if (character == end && (end != '%' || previous == '>'))
            break;
        value += character;
        previous = character;
    }
    return value;
}

CLuString CLuNoteEditor::getFontName(OdGiTextStyle style)
{
    // Shape fonts are named by their file, which is kept as the drawing gave it even where an outline font draws.
    if (style.isShxFont())
        return style.ttfDescriptor().fileName();
    const OdTtfDescriptor& font = style.ttfDescriptor();
    if (!font.typeface().isEmpty() || font.fileName().isEmpty())
        return font.typeface();
    // An outline font that the style names only by its file is named by the face that the file holds; a file that
    // is not installed by its own name, since a font code without a face would take its options for the face.
    if (const CLuTTFStyle* installed = CLuTTFDatabase::instance()->findByDescriptor(font, true))
        return installed->familyName();
    return QFileInfo(font.fileName()).completeBaseName();
}

bool CLuNoteEditor::IsBulletStart()
{
    const CLuNoteLine* line = lineAt(m_cursor.line());
    if (m_cursor.line() < 1 || !line)
        return true;
    for (int index = m_cursor.line() - 1; index >= 0; --index) {
        const CLuNoteLine* earlier = lineAt(index);
        if (earlier->m_listType == line->m_listType)
            return line->bulletValDecrement(line->bulletInc()) == earlier->bulletInc();
    }
    return true;
}

void CLuNoteEditor::RegenerateToCreateBullet()
{
    CLuNoteLine* line = lineAt(m_cursor.line());
    if (!line || line->m_listType == CLuNoteLine::kNoList)
        return;
    line->modifyBullet(line->m_listType);
    CLuNoteGlyph* first = line->glyphAt(0);
    if (!first || !m_marker)
        return;
    first->m_position = m_marker->location();
    createExtent(first, line, 0, false, m_cursor.line());
    m_marker->setLocation(first->glyphNextPoint(), false, 1, false);
    m_cursor.setGlyph(1);
}

OdDbFieldPtr liveTextField(const OdDbObject* object, OdDb::OpenMode mode)
{
    if (!object || !object->hasFields())
        return {};
    OdDbFieldPtr field = object->getField("TEXT", mode);
    return field && !field->isErased() ? field : OdDbFieldPtr();
}
