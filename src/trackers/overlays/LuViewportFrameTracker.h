#pragma once

#include "kernel/trackers/LuTracker.h"

/// Frames the view in which points are picked: a floating viewport of a layout in its own colour, or a view of the
/// model among others in the tracker colour.
class CLuViewportFrameTracker : public CLuTracker {
public:
    CLuViewportFrameTracker() : CLuTracker("CLuViewportFrameTracker") {}

    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;
    void DrawViewportFrame(CLuTrackerContext* context) const;
};
