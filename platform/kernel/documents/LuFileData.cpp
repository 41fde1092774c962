#include "kernel/documents/LuFileData.h"

#include <QLockFile>

namespace {

std::unique_ptr<QLockFile> LockFor(const CLuString& path)
{
    auto lock = std::make_unique<QLockFile>(path + ".lock");
    // An edit may take hours, so only the end of its process makes a lock stale.
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

CLuFileData::CLuFileData(CLuString path) : m_path(std::move(path)), m_lock(LockFor(m_path)) {}

CLuFileData::~CLuFileData() = default;

void CLuFileData::SetFilePath(const CLuString& path)
{
    if (path == m_path)
        return;
    const bool locked = IsLocked();
    m_lock->unlock();
    m_path = path;
    m_lock = LockFor(m_path);
    if (locked)
        m_lock->tryLock();
}

void CLuFileData::Lock(bool lock)
{
    if (!lock)
        m_lock->unlock();
    else if (!IsLocked())
        m_lock->tryLock();
}

bool CLuFileData::IsLocked() const
{
    return m_lock->isLocked();
}
