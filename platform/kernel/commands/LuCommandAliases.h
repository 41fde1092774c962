#pragma once

#include "kernel/core/LuString.h"

#include <optional>
#include <vector>

/// The short names of commands, kept in the support file "alias.xml" as `<record alias="l" command="_line"/>`
/// elements under its root. The file is read when it is asked, so that an edited one counts at once.
class CLuCommandAliases {
public:
    struct Record {
        QString alias;
        QString command;
    };

    /// The records of a file as they are written, an attribute that is missing as empty; none for a missing or
    /// malformed file.
    static std::vector<Record> Read(const QString& path);
    /// The alias file of the first support folder; empty when there is no folder.
    static QString FilePath();
    /// The command name, as the file gives it, that an alias stands for in any case.
    static std::optional<CLuString> Find(const CLuString& alias);
};
