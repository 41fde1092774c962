/*
 * Holds the receiver weakly, so the getter returns null once that QObject is destroyed.
 */
#include "kernel/services/LuApplicationEvents.h"

#include <QPointer>

namespace {

QPointer<QObject> eventReceiver;

} // namespace

QObject* GetBIMEventHandlerInterface()
{
    return eventReceiver;
}

void SetBIMEventHandlerInterface(QObject* receiver)
{
    eventReceiver = receiver;
}
