/*
 * Pairs a drawing's path with a QLockFile named by adding ".lock" to it. The path and the locked
 * path are tracked apart, as they differ after a rename under a held lock.
 */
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

// m_path is declared first, so the other two initialisers read it already filled.
CLuFileData::CLuFileData(CLuString path) : m_path(std::move(path)), m_lock(LockFor(m_path)), m_lockPath(m_path) {}

CLuFileData::~CLuFileData() = default;

void CLuFileData::SetFilePath(const CLuString& path)
{
    m_path = path;
    if (!IsLocked()) {
        m_lock = LockFor(m_path);
        m_lockPath = m_path;
    }
}

void CLuFileData::Lock(bool lock)
{
    if (!lock) {
        m_lock->unlock();
        return;
    }
    if (m_lockPath == m_path) {
        if (!IsLocked())
            m_lock->tryLock();
        return;
    }
    // Trying the new lock before dropping the old one leaves the old file locked on failure.
    auto moved = LockFor(m_path);
    if (moved->tryLock()) {
        m_lock->unlock();
        m_lock = std::move(moved);
        m_lockPath = m_path;
    }
}

bool CLuFileData::IsLocked() const
{
    return m_lock->isLocked();
}
