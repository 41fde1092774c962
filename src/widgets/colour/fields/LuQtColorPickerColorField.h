/*
 * Holds its own copy of the colour, invalid until the slot first runs, and paints from that alone.
 */
#pragma once

#include <QFrame>

/// A swatch of one colour.
class CLuQtColorPickerColorField : public QFrame {
    Q_OBJECT

public:
    explicit CLuQtColorPickerColorField(QWidget* parent = nullptr) : QFrame(parent) {}

public slots:
    void when_color_changed(QColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};
