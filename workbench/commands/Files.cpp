#include "files/LuCommandSaveBase.h"
#include "files/LuDlgDwgTemplates.h"
#include "files/LuFileFilter.h"
#include "files/LuFileSettings.h"
#include "files/LuOpenNewUtils.h"
#include "files/LuSaveFormats.h"
#include "kernel/documents/LuCommandLine.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputQueue.h"
#include "workbench/host/Asking.h"
#include "workbench/host/AutoSave.h"
#include "workbench/host/CommandGroup.h"
#include "workbench/host/DrawingFiles.h"

#include <QDir>
#include <QFileInfo>

namespace workbench {
namespace {

/// The kinds of file a new drawing can start from.
CLuString newFilter()
{
    std::vector<CLuString> descriptions;
    std::vector<CLuString> patterns;
    CLuOpenNewUtils::GetNewOptions(0, descriptions, &patterns);
    CLuString filter;
    CLuOpenNewUtils::GetFilterNew(descriptions, patterns, filter);
    return filter;
}

/// The template chosen in the chooser or typed; empty for none. kCancel when the user cancels.
int askForTemplate(CLuCommandContext& context, QString& chosen)
{
    CLuUserIO* io = context.GetUserIO();
    const QString folder = templateFolder();
    if (io->IsFileDialogShown()) {
        CLuDlgDwgTemplates chooser(folder, "Select Template", newFilter(), true);
        if (chooser.exec() != QDialog::Accepted)
            return LuResult::kCancel;
        chosen = chooser.m_strFilePath;
        return LuResult::kNormal;
    }

    int kind = 0;
    CLuString extension;
    CLuFileData::FileType type = CLuFileData::kDwt;
    CLuOpenNewUtils::GetNewOptionIndex(0, kind, extension, type);
    std::vector<CLuString> descriptions;
    CLuOpenNewUtils::GetNewOptions(0, descriptions, nullptr);
    CLuString typed;
    if (io->GetFileName("Template file, or . for none", ".", &typed, CLuUserIO::kOpenFile, descriptions[kind], {}) !=
        LuResult::kNormal)
        return LuResult::kCancel;
    QString name = typed.trimmed();
    if (name == "." || name.isEmpty())
        return LuResult::kNormal;
    if (QFileInfo(name).suffix().isEmpty())
        name += '.' + extension;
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

/// Every kind of drawing but the web format, which cannot be opened as a drawing.
constexpr int kOpenMode = 1;
/// The fullest Open list, whose numbering the remembered filter keeps.
constexpr int kEveryOpenKind = 0;

CLuString openFilter(int mode)
{
    std::vector<CLuString> descriptions;
    std::vector<CLuString> patterns;
    CLuOpenNewUtils::GetOpenOptions(mode, descriptions, &patterns);
    CLuString filter;
    CLuOpenNewUtils::GetFilterOpen(descriptions, patterns, filter);
    return filter;
}

/// Where the Open dialog starts: beside the drawing at work, else where a drawing was saved last.
CLuString openFolder(const CLuDatabase& drawing)
{
    const QString path = drawing.GetFilePath();
    return path.isEmpty() ? CLuFileSettings::GetSaveFolder() : CLuString(QFileInfo(path).absolutePath());
}

int open(CLuCommandContext& context)
{
    const CLuString filter = openFilter(kOpenMode);
    const QStringList offered = LuFileFilter::DescriptionsOf(filter);
    const QStringList numbered = LuFileFilter::DescriptionsOf(openFilter(kEveryOpenKind));
    int remembered = 0;
    CLuString extension;
    CLuOpenNewUtils::GetOpenOptionIndex(kOpenMode, remembered, extension);
    int kind = std::max(0, offered.indexOf(numbered.value(remembered)));

    CLuUserIO* io = context.GetUserIO();
    bool useDialog = io->IsFileDialogShown();
    // On the command line a default would be opened by Enter, so only the dialog starts in a folder.
    const CLuString start = useDialog ? openFolder(*context.GetDatabase()) : CLuString();
    CLuString path;
    const int result = io->GetFileName(useDialog, "Open drawing", "Open drawing", start, &path, CLuUserIO::kOpenFile,
                                       filter, kind, extension);
    if (result != LuResult::kNormal || path.isEmpty())
        return LuResult::kCancel;
    if (useDialog)
        CLuFileSettings::SetOpenFilterIndex(numbered.indexOf(offered.value(kind)));
    openDrawing(path);
    return LuResult::kNormal;
}

/// The next Save As starts with the format of this one, as OPEN starts with the kind of file opened last.
void rememberFormat(const CLuFileData& record)
{
    int row = -1;
    CLuSaveFormats(0, CLuFileData::kUnknown).GetIndexFromFormat(record, row);
    if (row >= 0)
        CLuFileSettings::SetSaveAsFormatIndex(row);
}

int saveAs(CLuCommandContext& context)
{
    CLuFileData record(context.GetDatabase()->GetFilePath());
    const int result =
        CLuCommandSaveBase::saveAs(context.GetDatabase(), context.GetUserIO(), &context, record,
                                   context.GetUserIO()->IsFileDialogShown(), false, CLuFileData::kUnknown);
    if (result != LuResult::kNormal)
        return result;
    rememberFormat(record);
    // "select Entities" writes a copy of a part of the drawing: the drawing itself keeps its changes, and the
    // autosave its reason to copy them.
    const bool drawingSaved = !context.GetDatabase()->IsModified();
    if (drawingSaved) {
        clearChangeMark(*context.GetDocument());
        keepSavedForm(*context.GetDocument(), record.GetFilePath(),
                      record.GetFileType() == CLuFileData::kDxb ? OdDb::kDxb : OdDb::kDxf, record.GetDwgVersion());
    }
    context.GetDocument()->GetCommandLine()->WriteLine(
        QString(drawingSaved ? "Saved %1." : "Saved the selected entities to %1.")
            .arg(record.GetFilePath().toHtmlEscaped()));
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
        {"QUIT", "Quit", "Ends the program, after asking about unsaved changes", quitProgram, kFlags},
        // The name under which the library asks the program to end, as before an update is installed.
        {"EXIT", "", "Ends the program, as QUIT does", quitProgram, kFlags},
    });

} // namespace
} // namespace workbench
