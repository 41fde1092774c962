#pragma once

#include "kernel/commands/LuCommand.h"

#include <vector>

namespace workbench {

/// A thin command: it asks, calls the library, and reports.
struct Command {
    /// As it is typed, in capitals.
    const char* name = nullptr;
    /// Its entry in the group's menu; empty for none.
    const char* label = "";
    /// One line for HELP and the status bar.
    const char* help = "";
    /// Returns a LuResult, as CLuCommand::Execute does.
    int (*run)(CLuCommandContext& context) = nullptr;
    /// Those of OdEdCommand and CLuCommand.
    int flags = 0;
    /// The name by which scripts and other commands know it, with its underscore, where it is not the typed one's.
    const char* globalName = nullptr;
};

/// Makes commands known to the host. Each file in workbench/commands ends with one:
///
///     const CommandGroup group("Modify", {
///         {"ERASE", "Erase", "Removes entities", erase, CLuCommand::kUsesSelection},
///     });
///
/// Groups of one title share a menu and a section of HELP.
class CommandGroup {
public:
    CommandGroup(const char* title, std::vector<Command> commands);
    CommandGroup(const CommandGroup&) = delete;
    CommandGroup& operator=(const CommandGroup&) = delete;

    const char* title() const { return m_title; }
    const std::vector<Command>& commands() const { return m_commands; }

    /// In the order of the menus.
    static const std::vector<const CommandGroup*>& all();

private:
    const char* m_title;
    std::vector<Command> m_commands;
};

} // namespace workbench
