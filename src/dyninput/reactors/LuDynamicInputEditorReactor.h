#pragma once

#include "kernel/commands/LuEditorReactor.h"

class CLuDynamicInputTracker;

/// Reloads dynamic input's copy of its system variables when one of them changes, and resets it when a LISP
/// expression ends. Its tracker owns it.
class CLuDynamicInputEditorReactor : public OdStaticRxObject<CLuEditorReactor> {
public:
    explicit CLuDynamicInputEditorReactor(CLuDynamicInputTracker* tracker) : m_pTracker(tracker) {}

    void sysVarChanged(OdDbDatabase* database, const OdString& name) override;
    void lispEnded(OdEdCommandContext* context) override;

private:
    CLuDynamicInputTracker* m_pTracker;
};
