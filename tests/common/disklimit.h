#pragma once
// A disk that fills up, for tests of failed writes: while the object lives, no file of this
// process may grow beyond the given size, and a write past it fails as on a full disk (with
// "File too large" in place of "No space left on device").

#include <csignal>
#include <sys/resource.h>

class CDiskLimit
{
public:
    explicit CDiskLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
        // The write is to fail with an error, not to end the process.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~CDiskLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    CDiskLimit(const CDiskLimit&) = delete;
    CDiskLimit& operator=(const CDiskLimit&) = delete;

private:
    rlimit m_old {};
    void (*m_handler)(int) = nullptr;
};
