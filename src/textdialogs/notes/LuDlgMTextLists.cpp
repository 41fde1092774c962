// The note dialog's lists, which are plain text (a label of an item, a full stop and a tab, and a hanging indent),
// and its menu of special characters.

#include "textdialogs/notes/LuDlgMText.h"

#include "ui_LuDlgMText.h"

#include "kernel/services/LuFonts.h"
#include "notes/dialogs/LuMTextParser.h"
#include "sdk/text/OdFont.h"
#include "sdk/text/OdTtfDescriptor.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// The patterns below must match what this produces, and newList() counts on exactly two
// characters, the stop and the tab, after the item.
const QString kLabel = QStringLiteral("%1.\t");
// Used as the left margin and, negated, as the indent of the first line: the label starts at the
// edge and wrapped lines start at 36.
constexpr double kListIndent = 36.0;
const QString kStandInForShapes = QStringLiteral("Times New Roman");

/// The kinds of item, in the order in which they are tried.
const std::array<QRegularExpression, 3>& labelPatterns()
{
    // nextItem() picks its way of counting by index, so the order must stay digits, small letters,
    // capitals. Each pattern is anchored to the start of the text, and a mixed item such as "aB"
    // matches none.
    static const std::array<QRegularExpression, 3> patterns = {
        QRegularExpression(R"(^[0-9]+\.\t)"),
        QRegularExpression(R"(^[a-z]+\.\t)"),
        QRegularExpression(R"(^[A-Z]+\.\t)"),
    };
    return patterns;
}

/// Letters count as the columns of a spreadsheet do: z, aa, ab ... az, ba ... zz, aaa.
QString nextLetters(QString item, QChar first, QChar last)
{
    // Works like a carry in addition. In "az" the z is skipped, a becomes b and the z restarts as
    // a, giving "ba"; in "zz" no letter is left to raise, so the result is one letter longer,
    // "aaa".
    int at = item.size() - 1;
    while (at >= 0 && item[at] == last)
        --at;
    if (at < 0)
        return QString(item.size() + 1, first);
    item[at] = QChar(item[at].unicode() + 1);
    for (int after = at + 1; after < item.size(); ++after)
        item[after] = first;
    return item;
}

} // namespace

bool CLuDlgMText::isList(const QString& text) const
{
    return std::ranges::any_of(labelPatterns(),
                               [&](const QRegularExpression& pattern) { return pattern.match(text).hasMatch(); });
}

QString CLuDlgMText::nextItem(const QString& text) const
{
    // Accepts a whole paragraph or a bare label and returns a complete label: "9.\tBolt" gives
    // "10.\t" and "z.\t" gives "aa.\t". Text that is no list item gives an empty string.
    const auto& patterns = labelPatterns();
    const QString item = text.section('.', 0, 0);
    if (patterns[0].match(text).hasMatch())
        return kLabel.arg(item.toULongLong() + 1);
    if (patterns[1].match(text).hasMatch())
        return kLabel.arg(nextLetters(item, 'a', 'z'));
    if (patterns[2].match(text).hasMatch())
        return kLabel.arg(nextLetters(item, 'A', 'Z'));
    return {};
}

void CLuDlgMText::newList(QString first)
{
    QTextEdit& edit = *m_ui->textEdit;
    // Holds back the text box's own signals, such as the change of current format, while the
    // paragraphs are edited.
    const QSignalBlocker blocker(&edit);
    QTextCursor cursor = edit.textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QTextDocument& document = *edit.document();

    const QTextBlock firstBlock = document.findBlock(start);
    int count = 0;
    // A paragraph counts if it starts before the selection ends, so one that the selection only
    // just reaches is left out. A bare cursor gives 1 inside a paragraph but 0 at its start.
    for (QTextBlock block = firstBlock; block.isValid() && block.position() < end; block = block.next())
        ++count;

    // Labels are removed only if every counted paragraph has one. A count of 0 takes the other
    // branch, where the paragraph at the cursor still gets a label.
    bool allLists = count != 0;
    QTextBlock block = firstBlock;
    for (int index = 0; index < count && allLists; ++index, block = block.next())
        allLists = isList(block.text());

    // Groups all the changes into a single undo step.
    cursor.beginEditBlock();
    cursor.setPosition(start);
    if (allLists) {
        for (int index = 0; index < count; ++index) {
            cursor.movePosition(QTextCursor::StartOfBlock);
            const int stop = cursor.block().text().indexOf('.');
            // The stop's index equals the length of the item, and 2 more cover the stop and the
            // tab: in "12.\tBolt" the index is 2 and four characters go.
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, stop + 2);
            cursor.removeSelectedText();
            cursor.movePosition(QTextCursor::NextBlock);
        }
    } else {
        QString label = kLabel.arg(first);
        for (int index = 0; index < std::max(count, 1); ++index) {
            cursor.movePosition(QTextCursor::StartOfBlock);
            QTextCharFormat format = cursor.blockCharFormat();
            // Without this, a paragraph shown in capitals would also show the label "a" as "A".
            format.setFontCapitalization(QFont::MixedCase);
            cursor.insertText(label, format);
            QTextBlockFormat paragraph = cursor.blockFormat();
            paragraph.setLeftMargin(kListIndent);
            paragraph.setTextIndent(-kListIndent);
            cursor.setBlockFormat(paragraph);
            if (!cursor.movePosition(QTextCursor::NextBlock))
                break;
            label = nextItem(label);
        }
    }
    cursor.endEditBlock();
    edit.setFocus(Qt::OtherFocusReason);
}

void CLuDlgMText::newNumberedList()
{
    newList("1");
}

void CLuDlgMText::newLowercaseAlphaList()
{
    newList("a");
}

void CLuDlgMText::newUppercaseAlphaList()
{
    newList("A");
}

void CLuDlgMText::textReturnPressed()
{
    QTextCursor cursor = m_ui->textEdit->textCursor();
    // Read before the break, because the cursor then stands in the new paragraph. Return after
    // "b.\tNut" starts the next one with "c.\t", and the new block inherits the hanging indent.
    const QString ended = cursor.block().text();
    // The paragraph break and the label it brings are taken back together.
    cursor.beginEditBlock();
    cursor.insertBlock();
    if (isList(ended))
        cursor.insertText(nextItem(ended), cursor.charFormat());
    cursor.endEditBlock();
    m_ui->textEdit->setTextCursor(cursor);
}

// Special characters

void CLuDlgMText::setupSpecialCharsMenu()
{
    m_pSpecialCharsMenu = new QMenu(this);
    m_ui->btnSpecialChars->setMenu(m_pSpecialCharsMenu);
    connect(m_ui->btnSpecialChars, &QToolButton::clicked, this, &CLuDlgMText::popupSpecialMenu);
    const CLuMTextParser* parser = CLuMTextParser::getInstance();
    // Without a parser there are no characters to list, and the menu stays empty.
    if (!parser)
        return;
    const auto addAction = [this](const CLuMTextSpecialChar& entry, const QString& code) {
        QAction* action = m_pSpecialCharsMenu->addAction(QStringLiteral("%1\t%2").arg(entry.name, code));
        // The action carries its character code, which insertSpecialChar() reads back from the
        // action that sent the signal.
        action->setData(static_cast<unsigned int>(entry.code));
        connect(action, &QAction::triggered, this, &CLuDlgMText::insertSpecialChar);
    };
    for (const CLuMTextSpecialChar& entry : parser->m_specialChars)
        addAction(entry, entry.mtextCode);
    m_pSpecialCharsMenu->addSeparator();
    for (const CLuMTextSpecialChar& entry : parser->m_symbolChars)
        addAction(entry, CLuMTextParser::toUnicodeHex(static_cast<unsigned int>(entry.code)));
}

void CLuDlgMText::popupSpecialMenu()
{
    if (m_pSpecialCharsMenu)
        m_pSpecialCharsMenu->popup(QCursor::pos());
}

void CLuDlgMText::insertSpecialChar()
{
    // Called other than by an action's signal, this finds no sender of that type and does nothing.
    const auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    const char32_t code = action->data().toUInt();
    QTextEdit& edit = *m_ui->textEdit;
    QTextCursor cursor = edit.textCursor();
    cursor.insertText(QString::fromUcs4(&code, 1));

    // A second cursor selects the character just inserted, while the first stays behind it for the
    // text that follows.
    QTextCursor inserted = cursor;
    inserted.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor);
    const QString family = inserted.charFormat().fontFamily();
    const QString file = LuFonts::FindFontFile(family, LuFonts::kShapeFont);
    if (file.isEmpty() || !file.toUpper().contains(".SHX"))
        return;
    OdTtfDescriptor shapeFont;
    shapeFont.setFileName(file);
    if (OdFont::find(shapeFont)->hasCharacter(code))
        return;

    // The character shows in an outline font, and the text typed after it in the note's font again.
    QTextCharFormat standIn;
    standIn.setFontFamily(kStandInForShapes);
    inserted.mergeCharFormat(standIn);
    edit.setTextCursor(inserted);
    edit.mergeCurrentCharFormat(standIn);
    edit.setTextCursor(cursor);
    QTextCharFormat own;
    own.setFontFamily(family);
    edit.mergeCurrentCharFormat(own);
}
