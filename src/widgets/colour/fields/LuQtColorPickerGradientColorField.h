#pragma once

#include <QFrame>

/// A bar with a marker that the mouse moves. Vertical, it runs from white through a middle colour to black;
/// horizontal, from a start colour to an end colour.
class CLuQtColorPickerGradientColorField : public QFrame {
    Q_OBJECT

public:
    CLuQtColorPickerGradientColorField(bool vertical, QWidget* parent);
    /// Vertical, for forms.
    explicit CLuQtColorPickerGradientColorField(QWidget* parent = nullptr)
        : CLuQtColorPickerGradientColorField(true, parent)
    {}

    void setMode(bool vertical);

public slots:
    // The middle, start and end colours.
    void when_color_changed(QColor color);
    void when_color_changed_S(QColor color);
    void when_color_changed_E(QColor color);
    /// Moves the marker without a signal.
    void when_positiwhen_changed(int percent);

signals:
    /// In pixels along the bar.
    void positiwhen_changed(int position);
    void release_button();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int length() const { return m_vertical ? height() : width(); }
    int along(const QPoint& point) const { return m_vertical ? point.y() : point.x(); }
    void dragTo(int position);

    QColor m_middle = Qt::gray;
    QColor m_start = Qt::black;
    QColor m_end = Qt::white;
    int m_position = 1;
    bool m_vertical = true;
};
