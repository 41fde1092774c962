/*
 * Closes itself when the cursor strays and reports left presses outside it. While shown, it
 * filters the events of the whole application to track the left button; a press can thus be
 * reported by mousePressEvent or, if the menu is hidden while the button is down, by hideEvent.
 * showEvent and hideEvent install and remove the filter in pairs.
 */
#include "trackers/grips/LuMultiGripPointMenu.h"

#include <QApplication>
#include <QMouseEvent>

CLuMultiGripPointMenu::CLuMultiGripPointMenu(const QPoint& anchor, QWidget* parent) : CLuMenu(parent), m_anchor(anchor)
{}

CLuMultiGripPointMenu::~CLuMultiGripPointMenu()
{
    // A menu destroyed while shown no longer reaches this class's hideEvent, so the filter is
    // removed here.
    if (m_watching)
        qApp->removeEventFilter(this);
}

void CLuMultiGripPointMenu::mouseMoveEvent(QMouseEvent* event)
{
    // The smallest rectangle around menu and anchor: a 100 by 80 menu at (210, 110) with the
    // anchor (190, 90) allows x from 190 to 309 and y from 90 to 189.
    const QRect corridor = geometry() | QRect(m_anchor, QSize(1, 1));
    const QPoint cursor(qRound(event->screenPos().x()), qRound(event->screenPos().y()));
    if (!corridor.contains(cursor)) {
        hide();
        return;
    }
    QMenu::mouseMoveEvent(event);
}

void CLuMultiGripPointMenu::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    if (!testAttribute(Qt::WA_UnderMouse))
        emit menuClosedByMouseLeftDown();
    CLuMenu::mousePressEvent(event);
}

void CLuMultiGripPointMenu::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QMenu::mouseReleaseEvent(event);
}

void CLuMultiGripPointMenu::showEvent(QShowEvent* event)
{
    // A press from before the menu was shown must not count as one that closes it.
    m_leftPressed = false;
    if (!m_watching) {
        qApp->installEventFilter(this);
        m_watching = true;
    }
    QWidget::showEvent(event);
}

void CLuMultiGripPointMenu::hideEvent(QHideEvent* event)
{
    if (m_leftPressed && !testAttribute(Qt::WA_UnderMouse))
        emit menuClosedByMouseLeftDown();
    if (m_watching) {
        qApp->removeEventFilter(this);
        m_watching = false;
    }
    QMenu::hideEvent(event);
}

bool CLuMultiGripPointMenu::eventFilter(QObject* watched, QEvent* event)
{
    // Whether the left button is down now: a click that is over does not close the menu later.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_leftPressed = event->type() == QEvent::MouseButtonPress;
    }
    return CLuMenu::eventFilter(watched, event);
}
