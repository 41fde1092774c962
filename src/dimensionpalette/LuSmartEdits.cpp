/*
 * Sizes the palette's input fields to their contents and draws its tabs with trimmed labels. A
 * change in a text field's document sets a new fixed height and then calls updateGeometry, which
 * makes the layout ask for the size hint and so for the new width. Text set by the program passes
 * through one helper that turns symbol codes before inserting it.
 */
#include "dimensionpalette/LuSmartEdits.h"

#include "dimensionpalette/LuDimSymbolCodes.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QWheelEvent>

namespace {

/// Room beside the longest line.
const QString kTextRoom = QStringLiteral("AAA");
const QString kComboRoom = QStringLiteral("AAAA");

// Counts the lines as laid out, so wrapped lines add height. With a font height and line spacing
// of 16, two lines give 32 + 8 + 3 = 43.
int fittingHeight(const QTextEdit& edit)
{
    const QFontMetrics metrics = edit.fontMetrics();
    return metrics.height() * edit.document()->lineCount() + metrics.lineSpacing() / 2 + 3;
}

// A longest line of 80 pixels and 27 for the room give 107, which wins over a minimum of 100.
int fittingWidth(const QTextEdit& edit, int minimumWidth)
{
    QString longest;
    LuDimSymbolCodes::maximumLengthString(edit.toPlainText(), longest);
    const QFontMetrics metrics = edit.fontMetrics();
    return std::max(metrics.horizontalAdvance(longest) + metrics.horizontalAdvance(kTextRoom), minimumWidth);
}

/// Selects everything and types the text over it, its codes turned: one undo step, and nothing left to turn.
void replaceAll(QTextEdit& edit, const QString& text)
{
    // Setting an empty text this way also resets the undo history, unlike the replacement below.
    if (text.isEmpty()) {
        edit.QTextEdit::setText(text);
        return;
    }
    QString converted = text;
    LuDimSymbolCodes::parseText(converted);
    QTextCursor cursor = edit.textCursor();
    // The block joins the removal of the old text and the insertion of the new into one undo step.
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
    // insertText replaces the selection and leaves the cursor behind the new text, where
    // setTextCursor then puts the caret.
    cursor.insertText(converted, edit.currentCharFormat());
    cursor.endEditBlock();
    edit.setTextCursor(cursor);
}

} // namespace

// width() is read before any layout has run, so the minimum is a third of Qt's starting width: 33
// for a width of 100.
CLuSmartTextEdit::CLuSmartTextEdit(QWidget* parent) : CLuSymbolTextEdit(parent), m_minimumWidth(width() / 3)
{
    connect(document(), &QTextDocument::contentsChange, this, &CLuSmartTextEdit::slot_contentsChange);
}

void CLuSmartTextEdit::setText(const QString& text)
{
    replaceAll(*this, text);
}

void CLuSmartTextEdit::updateHeight()
{
    setFixedHeight(fittingHeight(*this));
}

void CLuSmartTextEdit::slot_contentsChange(int, int, int)
{
    updateHeight();
    updateGeometry();
}

QSize CLuSmartTextEdit::sizeHint() const
{
    // The height comes from the scroll area's general hint; the fixed height set by updateHeight
    // is what binds the layout.
    return {fittingWidth(*this, m_minimumWidth), QAbstractScrollArea::sizeHint().height()};
}

void CLuSmartTextEdit::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

void CLuSmartTextEdit::keyPressEvent(QKeyEvent* event)
{
    // An ignored key event goes on to the parent widget.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    CLuSymbolTextEdit::keyPressEvent(event);
}

CLuSmartLineEdit::CLuSmartLineEdit(QWidget* parent) : CLuSymbolSingleLineTextEdit(parent), m_minimumWidth(width() / 3)
{
    connect(document(), &QTextDocument::contentsChange, this, &CLuSmartLineEdit::slot_contentsChange);
}

void CLuSmartLineEdit::setText(const QString& text)
{
    replaceAll(*this, text);
}

// Replaces the fixed height that the base class set in its constructor, from the first change of
// text on.
void CLuSmartLineEdit::slot_contentsChange(int, int, int)
{
    setFixedHeight(fittingHeight(*this));
    updateGeometry();
}

QSize CLuSmartLineEdit::sizeHint() const
{
    return {fittingWidth(*this, m_minimumWidth), QAbstractScrollArea::sizeHint().height()};
}

void CLuSmartLineEdit::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

CLuSmartComboBox::CLuSmartComboBox(QWidget* parent)
    : CLuQtUnitComboBox(parent, LuUnitType::kDistance), m_minimumWidth(width() / 2)
{}

QSize CLuSmartComboBox::sizeHint() const
{
    // Measures the current text only, so a longer entry in the list does not widen the box.
    const QFontMetrics metrics = fontMetrics();
    const int width = metrics.horizontalAdvance(currentText()) + metrics.horizontalAdvance(kComboRoom);
    return {std::max(width, m_minimumWidth), CLuQtUnitComboBox::sizeHint().height()};
}

void CLuSmartTabBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    // The current tab last, so that it overlaps its neighbours as a style's own tab bar draws it.
    const auto paintTab = [&](int index) {
        QStyleOptionTab option;
        // Fills in the tab's state and padded label; only this copy is trimmed, and the stored
        // label keeps its blanks.
        initStyleOption(&option, index);
        option.text = option.text.trimmed();
        painter.drawControl(QStyle::CE_TabBarTab, option);
    };
    for (int index = 0; index < count(); ++index) {
        if (index != currentIndex())
            paintTab(index);
    }
    // The index is -1 when the bar has no tabs.
    if (currentIndex() >= 0)
        paintTab(currentIndex());
}

CLuTabWidget::CLuTabWidget(QWidget* parent) : QTabWidget(parent)
{
    // QTabWidget needs its own bar in place before the first tab is added, and it takes ownership
    // of the bar.
    setTabBar(new CLuSmartTabBar(this));
}
