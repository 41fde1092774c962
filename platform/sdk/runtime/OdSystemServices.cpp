/*
 * Gives access to files through QFile, handing each open file to a counted stream, and decides
 * which services the program uses. The default object and the installed pointer are kept apart, so
 * clearing the pointer is enough to bring the default back.
 */
#include "sdk/runtime/OdSystemServices.h"

#include <QFile>
#include <QFileInfo>

bool OdSystemServices::accessFile(const OdString& path, unsigned access) const
{
    const QFileInfo file(path);
    // Each right is tested only when its bit is set, so an access of 0 asks just whether the path
    // is a file. A directory gives false.
    return file.isFile() && (!(access & kFileRead) || file.isReadable()) &&
           (!(access & kFileWrite) || file.isWritable());
}

OdStreamBufPtr OdSystemServices::openFile(const OdString& path) const
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        throw OdError(eCannotOpenFile, QStringLiteral("%1 cannot be opened: %2").arg(path, file->errorString()));
    return odNew<OdStreamBuf>(std::move(file));
}

OdStreamBufPtr OdSystemServices::createFile(const OdString& path, unsigned access, FileShareMode,
                                            FileCreationDisposition creation) const
{
    // Looked up before opening, because the open below would create a missing file and empty an
    // existing one.
    const bool exists = QFileInfo(path).exists();
    if ((creation == kCreateNew && exists) || (creation == kOpenExisting && !exists))
        throw OdError(eCannotOpenFile, exists ? QStringLiteral("%1 exists already").arg(path)
                                              : QStringLiteral("%1 does not exist").arg(path));
    auto file = std::make_unique<QFile>(path);
    const QIODevice::OpenMode mode = access & kFileRead ? QIODevice::ReadWrite : QIODevice::WriteOnly;
    if (!file->open(mode | QIODevice::Truncate))
        throw OdError(eCannotOpenFile, QStringLiteral("%1 cannot be written: %2").arg(path, file->errorString()));
    return odNew<OdStreamBuf>(std::move(file));
}

namespace {

// Returns a reference to the pointer itself, so that the getter and the setter below share one
// variable.
OdSystemServices*& installedServices()
{
    static OdSystemServices* installed = nullptr;
    return installed;
}

} // namespace

OdSystemServices* odSystemServices()
{
    static OdSystemServices own;
    OdSystemServices* installed = installedServices();
    return installed ? installed : &own;
}

void odSetSystemServices(OdSystemServices* services)
{
    installedServices() = services;
}
