#include "trackers/requests/LuQuiescentUserIO.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

/// Gives a request that idle code made a command to wait in.
int replayRequest(CLuCommandContext&)
{
    CLuQuiescentUserIO* proxy = CLuQuiescentUserIO::GetActiveIO();
    return proxy ? proxy->Execute() : LuResult::kError;
}

const CommandGroup group("Tools", {{"DUMMYIO", "", "Waits for a request made while no command ran", replayRequest,
                                    OdEdCommand::kHidden}});

} // namespace
} // namespace workbench
