#pragma once
// A JACK server of its own with the dummy driver, for the tests and benchmarks that run MIDI over
// the real RtMidi library without sound hardware.

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <csignal>
#include <sys/prctl.h>

namespace JackMidi {

// A private jackd, reached through its own server name so that parallel runs never meet.
// Stopped by its process id at the latest when this object goes, whatever the tests did.
class CJackServer
{
public:
    ~CJackServer() { Stop(); }

    // False with the reason when no server could be brought up within a few seconds.
    bool Start(QString& why)
    {
        m_name = QString("brivane-test-%1-%2")
                     .arg(QCoreApplication::applicationPid())
                     .arg(QRandomGenerator::global()->generate());
        qputenv("JACK_DEFAULT_SERVER", m_name.toUtf8());
        qputenv("JACK_NO_START_SERVER", "1");
        return Launch(why);
    }

    // A new server under the same name, as when the user restarts the MIDI system.
    bool Restart(QString& why)
    {
        Stop();
        return Launch(why);
    }

    // The server's process; 0 when it does not run.
    qint64 ProcessId() const { return m_server.processId(); }

    void Stop()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(3000)) {
            m_server.kill();
            m_server.waitForFinished(3000);
        }
    }

private:
    bool Launch(QString& why)
    {
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        // Should this test die without cleaning up, the server goes with it.
        m_server.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // A long client time-out: on a loaded machine a client thread may wait its turn for
        // more than jackd's default half second, and the server would then drop it.
        m_server.start("jackd", { "-t", "10000", "-d", "dummy", "-r", "48000", "-p", "256" });
        if (!m_server.waitForStarted(5000)) {
            why = "jackd cannot be started: " + m_server.errorString();
            return false;
        }
        QProcess wait;
        wait.setProcessChannelMode(QProcess::MergedChannels);
        wait.start("jack_wait", { "-w", "-t", "5" });
        const bool answered = wait.waitForFinished(8000);
        if (!answered)
            wait.kill();
        if (!answered || wait.exitCode() != 0 || m_server.state() != QProcess::Running) {
            wait.waitForFinished(1000);
            why = "jackd did not come up: " + QString::fromLocal8Bit(m_server.readAll())
                + QString::fromLocal8Bit(wait.readAll());
            Stop();
            return false;
        }
        return true;
    }

    QString m_name;
    QProcess m_server;
};

}
