#include "xvfbdisplay.h"

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// A loaded two-core machine starts a server in well under a second; a server that has said
// nothing after this long is not coming.
constexpr int StartTimeoutMs = 60000;

QString XvfbPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
}

// The number the server writes to `fd` once it accepts clients, up to its newline; -1 when the
// server ends or stays silent first.
int ReadDisplayNumber(int fd)
{
    QByteArray text;
    for (;;) {
        pollfd waiting { fd, POLLIN, 0 };
        const int ready = poll(&waiting, 1, StartTimeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return -1;
        char buffer[32];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return -1;
        text.append(buffer, got);
        if (text.contains('\n')) {
            bool ok = false;
            const int number = text.trimmed().toInt(&ok);
            return ok && number >= 0 ? number : -1;
        }
    }
}
}

namespace BVTest {

bool CXvfbDisplay::Available()
{
    return !XvfbPath().isEmpty();
}

QString CXvfbDisplay::Start(const QString& logFile, QString& error)
{
    const QByteArray program = QFile::encodeName(XvfbPath());
    const QByteArray log = QFile::encodeName(logFile);
    if (program.isEmpty()) {
        error = QStringLiteral("Xvfb is not installed");
        return {};
    }
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        error = QStringLiteral("no pipe for Xvfb");
        return {};
    }
    const QByteArray size = QByteArray::number(Width) + 'x' + QByteArray::number(Height) + "x24";
    const pid_t pid = fork();
    if (pid == 0) {
        // The server goes with the test program, however that ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int logFd = open(log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (logFd >= 0) {
            dup2(logFd, STDOUT_FILENO);
            dup2(logFd, STDERR_FILENO);
        }
        // The write end, without close-on-exec, as descriptor 3 of the server.
        const bool atThree = pipeFds[1] == 3 ? fcntl(3, F_SETFD, 0) == 0 : dup2(pipeFds[1], 3) == 3;
        if (!atThree)
            _exit(127);
        execl(program.constData(), "Xvfb", "-displayfd", "3", "-screen", "0", size.constData(),
            "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        error = QStringLiteral("cannot start Xvfb");
        return {};
    }
    m_pid = pid;
    const int number = ReadDisplayNumber(pipeFds[0]);
    close(pipeFds[0]);
    if (number < 0) {
        QFile messages(logFile);
        error = QStringLiteral("Xvfb did not start: ")
            + (messages.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(messages.readAll())
                                                  : QString());
        return {};
    }
    return QStringLiteral(":%1").arg(number);
}

CXvfbDisplay::~CXvfbDisplay()
{
    if (m_pid <= 0)
        return;
    kill(pid_t(m_pid), SIGTERM);
    int status = 0;
    while (waitpid(pid_t(m_pid), &status, 0) < 0 && errno == EINTR) { }
}

}
