#pragma once

#include <QAbstractSlider>

#include <memory>

class QtThumbWheelPrivate;

/// A slider drawn as a ribbed wheel seen edge on. Dragging the ribs turns it by the angle that the pointer covers on
/// the visible half of the cylinder, so that a pointer near the rims turns it faster; the mouse wheel and the arrow
/// keys step it. The transmission ratio divides how far one turn moves the value, and with wrap-around a value that
/// leaves one end of the range comes back at the other.
///
/// An empty range or a ratio of zero leaves nothing to turn: pointer and mouse-wheel input is then ignored.
class QtThumbWheel : public QAbstractSlider {
    Q_OBJECT
    Q_PROPERTY(int cogCount READ cogCount WRITE setCogCount)
    Q_PROPERTY(double transmissionRatio READ transmissionRatio WRITE setTransmissionRatio)
    Q_PROPERTY(bool wrapsAround READ wrapsAround WRITE setWrapsAround)
    Q_PROPERTY(bool limitedDrag READ limitedDrag WRITE setLimitedDrag)

public:
    explicit QtThumbWheel(QWidget* parent = nullptr);
    QtThumbWheel(int minimum, int maximum, int pageStep, int value, Qt::Orientation orientation,
                 QWidget* parent = nullptr);
    ~QtThumbWheel() override;

    /// The ribs on the half of the wheel that shows; a count below 1 is ignored.
    void setCogCount(int count);
    int cogCount() const;
    virtual void setTransmissionRatio(double ratio);
    double transmissionRatio() const;
    void setWrapsAround(bool wraps);
    bool wrapsAround() const;
    /// A pointer dragged beyond the widget counts as being at its edge.
    void setLimitedDrag(bool limited);
    bool limitedDrag() const;
    /// Draws a horizontal wheel with a shaded gradient in place of the classic relief.
    void setUseImprovedPaintEvent(bool improved);

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class QtThumbWheelPrivate;

    /// Turns the wheel by the change of the pointer's value since the last event.
    void dragTo(const QPoint& position);
    /// Brought back into the range, across the ends when the wheel wraps around.
    int bounded(int value) const;
    bool canTurn() const;

    std::unique_ptr<QtThumbWheelPrivate> d;
};
