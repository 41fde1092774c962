#pragma once

#include <QString>

class CLuDocument;

/// The autosave of changed drawings: every SAVETIME minutes (0: never) a copy of each drawing changed since its last
/// save or autosave is written to the temporary folder. The drawing itself, its file and its modified state stay as
/// they are.
namespace workbench {

/// Where the copy of a drawing goes: its name, or its title, with its number and that of the running program.
QString autosavePath(const CLuDocument& document);
/// Whether the drawing has changed since it was last saved or autosaved.
bool isMarkedChanged(const CLuDocument& document);
/// After a save or an autosave.
void clearChangeMark(CLuDocument& document);
/// Writes the copy when the drawing has changed, and says so on its command line. False when nothing was written; a
/// copy that cannot be written is reported there and the mark stays.
bool autosave(CLuDocument& document);

} // namespace workbench
