#include "dialogs/files/LuDlgConvertionProgress.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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

/// Converts a drawing of any version that can be read into this program's own DXF, in another process.
int convertDrawing(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    const CLuString source = askFile(io, "Specify drawing to convert", CLuUserIO::kOpenFile);
    const CLuString target = askFile(io, "Specify converted drawing", CLuUserIO::kSaveFile);

    QProcess process;
    process.setProgram(converter());
    process.setArguments({source, "--save", target});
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
    io.PrintMessage(QString("Converted to \"%1\".").arg(QString(target).toHtmlEscaped()));
    return LuResult::kNormal;
}

const CommandGroup group("File", {{"CONVERT", "Convert Drawing...",
                                   "Converts a drawing of another version into this program's DXF", convertDrawing}});

} // namespace
} // namespace workbench
