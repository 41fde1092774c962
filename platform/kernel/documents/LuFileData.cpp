#include "kernel/documents/LuFileData.h"

#include <QLockFile>

CLuFileData::CLuFileData(CLuString path)
    : m_path(std::move(path)), m_lock(std::make_unique<QLockFile>(m_path + ".lock"))
{
    // An edit may take hours, so only the end of its process makes a lock stale.
    m_lock->setStaleLockTime(0);
}

CLuFileData::~CLuFileData() = default;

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
