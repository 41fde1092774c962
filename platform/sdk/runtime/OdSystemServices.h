#pragma once

#include "sdk/runtime/OdStreamBuf.h"

/// The SDK's access to files. The application may put its own in place (`odSetSystemServices`), for instance one
/// whose created files replace their targets only once they are complete.
class OdSystemServices {
public:
    enum FileAccess : unsigned { kFileWrite = 0x40000000, kFileRead = 0x80000000 };
    enum FileShareMode : int {
        kShareDenyReadWrite = 0x10,
        kShareDenyWrite = 0x20,
        kShareDenyRead = 0x30,
        kShareDenyNo = 0x40
    };
    enum FileCreationDisposition : int { kCreateNew = 1, kCreateAlways = 2, kOpenExisting = 3, kOpenAlways = 4 };

    virtual ~OdSystemServices() = default;

    /// Whether a file exists and allows the access.
    virtual bool accessFile(const OdString& path, unsigned access) const;
    /// Opens a file to read it. Throws eCannotOpenFile.
    virtual OdStreamBufPtr openFile(const OdString& path) const;
    /// Opens a file to write it, replacing what it held: `kCreateNew` refuses an existing file, `kCreateAlways` and
    /// `kOpenAlways` make a missing one, `kOpenExisting` refuses a missing one. Throws eCannotOpenFile.
    virtual OdStreamBufPtr createFile(const OdString& path, unsigned access, FileShareMode share,
                                      FileCreationDisposition creation) const;
};

/// The services in place; the SDK's own unless the application has installed others.
OdSystemServices* odSystemServices();
/// Null puts the SDK's own back. The caller keeps ownership and keeps the services alive while they are installed.
void odSetSystemServices(OdSystemServices* services);
