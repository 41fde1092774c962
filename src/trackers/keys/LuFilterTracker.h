#pragma once

#include "kernel/trackers/LuTracker.h"

/// Switches input aids for as long as a request waits.
class CLuFilterTracker : public CLuTracker {
public:
    /// The aids in the mask, of CLuInputPointManager::Aid, are held on or off, and all others the other way.
    CLuFilterTracker(bool on, int mask) : CLuTracker("CLuFilterTracker"), m_nMask(mask), m_bOn(on) {}

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;

private:
    int m_nMask;
    bool m_bOn;
};
