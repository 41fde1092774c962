/*
 * Animates the change from one page of the stack to another by moving both pages by the same
 * distance. The calls by step and by index end in slideToWidget, which starts the animation; the
 * current index changes only in on_AnimationDone. Until then m_sliding turns away further
 * requests.
 */
#include "widgets/containers/LuSlidingStackedWidget.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

CLuSlidingStackedWidget::CLuSlidingStackedWidget(QWidget* parent) : QStackedWidget(parent)
{
    if (!parent)
        qDebug("ATTENTION: untested mainwindow case !");
}

int CLuSlidingStackedWidget::slideBy(int pages)
{
    if (count() == 0)
        return -1;
    const int target = currentIndex() + pages;
    if (m_wrap || widget(target))
        slideToIndex(target);
    return countedRound(target);
}

void CLuSlidingStackedWidget::slideToIndex(int index, Direction direction)
{
    // An index outside the pages takes its direction from its sign: with 3 pages, index 3 moves
    // forward and -1 backward, where comparing page positions could give the opposite.
    if (count() > 0)
        slideToWidget(widget(countedRound(index)), widget(index) ? direction : directionOf(index > 0));
}

void CLuSlidingStackedWidget::slideToWidget(QWidget* page, Direction direction)
{
    if (m_sliding || indexOf(page) < 0 || page == currentWidget())
        return;
    if (direction == kAutomatic)
        direction = directionOf(indexOf(page) > currentIndex());

    const QSize size = frameRect().size();
    // Indexed by the direction, so the order must match the enum, and kAutomatic must be resolved
    // before.
    const QPoint travels[] = {{size.width(), 0}, {-size.width(), 0}, {0, size.height()}, {0, -size.height()}};
    const QPoint travel = travels[direction];

    m_sliding = true;
    m_leaving = currentWidget();
    m_leavingHome = m_leaving->pos();
    m_arriving = page;
    // The new page starts one travel before its place: at a width of 400 and a travel of -400 it
    // moves from x = 400 to 0.
    page->setGeometry({-travel, size});
    page->show();
    page->raise();

    auto* slide = new QParallelAnimationGroup(this);
    for (QWidget* moving : {m_leaving.data(), page}) {
        auto* movement = new QPropertyAnimation(moving, "pos");
        movement->setDuration(m_duration);
        movement->setEasingCurve(m_easing);
        movement->setStartValue(moving->pos());
        movement->setEndValue(moving->pos() + travel);
        slide->addAnimation(movement);
    }
    connect(slide, &QAbstractAnimation::finished, this, &CLuSlidingStackedWidget::on_AnimationDone);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void CLuSlidingStackedWidget::on_AnimationDone()
{
    // Either page may have been taken away meanwhile.
    setCurrentIndex(indexOf(m_arriving));
    if (m_leaving) {
        m_leaving->setVisible(m_leaving == currentWidget());
        m_leaving->move(m_leavingHome);
    }
    // Cleared before the signal, so that a slot can start the next slide.
    m_sliding = false;
    emit animationFinished();
}

CLuSlidingStackedWidget::Direction CLuSlidingStackedWidget::directionOf(bool forward) const
{
    if (m_vertical)
        return forward ? kDown : kUp;
    return forward ? kLeft : kRight;
}
