#pragma once

#include "kernel/trackers/LuTracker.h"
#include "sdk/geometry/OdGePoint3d.h"

/// Marks a base point with a diagonal cross of the snap-marker size, in the view that takes the input.
class CLuBasePointTracker : public CLuTracker {
public:
    explicit CLuBasePointTracker(const OdGePoint3d& point) : CLuTracker("CLuBasePointTracker"), m_point(point) {}

    /// Shown at the next repaint.
    void SetPoint(const OdGePoint3d& point) { m_point = point; }
    const OdGePoint3d& GetPoint() const { return m_point; }

    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

private:
    OdGePoint3d m_point;
};
