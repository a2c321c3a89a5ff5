#pragma once
// A disk that fills up, for tests of failed writes: while the object lives, no file of this
// process may grow beyond the given size, and a write past it fails as on a full disk (with
// "File too large" in place of "No space left on device").

#include <csignal>
#include <sys/resource.h>

class CDiskLimit
{
public:
    // What a write past the limit raises: a test of code that is not the program ignores it
    // here, so that the write fails with an error; a test of the program leaves the signal as
    // the program set it, which then has to keep the process alive itself.
    enum class Signal { Ignored, AsTheProgramSetIt };
    // The limit of a disk that is full: not one byte fits.
    static constexpr rlim_t FullDisk = 0;

    explicit CDiskLimit(rlim_t bytes, Signal signal = Signal::Ignored)
        : m_ignored(signal == Signal::Ignored)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
        if (m_ignored)
            m_handler = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~CDiskLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        if (m_ignored)
            std::signal(SIGXFSZ, m_handler);
    }
    CDiskLimit(const CDiskLimit&) = delete;
    CDiskLimit& operator=(const CDiskLimit&) = delete;

private:
    rlimit m_old {};
    bool m_ignored = true;
    void (*m_handler)(int) = nullptr;
};
