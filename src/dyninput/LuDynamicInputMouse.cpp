#include "dyninput/LuDynamicInputMouse.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace LuDynamicInputMouse {

bool isMouseEvent(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

bool passToView(const QMouseEvent& event, QWidget* view)
{
    if (!view)
        return false;
    // By the screen: the widget may have moved out of the way since the event was made.
    const QPointF inView = event.screenPos() - QPointF(view->mapToGlobal(QPoint()));
    QMouseEvent copy(event.type(), inView, event.windowPos(), event.screenPos(), event.button(), event.buttons(),
                     event.modifiers(), event.source());
    copy.setTimestamp(event.timestamp());
    QCoreApplication::sendEvent(view, &copy);
    return true;
}

bool Router::startsPress(const QMouseEvent& event)
{
    return event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick;
}

bool Router::belongsToView(const QMouseEvent& event) const
{
    // A move with no button held follows the cursor, whoever took the last press.
    if (event.type() == QEvent::MouseMove && event.buttons() == Qt::NoButton)
        return true;
    return !m_pressKept;
}

} // namespace LuDynamicInputMouse
