#pragma once

#include "kernel/trackers/LuTracker.h"

/// Notes whether Enter, Return or Space was pressed while it was installed.
class CLuEnterTracker : public CLuTracker {
public:
    CLuEnterTracker() : CLuTracker("CLuEnterTracker") {}

    bool WasEnterPressed() const { return m_bEnterPressed; }

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;

private:
    bool m_bEnterPressed = false;
};
