#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>

/// One key press sent straight to a widget, or to an object that watches one, with no release after it, as a widget
/// that hands a key on sends it (QTest's clicks release the key too). Returns whether the press was accepted, by the
/// receiver or by a parent it went on to.
inline bool pressKey(QObject& receiver, int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {})
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&receiver, &event);
    return event.isAccepted();
}
