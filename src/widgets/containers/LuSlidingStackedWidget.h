#pragma once

#include <QEasingCurve>
#include <QPointer>
#include <QStackedWidget>

/// A stack whose pages slide in and out. A request made during a slide is dropped, and the current page changes when
/// the slide ends.
class CLuSlidingStackedWidget : public QStackedWidget {
    Q_OBJECT

public:
    /// The way in which the pages move. The automatic one follows from their order.
    enum Direction { kRight = 0, kLeft = 1, kDown = 2, kUp = 3, kAutomatic = 4 };

    explicit CLuSlidingStackedWidget(QWidget* parent = nullptr);

    void setVerticalMode(bool vertical) { m_vertical = vertical; }
    void setDuration(int milliseconds) { m_duration = milliseconds; }
    void setAnimationType(QEasingCurve::Type type) { m_easing = type; }
    /// Whether the first page follows the last.
    void setWrap(bool wrap) { m_wrap = wrap; }

    /// These return the index of the neighbouring page, counted round; -1 without pages.
    int slideToNext() { return slideBy(1); }
    int slideToPrev() { return slideBy(-1); }
    /// An index beyond either end is counted round, and decides the direction.
    void slideToIndex(int index, Direction direction = kAutomatic);
    void slideToWidget(QWidget* page, Direction direction = kAutomatic);

signals:
    void animationFinished();

protected slots:
    void on_AnimationDone();

private:
    int slideBy(int pages);
    int countedRound(int index) const { return (index % count() + count()) % count(); }
    Direction directionOf(bool forward) const;

    int m_duration = 250;
    QEasingCurve::Type m_easing = QEasingCurve::InOutSine;
    bool m_vertical = false;
    bool m_wrap = true;
    bool m_sliding = false;
    QPointer<QWidget> m_leaving;
    QPointer<QWidget> m_arriving;
    QPoint m_leavingHome;
};
