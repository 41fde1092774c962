#pragma once

#include "kernel/trackers/LuTracker.h"

#include <memory>

class OdVariableOverride;

/// While a command or a request runs, holding Shift turns ortho the other way, and letting go turns it back.
class CLuOrthoTracker : public CLuTracker {
public:
    CLuOrthoTracker();
    ~CLuOrthoTracker() override;

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;

private:
    /// Shift has turned ortho, and its release is awaited.
    bool m_bActive = false;
    bool m_bSavedOrtho = false;
    bool m_bLastShift = false;
    /// Polar tracking was on before ortho turned it off.
    bool m_bSnapFlagSaved = false;
    /// The turned ortho while Shift is held. The drawing keeps the user's own setting, which its file holds, and
    /// shows it again once the override goes.
    std::unique_ptr<OdVariableOverride> m_turned;
};
