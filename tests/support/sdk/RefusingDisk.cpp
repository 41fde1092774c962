#include "support/sdk/RefusingDisk.h"

#include <atomic>
#include <cerrno>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<bool> g_refuses = false;

} // namespace

RefusingDisk::RefusingDisk()
{
    g_refuses = true;
}

RefusingDisk::~RefusingDisk()
{
    g_refuses = false;
}

// Stands in for the system's own in every program that uses a refusing disk; it syncs as the system does otherwise.
extern "C" int fdatasync(int descriptor)
{
    if (g_refuses) {
        errno = ENOSPC;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fdatasync, descriptor));
}
