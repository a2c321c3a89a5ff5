// The Midi page of the options dialog over the real MIDI layer, on a JACK server of the test's
// own: the ports the main window's MIDI manager sees, one opened, another chosen and the input
// closed from the page, and the messages that then reach the manager. Controllers come and go
// between two openings of the page, as on a stage where one is unplugged and plugged back, and
// the main window's status bar says when the port listened to has gone.
#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/eventgap.h"
#include "common/jackmidi.h"
#include "common/stderrcapture.h"
#include "devices/midimanager.h"
#include "options/midipage.h"
#include "optionsrig.h"

#include <QComboBox>
#include <QLabel>
#include <QMutex>
#include <QStatusBar>

using namespace JackMidi;
using namespace OptionsRig;

namespace {

// The page's item of the keyboard port of that name, -1 when none.
int ItemOf(const QComboBox& ports, const QString& keyboard)
{
    for (int i = 0; i < ports.count(); ++i) {
        if (ports.itemText(i).endsWith(":" + keyboard))
            return i;
    }
    return -1;
}

// Chooses the port of a keyboard (none for an empty name) on the Midi page, then Apply or OK.
std::function<int(COptionsDlg&)> ChoosePort(const QString& keyboard, bool apply, QStringList& seen)
{
    return [keyboard, apply, &seen](COptionsDlg& dialog) {
        ShowPage(dialog, COptionsDlg::MidiPage);
        auto* ports = Find<QComboBox>(&dialog, "MidiPorts");
        seen << QString::number(ports->count()) << ports->itemText(0)
             << QString::number(ports->currentIndex());
        ports->setCurrentIndex(keyboard.isEmpty() ? 0 : ItemOf(*ports, keyboard));
        if (!apply)
            return int(QDialog::Accepted);
        PressApply(dialog);
        return int(QDialog::Rejected);
    };
}

constexpr int ConnectionSettleMs = 300;

// The name under which the manager lists the port of a test keyboard.
QString PortName(const QString& keyboard)
{
    return "Brivane test " + keyboard + ":" + keyboard;
}

// What the Midi page showed as it opened.
struct CPageSeen
{
    QStringList items;
    int chosen = -1;
    QString lost; // the note on a port that stopped, empty when hidden
};

const QString AsItOpened = "*";
const QString NoPort = "";

// Opens Tools > Options on the Midi page as a user does, notes what it offers, chooses the port
// of that keyboard (NoPort: the empty item; AsItOpened: nothing) and presses OK.
CPageSeen ChooseOnPage(CRig& rig, const QString& keyboard)
{
    CPageSeen seen;
    RunOptions(rig, [&](COptionsDlg& dialog) {
        ShowPage(dialog, COptionsDlg::MidiPage);
        auto* ports = Find<QComboBox>(&dialog, "MidiPorts");
        for (int i = 0; i < ports->count(); ++i)
            seen.items << ports->itemText(i);
        seen.chosen = ports->currentIndex();
        auto* lost = dialog.findChild<QLabel*>("MidiLost");
        if (lost && lost->isVisibleTo(&dialog))
            seen.lost = lost->text();
        if (keyboard != AsItOpened)
            ports->setCurrentIndex(keyboard.isEmpty() ? 0 : ItemOf(*ports, keyboard));
        return int(QDialog::Accepted);
    });
    return seen;
}

// The controller messages the manager delivers, but the probes of Settle.
class CReceived : public QObject
{
public:
    explicit CReceived(CMidiManager& midi)
    {
        connect(&midi, &CMidiManager::controlChange, this,
            [this](unsigned char channel, unsigned char controller, unsigned char value) {
                if (channel != ProbeChannel || controller != ProbeController)
                    entries << QString("%1 %2 %3").arg(channel).arg(controller).arg(value);
            });
    }
    QStringList entries;
};

// Whether a port that stops is heard: probes for as long as ArrivalTimeoutMs.
constexpr int FewProbes = ArrivalTimeoutMs / 500;

// The MIDI category's lines, from whatever thread they come.
QMutex midiLogLock;
QStringList midiLog;
QtMessageHandler previousHandler = nullptr;

void CollectMidiLog(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (context.category && QByteArray(context.category) == "brivane.midi") {
        const QMutexLocker lock(&midiLogLock);
        midiLog << text;
        return;
    }
    previousHandler(type, context, text);
}

// What the status bar and the page say of a port, or a MIDI system, that stopped.
QString LostOnBar(const QString& port)
{
    return "MIDI input \"" + port
        + "\" has stopped: its device or the MIDI system went away. Choose it again in the "
          "options once it is back.";
}
QString LostOnPage(const QString& port)
{
    return "MIDI input \"" + port
        + "\" has stopped: its device or the MIDI system went away. Choose the port to listen to "
          "and press Ok.";
}
const QString LostInEnglish = LostOnBar(PortName("A"));

// A MIDI layer that answers with a number of ports and never fails.
class CPortsInput : public CMidiInput
{
public:
    explicit CPortsInput(unsigned ports)
        : m_ports(ports)
    {
    }
    bool PortNames(QStringList& names) override
    {
        names.clear();
        for (unsigned port = 0; port < m_ports; ++port)
            names << QStringLiteral("port %1").arg(port);
        return true;
    }
    bool OpenPort(unsigned, const QString&) override { return true; }
    bool ClosePort() override { return true; }
    bool SetCallback(Callback, void*) override { return true; }
    bool CancelCallback() override { return true; }
    bool IgnoreTypes(bool, bool, bool) override { return true; }

private:
    unsigned m_ports;
};

}

class TestMidiPage : public QObject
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

    void pageChoosesTheInputPort()
    {
        CTestKeyboard keys("keys");
        CTestKeyboard pads("pads");
        CRig rig;
        CMidiManager& midi = rig.window->Midi();
        QStringList received;
        connect(&midi, &CMidiManager::controlChange, this,
            [&](unsigned char channel, unsigned char controller, unsigned char value) {
                received << QString("%1 %2 %3").arg(channel).arg(controller).arg(value);
            });
        // The main window opened the first port at start.
        QVERIFY(midi.IsOpen());
        QCOMPARE(midi.CurrentPort(), 0);
        const int ports = midi.PortCount();
        QVERIFY(ports >= 2);

        // Apply opens the port chosen, closing the other one.
        QStringList seen;
        RunOptions(rig, ChoosePort("pads", true, seen));
        QCOMPARE(seen, (QStringList { QString::number(ports + 1), "", "1" }));
        QCOMPARE(midi.CurrentPort(), PortOf(midi, "pads"));
        QTest::qWait(ConnectionSettleMs);
        keys.Send("b00101");
        pads.Send("b00203");
        QTRY_COMPARE_WITH_TIMEOUT(received, QStringList { "0 2 3" }, ArrivalTimeoutMs);

        // The empty item closes the input's port on OK.
        seen.clear();
        RunOptions(rig, ChoosePort(QString(), false, seen));
        QCOMPARE(seen.last(), QString::number(PortOf(midi, "pads") + 1));
        QVERIFY(!midi.IsOpen());

        // Without an open port the page lists the ports afresh and shows none chosen.
        seen.clear();
        RunOptions(rig, ChoosePort("keys", false, seen));
        QCOMPARE(seen, (QStringList { QString::number(ports + 1), "", "0" }));
        QVERIFY(midi.IsOpen());
        QCOMPARE(midi.CurrentPort(), PortOf(midi, "keys"));
        QTest::qWait(ConnectionSettleMs);
        keys.Send("b10405");
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 2, ArrivalTimeoutMs);
        QCOMPARE(received.last(), "1 4 5");
        QVERIFY(rig.dialogs.messages.isEmpty());
    }

    void theChosenPortIsTheOneThatListens()
    {
        auto a = std::make_unique<CTestKeyboard>("A");
        auto b = std::make_unique<CTestKeyboard>("B");
        CRig rig;
        CMidiManager& midi = rig.window->Midi();
        const CPageSeen first = ChooseOnPage(rig, "A");
        QVERIFY(Settle(midi, *a));

        // A and B go, C starts, A and B come back: the system lists C, A, B now.
        a.reset();
        b.reset();
        CTestKeyboard c("C");
        a = std::make_unique<CTestKeyboard>("A");
        b = std::make_unique<CTestKeyboard>("B");
        const CPageSeen second = ChooseOnPage(rig, "B");
        QVERIFY2(Settle(midi, *b, FewProbes), "the port chosen does not listen");
        QCOMPARE(midi.PortName(midi.CurrentPort()), PortName("B"));
        CReceived received(midi);
        a->Send("b00101");
        c.Send("b00102");
        b->Send("b00103");
        QTRY_COMPARE_WITH_TIMEOUT(received.entries, QStringList { "0 1 3" }, ArrivalTimeoutMs);
        // B had another place in the list the first time.
        QVERIFY(first.items.indexOf(PortName("B")) != second.items.indexOf(PortName("B")));

        // The page names the port that listens.
        const CPageSeen third = ChooseOnPage(rig, AsItOpened);
        QCOMPARE(third.items.value(third.chosen), PortName("B"));
        QCOMPARE(third.lost, QString());
        QVERIFY(rig.dialogs.messages.isEmpty());
    }

    void aClientStartedLaterIsOffered()
    {
        CTestKeyboard a("A");
        CRig rig;
        CMidiManager& midi = rig.window->Midi();
        QCOMPARE(midi.PortName(midi.CurrentPort()), PortName("A"));
        CTestKeyboard late("Late");

        const CPageSeen seen = ChooseOnPage(rig, "Late");
        QCOMPARE(seen.items, (QStringList { "", PortName("A"), PortName("Late") }));
        QCOMPARE(seen.chosen, 1);
        QVERIFY(Settle(midi, late, FewProbes));
    }

    void choosingThePortAgainAfterItCameBackListens_data()
    {
        QTest::addColumn<bool>("serverRestarts");
        QTest::newRow("its client restarted") << false;
        QTest::newRow("the MIDI server restarted") << true;
    }
    void choosingThePortAgainAfterItCameBackListens()
    {
        QFETCH(bool, serverRestarts);
        auto a = std::make_unique<CTestKeyboard>("A");
        CRig rig;
        CMidiManager& midi = rig.window->Midi();
        QVERIFY(Settle(midi, *a));

        a.reset();
        QString why;
        if (serverRestarts) {
            m_server.Stop();
            // The user takes a moment; the program may notice meanwhile. (The keyboard of the
            // test lives in the program's process, where a new JACK client sweeps away the
            // clients of a server that has gone while they are still in use.)
            (void)QTest::qWaitFor([&] { return !midi.IsOpen(); }, ArrivalTimeoutMs);
            QVERIFY2(m_server.Restart(why), qPrintable(why));
        }
        a = std::make_unique<CTestKeyboard>("A");
        const CPageSeen seen = ChooseOnPage(rig, "A");
        QVERIFY2(Settle(midi, *a, FewProbes), "the port chosen again does not listen");
        QVERIFY(midi.IsOpen());
        QCOMPARE(seen.items, (QStringList { "", PortName("A") }));

        // The state says when the port listened to has gone.
        a.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!midi.IsOpen(), ArrivalTimeoutMs);
        QCOMPARE(midi.LostPort(), PortName("A"));
        QVERIFY(rig.dialogs.messages.isEmpty());
    }

    void aPortThatStopsIsSaid_data()
    {
        QTest::addColumn<bool>("serverStops");
        QTest::newRow("its client quit") << false;
        QTest::newRow("the MIDI server stopped") << true;
    }
    void aPortThatStopsIsSaid()
    {
        QFETCH(bool, serverStops);
        auto a = std::make_unique<CTestKeyboard>("A");
        CRig rig;
        CMidiManager& midi = rig.window->Midi();
        QStatusBar* bar = rig.window->statusBar();
        QVERIFY(Settle(midi, *a));
        QVERIFY(!bar->currentMessage().contains("MIDI"));

        {
            QLoggingCategory::setFilterRules("brivane.midi.debug=true");
            midiLog.clear();
            previousHandler = qInstallMessageHandler(CollectMidiLog);
            CStderrCapture terminal;
            a.reset();
            if (serverStops)
                m_server.Stop();
            const bool said = QTest::qWaitFor(
                [&] { return bar->currentMessage() == LostInEnglish; }, ArrivalTimeoutMs);
            // JACK's own threads may still be on their way out.
            QTest::qWait(ConnectionSettleMs);
            qInstallMessageHandler(previousHandler);
            QLoggingCategory::setFilterRules(QString());
            const QString printed = QString::fromLocal8Bit(terminal.Text());
            QVERIFY2(said, qPrintable("the status bar says: " + bar->currentMessage()));
            QVERIFY(bar->isVisibleTo(rig.window.get()));
            // What the MIDI layer said on its way out went to the MIDI log.
            QVERIFY2(!printed.contains("Cannot read socket")
                    && !printed.contains("JackSocketClientChannel"),
                qPrintable(printed));
            if (serverStops) {
                const QMutexLocker lock(&midiLogLock);
                QVERIFY2(!midiLog.filter("Cannot read socket").isEmpty(),
                    qPrintable(midiLog.join('\n')));
            }
        }
        QVERIFY(!midi.IsOpen());

        // In the UI language.
        SetLanguage(LangGerman);
        rig.window->RetranslateUi();
        const QString german = bar->currentMessage();
        SetLanguage(LangEnglish);
        rig.window->RetranslateUi();
        QVERIFY2(
            german.startsWith("MIDI-Eingang „Brivane test A:A“ ist verstummt"), qPrintable(german));
        QCOMPARE(bar->currentMessage(), LostInEnglish);

        // The page says it too; OK leaves things as they are while the port is not back.
        const CPageSeen gone = ChooseOnPage(rig, AsItOpened);
        QCOMPARE(gone.lost, LostOnPage(PortName("A")));
        QCOMPARE(gone.chosen, 0);
        QCOMPARE(bar->currentMessage(), LostInEnglish);

        // Back: the page offers it chosen, and OK makes it listen; the report goes.
        QString why;
        if (serverStops)
            QVERIFY2(m_server.Restart(why), qPrintable(why));
        a = std::make_unique<CTestKeyboard>("A");
        const CPageSeen back = ChooseOnPage(rig, AsItOpened);
        QCOMPARE(back.items.value(back.chosen), PortName("A"));
        QCOMPARE(back.lost, LostOnPage(PortName("A")));
        QVERIFY(Settle(midi, *a, FewProbes));
        QVERIFY2(!bar->currentMessage().contains("MIDI"), qPrintable(bar->currentMessage()));
        QCOMPARE(ChooseOnPage(rig, AsItOpened).lost, QString());
        QVERIFY(rig.dialogs.messages.isEmpty());
    }

    // The program started while JACK hangs: the window comes up, and says that MIDI stopped on
    // the status bar, the page and the MIDI log; the page's opening and OK wait on nothing. Once
    // JACK answers, the port is offered and listens when chosen.
    void aJackThatHangsAtStartCostsMidiOnly()
    {
        CTestKeyboard a("A");
        std::unique_ptr<CRig> rig;
        {
            CSilentJack silent(m_server, CSilentJack::EHow::StoppedServer);
            QLoggingCategory::setFilterRules("brivane.midi.debug=true");
            midiLog.clear();
            previousHandler = qInstallMessageHandler(CollectMidiLog);
            rig = std::make_unique<CRig>();
            qInstallMessageHandler(previousHandler);
            QLoggingCategory::setFilterRules(QString());
            QVERIFY2(!silent.AnsweredByWatchdog(), "the window waited for JACK to answer");
            {
                const QMutexLocker lock(&midiLogLock);
                QVERIFY2(!midiLog.filter("the MIDI system does not answer: JACK").isEmpty(),
                    qPrintable(midiLog.join('\n')));
            }
            QVERIFY(!rig->window->Midi().IsOpen());
            QCOMPARE(rig->window->statusBar()->currentMessage(), LostOnBar("JACK"));
            QVERIFY(rig->window->statusBar()->isVisibleTo(rig->window.get()));

            const CEventGap gap;
            const CPageSeen seen = ChooseOnPage(*rig, AsItOpened);
            const qint64 longest = gap.LongestMs();
            QVERIFY2(!silent.AnsweredByWatchdog(), "the options waited for JACK to answer");
            QVERIFY2(longest < CEventGap::AnswerBoundMs,
                qPrintable(QString("the event loop stood still %1 ms").arg(longest)));
            QCOMPARE(seen.items, QStringList { NoPort });
            QCOMPARE(seen.lost, LostOnPage("JACK"));
            QCOMPARE(rig->window->statusBar()->currentMessage(), LostOnBar("JACK"));
        }
        CMidiManager& midi = rig->window->Midi();
        QVERIFY(QTest::qWaitFor(
            [&] { return ChooseOnPage(*rig, AsItOpened).items.contains(PortName("A")); },
            ArrivalTimeoutMs));
        ChooseOnPage(*rig, "A");
        QVERIFY(Settle(midi, a, FewProbes));
        QVERIFY2(!rig->window->statusBar()->currentMessage().contains("MIDI"),
            qPrintable(rig->window->statusBar()->currentMessage()));
        QVERIFY(rig->dialogs.messages.isEmpty());
    }

    // The program started while JACK is slow past the moment: once JACK answers, the first port
    // listens without being chosen and the status bar's report goes; OK on an options page
    // opened meanwhile, nothing chosen, leaves it listening.
    void aJackThatAnswersLateAtStartListensOnItsOwn_data()
    {
        QTest::addColumn<bool>("pageOpen");
        QTest::newRow("the window left alone") << false;
        QTest::newRow("the options open as JACK answers") << true;
    }
    void aJackThatAnswersLateAtStartListensOnItsOwn()
    {
        QFETCH(bool, pageOpen);
        CTestKeyboard a("A");
        auto silent = std::make_unique<CSilentJack>(m_server, CSilentJack::EHow::StoppedServer);
        CRig rig;
        CMidiManager& midi = rig.window->Midi();
        QStatusBar* bar = rig.window->statusBar();
        QVERIFY2(!silent->AnsweredByWatchdog(), "the window waited for JACK to answer");
        QVERIFY(!midi.IsOpen());
        QCOMPARE(bar->currentMessage(), LostOnBar("JACK"));
        if (pageOpen) {
            RunOptions(rig, [&](COptionsDlg& dialog) {
                ShowPage(dialog, COptionsDlg::MidiPage);
                silent.reset();
                // The user reads the page while JACK comes back.
                (void)QTest::qWaitFor([&] { return midi.IsOpen(); }, ArrivalTimeoutMs);
                return int(QDialog::Accepted);
            });
        }
        silent.reset();
        QVERIFY2(Settle(midi, a, FewProbes), "the port does not listen once JACK answers");
        QCOMPARE(midi.PortName(midi.CurrentPort()), PortName("A"));
        QVERIFY2(!bar->currentMessage().contains("MIDI"), qPrintable(bar->currentMessage()));
        const CPageSeen seen = ChooseOnPage(rig, AsItOpened);
        QCOMPARE(seen.items.value(seen.chosen), PortName("A"));
        QCOMPARE(seen.lost, QString());
        QVERIFY(rig.dialogs.messages.isEmpty());
    }

    // OK while the JACK server hangs: the page opens with the port that listens chosen, OK
    // leaves that port alone (it listens again as soon as JACK answers, without being chosen
    // again), and another port chosen is said lost; the window answers throughout.
    void okWhileJackHangs_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::newRow("the port that listens") << "A";
        QTest::newRow("another port") << "B";
    }
    void okWhileJackHangs()
    {
        QFETCH(QString, chosen);
        CTestKeyboard a("A");
        CTestKeyboard b("B");
        CRig rig;
        CMidiManager& midi = rig.window->Midi();
        QStatusBar* bar = rig.window->statusBar();
        ChooseOnPage(rig, "A");
        QVERIFY(Settle(midi, a));
        {
            CSilentJack silent(m_server, CSilentJack::EHow::StoppedServer);
            const CEventGap gap;
            const CPageSeen seen = ChooseOnPage(rig, chosen);
            const qint64 longest = gap.LongestMs();
            QVERIFY2(!silent.AnsweredByWatchdog(), "the options waited for JACK to answer");
            QVERIFY2(longest < CEventGap::AnswerBoundMs,
                qPrintable(QString("the event loop stood still %1 ms").arg(longest)));
            QCOMPARE(seen.items.value(seen.chosen), PortName("A"));
            QCOMPARE(midi.IsOpen(), chosen == "A");
            if (chosen == "A")
                QVERIFY2(
                    !bar->currentMessage().contains("MIDI"), qPrintable(bar->currentMessage()));
            else
                QCOMPARE(bar->currentMessage(), LostOnBar(PortName(chosen)));
        }
        CTestKeyboard& keys = chosen == "A" ? a : b;
        if (chosen != "A") {
            QVERIFY(QTest::qWaitFor(
                [&] {
                    ChooseOnPage(rig, chosen);
                    return midi.IsOpen();
                },
                ArrivalTimeoutMs));
        }
        QVERIFY2(Settle(midi, keys, FewProbes), "the port chosen does not listen");
        QCOMPARE(midi.PortName(midi.CurrentPort()), PortName(chosen));
        QVERIFY2(!bar->currentMessage().contains("MIDI"), qPrintable(bar->currentMessage()));
        QVERIFY(rig.dialogs.messages.isEmpty());
    }

    void withoutPortsOnlyTheEmptyItem()
    {
        CMidiManager midi([](const QString&, QString& error) -> std::unique_ptr<CMidiInput> {
            error = "no MIDI here";
            return nullptr;
        });
        CMidiPage page(&midi, nullptr);
        auto* ports = page.findChild<QComboBox*>("MidiPorts");
        QCOMPARE(ports->count(), 1);
        QCOMPARE(ports->currentIndex(), 0);
        page.Apply();
        QVERIFY(!midi.IsOpen());
        QCOMPARE(midi.CurrentPort(), -1);
    }

    void noInputIsSaidOnThePage_data()
    {
        QTest::addColumn<int>("ports"); // -1: no MIDI system runs
        QTest::addColumn<bool>("said");
        QTest::newRow("no MIDI system") << -1 << true;
        QTest::newRow("a MIDI system without ports") << 0 << true;
        QTest::newRow("one port") << 1 << false;
    }
    void noInputIsSaidOnThePage()
    {
        QFETCH(int, ports);
        QFETCH(bool, said);
        CMidiManager midi([ports](const QString&, QString& error) -> std::unique_ptr<CMidiInput> {
            if (ports < 0) {
                error = "no MIDI here";
                return nullptr;
            }
            return std::make_unique<CPortsInput>(unsigned(ports));
        });
        CMidiPage page(&midi, nullptr);
        auto* message = page.findChild<QLabel*>("NoMidiInput");
        QVERIFY(message);
        QCOMPARE(message->isVisibleTo(&page), said);
        QCOMPARE(message->text(),
            QString("No MIDI input was found. Connect a MIDI device and open the options "
                    "again to use it."));
        // Said in the page's language.
        SetLanguage(LangGerman);
        page.RetranslateUi();
        SetLanguage(LangEnglish);
        QVERIFY(message->text().startsWith("Kein MIDI-Eingang"));
    }

private:
    CJackServer m_server;
};

BV_TEST_MAIN(TestMidiPage)
#include "tst_midipage.moc"
