#pragma once

#include "kernel/core/LuString.h"

namespace workbench {

/// Copies the print style tables that come with the workbench into the print style folder, each one that the folder
/// lacks; tables the user has there stay as they are. Returns the names copied.
QStringList installPrintStyleTables();

} // namespace workbench
