/*
 * Filters the events of the whole application and latches the first left press.
 */
#include "widgets/buttons/LuMacOSNativeMousePressWatcher.h"

#include <QCoreApplication>
#include <QMouseEvent>

CLuMacOSNativeMousePressWatcher::CLuMacOSNativeMousePressWatcher()
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool CLuMacOSNativeMousePressWatcher::eventFilter(QObject*, QEvent* event)
{
    // Qt sends a double-click event in place of the second press.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        m_pressed |= static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    return false;
}
