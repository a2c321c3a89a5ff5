// The Midi page of the options dialog over the real MIDI layer, on a JACK server of the test's
// own: the ports the main window's MIDI manager sees, one opened, another chosen and the input
// closed from the page, and the messages that then reach the manager.
#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/jackmidi.h"
#include "devices/midimanager.h"
#include "options/midipage.h"
#include "optionsrig.h"

#include <QComboBox>
#include <QLabel>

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

// A MIDI layer that answers with a number of ports and never fails.
class CPortsInput : public CMidiInput
{
public:
    explicit CPortsInput(unsigned ports)
        : m_ports(ports)
    {
    }
    bool PortCount(unsigned& count) override
    {
        count = m_ports;
        return true;
    }
    bool PortName(unsigned port, QString& name) override
    {
        name = QStringLiteral("port %1").arg(port);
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
