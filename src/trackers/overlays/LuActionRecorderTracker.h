#pragma once

#include "kernel/trackers/LuTracker.h"

/// A red dot beside the cursor while the document's action recorder records, or always when the preferences ask for
/// the indicator.
class CLuActionRecorderTracker : public CLuTracker {
public:
    CLuActionRecorderTracker() : CLuTracker("CLuActionRecorderTracker") {}

    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

    /// The preference that shows the dot also while nothing is recorded.
    static int GetActionRecorderIndicator();
};
