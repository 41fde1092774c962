#pragma once

#include "kernel/trackers/LuTracker.h"

class CLuDocument;

/// Draws the grips of the document's grip set that are not warm, in their own colours, above the warm ones. It changes
/// with every hover and click, so that the many warm grips need not be drawn again.
class CLuDynamicGripPointTracker : public CLuTracker {
public:
    CLuDynamicGripPointTracker() : CLuTracker("CLuDynamicGripPointTracker") {}
    ~CLuDynamicGripPointTracker() override;

    void DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

private:
    /// Of the last drawing, whose grip set asks this tracker to draw anew.
    mutable const CLuDocument* m_document = nullptr;
};
