/*
 * Packs the drawing into a folder: it builds a tree of the sheets, gets the folder from a dialog
 * or the command line, and passes both to packDrawing. The dialog works on the same tree that is
 * packed, which is how the choice of sheets reaches the packing. Results and failures are reported
 * on the command line.
 */
#include "files/LuPnGSheetItem.h"
#include "kernel/documents/LuCommandLine.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "sdk/runtime/OdError.h"
#include "workbench/dialogs/PackDialog.h"
#include "workbench/host/CommandGroup.h"
#include "workbench/host/Packing.h"

#include <QDir>
#include <QFileInfo>

namespace workbench {
namespace {

/// In the dialog the user picks the sheets and the folder; on the command line every sheet goes, into the folder typed.
int pack(CLuCommandContext& context)
{
    CLuDocument* document = context.GetDocument();
    CLuDatabase* database = context.GetDatabase();
    const QString title = document->GetTitle();
    const std::unique_ptr<CLuPnGSheetItem> tree = sheetTreeOf(*database, title);
    const QString own = database->GetFilePath();
    // A drawing saved as /work/house.v2.dwg with the title house.v2.dwg suggests "/work/house.v2
    // packed", since only the last suffix is dropped. A drawing without a path gets a folder under
    // the current directory.
    const QString suggested = QDir(own.isEmpty() ? QDir::currentPath() : QFileInfo(own).absolutePath())
                                  .filePath(QFileInfo(title).completeBaseName() + " packed");

    QString folder;
    CLuUserIO* io = context.GetUserIO();
    if (io->IsFileDialogShown()) {
        PackDialog dialog(*tree, suggested);
        if (dialog.exec() != QDialog::Accepted)
            return LuResult::kCancel;
        folder = dialog.GetFolder();
    } else {
        CLuString typed;
        if (io->GetString(true, "Folder to pack into", suggested, &typed) != LuResult::kNormal)
            return LuResult::kCancel;
        folder = typed.trimmed();
    }
    // Catches a blank answer from either route before anything is packed.
    if (folder.isEmpty())
        return LuResult::kCancel;

    CLuCommandLine* commandLine = document->GetCommandLine();
    try {
        QStringList missing;
        // A relative folder is resolved against the process's current directory, not the
        // drawing's.
        const QStringList files = packDrawing(*database, *tree, QFileInfo(folder).absoluteFilePath(), title, missing);
        // Pictures that were not found do not fail the command; each is named, and the result is
        // still normal.
        for (const QString& lost : missing)
            commandLine->WriteLine(
                QString("The picture file %1 is not found and was left out.").arg(lost).toHtmlEscaped());
        commandLine->WriteLine(QString("Packed %1 file(s) into %2.").arg(files.size()).arg(folder).toHtmlEscaped());
    } catch (const OdError& error) {
        commandLine->WriteLine(error.description().toHtmlEscaped());
        return LuResult::kError;
    }
    return LuResult::kNormal;
}

const CommandGroup group("File", {
                                     {"PACK", "Pack...",
                                      "Copies the drawing with the sheets chosen and its picture files into one folder",
                                      pack, CLuCommand::kNoUndoStep | CLuCommand::kKeepsSelection},
                                 });

} // namespace
} // namespace workbench
