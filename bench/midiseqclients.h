#pragma once
// JACK MIDI clients for the benchmarks, on a JACK server of the benchmark's own (see
// tests/common/jackserver.h): jack_midiseq programs, each a client with one MIDI output port
// "<name>:out" that plays a note in a loop, as packaged MIDI clients do.

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <memory>
#include <vector>

class CMidiSeqClients
{
public:
    ~CMidiSeqClients()
    {
        for (auto& client : m_clients) {
            client->terminate();
            if (!client->waitForFinished(3000))
                client->kill();
            client->waitForFinished(3000);
        }
    }

    // Starts clients "<prefix>0" ... and waits until JACK lists every port; false when it does
    // not within a few seconds.
    bool Start(int count, const QString& prefix)
    {
        for (int i = 0; i < count; ++i) {
            auto client = std::make_unique<QProcess>();
            client->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            client->start(
                "jack_midiseq", { prefix + QString::number(i), "24000", "0", "60", "8000" });
            if (!client->waitForStarted(5000))
                return false;
            m_clients.push_back(std::move(client));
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

    std::vector<std::unique_ptr<QProcess>> m_clients;
};
