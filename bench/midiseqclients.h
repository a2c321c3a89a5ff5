#pragma once
// JACK MIDI clients for the benchmarks, on a JACK server of the benchmark's own (see
// tests/common/jackserver.h): jack_midiseq programs, each a client with one MIDI output port
// "<name>:out" that plays a note in a loop, as packaged MIDI clients do. They run detached, so
// that the event loop measured does not watch them.

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <csignal>
#include <vector>

class CMidiSeqClients
{
public:
    // The clients are gone before the server is stopped: a JACK server stopped while its
    // clients die may hang for minutes and end without giving back its place in JACK's
    // registry, of which a machine has eight.
    ~CMidiSeqClients()
    {
        for (const qint64 client : m_clients)
            ::kill(pid_t(client), SIGTERM);
        QElapsedTimer waited;
        waited.start();
        for (const qint64 client : m_clients) {
            while (::kill(pid_t(client), 0) == 0 && waited.elapsed() < 5000)
                QThread::msleep(10);
            ::kill(pid_t(client), SIGKILL);
        }
    }

    // Starts clients "<prefix>0" ... and waits until JACK lists every port; false when it does
    // not within a few seconds.
    bool Start(int count, const QString& prefix)
    {
        for (int i = 0; i < count; ++i) {
            QProcess client;
            client.setProgram("jack_midiseq");
            client.setArguments({ prefix + QString::number(i), "24000", "0", "60", "8000" });
            client.setStandardOutputFile(QProcess::nullDevice());
            client.setStandardErrorFile(QProcess::nullDevice());
            qint64 pid = 0;
            if (!client.startDetached(&pid))
                return false;
            m_clients.push_back(pid);
        }
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000) {
            if (Listed(prefix) >= count)
                return true;
            QThread::msleep(50);
        }
        return false;
    }

private:
    static int Listed(const QString& prefix)
    {
        QProcess list;
        list.start("jack_lsp", {});
        if (!list.waitForFinished(5000))
            return 0;
        int listed = 0;
        for (const QByteArray& line : list.readAllStandardOutput().split('\n')) {
            if (line.startsWith(prefix.toUtf8()) && line.endsWith(":out"))
                ++listed;
        }
        return listed;
    }

    std::vector<qint64> m_clients;
};
