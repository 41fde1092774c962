/*
 * Maps pointer, mouse-wheel and key input to a slider value and paints the ribs at the angle which
 * that value stands for. A drag goes from the mouse handlers through valueFromPosition to dragTo,
 * which adds the difference between two pointer values to the slider's value and lets bounded
 * bring the sum into range. The slider base holds value, range and orientation, while the private
 * object holds the drag state, the options and the pixmaps. The classic painting caches the
 * wheel's body until a resize or palette change sets backgroundDirty; the ribs are drawn anew at
 * each paint.
 */
#include "dimensions/palette/QtThumbWheel.h"

#include "dimensions/palette/QtThumbWheelPrivate.h"
#include "sdk/geometry/OdGeConstants.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QWheelEvent>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace {

/// The shade of a column: dark at the ends of the wheel, full in the middle.
double shadeAt(double position, double length)
{
    // Runs from 0.5 at either end to 1.0 in the middle; a quarter of the way along it is about
    // 0.85.
    return std::min(1.0, std::abs(std::sin(kPi * position / length) * 0.5) + 0.5);
}

/// The palette's window colour with another brightness, kept within what a colour can hold.
class Tint {
public:
    explicit Tint(const QColor& color) { color.getHsv(&m_hue, &m_saturation, &m_value); }

    QColor at(double factor) const
    {
        // A grey has a hue of -1 from getHsv, which fromHsv accepts. The clamp matters for factors
        // above 1: a brightness of 240 at 1.2 would be 288, which fromHsv rejects.
        return QColor::fromHsv(m_hue, m_saturation, std::clamp(static_cast<int>(m_value * factor), 0, 255));
    }

private:
    int m_hue = 0;
    int m_saturation = 0;
    int m_value = 0;
};

/// Draws across the wheel at one place along it, whichever way the wheel lies.
class AcrossPainter {
public:
    AcrossPainter(QPainter& painter, Qt::Orientation orientation) : m_painter(painter), m_orientation(orientation) {}

    void line(int along, int from, int to, const QColor& color)
    {
        m_painter.setPen(color);
        if (m_orientation == Qt::Horizontal)
            m_painter.drawLine(along, from, along, to);
        else
            m_painter.drawLine(from, along, to, along);
    }

private:
    QPainter& m_painter;
    Qt::Orientation m_orientation;
};

/// The first and last pixel of a rectangle along the wheel, and across it.
struct Span {
    int first = 0;
    int last = 0;
};

Span alongWheel(const QRect& rect, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? Span{rect.left(), rect.right()} : Span{rect.top(), rect.bottom()};
}

Span acrossWheel(const QRect& rect, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? Span{rect.top(), rect.bottom()} : Span{rect.left(), rect.right()};
}

} // namespace

// Runs while the wheel is still being constructed, so it may use only the wheel's base class, as
// size() does. The background stays null until the first classic paint.
QtThumbWheelPrivate::QtThumbWheelPrivate(QtThumbWheel* wheel) : canvas(wheel->size()), owner(wheel) {}

int QtThumbWheelPrivate::valueFromPosition(const QPoint& position) const
{
    const Qt::Orientation orientation = owner->orientation();
    const Span span = alongWheel(owner->contentsRect(), orientation);
    const int at = orientation == Qt::Horizontal ? position.x() : position.y();
    const double length = span.last - span.first;
    const double range = owner->maximum() - owner->minimum();
    const bool outside = at < span.first || at > span.last;

    // A free drag past the rims goes on at the wheel's average rate. With 100 pixels, a range of
    // 100 and a ratio of 1, a unit takes 2 pixels, so 10 pixels beyond the right end give minimum
    // + 55. The result may lie outside the range, which bounded puts right.
    if (!limitedDrag && outside) {
        const double pixelsPerUnit = 2 * length * transmissionRatio / range;
        // Beyond the right end the value goes on from where the visible half ends.
        const double value =
            at < span.first ? owner->minimum() - (span.first - at) / pixelsPerUnit
                            : (at - span.last) / pixelsPerUnit + owner->minimum() + range / (2 * transmissionRatio);
        return static_cast<int>(std::floor(value + 0.5));
    }

    // A point on the rim at angle a shows at (1 - cos a) / 2 of the length, and acos undoes that.
    // With 100 pixels, a range of 100 and a ratio of 1, the first 10 pixels cover 37 degrees or 10
    // units, while 10 pixels from the middle cover only 3.
    double degrees = 0;
    if (at > span.last)
        degrees = 180;
    else if (at >= span.first && length > 0)
        degrees = OdGe::toDegrees(std::acos(std::clamp(1 - 2 * (at - span.first) / length, -1.0, 1.0)));
    return owner->minimum() + static_cast<int>(std::trunc(range * (degrees / transmissionRatio) / 360));
}

double QtThumbWheelPrivate::cogPhase() const
{
    const double range = owner->maximum() - owner->minimum();
    // Painting also happens with an empty range, which would otherwise divide by zero here.
    if (range == 0)
        return 0;
    const double step = kPi / cogCount;
    // The ribs look the same after each rib step, so only the remainder matters. With 40 ribs a
    // step is 4.5 degrees; on a range of 99, two units above the minimum turn the wheel 7.27
    // degrees, leaving 2.77.
    return std::fmod((owner->value() - owner->minimum()) * 2 * kPi / range, step);
}

void QtThumbWheelPrivate::generateBackground()
{
    const Qt::Orientation orientation = owner->orientation();
    const QColor window = owner->palette().color(QPalette::Window);
    const Tint tint(window);
    canvas = QPixmap(owner->size());
    background = QPixmap(owner->size());
    background.fill(window);

    QPainter painter(&background);
    AcrossPainter across(painter, orientation);
    const Span cross = acrossWheel(owner->contentsRect(), orientation);
    const int length = orientation == Qt::Horizontal ? owner->width() : owner->height();
    const int t = cross.first;
    const int b = cross.last;
    // The outermost pixels, t and b, keep the window colour here; paintClassic puts its one-pixel
    // panel frame on them.
    for (int i = 0; i < length; ++i) {
        const double f = shadeAt(i, length);
        across.line(i, t + 1, t + 1, tint.at(0));
        across.line(i, t + 2, t + 3, tint.at(f));
        across.line(i, t + 4, t + 4, tint.at(0.5 * f));
        // On a thin wheel the ends would swap, and the line would run back over the edge shading.
        if (t + 5 <= b - 4)
            across.line(i, t + 5, b - 4, tint.at(0.75 * f));
        across.line(i, b - 3, b - 2, tint.at(f));
        across.line(i, b - 1, b - 1, tint.at(0));
    }
}

void QtThumbWheelPrivate::paintClassic(QPainter& widgetPainter)
{
    if (backgroundDirty) {
        generateBackground();
        backgroundDirty = false;
    }
    // Starts from a clean body, so that the ribs of the previous paint are gone and the cached
    // background stays without ribs.
    canvas = background.copy();

    const Qt::Orientation orientation = owner->orientation();
    const QRect contents = owner->contentsRect();
    const Span along = alongWheel(contents, orientation);
    const Span cross = acrossWheel(contents, orientation);
    const Tint tint(owner->palette().color(QPalette::Window));
    const double step = kPi / cogCount;
    const double phase = cogPhase();
    const double width = along.last + 1 - along.first;
    const double half = width / 2;
    // Projects a rib's angle onto the wheel, which crowds the ribs towards the rims. With 4 ribs,
    // a width of 100 and no phase, the edges fall at 0, 14, 50 and 85. As the phase is less than
    // one step, the last edge stays short of the far rim.
    const auto edgeOf = [&](int cog) {
        return along.first + static_cast<int>(std::trunc((1 - std::cos(cog * step + phase)) * half));
    };

    QPainter painter(&canvas);
    AcrossPainter across(painter, orientation);
    const int t = cross.first;
    const int b = cross.last;
    // There is one strip more than ribs, because the rims cut the first and last short.
    // Neighbouring strips share a column, and going upwards lets the next strip's light edge cover
    // the dark one before it.
    for (int i = 0; i <= cogCount; ++i) {
        const int x0 = i == 0 ? along.first : edgeOf(i - 1);
        const int x1 = i == cogCount ? along.last : edgeOf(i);
        for (int x = x0; x <= x1; ++x) {
            const double f = shadeAt(x, width);
            if (x == x0) {
                across.line(x, t + 4, b - 4, tint.at(f));
            } else if (x == x0 + 1) {
                across.line(x, t + 4, t + 5, tint.at(0.5 * f));
                // Overlaps the line before it at t + 5 and wins there, so only t + 4 stays dark.
                across.line(x, t + 5, b - 4, tint.at(1.2 * f));
            } else if (x > x1 - 2) {
                across.line(x, t + 4, b - 5, tint.at(0.5 * f));
                across.line(x, b - 5, b - 4, tint.at(0.75 * f));
            }
        }
    }
    qDrawShadePanel(&painter, contents, owner->palette(), false, 1, nullptr);
    // The drawing on the canvas has to be finished before the canvas is used as a source.
    painter.end();
    widgetPainter.drawPixmap(0, 0, canvas);
}

void QtThumbWheelPrivate::paintImproved(QPainter& painter) const
{
    const int width = owner->width();
    const int height = owner->height();
    // Puts the highlight left of the middle: a width of 130 with 40 ribs gives 64 - 9 = 55. The
    // division relies on setCogCount keeping the count above zero.
    QRadialGradient gradient((width - 1) / 2 - 3 * width / cogCount, (height - 1) / 2, width / 2.0);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(0.4375, Qt::white);
    gradient.setColorAt(1.0, QColor(108, 108, 108));
    painter.setBrush(gradient);
    painter.drawRect(0, 0, width - 1, height - 1);

    painter.setPen(QColor(177, 177, 177));
    painter.drawLine(0, 0, width - 1, 0);
    painter.setPen(Qt::black);
    painter.drawLine(0, 0, 0, height - 1);
    painter.drawLine(0, height - 1, width - 1, height - 1);
    painter.setPen(QColor(214, 214, 214));
    painter.drawLine(width - 1, 0, width - 1, height - 1);

    const Tint tint(owner->palette().color(QPalette::Window));
    const double step = kPi / cogCount;
    const double phase = cogPhase();
    const double inner = width - 2;
    // The pass at -1 draws a fixed line just inside the left frame. The others follow the phase
    // and stay between columns 1 and width - 2, clear of the frame.
    for (int i = -1; i < cogCount; ++i) {
        const int x = i == -1 ? 1 : static_cast<int>(std::trunc((1 - std::cos(i * step + phase)) * (inner / 2))) + 1;
        painter.setPen(tint.at(0.5 * shadeAt(x, inner)));
        painter.drawLine(x, 1, x, height - 2);
    }
}

QtThumbWheel::QtThumbWheel(QWidget* parent) : QAbstractSlider(parent), d(std::make_unique<QtThumbWheelPrivate>(this))
{
    // Qt then does not erase the widget first, so both paint routines have to cover it entirely.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::WheelFocus);
    setOrientation(Qt::Horizontal);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QtThumbWheel::QtThumbWheel(int minimum, int maximum, int pageStep, int value, Qt::Orientation orientation,
                           QWidget* parent)
    : QtThumbWheel(parent)
{
    // The range comes first because the slider clamps a value to the current range; 150 would be
    // cut to the default maximum of 99.
    setRange(minimum, maximum);
    setValue(value);
    setSingleStep(1);
    setPageStep(pageStep);
    setOrientation(orientation);
    if (orientation == Qt::Horizontal)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

// Defined here, where QtThumbWheelPrivate is complete, as the unique_ptr needs that to delete it.
QtThumbWheel::~QtThumbWheel() = default;

void QtThumbWheel::setCogCount(int count)
{
    // The count is a divisor in the painting code, so zero must not get in.
    if (count <= 0)
        return;
    d->cogCount = count;
    update();
}

int QtThumbWheel::cogCount() const
{
    return d->cogCount;
}

void QtThumbWheel::setTransmissionRatio(double ratio)
{
    // Stored unchecked; canTurn stops pointer input before it divides by a zero or infinite ratio.
    // The ribs' angle does not depend on it, so no repaint is needed.
    d->transmissionRatio = ratio;
}

double QtThumbWheel::transmissionRatio() const
{
    return d->transmissionRatio;
}

void QtThumbWheel::setWrapsAround(bool wraps)
{
    d->wrapsAround = wraps;
}

bool QtThumbWheel::wrapsAround() const
{
    return d->wrapsAround;
}

void QtThumbWheel::setLimitedDrag(bool limited)
{
    d->limitedDrag = limited;
}

bool QtThumbWheel::limitedDrag() const
{
    return d->limitedDrag;
}

void QtThumbWheel::setUseImprovedPaintEvent(bool improved)
{
    d->useImprovedPaintEvent = improved;
}

QSize QtThumbWheel::sizeHint() const
{
    return orientation() == Qt::Horizontal ? QSize(130, 20) : QSize(20, 130);
}

bool QtThumbWheel::canTurn() const
{
    return maximum() != minimum() && d->transmissionRatio != 0 && std::isfinite(d->transmissionRatio);
}

int QtThumbWheel::bounded(int value) const
{
    if (!d->wrapsAround)
        return std::clamp(value, minimum(), maximum());
    // The two ends stand for the same place on the wheel.
    const int range = maximum() - minimum();
    // Rounds up to the fewest whole ranges that bring the value back. On 1 to 100 the range is 99,
    // so 0 becomes 99 and 101 becomes 2, while 1 and 100 both stay. An empty range would divide by
    // zero, hence the callers' canTurn check.
    if (value < minimum())
        value += ((minimum() - value + range - 1) / range) * range;
    if (value > maximum())
        value -= ((value - maximum() + range - 1) / range) * range;
    return value;
}

void QtThumbWheel::dragTo(const QPoint& position)
{
    const int at = d->valueFromPosition(position);
    // Only the difference counts, so pressing anywhere does not make the wheel jump: a press at 10
    // dragged to 14 takes 50 to 54.
    setValue(bounded(value() + at - d->pressedValue));
    d->pressedValue = at;
}

bool QtThumbWheel::event(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        d->backgroundDirty = true;
    return QAbstractSlider::event(event);
}

void QtThumbWheel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !canTurn())
        return;
    d->pressed = true;
    d->pressedValue = d->valueFromPosition(event->pos());
}

void QtThumbWheel::mouseMoveEvent(QMouseEvent* event)
{
    // Without tracking, pressedValue stays that of the press, and the release applies the whole
    // drag at once.
    if (d->pressed && hasTracking() && canTurn())
        dragTo(event->pos());
}

void QtThumbWheel::mouseReleaseEvent(QMouseEvent* event)
{
    // Only the end of a drag turns the wheel; another button's release, or one without a press, leaves it.
    if (!d->pressed || event->button() != Qt::LeftButton)
        return;
    // The range or ratio may have changed since the press; the drag ends either way.
    if (canTurn())
        dragTo(event->pos());
    d->pressed = false;
}

void QtThumbWheel::wheelEvent(QWheelEvent* event)
{
    // Accepted even when nothing can turn, so that a parent does not scroll instead.
    event->accept();
    if (!canTurn())
        return;
    const int step = event->modifiers() & Qt::ControlModifier ? singleStep() : pageStep();
    setValue(bounded(event->angleDelta().y() > 0 ? value() + step : value() - step));
}

void QtThumbWheel::keyPressEvent(QKeyEvent* event)
{
    const bool horizontal = orientation() == Qt::Horizontal;
    // Left and up lower the value, in line with valueFromPosition, which grows rightwards and
    // downwards. Arrows across the wheel do nothing but are still accepted; unlisted keys are left
    // to the parent. Steps go through the slider's triggerAction and not through bounded.
    switch (event->key()) {
    case Qt::Key_Home:
        setValue(minimum());
        break;
    case Qt::Key_End:
        setValue(maximum());
        break;
    case Qt::Key_Left:
        if (horizontal)
            triggerAction(SliderSingleStepSub);
        break;
    case Qt::Key_Right:
        if (horizontal)
            triggerAction(SliderSingleStepAdd);
        break;
    case Qt::Key_Up:
        if (!horizontal)
            triggerAction(SliderSingleStepSub);
        break;
    case Qt::Key_Down:
        if (!horizontal)
            triggerAction(SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        triggerAction(SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        triggerAction(SliderPageStepAdd);
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
}

void QtThumbWheel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // paintImproved lays its ribs along x only, so a vertical wheel is painted the classic way
    // whatever the option says.
    if (d->useImprovedPaintEvent && orientation() == Qt::Horizontal)
        d->paintImproved(painter);
    else
        d->paintClassic(painter);
}

void QtThumbWheel::resizeEvent(QResizeEvent* event)
{
    // Both pixmaps are made at the widget's size.
    d->backgroundDirty = true;
    QAbstractSlider::resizeEvent(event);
}
