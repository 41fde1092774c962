#pragma once

#include "kernel/trackers/LuTracker.h"

/// Sends the cursor's coordinates to the status bar as COORDS asks: 0 only while the left button is down, 1 always in
/// the user's coordinates, 2 also as distance and angle from the base point of a waiting request.
class CLuStatusBarTracker : public CLuTracker {
public:
    enum DisplayMode : int { kWhilePressed = 0, kAlways = 1, kPolarFromBase = 2 };

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    /// A regeneration gives way to answers that were typed ahead.
    bool CheckRegenAbort(const CLuInputPointManager* points) const override;
};
