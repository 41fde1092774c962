#pragma once

#include <QPixmap>

class QPainter;
class QtThumbWheel;

/// The state of a thumb wheel beyond that of its slider, and the mapping and drawing that depend on it.
class QtThumbWheelPrivate {
public:
    explicit QtThumbWheelPrivate(QtThumbWheel* owner);

    /// The value that the pointer's place along the wheel stands for.
    int valueFromPosition(const QPoint& position) const;
    /// The shading of the wheel's body, in the palette's window colour, at the widget's size.
    void generateBackground();

    void paintClassic(QPainter& widgetPainter);
    void paintImproved(QPainter& painter) const;

    int cogCount = 17;
    bool wrapsAround = false;
    bool limitedDrag = true;
    double transmissionRatio = 1.0;
    int pressedValue = -1;
    bool pressed = false;
    bool useImprovedPaintEvent = false;
    QPixmap canvas;
    QPixmap background;
    bool backgroundDirty = true;
    QtThumbWheel* owner;

private:
    /// The angle of the first rib edge beyond a whole number of ribs, by the value.
    double cogPhase() const;
};
