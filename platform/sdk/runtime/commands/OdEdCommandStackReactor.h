#pragma once

#include "sdk/runtime/OdRxObject.h"

class OdEdCommand;
class OdEdCommandContext;

/// Hears of commands being registered and run. The command stack does not own it.
///
/// Each start is followed by exactly one of ended and cancelled, nested as the commands are.
class OdEdCommandStackReactor : public OdRxObject {
public:
    virtual void commandAdded(OdEdCommand*) {}
    virtual void commandWillBeRemoved(OdEdCommand*) {}

    virtual void commandWillStart(OdEdCommand*, OdEdCommandContext*) {}
    virtual void commandEnded(OdEdCommand*, OdEdCommandContext*) {}
    virtual void commandCancelled(OdEdCommand*, OdEdCommandContext*) {}
    /// The command threw an error. `commandCancelled` follows.
    virtual void commandFailed(OdEdCommand*, OdEdCommandContext*) {}
};
