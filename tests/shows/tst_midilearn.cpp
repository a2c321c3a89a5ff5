// MIDI learn end to end: messages sent over a JACK server of the test's own (dummy driver)
// reach the main window's MIDI slots through the real RtMidi input and are learned by the key
// dialog opened on a scene's Key cell.

#include "app/mainwindowrig.h"
#include "common/bvtest.h"
#include "common/jackmidi.h"
#include "shows/scenekeydlg.h"
#include "showsrig.h"

#include <QComboBox>

using namespace JackMidi;
using namespace ShowsRig;

class TestMidiLearn : public QObject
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

    // A note, then a controller: the last message before OK is the trigger, the controller
    // over the learned note starting from its whole range.
    void messagesSentAreLearnedInTheOpenDialog()
    {
        CTestKeyboard keys("learn");
        CRig rig;
        BVProject& window = *rig.window;
        QVERIFY(window.openFile(SaveShow("show.vx1")));
        CMidiManager manager(CMidiRtInput::Factory(RtMidi::UNIX_JACK));
        QVERIFY(manager.CreateInput());
        const int port = PortOf(manager, "learn");
        QVERIFY(port >= 0);
        // As the window connects its own manager.
        connect(&manager, &CMidiManager::noteOn, &window, &BVProject::OnNoteOn);
        connect(&manager, &CMidiManager::controlChange, &window, &BVProject::OnControlChange);
        OpenAndSettle(manager, port, keys);

        QStringList learned;
        CDialogHand dialogs;
        dialogs.hand = [&keys, &learned](QDialog* dialog) {
            auto* keyDialog = static_cast<CSceneKeyDlg*>(dialog);
            const auto shown = [keyDialog] {
                return QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(keyDialog->WorkingType())
                    .arg(keyDialog->ChannelList()->currentText(),
                        keyDialog->ValueList()->currentText(), keyDialog->MinList()->currentText(),
                        keyDialog->MaxList()->currentText());
            };
            const auto learn = [&](const char* message, const QString& expected) {
                keys.Send(message);
                const bool arrived
                    = QTest::qWaitFor([&] { return shown() == expected; }, ArrivalTimeoutMs);
                learned << (arrived ? shown() : "nothing");
            };
            learn("923c64", "1 2 60  "); // note on, channel 2, note 60
            learn("b50740", "2 5 7 0 127"); // controller 7 on channel 5
            keyDialog->OnOk();
            return dialog->result();
        };
        QTableWidget& scenes = *window.findChild<CScenesWnd*>()->Table();
        DoubleClickCell(scenes, 0, 5);
        QCOMPARE(learned, (QStringList { "1 2 60  ", "2 5 7 0 127" }));
        QCOMPARE(scenes.item(0, 5)->text(), "[C7]");
        const CScene* scene = window.Document()->scenes()[0];
        QCOMPARE(scene->MidiTriggerString(), "2|5|7|0|127");

        // Once the dialog is closed, messages go nowhere.
        keys.Send("923d64");
        QTest::qWait(500);
        QCOMPARE(scene->MidiTriggerString(), "2|5|7|0|127");
    }

private:
    CJackServer m_server;
};

BV_TEST_MAIN(TestMidiLearn)
#include "tst_midilearn.moc"
