#pragma once

#include "sdk/database/OdDbEnums.h"

#include <QString>

class CLuCommandContext;
class CLuDocument;

/// Opening, saving and closing drawings, as commands, the window and the command line's arguments all do it.
namespace workbench {

inline constexpr char kDrawingFilter[] = "Drawings (*.dxf)";
inline constexpr char kDrawingExtension[] = "dxf";

CLuDocument* newDrawing();
/// A new drawing with the contents of a template, but no file of its own: saving it asks for a name. Throws OdError.
CLuDocument* newDrawingFrom(const QString& templatePath);
/// The folder of drawing templates: the preference "Files/TemplateFolder", else the shipped templates.
QString templateFolder();
/// Zoomed to its extents; one that is open already is only activated. Throws OdError.
CLuDocument* openDrawing(const QString& path);
/// Throws OdError, and then the file is as it was. A file that SAVEAS wrote is written again in the form and version
/// chosen there. Says what the version cannot hold.
void saveDrawing(CLuDocument& document, const QString& path);
/// The form and version in which SAVEAS wrote the file at `written`, which later saves keep while it is the drawing's
/// own file.
void keepSavedForm(const CLuDocument& document, const QString& written, OdDb::SaveType form, OdDb::DwgVersion version);
/// Its own path, or one in the current folder.
QString suggestedPath(const CLuDocument& document);

/// Asks about unsaved changes, and saves them if the user wants. False when the drawing must stay open, as it does
/// while its question is open already.
bool settleChanges(CLuDocument& document);
/// Does that and closes it. Commands need a document, so a new drawing takes the place of the last one. A drawing
/// whose question is open is not closed meanwhile.
bool closeDrawing(CLuDocument& document);

/// Ends the program, as the commands QUIT and EXIT do: closes the window, which asks about each drawing's changes.
/// kCancel when the user keeps it open, and kError when it is closing already: its own questions decide then.
int quitProgram(CLuCommandContext& context);

} // namespace workbench
