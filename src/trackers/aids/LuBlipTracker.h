#pragma once

#include "kernel/trackers/LuTracker.h"
#include "kernel/views/LuDeviceReactor.h"
#include "kernel/views/LuViewReactor.h"
#include "sdk/graphics/OdGsDCPoint.h"

#include <vector>

/// Marks each picked point with a small cross while BLIPMODE is on. The marks go with the next redraw, regeneration
/// or change of view, and when other views are shown; so its owner registers it as a reactor of the views and of the
/// drawing area.
class CLuBlipTracker : public CLuTracker, public CLuViewReactor, public CLuDeviceReactor {
public:
    CLuBlipTracker();

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;
    static void DrawBlip(const OdGsDCPoint& point, CLuTrackerContext* context);

    void RedrawStarted() override { m_blips.clear(); }
    void RegenStarted() override { m_blips.clear(); }
    void OnWorldToEyeChanged(const CLuView*) override { m_blips.clear(); }
    /// The marks belong to the picture of the views that were shown.
    void ViewsChanged() override { m_blips.clear(); }

    /// In the pixels of the drawing area, in the order they were picked.
    const std::vector<OdGsDCPoint>& GetBlips() const { return m_blips; }

private:
    std::vector<OdGsDCPoint> m_blips;
};
