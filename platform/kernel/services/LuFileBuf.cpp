/*
 * Routes the SDK's file creation to CLuFileBuf, which writes through a QSaveFile. A static object
 * registers itself as the SDK's system services during static initialisation and withdraws when it
 * is destroyed. In between, its `createFile` returns streams whose bytes reach the target through
 * `commit`.
 */
#include "kernel/services/LuFileBuf.h"

#include "sdk/runtime/OdSaveFile.h"
#include "sdk/runtime/OdSystemServices.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

std::unique_ptr<QSaveFile> saveFileFor(const QString& path)
{
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly))
        throw OdError(eCannotOpenFile, QStringLiteral("%1 cannot be written: %2").arg(path, file->errorString()));
    return file;
}

/// The kernel's access to files for the SDK: files made for writing are CLuFileBufs.
class KernelSystemServices : public OdSystemServices {
public:
    KernelSystemServices() { odSetSystemServices(this); }
    ~KernelSystemServices() override { odSetSystemServices(nullptr); }

    OdStreamBufPtr createFile(const OdString& path, unsigned, FileShareMode,
                              FileCreationDisposition creation) const override
    {
        // QSaveFile opens whether or not the target exists, so the disposition is checked first:
        // kCreateNew throws for an existing path, kOpenExisting for a missing one, and other
        // values pass.
        const bool exists = QFileInfo(path).exists();
        if ((creation == kCreateNew && exists) || (creation == kOpenExisting && !exists))
            throw OdError(eCannotOpenFile, exists ? QStringLiteral("%1 exists already").arg(path)
                                                  : QStringLiteral("%1 does not exist").arg(path));
        return odNew<CLuFileBuf>(path);
    }
};

const KernelSystemServices installed;

} // namespace

CLuFileBuf::CLuFileBuf(const QString& path) : CLuFileBuf(saveFileFor(path)) {}

CLuFileBuf::CLuFileBuf(std::unique_ptr<QSaveFile> file) : OdStreamBuf(std::move(file)), m_file(nullptr)
{
    // The base has taken over the file, and `m_file` is a plain pointer to it. The cast holds
    // because this constructor accepts nothing but a QSaveFile.
    m_file = static_cast<QSaveFile*>(&device());
}

void CLuFileBuf::commit()
{
    if (const std::optional<QString> refused = odCommitSaved(*m_file))
        throw OdError(eCannotWriteFile,
                      QStringLiteral("%1 could not be written: %2").arg(m_file->fileName(), *refused));
}
