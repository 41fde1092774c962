#pragma once

#include "kernel/trackers/LuTracker.h"

/// Replaces the cursor by two long lines along the view's own axes.
class CLuBigCrossCursor : public CLuTracker {
public:
    CLuBigCrossCursor() : CLuTracker("CLuBigCrossCursor") {}

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;
};

/// Tells the cursor that a tracker draws its own, except where a sheet shows the arrow outside the active viewport.
void luClaimCursor(const CLuTrackerContext* context, CLuHitTestInfo* hit);
