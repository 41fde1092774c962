#pragma once

#include "kernel/trackers/LuTracker.h"

#include <vector>

/// Notes whether the user clicked while it was in a request's list. It puts itself at the end of the list, which may
/// be null, and takes itself out when it goes.
class CLuClickTracker : public CLuTracker {
public:
    explicit CLuClickTracker(std::vector<CLuTracker*>* list);
    CLuClickTracker(const CLuClickTracker&) = delete;
    CLuClickTracker& operator=(const CLuClickTracker&) = delete;
    ~CLuClickTracker() override;

    /// Once true, it stays so.
    bool WasClicked() const { return m_bClicked; }

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;

private:
    std::vector<CLuTracker*>* m_pList;
    bool m_bClicked = false;
};
