#pragma once
// A JACK server of the test's own with the dummy driver, so that MIDI runs over the real RtMidi
// library without sound hardware, and MIDI output ports of the test that the manager sees as
// input ports.

#include "common/jackserver.h"
#include "devices/midimanager.h"
#include "devices/midirtinput.h"

#include <QRandomGenerator>
#include <QtTest/QtTest>
#include <RtMidi.h>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace JackMidi {

// A JACK that does not answer for as long as this lives: the test's own server stopped
// (SIGSTOP), as a hung server is; or, under a server name of its own, a socket that takes
// clients' connections and never answers, as when every client's opening is blocked. Either way
// a client's call waits for an answer that does not come, and so does libjack's every other
// client opening or closing in this process meanwhile: the test's own clients are made before
// and go after. JACK answers again when this goes (SIGCONT; the socket closed), and at the
// latest after WatchdogMs from a thread of its own, so that a program that waits on it for good
// ends the test with a failure rather than stopping it.
class CSilentJack
{
public:
    enum class EHow { StoppedServer, MuteSocket };
    static constexpr int WatchdogMs = 8000;

    CSilentJack(CJackServer& server, EHow how)
        : m_server(server)
        , m_how(how)
    {
        if (how == EHow::StoppedServer)
            ::kill(pid_t(server.ProcessId()), SIGSTOP);
        else
            OpenMuteSocket();
        m_watchdog = std::thread([this] {
            std::unique_lock lock(m_lock);
            if (!m_ending.wait_for(
                    lock, std::chrono::milliseconds(WatchdogMs), [this] { return m_answered; }))
                Release(true);
        });
    }
    ~CSilentJack() { Answer(); }
    CSilentJack(const CSilentJack&) = delete;
    CSilentJack& operator=(const CSilentJack&) = delete;

    // JACK answers from now on.
    void Answer()
    {
        {
            std::unique_lock lock(m_lock);
            Release(false);
        }
        m_ending.notify_all();
        if (m_watchdog.joinable())
            m_watchdog.join();
    }
    // The watchdog had to make JACK answer: something waited on it for seconds.
    bool AnsweredByWatchdog()
    {
        const std::lock_guard lock(m_lock);
        return m_byWatchdog;
    }

private:
    void OpenMuteSocket()
    {
        m_savedServer = qgetenv("JACK_DEFAULT_SERVER");
        const QByteArray name = "brivane-mute-" + QByteArray::number(::getpid()) + "-"
            + QByteArray::number(QRandomGenerator::global()->generate());
        // Where libjack looks for the server of that name.
        m_socketPath = "/dev/shm/jack_" + name + "_" + QByteArray::number(::getuid()) + "_0";
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, m_socketPath.constData(), sizeof address.sun_path);
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address)
            || ::listen(m_socket, 16))
            qFatal("no socket for a JACK that does not answer");
        qputenv("JACK_DEFAULT_SERVER", name);
    }
    // Under m_lock.
    void Release(bool byWatchdog)
    {
        if (m_answered)
            return;
        m_answered = true;
        m_byWatchdog = byWatchdog;
        if (m_how == EHow::StoppedServer) {
            ::kill(pid_t(m_server.ProcessId()), SIGCONT);
            return;
        }
        // Before the socket goes: the client that waits read the name when it began.
        qputenv("JACK_DEFAULT_SERVER", m_savedServer);
        ::close(m_socket);
        ::unlink(m_socketPath.constData());
    }

    CJackServer& m_server;
    const EHow m_how;
    std::mutex m_lock;
    std::condition_variable m_ending;
    bool m_answered = false; // under m_lock, like the one below
    bool m_byWatchdog = false;
    std::thread m_watchdog;
    QByteArray m_savedServer;
    QByteArray m_socketPath;
    int m_socket = -1;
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
