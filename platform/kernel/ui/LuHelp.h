#pragma once

namespace CLuUtils {

/// Opens the page of a help topic, "help/<topic>.html" among the search paths, in the desktop's browser. False when
/// no such page is installed or it cannot be shown; the caller says so.
bool OpenHelpTopic(int topic);

} // namespace CLuUtils
