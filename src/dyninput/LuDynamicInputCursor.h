#pragma once

#include "core/tooltips/LuToolTipTaker.h"
#include "trackers/cursor/LuCursorLock.h"
#include "trackers/cursor/LuCursorPrompt.h"

class CLuDynamicInputTracker;

/// What dynamic input does for the cursor of its document: the cursor follows its locked values, the tooltips of
/// other trackers show in its prompt, and trackers that draw at the cursor may hide that prompt. Its tracker owns it
/// from `Init` to `DeInit`.
class CLuDynamicInputCursor final : public CLuToolTipTaker, public CLuCursorLock, public CLuCursorPrompt {
public:
    CLuDynamicInputCursor(const CLuDocument* document, CLuDynamicInputTracker& tracker);
    ~CLuDynamicInputCursor();

    bool processTooltip(const CLuString& text, bool force) override;
    bool isLockedStrictly() override;
    void GetLockedPoint(OdGePoint3d& point) override;
    bool isControlOpenedForEditing() override;
    bool getPromptString(CLuString& out) const override;
    void updatePrompt(CLuString text) override;
    void setHideTrackerWithInCommand(bool hide) override;
    void setControlsVisibility(bool visible) override;
    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;

private:
    CLuDynamicInputTracker& m_tracker;
};
