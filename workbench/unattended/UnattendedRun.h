#pragma once

#include <QString>

#include <optional>

namespace workbench {

/// The paths that the program's arguments name.
struct Job {
    std::optional<QString> drawing;
    std::optional<QString> script;
    std::optional<QString> save;
    std::optional<QString> screenshot;
    /// The window's run copies the command line to standard output too.
    bool echo = false;

    bool isUnattended() const { return script || save || screenshot; }
};

/// Opens, plays, saves and takes the picture in a window of its own, and returns the program's exit code. The command
/// line goes to standard output, and the reason for a failure to standard error. It needs a Host.
int runUnattended(const Job& job);

} // namespace workbench
