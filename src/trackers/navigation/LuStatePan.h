#pragma once

#include "trackers/navigation/LuPanZoomState.h"

#include "sdk/geometry/OdGePoint3d.h"

/// Drags the view so that the point grabbed at the press stays under the cursor, with either the primary or the
/// middle button.
class CLuStatePan : public CLuPanZoomState {
public:
    CLuStatePan(bool oneShot, CLuView* view, CLuDocument* document);

    void Activate() override;
    void Deactivate() override;
    bool Done() const override { return m_bOneShot && !m_bStarted; }
    void StartAction(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void ViewAction(CLuTrackerContext* context, CLuHitTestInfo* hit) override;

    /// The world point under the cursor in the plane through the eye (the target in a perspective) that faces the
    /// viewer; the origin when the view cannot give one.
    OdGePoint3d CalculateNormalPoint(const CLuView* view, const CLuHitTestInfo* hit) const;

private:
    /// Far from any pixel, so that the first move after a press always counts.
    static constexpr int kNoPixel = 100000;

    int m_nLastX = kNoPixel;
    int m_nLastY = kNoPixel;
    OdGePoint3d m_ptStart;
};
