/*
 * Turns the edited document back into MText contents and stores them in the entity. `write` has
 * `compose` walk the paragraphs and runs, asks the user before cutting a text that is too long,
 * and only then lets `store` change the entity. Each paragraph and text run is compared with the
 * one before it, the first run with the base style, and codes are written only for differences, so
 * the walk must follow document order. `compose` also leaves in `m_writingHeight` the text height
 * in which paragraph lengths are counted and which `store` may give the entity.
 */
#include "notes/dialogs/LuMTextParser.h"

#include "notes/LuNoteCodes.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/services/LuApplicationSettings.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "notes/dialogs/LuRichTextFormat.h"
#include "sdk/text/OdMTextTokenizer.h"

#include <QCoreApplication>
#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

#include <functional>

namespace {

const QLatin1String kTextFieldKey("TEXT");
/// The longest contents that are stored.
constexpr int kMostCodeUnits = 32000;
constexpr int kNormalWeight = QFont::Normal;
constexpr int kBoldWeight = QFont::Bold;
// Negative, to stay apart from 0, which is what a run without a size of its own reports.
constexpr double kNoSize = -1.0;

bool isUnbraced()
{
    return GetLuApplicationSettings()->HasFeature(CLuApplicationSettings::kUnbracedMText);
}

QString number(double value)
{
    return QString::number(value, 'g', 6);
}

/// Calls `visit` with each block that lies in the root frame itself, and whether it is the frame's first item.
void forEachTopBlock(QTextDocument& document, const std::function<void(const QTextBlock&, bool)>& visit)
{
    bool first = true;
    for (auto item = document.rootFrame()->begin(); !item.atEnd(); ++item, first = false) {
        if (item.currentBlock().isValid())
            visit(item.currentBlock(), first);
    }
}

std::vector<QTextFragment> fragmentsOf(const QTextBlock& block)
{
    std::vector<QTextFragment> fragments;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().isValid() && it.fragment().length() > 0)
            fragments.push_back(it.fragment());
    }
    return fragments;
}

/// The size that every run of the document has, kNoSize when there is no run; none when the runs differ.
std::optional<double> commonSizeOf(QTextDocument& document)
{
    // The first run sets the candidate, even with a size of 0; later runs of size 0 do not count
    // as different. Sizes of 20, 0 and 20 give 20, while 20 and 30 give none.
    std::optional<double> candidate;
    bool common = true;
    forEachTopBlock(document, [&](const QTextBlock& block, bool) {
        for (const QTextFragment& fragment : fragmentsOf(block)) {
            const double size = fragment.charFormat().doubleProperty(QTextFormat::FontPointSize);
            if (!candidate) {
                candidate = size;
            } else if (size != *candidate && size != 0) {
                common = false;
                break;
            }
        }
    });
    if (!common)
        return std::nullopt;
    return candidate.value_or(kNoSize);
}

OdDbFieldPtr fieldOf(const QTextFormat& format)
{
    return format.property(LuRichText::kField).value<OdDbFieldPtr>();
}

int weightOf(const QTextFormat& format)
{
    // An absent weight reads as normal and not as 0, so it equals that of a run set to normal.
    return format.hasProperty(QTextFormat::FontWeight) ? format.intProperty(QTextFormat::FontWeight) : kNormalWeight;
}

bool differs(const QTextFormat& format, const QTextFormat& previous, int property)
{
    // A property that `format` lacks is no difference, even if `previous` has it: there is no
    // value to write.
    return format.hasProperty(property) &&
           (!previous.hasProperty(property) || previous.property(property) != format.property(property));
}

/// The contents cut to at most `limit` code units, between two characters and before any code that would be cut.
QString cutBeforeUnfinishedCode(const QString& contents, int limit)
{
    OdMTextTokenizer tokens(contents);
    qsizetype kept = 0;
    while (!tokens.atEnd()) {
        const OdMTextTokenizer::Token token = tokens.next();
        // Plain text can be cut inside, a code only before it. With 31998 units kept and a limit
        // of 32000, a next token "\H1.5x;" of seven units is dropped whole, while a longer text
        // token gives two more units, or one if the second is the first half of a surrogate pair.
        if (kept + token.raw.size() <= limit) {
            kept += token.raw.size();
            continue;
        }
        if (token.kind == OdMTextTokenizer::Kind::kText) {
            kept = limit;
            if (QChar(contents.at(kept - 1)).isHighSurrogate())
                --kept;
        }
        break;
    }
    return contents.left(kept);
}

} // namespace

/// What a document becomes: the contents with each field's value, and from the first field on, the field code with
/// the field's placeholder instead, and the fields in the order of their placeholders.
struct CLuMTextParser::Written {
    QString contents;
    QString fieldCode;
    OdDbFieldArray children;
    bool fieldsSeen = false;
    std::optional<double> commonSize;
    bool unbraced = false;

    void add(const QString& text)
    {
        contents += text;
        if (fieldsSeen)
            fieldCode += text;
    }
    void addField(OdDbFieldPtr field)
    {
        // A field copied in the dialog stands there twice, and is a child of its own each time.
        if (children.contains(field))
            field = OdDbFieldPtr(field->clone());
        // Up to the first field the two strings are the same, so the field code starts as a copy:
        // "{abc" and then a field give "{abc%<\_FldIdx 0>%", while the contents get the field's
        // value.
        if (!std::exchange(fieldsSeen, true))
            fieldCode = contents;
        // The index is the size before the append, so the first field is 0; appending first would
        // make each number one too high.
        fieldCode += QStringLiteral("%<\\_FldIdx %1>%").arg(children.size());
        children.append(field);
        contents += field->getFieldCode(OdDbField::kEvaluatedText);
    }
};

bool CLuMTextParser::write(QTextDocument* document)
{
    Written written = compose(*document);
    if (written.contents.size() > kMostCodeUnits) {
        const QString cut = cutBeforeUnfinishedCode(written.contents, kMostCodeUnits);
        // Asked before anything is changed, so that a refusal leaves the note as it was.
        const int answer = GetLuSystemServices()->MessageBox(
            QCoreApplication::translate("CLuMTextParser", "Text too long. Truncate?"), {}, LuMessageFlag::kOkCancel);
        if (answer == LuMessageAnswer::kCancel)
            return false;
        written.contents = cut;
    }
    store(written);
    return true;
}

CLuMTextParser::Written CLuMTextParser::compose(QTextDocument& document)
{
    Written written;
    written.unbraced = isUnbraced();
    written.commonSize = commonSizeOf(document);

    QTextCharFormat previousRun = m_baseStyle.getCharFormat();
    QTextBlockFormat previousParagraph;
    m_writingHeight = textHeight();
    if (written.commonSize) {
        // A size shared by the runs becomes the entity's height instead of an "\H" code: at 8
        // points per unit, a common size of 40 gives a height of 5.
        if (*written.commonSize != kNoSize && *written.commonSize != 0.0 && m_heightScale > 0)
            m_writingHeight = *written.commonSize / m_heightScale;
        previousRun.setProperty(QTextFormat::FontPointSize, *written.commonSize);
    }

    if (!written.unbraced)
        written.add("{");
    // The next paragraph code to be written is the first, and gets the "x" that tells the reader
    // to count lengths in text heights.
    m_firstParagraphCode = true;
    forEachTopBlock(document, [&](const QTextBlock& block, bool first) {
        if (!first)
            written.add(block.userState() == LuRichText::kColumnStart ? "\\N" : "\\P");
        written.add(toMTextFormatString(block.blockFormat(), previousParagraph));
        previousParagraph = block.blockFormat();

        for (const QTextFragment& fragment : fragmentsOf(block)) {
            const QTextCharFormat format = fragment.charFormat();
            const int type = format.objectType();
            // A field is known by the field it carries, whatever number its object has.
            if (const OdDbFieldPtr field = fieldOf(format)) {
                // Copies of one field side by side are one run, of one character each.
                for (int copy = 0; copy < fragment.length(); ++copy)
                    written.addField(field);
            } else if (written.unbraced && type == LuRichText::kStoredMTextObject) {
                written.add(format.stringProperty(LuRichText::kStoredMText));
            } else if (!written.unbraced && type >= LuRichText::kFieldObject) {
                // A field object that lost its field has nothing to show.
            } else {
                written.add(toMTextFormatString(format, previousRun) + toMTextPlainText(format, fragment.text()));
                // Only text runs are remembered. A field writes no character codes, so the next
                // text is compared with the last run whose codes are in the contents.
                previousRun = format;
            }
        }
    });
    if (!written.unbraced)
        written.add("}");
    return written;
}

void CLuMTextParser::openForWrite()
{
    if (!m_mtext->isWriteEnabled())
        m_mtext->upgradeOpen();
}

void CLuMTextParser::store(const Written& written)
{
    openForWrite();
    if (const OdDbFieldPtr former = m_mtext->getField(kTextFieldKey)) {
        if (former->objectId().isNull())
            m_mtext->removeField(kTextFieldKey);
        else
            m_mtext->removeField(former->objectId());
    }
    // The runs were compared with this size and carry no height code for it, so the entity itself
    // must take it.
    if (written.commonSize && *written.commonSize != kNoSize && *written.commonSize != 0.0)
        m_mtext->setTextHeight(m_writingHeight);

    if (!written.fieldsSeen) {
        // In braced mode a document with nothing in it gives "{}" and leaves the stored contents
        // as they were; unbraced, empty contents are stored.
        if (written.unbraced || (!written.contents.isEmpty() && written.contents != "{}"))
            m_mtext->setContents(written.contents);
        return;
    }
    // A field found by the read is used again; a new one is made only when there was none. For an
    // entity in a database it is added with the entity as its owner.
    if (!m_textField) {
        m_textField = OdDbField::createObject();
        if (m_mtext->isDBRO())
            m_mtext->database()->addOdDbObject(m_textField, m_mtext->objectId());
    }
    if (!m_textField->isWriteEnabled())
        m_textField->upgradeOpen();
    // The children go in the order in which `addField` numbered them, since each index in the code
    // picks its child by position.
    odCheck(m_textField->setFieldCode(written.fieldCode, OdDbField::kTextField, &written.children));
    m_mtext->setField(kTextFieldKey, m_textField);
    for (int index = 0; index < m_textField->childCount(); ++index) {
        if (const OdDbFieldPtr child = m_textField->getChild(index, OdDb::kForWrite))
            child->evaluate(OdDbField::kAutomatic);
    }
}

double CLuMTextParser::pointsPerUnit() const
{
    return m_heightScale > 0 ? m_heightScale : 20.0 / textHeight();
}

QString CLuMTextParser::toMTextFormatString(const QTextBlockFormat& format, const QTextBlockFormat& previous)
{
    // Written in text heights, as the first code's "x" says, of the height that the entity is given.
    const double unit = (m_writingHeight > 0 ? m_writingHeight : textHeight()) * pointsPerUnit();
    QStringList items;
    // With a height of 5 and 8 points per unit, one text height is 40 points, so an indent of 80
    // is written as "i2". A return to 0 is a difference too and is written as "i0", because the
    // reader would otherwise keep the old indent.
    const auto length = [&](const char* letter, int property) {
        const double value = format.doubleProperty(property);
        if (value != previous.doubleProperty(property))
            items << QLatin1String(letter) + number(value / unit);
    };
    length("i", QTextFormat::TextIndent);
    length("l", QTextFormat::BlockLeftMargin);
    length("r", QTextFormat::BlockRightMargin);

    const auto alignmentOf = [](const QTextBlockFormat& of) {
        const int flags = of.intProperty(QTextFormat::BlockAlignment);
        return flags == 0 ? int(Qt::AlignLeft) : flags;
    };
    if (const int alignment = alignmentOf(format); alignment != alignmentOf(previous)) {
        // `m_defaultAlignment` holds vertical flags too, so the whole value is compared. The
        // default needs no item before the first code, because the reader starts from it; after
        // that, "q*" returns to it.
        if (alignment == m_defaultAlignment) {
            if (!m_firstParagraphCode)
                items << "q*";
        } else if (alignment & Qt::AlignLeft) {
            items << "ql";
        } else if (alignment & Qt::AlignRight) {
            items << "qr";
        } else if (alignment & Qt::AlignHCenter) {
            items << "qc";
        } else if (alignment & Qt::AlignJustify) {
            items << "qj";
        }
    }

    // A paragraph takes the stops of the one before it, so stops that were taken away are written as none.
    const QList<QTextOption::Tab> tabs = format.tabPositions();
    if (tabs != previous.tabPositions()) {
        QStringList stops;
        for (const QTextOption::Tab& tab : tabs) {
            const QString position = number(tab.position / unit);
            if (tab.delimiter != QChar())
                continue;
            if (tab.type == QTextOption::RightTab)
                stops << "r" + position;
            else if (tab.type == QTextOption::CenterTab)
                stops << "c" + position;
            else if (tab.type == QTextOption::LeftTab)
                stops << position;
        }
        // Must stay the last item: the reader takes everything after the "t" as stops.
        items << "t" + stops.join(',');
    }

    if (items.isEmpty())
        return {};
    const QString code = items.join(',');
    // The flag is cleared only when a code is really written, so paragraphs without one do not use
    // up the "x". If the first code indents by two heights it is "\pxi2;", and a next paragraph
    // without indent gets "\pi0;".
    return std::exchange(m_firstParagraphCode, false) ? "\\px" + code + ";" : "\\p" + code + ";";
}

QString CLuMTextParser::toMTextFormatString(const QTextCharFormat& format, const QTextCharFormat& previous) const
{
    QString codes;
    const QString family = format.stringProperty(QTextFormat::FontFamily);
    const bool isShx = QFont::substitute(family) != family;
    // One change writes the whole font code again, as in "\fArial|b1|i0|c0|p34;". Weight and slant
    // are not compared for a shape font, since the "\F" code written here has no place for them.
    if (family != previous.stringProperty(QTextFormat::FontFamily) ||
        (!isShx && (weightOf(format) != weightOf(previous) ||
                    format.boolProperty(QTextFormat::FontItalic) != previous.boolProperty(QTextFormat::FontItalic))) ||
        differs(format, previous, LuRichText::kCharset) || differs(format, previous, LuRichText::kPitchAndFamily)) {
        const int charset = format.intProperty(LuRichText::kCharset);
        if (isShx) {
            codes += QStringLiteral("\\F%1|c%2;").arg(family).arg(charset);
        } else {
            codes += QStringLiteral("\\f%1|b%2|i%3|c%4|p%5;")
                         .arg(family)
                         .arg(weightOf(format) == kBoldWeight ? 1 : 0)
                         .arg(format.boolProperty(QTextFormat::FontItalic) ? 1 : 0)
                         .arg(charset)
                         .arg(format.intProperty(LuRichText::kPitchAndFamily));
        }
    }

    if (format.hasProperty(LuRichText::kColor)) {
        const OdCmColor color = format.property(LuRichText::kColor).value<OdCmColor>();
        if (!previous.hasProperty(LuRichText::kColor) ||
            previous.property(LuRichText::kColor).value<OdCmColor>() != color)
            codes += LuNoteCodes::colorCode(color);
    } else if (const QColor brush = format.foreground().color(); brush != previous.foreground().color()) {
        const OdCmColor color = toCmColor(brush);
        codes += color.rgb() == 0 ? QStringLiteral("\\C7;") : LuNoteCodes::colorCode(color);
    }

    if (const double size = format.doubleProperty(QTextFormat::FontPointSize);
        size != previous.doubleProperty(QTextFormat::FontPointSize)) {
        const double scale = pointsPerUnit();
        // Heights are written as a factor of the run before: going from 20 to 30 points gives
        // "\H1.5x;". A size of 0 stands for the entity's own height, which also keeps a run
        // without a size from making the divisor 0.
        const auto heightOf = [&](double points) { return points == 0 ? textHeight() : points / scale; };
        codes += "\\H" + number(heightOf(size) / heightOf(previous.doubleProperty(QTextFormat::FontPointSize))) + "x;";
    }
    if (format.fontUnderline() != previous.fontUnderline())
        codes += format.fontUnderline() ? "\\L" : "\\l";
    if (format.boolProperty(QTextFormat::FontOverline) != previous.boolProperty(QTextFormat::FontOverline))
        codes += format.boolProperty(QTextFormat::FontOverline) ? "\\O" : "\\o";
    const auto factor = [&](int property, const char* code) {
        if (differs(format, previous, property))
            codes += QLatin1String(code) + number(format.doubleProperty(property)) + ";";
    };
    factor(LuRichText::kTracking, "\\T");
    factor(LuRichText::kObliqueAngle, "\\Q");
    factor(LuRichText::kWidthFactor, "\\W");
    if (differs(format, previous, LuRichText::kVerticalAlignment))
        codes += QStringLiteral("\\A%1;").arg(format.intProperty(LuRichText::kVerticalAlignment));
    return codes;
}

QString CLuMTextParser::toMTextPlainText(const QTextCharFormat& format, const QString& text) const
{
    QString plain = text;
    // The backslash must be doubled first; later it would also double those just put before the
    // braces. "a{b\c" becomes "a\{b\\c".
    plain.replace('\\', "\\\\").replace('{', "\\{").replace('}', "\\}").replace(QChar(0x00A0), "\\~");
    // The escapes hold no letters and the special codes are put in afterwards, so changing the
    // case cannot spoil a code.
    if (format.fontCapitalization() == QFont::AllUppercase)
        plain = plain.toUpper();
    else if (format.fontCapitalization() == QFont::AllLowercase)
        plain = plain.toLower();
    for (const CLuMTextSpecialChar& special : m_specialChars)
        plain.replace(QChar(special.code), special.mtextCode);
    return plain;
}

void CLuMTextParser::addPreEditStr(CLuString text)
{
    if (text.isEmpty())
        return;
    openForWrite();
    QString contents = m_mtext->contents();
    // Only the brace that closes the contents goes, not an escaped one and not the last letter of unbraced text.
    qsizetype backslashes = 0;
    // An even number of backslashes, none included, pair up among themselves and leave the brace
    // real: "{a\\}" is closed, "{a\}" is not.
    for (qsizetype at = contents.size() - 2; at >= 0 && contents.at(at) == '\\'; --at)
        ++backslashes;
    const bool closed = contents.endsWith('}') && backslashes % 2 == 0;
    if (closed)
        contents.chop(1);
    // The underlined text goes inside the closing brace, so "{abc}" with "de" becomes
    // "{abc\Lde\l}".
    contents += "\\L" + text + "\\l";
    if (closed)
        contents += '}';
    m_mtext->setContents(contents);
}
