#include "notes/TextEdit.h"

#include "kernel/core/LuString.h"
#include "notes/LuNoteEditorTracker.h"

#include <QApplication>
#include <QStyleOptionFrame>

CTextEdit::CTextEdit(QWidget* tracker, QWidget* parent) : QTextEdit(parent), m_tracker(tracker)
{
    setObjectName("virtual-textedit");
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFixedHeight(sizeHint().height());
    setAttribute(Qt::WA_InputMethodEnabled);
    hide();
    connect(this, &QTextEdit::textChanged, this, &CTextEdit::on_textEdit_textChanged);
}

void CTextEdit::setText(const CLuString& text)
{
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
}

QSize CTextEdit::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QSize strut = QApplication::globalStrut();
    const int width = std::max(17 * metrics.horizontalAdvance(QLatin1Char('x')) + 4, strut.width());
    const int height = std::max(std::max(metrics.height(), 14) + 4, strut.height());
    QStyleOptionFrame option;
    option.initFrom(this);
    option.lineWidth = frameWidth();
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

void CTextEdit::keyPressEvent(QKeyEvent* event)
{
    QTextEdit::keyPressEvent(event);
    forwardNextInputMethodEvent();
}

void CTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    QTextEdit::inputMethodEvent(event);
    forwardNextInputMethodEvent();
}

void CTextEdit::forwardNextInputMethodEvent() const
{
    if (auto* owner = qobject_cast<CLuNoteEditorTracker*>(m_tracker))
        owner->setForwardInputMethod(true);
}
