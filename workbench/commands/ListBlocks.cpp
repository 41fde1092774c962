/*
 * Lists the blocks that match a pattern and offers the last pattern again at the next call. The
 * pattern is shared by all drawings of the session, and a reset object tied to the command puts it
 * back to "*".
 */
#include "core/host/LuCommandReset.h"
#include "core/reporting/LuBlockListing.h"
#include "sdk/runtime/commands/OdEdCommandStack.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"
#include "workbench/host/Feature.h"

namespace workbench {
namespace {

constexpr const char* kAllBlocks = "*";

CLuString lastPattern = kAllBlocks;

int listMatchingBlocks(CLuCommandContext& context)
{
    CLuString pattern;
    unlessCancelled(context.GetUserIO()->GetString(true, "Specify blocks to list", lastPattern, &pattern));
    // Comes after unlessCancelled, so only an answer that got past it is remembered.
    lastPattern = pattern;
    listBlocks(&context, pattern);
    return LuResult::kNormal;
}

class PatternReset final : public CLuCommandReset {
public:
    // Looks the command up by its global name, with the underscore, and resets at once.
    PatternReset() : CLuCommandReset(dynamic_cast<CLuCommand*>(odedRegCmds()->lookupCmd("_BLOCKS").get())) { Reset(); }

    void Reset() override { lastPattern = kAllBlocks; }
};

// Before the library starts and registers the companions.
const Feature reset({.order = Feature::kServices - 1,
                     .start = []() -> Feature::Held { return std::make_shared<PatternReset>(); }});

const CommandGroup group("Tools",
                         {
                             {"BLOCKS", "List Blocks",
                              "Lists blocks by a pattern, which it remembers until RESET_BLOCKS", listMatchingBlocks},
                         });

} // namespace
} // namespace workbench
