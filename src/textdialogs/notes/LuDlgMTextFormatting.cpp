// The note dialog's character formatting: the controls follow the text under the cursor, and each control formats
// the selection, or the whole note for a text style.

#include "textdialogs/notes/LuDlgMText.h"

#include "ui_LuDlgMText.h"

#include "annotation/LuObjectAnnotationContext.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/fonts/LuTTFDatabase.h"
#include "kernel/fonts/LuTTFStyle.h"
#include "kernel/services/LuFonts.h"
#include "kernel/ui/LuMessageBox.h"
#include "notes/dialogs/LuMTextParser.h"
#include "notes/dialogs/LuRichTextFormat.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/text/OdFontSubstitutes.h"
#include "sdk/text/OdFontSubstitution.h"
#include "sdk/text/OdGiTextStyle.h"
#include "sdk/text/OdTtfDescriptor.h"

#include <QFileInfo>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextFrame>

#include <cmath>
#include <functional>

namespace {

// Sizes whose magnitude is no greater than this count as unset, and the database's TEXTSIZE takes
// their place.
constexpr double kNoHeight = 1e-10;
// The two weights written to the text lie on either side of kBoldFrom, so a weight set here reads
// back as the same state of the bold button.
constexpr int kBoldWeight = 75;
constexpr int kNormalWeight = 50;
/// Weights above this show as bold.
constexpr int kBoldFrom = 57;

// Chooses the lookup in substituteFont(): kShape searches for a shape font file, kAny asks whether
// the system has the font installed.
enum class FontKind { kAny, kShape };

/// The font that stands in for one the system lacks, or empty when the font itself serves.
QString substituteFont(const QString& name, FontKind kind)
{
    if (name.isEmpty())
        return {};
    if (kind == FontKind::kShape) {
        const QString file = LuFonts::FindFontFile(name, LuFonts::kShapeFont);
        return file.compare(name, Qt::CaseInsensitive) == 0 ? QString() : file;
    }
    const OdTtfDescriptor font(name, false, false, 0, 0);
    if (font.isShapeFont() || odIsFontInstalled(font))
        return {};
    return installedFontFor(font).family;
}

/// Calls `visit` with each fragment of the blocks that lie in the root frame itself; nested frames are skipped.
void forEachFragment(QTextDocument& document, const std::function<void(const QTextFragment&)>& visit)
{
    for (auto item = document.rootFrame()->begin(); !item.atEnd(); ++item) {
        const QTextBlock block = item.currentBlock();
        // The iterator gives an invalid block where it stands on a nested frame.
        if (!block.isValid())
            continue;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().isValid())
                visit(it.fragment());
        }
    }
}

/// Where the characters without a font family that end at a position begin, and the format of the character with a
/// family before them; none when they reach back to the start.
struct FamilyRun {
    int start = 0;
    std::optional<QTextCharFormat> format;
};

// Walks back from the block that holds the position, taking each block's fragments from last to
// first, until one that starts before the position carries a family. With a family on characters 0
// to 4 and none on 5 to 9, position 10 gives start 5 and the format of the first five characters.
FamilyRun familyBefore(QTextDocument& document, int position)
{
    for (QTextBlock block = document.findBlock(position); block.isValid(); block = block.previous()) {
        std::vector<QTextFragment> fragments;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            fragments.push_back(it.fragment());
        for (auto fragment = fragments.rbegin(); fragment != fragments.rend(); ++fragment) {
            if (fragment->position() >= position || !fragment->charFormat().hasProperty(QTextFormat::FontFamily))
                continue;
            // The position may lie inside the fragment found. The smaller value then gives an
            // empty run: position 3 in a fragment from 0 to 5 gives start 3, not 5.
            return {std::min(position, fragment->position() + fragment->length()), fragment->charFormat()};
        }
    }
    return {};
}

/// Makes the format the one of the text box, its cursor and the cursor's paragraph, as for an empty note.
void makeCurrent(QTextEdit& edit, const QTextCharFormat& format)
{
    edit.setCurrentCharFormat(format);
    QTextCursor cursor = edit.textCursor();
    // Without a selection this reaches only what is inserted through this cursor, so the next line
    // also gives the format to the paragraph itself, which keeps it while it holds no characters.
    cursor.setCharFormat(format);
    cursor.setBlockCharFormat(format);
    // textCursor() returned a copy, so the cursor has to be handed back to the text box.
    edit.setTextCursor(cursor);
}

} // namespace

// Showing the format under the cursor

void CLuDlgMText::currentCharFormatChanged(const QTextCharFormat& format)
{
    // Paired with connectSignals() on the last line. Nothing returns in between, and an early
    // return added here would have to reconnect first.
    disconnectSignals();
    QTextEdit& edit = *m_ui->textEdit;
    CLuMTextParser* parser = CLuMTextParser::getInstance();
    const auto baseFormat = [parser] { return parser ? parser->m_baseStyle.getCharFormat() : QTextCharFormat(); };
    const bool empty = edit.document()->isEmpty();

    QTextCharFormat shown = format;
    // A format without a family cannot fill the controls. An empty note then takes the base style,
    // while a note with text borrows from its characters and also writes the borrowed format into
    // the text.
    if (!shown.hasProperty(QTextFormat::FontFamily)) {
        if (empty) {
            shown = baseFormat();
            makeCurrent(edit, shown);
        } else {
            // The nearest character with a family, looking back from the end, says what the others show.
            QTextCursor end(edit.document());
            end.movePosition(QTextCursor::End);
            const FamilyRun last = familyBefore(*edit.document(), end.position());
            shown = last.format ? *last.format : baseFormat();
            // This cursor is a copy, so the user's selection stays as it is while the characters
            // without a family that end at the cursor receive the format. The run is empty when
            // the character before the cursor has a family.
            QTextCursor run = edit.textCursor();
            run.clearSelection();
            run.setPosition(familyBefore(*edit.document(), run.position()).start, QTextCursor::KeepAnchor);
            edit.setCurrentCharFormat(shown);
            run.setCharFormat(shown);
        }
    }
    // In an empty note no character remembers what was chosen, so the format kept by
    // mergeCharFormat() wins over the base style. Without this, a font or height picked before
    // typing would be lost.
    if (shown.hasProperty(QTextFormat::FontFamily) && empty && !m_bForTable && !m_charFormat.isEmpty()) {
        shown = m_charFormat;
        makeCurrent(edit, shown);
    }

    const QString family = shown.fontFamily();
    QString name = substituteFont(family, FontKind::kAny);
    if (name.isEmpty())
        name = family.section(',', 0, 0);
    m_ui->fontComboBox->setCurrentIndex(m_ui->fontComboBox->findText(name, Qt::MatchFixedString));

    // Reverses the conversion in textHeight(). At 3 points per unit and a display scale of 0.5, a
    // height of 10 is held as 15 points, and 15 / 3 / 0.5 shows 10 again.
    m_ui->textHeightEdit->set(shown.fontPointSize() / pointsPerUnit() / m_dScaleFactor);

    const QFont font = shown.font();
    m_ui->btnTextBold->setChecked(shown.fontWeight() > kBoldFrom);
    // Oblique text counts as italic too.
    m_ui->btnTextItalic->setChecked(font.style() != QFont::StyleNormal);
    m_ui->btnTextUnderline->setChecked(font.underline());
    m_ui->btnTextOverline->setChecked(font.overline());

    // The drawing's own colour where the text carries one, so that an index colour shows as that index.
    const QColor brush = shown.foreground().color();
    // By layer is the fallback. A format without a foreground returns a default brush, whose
    // colour is black, so black text that carries no drawing colour cannot be told from unset text
    // and also shows as by layer.
    OdCmColor color = OdCmColor::fromIndex(OdCmEntityColor::kIndexByLayer);
    if (const QVariant own = shown.property(LuRichText::kColor); own.canConvert<OdCmColor>())
        color = own.value<OdCmColor>();
    else if (brush.isValid() && (brush.red() != 0 || brush.green() != 0 || brush.blue() != 0))
        color = CLuMTextParser::toCmColor(brush);
    m_ui->colorComboBox->setColor(color, m_pMText ? m_pMText->layerId() : OdDbObjectId());
    connectSignals();
}

// Text styles

double CLuDlgMText::styleHeight(const OdDbTextStyleTableRecord& style) const
{
    double height = style.textSize();
    const OdDbDatabase* database = m_pDb.get();
    if (std::abs(height) <= kNoHeight && database)
        height = database->get(OdVar::TEXTSIZE);
    // For an annotative style the size is divided by the current annotation scale: 5 at a scale of
    // 0.5 gives 10. A scale of zero or less is passed over, which also keeps the division from
    // failing.
    if (database && CLuObjectAnnotationContext::IsAnnotative(style.objectId())) {
        const double scale = database->get(OdVar::CANNOSCALEVALUE);
        if (scale > 0)
            height /= scale;
    }
    return height;
}

// Sets only family, slant, weight and size. As applyTextStyle() merges the result, colour,
// underline and the other properties of the text survive a change of style.
QTextCharFormat CLuDlgMText::styleCharFormat(const OdDbTextStyleTableRecord& record, double height)
{
    OdGiTextStyle style;
    giFromDbTextStyle(&record, style);
    style.setTextSize(height);

    QTextCharFormat format;
    if (!style.isShxFont()) {
        OdString typeface;
        bool bold = false;
        bool italic = false;
        int charset = 0;
        int pitchAndFamily = 0;
        style.font(typeface, bold, italic, charset, pitchAndFamily);
        const CLuTTFStyle* installed = CLuTTFDatabase::instance()->findByDescriptor(style.ttfDescriptor(), false);
        // The font database's name for the family is preferred, and the typeface recorded in the
        // style serves when the database has no match.
        format.setFontFamily(installed ? QString(installed->familyName()) : QString(typeface));
        format.setFontItalic(italic);
        format.setFontWeight(bold ? kBoldWeight : kNormalWeight);
    } else {
        QString file = record.fileName();
        if (QFileInfo(file).suffix().isEmpty()) {
            if (const QString substitute = substituteFont(file, FontKind::kShape); !substitute.isEmpty())
                file = substitute;
        }
        if (m_ui->fontComboBox->findText(file, Qt::MatchFixedString) < 0) {
            if (const QString substitute = substituteFont(file, FontKind::kShape); !substitute.isEmpty())
                file = substitute;
        }
        const QString family = QFileInfo(file).fileName();
        // Qt's substitution table is shared by the whole application, so a family that already has
        // an entry is left alone.
        if (QFont::substitutes(family).isEmpty()) {
            if (CLuMTextParser* parser = CLuMTextParser::getInstance())
                QFont::insertSubstitution(family, parser->getReplacementFont(family));
        }
        format.setFontFamily(family);
        // Slant and weight are written even though a shape font takes neither from the style, so
        // that bold or italic left from an earlier font is cleared by the merge.
        format.setFontItalic(false);
        format.setFontWeight(kNormalWeight);
    }
    // A size of zero is left out of the format, and the merge then leaves the text's sizes alone.
    if (const double size = height * pointsPerUnit() * m_dScaleFactor; size != 0)
        format.setFontPointSize(size);
    return format;
}

void CLuDlgMText::applyTextStyle(OdDbTextStyleTableRecordPtr style, bool force)
{
    // A box that resolves no record has no style to give.
    if (!style)
        return;
    const double height = styleHeight(*style);
    const QTextCharFormat format = styleCharFormat(*style, height);
    // The question is asked before anything changes, so cancelling leaves both the text box and
    // the note object untouched. A forced call skips it.
    if (!force &&
        CLuMessageBox::warning(this, tr("Warning"),
                               tr("TextStyle cannot be applied to selected text. Click OK to apply TextStyle to Note."),
                               QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) != QMessageBox::Ok)
        return;

    // Selecting everything and merging would call currentCharFormatChanged() midway, with the
    // selection not yet restored. It is cut off here and called once by hand at the end.
    disconnect(m_ui->textEdit, &QTextEdit::currentCharFormatChanged, this, &CLuDlgMText::currentCharFormatChanged);
    QTextEdit& edit = *m_ui->textEdit;
    // Keeps the user's cursor and selection, since the merge needs the whole document selected in
    // the text box itself.
    const QTextCursor previous = edit.textCursor();
    QTextCursor all = edit.textCursor();
    all.select(QTextCursor::Document);
    edit.setTextCursor(all);
    edit.mergeCurrentCharFormat(format);
    edit.setTextCursor(previous);

    if (m_pMText && m_pMText->textStyle() != style->objectId()) {
        if (!m_pMText->isWriteEnabled())
            m_pMText->upgradeOpen();
        const OdDbDatabase* database = m_pDb.get();
        // The note gets its height in drawing units, without the display scale that the point
        // sizes in the text box carry.
        m_pMText->setTextHeight(std::abs(height) <= kNoHeight && database ? double(database->get(OdVar::TEXTSIZE))
                                                                          : height);
        m_pMText->setTextStyle(style->objectId());
    }
    connect(m_ui->textEdit, &QTextEdit::currentCharFormatChanged, this, &CLuDlgMText::currentCharFormatChanged);
    currentCharFormatChanged(format);
}

void CLuDlgMText::textStyle()
{
    applyTextStyle(m_ui->textStylecomboBox->getTextStyleTableRecord(), true);
    m_ui->textEdit->setFocus(Qt::OtherFocusReason);
    // Signals are held so that setting the box to the note's style is not taken for another choice
    // by the user.
    const QSignalBlocker blocker(m_ui->textStylecomboBox);
    if (m_pMText)
        m_ui->textStylecomboBox->setCurrentValue(m_pMText->textStyle());
}

// Font, height and the display scale

void CLuDlgMText::textFamily(const QString& family)
{
    // An entry that is not TrueType gets a replacement for Qt to draw with, registered once per
    // family as in styleCharFormat().
    if (!m_ui->fontComboBox->isCurrentItemTtf() && QFont::substitutes(family).isEmpty()) {
        if (CLuMTextParser* parser = CLuMTextParser::getInstance())
            QFont::insertSubstitution(family, parser->getReplacementFont(family));
    }
    QTextCharFormat format;
    format.setFontFamily(family);
    mergeCharFormat(format);
    m_ui->textEdit->setFocus(Qt::OtherFocusReason);
}

void CLuDlgMText::textHeight(double height)
{
    const double perUnit = pointsPerUnit();
    double size = perUnit * height * m_dScaleFactor;
    // A size at or over the limit shrinks the display of the whole note, so that its heights keep
    // their proportions. With a limit of 1000, 2 points per unit and a height of 800, the size is
    // 1600; the scale becomes 500 / 1600 = 0.3125 and the size 500. Heights below twice this one
    // then fit without another change.
    if (size >= s_MaxFontPointSize) {
        if (CLuMessageBox::warning(this, tr("Warning"),
                                   tr("The text is too large to be shown at its size. Show the whole note smaller?"),
                                   QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) != QMessageBox::Ok)
            return;
        const double scale = s_MaxFontPointSize * 0.5 / (perUnit * height);
        // The text is converted while the member still holds the old scale, because the factor
        // needs both.
        rescaleText(m_dScaleFactor, scale);
        m_dScaleFactor = scale;
        size = perUnit * height * scale;
    }
    QTextCharFormat format;
    format.setFontPointSize(size);
    mergeCharFormat(format);
    // An empty note has no characters to hold the size, so its paragraph takes the merged format.
    if (m_ui->textEdit->document()->isEmpty()) {
        makeCurrent(*m_ui->textEdit, m_ui->textEdit->textCursor().charFormat());
    } else {
        const QSignalBlocker blocker(m_ui->textHeightEdit);
        m_ui->textHeightEdit->set(height);
    }
}

void CLuDlgMText::rescaleText(double oldScale, double newScale)
{
    // Equal scales need no work, and an old scale of zero would divide by zero.
    if (oldScale == newScale || oldScale == 0)
        return;
    const double factor = newScale / oldScale;
    QTextDocument& document = *m_ui->textEdit->document();
    std::vector<std::pair<QTextCursor, QTextCharFormat>> changes;
    forEachFragment(document, [&](const QTextFragment& fragment) {
        QTextCharFormat format = fragment.charFormat();
        // Going from scale 1 to 0.25 turns 40 points into 10. The height shown stays the same, as
        // currentCharFormatChanged() divides by the new scale.
        format.setFontPointSize(format.fontPointSize() * factor);
        QTextCursor cursor(&document);
        cursor.setPosition(fragment.position());
        cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        changes.emplace_back(cursor, format);
    });
    // Merged after the walk, so that no merge splits or joins a fragment still to come.
    for (auto& [cursor, format] : changes)
        cursor.mergeCharFormat(format);
}

void CLuDlgMText::checkScaleFactor()
{
    double largest = 0;
    forEachFragment(*m_ui->textEdit->document(), [&](const QTextFragment& fragment) {
        largest = std::max(largest, fragment.charFormat().fontPointSize());
    });
    // Without any text the largest size stays 0, and the check ends here. Unlike textHeight(),
    // this check does not ask the user before it rescales.
    if (largest < s_MaxFontPointSize)
        return;
    const double scale = s_MaxFontPointSize * 0.5 / largest;
    const double previous = m_dScaleFactor;
    m_dScaleFactor = scale;
    rescaleText(previous, scale);
}

// Emphasis, colour and case

void CLuDlgMText::mergeCharFormat(const QTextCharFormat& format)
{
    // The font, height, emphasis, colour and case controls all end here. The slot that refreshes
    // them is disconnected meanwhile, so that it does not reset them between the two merges.
    disconnect(m_ui->textEdit, &QTextEdit::currentCharFormatChanged, this, &CLuDlgMText::currentCharFormatChanged);
    QTextCursor cursor = m_ui->textEdit->textCursor();
    cursor.mergeCharFormat(format);
    // The cursor above is a copy. With nothing selected, its merge does not reach the text box,
    // and this call sets the format for what is typed next.
    m_ui->textEdit->mergeCurrentCharFormat(format);
    // Remembered for currentCharFormatChanged(), which falls back on it while the note is empty.
    m_charFormat = cursor.charFormat();
    m_charFormat.merge(format);
    connect(m_ui->textEdit, &QTextEdit::currentCharFormatChanged, this, &CLuDlgMText::currentCharFormatChanged);
}

void CLuDlgMText::mergeBlockFormat(const QTextBlockFormat& format)
{
    // Reaches every paragraph the selection touches, or the cursor's own when nothing is selected.
    m_ui->textEdit->textCursor().mergeBlockFormat(format);
}

void CLuDlgMText::textBold()
{
    QTextCharFormat format;
    // The button decides, not the text, so a selection of mixed weights comes out uniform. Italic,
    // underline and overline work the same way.
    format.setFontWeight(m_ui->btnTextBold->isChecked() ? kBoldWeight : kNormalWeight);
    mergeCharFormat(format);
    m_ui->textEdit->setFocus(Qt::OtherFocusReason);
}

void CLuDlgMText::textItalic()
{
    QTextCharFormat format;
    format.setFontItalic(m_ui->btnTextItalic->isChecked());
    mergeCharFormat(format);
    m_ui->textEdit->setFocus(Qt::OtherFocusReason);
}

void CLuDlgMText::textUnderline()
{
    QTextCharFormat format;
    format.setUnderlineStyle(m_ui->btnTextUnderline->isChecked() ? QTextCharFormat::SingleUnderline
                                                                 : QTextCharFormat::NoUnderline);
    mergeCharFormat(format);
    m_ui->textEdit->setFocus(Qt::OtherFocusReason);
}

void CLuDlgMText::textOverline()
{
    QTextCharFormat format;
    format.setFontOverline(m_ui->btnTextOverline->isChecked());
    mergeCharFormat(format);
    m_ui->textEdit->setFocus(Qt::OtherFocusReason);
}

void CLuDlgMText::textColor()
{
    // The colour comes once the picker has run; a cancelled one brings none.
    if (m_ui->colorComboBox->awaitsPicker())
        return;
    const OdCmColor color = m_ui->colorComboBox->getColor();
    const CLuMTextParser* parser = CLuMTextParser::getInstance();
    QTextCharFormat format;
    format.setForeground(QBrush(parser ? parser->toQColor(color) : CLuMTextParser::showColor(color)));
    // The brush serves only for display. The drawing's colour travels beside it, since a colour by
    // layer or by index could not be recovered from the brush, and currentCharFormatChanged()
    // reads this property first.
    format.setProperty(LuRichText::kColor, QVariant::fromValue(color));
    mergeCharFormat(format);
    m_ui->textEdit->setFocus(Qt::OtherFocusReason);
}

void CLuDlgMText::textToUppercase()
{
    QTextCharFormat format;
    // Changes only how the text is drawn; the characters in the document keep the case in which
    // they were typed.
    format.setFontCapitalization(QFont::AllUppercase);
    mergeCharFormat(format);
    m_ui->textEdit->setFocus(Qt::OtherFocusReason);
}

void CLuDlgMText::textToLowercase()
{
    QTextCharFormat format;
    format.setFontCapitalization(QFont::AllLowercase);
    mergeCharFormat(format);
    m_ui->textEdit->setFocus(Qt::OtherFocusReason);
}

// Paragraph alignment

void CLuDlgMText::addHorizontalAlignment(const QFlags<Qt::AlignmentFlag>& from, QFlags<Qt::AlignmentFlag>& to)
{
    // Takes the first flag found and stops, so at most one is added. An alignment with none of the
    // three, such as justified, leaves the target as it was.
    for (const Qt::AlignmentFlag flag : {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight}) {
        if (from.testFlag(flag)) {
            to |= flag;
            return;
        }
    }
}

void CLuDlgMText::addVerticalAlignment(const QFlags<Qt::AlignmentFlag>& from, QFlags<Qt::AlignmentFlag>& to)
{
    for (const Qt::AlignmentFlag flag : {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom}) {
        if (from.testFlag(flag)) {
            to |= flag;
            return;
        }
    }
}

void CLuDlgMText::alignBlocks(Qt::Alignment own, bool horizontal)
{
    // Qt keeps both axes in one value, so setting one alone would drop the other. Choosing left
    // for a paragraph that is right and vertically centred gives left and vertically centred. The
    // axis to keep is read at the cursor, and all selected paragraphs receive the same combined
    // value.
    const QTextBlockFormat block = m_ui->textEdit->textCursor().blockFormat();
    const Qt::Alignment current = block.hasProperty(QTextFormat::BlockAlignment) ? block.alignment() : Qt::AlignLeft;
    Qt::Alignment alignment = own;
    if (horizontal)
        addVerticalAlignment(current, alignment);
    else
        addHorizontalAlignment(current, alignment);
    QTextBlockFormat format;
    format.setAlignment(alignment);
    mergeBlockFormat(format);
    m_ui->textEdit->setFocus(Qt::OtherFocusReason);
}

void CLuDlgMText::textAlignLeft()
{
    alignBlocks(Qt::AlignLeft, true);
}

void CLuDlgMText::textAlignCenterHor()
{
    alignBlocks(Qt::AlignHCenter, true);
}

void CLuDlgMText::textAlignRight()
{
    alignBlocks(Qt::AlignRight, true);
}

void CLuDlgMText::textAlignTop()
{
    // False marks a vertical choice, for which alignBlocks() carries over the horizontal part.
    alignBlocks(Qt::AlignTop, false);
}

void CLuDlgMText::textAlignCenterVer()
{
    alignBlocks(Qt::AlignVCenter, false);
}

void CLuDlgMText::textAlignBottom()
{
    alignBlocks(Qt::AlignBottom, false);
}
