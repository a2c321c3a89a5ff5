#include "common/bvtest.h"
#include "common/scripteddialogs.h"
#include "devices/midimanager.h"
#include "devices/midirtinput.h"

#include <QProcess>
#include <QRandomGenerator>
#include <csignal>
#include <sys/prctl.h>

// The MIDI manager over the real RtMidi library, on a JACK server of its own with the dummy
// driver, so that no sound hardware is needed. Messages come from RtMidi output ports of the
// test itself.

namespace {

// A private jackd, reached through its own server name so that parallel runs never meet.
// Stopped by its process id at the latest when this object goes, whatever the tests did.
class CJackServer
{
public:
    ~CJackServer() { Stop(); }

    // False with the reason when no server could be brought up within a few seconds.
    bool Start(QString& why)
    {
        const QString name = QString("brivane-test-%1-%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(QRandomGenerator::global()->generate());
        qputenv("JACK_DEFAULT_SERVER", name.toUtf8());
        qputenv("JACK_NO_START_SERVER", "1");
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
    QProcess m_server;
};

// One virtual output port of the test, seen by the manager as an input port.
class CTestKeyboard
{
public:
    explicit CTestKeyboard(const QString& name)
        : m_out(RtMidi::UNIX_JACK, ("Brivane test " + name).toStdString())
    {
        m_out.openVirtualPort(name.toStdString());
    }

    void Send(const QByteArray& hex)
    {
        const QByteArray bytes = QByteArray::fromHex(hex);
        std::vector<unsigned char> message(bytes.begin(), bytes.end());
        m_out.sendMessage(&message);
    }

private:
    RtMidiOut m_out;
};

// Records the manager's note and controller signals as text.
class CSignalLog : public QObject
{
public:
    explicit CSignalLog(CMidiManager& manager)
    {
        using Byte = unsigned char;
        connect(&manager, &CMidiManager::noteOn, this, [this](Byte c, Byte n, Byte v) {
            Add(QString("noteOn %1 %2 %3").arg(c).arg(n).arg(v));
        });
        connect(&manager, &CMidiManager::noteOff, this, [this](Byte c, Byte n, Byte v) {
            Add(QString("noteOff %1 %2 %3").arg(c).arg(n).arg(v));
        });
        connect(&manager, &CMidiManager::controlChange, this, [this](Byte c, Byte n, Byte v) {
            Add(QString("controlChange %1 %2 %3").arg(c).arg(n).arg(v));
        });
        connect(&manager, &CMidiManager::programChange, this,
            [this](Byte c, Byte p) { Add(QString("programChange %1 %2").arg(c).arg(p)); });
        connect(&manager, &CMidiManager::pitchWheel, this,
            [this](Byte c, Byte v) { Add(QString("pitchWheel %1 %2").arg(c).arg(v)); });
    }

    QStringList entries;
    bool allOnOwnThread = true;

private:
    void Add(const QString& entry)
    {
        entries << entry;
        allOnOwnThread = allOnOwnThread && QThread::currentThread() == thread();
    }
};

// Index of the manager's input port fed by the keyboard port of that name, -1 when none.
int PortOf(const CMidiManager& manager, const QString& keyboard)
{
    for (int i = 0; i < manager.PortCount(); ++i) {
        if (manager.PortName(i).endsWith(":" + keyboard))
            return i;
    }
    return -1;
}

constexpr int ArrivalTimeoutMs = 15000;

// JACK applies a new connection at a later process cycle than the call that makes it, and on a
// loaded machine that cycle can come late: a message sent at once would leave before the
// connection carries it. So probes (controller 127 on channel 16, numbered) go out one at a
// time until one arrives; JACK keeps the order, so every earlier probe has arrived or been
// dropped by then, and the log starts empty.
void OpenAndSettle(CMidiManager& manager, int port, CTestKeyboard& keys, CSignalLog& log)
{
    manager.OpenPort(port);
    constexpr int ProbeWaitMs = 500;
    for (int probe = 0; probe < 128; ++probe) {
        const QString arrived = QString("controlChange 15 127 %1").arg(probe);
        keys.Send("bf7f" + QByteArray::number(probe, 16).rightJustified(2, '0'));
        if (QTest::qWaitFor([&] { return log.entries.contains(arrived); }, ProbeWaitMs))
            break;
    }
    log.entries.clear();
}

}

class TestMidiJack : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QString why;
        if (!m_server.Start(why))
            QSKIP(qPrintable("no JACK server for the MIDI tests: " + why));
    }

    void cleanupTestCase() { m_server.Stop(); }

    void messagesArriveWholeAndInOrder()
    {
        CTestKeyboard keys("keys");
        CMidiManager manager(CMidiRtInput::Factory(RtMidi::UNIX_JACK));
        CScriptedDialogs dialogs;
        QVERIFY(manager.CreateInput(CMidiManager::ErrorReport::Box));
        const int port = PortOf(manager, "keys");
        QVERIFY(port >= 0);
        CSignalLog log(manager);
        OpenAndSettle(manager, port, keys, log);
        QVERIFY(manager.IsOpen());
        QCOMPARE(manager.CurrentPort(), port);

        for (const char* hex : { "903c64", "f8", "993d00", "bf077f", "fe", "c205", "e31041",
                 "f07e7f0901f7", "80407f" })
            keys.Send(hex);
        const QStringList expected = { "noteOn 0 60 100", "noteOff 9 61 0",
            "controlChange 15 7 127", "programChange 2 5", "pitchWheel 3 144", "noteOff 0 64 127" };
        QTRY_COMPARE_WITH_TIMEOUT(log.entries.size(), expected.size(), ArrivalTimeoutMs);
        QCOMPARE(log.entries, expected);
        QVERIFY(log.allOnOwnThread);
        QVERIFY(dialogs.messages.isEmpty());
    }

    void switchingPortsListensToTheNewPortOnly()
    {
        CTestKeyboard first("first");
        CTestKeyboard second("second");
        CMidiManager manager(CMidiRtInput::Factory(RtMidi::UNIX_JACK));
        QVERIFY(manager.CreateInput());
        const int firstPort = PortOf(manager, "first");
        const int secondPort = PortOf(manager, "second");
        QVERIFY(firstPort >= 0 && secondPort >= 0);
        CSignalLog log(manager);

        OpenAndSettle(manager, firstPort, first, log);
        first.Send("b00101");
        QTRY_COMPARE_WITH_TIMEOUT(
            log.entries, QStringList { "controlChange 0 1 1" }, ArrivalTimeoutMs);

        OpenAndSettle(manager, secondPort, second, log);
        QCOMPARE(manager.CurrentPort(), secondPort);
        first.Send("b00102");
        second.Send("b00203");
        // Only the new port's message, whatever order the two would have arrived in.
        QTRY_COMPARE_WITH_TIMEOUT(
            log.entries, QStringList { "controlChange 0 2 3" }, ArrivalTimeoutMs);

        // A closed port can be opened again.
        manager.ClosePort();
        QVERIFY(!manager.IsOpen());
        OpenAndSettle(manager, firstPort, first, log);
        QVERIFY(manager.IsOpen());
        first.Send("b00304");
        QTRY_COMPARE_WITH_TIMEOUT(
            log.entries, QStringList { "controlChange 0 3 4" }, ArrivalTimeoutMs);
    }

    void releasingWhileMessagesStreamIsSafe()
    {
        CTestKeyboard keys("stream");
        CSignalLog* log = nullptr;
        {
            CMidiManager manager(CMidiRtInput::Factory(RtMidi::UNIX_JACK));
            QVERIFY(manager.CreateInput());
            manager.OpenPort(PortOf(manager, "stream"));
            QVERIFY(manager.IsOpen());
            log = new CSignalLog(manager);
            log->setParent(this);
            for (int i = 0; i < 300; ++i)
                keys.Send(i % 2 ? "903c64" : "803c00");
            // Recreating and destroying while the burst is still being delivered.
            QVERIFY(manager.CreateInput());
        }
        // Whatever had been emitted before the release is delivered, and nothing after it.
        QCoreApplication::processEvents();
        QVERIFY(log->entries.size() <= 300);
        QVERIFY(log->allOnOwnThread);
    }

private:
    CJackServer m_server;
};

BV_TEST_MAIN(TestMidiJack)
#include "tst_midijack.moc"
