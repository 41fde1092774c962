#include "files/feed/LuBalloonTip.h"

#include "kernel/services/LuSystemServices.h"
#include "kernel/services/LuUpdateOptions.h"

#include <QBitmap>
#include <QDockWidget>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <utility>

namespace {

CLuBalloonTip* s_balloon = nullptr;

constexpr int kArrow = 18;
constexpr int kRadius = 7;
constexpr int kDefaultTimeout = 10000;

int dpiScaled(const QWidget* widget, double length)
{
    const QScreen* screen = widget->screen();
    return int(length * (screen ? screen->logicalDotsPerInch() / 96.0 : 1.0));
}

QPalette blackText(QPalette palette)
{
    palette.setColor(QPalette::WindowText, Qt::black);
    return palette;
}

QPainterPath outline(const QSize& size, bool atTop, bool atLeft, bool showArrow)
{
    const int a = atTop ? kArrow : 0;
    const int b = atTop ? size.height() - 1 : size.height() - 1 - kArrow;
    const int w = size.width();
    const int d = 2 * kRadius;
    QPainterPath path;
    path.moveTo(kRadius, a);
    if (showArrow && atTop && atLeft) {
        path.lineTo(kArrow, a);
        path.lineTo(kArrow, a - kArrow);
        path.lineTo(2 * kArrow, a);
    } else if (showArrow && atTop) {
        path.lineTo(w - 37, a);
        path.lineTo(w - 19, a - kArrow);
        path.lineTo(w - 19, a);
    }
    path.lineTo(w - 8, a);
    path.arcTo(QRect(w - 15, a, d, d), 90, -90);
    path.lineTo(w - 1, b - kRadius);
    path.arcTo(QRect(w - 15, b - d, d, d), 0, -90);
    if (showArrow && !atTop && !atLeft) {
        path.lineTo(w - 19, b);
        path.lineTo(w - 19, b + kArrow);
        path.lineTo(w - 37, b);
    } else if (showArrow && !atTop) {
        path.lineTo(2 * kArrow, b);
        path.lineTo(kArrow, b + kArrow);
        path.lineTo(kArrow, b);
    }
    path.lineTo(kRadius, b);
    path.arcTo(QRect(0, b - d, d, d), -90, -90);
    path.lineTo(0, a + kRadius);
    path.arcTo(QRect(0, a, d, d), 180, -90);
    return path;
}

QPen outlinePen(const QColor& colour)
{
    return QPen(colour, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

CLuBalloonTip* CLuBalloonTip::instance()
{
    return s_balloon;
}

CLuBalloonTip::CLuBalloonTip(QWidget* parent, QSystemTrayIcon::MessageIcon icon, const QString& title,
                             const QString& message, QWidget* extra)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    const bool dark = GetLuSystemServices()->IsDarkTheme();

    auto* titleLabel = new QLabel(this);
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setText(title);
    QFont bold = titleLabel->font();
    bold.setWeight(QFont::Bold);
    titleLabel->setFont(bold);
    titleLabel->setPalette(blackText(titleLabel->palette()));

    auto* close = new QPushButton(this);
    QImage closeImage = style()->standardIcon(QStyle::SP_DockWidgetCloseButton).pixmap(18, 18).toImage();
    if (dark)
        closeImage.invertPixels(QImage::InvertRgb);
    closeImage = closeImage.scaled(dpiScaled(this, closeImage.width()), dpiScaled(this, closeImage.height()),
                                   Qt::KeepAspectRatio, Qt::FastTransformation);
    close->setIcon(QPixmap::fromImage(closeImage));
    close->setIconSize(QSize(18, 18));
    close->setFixedSize(18, 18);
    close->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(close, &QPushButton::clicked, this, &CLuBalloonTip::onCloseClicked);

    auto* messageLabel = new QLabel(this);
    messageLabel->setTextFormat(Qt::RichText);
    messageLabel->setText(message);
    messageLabel->setWordWrap(true);
    messageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    messageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse |
                                          Qt::LinksAccessibleByKeyboard);
    messageLabel->setOpenExternalLinks(true);
    messageLabel->setPalette(blackText(messageLabel->palette()));
    // The labels take the mouse for selecting, but a click on the words is a click on the balloon; every label is
    // watched, so that the one signal of a click comes from the filter, whether the label keeps the release or not.
    titleLabel->installEventFilter(this);
    messageLabel->installEventFilter(this);

    QIcon standard;
    switch (icon) {
    case QSystemTrayIcon::Information:
        standard = style()->standardIcon(QStyle::SP_MessageBoxInformation);
        break;
    case QSystemTrayIcon::Warning:
        standard = style()->standardIcon(QStyle::SP_MessageBoxWarning);
        break;
    case QSystemTrayIcon::Critical:
        standard = style()->standardIcon(QStyle::SP_MessageBoxCritical);
        break;
    default:
        break;
    }

    auto* top = new QHBoxLayout;
    if (!standard.isNull()) {
        auto* iconLabel = new QLabel(this);
        iconLabel->setPixmap(standard.pixmap(15, 15));
        iconLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        iconLabel->setMargin(2);
        iconLabel->installEventFilter(this);
        top->addWidget(iconLabel);
    } else {
        top->addSpacing(19);
    }
    top->addWidget(titleLabel);
    top->addStretch();
    top->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(messageLabel);
    if (extra)
        layout->addWidget(extra);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(1);

    QPalette background = palette();
    background.setColor(QPalette::Window, dark ? QColor(212, 212, 212) : QColor(255, 255, 225));
    setPalette(background);
}

CLuBalloonTip::~CLuBalloonTip()
{
    if (s_balloon == this)
        s_balloon = nullptr;
}

QWidget* CLuBalloonTip::dockFrame() const
{
    return qobject_cast<QDockWidget*>(parentWidget());
}

void CLuBalloonTip::showBalloon(QWidget* anchor, QSystemTrayIcon::MessageIcon icon, const QString& title,
                                const QString& message, const QPoint& pos, int msecs, QWidget* extra, bool showArrow)
{
    hideBalloon();
    QWidget* frame = nullptr;
    if (GetLuUpdateOptions()->IsBalloonToolWindow()) {
        s_balloon = new CLuBalloonTip(anchor, icon, title, message, extra);
        s_balloon->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        frame = s_balloon;
    } else {
        auto* dock = new QDockWidget(anchor);
        s_balloon = new CLuBalloonTip(dock, icon, title, message, extra);
        dock->setWidget(s_balloon);
        dock->setFloating(true);
        dock->setFeatures(QDockWidget::DockWidgetFloatable);
        dock->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        frame = dock;
    }
    // Either frame is a window, placed in the coordinates of the screen.
    const QPoint point = anchor ? anchor->mapToGlobal(pos) : pos;
    s_balloon->balloon(point, msecs < 0 ? kDefaultTimeout : msecs, showArrow, frame);
    frame->show();
}

void CLuBalloonTip::balloon(const QPoint& pos, int msecs, bool showArrow, QWidget* frame)
{
    // The room is that of the anchor, on the screen: `pos` and the frame's geometry are in its coordinates.
    const QWidget* anchor = frame->parentWidget();
    QRect room = anchor ? anchor->rect() : QRect(0, 0, 1 << 16, 1 << 16);
    if (anchor)
        room.moveTopLeft(anchor->mapToGlobal(QPoint(0, 0)));
    const QPoint p = pos - room.topLeft();
    const int W = room.width();
    const int H = room.height();

    const QSize hint = frame->sizeHint();
    m_arrowAtTop = p.y() + hint.height() + kArrow < H;
    m_arrowAtLeft = p.x() + hint.width() - kArrow < W;
    auto* column = static_cast<QBoxLayout*>(layout());
    column->insertSpacing(0, m_arrowAtTop ? kArrow + 3 : 3);
    column->addSpacing(m_arrowAtTop ? 3 : kArrow + 3);
    column->activate();
    frame->updateGeometry();
    const QSize size = frame->sizeHint();

    const QPainterPath path = outline(size, m_arrowAtTop, m_arrowAtLeft, showArrow);
    const int x =
        m_arrowAtLeft ? std::max(p.x() - kArrow, 2) : std::min(p.x() - size.width() + kArrow, W - size.width() - 3);
    const int y = m_arrowAtTop ? p.y() : p.y() - size.height();
    frame->setGeometry(QRect(QPoint(x, y) + room.topLeft(), size));

    QBitmap mask(size);
    mask.clear();
    {
        QPainter painter(&mask);
        painter.setPen(outlinePen(Qt::color1));
        painter.setBrush(Qt::color1);
        painter.drawPath(path);
    }
    frame->setMask(mask);

    m_pixmap = QPixmap(size);
    m_pixmap.fill(Qt::transparent);
    {
        QPainter painter(&m_pixmap);
        painter.setPen(outlinePen(Qt::black));
        painter.setBrush(palette().color(QPalette::Window));
        painter.drawPath(path);
    }
    if (msecs > 0)
        m_timerId = startTimer(msecs, Qt::CoarseTimer);
}

void CLuBalloonTip::hideBalloon()
{
    CLuBalloonTip* balloon = s_balloon;
    if (!balloon)
        return;
    s_balloon = nullptr;
    // Later, with its dock: a click on the balloon may be what shows the next one, and the balloon is still in its
    // own handler then.
    if (QWidget* dock = balloon->dockFrame()) {
        dock->hide();
        dock->deleteLater();
        return;
    }
    balloon->hide();
    if (QWidget* parent = balloon->parentWidget())
        parent->update();
    balloon->deleteLater();
}

void CLuBalloonTip::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId) {
        QWidget::timerEvent(event);
        return;
    }
    killTimer(m_timerId);
    m_timerId = -1;
    if (!testAttribute(Qt::WA_UnderMouse))
        onCloseClicked();
}

bool CLuBalloonTip::eventFilter(QObject* watched, QEvent* event)
{
    const auto* label = qobject_cast<QLabel*>(watched);
    if (label && event->type() == QEvent::MouseButtonPress)
        m_releaseOnLabel = false;
    if (label && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        m_releaseOnLabel = true;
        if (!label->hasSelectedText())
            emit clicked(false);
    }
    return QWidget::eventFilter(watched, event);
}

void CLuBalloonTip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_releaseOnLabel = false;
        event->accept();
    } else {
        QWidget::mousePressEvent(event);
    }
}

void CLuBalloonTip::mouseReleaseEvent(QMouseEvent* event)
{
    // A release on a label that the label passed on was told of by the filter already.
    if (event->button() == Qt::LeftButton) {
        if (!std::exchange(m_releaseOnLabel, false))
            emit clicked(false);
    } else {
        QWidget::mouseReleaseEvent(event);
    }
}

void CLuBalloonTip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_pixmap);
}

void CLuBalloonTip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}

void CLuBalloonTip::onCloseClicked()
{
    if (m_timerId >= 0) {
        killTimer(m_timerId);
        m_timerId = -1;
    }
    if (s_balloon == this)
        s_balloon = nullptr;
    // Later, as the close button is still telling of its click.
    if (QWidget* dock = dockFrame()) {
        dock->hide();
        dock->deleteLater();
        return;
    }
    close();
}
