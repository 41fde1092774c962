/*
 * Draws a turning arc over its parent. A timer started with the widget moves the angle on and asks
 * for a repaint, while a filter on the parent passes on its size, which a child without a layout
 * does not follow.
 */
#include "kernel/ui/LuSpinnerWidget.h"

#include <QEvent>
#include <QPainter>

namespace LuProgressorUtils {
namespace {

constexpr int kFrameMilliseconds = 40;
constexpr int kDegreesPerFrame = 15;
constexpr int kSweepDegrees = 270;
constexpr int kQtUnitsPerDegree = 16;
constexpr int kDiameter = 28;
constexpr int kStroke = 3;

} // namespace

SpinnerWidget::SpinnerWidget(QWidget* parent) : QWidget(parent)
{
    // The parent must not be null: its size is read and it gets the filter.
    resize(parent->size());
    parent->installEventFilter(this);
    startTimer(kFrameMilliseconds);
}

bool SpinnerWidget::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        resize(parentWidget()->size());
    return false;
}

void SpinnerWidget::timerEvent(QTimerEvent*)
{
    // Qt counts angles counter-clockwise, so going down turns the arc clockwise; 24 steps of 15
    // degrees make a turn in about a second.
    m_degrees = (m_degrees - kDegreesPerFrame) % 360;
    update();
}

void SpinnerWidget::paintEvent(QPaintEvent*)
{
    QRect circle(0, 0, kDiameter, kDiameter);
    circle.moveCenter(rect().center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().highlight(), kStroke, Qt::SolidLine, Qt::RoundCap));
    // drawArc takes sixteenths of a degree: the sweep of 270 is passed as 4320.
    painter.drawArc(circle, m_degrees * kQtUnitsPerDegree, kSweepDegrees * kQtUnitsPerDegree);
}

} // namespace LuProgressorUtils
