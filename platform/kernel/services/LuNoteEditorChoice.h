#pragma once

namespace CLuUtils {

/// Whether the application is set to the note dialog where others edit a multi-line text in place.
bool isOldNoteEditor();

} // namespace CLuUtils
