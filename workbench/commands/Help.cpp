/*
 * Prints the name and help text of each command, walking CommandGroup::all() group by group.
 */
#include "kernel/input/LuUserIO.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

int listCommands(CLuCommandContext& context)
{
    constexpr int kNameWidth = 16;

    CLuUserIO& io = *context.GetUserIO();
    QString title;
    for (const CommandGroup* group : CommandGroup::all()) {
        // exchange stores the new title and returns the old one, so neighbouring groups with the
        // same title share one heading.
        if (std::exchange(title, group->title()) != group->title())
            io.PrintMessage(title);
        // Longer names are not cut, and the extra space still parts them from the help.
        for (const Command& command : group->commands())
            io.PrintMessage("  " + QString(command.name).leftJustified(kNameWidth) + ' ' + command.help);
    }
    return LuResult::kNormal;
}

const CommandGroup group("Help", {
                                     {"HELP", "List of Commands", "Lists the commands", listCommands,
                                      CLuCommand::kTransparent | CLuCommand::kKeepsSelection},
                                 });

} // namespace
} // namespace workbench
