#pragma once

#include "sdk/runtime/OdReactorList.h"
#include "sdk/runtime/commands/OdEdCommand.h"
#include "sdk/runtime/commands/OdEdCommandStackReactor.h"

#include <vector>

/// The registered commands, which it keeps alive. Names are compared without regard to case.
class OdEdCommandStack {
public:
    enum LookupFlags : int { kGlobal = 1, kLocal = 2, kAnyName = kGlobal | kLocal };

    /// Throws eDuplicateKey when the command's group has a command of that global or local name.
    void addCommand(OdEdCommand* command);
    /// Removing a command that is not registered is harmless.
    void removeCmd(OdEdCommand* command);
    void removeCmd(const OdString& group, const OdString& globalName);
    void removeGroup(const OdString& group);

    /// The command of that name that was added last, in the given group or in any; null when there is none.
    OdEdCommandPtr lookupCmd(const OdString& name, int lookupFlags = kAnyName, const OdString& group = {}) const;
    /// In the order in which they were added.
    std::vector<OdEdCommandPtr> commands() const { return m_commands; }

    /// Runs a command, registered or not, between its notifications. Returns false when it was cancelled; any
    /// exception but OdEdCancel is passed on after the reactors have heard of it.
    bool executeCommand(OdEdCommand* command, OdEdCommandContext* context);

    void addReactor(OdEdCommandStackReactor* reactor) { m_reactors.add(reactor); }
    void removeReactor(OdEdCommandStackReactor* reactor) { m_reactors.remove(reactor); }
    OdReactorList<OdEdCommandStackReactor>& reactors() { return m_reactors; }

private:
    std::vector<OdEdCommandPtr> m_commands;
    OdReactorList<OdEdCommandStackReactor> m_reactors;
};

/// The application's command stack.
OdEdCommandStack* odedRegCmds();
