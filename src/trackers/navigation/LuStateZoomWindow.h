#pragma once

#include "core/views/LuViewModificationSwitch.h"
#include "trackers/navigation/LuPanZoomState.h"

#include "sdk/geometry/OdGePoint3d.h"

/// One drag of the primary button spans a rectangle, which the view then shows. It lets a locked layout viewport be
/// zoomed for as long as it lives.
class CLuStateZoomWindow : public CLuPanZoomState {
public:
    CLuStateZoomWindow(bool oneShot, CLuView* view, CLuDocument* document)
        : CLuPanZoomState(oneShot, view, document), m_switch(document)
    {}

    void Activate() override;
    void Deactivate() override;
    bool Done() const override { return m_bFinished; }
    void StartAction(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void ViewAction(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void Draw(CLuTrackerContext* context) const override;

private:
    OdGePoint3d m_ptFirst;
    OdGePoint3d m_ptSecond;
    bool m_bFinished = false;
    CLuViewModificationSwitch m_switch;
};
