#include "kernel/input/LuInputQueue.h"
#include "kernel/services/LuSystemServices.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"
#include "workbench/host/DrawingFiles.h"

#include <QFileInfo>

namespace workbench {
namespace {

int startDrawing(CLuCommandContext&)
{
    newDrawing();
    return LuResult::kNormal;
}

int open(CLuCommandContext& context)
{
    CLuString path;
    const int result = context.GetUserIO()->GetFileName("Open drawing", {}, &path, CLuUserIO::kOpenFile, kDrawingFilter,
                                                        kDrawingExtension);
    if (result != LuResult::kNormal || path.isEmpty())
        return LuResult::kCancel;
    openDrawing(path);
    return LuResult::kNormal;
}

/// The file dialog asks by itself, and a script means what it says.
bool mayReplace(CLuCommandContext& context, const QString& path)
{
    const bool typedByHand = !odGetVar(OdVar::FILEDIA) && !context.GetDocument()->GetInputQueue()->HasDriver();
    if (!typedByHand || !QFileInfo::exists(path) || QFileInfo(path) == QFileInfo(context.GetDatabase()->GetFilePath()))
        return true;

    CLuString answer;
    context.GetUserIO()->SetKeywords(0, {"Yes", "No"});
    unlessCancelled(context.GetUserIO()->GetKeyword("The file exists. Replace it?", "No", &answer));
    return answer == "_Yes";
}

int saveAs(CLuCommandContext& context)
{
    CLuString path;
    const int result = context.GetUserIO()->GetFileName("Save drawing as", suggestedPath(*context.GetDocument()), &path,
                                                        CLuUserIO::kSaveFile, kDrawingFilter, kDrawingExtension);
    if (result != LuResult::kNormal || !mayReplace(context, path))
        return LuResult::kCancel;
    saveDrawing(*context.GetDocument(), path);
    return LuResult::kNormal;
}

int save(CLuCommandContext& context)
{
    const QString path = context.GetDatabase()->GetFilePath();
    if (path.isEmpty())
        return saveAs(context);
    saveDrawing(*context.GetDocument(), path);
    return LuResult::kNormal;
}

int close(CLuCommandContext& context)
{
    return closeDrawing(*context.GetDocument()) ? LuResult::kNormal : LuResult::kCancel;
}

int quit(CLuCommandContext&)
{
    QWidget* window = GetLuSystemServices()->GetMainWindow();
    return window && window->close() ? LuResult::kNormal : LuResult::kCancel;
}

constexpr int kFlags = CLuCommand::kNoUndoStep | CLuCommand::kKeepsSelection;

const CommandGroup group("File",
                         {
                             {"NEW", "New", "Starts a new drawing", startDrawing, kFlags},
                             {"OPEN", "Open...", "Opens a DXF drawing", open, kFlags},
                             {"SAVE", "Save", "Saves the drawing", save, kFlags},
                             {"SAVEAS", "Save As...", "Saves the drawing under another name", saveAs, kFlags},
                             {"CLOSE", "Close", "Closes the drawing", close, kFlags},
                             {"QUIT", "Quit", "Ends the program, after asking about unsaved changes", quit, kFlags},
                         });

} // namespace
} // namespace workbench
