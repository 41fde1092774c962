#include "dialogs/files/LuDlgConvertionProgress.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuFileBuf.h"
#include "kernel/services/LuSystemServices.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

namespace workbench {
namespace {

constexpr const char* kFilter = "Drawings (*.dxf)";

/// The program converts in a process of its own: this one, unattended.
QString converter()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath("workbench");
}

CLuString askFile(CLuUserIO& io, const CLuString& prompt, CLuUserIO::_FileNameType type)
{
    CLuString path;
    unlessCancelled(io.GetFileName(prompt, {}, &path, type, kFilter, "dxf"));
    return path;
}

/// Puts the converted drawing in the target's place; what went wrong, if anything. The target stays as it was then.
std::optional<QString> replaceWith(const QString& target, const QString& converted)
{
    QFile file(converted);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    try {
        const CLuFileBufPtr replacement = odNew<CLuFileBuf>(target);
        replacement->putBytes(file.readAll());
        replacement->commit();
    } catch (const OdError& error) {
        return error.description();
    }
    return std::nullopt;
}

/// Converts a drawing of any version that can be read into this program's own DXF, in another process.
int convertDrawing(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    const CLuString source = askFile(io, "Specify drawing to convert", CLuUserIO::kOpenFile);
    const CLuString target = askFile(io, "Specify converted drawing", CLuUserIO::kSaveFile);
    // The drawing open on that file would no longer be what its file holds, and its next save would undo the
    // conversion.
    for (const CLuDocument* open : GetLuSystemServices()->GetDocuments()->GetAll()) {
        if (QFileInfo(open->GetDatabase()->GetFilePath()) == QFileInfo(target)) {
            io.PrintMessage(QString("%1 is open here: close it first, or convert into another file.")
                                .arg(QFileInfo(target).fileName())
                                .toHtmlEscaped());
            return LuResult::kError;
        }
    }

    // The other process writes into a folder of its own beside the target, and the target is replaced only by a
    // whole drawing: a conversion that fails, crashes or is cancelled leaves the folder as it was.
    const QFileInfo targetFile(target);
    const QTemporaryDir scratch(targetFile.absoluteDir().filePath(".converting-XXXXXX"));
    if (!scratch.isValid()) {
        io.PrintMessage(QString("The drawing could not be converted: %1").arg(scratch.errorString().toHtmlEscaped()));
        return LuResult::kError;
    }
    const QString converted = scratch.filePath(targetFile.fileName());

    QProcess process;
    process.setProgram(converter());
    process.setArguments({source, "--save", converted});
    CLuDlgConvertionProgress progress(&process, QObject::tr("Converting %1").arg(QFileInfo(source).fileName()),
                                      GetLuSystemServices()->GetMainWindow());
    process.start();
    const bool ended = progress.exec() == QDialog::Accepted;
    if (!ended) {
        process.waitForFinished();
        io.PrintMessage(QString("The conversion did not end: %1").arg(process.errorString().toHtmlEscaped()));
        return LuResult::kCancel;
    }
    // A process that ends normally may still have failed, and left nothing or half a file.
    if (process.exitCode() != 0) {
        const QString reason = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        io.PrintMessage(QString("The drawing could not be converted: %1").arg(reason.toHtmlEscaped()));
        return LuResult::kError;
    }
    if (const std::optional<QString> problem = replaceWith(target, converted)) {
        io.PrintMessage(QString("The drawing could not be converted: %1").arg(problem->toHtmlEscaped()));
        return LuResult::kError;
    }
    io.PrintMessage(QString("Converted to \"%1\".").arg(QString(target).toHtmlEscaped()));
    return LuResult::kNormal;
}

const CommandGroup group("File", {{"CONVERT", "Convert Drawing...",
                                   "Converts a drawing of another version into this program's DXF", convertDrawing}});

} // namespace
} // namespace workbench
