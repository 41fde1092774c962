#pragma once

#include "kernel/trackers/LuTracker.h"
#include "sdk/geometry/OdGePoint3d.h"

/// A tracking line from a fixed base point along one axis of the working plane, towards the cursor. The axis is
/// chosen while the cursor is near the base point; further away the line only turns round.
class CLuTrackingTracker : public CLuTracker {
public:
    explicit CLuTrackingTracker(const OdGePoint3d& base);

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

    /// The point of the line nearest to `point`.
    virtual OdGePoint3d GetTrackingPoint(const OdGePoint3d& point) const;
    /// The point so far along the line.
    virtual OdGePoint3d GetTrackingPoint(double distance) const;
    /// Zero while no axis has been chosen.
    const OdGeVector3d& GetDirection() const { return m_direction; }

private:
    OdGePoint3d m_base;
    OdGeVector3d m_direction;
};
