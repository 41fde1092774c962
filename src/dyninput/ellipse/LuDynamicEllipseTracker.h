#pragma once

#include "kernel/trackers/LuTracker.h"
#include "sdk/entities/curves/OdDbEllipse.h"

/// Follows the cursor while an ellipse command asks for its other axis, so that dynamic input can measure the
/// ellipse: it keeps an ellipse in step with the cursor and hands its centre, the end of its major axis and an axis
/// direction to the document's dynamic-input tracker. It draws nothing itself. The command owns it for its request.
class CLuDynamicEllipseTracker : public CLuTracker {
public:
    /// The first axis, from the centre to its end, is already chosen.
    CLuDynamicEllipseTracker(OdGePoint3d centre, OdGePoint3d firstAxisEnd, OdGeVector3d firstAxisDirection);

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void DrawTracker(CLuTrackerContext*, const CLuHitTestInfo*) const override {}
    void DrawRQTracker(CLuTrackerContext*, const CLuHitTestInfo*) const override {}

    /// Tells dynamic input that the ellipse command has done with its request.
    void stopTracker();

    const OdDbEllipse* ellipse() const { return m_ellipse.get(); }

private:
    OdDbEllipsePtr m_ellipse;
    OdGePoint3d m_centre;
    OdGePoint3d m_firstAxisEnd;
    OdGeVector3d m_firstAxisDirection;
};
