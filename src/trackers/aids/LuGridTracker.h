#pragma once

#include "kernel/trackers/LuTracker.h"

class CLuView;

/// Draws the grid of each view as dots, or says in the status bar that they would be too close to read.
class CLuGridTracker : public CLuTracker {
public:
    CLuGridTracker() : CLuTracker("CLuGridTracker") {}

    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override { DrawGrid(context, hit); }
    void DrawGrid(CLuTrackerContext* context, const CLuHitTestInfo* hit) const;
    static bool IsGridTooDense(const CLuView* view);
};
