/*
 * Repeats a fixed orbit step through single-shot timers, each armed after the view change before
 * it. Stopping only clears a flag: the tick still pending finds it cleared and ends the chain.
 */
#include "trackers/navigation/LuContinuousOrbitWorker.h"

#include "trackers/navigation/LuOrbitTracker.h"

#include <QTimer>

void CLuContinuousOrbitWorker::start(const OdGePoint2d& point, const OdGeVector2d& step, int subMode)
{
    m_ptPoint = point;
    m_vStep = step * 2.0;
    m_nSubMode = subMode;
    m_bActive = true;
    QTimer::singleShot(kTickMilliseconds, this, &CLuContinuousOrbitWorker::onTimer);
}

void CLuContinuousOrbitWorker::onTimer()
{
    if (!m_bActive)
        return;
    m_pTracker->ApplyViewChanges(m_ptPoint, m_ptPoint + m_vStep, m_nSubMode);
    QTimer::singleShot(kTickMilliseconds, this, &CLuContinuousOrbitWorker::onTimer);
}
