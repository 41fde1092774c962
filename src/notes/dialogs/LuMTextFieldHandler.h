#pragma once

#include <QObject>
#include <QTextObjectInterface>

class QTextDocument;

/// Shows one field of a note dialog's document: its value, in the format of its place, on a grey ground.
/// The text edit owns it; it is registered with the document's layout under the field object's type.
class CLuMTextFieldHandler : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit CLuMTextFieldHandler(QObject* parent);

    void setContents(const QString& text, const QTextCharFormat& format);
    void setFieldFormat();
    /// Shows the same text in another format.
    void setFieldFormat(const QTextCharFormat& format);
    QString text() const;

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

private:
    QTextDocument* m_textDocument;
};
