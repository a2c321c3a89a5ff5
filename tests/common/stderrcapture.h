#pragma once
// What is written on file descriptor 2 while one of these lives, from any thread: the
// terminal's view of the program.

#include <QByteArray>
#include <QTemporaryFile>
#include <cstdio>
#include <iostream>
#include <unistd.h>

class CStderrCapture
{
public:
    CStderrCapture()
    {
        if (!m_file.open())
            qFatal("no temporary file");
        Flush();
        m_saved = ::dup(2);
        ::dup2(m_file.handle(), 2);
    }
    ~CStderrCapture() { Restore(); }
    CStderrCapture(const CStderrCapture&) = delete;
    CStderrCapture& operator=(const CStderrCapture&) = delete;

    // Ends the capture; what was written.
    QByteArray Text()
    {
        Restore();
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    static void Flush()
    {
        std::fflush(stderr);
        std::cerr.flush();
    }
    void Restore()
    {
        if (m_saved < 0)
            return;
        Flush();
        ::dup2(m_saved, 2);
        ::close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};
