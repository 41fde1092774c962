/*
 * Keeps a process-wide list of resetters, which enter it on construction and leave it on
 * destruction. Registration is a separate step that creates a companion command for each entry,
 * and running the companion calls Reset. Withdrawing keeps the entries, so that the companions can
 * be registered again.
 */
#include "core/host/LuCommandReset.h"

#include "kernel/commands/LuCommand.h"
#include "kernel/core/LuResult.h"
#include "sdk/runtime/OdError.h"
#include "sdk/runtime/commands/OdEdCommandStack.h"

#include <vector>

namespace {

OdString ResetCmdName(const OdString& commandName)
{
    return "_RESET" + commandName;
}

class CLuCommandResetCmd : public CLuCommand {
public:
    CLuCommandResetCmd(const CLuCommand* command, CLuCommandReset* resetter)
        : CLuCommand(ResetCmdName(command->globalName())), m_resetter(resetter)
    {}

    int Execute(CLuCommandContext*) override
    {
        m_resetter->Reset();
        return LuResult::kNormal;
    }

private:
    // Not owned. The resetter's destructor withdraws the companion, so that the command stack no
    // longer offers it.
    CLuCommandReset* m_resetter;
};

struct Resetter {
    CLuCommand* command = nullptr;
    CLuCommandReset* resetter = nullptr;
    /// Null unless it is registered.
    OdEdCommandPtr companion{};

    void withdraw()
    {
        // The exchange leaves null behind, so a second withdrawal does nothing.
        if (companion)
            odedRegCmds()->removeCmd(std::exchange(companion, nullptr));
    }
};

/// Made on first use, since the host's resetters may be static objects.
std::vector<Resetter>& resetters()
{
    static std::vector<Resetter> all;
    return all;
}

} // namespace

CLuCommandReset::CLuCommandReset(CLuCommand* command)
{
    if (command)
        resetters().push_back({command, this});
}

CLuCommandReset::~CLuCommandReset()
{
    const auto entry = std::ranges::find(resetters(), this, &Resetter::resetter);
    // A resetter made with a null command was never listed.
    if (entry == resetters().end())
        return;
    entry->withdraw();
    resetters().erase(entry);
}

void InitializeResetCommands()
{
    for (Resetter& entry : resetters()) {
        const OdEdCommandPtr companion = odNew<CLuCommandResetCmd>(entry.command, entry.resetter);
        try {
            odedRegCmds()->addCommand(companion);
            // Stored only after addCommand has succeeded; on failure the entry keeps the companion
            // it had, which can still be withdrawn.
            entry.companion = companion;
        } catch (const OdError&) {
            // The name is taken, usually by this very companion from an earlier call.
        }
    }
}

void UnInitializeResetCommands()
{
    for (Resetter& entry : resetters())
        entry.withdraw();
}
