#pragma once

#include "sdk/geometry/OdGePoint2d.h"
#include "sdk/geometry/OdGeVector2d.h"

#include <QObject>

class CLuOrbitTracker;

/// Keeps the view of a continuous orbit turning after the release: every 100 ms by the same step, twice the last one
/// of the drag, until it is stopped. It belongs to its tracker.
class CLuContinuousOrbitWorker : public QObject {
    Q_OBJECT

public:
    static constexpr int kTickMilliseconds = 100;

    explicit CLuContinuousOrbitWorker(CLuOrbitTracker* tracker) : m_pTracker(tracker) {}

    void start(const OdGePoint2d& point, const OdGeVector2d& step, int subMode);
    void stop() { m_bActive = false; }
    bool IsActive() const { return m_bActive; }

public slots:
    void onTimer();

private:
    CLuOrbitTracker* m_pTracker;
    OdGePoint2d m_ptPoint;
    OdGeVector2d m_vStep;
    bool m_bActive = false;
    int m_nSubMode = 0;
};
