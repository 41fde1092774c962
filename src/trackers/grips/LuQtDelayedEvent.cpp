/*
 * Wraps a single-shot timer that each Start sets back to its full interval, so that only a pause
 * as long as the interval posts the event. Type and document are read when the timer fires, so
 * changes made during the wait still apply.
 */
#include "trackers/grips/LuQtDelayedEvent.h"

#include "core/host/LuCustomEvent.h"
#include "kernel/services/LuSystemServices.h"

#include <QCoreApplication>
#include <QTimer>

CLuQtDelayedEvent::CLuQtDelayedEvent() : m_timer(new QTimer)
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &CLuQtDelayedEvent::PostEvent);
}

CLuQtDelayedEvent::~CLuQtDelayedEvent()
{
    delete m_timer;
}

void CLuQtDelayedEvent::SetInterval(unsigned milliseconds)
{
    m_timer->setInterval(static_cast<int>(milliseconds));
}

unsigned CLuQtDelayedEvent::GetInterval() const
{
    return static_cast<unsigned>(m_timer->interval());
}

void CLuQtDelayedEvent::Start()
{
    m_timer->stop();
    m_timer->start();
}

void CLuQtDelayedEvent::Stop()
{
    m_timer->stop();
}

bool CLuQtDelayedEvent::IsStarted() const
{
    return m_timer->isActive();
}

void CLuQtDelayedEvent::PostEvent()
{
    // The event queue takes ownership of the event, hence the plain new; without a main window
    // nothing is posted.
    if (QWidget* receiver = GetLuSystemServices()->GetMainWindow())
        QCoreApplication::postEvent(receiver, new CLuCustomEvent(m_type, m_document));
}
