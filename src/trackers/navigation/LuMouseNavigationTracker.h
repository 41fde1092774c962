#pragma once

#include "kernel/trackers/LuTracker.h"

#include <memory>

class CLuStatePan;

/// The wheel zooms about the cursor, a middle-button drag pans and a middle-button double click shows the whole
/// drawing: at any time, also while a command waits. Trackers that drag the view themselves, and claim the cursor
/// for it, keep the middle button.
class CLuMouseNavigationTracker : public CLuTracker {
public:
    /// The magnification of one notch of the wheel.
    static constexpr double kZoomPerNotch = 1.25;

    CLuMouseNavigationTracker();
    ~CLuMouseNavigationTracker() override;

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;

private:
    std::unique_ptr<CLuStatePan> m_pPan;
};
