#pragma once

#include "trackers/requests/LuUserIOTracker.h"

/// Adds a rubber band from the waiting request's base point, whichever that is when it draws, to the input point.
class CLuUserIOLineTracker : public CLuUserIOTracker {
public:
    CLuUserIOLineTracker(CLuEdInputTracker* userTracker, const OdGePoint3d* /*basePoint*/, bool dashed, bool noLine)
        : CLuUserIOTracker(userTracker), m_dashed(dashed), m_noLine(noLine)
    {}

    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

private:
    bool m_dashed;
    bool m_noLine;
};
