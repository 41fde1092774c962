#pragma once

#include "kernel/commands/LuCommandContext.h"
#include "sdk/runtime/commands/OdEdCommand.h"

class CLuDocument;

/// The base of the application's commands.
class CLuCommand : public OdEdCommand {
public:
    // Flags beside those of OdEdCommand

    /// What is selected when it starts is its first selection, and is not cleared before.
    static constexpr int kUsesSelection = 0x2;
    /// The selection is cleared neither before nor after it.
    static constexpr int kKeepsSelection = 0x4;
    static constexpr int kNoUndoStep = 0x1000000;

    /// The global name has its leading underscore.
    explicit CLuCommand(const OdString& globalName, int flags = 0) : m_globalName(globalName), m_flags(flags) {}

    OdString groupName() const override { return "APPLICATION"; }
    /// The group in which the commands that a document's LISP code defines are registered. There is no LISP engine
    /// here, so nothing registers there but a host or a test.
    static OdString GetLISPGroupName(const CLuDocument* document);
    OdString globalName() const override { return m_globalName; }
    int flags() const override { return m_flags; }

    /// Returns a LuResult. With kCancel what it did so far stays. With kError, which it has explained to the user, or
    /// with an exception, its changes are taken back.
    virtual int Execute(CLuCommandContext* context) = 0;
    void execute(OdEdCommandContext* context) final;

private:
    OdString m_globalName;
    int m_flags;
};

/// Ends a command that has failed and has already told the user why.
struct CLuCommandFailure : std::exception {
    const char* what() const noexcept override { return "The command failed"; }
};
