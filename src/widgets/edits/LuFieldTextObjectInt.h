#pragma once

#include <QObject>
#include <QTextObjectInterface>

/// Draws a field inside a rich-text document as one inline object: its value, "----" while it has none, on grey.
///
/// The object is one replacement character whose format has the object type `kObjectType` and the field, as an
/// `OdDbFieldPtr`, in the property `kFieldProperty`. A document layout owns no handler: whoever registers one keeps it
/// alive as long as the document.
class CLuFieldTextObjectInt : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    static constexpr int kObjectType = QTextFormat::UserObject + 10000;
    static constexpr int kFieldProperty = QTextFormat::UserProperty + 10000;

    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

    /// What the object of the format shows.
    static QString shownText(const QTextFormat& format);
};
