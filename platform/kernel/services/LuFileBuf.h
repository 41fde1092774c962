#pragma once

#include "sdk/runtime/OdStreamBuf.h"

#include <memory>

class QSaveFile;

/// A file being written through the SDK: the bytes go to a temporary file beside it, and only `commit` puts them in
/// its place. Released without a commit, it leaves the file as it was. The SDK's files made for writing are these.
class CLuFileBuf : public OdStreamBuf {
public:
    /// Throws eCannotOpenFile, for instance where the folder cannot take a new file.
    explicit CLuFileBuf(const QString& path);
    /// Null for a stream of another kind.
    static OdSmartPtr<CLuFileBuf> cast(const OdRxObject* object) { return dynamic_cast<const CLuFileBuf*>(object); }

    /// Replaces the file with what was written. Throws eCannotWriteFile, and the file stays as it was.
    void commit();

private:
    explicit CLuFileBuf(std::unique_ptr<QSaveFile> file);

    QSaveFile* m_file;
};

using CLuFileBufPtr = OdSmartPtr<CLuFileBuf>;
