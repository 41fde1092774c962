#pragma once

#include "sdk/runtime/commands/OdEdCommandStackReactor.h"

#include <vector>

class CLuDynamicInputTracker;

/// Tells dynamic input of the commands that start and end: classifies each starting command, saves the boxes of a
/// request that a transparent command interrupts and gives them back when it ends. Its tracker owns it.
class CLuDynamicInputCommandReactor : public OdStaticRxObject<OdEdCommandStackReactor> {
public:
    explicit CLuDynamicInputCommandReactor(CLuDynamicInputTracker* tracker) : m_pTracker(tracker) {}

    void commandWillStart(OdEdCommand* command, OdEdCommandContext* context) override;
    void commandEnded(OdEdCommand* command, OdEdCommandContext* context) override;
    void commandCancelled(OdEdCommand* command, OdEdCommandContext* context) override;

private:
    /// Whether its start raised the nesting count, for each command that runs, the innermost last. The count falls
    /// again exactly when that command ends or is cancelled.
    bool takeNesting();

    CLuDynamicInputTracker* m_pTracker;
    std::vector<bool> m_raisedNesting;
};
