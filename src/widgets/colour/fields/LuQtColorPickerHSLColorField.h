#pragma once

#include <QFrame>

/// All hues from left to right, fading to grey towards the bottom, with a marker that the mouse moves.
class CLuQtColorPickerHSLColorField : public QFrame {
    Q_OBJECT

public:
    explicit CLuQtColorPickerHSLColorField(QWidget* parent = nullptr) : QFrame(parent) {}

    /// Moves the marker without a signal. A negative coordinate stays as it is.
    void when_positiwhen_changed(int x, int y);

    // Between pixels and hue in degrees and saturation in percent.

    void markHueAndSaturation(double hue, double saturation);
    int hueAt(int x) const { return x * 360 / width(); }
    int saturationAt(int y) const { return 100 - y * 100 / height(); }

signals:
    void positiwhen_changed(int x, int y);
    void release_button();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void dragTo(const QPoint& point);

    QPoint m_marker;
};
