#pragma once

#include "kernel/trackers/LuTracker.h"

class OdDbMLeader;

/// Shows a multileader that is being edited, in the document's active view only. The caller keeps it.
class CLuMLeaderTracker : public CLuTracker {
public:
    explicit CLuMLeaderTracker(OdDbMLeader* leader) : CLuTracker("CLuMLeaderTracker"), m_pLeader(leader) {}

    void DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

private:
    OdDbMLeader* m_pLeader;
};
