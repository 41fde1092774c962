#pragma once

#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>

/// A speech bubble with a title, a message, an optional standard icon and a close button, whose arrow points at a
/// place of a widget. At most one is shown at a time: showing one removes the one before. It closes by itself after a
/// time-out unless the mouse is over it, and reports a left click.
class CLuBalloonTip : public QWidget {
    Q_OBJECT

public:
    /// Replaces any balloon by one pointing at `pos` of `anchor`. A negative `msecs` stands for 10 s, 0 for no
    /// time-out.
    static void showBalloon(QWidget* anchor, QSystemTrayIcon::MessageIcon icon, const QString& title,
                            const QString& message, const QPoint& pos, int msecs, QWidget* extra = nullptr,
                            bool showArrow = true);
    static void hideBalloon();
    /// The balloon shown, or null.
    static CLuBalloonTip* instance();

    CLuBalloonTip(QWidget* parent, QSystemTrayIcon::MessageIcon icon, const QString& title, const QString& message,
                  QWidget* extra);
    ~CLuBalloonTip() override;

    /// Shapes the balloon and places `frame` so that the arrow's tip lands on `pos`, given in the frame's parent.
    void balloon(const QPoint& pos, int msecs, bool showArrow, QWidget* frame);

    /// Whether the arrow is at the top, and at the left, after `balloon`.
    bool arrowAtTop() const { return m_arrowAtTop; }
    bool arrowAtLeft() const { return m_arrowAtLeft; }

signals:
    void clicked(bool checked = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void onCloseClicked();

private:
    /// The dock frame around the balloon, when it has one.
    QWidget* dockFrame() const;

    QPixmap m_pixmap;
    int m_timerId = -1;
    bool m_arrowAtTop = true;
    bool m_arrowAtLeft = true;
    /// Whether the filter saw the last release, on a label; the label may pass it on to the balloon.
    bool m_releaseOnLabel = false;
};
