#include "common/bvtest.h"
#include "common/eventgap.h"
#include "common/jackmidi.h"
#include "common/scripteddialogs.h"
#include "devices/midimanager.h"
#include "devices/midirtinput.h"

// The MIDI manager over the real RtMidi library, on a JACK server of its own with the dummy
// driver, so that no sound hardware is needed. Messages come from RtMidi output ports of the
// test itself.

using namespace JackMidi;

namespace {

// Records the manager's note and controller signals as text, leaving out the probes that
// settle a connection.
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
            if (c != ProbeChannel || n != ProbeController)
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
        OpenAndSettle(manager, port, keys);
        QVERIFY(manager.IsOpen());
        QCOMPARE(manager.CurrentPort(), port);
        CSignalLog log(manager);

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

        OpenAndSettle(manager, firstPort, first);
        first.Send("b00101");
        QTRY_COMPARE_WITH_TIMEOUT(
            log.entries, QStringList { "controlChange 0 1 1" }, ArrivalTimeoutMs);

        OpenAndSettle(manager, secondPort, second);
        QCOMPARE(manager.CurrentPort(), secondPort);
        first.Send("b00102");
        second.Send("b00203");
        QTRY_COMPARE_WITH_TIMEOUT(log.entries.size(), 2, ArrivalTimeoutMs);
        QCOMPARE(log.entries.last(), "controlChange 0 2 3");

        // A closed port can be opened again.
        manager.ClosePort();
        QVERIFY(!manager.IsOpen());
        OpenAndSettle(manager, firstPort, first);
        QVERIFY(manager.IsOpen());
        first.Send("b00304");
        QTRY_COMPARE_WITH_TIMEOUT(log.entries.size(), 3, ArrivalTimeoutMs);
        QCOMPARE(log.entries.last(), "controlChange 0 3 4");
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

    // A JACK that does not answer (its server hung, or every client's opening blocked) costs
    // MIDI at start, not the program: the manager goes on within a moment, the event loop
    // running, says the MIDI system lost, and waits on it no more; once JACK answers again a
    // port chosen listens.
    void aJackThatDoesNotAnswerCostsMidiOnly_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("its server stopped") << int(CSilentJack::EHow::StoppedServer);
        QTest::newRow("every client's opening blocked") << int(CSilentJack::EHow::MuteSocket);
    }
    void aJackThatDoesNotAnswerCostsMidiOnly()
    {
        QFETCH(int, how);
        CTestKeyboard keys("keys");
        CScriptedDialogs dialogs;
        CMidiManager manager(CMidiRtInput::Factory(RtMidi::UNIX_JACK));
        QSignalSpy changed(&manager, &CMidiManager::listeningChanged);
        {
            CSilentJack silent(m_server, CSilentJack::EHow(how));
            const CEventGap gap;
            // As the main window does at start, then the options page.
            manager.Start();
            manager.RefreshPorts();
            const qint64 longest = gap.LongestMs();
            QVERIFY2(!silent.AnsweredByWatchdog(), "the manager waited for JACK to answer");
            QVERIFY2(longest < CEventGap::AnswerBoundMs,
                qPrintable(QString("the event loop stood still %1 ms").arg(longest)));
            QVERIFY(!manager.IsOpen());
            QCOMPARE(manager.LostPort(), "JACK");
            QCOMPARE(changed.size(), 1);
        }
        QVERIFY(QTest::qWaitFor([&] { return manager.RefreshPorts(); }, ArrivalTimeoutMs));
        const int port = PortOf(manager, "keys");
        QVERIFY(port >= 0);
        manager.ListenTo(manager.PortName(port));
        QVERIFY(Settle(manager, keys));
        QCOMPARE(manager.LostPort(), QString());
        QVERIFY(dialogs.messages.isEmpty());
    }

    // A JACK only slow at start, answering past the moment: once it answers, the port the start
    // opens listens without anyone choosing it, and the report goes.
    void aJackThatAnswersLateIsUsed_data() { aJackThatDoesNotAnswerCostsMidiOnly_data(); }
    void aJackThatAnswersLateIsUsed()
    {
        QFETCH(int, how);
        CTestKeyboard keys("keys");
        CScriptedDialogs dialogs;
        CMidiManager manager(CMidiRtInput::Factory(RtMidi::UNIX_JACK));
        {
            CSilentJack silent(m_server, CSilentJack::EHow(how));
            manager.Start();
            QVERIFY2(!silent.AnsweredByWatchdog(), "the manager waited for JACK to answer");
            QVERIFY(!manager.IsOpen());
            QCOMPARE(manager.LostPort(), "JACK");
        }
        QVERIFY2(Settle(manager, keys, ArrivalTimeoutMs / 500),
            "the port does not listen once JACK answers");
        QCOMPARE(manager.CurrentPort(), PortOf(manager, "keys"));
        QCOMPARE(manager.LostPort(), QString());
        QVERIFY(dialogs.messages.isEmpty());
    }

private:
    CJackServer m_server;
};

BV_TEST_MAIN(TestMidiJack)
#include "tst_midijack.moc"
