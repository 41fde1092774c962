#include "sdk/runtime/OdSystemServices.h"

#include <QFile>
#include <QFileInfo>

bool OdSystemServices::accessFile(const OdString& path, unsigned access) const
{
    const QFileInfo file(path);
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

OdSystemServices* odSystemServices()
{
    static OdSystemServices services;
    return &services;
}
