/*
 * Draws a field inside a text document by laying it out in a small private document. The layout
 * asks intrinsicSize for the room needed and drawObject for the painting, and both first put the
 * text into the format passed to them. The text itself stays in the private document between
 * calls.
 */
#include "notes/dialogs/LuMTextFieldHandler.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

namespace {

const QColor kFieldGround(150, 150, 150);
/// The field's text stands this much lower than its box, to meet the baseline of the text around it.
constexpr double kDrop = 5.0;

} // namespace

CLuMTextFieldHandler::CLuMTextFieldHandler(QObject* parent) : QObject(parent), m_textDocument(new QTextDocument(this))
{
    setFieldFormat();
    m_textDocument->documentLayout();
}

void CLuMTextFieldHandler::setContents(const QString& text, const QTextCharFormat& format)
{
    m_textDocument->clear();
    QTextCursor(m_textDocument).insertText(text, format);
    // Clearing resets the root frame, so the ground and the zero margins have to be set again.
    setFieldFormat();
}

void CLuMTextFieldHandler::setFieldFormat()
{
    QTextFrameFormat frame = m_textDocument->rootFrame()->frameFormat();
    frame.setBorder(0);
    frame.setMargin(0);
    frame.setPadding(0);
    frame.setBottomMargin(0);
    frame.setLeftMargin(0);
    frame.setBackground(QBrush(kFieldGround));
    m_textDocument->rootFrame()->setFrameFormat(frame);
    // The document has a margin of its own besides the frame's, which would make the field wider
    // than its text.
    m_textDocument->setDocumentMargin(0);
}

void CLuMTextFieldHandler::setFieldFormat(const QTextCharFormat& format)
{
    // The text must be read before the clear, as it is kept nowhere else.
    const QString shown = text();
    m_textDocument->clear();
    QTextCursor(m_textDocument).insertText(shown, format);
    setFieldFormat();
}

QString CLuMTextFieldHandler::text() const
{
    return m_textDocument->toPlainText();
}

QSizeF CLuMTextFieldHandler::intrinsicSize(QTextDocument*, int, const QTextFormat& format)
{
    setFieldFormat(format.toCharFormat());
    // Shrinks the document to its contents first.
    m_textDocument->adjustSize();
    return m_textDocument->size();
}

void CLuMTextFieldHandler::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                                      const QTextFormat& format)
{
    setFieldFormat(format.toCharFormat());
    // The layout goes on drawing with the same painter, so it gets it back as it was.
    painter->save();
    // A box at y 20 has its text drawn from 25.
    painter->translate(rect.x(), rect.y() + kDrop);
    m_textDocument->drawContents(painter, QRectF(0, 0, rect.width(), rect.height()));
    painter->restore();
}
