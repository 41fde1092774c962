#pragma once

#include "trackers/navigation/LuPanZoomState.h"

/// Zooms while the primary button is dragged: up enlarges, down shrinks, and a drag of the context's reference length
/// upwards doubles the magnification. Sideways motion does nothing.
class CLuStateZoom : public CLuPanZoomState {
public:
    CLuStateZoom(bool oneShot, CLuView* view, CLuDocument* document) : CLuPanZoomState(oneShot, view, document) {}

    void Activate() override;
    void Deactivate() override;
    void StartAction(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void ViewAction(CLuTrackerContext* context, CLuHitTestInfo* hit) override;

private:
    int m_nLastX = 0;
    int m_nLastY = 0;
};
