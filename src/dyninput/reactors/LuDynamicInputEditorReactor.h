#pragma once

#include "kernel/commands/LuEditorReactor.h"

class CLuDynamicInputTracker;

/// Reloads dynamic input's copy of its system variables when one of them changes. Its tracker owns it.
class CLuDynamicInputEditorReactor : public OdStaticRxObject<CLuEditorReactor> {
public:
    explicit CLuDynamicInputEditorReactor(CLuDynamicInputTracker* tracker) : m_pTracker(tracker) {}

    void sysVarChanged(OdDbDatabase* database, const OdString& name) override;

private:
    CLuDynamicInputTracker* m_pTracker;
};
