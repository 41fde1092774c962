/*
 * Measures and paints a field as inline text for the document's layout; both steps take their
 * string from shownText, so the space reserved and the text drawn agree.
 */
#include "widgets/edits/LuFieldTextObjectInt.h"

#include "sdk/database/fields/OdDbField.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>

QString CLuFieldTextObjectInt::shownText(const QTextFormat& format)
{
    // A format without the property yields a null pointer, which ends in the dashes like an empty
    // value.
    const OdDbFieldPtr field = format.property(kFieldProperty).value<OdDbFieldPtr>();
    const QString text = field ? QString(field->getFieldCode(OdDbField::kEvaluatedText)) : QString();
    return text.isEmpty() ? QStringLiteral("----") : text;
}

QSizeF CLuFieldTextObjectInt::intrinsicSize(QTextDocument* document, int, const QTextFormat& format)
{
    return QFontMetricsF(document->defaultFont()).size(Qt::TextSingleLine, shownText(format));
}

void CLuFieldTextObjectInt::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                                       const QTextFormat& format)
{
    // The background brush is painted behind text only in opaque mode; without it the grey would
    // not appear.
    painter->setBackgroundMode(Qt::OpaqueMode);
    painter->setBackground(QBrush(Qt::gray));
    painter->drawText(rect, shownText(format), QTextOption());
}
