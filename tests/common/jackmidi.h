#pragma once
// A JACK server of the test's own with the dummy driver, so that MIDI runs over the real RtMidi
// library without sound hardware, and MIDI output ports of the test that the manager sees as
// input ports.

#include "devices/midimanager.h"
#include "devices/midirtinput.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest/QtTest>
#include <RtMidi.h>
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

// One virtual output port of the test, seen by the manager as an input port named
// "Brivane test <name>:<name>".
class CTestKeyboard
{
public:
    explicit CTestKeyboard(const QString& name)
        : m_out(RtMidi::UNIX_JACK, ("Brivane test " + name).toStdString())
    {
        m_out.openVirtualPort(name.toStdString());
    }
    CTestKeyboard(const CTestKeyboard&) = delete;
    CTestKeyboard& operator=(const CTestKeyboard&) = delete;

    void Send(const QByteArray& hex)
    {
        const QByteArray bytes = QByteArray::fromHex(hex);
        std::vector<unsigned char> message(bytes.begin(), bytes.end());
        m_out.sendMessage(&message);
    }

private:
    RtMidiOut m_out;
};

// Index of the manager's input port fed by the keyboard port of that name, -1 when none.
inline int PortOf(const CMidiManager& manager, const QString& keyboard)
{
    for (int i = 0; i < manager.PortCount(); ++i) {
        if (manager.PortName(i).endsWith(":" + keyboard))
            return i;
    }
    return -1;
}

constexpr int ArrivalTimeoutMs = 15000;

// The probes below: controller 127 on MIDI channel 16, which no test listens for.
constexpr unsigned char ProbeChannel = 15;
constexpr unsigned char ProbeController = 127;

// JACK applies a new connection at a later process cycle than the call that makes it, and on a
// loaded machine that cycle can come late: a message sent at once would leave before the
// connection carries it. So numbered probes go out from keys one at a time until one arrives;
// JACK keeps the order, so every earlier probe has arrived or been dropped by then. False when
// none arrived: the manager does not hear keys.
inline bool Settle(CMidiManager& manager, CTestKeyboard& keys, int probes = 128)
{
    constexpr int ProbeWaitMs = 500;
    int arrived = -1;
    QObject context;
    using Byte = unsigned char;
    QObject::connect(&manager, &CMidiManager::controlChange, &context,
        [&arrived](Byte channel, Byte controller, Byte value) {
            if (channel == ProbeChannel && controller == ProbeController)
                arrived = value;
        });
    for (int probe = 0; probe < probes; ++probe) {
        keys.Send("bf7f" + QByteArray::number(probe, 16).rightJustified(2, '0'));
        if (QTest::qWaitFor([&] { return arrived == probe; }, ProbeWaitMs))
            return true;
    }
    return false;
}

inline void OpenAndSettle(CMidiManager& manager, int port, CTestKeyboard& keys)
{
    manager.OpenPort(port);
    Settle(manager, keys);
}

}
