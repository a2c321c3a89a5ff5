// MIDI notes played into the live board: a real RtMidi input on a JACK server of the test's own,
// its signals reaching the main window's slots as at start-up, the board starting and stopping
// what the notes trigger.

#include "common/bvtest.h"
#include "common/jackmidi.h"
#include "devices/midirtinput.h"
#include "liverig.h"

using namespace JackMidi;

class TestLiveMidiJack : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QFile::remove("Brivane.ini");
        QString why;
        if (!m_server.Start(why))
            QSKIP(qPrintable("no JACK server for the MIDI tests: " + why));
    }

    void cleanupTestCase() { m_server.Stop(); }

    // A note toggles a scene; a held note plays a program while it is held.
    void notesStartAndStopScenesAndPrograms()
    {
        CLiveRig live;
        CScene* scene = live.Doc().scenes()[2];
        scene->SetMidiTrigger(MidiNote, { 0, 60, 0, 0 });
        CScene* program = live.Doc().programs()[1];
        program->SetMidiTrigger(MidiNote, { 9, 38, 1, 0 }); // plays while held

        CTestKeyboard keys("board");
        CMidiManager midi(CMidiRtInput::Factory(RtMidi::UNIX_JACK));
        BVProject& window = live.Window();
        connect(&midi, &CMidiManager::noteOn, &window, &BVProject::OnNoteOn);
        connect(&midi, &CMidiManager::noteOff, &window, &BVProject::OnNoteOff);
        QVERIFY(midi.CreateInput());
        const int port = PortOf(midi, "board");
        QVERIFY(port >= 0);
        OpenAndSettle(midi, port, keys);
        QVERIFY(midi.IsOpen());
        live.Live();

        const auto ticked = [&live] {
            live.Tick();
            return true;
        };
        keys.Send("903c64"); // note on 60, channel 1
        QTRY_COMPARE_WITH_TIMEOUT(live.MainIndex(), 2, ArrivalTimeoutMs);
        QCOMPARE(live.board->ScenePanel()->Playing(), QList<int> { 2 });
        keys.Send("993c64"); // the same note on channel 10: nothing
        keys.Send("99267f"); // note on 38, channel 10
        QTRY_COMPARE_WITH_TIMEOUT(live.Extras(), QStringList { "Program 2" }, ArrivalTimeoutMs);
        live.Tick();
        QCOMPARE(live.Sent(0, 2, 1), LiveShow::ProgramLevel(1));
        QCOMPARE(live.MainIndex(), 2);

        keys.Send("892600"); // released
        QTRY_VERIFY_WITH_TIMEOUT(ticked() && live.Extras().isEmpty(), ArrivalTimeoutMs);
        QVERIFY(live.board->ProgramPanel()->Playing().isEmpty());
        keys.Send("803c00"); // the toggled scene ignores its note-off
        keys.Send("903c40"); // and stops on the next note-on
        QTRY_VERIFY_WITH_TIMEOUT(ticked() && live.MainIndex() == -1, ArrivalTimeoutMs);
        QVERIFY(live.board->ScenePanel()->Playing().isEmpty());
    }

private:
    CJackServer m_server;
};

BV_TEST_MAIN(TestLiveMidiJack)
#include "tst_livemidijack.moc"
