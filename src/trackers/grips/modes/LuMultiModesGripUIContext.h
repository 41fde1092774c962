#pragma once

#include "kernel/ui/LuUIManager.h"

class CLuMultiModesGripTracker;

/// The "Grip options" of the grip command's right-click menu: one entry for each mode of the edited grip.
class CLuMultiModesGripUIContext : public CLuUIContext {
public:
    explicit CLuMultiModesGripUIContext(CLuMultiModesGripTracker* tracker) : m_tracker(tracker) {}

    void OnCommand(const CLuUIItemDefinition* definition) override;
    CLuUIMenuElement* GetMenuContext(const CLuString& commandName, const OdArray<OdDbObjectId>& ids) override;
    void OnUpdateMenu() override {}

    CLuUIMenuElement* CreateItem(const CLuString& name, const CLuString& id);

private:
    CLuMultiModesGripTracker* m_tracker;
};
