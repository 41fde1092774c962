#pragma once

#include "kernel/core/LuString.h"

#include <memory>

class QLockFile;

/// A drawing's file, which can be locked against other runs of the application. The lock ends with the object.
class CLuFileData {
public:
    explicit CLuFileData(CLuString path);
    ~CLuFileData();
    static std::shared_ptr<CLuFileData> Create(const CLuString& path) { return std::make_shared<CLuFileData>(path); }

    const CLuString& GetFilePath() const { return m_path; }
    /// Locking fails while somebody else holds the lock, which `IsLocked` tells.
    void Lock(bool lock);
    bool IsLocked() const;

private:
    CLuString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
