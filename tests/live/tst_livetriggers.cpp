// The live board's triggers through the main window, over two simulated interfaces under a
// manual clock: shortcut keys, MIDI messages as the main window routes them, and the codes the
// interfaces answer their polled frames with.

#include "common/bvtest.h"
#include "controls/sliderctrl.h"
#include "core/showoutput.h"
#include "live/dimmerwnd.h"
#include "live/speedwnd.h"
#include "liverig.h"
#include "shows/satriggers.h"

#include <QPushButton>
#include <QSpinBox>

// Each test sets its triggers on the rig's document first, brings the board up with Live(), feeds
// in the input and advances the clock with Tick(). Starts show at once, while stops are queued and
// take effect on a tick, so a check for something stopped needs a Tick() before it.
class TestLiveTriggers : public QObject
{
    Q_OBJECT

private slots:
    // Qt calls this before each test function and again for each data row, so no row inherits
    // settings written by an earlier one. It also runs before the rig is built in the test body,
    // so the environment is in place by then.
    void init()
    {
        QFile::remove("Brivane.ini");
        qputenv("BRIVANE_SIMULATED_INTERFACES", "");
    }

    // A key toggles the first scene bound to it and every program; a held key acts once.
    void keysToggleTheFirstSceneAndEveryProgram()
    {
        // Scenes 1 and 3 (counted from 0) share the key with both programs. Only the lower scene
        // may start, since one main scene plays at a time, while the programs play side by side.
        CLiveRig live;
        CProjectDoc& doc = live.Doc();
        for (CScene* item :
            { doc.scenes()[1], doc.scenes()[3], doc.programs()[0], doc.programs()[1] })
            item->SetShortcut("A");
        live.Live();
        live.board->activateWindow();
        // Without an active window there is no focus widget, and the focus checks further down
        // would prove nothing.
        QVERIFY(QTest::qWaitForWindowActive(live.board));
        QTest::keyClick(live.board, Qt::Key_A);
        QCOMPARE(live.MainIndex(), 1);
        QCOMPARE(live.Extras(), (QStringList { "Program 1", "Program 2" }));

        // The last argument marks the event as an auto-repeat, which keyClick does not produce.
        // Taken for a second press, it would queue a stop of what is playing, and stopPending()
        // would show it.
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a", true);
        QCoreApplication::sendEvent(live.board, &repeated);
        QVERIFY(!doc.Player().stopPending());

        QTest::keyClick(live.board, Qt::Key_B); // bound to nothing
        // Whatever was clicked on the board keeps no focus that would take the key.
        QTest::mouseClick(live.board->DimmerPanel()->DefaultButton(), Qt::LeftButton);
        // A spin box normally takes focus when clicked and would then receive the next key itself.
        QTest::mouseClick(live.board->SpeedPanel()->Control()->SpinBox(), Qt::LeftButton);
        QWidget* focused = QApplication::focusWidget();
        // The key goes to whichever widget has the focus, as real typing would, and to the board
        // only if none has it. This second A toggles everything off.
        QTest::keyClick(focused ? focused : live.board, Qt::Key_A);
        QCOMPARE(live.board->ScenePanel()->Playing(), QList<int> { 1 }); // until the tick
        live.Tick();
        QVERIFY(!live.MainScene());
        QVERIFY(live.Extras().isEmpty());
        QVERIFY(live.board->ScenePanel()->Playing().isEmpty());
        QVERIFY(live.board->ProgramPanel()->Playing().isEmpty());
        QVERIFY(live.board->isVisible());
    }

    // Each row gives the state before, one message and the state after, so the same message can be
    // checked as a start and as a stop.
    void midiMessages_data()
    {
        QTest::addColumn<QString>("trigger"); // note, cc, pc
        QTest::addColumn<int>("mode"); // a note trigger's third byte
        QTest::addColumn<bool>("playingBefore");
        QTest::addColumn<QString>("message"); // on, off, cc <value>, pc
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("playingAfter");
        // The trigger: channel 3, number 60; a control change range of 10 to 20.
        QTest::newRow("control change in range starts")
            << "cc" << 0 << false << "cc 15" << 3 << true;
        // 20 is the upper end of the range and still counts as inside. A value in range never
        // toggles, so the playing scene goes on. The next row sends 21, one past the end, and
        // stops it.
        QTest::newRow("control change in range again") << "cc" << 0 << true << "cc 20" << 3 << true;
        QTest::newRow("control change out of range stops")
            << "cc" << 0 << true << "cc 21" << 3 << false;
        QTest::newRow("control change out of range, stopped")
            << "cc" << 0 << false << "cc 9" << 3 << false;
        QTest::newRow("program change starts") << "pc" << 0 << false << "pc" << 3 << true;
        QTest::newRow("program change stops") << "pc" << 0 << true << "pc" << 3 << false;
        QTest::newRow("note on toggles on") << "note" << 0 << false << "on" << 3 << true;
        QTest::newRow("note on toggles off") << "note" << 0 << true << "on" << 3 << false;
        QTest::newRow("note off of a toggle does nothing")
            << "note" << 0 << true << "off" << 3 << true;
        QTest::newRow("held note starts") << "note" << 1 << false << "on" << 3 << true;
        // With mode 1 a repeated note-on keeps the scene playing, where mode 0 would toggle it
        // off.
        QTest::newRow("held note on again") << "note" << 1 << true << "on" << 3 << true;
        QTest::newRow("held note released") << "note" << 1 << true << "off" << 3 << false;
        QTest::newRow("another channel") << "note" << 0 << false << "on" << 4 << false;
        QTest::newRow("channel 15") << "note" << 0 << false << "on" << 15 << false;
    }
    void midiMessages()
    {
        QFETCH(QString, trigger);
        QFETCH(int, mode);
        QFETCH(bool, playingBefore);
        QFETCH(QString, message);
        QFETCH(int, channel);
        QFETCH(bool, playingAfter);
        CLiveRig live;
        CScene* scene = live.Doc().scenes()[2];
        const int kind = trigger == "note" ? MidiNote
            : trigger == "cc"              ? MidiController
                                           : MidiProgram;
        // The bytes are channel, number, then the low and high ends of a control change range: {
        // 3, 60, 10, 20 } for "cc". For a note the third byte is the mode instead, 0 to toggle and
        // 1 to play while held.
        scene->SetMidiTrigger(kind, { 3, 60, quint8(trigger == "cc" ? 10 : mode), 20 });
        live.Live();
        if (playingBefore)
            live.board->ScenePanel()->StartItem(2);
        // This tick lets the starting state settle, so the message meets a scene that is already
        // playing.
        live.Tick();
        BVProject& window = live.Window();
        const auto c = quint8(channel);
        // The window's slots are called directly, with no MIDI device involved. For a control
        // change, mid(3) drops "cc " from the message, so "cc 15" sends 15.
        if (message == "on")
            window.OnNoteOn(c, 60, 100);
        else if (message == "off")
            window.OnNoteOff(c, 60, 0);
        else if (message == "pc")
            window.OnProgramChange(c, 60);
        else
            window.OnControlChange(c, 60, quint8(message.mid(3).toInt()));
        // A stop caused by the message is only queued until this tick. Without it the rows that
        // expect a stop would still find the scene playing.
        live.Tick();
        QCOMPARE(live.MainIndex() == 2, playingAfter);
        QCOMPARE(live.board->ScenePanel()->Playing() == QList<int> { 2 }, playingAfter);
    }

    void midiTriggersTheFirstSceneAndEveryProgram()
    {
        // The third program leaves program 2 without the trigger between two that have it, so the
        // test also shows that an unbound program is passed over.
        CLiveRig live(4, 3);
        CProjectDoc& doc = live.Doc();
        for (CScene* item :
            { doc.scenes()[1], doc.scenes()[2], doc.programs()[0], doc.programs()[2] }) {
            item->SetMidiTrigger(MidiNote, { 9, 36, 0, 0 });
        }
        live.Live();
        live.Window().OnNoteOn(9, 36, 127);
        // No tick is needed before these checks, because starts take effect at once.
        QCOMPARE(live.MainIndex(), 1);
        QCOMPARE(live.Extras(), (QStringList { "Program 1", "Program 3" }));
    }

    // Scenes are numbered from 1 in the row names and from 0 in the before and after columns:
    // "scene 1" is index 0.
    void interfaceCodes_data()
    {
        QTest::addColumn<int>("before"); // the main scene before, -1 none
        QTest::addColumn<int>("input"); // 0 button, 1 remote, 2 contact
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("dimmer");
        // Scene 1: button 15 (code 16), scene 2: button 4 (code 5), scene 3: remote 7,
        // scene 4: contact 2 (code 3).
        QTest::newRow("button starts its scene") << -1 << 0 << 5 << 1 << false << 50 << 50;
        QTest::newRow("button replaces the main scene") << 3 << 0 << 5 << 1 << false << 50 << 50;
        QTest::newRow("button 16 stops") << 2 << 0 << 16 << -1 << false << 50 << 50;
        // Scene 1 is bound to button 15, which would answer with code 16, but that code is the
        // stop command and takes precedence. The scene therefore stays silent even when nothing is
        // playing.
        QTest::newRow("button 16 never starts scene 1") << -1 << 0 << 16 << -1 << false << 50 << 50;
        QTest::newRow("button 17 previous") << 2 << 0 << 17 << 1 << false << 50 << 50;
        // Stepping back from index 0 lands on 3, the last of four scenes.
        QTest::newRow("button 17 wraps to the last") << 0 << 0 << 17 << 3 << false << 50 << 50;
        QTest::newRow("button 18 next wraps to the first")
            << 3 << 0 << 18 << 0 << false << 50 << 50;
        // Next and previous step from the current main scene. With none playing they do nothing,
        // and do not fall back to the first scene.
        QTest::newRow("button 18 with nothing playing") << -1 << 0 << 18 << -1 << false << 50 << 50;
        QTest::newRow("remote 16 pauses") << 1 << 1 << 16 << 1 << true << 50 << 50;
        QTest::newRow("remote 17 stops") << 1 << 1 << 17 << -1 << false << 50 << 50;
        QTest::newRow("remote 18 next") << 1 << 1 << 18 << 2 << false << 50 << 50;
        QTest::newRow("remote 19 previous") << 1 << 1 << 19 << 0 << false << 50 << 50;
        QTest::newRow("remote 19 with nothing playing") << -1 << 1 << 19 << -1 << false << 50 << 50;
        QTest::newRow("remote 20 speed up") << -1 << 1 << 20 << -1 << false << 60 << 50;
        QTest::newRow("remote 21 speed down") << -1 << 1 << 21 << -1 << false << 40 << 50;
        QTest::newRow("remote 22 dimmer up") << -1 << 1 << 22 << -1 << false << 50 << 60;
        QTest::newRow("remote 23 dimmer down") << -1 << 1 << 23 << -1 << false << 50 << 40;
        QTest::newRow("remote code of a scene") << -1 << 1 << 7 << 2 << false << 50 << 50;
        QTest::newRow("contact") << -1 << 2 << 3 << 3 << false << 50 << 50;
        QTest::newRow("unknown button") << -1 << 0 << 99 << -1 << false << 50 << 50;
        // A code bound to no scene must leave the playing scene alone as well as start nothing.
        QTest::newRow("unknown contact") << 0 << 2 << 9 << 0 << false << 50 << 50;
    }
    void interfaceCodes()
    {
        QFETCH(int, before);
        QFETCH(int, input);
        QFETCH(int, code);
        QFETCH(int, after);
        QFETCH(bool, paused);
        QFETCH(int, speed);
        QFETCH(int, dimmer);
        CLiveRig live;
        live.Window().Settings().saTriggers = true;
        const QList<CScene*>& scenes = live.Doc().scenes();
        // A button or contact answers with its stored number plus one, so button 4 arrives as code
        // 5 and contact 2 as code 3. A remote code is compared as it stands, 7 for 7.
        SaTriggers::Edit(*scenes[0], [&](CSaTrigger& trigger) { trigger.button = 15; });
        SaTriggers::Edit(*scenes[1], [&](CSaTrigger& trigger) { trigger.button = 4; });
        SaTriggers::Edit(*scenes[2], [&](CSaTrigger& trigger) { trigger.remote = 7; });
        SaTriggers::Edit(*scenes[3], [&](CSaTrigger& trigger) { trigger.contact = 2; });
        live.Live();
        if (before >= 0)
            live.board->ScenePanel()->StartItem(before);
        live.Tick();
        // The array starts as all zeros, meaning nothing pressed, and only the tested input is
        // filled: input 1 with code 16 gives { 0, 16, 0 }.
        std::array<quint8, 3> codes {};
        codes[input] = quint8(code);
        // The second interface has the remote; the first answers with nothing pressed.
        live.rig.driver->Interface(1).SetTriggerCodes(codes);
        // A full poll period makes sure the codes are read. The extra tick leaves room for a stop
        // queued by that poll.
        live.Tick(CShowOutput::TriggerPollTicks + 1);
        QCOMPARE(live.MainIndex(), after);
        QCOMPARE(
            live.board->ScenePanel()->Playing(), after < 0 ? QList<int> {} : QList<int> { after });
        const CShowPlayer& player = live.Doc().Player();
        QCOMPARE(player.paused(), paused);
        QCOMPARE(player.speed(), speed);
        QCOMPARE(player.dimmer(), dimmer);
        // The panels must follow a level changed by the remote, or the next step on the board
        // would start from a stale value.
        QCOMPARE(live.board->SpeedPanel()->Control()->Value(), speed);
        QCOMPARE(live.board->DimmerPanel()->Control()->Value(), dimmer);
        QVERIFY(live.Extras().isEmpty()); // programs are never started from the interfaces
    }

    // An interface repeats a held code on every poll: it acts once, until that interface
    // reports everything released, whatever the other interface reports meanwhile.
    void aHeldCodeActsOnceUntilReleased()
    {
        CLiveRig live;
        live.Window().Settings().saTriggers = true;
        live.Live();
        CSimulatedInterface& remote = live.rig.driver->Interface(1);
        remote.SetTriggerCodes({ 0, 20, 0 });
        // The code is held over three poll periods, yet speed goes from 50 to 60 only. Acting on
        // every poll would take it to 80.
        live.Tick(3 * CShowOutput::TriggerPollTicks);
        QCOMPARE(live.Doc().Player().speed(), 60);
        remote.SetTriggerCodes({ 0, 0, 0 });
        // The release has to last a whole poll period to be seen. If the code came back sooner, it
        // would look like one long press and speed would stay at 60.
        live.Tick(CShowOutput::TriggerPollTicks);
        remote.SetTriggerCodes({ 0, 20, 0 });
        live.Tick(CShowOutput::TriggerPollTicks);
        QCOMPARE(live.Doc().Player().speed(), 70);
        // A held code on each interface: each acts once.
        live.rig.driver->Interface(0).SetTriggerCodes({ 0, 22, 0 });
        // The remote changes from 20 to 22 with no release between, and the new code still acts.
        // One step from each interface takes the dimmer from 50 to 70.
        remote.SetTriggerCodes({ 0, 22, 0 });
        live.Tick(3 * CShowOutput::TriggerPollTicks);
        QCOMPARE(live.Doc().Player().dimmer(), 70);
    }

    // Nothing starts from codes, keys or MIDI that match no item on the board, nor from a board
    // squeezed to nothing; nothing breaks either.
    void badInputStartsNothing()
    {
        CLiveRig live;
        CProjectDoc& doc = live.Doc();
        // The first scene does have a key and a button, so the board holds something that could be
        // started by mistake.
        doc.scenes()[0]->SetShortcut("A");
        SaTriggers::Edit(*doc.scenes()[0], [&](CSaTrigger& trigger) { trigger.button = 0; });
        live.Window().Settings().saTriggers = true;
        live.Live();
        // Calling the board's slots directly lets in negative numbers, which the quint8 values
        // passed to the window's slots cannot carry.
        live.board->OnRemoteButton(7, 0, 0, 0);
        live.board->OnRemoteButton(-3, 0, 200, 0);
        live.board->OnMidiTrigger(0, 0, 0, 0);
        live.board->OnMidiTrigger(9, 200, -1, 1);
        // No item has a MIDI trigger here, so the note must find nothing on any of the 16
        // channels.
        for (int channel = 0; channel < 16; ++channel)
            live.Window().OnNoteOn(quint8(channel), 60, 1);
        // The minimum size is lifted first, since Qt would otherwise hold the resize to it, and
        // showNormal() leaves any maximised or full-screen state.
        live.board->setMinimumSize(0, 0);
        live.board->showNormal();
        live.board->resize(1, 1);
        // Playback and polling run on for two periods with the board at this size, so trouble in
        // either would show up before the final checks.
        live.Tick(2 * CShowOutput::TriggerPollTicks);
        QVERIFY(!live.MainScene());
        QVERIFY(live.Extras().isEmpty());
    }
};

BV_TEST_MAIN(TestLiveTriggers)
#include "tst_livetriggers.moc"
