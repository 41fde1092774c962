#pragma once

#include "kernel/trackers/LuTracker.h"
#include "sdk/geometry/OdGePoint3d.h"

class CLuEdInputTracker;

/// Carries a command's preview, which may be null, through the tracker cycle: feeds it the input point and draws it in
/// the views that it belongs in. The command owns the preview.
class CLuUserIOTracker : public CLuTracker {
public:
    /// Each deferred kind follows its plain one.
    enum TrackIcon : int {
        kTangent = 0,
        kDeferredTangent,
        kPerpendicular,
        kDeferredPerpendicular,
        kIntersection,
        kExtendedIntersection,
        kVisualIntersection,
        kExtendedVisualIntersection,
    };

    explicit CLuUserIOTracker(CLuEdInputTracker* userTracker)
        : CLuTracker("CLuUserIOTracker"), m_userTracker(userTracker)
    {}

    CLuEdInputTracker* GetUserTracker() const { return m_userTracker; }
    /// In pixels.
    virtual int GetTrackIconSize() const;

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

    static void DrawDrawables(CLuTrackerContext* context, const CLuHitTestInfo* hit, CLuEdInputTracker* userTracker);
    /// The marker of a TrackIcon at a world point; nothing for any other number.
    static void DrawTrackIcon(int type, int size, CLuTrackerContext* context, const OdGePoint3d& point);

private:
    CLuEdInputTracker* m_userTracker;
};
