// The main window's routing: MIDI messages, shortcut key names, manuals, the about box,
// relabelling, drags over the tabs, the splash of the start, and the frames, trigger polls,
// reopening and port configuration of simulated interfaces, and the heap of an evening spent
// with the program's own simulated interfaces.

#include "app/aboutdlg.h"
#include "app/manuals.h"
#include "app/scenestabwidget.h"
#include "app/timewidget.h"
#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/heapmeter.h"
#include "mainwindowrig.h"

#include <QAction>
#include <QMimeData>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabBar>

// Drives a BVProject main window through a CRig, with scripted dialogs, a recorder and simulated
// interfaces in place of the user and the hardware, and compares what comes out at the far end.
// Data-driven tests take their rows from the method of the same name ending in _data. Time is
// simulated: the rig owns a clock, and each Tick stands for one step of the window's timer, so
// frames, trigger polls and held messages can be counted exactly. Most tests clear the recorded
// calls, messages or frames just before the step under test, because building and preparing the
// window may leave records of its own. Language, environment and clock belong to the whole
// process, so tests that change them put them back or rely on init.
class TestMainWindowIo : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before every row of every test. The settings file and the environment both
    // outlive a test, so without this a later window could start with the settings of an earlier
    // one, or with the two simulated interfaces the heap test asks for.
    void init()
    {
        QFile::remove("Brivane.ini");
        qputenv("BRIVANE_SIMULATED_INTERFACES", "");
    }

    // An expected call reads: receiver, kind of message, channel, number, value. Kind 1 is a note,
    // 2 a control change and 3 a program change. A note passes on only 1 or 0 for on and off, so
    // the velocity of 100 does not appear, while a control change keeps its 99 and a program
    // change carries -1 for no value.
    void midiRouting_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("note on to the live board") << "on"
                                                   << "live" << QStringList { "live 1 2 60 1" };
        QTest::newRow("note off to the live board") << "off"
                                                    << "live" << QStringList { "live 1 2 60 0" };
        QTest::newRow("control change keeps its value")
            << "cc"
            << "live" << QStringList { "live 2 2 7 99" };
        QTest::newRow("program change has no value") << "pc"
                                                     << "live" << QStringList { "live 3 2 5 -1" };
        QTest::newRow("learning dialog without the board")
            << "on"
            << "learn" << QStringList { "learn 1 2 60 1" };
        // With both listeners present the list holds one call, so the dialog must not receive a
        // second copy of the message.
        QTest::newRow("the board comes before the dialog")
            << "cc"
            << "both" << QStringList { "live 2 2 7 99" };
        QTest::newRow("nobody listens") << "on"
                                        << "none" << QStringList {};
        QTest::newRow("pitch wheel is not passed on") << "pitch"
                                                      << "live" << QStringList {};
    }
    void midiRouting()
    {
        QFETCH(QString, message);
        QFETCH(QString, target);
        QFETCH(QStringList, expected);
        CRig rig;
        BVProject& window = *rig.window;
        if (target == "live" || target == "both")
            window.Live();
        if (target == "learn" || target == "both")
            window.RegisterKeyDialog(&rig.recorder);
        // Opening the board or registering the dialog may itself reach the recorder; only calls
        // caused by the message are to be compared.
        rig.recorder.calls.clear();
        if (message == "on")
            window.OnNoteOn(2, 60, 100);
        else if (message == "off")
            window.OnNoteOff(2, 60, 100);
        else if (message == "cc")
            window.OnControlChange(2, 7, 99);
        else if (message == "pc")
            window.OnProgramChange(2, 5);
        else
            window.OnPitchWheel(2, 64);
        QCOMPARE(rig.recorder.calls, expected);
    }

    // Digits and letters have their character codes, and the function keys run on from Qt::Key_F1:
    // F10 is nine past 0x01000030, so 0x01000039. The name must match exactly, so a lower-case
    // letter gives -1 like an unknown key.
    void keyNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::newRow("no key") << "" << -1;
        QTest::newRow("0") << "0" << 48;
        QTest::newRow("9") << "9" << 57;
        QTest::newRow("A") << "A" << 65;
        QTest::newRow("Z") << "Z" << 90;
        QTest::newRow("F1") << "F1" << int(Qt::Key_F1);
        QTest::newRow("F10") << "F10" << 0x01000039;
        QTest::newRow("F12") << "F12" << 0x0100003B;
        QTest::newRow("lower case is no name") << "a" << -1;
        QTest::newRow("F13 is no name") << "F13" << -1;
    }
    void keyNames()
    {
        QFETCH(QString, name);
        QFETCH(int, code);
        CRig rig;
        QCOMPARE(rig.window->KeyCode(name), code);
        // The 49 names add up as the empty one, ten digits, 26 letters and twelve function keys.
        // The empty name comes first and means no key, which is why it is in the list and still
        // has the code -1.
        QCOMPARE(rig.window->KeyNames().size(), 49);
        QCOMPARE(rig.window->KeyNames().first(), QString());
        if (code >= 0)
            QVERIFY(rig.window->KeyNames().contains(name));
    }

    // The text is minutes, seconds and hundredths, without hours. 61234 ms is 61 whole seconds, so
    // 01:01, and the remaining 234 ms are cut to 23. 3723450 ms is 3723 seconds, which gives 62
    // minutes, 3 seconds and 45 hundredths.
    void playTimeText_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "00:00:00";
        QTest::newRow("hundredths truncated") << 61234 << "01:01:23";
        QTest::newRow("last hundredth of a minute") << 59999 << "00:59:99";
        QTest::newRow("past an hour the minutes go on") << 3723450 << "62:03:45";
    }
    void playTimeText()
    {
        QFETCH(int, ms);
        QFETCH(QString, text);
        QCOMPARE(PlayTimeText(ms), text);
    }

    // Candidates come in the order they are to be tried: the manual in the user's language, then
    // the English one. English has a single candidate, as there is nothing further to fall back
    // on.
    void manualPaths_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("English") << int(LangEnglish) << 0
                                 << QStringList { "En/How to install software and drivers.pdf" };
        QTest::newRow("Korean keeps the English title")
            << int(LangKorean) << 9
            << QStringList { "Kr/Troubleshooting kr.pdf", "En/Troubleshooting.pdf" };
        QTest::newRow("Traditional Chinese shares the Chinese folder")
            << int(LangTradChinese) << 9
            << QStringList { "Cn/Troubleshooting cn.pdf", "En/Troubleshooting.pdf" };
        QTest::newRow("Japanese") << int(LangJapanese) << 9
                                  << QStringList { "Jp/Troubleshooting jp.pdf",
                                         "En/Troubleshooting.pdf" };
    }
    void manualPaths()
    {
        QFETCH(int, language);
        QFETCH(int, index);
        QFETCH(QStringList, expected);
        SetResourcePrefix(":/BVProject/Resources/");
        SetLanguage(language);
        QStringList prefixed;
        for (const QString& path : expected)
            prefixed << "/data/Manuals/" + path;
        QCOMPARE(ManualCandidates(language, index, "/data"), prefixed);
        // Building the list takes titles of two languages, yet the language in use must be the
        // same afterwards, or the rest of the window would change language with it.
        QCOMPARE(CurrentLanguage(), language);
        SetLanguage(LangEnglish);
    }

    void aTranslatedManualKeepsItsTitle()
    {
        SetResourcePrefix(":/BVProject/Resources/");
        SetLanguage(LangFrench);
        // Text 177 is the title of the manual with index 4, since the titles start at 173. It is
        // fetched while French is set, then the language goes back to English, so the path below
        // can only be French because of the language passed in.
        const QString title = UiText(177);
        SetLanguage(LangEnglish);
        // If French had the same text as English, the comparison after this would prove nothing.
        QVERIFY(title != UiText(177));
        QCOMPARE(ManualCandidates(LangFrench, 4, "/d").first(), "/d/Manuals/Fr/" + title + ".pdf");
    }

    void aMissingManualSaysSo()
    {
        CRig rig;
        // Messages from the window's start are dropped, so the list must hold exactly the one
        // notice, written as its kind, a bar and its text.
        rig.dialogs.messages.clear();
        rig.window->OnManual(3);
        QCOMPARE(rig.dialogs.messages, QStringList { "Info|There is no manual..." });
    }

    // Each interface has a line with its place in the list, its model and its serial number padded
    // to six digits. Two more line breaks end the text, with or without interfaces.
    void aboutBoxListsTheInterfaces_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "NO CONNECTED DEVICE\n\n";
        QTest::newRow("two") << 2
                             << "- Device #1 : Brivane 512 000001\n"
                                "- Device #2 : Brivane 512 000002\n\n\n";
    }
    void aboutBoxListsTheInterfaces()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QList<CSimulatedInterface::CSetup> interfaces;
        for (int i = 1; i <= count; ++i)
            interfaces << Interface("Brivane 512", i);
        CRig rig(interfaces);
        QCOMPARE(AboutDeviceText(rig.window->Devices()), text);
        // The scripted dialogs note the class of a dialog instead of waiting for a user to close
        // it, so this call returns at once.
        rig.window->About();
        QCOMPARE(rig.dialogs.executed, QStringList { "CAboutDlg" });
    }

    void languageChangeRelabelsEverything()
    {
        CRig rig;
        SetLanguage(LangGerman);
        rig.window->RetranslateUi();
        const QString german = UiText(5);
        SetLanguage(LangEnglish);
        // The language is English again here, but the window has not been relabelled since, so its
        // actions must still show the German text. The check also makes sure the two languages
        // differ, without which the next lines would pass with no relabelling at all.
        QVERIFY(german != UiText(5));
        QCOMPARE(rig.window->Action("New")->text(), german);
        QCOMPARE(rig.window->Action("New")->toolTip(), german);
        rig.window->RetranslateUi();
        QCOMPARE(rig.window->Action("New")->text(), QString("New"));
        QCOMPARE(rig.window->Action("Manual10")->text(), QString("Troubleshooting"));
        auto* tabs = qobject_cast<QTabWidget*>(rig.window->CentralWindow("ScenesTabs"));
        QCOMPARE(tabs->tabText(1), QString("Programs"));
    }

    void aDragOverATabBringsItForward()
    {
        // The handler is protected in the widget; the using declaration makes it callable, so the
        // test can hand it events without a real drag.
        struct CTabs : CScenesTabWidget
        {
            using CScenesTabWidget::dragMoveEvent;
        } tabs;
        tabs.addTab(new QWidget, "Scenes");
        tabs.addTab(new QWidget, "Programs");
        tabs.resize(300, 200);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        QMimeData data;
        data.setData("image/bv-fixtid", "1");
        // tabRect is in the tab bar's coordinates and the event needs the tab widget's, hence the
        // bar's own position added.
        const QPoint over = tabs.tabBar()->tabRect(1).center() + tabs.tabBar()->pos();
        QDragMoveEvent move(over, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        tabs.dragMoveEvent(&move);
        QCOMPARE(tabs.currentIndex(), 1);
        QVERIFY(move.isAccepted());
        // A point on the page below the tabs: moving there, as a user does on the way to a drop,
        // must leave the second tab in front.
        QDragMoveEvent away(
            QPoint(150, 150), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        tabs.dragMoveEvent(&away);
        QCOMPARE(tabs.currentIndex(), 1);
    }

    void interfacesOfBothFamiliesOpenAndGetFrames()
    {
        CRig rig({ Interface("Brivane 512", 1), Interface("VX02-B", 2, FtdiProductTwoFamily),
            Interface("Brivane 1024", 3) });
        BVProject& window = *rig.window;
        QCOMPARE(window.Devices().DeviceCount(), 3);
        QVERIFY(window.IsDeviceOutputOn());
        CProjectDoc& document = *window.Document();
        // The first channel of each universe gets the universe's number plus one, so the first
        // byte of a frame tells which universe it came from: 3 means universe 2. The added one
        // keeps universe 0 apart from an empty frame.
        for (int u = 0; u < 10; ++u)
            document.output().Set(u, 0, quint8(u + 1));
        // Frames sent during the start are dropped, so the single tick that follows must account
        // for exactly one frame per interface.
        for (int i = 0; i < 3; ++i)
            rig.driver->Interface(i).ClearRecords();
        rig.Tick();
        for (int i = 0; i < 3; ++i) {
            const CDeviceRecord* record = window.Devices().Device(i);
            const QList<CSimRequest> frames = rig.driver->Interface(i).FramesOnPort(1);
            QCOMPARE(frames.size(), 1);
            QCOMPARE(quint8(frames[0].payload.at(0)), quint8(record->portAUniverse + 1));
        }
    }

    // The test runs ten ticks, so a poll at every fifth gives two. Without the board, or with the
    // triggers switched off, there must be none.
    void triggersArePolledEveryFifthTickWithTheBoardUp_data()
    {
        QTest::addColumn<bool>("live");
        QTest::addColumn<bool>("saTriggers");
        QTest::addColumn<int>("polls");
        QTest::newRow("board up, triggers on") << true << true << 2;
        QTest::newRow("board down") << false << true << 0;
        QTest::newRow("triggers off") << true << false << 0;
    }
    void triggersArePolledEveryFifthTickWithTheBoardUp()
    {
        QFETCH(bool, live);
        QFETCH(bool, saTriggers);
        QFETCH(int, polls);
        CRig rig({ Interface("Brivane 512", 1) });
        rig.window->Settings().saTriggers = saTriggers;
        rig.driver->Interface(0).SetTriggerCodes({ 7, 8, 9 });
        if (live)
            rig.window->Live();
        rig.recorder.calls.clear();
        for (int i = 0; i < 10; ++i)
            rig.Tick();
        QCOMPARE(rig.recorder.calls.count("remote 7 8 9"), polls);
    }

    void aLostInterfaceIsRetriedWithoutFreezingTheOthers()
    {
        CRig rig({ Interface("Brivane 512", 1), Interface("Brivane 512", 2) });
        CSimulatedInterface& lost = rig.driver->Interface(0);
        CSimulatedInterface& kept = rig.driver->Interface(1);
        rig.driver->Unplug(lost);
        int longestTick = 0;
        // Measures how far the simulated clock moves during a tick, so a wait inside the window
        // counts even though no real time passes.
        const auto tick = [&] {
            const qint64 before = rig.clock.ElapsedMs();
            rig.Tick();
            longestTick = qMax(longestTick, int(rig.clock.ElapsedMs() - before));
        };
        // Long enough for the window to notice the loss and go on running without the interface
        // before it is plugged in again.
        for (int i = 0; i < 200; ++i)
            tick();
        rig.driver->Replug(lost);
        lost.ClearRecords();
        kept.ClearRecords();
        // Both records are cleared just before this, and the count goes up after every tick
        // including the one that brings the first frame back, so it must equal the frames of the
        // other interface exactly. The limit of 400 ends the loop if the lost interface never
        // returns.
        int ticks = 0;
        for (; ticks < 400 && lost.FrameCount() == 0; ++ticks)
            tick();
        QVERIFY(lost.FrameCount() > 0);
        // The other interface got its frame on every tick meanwhile, and no tick waited for
        // the lost one to start up again.
        QCOMPARE(kept.FrameCount(), ticks);
        QVERIFY2(longestTick < 1000, qPrintable(QString::number(longestTick)));
    }

    // The program tried without hardware (BRIVANE_SIMULATED_INTERFACES=2) sends frames to
    // both interfaces on every tick, and polls their triggers with the live board up: a few
    // thousand ticks hold the heap where the first ones left it.
    void simulatedModeHoldsItsHeap_data()
    {
        QTest::addColumn<bool>("live");
        QTest::newRow("editing") << false;
        QTest::newRow("live board polling triggers") << true;
    }
    void simulatedModeHoldsItsHeap()
    {
        QFETCH(bool, live);
        if (!CHeapMeter::Available())
            QSKIP("the heap is counted under the address sanitizer only");
        constexpr int Ticks = 3000; // two minutes of the program's time
        constexpr qint64 HeldBytes = 512 * 1024;
        // Set before the window is built, because no interface is handed to its device manager
        // here: the two it finds come from this variable.
        qputenv("BRIVANE_SIMULATED_INTERFACES", "2");
        CManualClock clock;
        SetClock(&clock);
        // Declared after the clock, so it runs first on the way out and the program is never left
        // pointing at a destroyed clock. The window sits in the inner block and is gone before
        // either.
        const auto restore = qScopeGuard([] { SetClock(nullptr); });
        CScriptedDialogs dialogs;
        {
            BVProject window(
                QString(), std::make_unique<CDeviceManager>(), nullptr, BVProject::StartShow::Open);
            // The window lives on the stack, so it must not delete itself when closed.
            window.setAttribute(Qt::WA_DeleteOnClose, false);
            QCOMPARE(window.Devices().DeviceCount(), 2);
            QVERIFY(window.IsDeviceOutputOn());
            window.Settings().saTriggers = true;
            if (live)
                window.Live();
            const auto tick = [&] {
                clock.Advance(TickMs);
                window.OnTimer();
            };
            for (int i = 0; i < 50; ++i)
                tick(); // what the first ticks allocate once
            // The meter starts only after the warm-up, so what is allocated once does not count.
            // Over 3000 ticks the limit of 524288 bytes is passed by a leak of about 175 bytes a
            // tick.
            CHeapMeter meter;
            for (int i = 0; i < Ticks; ++i)
                tick();
            QVERIFY2(meter.PeakBytes() < HeldBytes, qPrintable(QString::number(meter.PeakBytes())));
        }
    }

    // The model under test is attached beside a plain 512-channel interface, so the rows show that
    // the weaker one decides for the window: 512 and 128 give 128, and one interface that cannot
    // play alone takes the choice away for both.
    void interfaceModelsShapeTheWindow_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("standAloneOffered");
        QTest::addColumn<int>("channels");
        QTest::newRow("plain interface") << "Brivane 512" << true << 512;
        QTest::newRow("VO 100 cannot play alone") << "VO 100" << false << 100;
        QTest::newRow("128 channels limit the channel map") << "BV 128" << true << 128;
    }
    void interfaceModelsShapeTheWindow()
    {
        QFETCH(QString, model);
        QFETCH(bool, standAloneOffered);
        QFETCH(int, channels);
        CRig rig({ Interface("Brivane 512", 1), Interface(model, 2) });
        QCOMPARE(rig.window->Action("StandAlone")->isVisible(), standAloneOffered);
        QCOMPARE(rig.window->SmallestChannelCount(), channels);
        // Called directly, past the hidden action: the window must refuse the mode itself and not
        // rely on the action being out of sight.
        rig.window->StandAlone();
        QCOMPARE(rig.window->IsStandAlone(), standAloneOffered);
    }

    void dmxConfigGoesIntoTheRecordsAndBack()
    {
        CRig rig({ Interface("Brivane 1024", 1), Interface("Brivane 512", 2) });
        BVProject& window = *rig.window;
        CProjectDoc& document = *window.Document();
        // The two-port interface is looked up by its port B, not by the order of attachment,
        // because the document's configuration is indexed by the device's place in the manager.
        const int twoPort = window.Devices().Device(0)->hasPortB ? 0 : 1;
        QStringList config(2, "2;2;0;-1;-1;-1");
        // The fields used here are the directions of ports A and B, then their universes: A stays
        // as it is, B gets direction 1, and they take universes 3 and 4.
        config[twoPort] = "0;1;3;4;-1;-1";
        document.SetDmxConfig(CDmxPortConfig::ParseList(config.join('|')));
        const int before = window.Devices().Device(twoPort)->portADirection;
        QVERIFY(window.ApplyDmxConfig(twoPort));
        const CDeviceRecord* record = window.Devices().Device(twoPort);
        QCOMPARE(record->portADirection, before); // 0 leaves the port as it was
        QCOMPARE(record->portBDirection, 1);
        QCOMPARE(record->portAUniverse, 3);
        QCOMPARE(record->portBUniverse, 4);
        QCOMPARE(rig.driver->Interface(twoPort == 0 ? 0 : 1).PortDirectionCode(),
            record->PortDirectionCode());
        // The document is cut down to one default entry, so collecting has to bring the list back
        // to one entry per interface and fill it from the records. Port A now reports its real
        // direction, where the configuration had 0.
        document.SetDmxConfig({ CDmxPortConfig() });
        window.CollectDmxConfig();
        QCOMPARE(document.dmxConfig().size(), 2);
        QCOMPARE(document.dmxConfig()[twoPort].Text(),
            QStringLiteral("%1;1;3;4;-1;-1").arg(record->portADirection));
    }

    // The hold time follows the interfaces and not the show: 2000 ms for the report that none is
    // connected, 4000 ms for the list of open ones.
    void theSplashGoesWhenTheWindowIsUp_data()
    {
        QTest::addColumn<int>("interfaces");
        QTest::addColumn<QString>("how"); // how the show comes: "", "argument", "handed over"
        QTest::addColumn<bool>("whenShown"); // the show opens once the window is up
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("heldMs");
        const QString none = QStringLiteral("No connected Device.");
        const QString open = QStringLiteral("Device(s) open :");
        QTest::newRow("no interface, no show") << 0 << "" << false << none << 2000;
        QTest::newRow("no interface, a show") << 0 << "argument" << false << none << 2000;
        QTest::newRow("interfaces, no show") << 2 << "" << true << open << 4000;
        QTest::newRow("interfaces, a show opened once the window is up")
            << 2 << "argument" << true << open << 4000;
        QTest::newRow("interfaces, a show handed over during the start")
            << 2 << "handed over" << true << open << 4000;
    }
    // Whatever the start, the splash is gone once the window is up with its show; the report
    // it held stays on the status bar for the rest of its time, counted on the window's clock.
    void theSplashGoesWhenTheWindowIsUp()
    {
        QFETCH(int, interfaces);
        QFETCH(QString, how);
        QFETCH(bool, whenShown);
        QFETCH(QString, report);
        QFETCH(int, heldMs);
        // Saved before the window is built, since one way of naming the show is an argument of the
        // start.
        const QString show = SaveShow(QStringLiteral("Evening.vx1"));
        QList<CSimulatedInterface::CSetup> attached;
        for (int i = 0; i < interfaces; ++i)
            attached << Interface("Brivane 512", i + 1);
        CRig rig(CRig::Attached(attached), how == "argument" ? show : QString(),
            whenShown ? BVProject::StartShow::OpenWhenShown : BVProject::StartShow::Open);
        BVProject& window = *rig.window;
        // Sent before the test first waits on the event loop, so the show arrives while the start
        // is still under way.
        if (how == "handed over")
            window.handleMessage(show);
        // The start ends with the show open, or with a new one where none was named.
        if (how.isEmpty())
            QTRY_VERIFY(!window.CurrentFile().isEmpty());
        else
            QTRY_COMPARE(window.Document()->scenes().size(), 1);
        QVERIFY(!window.Splash());
        QStatusBar* bar = window.statusBar();
        QVERIFY(bar->currentMessage().startsWith(report));
        QVERIFY(!bar->isHidden());
        // One tick is far less than the hold time, so the report must survive it. The clock then
        // jumps the whole time at once, and the next tick lets the window act on it.
        rig.Tick();
        QVERIFY(bar->currentMessage().startsWith(report));
        rig.clock.Advance(heldMs);
        rig.Tick();
        QCOMPARE(bar->currentMessage(), QString());
        QVERIFY(bar->isHidden()); // the panes get the room back

        // Opened again later, the interfaces report straight on the status bar.
        window.OnOpenInterfaces();
        QVERIFY(!window.Splash());
        QVERIFY(!bar->currentMessage().isEmpty());
    }

    void noInterfaceMeansNoOutput()
    {
        CRig rig;
        QVERIFY(!rig.window->IsDeviceOutputOn());
        CProjectDoc& document = *rig.window->Document();
        document.SetUniverseActive(3, true);
        // One value is edited in universe 3 and must reach the output in a single tick, with no
        // interface there to send it to.
        document.edit().Set(3, 7, 99);
        rig.Tick();
        QCOMPARE(document.output().At(3, 7), quint8(99)); // the engine and the mix still run
    }
};

BV_TEST_MAIN(TestMainWindowIo)
#include "tst_mainwindowio.moc"
