#include "files/LuCommandSaveBase.h"
#include "files/LuDlgDwgTemplates.h"
#include "kernel/documents/LuCommandLine.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/services/LuSystemServices.h"
#include "workbench/host/Asking.h"
#include "workbench/host/AutoSave.h"
#include "workbench/host/CommandGroup.h"
#include "workbench/host/DrawingFiles.h"

#include <QDir>
#include <QFileInfo>

namespace workbench {
namespace {

/// The template chosen in the chooser or typed; empty for none. kCancel when the user cancels.
int askForTemplate(CLuCommandContext& context, QString& chosen)
{
    CLuUserIO* io = context.GetUserIO();
    const QString folder = templateFolder();
    if (io->IsFileDialogShown()) {
        CLuDlgDwgTemplates chooser(folder, "Select Template", kTemplateFilter, true);
        if (chooser.exec() != QDialog::Accepted)
            return LuResult::kCancel;
        chosen = chooser.m_strFilePath;
        return LuResult::kNormal;
    }

    CLuString typed;
    if (io->GetFileName("Template file, or . for none", ".", &typed, CLuUserIO::kOpenFile, "Drawing Template (*.dwt)",
                        {}) != LuResult::kNormal)
        return LuResult::kCancel;
    QString name = typed.trimmed();
    if (name == "." || name.isEmpty())
        return LuResult::kNormal;
    if (QFileInfo(name).suffix().isEmpty())
        name += ".dwt";
    // A bare name is looked for in the template folder as well.
    const QFileInfo file(name);
    const QFileInfo inFolder(QDir(folder), name);
    chosen = file.isFile() || !inFolder.isFile() ? file.absoluteFilePath() : inFolder.absoluteFilePath();
    return LuResult::kNormal;
}

int startDrawing(CLuCommandContext& context)
{
    QString chosen;
    if (askForTemplate(context, chosen) != LuResult::kNormal)
        return LuResult::kCancel;
    if (chosen.isEmpty()) {
        newDrawing();
        return LuResult::kNormal;
    }
    try {
        newDrawingFrom(chosen);
    } catch (const OdError& error) {
        context.GetDocument()->GetCommandLine()->WriteLine(
            QString("The template %1 cannot be read: %2").arg(chosen, error.description()).toHtmlEscaped());
        return LuResult::kError;
    }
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

int saveAs(CLuCommandContext& context)
{
    CLuFileData record(context.GetDatabase()->GetFilePath());
    const int result =
        CLuCommandSaveBase::saveAs(context.GetDatabase(), context.GetUserIO(), &context, record,
                                   context.GetUserIO()->IsFileDialogShown(), false, CLuFileData::kUnknown);
    if (result == LuResult::kNormal) {
        clearChangeMark(*context.GetDocument());
        context.GetDocument()->GetCommandLine()->WriteLine(
            QString("Saved %1.").arg(record.GetFilePath().toHtmlEscaped()));
    }
    return result;
}

int exportDxf(CLuCommandContext& context)
{
    CLuFileData record(context.GetDatabase()->GetFilePath());
    const int result =
        CLuCommandSaveBase::exportDxf(context.GetDatabase(), context.GetUserIO(), &context, record,
                                      context.GetUserIO()->IsFileDialogShown(), false, CLuFileData::kDxf);
    if (result == LuResult::kNormal)
        context.GetDocument()->GetCommandLine()->WriteLine(
            QString("Exported %1.").arg(record.GetFilePath().toHtmlEscaped()));
    return result;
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

const CommandGroup group(
    "File",
    {
        {"NEW", "New", "Starts a new drawing", startDrawing, kFlags},
        {"OPEN", "Open...", "Opens a DXF drawing", open, kFlags},
        {"SAVE", "Save", "Saves the drawing", save, kFlags},
        {"SAVEAS", "Save As...", "Saves the drawing under another name, in a format and version", saveAs, kFlags},
        {"EXPORTDXF", "Export DXF...", "Writes the drawing, or a selection of it, to a DXF file", exportDxf, kFlags},
        {"CLOSE", "Close", "Closes the drawing", close, kFlags},
        {"QUIT", "Quit", "Ends the program, after asking about unsaved changes", quit, kFlags},
        // The name under which the library asks the program to end, as before an update is installed.
        {"EXIT", "", "Ends the program, as QUIT does", quit, kFlags},
    });

} // namespace
} // namespace workbench
