/*
 * Turns symbol codes into their symbols as they are typed or pasted into a text field. Typing
 * takes two steps: the document's contentsChange signal records the code that was touched, and the
 * later textChanged signal replaces it. The selection is remembered on each cursor move, so that
 * typing over it can be recognised. Pasted text is converted before it is inserted and is marked
 * so that the typing path leaves it alone. The one-line variant also turns line breaks into
 * blanks.
 */
#include "dimensionpalette/LuSymbolTextEdit.h"

#include "dimensionpalette/LuDimSymbolCodes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionFrame>
#include <QTextBlock>

namespace {

constexpr int kLeastLineHeight = 14;
// The width of the one-line field, counted in letters x.
constexpr int kWidthInLetters = 17;

} // namespace

CLuSymbolTextEdit::CLuSymbolTextEdit(QWidget* parent) : QTextEdit(parent)
{
    connect(this, &QTextEdit::cursorPositionChanged, this, &CLuSymbolTextEdit::slot_cursorPositionChanged);
    connect(this, &QTextEdit::textChanged, this, &CLuSymbolTextEdit::slot_textChanged);
    connect(document(), &QTextDocument::contentsChange, this, &CLuSymbolTextEdit::slot_contentsChange);
}

// Remembered in advance, because typing over a selection has already removed it when
// slot_contentsChange runs.
void CLuSymbolTextEdit::slot_cursorPositionChanged()
{
    m_selectedText = textCursor().selectedText();
}

// One typed letter comes as 0 removed and 1 added, and a letter over 5 selected characters as 5
// and 1; both count as typed. Removing 12 and adding 10 without a selection of 12 does not.
void CLuSymbolTextEdit::slot_contentsChange(int position, int charsRemoved, int charsAdded)
{
    // Typing, deleting, or typing over the selection; an undo or a replacement by the program changes other lengths.
    const bool typed =
        charsRemoved < 1 || charsAdded < 1 || (!m_selectedText.isEmpty() && m_selectedText.size() == charsRemoved);
    const QString text = toPlainText();
    if (typed && !text.isEmpty() && m_pastedText.isEmpty()) {
        // The code is the one that the change touched, at the caret, not an equal one elsewhere in the text.
        if (const auto code = LuDimSymbolCodes::codeOverlapping(text, position, position + std::max(charsAdded, 1))) {
            // Only noted here; the text is replaced in slot_textChanged, after the document has
            // finished reporting this change.
            m_pendingPosition = code->position;
            m_pendingText = text.mid(code->position, code->length);
        }
    }
    // The mark covers a single change, so typing after a paste is looked at again.
    m_pastedText.clear();
}

void CLuSymbolTextEdit::slot_textChanged()
{
    // The insertion below would otherwise signal a change and enter these slots again. Both blocks
    // last until the method returns.
    const QSignalBlocker blockEdit(this);
    const QSignalBlocker blockDocument(document());
    if (m_pendingText.isEmpty())
        return;
    QString converted = m_pendingText;
    // The position was noted earlier, so the text there is compared before anything is
    // overwritten.
    const bool stillThere = toPlainText().mid(m_pendingPosition, m_pendingText.size()) == m_pendingText;
    if (stillThere && LuDimSymbolCodes::parseText(converted) != -1) {
        QTextCursor cursor = textCursor();
        cursor.beginEditBlock();
        // Selects just the code: position 5 and length 3 select characters 5 to 8, and insertText
        // replaces them.
        cursor.setPosition(m_pendingPosition);
        cursor.setPosition(m_pendingPosition + m_pendingText.size(), QTextCursor::KeepAnchor);
        cursor.insertText(converted, currentCharFormat());
        if (!document()->isUndoAvailable())
            cursor.movePosition(QTextCursor::End);
        setTextCursor(cursor);
        cursor.endEditBlock();
    }
    // Cleared whether or not the code was turned, so each noted code is tried once.
    m_pendingText.clear();
    m_pendingPosition = -1;
}

void CLuSymbolTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText()) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    // Set before the insertion, because slot_contentsChange runs during it and skips its search
    // while this is filled.
    m_pastedText = source->text();
    QString converted = m_pastedText;
    // With no code to turn, the original data is inserted and keeps any formatting it carries;
    // converted text goes in as plain text.
    if (LuDimSymbolCodes::parseText(converted) == -1) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    QMimeData plain;
    plain.setText(converted);
    QTextEdit::insertFromMimeData(&plain);
}

// One line

CLuSymbolSingleLineTextEdit::CLuSymbolSingleLineTextEdit(QWidget* parent) : CLuSymbolTextEdit(parent)
{
    setTabChangesFocus(true);
    setLineWrapMode(QTextEdit::NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A virtual call in a constructor does not reach a derived class, so a subclass with another
    // height must set it itself.
    setFixedHeight(CLuSymbolSingleLineTextEdit::sizeHint().height());
}

// Asks the style for the size of a line edit around the contents, so the field matches ordinary
// ones. With an x 7 wide and a font height of 13, the contents are 17 * 7 + 4 = 123 by 14.
QSize CLuSymbolSingleLineTextEdit::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const QSize contents =
        QSize(kWidthInLetters * metrics.horizontalAdvance(u'x') + 4, std::max(metrics.height(), kLeastLineHeight))
            .expandedTo(QApplication::globalStrut());
    QStyleOptionFrame option;
    option.initFrom(this);
    option.lineWidth = frameWidth();
    option.frameShape = QFrame::StyledPanel;
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, this);
}

void CLuSymbolSingleLineTextEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    CLuSymbolTextEdit::keyPressEvent(event);
}

void CLuSymbolSingleLineTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText()) {
        CLuSymbolTextEdit::insertFromMimeData(source);
        return;
    }
    QString text = source->text();
    const QString before = text;
    // The pairs come before the single characters, so a Windows line break becomes one blank and
    // not two.
    for (const char* lineBreak : {"\n\r", "\r\n", "\r", "\n"})
        text.replace(QString::fromLatin1(lineBreak), QStringLiteral(" "));
    // Without a line break the original data goes on, formatting included. Either way the base
    // class still turns the codes.
    if (text == before) {
        CLuSymbolTextEdit::insertFromMimeData(source);
        return;
    }
    QMimeData oneLine;
    oneLine.setText(text);
    CLuSymbolTextEdit::insertFromMimeData(&oneLine);
}
