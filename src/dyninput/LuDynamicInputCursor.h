#pragma once

#include "core/tooltips/LuToolTipTaker.h"
#include "trackers/cursor/LuCursorLock.h"

class CLuDynamicInputTracker;

/// What dynamic input does for the cursor of its document: the cursor follows its locked values, and the tooltips
/// of other trackers show in its prompt. Its tracker owns it from `Init` to `DeInit`.
class CLuDynamicInputCursor final : public CLuToolTipTaker, public CLuCursorLock {
public:
    CLuDynamicInputCursor(const CLuDocument* document, CLuDynamicInputTracker& tracker);
    ~CLuDynamicInputCursor();

    bool processTooltip(const CLuString& text, bool force) override;
    bool isLockedStrictly() override;
    void GetLockedPoint(OdGePoint3d& point) override;
    bool isControlOpenedForEditing() override;

private:
    CLuDynamicInputTracker& m_tracker;
};
