#pragma once

#include <QLabel>

/// A label that scales its picture to its own size, keeping the picture's shape.
class CLuAutoResizePixmapLabel : public QLabel {
public:
    explicit CLuAutoResizePixmapLabel(QWidget* parent = nullptr) : QLabel(parent) {}

    /// The label will not grow higher than this picture.
    void SetPixmap(const QPixmap& pixmap);
    QPixmap scaledPixmap() const;
    int heightForWidth(int width) const override;

protected:
    const QPixmap& sourcePixmap() const { return m_source; }
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap m_source;
};
