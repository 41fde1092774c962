#pragma once

#include "kernel/trackers/LuTracker.h"

/// While a command or a request runs, holding Shift turns ortho the other way, and letting go turns it back.
class CLuOrthoTracker : public CLuTracker {
public:
    CLuOrthoTracker() : CLuTracker("CLuOrthoTracker") {}

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;

private:
    /// Shift has turned ortho, and its release is awaited.
    bool m_bActive = false;
    bool m_bSavedOrtho = false;
    bool m_bLastShift = false;
    /// Polar tracking was on before ortho turned it off.
    bool m_bSnapFlagSaved = false;
};
