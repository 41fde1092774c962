#pragma once

#include <csignal>

#include <sys/resource.h>

/// A disk that takes no more than `bytes` of any file, as a full one does: while it lasts, the system refuses every
/// write past that size, and the program goes on rather than being stopped for it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit limited = m_before;
        limited.rlim_cur = bytes;
        m_limited = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    /// False where the system would not lower the limit.
    bool limited() const { return m_limited; }

private:
    rlimit m_before{};
    void (*m_signal)(int) = SIG_DFL;
    bool m_limited = false;
};
