#pragma once

#include "sdk/runtime/OdStreamBuf.h"

/// The SDK's access to files.
class OdSystemServices {
public:
    enum FileAccess : unsigned { kFileWrite = 0x40000000, kFileRead = 0x80000000 };

    /// Whether a file exists and allows the access.
    bool accessFile(const OdString& path, unsigned access) const;
    /// Opens a file to read it. Throws eCannotOpenFile.
    OdStreamBufPtr openFile(const OdString& path) const;
};

OdSystemServices* odSystemServices();
