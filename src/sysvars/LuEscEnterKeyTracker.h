#pragma once

#include "kernel/trackers/LuTracker.h"

/// Ends a wait between two pages: Escape cancels it, and Enter or Space answers it. It uses up every event.
class CLuEscEnterKeyTracker : public CLuTracker {
public:
    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
};
