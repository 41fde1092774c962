#include "properties/LuPaletteReturnCatcher.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

bool isReturn(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

} // namespace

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
    case QEvent::ShortcutOverride:
        // Asked before each key; a key that a shortcut of the window then takes never comes as a key press.
        if (!isReturn(*static_cast<const QKeyEvent*>(event)))
            disarm();
        break;
    case QEvent::KeyPress: {
        // The window gets the key first and hands it to the widget with the keyboard, which decides.
        if (!watched->isWidgetType())
            break;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool ends = isReturn(*key);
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
