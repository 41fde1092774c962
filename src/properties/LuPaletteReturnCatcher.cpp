#include "properties/LuPaletteReturnCatcher.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

void CLuPaletteReturnCatcher::arm(QWidget& home)
{
    if (!isArmed())
        qApp->installEventFilter(this);
    m_home = &home;
}

void CLuPaletteReturnCatcher::disarm()
{
    m_home.clear();
    qApp->removeEventFilter(this);
}

bool CLuPaletteReturnCatcher::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        disarm();
        break;
    case QEvent::KeyPress: {
        // The window gets the key first and hands it to the widget with the keyboard, which decides.
        if (!watched->isWidgetType())
            break;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool ends = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool atHome = watched == m_home.data();
        disarm();
        if (ends && atHome) {
            event->accept();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
