/*
 * Turns the contents of one MText into formatted text in a Qt text edit. `read` takes the entity's
 * contents or the code of its text field, `setUpEditor` derives the scale, base style and default
 * alignment, and `Reader` then walks the tokens. Text gathers in a pending string and enters the
 * document when a code is about to change its style. The character style lives on a stack that
 * follows the braces, while indents, tabs and alignment live in the converter and carry over to
 * the next paragraph. The scale must be set before the walk, since heights and indents are
 * multiplied by it.
 */
#include "notes/dialogs/LuMTextParser.h"

#include "kernel/fonts/LuTTFDatabase.h"
#include "kernel/services/LuFonts.h"
#include "kernel/views/LuDisplayColors.h"
#include "notes/LuNoteCodes.h"
#include "notes/dialogs/LuMTextFieldHandler.h"
#include "notes/dialogs/LuRichTextFormat.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/text/OdGiTextStyle.h"
#include "sdk/text/OdMTextTokenizer.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStack>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextStream>
#include <QtMath>

#include <cmath>

Q_LOGGING_CATEGORY(lcNoteDialogs, "lu.notes.dialogs", QtInfoMsg)

namespace {

using Token = OdMTextTokenizer::Token;
using Kind = OdMTextTokenizer::Kind;

const QLatin1String kTextFieldKey("TEXT");
constexpr int kFieldMarkers = OdDbField::kEvaluatedText | OdDbField::kAddMarkers;
// One text height of the entity is shown at this size, whatever the drawing's units: a height of
// 2.5 gives a scale of 20 / 2.5 = 8 points per unit. `pointsPerUnit` in the writer falls back on
// the same 20, so the two must change together.
constexpr double kEditorPoints = 20.0;
constexpr int kTabStopPixels = 36;

int alignmentOf(OdDbMText::AttachmentPoint attachment)
{
    static const std::map<int, int> kFlags = {
        {OdDbMText::kTopLeft, Qt::AlignTop | Qt::AlignLeft},
        {OdDbMText::kTopCenter, Qt::AlignTop | Qt::AlignHCenter},
        {OdDbMText::kTopRight, Qt::AlignTop | Qt::AlignRight},
        {OdDbMText::kMiddleLeft, Qt::AlignVCenter | Qt::AlignLeft},
        {OdDbMText::kMiddleCenter, Qt::AlignVCenter | Qt::AlignHCenter},
        {OdDbMText::kMiddleRight, Qt::AlignVCenter | Qt::AlignRight},
        {OdDbMText::kBottomLeft, Qt::AlignBottom | Qt::AlignLeft},
        {OdDbMText::kBottomCenter, Qt::AlignBottom | Qt::AlignHCenter},
        {OdDbMText::kBottomRight, Qt::AlignBottom | Qt::AlignRight},
    };
    const auto found = kFlags.find(attachment);
    return found == kFlags.end() ? int(Qt::AlignLeft) : found->second;
}

/// The file of a shape font as the drawing names it, or what stands in for it.
QString shapeFontFile(QString name)
{
    // A bare name such as "txt" has no suffix and is looked up first, so that the font list below
    // is searched with the name the lookup gives.
    if (QFileInfo(name).suffix().isEmpty())
        name = LuFonts::FindFontFile(name, LuFonts::kShapeFont);
    if (!LuFonts::GetFontList(LuFonts::kShapeFont).contains(name, Qt::CaseInsensitive))
        name = LuFonts::FindFontFile(name, LuFonts::kShapeFont);
    return name;
}

/// The number after an option letter, as a stream reads it: 0 when there is none.
int optionValue(QStringView option)
{
    // A stream stops at the first character that is no digit, where `toInt` would fail on the
    // whole: "b1" gives 1, "p34" gives 34 and a bare "b" gives 0.
    QString digits = option.mid(1).toString();
    QTextStream stream(&digits);
    int value = 0;
    stream >> value;
    return value;
}

/// Walks the contents of one MText into a text edit, with the style stack and the paragraph values of the converter.
class Reader {
public:
    Reader(CLuMTextParser& parser, QTextEdit& edit, bool fieldMode)
        : m_parser(parser), m_edit(edit), m_cursor(edit.document()), m_fieldMode(fieldMode)
    {
        // The entity's own style is the bottom of the stack, so `style()` has something to return
        // before the first brace.
        m_styles.push(parser.m_baseStyle);
    }

    void read(const QString& contents)
    {
        OdMTextTokenizer tokens(contents, {.fieldPlaceholders = m_fieldMode});
        while (!tokens.atEnd())
            take(tokens.next());
        // Text after the last code has no later token to push it out.
        flush();
    }

private:
    CLuTextBlockStyle& style() { return m_styles.top(); }

    void take(const Token& token)
    {
        switch (token.kind) {
        case Kind::kText:
            // Text only gathers here. It is inserted in one piece when a code, brace or field
            // comes, while the style it was read under is still on top of the stack.
            m_pending += token.text.toString();
            break;
        case Kind::kControl:
            m_pending += QChar(token.character);
            break;
        case Kind::kGroupOpen:
            flush();
            m_cursor.setBlockFormat(storedParagraphFormat());
            // The group starts with a copy of the outer style, and closing it brings the outer one
            // back. Only the character style is scoped this way: in "{\pi2;a}b" the indent still
            // holds for b.
            m_styles.push(style());
            break;
        case Kind::kGroupClose:
            flush();
            // A brace too many closes nothing: the entity's own style stays at the bottom.
            if (m_styles.size() > 1)
                m_styles.pop();
            break;
        case Kind::kEscape:
            beforeCode();
            m_pending += QChar(token.character);
            break;
        case Kind::kCode:
        case Kind::kArgumentCode:
            beforeCode();
            code(token);
            break;
        case Kind::kUnicode:
            beforeCode();
            // Only the upper-case code is one here; the lower-case letter is dropped and what follows is text.
            if (token.code == 'u')
                m_pending += token.raw.mid(2).toString();
            else if (token.fault == OdMTextTokenizer::Fault::kNone)
                m_pending += QString::fromUcs4(&token.character, 1);
            break;
        case Kind::kPercentCode:
            percentCode(token);
            break;
        case Kind::kField:
            field(token);
            break;
        }
    }

    void percentCode(const Token& token)
    {
        static const std::map<char16_t, char16_t> kSymbols = {{'d', 0x00B0}, {'p', 0x00B1}, {'c', 0x00D8}};
        const auto symbol = kSymbols.find(token.code);
        // Three units are the two percent signs and the letter, so "%%d" becomes the degree sign.
        // Whatever else the token holds stays in the text as written.
        if (symbol != kSymbols.end() && token.raw.size() == 3)
            m_pending += QChar(symbol->second);
        else
            m_pending += token.raw.toString();
    }

    void code(const Token& token)
    {
        const QString argument = token.text.toString();
        switch (token.code) {
        case 'P':
        case 'N':
            // `beforeCode` has already flushed the text before the break into the old paragraph.
            // The new one takes the stored indents, tabs and alignment, so a paragraph without a
            // code of its own looks like the one before it.
            m_cursor.insertBlock(storedParagraphFormat());
            // The dialog shows one column: the text after a column break is a paragraph that still begins the next
            // column when it is written back.
            if (token.code == 'N')
                m_cursor.block().setUserState(LuRichText::kColumnStart);
            m_paragraphCharFormat = true;
            break;
        case 'A':
            style().setAlignment(static_cast<int>(argument.toUInt()));
            break;
        case 'a':
            // A width of 0 would draw nothing, and be written back as such.
            if (const unsigned factor = argument.toUInt())
                style().setWidthFactor(factor);
            break;
        case 'C':
        case 'c':
            if (const auto color =
                    LuNoteCodes::readColor(argument, token.code == 'c', LuNoteCodes::ColorCodes::AsWritten))
                style().setFontColor(*color);
            break;
        case 'F':
        case 'f':
            font(argument, token.code == 'F');
            break;
        case 'H':
            height(argument);
            break;
        case 'L':
        case 'l':
            style().setFontUnderline(token.code == 'L');
            break;
        case 'O':
        case 'o':
            style().setFontOverline(token.code == 'O');
            break;
        case 'Q':
            style().setObliqueAngle(argument.toDouble());
            break;
        case 'T':
            style().setTracking(LuNoteCodes::readFactor(argument, style().tracking()));
            break;
        case 'W':
        case 'w':
            style().setWidthFactor(LuNoteCodes::readFactor(argument, style().widthFactor()));
            break;
        case 'S':
            m_pending += argument;
            break;
        case 'p':
            paragraph(argument);
            break;
        default:
            // Codes that the dialogs do not show, strike-through among them, are dropped with their arguments.
            break;
        }
    }

    void font(const QString& argument, bool isShx)
    {
        // "Arial|b1|i0|c0|p34" gives the family, then bold on, italic off, charset 0 and pitch 34.
        const QStringList parts = argument.split('|');
        // A code that names no font leaves the font as it is, and its options with it.
        if (parts.first().isEmpty())
            return;
        m_parser.setFontName(style(), parts.first(), isShx);
        for (const QString& option : parts.mid(1)) {
            if (option.isEmpty())
                continue;
            const QChar letter = option.at(0);
            // The charset is read for both kinds of font; the other options are passed over for a
            // shape font.
            if (letter == 'c')
                style().setFontCharset(optionValue(option));
            else if (isShx)
                continue;
            else if (letter == 'b')
                style().setFontBold(optionValue(option) > 0);
            else if (letter == 'i')
                style().setFontItalic(optionValue(option) > 0);
            else if (letter == 'p')
                style().setFontPitchAndFamily(optionValue(option));
        }
    }

    /// A height is read as the drawing reads it: one that is no positive number, or none the drawing takes, leaves
    /// the size alone. A negative or undefined size would be written back as the note's text height, which the
    /// drawing refuses.
    void height(const QString& argument)
    {
        // The style holds editor points and the code drawing units, so the current size is divided
        // by the scale going in and the result multiplied coming out: at 8 points per unit, an
        // absolute height of 5 is stored as 40.
        const double scale = m_parser.m_heightScale;
        const LuNoteCodes::Height read = LuNoteCodes::readHeight(argument, style().m_fontSize / scale);
        if (read.absolute)
            style().setFontSize(read.size * scale);
        else
            style().setFontSizeRelative(read.stackFactor);
    }

    /// Merges the items into the stored paragraph values, which the paragraph then shows.
    void paragraph(const QString& argument)
    {
        const QStringList parts = LuNoteCodes::paragraphCodeItems(argument);
        // The first paragraph code with items settles the unit for the rest of the contents; later
        // codes do not change it, with or without an "x".
        if (!m_parser.m_indentsInTextHeights && !parts.isEmpty())
            m_parser.m_indentsInTextHeights = parts.first().startsWith('x');
        const double drawingUnits = m_parser.m_indentsInTextHeights.value_or(false) ? textHeight() : 1.0;
        // With a text height of 2.5 the scale is 8: a length of 2 is 2 * 2.5 * 8 = 40 points when
        // counted in text heights, and 2 * 8 = 16 in drawing units.
        const double unit = drawingUnits * m_parser.m_heightScale;
        // A number that the drawing takes as 0 is 0 here too, so that the dialog never writes "nan" or "inf" back.
        const auto scaled = [unit](QStringView number) {
            const double length = double(float(LuNoteCodes::paragraphLength(number) * unit));
            return std::isfinite(length) ? length : 0.0;
        };
        for (int index = 0; index < parts.size(); ++index) {
            QStringView part = parts[index];
            if (part.startsWith('x'))
                part = part.mid(1);
            if (part.startsWith('i')) {
                m_parser.m_firstLineIndent = scaled(part.mid(1));
            } else if (part.startsWith('l')) {
                m_parser.m_leftMargin = scaled(part.mid(1));
            } else if (part.startsWith('r')) {
                m_parser.m_rightMargin = scaled(part.mid(1));
            } else if (part.startsWith('q')) {
                alignment(part.mid(1));
            } else if (part.startsWith('t')) {
                QList<QTextOption::Tab> tabs;
                // The stops run to the end of the code, which is why the outer loop ends after
                // them: with the items "t5", "r10" and "c15", the last two are a right and a
                // centre tab, and "r10" is no right margin. The writer's "t" item comes last, as
                // this needs.
                for (int stop = index; stop < parts.size(); ++stop) {
                    QStringView text = stop == index ? part.mid(1) : QStringView(parts[stop]);
                    // A bare "t" says that the paragraph has no stops.
                    if (text.isEmpty())
                        continue;
                    QTextOption::TabType type = QTextOption::LeftTab;
                    if (text.startsWith('r') || text.startsWith('c')) {
                        type = text.startsWith('r') ? QTextOption::RightTab : QTextOption::CenterTab;
                        text = text.mid(1);
                    }
                    tabs << QTextOption::Tab(scaled(text), type);
                }
                m_parser.m_tabs = tabs;
                break;
            }
        }
        // The format is built whole from the stored values, so what this code did not name keeps
        // what earlier codes gave.
        m_cursor.setBlockFormat(storedParagraphFormat());
    }

    void alignment(QStringView rest)
    {
        static const std::map<QString, int> kAlignments = {
            {"l", Qt::AlignLeft}, {"r", Qt::AlignRight}, {"c", Qt::AlignHCenter}, {"j", Qt::AlignJustify}};
        // "*" returns to the alignment of the attachment point. A letter outside the map changes
        // nothing.
        if (rest == u"*")
            m_parser.m_alignment = m_parser.m_defaultAlignment;
        else if (const auto found = kAlignments.find(rest.toString()); found != kAlignments.end())
            m_parser.m_alignment = found->second;
    }

    void field(const Token& token)
    {
        // Text before the field must be in the document first, or the object would land ahead of
        // it.
        flush();
        const QString value = token.text.toString();
        OdDbFieldPtr child;
        try {
            // Placeholders are matched to children by counting, so they must stand in the order of
            // the field's children.
            child = m_parser.m_textField->getChild(m_fieldCount);
        } catch (const OdError&) {
            // A placeholder without its field stays as it stands, as text.
            m_pending += token.raw.toString();
            // Counted all the same, so that the next placeholder is matched with its own child.
            ++m_fieldCount;
            return;
        }
        // Each field gets an object type of its own, and so a handler with its own value: the
        // third placeholder has kFieldObject + 2.
        const int type = LuRichText::kFieldObject + m_fieldCount++;
        QTextCharFormat format = style().getCharFormat();
        auto* handler = new CLuMTextFieldHandler(&m_edit);
        handler->setContents(value, format);
        m_edit.document()->documentLayout()->registerHandler(type, handler);
        format.setObjectType(type);
        // The writer recognises a field by this property, not by the object type.
        format.setProperty(LuRichText::kField, QVariant::fromValue(child));
        m_cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
    }

    void beforeCode()
    {
        // Acts once in a paragraph, at the first code with text before it, so the block takes the
        // style of that text. Codes ahead of any text leave the flag set. It must come before the
        // flush, which empties the pending text.
        if (m_paragraphCharFormat && !m_pending.isEmpty()) {
            m_cursor.setBlockCharFormat(style().getCharFormat());
            m_paragraphCharFormat = false;
        }
        flush();
    }

    void flush()
    {
        if (m_pending.isEmpty())
            return;
        m_cursor.insertText(m_pending, style().getCharFormat());
        m_pending.clear();
    }

    QTextBlockFormat storedParagraphFormat() const
    {
        QTextBlockFormat format;
        format.setAlignment(Qt::Alignment(m_parser.m_alignment));
        format.setTextIndent(m_parser.m_firstLineIndent);
        format.setLeftMargin(m_parser.m_leftMargin);
        format.setRightMargin(m_parser.m_rightMargin);
        format.setTabPositions(m_parser.m_tabs);
        return format;
    }

    // The converter's own `textHeight` is private, so the rule is repeated here: an entity without
    // a positive height counts as 1, and a unit never becomes 0 because of it.
    double textHeight() const
    {
        const double height = m_parser.m_mtext->textHeight();
        return height > 0 ? height : 1.0;
    }

    CLuMTextParser& m_parser;
    QTextEdit& m_edit;
    QTextCursor m_cursor;
    const bool m_fieldMode;
    QStack<CLuTextBlockStyle> m_styles;
    QString m_pending;
    bool m_paragraphCharFormat = true;
    int m_fieldCount = 0;
};

} // namespace

bool CLuMTextParser::read(QTextEdit* edit)
{
    OdString contents;
    // Taken anew on each read and null without fields, so that `store` does not reuse a field from
    // an earlier read.
    m_textField = m_mtext->hasFields() ? m_mtext->getField(kTextFieldKey) : nullptr;
    const bool fieldMode = m_textField;
    contents = fieldMode ? m_textField->getFieldCode(kFieldMarkers) : m_mtext->contents();
    qCDebug(lcNoteDialogs) << "MText contents:" << QString(contents);

    setUpEditor(*edit, contents);
    if (contents.isEmpty()) {
        // With no text to carry it, the base format is set on the edit, the cursor and the block,
        // so that the first typed letter takes it.
        const QTextCharFormat format = m_baseStyle.getCharFormat();
        edit->setCurrentCharFormat(format);
        QTextCursor cursor(edit->document());
        cursor.setCharFormat(format);
        cursor.setBlockCharFormat(format);
        QTextBlockFormat alignment;
        alignment.setAlignment(Qt::Alignment(m_defaultAlignment));
        cursor.mergeBlockFormat(alignment);
        return false;
    }

    // Values left from an earlier read would shift the first paragraph, since `Reader` changes
    // only what a code names.
    m_alignment = m_defaultAlignment;
    m_leftMargin = m_rightMargin = m_firstLineIndent = 0;
    m_tabs.clear();
    m_indentsInTextHeights.reset();
    Reader(*this, *edit, fieldMode).read(contents);
    return true;
}

void CLuMTextParser::setUpEditor(QTextEdit& edit, const OdString&)
{
    const CLuDisplayColors& colors = *GetLuDisplayColors();
    const QColor background = colors.GetModelBackgroundColor();
    QTextFrameFormat frame = edit.document()->rootFrame()->frameFormat();
    frame.setBackground(QBrush(background));
    frame.setForeground(QBrush(colors.GetModelForegroundColor()));
    edit.document()->rootFrame()->setFrameFormat(frame);
    edit.setPalette(QPalette(background));

    m_heightScale = kEditorPoints / textHeight();
    edit.setTabStopDistance(kTabStopPixels);
    // A note wider than any widget can be wraps at the widest: in pixels its width need not fit in an integer.
    const double wrap = std::min(m_mtext->width() / textHeight() * kEditorPoints, double(QWIDGETSIZE_MAX));
    // A width of 100 at a text height of 2.5 wraps at 100 / 2.5 * 20 = 800 pixels. A width of 0,
    // or one that comes to less than a pixel, is cut to 0, and the text wraps at the edge of the
    // edit instead.
    if (const int width = static_cast<int>(wrap); width != 0) {
        edit.setLineWrapMode(QTextEdit::FixedPixelWidth);
        edit.setLineWrapColumnOrWidth(width);
    } else {
        edit.setLineWrapMode(QTextEdit::WidgetWidth);
    }

    takeTextStyle();
    m_baseStyle.setFontColor(m_mtext->color());
    m_defaultAlignment = alignmentOf(m_mtext->attachment());
}

void CLuMTextParser::takeTextStyle()
{
    const auto record = m_mtext->textStyle().openAs<OdDbTextStyleTableRecord>();
    if (!record)
        return;
    OdGiTextStyle style;
    giFromDbTextStyle(record, style);
    if (style.isShxFont()) {
        setFontName(m_baseStyle, shapeFontFile(record->fileName()), true);
    } else {
        OdString typeface;
        bool bold = false;
        bool italic = false;
        int charset = 0;
        int pitchAndFamily = 0;
        style.font(typeface, bold, italic, charset, pitchAndFamily);
        const CLuTTFStyle* installed = CLuTTFDatabase::instance()->findByDescriptor(style.ttfDescriptor(), false);
        setFontName(m_baseStyle, installed ? installed->familyName() : CLuString(typeface), false);
        m_baseStyle.setFontBold(bold);
        m_baseStyle.setFontItalic(italic);
        m_baseStyle.setFontCharset(charset);
        m_baseStyle.setFontPitchAndFamily(pitchAndFamily);
    }
    m_baseStyle.setWidthFactor(record->xScale());
    // The record holds radians, while "\Q" and the written codes are in degrees.
    m_baseStyle.setObliqueAngle(OdGe::toDegrees(record->obliquingAngle()));
}

QString CLuMTextParser::getTagValue(QTextStream& stream, QChar terminator)
{
    QString value;
    QChar character;
    while (!stream.atEnd()) {
        stream >> character;
        // The terminator is taken from the stream but not returned, so the next read begins after
        // it. With "%", the stream "50% of <x>% more" gives "50% of <x>", since the first "%"
        // follows a 0.
        if (character == terminator && (terminator != '%' || value.endsWith('>')))
            return value;
        value += character;
    }
    return value;
}
