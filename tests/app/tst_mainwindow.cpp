// The main window offscreen: the tick per mode driving the document's engine, action states,
// stand-alone round trips, themes, titles and the save question, opening failures, the live
// board and the options dialog, and a show from its file played onto simulated interfaces.

#include "app/timewidget.h"
#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/tickmodes.h"
#include "controls/seluniversectrl.h"
#include "core/showoutput.h"
#include "mainwindowrig.h"
#include "shows/timestepdlg.h"

#include <QAction>
#include <QMenuBar>
#include <QSet>
#include <QTabWidget>
#include <algorithm>
#include <utility>

namespace {
// Playing and an open effect editor disable this whole list; stand-alone mode disables only part
// of it.
const QStringList EditingActions = { "New", "Open", "Save", "SaveAs", "Live", "StandAlone" };

// Opens the fade show and plays its scene from the document, as the scenes list does.
CScene* PlayFadeShow(BVProject& window, const QStringList& dmxConfig = {})
{
    // The helpers stop with qFatal because QVERIFY returns without a value and so cannot be used
    // in a function that returns one.
    if (!window.openFile(SaveShow("show.vx1", dmxConfig)))
        qFatal("the fade show does not open");
    CProjectDoc& document = *window.Document();
    // StartScene is given no scene, so the one to play has to be made the current item first.
    document.SetCurrentItem(document.scenes().first());
    if (!document.Player().StartScene(false, false))
        qFatal("the fade scene does not play");
    return document.currentItem();
}

// Both runs that are compared use this count, so their frame lists can be matched one to one.
constexpr int ShowTicks = 25;

// The frames of every output port of the simulated interfaces over ShowTicks ticks, by
// device * 2 + port byte - 1.
QHash<int, QList<QByteArray>> PortFrames(CSimulatedDriver& driver, int devices)
{
    QHash<int, QList<QByteArray>> frames;
    for (int d = 0; d < devices; ++d) {
        for (int port = 1; port <= 2; ++port) {
            // Device 1, port 2 gets key 1 * 2 + 2 - 1 = 3. A port that received nothing gets no
            // key, so a comparison of the keys also shows which ports were silent.
            for (const CSimRequest& frame : driver.Interface(d).FramesOnPort(port))
                frames[d * 2 + port - 1] << frame.payload;
        }
    }
    return frames;
}

QHash<int, QList<QByteArray>> FramesThroughTheWindow(const QStringList& config)
{
    CRig rig(CSimulatedDriver::WithDefaultInterfaces(2), QString());
    PlayFadeShow(*rig.window, config);
    // Opening the show already sends requests to the interfaces. They are dropped here so that
    // only the frames of the counted ticks are compared.
    for (int d = 0; d < 2; ++d)
        rig.driver->Interface(d).ClearRecords();
    for (int tick = 0; tick < ShowTicks; ++tick)
        rig.Tick();
    return PortFrames(*rig.driver, 2);
}

// The same show opened, configured and played as the window does it, with the show output
// ticking on its own.
QHash<int, QList<QByteArray>> FramesWithoutAWindow(const QStringList& config)
{
    CManualClock clock;
    // The clock is installed globally and lives on this stack frame, so it has to be taken out
    // again before the function returns.
    SetClock(&clock);
    auto owned = CSimulatedDriver::WithDefaultInterfaces(2);
    // Kept because ownership of the driver moves into the device manager below. The reference is
    // good only while that manager lives, which is why the frames are copied out inside the block.
    CSimulatedDriver& driver = *owned;
    driver.SetRecording(true);
    QHash<int, QList<QByteArray>> frames;
    {
        CDeviceManager devices(
            std::move(owned), SimulatedProtocolSecret(EProtocolSecret::PacketKey));
        for (const COpenedInterface& device : devices.OpenAttached()) {
            if (device.outcome != COpenedInterface::Opened)
                qFatal("a simulated interface does not open");
        }
        devices.SortDevices();
        devices.AssignUniverses();
        CProjectDoc doc;
        CShowOutput output(doc, devices);
        output.Start();
        if (!doc.Load(SaveShow("show.vx1", config)))
            qFatal("the fade show does not open");
        // The port configuration comes from the show, so it can be applied only after Load, and to
        // each opened interface by its index.
        for (int i = 0; i < devices.DeviceCount(); ++i)
            CDmxPortConfig::Apply(devices, i, doc.dmxConfig());
        output.SetDeviceOutput(devices.DeviceCount() > 0);
        doc.SetCurrentItem(doc.scenes().first());
        if (!doc.Player().StartScene(false, false))
            qFatal("the fade scene does not play");
        for (int d = 0; d < 2; ++d)
            driver.Interface(d).ClearRecords();
        for (int tick = 0; tick < ShowTicks; ++tick) {
            // The clock moves before the tick, since the engine advances by the time measured
            // between ticks and would stand still without this.
            clock.Advance(TickMs);
            output.Tick();
        }
        frames = PortFrames(driver, 2);
    }
    // The document, the output and the devices are gone by now, so none of them loses the manual
    // clock while still in use.
    SetClock(nullptr);
    return frames;
}
}

// Most tests build a CRig, which holds the window, a manual clock, simulated interfaces and
// scripted dialogs. Time passes only when a test ticks, and dialogs are answered from queues that
// a test fills beforehand. Settings and shows are real files in the working directory, so tests
// that depend on a file being absent remove it first.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Qt Test calls init() before every data row too. Without the removal, a theme or last
        // show saved by one row would be loaded by the window of the next.
        QFile::remove("Brivane.ini");
        qputenv("BRIVANE_SIMULATED_INTERFACES", "");
    }

    void tickRunsItsStepsPerMode_data()
    {
        // The shared helper supplies the columns and the common rows; only the live board row is
        // specific to the main window.
        AddTickModeRows("editing");
        QTest::newRow("live board keeps the engine running")
            << "live" << true << true << QStringList { "view" } << true;
    }
    void tickRunsItsStepsPerMode()
    {
        QFETCH(QString, mode);
        QFETCH(bool, engineRuns);
        QFETCH(bool, mixed);
        QFETCH(QStringList, expected);
        QFETCH(bool, framesSent);
        CRig rig({ Interface("Brivane 512", 1) });
        BVProject& window = *rig.window;
        CProjectDoc& document = *window.Document();
        const CScene* scene = PlayFadeShow(window);
        rig.Tick(); // past the pauses of the port commands sent on opening
        window.SetViewTimer(&rig.recorder);
        // The modes are entered with the scene already playing, so each row shows what a mode does
        // to a running engine. "suspended" needs the levels view open as well as the engine
        // suspended.
        if (mode == "levels" || mode == "suspended")
            window.DmxLevels();
        if (mode == "preview")
            window.SetPreviewEditor(&rig.recorder);
        if (mode == "suspended")
            window.Output().SetEngineSuspended(true);
        if (mode == "standalone")
            window.StandAlone();
        if (mode == "live")
            window.Live();
        // Entering a mode can itself be recorded, as opening the live board is with "show 1" and
        // "start". Only the calls made by the tick below should count.
        rig.recorder.calls.clear();
        const int before = rig.Frames(0);
        const int elapsed = scene->Elapsed();
        document.output().Set(0, 511, 99); // the mix copies the edit bank's 0 over it
        rig.Tick();
        QCOMPARE(scene->Elapsed() != elapsed, engineRuns);
        // The planted 99 is still there after a tick that skipped the mix, and is 0 after one that
        // ran it.
        QCOMPARE(document.output().At(0, 511) == 0, mixed);
        QCOMPARE(rig.recorder.calls, expected);
        QCOMPARE(rig.Frames(0) > before, framesSent);
    }

    void tickLengthIsMeasured()
    {
        CRig rig;
        const CScene* scene = PlayFadeShow(*rig.window);
        const int start = scene->Elapsed();
        // Two unequal steps, 57 ms and then 23 ms, have to add up to 80. An engine that advanced
        // by a fixed length per call could not give both results.
        rig.clock.Advance(57);
        rig.window->OnTimer();
        QCOMPARE(scene->Elapsed(), start + 57);
        rig.clock.Advance(23);
        rig.window->OnTimer();
        QCOMPARE(scene->Elapsed(), start + 80);
    }

    // A show saved by the writer, opened by the window and played from the document reaches
    // every output port of the interfaces on every tick, its levels following the fade.
    void aShowFromItsFilePlaysOnTheInterfaces()
    {
        CRig rig(CSimulatedDriver::WithDefaultInterfaces(2), QString());
        BVProject& window = *rig.window;
        CDeviceManager& devices = window.Devices();
        QCOMPARE(devices.DeviceCount(), 2);
        // The project's port configuration: universe 0 on port A, 1 on port B.
        const CScene* scene = PlayFadeShow(window, QStringList(2, "2;2;0;1;-1;-1"));
        QList<int> ports; // device * 2 + port byte - 1
        for (int d = 0; d < 2; ++d) {
            const CDeviceRecord* record = devices.Device(d);
            QCOMPARE(record->portAUniverse, 0);
            ports << d * 2;
            if (record->hasPortB) {
                QCOMPARE(record->portBUniverse, 1);
                ports << d * 2 + 1;
            }
            // Clears what opening and configuring sent, so that after tick n each port holds
            // exactly n frames.
            rig.driver->Interface(d).ClearRecords();
        }
        // Two interfaces always give two A ports, so more than two means that at least one port B
        // is really tested.
        QVERIFY(ports.size() > 2);
        QVERIFY(!window.Action("Open")->isEnabled());

        constexpr int TicksPerSecond = 1000 / TickMs;
        QHash<int, QList<int>> levels;
        for (int tick = 1; tick <= TicksPerSecond; ++tick) {
            rig.Tick();
            for (const int port : ports) {
                const QList<CSimRequest> frames
                    = rig.driver->Interface(port / 2).FramesOnPort(port % 2 + 1);
                // Exactly one frame per port and tick: neither a skipped tick nor a doubled frame
                // passes.
                QCOMPARE(frames.size(), tick);
                // QByteArray holds char, which may be signed: without the cast a level of 240
                // would read as -16 and break the order checked below.
                levels[port] << quint8(frames.last().payload.at(0));
            }
        }
        for (const int port : ports) {
            const QList<int>& seen = levels[port];
            // The fade runs from 40 to 240 within this one second. The first tick already has to
            // show the starting level and the last one the final level.
            QCOMPARE(seen.first(), 40);
            QCOMPARE(seen.last(), 240);
            QVERIFY(std::is_sorted(seen.begin(), seen.end()));
            // A jump straight from 40 to 240 would also be sorted. The set drops repeated levels,
            // so at least 8 different ones in between prove a gradual fade.
            const QSet<int> between(seen.begin(), seen.end());
            QVERIFY2(std::count_if(between.begin(), between.end(),
                         [](int level) { return level > 40 && level < 240; })
                    >= 8,
                qPrintable(QStringLiteral("%1").arg(seen.size())));
        }
        QCOMPARE(window.TimeWidget()->Time(), scene->ShownElapsed());
        QVERIFY(window.TimeWidget()->Time() > 0);

        // A stop is carried out by the next tick, which gives editing back.
        window.Document()->Player().QueueStop(nullptr, false);
        rig.Tick();
        QVERIFY(!window.Document()->Player().playing());
        QVERIFY(window.Action("Open")->isEnabled());
        QCOMPARE(window.TimeWidget()->Time(), 0);
    }

    // The show output alone, with no window, sends every port of the interfaces the same
    // frames as the main window does for the same show.
    void theShowOutputSendsWhatTheWindowSends()
    {
        // One entry per interface, both with universe 0 on port A and 1 on port B.
        const QStringList config(2, "2;2;0;1;-1;-1");
        const QHash<int, QList<QByteArray>> fromWindow = FramesThroughTheWindow(config);
        const QHash<int, QList<QByteArray>> fromOutput = FramesWithoutAWindow(config);
        // Guards the comparisons below, which would pass without testing anything if neither run
        // had sent a frame.
        QVERIFY(fromWindow.size() > 2);
        for (const QList<QByteArray>& frames : fromWindow)
            QCOMPARE(frames.size(), ShowTicks);
        QCOMPARE(fromOutput.keys(), fromWindow.keys());
        for (const int port : fromWindow.keys())
            QCOMPARE(fromOutput[port], fromWindow[port]);
    }

    void actionStatesFollowTheMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("disabled");
        QTest::newRow("editing") << "editing" << QStringList {};
        QTest::newRow("playing") << "playing" << EditingActions;
        QTest::newRow("played and stopped") << "stopped" << QStringList {};
        QTest::newRow("effect editor open") << "effect" << EditingActions;
        // StandAlone itself stays enabled, as it is also the way out of the mode, and the show can
        // still be saved.
        QTest::newRow("stand-alone") << "standalone" << QStringList { "New", "Open", "Live" };
        QTest::newRow("stand-alone left") << "standalone left" << QStringList {};
    }
    void actionStatesFollowTheMode()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, disabled);
        CRig rig;
        BVProject& window = *rig.window;
        // Play mode is entered directly, without a scene, because only its effect on the window is
        // of interest here.
        if (mode == "playing" || mode == "stopped")
            window.BeginPlayMode(true, 61234);
        // 61234 ms is 1 minute, 1 second and 234 ms; the text shows hundredths cut off, not
        // rounded, hence 01:01:23.
        if (mode == "playing")
            QCOMPARE(PlayTimeText(window.TimeWidget()->Time()), QString("01:01:23"));
        if (mode == "stopped")
            window.EndPlayMode();
        if (mode == "effect")
            window.EnableEditing(false);
        if (mode.startsWith("standalone"))
            window.StandAlone();
        // StandAlone() is a toggle: this second call leaves the mode that the first one entered.
        if (mode == "standalone left")
            window.StandAlone();
        for (const QString& name : EditingActions)
            QVERIFY2(
                window.Action(name)->isEnabled() == !disabled.contains(name), qPrintable(name));
        QCOMPARE(window.Action("StandAlone")->isChecked(), mode == "standalone");
        QCOMPARE(window.IsStandAlone(), mode == "standalone");
        QCOMPARE(window.CentralWindow("FixturesWnd") != nullptr, mode != "standalone");
        if (mode == "stopped")
            QCOMPARE(window.TimeWidget()->Time(), 0);
        // The patch prints and exports whenever the project may be saved.
        for (const char* name : { "Print", "PrintPreview", "SavePatch" })
            QCOMPARE(window.Action(name)->isEnabled(), !disabled.contains("Save"));
    }

    void standAloneRebuildKeepsTheTabs_data()
    {
        QTest::addColumn<int>("scenesTab");
        QTest::addColumn<int>("presetsTab");
        QTest::newRow("scenes and presets") << 0 << 0;
        QTest::newRow("programs and channels") << 1 << 1;
        QTest::newRow("programs and presets") << 1 << 0;
    }
    void standAloneRebuildKeepsTheTabs()
    {
        QFETCH(int, scenesTab);
        QFETCH(int, presetsTab);
        CRig rig;
        BVProject& window = *rig.window;
        // Looks the tabs up anew at each use. Entering stand-alone mode takes these widgets away
        // and leaving it builds them again, so a pointer kept across the switch must not be used.
        const auto tabs = [&](const char* name) {
            return qobject_cast<QTabWidget*>(window.CentralWindow(name));
        };
        tabs("ScenesTabs")->setCurrentIndex(scenesTab);
        tabs("PresetsTabs")->setCurrentIndex(presetsTab);
        window.StandAlone();
        QVERIFY(!tabs("ScenesTabs"));
        QVERIFY(window.CentralWindow("StandAloneWnd"));
        window.StandAlone();
        QCOMPARE(tabs("ScenesTabs")->currentIndex(), scenesTab);
        QCOMPARE(tabs("PresetsTabs")->currentIndex(), presetsTab);
        // The programs are page 1 of the scenes tabs, so this query has to agree with the restored
        // index.
        QCOMPARE(window.IsProgramsTabCurrent(), scenesTab == 1);
    }

    void themes_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("default") << "DefaultThemeColor" << QColor(240, 240, 255);
        QTest::newRow("blue") << "BlueThemeColor" << QColor(178, 208, 255);
        QTest::newRow("purple") << "PurpleThemeColor" << QColor(246, 226, 255);
        QTest::newRow("red") << "RedThemeColor" << QColor(255, 208, 209);
        QTest::newRow("magenta") << "MagentaThemeColor" << QColor(255, 231, 252);
        QTest::newRow("cyan") << "CyanThemeColor" << QColor(204, 231, 240);
        QTest::newRow("green") << "GreenThemeColor" << QColor(235, 255, 209);
        QTest::newRow("orange") << "OrangeThemeColor" << QColor(250, 232, 151);
        QTest::newRow("yellow") << "YellowThemeColor" << QColor(255, 255, 177);
    }
    void themes()
    {
        QFETCH(QString, slot);
        QFETCH(QColor, colour);
        CRig rig;
        BVProject& window = *rig.window;
        window.StandAlone(); // the page of that mode takes the theme too
        // The slot is called by its name, and invokeMethod returns false when there is no such
        // slot, so renaming one fails here rather than passing unnoticed.
        QVERIFY(QMetaObject::invokeMethod(&window, qPrintable(slot)));
        QCOMPARE(window.Settings().themeColor, colour);
        for (QWidget* themed :
            { static_cast<QWidget*>(&window), window.CentralWindow("StandAloneWnd") }) {
            const QPalette palette = themed->palette();
            QCOMPARE(palette.color(QPalette::Window), colour);
            // These three colours are the same for every theme. Each is read from a different
            // colour group, so a palette filled only for active widgets would fail.
            QCOMPARE(
                palette.color(QPalette::Inactive, QPalette::AlternateBase), QColor(210, 218, 238));
            QCOMPARE(palette.color(QPalette::Disabled, QPalette::Highlight), QColor(255, 220, 110));
            QCOMPARE(palette.color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::black));
        }
    }

    void aThemeChangeReachesPaintedControlsAndDialogs()
    {
        CRig rig;
        BVProject& window = *rig.window;
        auto* selector = window.findChild<CSelUniverseCtrl*>();
        QVERIFY(selector);
        // Below its rows the universe selector shows the theme colour.
        const QPoint below(20, selector->minimumHeight() + 5);
        // The control is made 10 pixels taller than the sampled point. With a minimum height of
        // 100 the point lies at y = 105 in a control 115 high, under the rows but inside the
        // image.
        selector->resize(selector->width(), below.y() + 10);
        // Two themes in a row, so the second pass shows that a control already painted in one
        // colour changes to the next.
        const std::pair<void (BVProject::*)(), QColor> themes[]
            = { { &BVProject::RedThemeColor, QColor(255, 208, 209) },
                  { &BVProject::GreenThemeColor, QColor(235, 255, 209) } };
        for (const auto& [choose, colour] : themes) {
            (window.*choose)();
            QCOMPARE(selector->grab().toImage().pixelColor(below), colour);
            // A dialog opened over a themed window takes the theme colour with it.
            CTimeStepDlg dialog(0, 0, selector);
            QCOMPARE(dialog.palette().color(QPalette::Window), colour);
            QCOMPARE(dialog.palette().color(QPalette::AlternateBase), QColor(210, 218, 238));
        }
    }

    void aCancelledCustomThemeChangesNothing()
    {
        CRig rig;
        // A colour other than the default, so that falling back to the default would be noticed as
        // well.
        rig.window->BlueThemeColor();
        rig.dialogs.results.enqueue(QDialog::Rejected);
        rig.window->CustomThemeColor();
        // Shows that the colour dialog really ran; otherwise an unchanged theme would prove
        // nothing.
        QCOMPARE(rig.dialogs.executed, QStringList { "QColorDialog" });
        QCOMPARE(rig.window->Settings().themeColor, QColor(178, 208, 255));
    }

    void untitledProjectsAreNumbered()
    {
        CRig rig;
        BVProject& window = *rig.window;
        // For "project12.vx1", mid(7) leaves "12.vx1" and chopped(4) leaves "12". The starting
        // number is read, not assumed, so the test does not depend on how many projects were
        // numbered before it.
        const int first = window.CurrentFile().mid(7).chopped(4).toInt();
        QCOMPARE(window.CurrentFile(), QStringLiteral("project%1.vx1").arg(first));
        // "[*]" is where Qt shows the modified mark. windowTitle() returns it literally, whether
        // or not the window is modified.
        QCOMPARE(window.windowTitle(), QStringLiteral("Brivane - project%1.vx1[*]").arg(first));
        for (int i = 1; i <= 3; ++i) {
            window.New();
            QCOMPARE(window.CurrentFile(), QStringLiteral("project%1.vx1").arg(first + i));
        }
        QVERIFY(window.IsUntitled());
    }

    void savingAnOldProjectWritesTheNewSuffix()
    {
        QFile::remove("show.vx1"); // no other show stands under the new name
        CRig rig;
        BVProject& window = *rig.window;
        QVERIFY(window.openFile(SaveShow("show.bvs")));
        QCOMPARE(window.windowTitle(), QString("Brivane - show.bvs[*]"));
        window.SetModified();
        QVERIFY(window.isWindowModified());
        // No file name is queued for a dialog: saving a .bvs show is expected to switch to the
        // .vx1 name by itself.
        QVERIFY(window.Save());
        QCOMPARE(window.windowTitle(), QString("Brivane - show.vx1[*]"));
        QVERIFY(!window.IsModified());
        QVERIFY(!window.isWindowModified());
    }

    void saveAsProposesTheProjectsFolder()
    {
        CRig rig;
        QVERIFY(rig.window->openFile(SaveShow("show.vx1")));
        rig.dialogs.fileNames.clear(); // the user cancels the save dialog
        QVERIFY(!rig.window->SaveAs());
        // The scripted dialogs do not see the proposal; the real one starts from it, so the
        // name it is built from is checked here.
        QCOMPARE(QFileInfo(rig.window->CurrentFile()).completeBaseName(), QString("show"));
    }

    void saveAsGivesTheShowItsSuffix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("standing"); // a show already stands under the written name
        QTest::addColumn<int>("answer"); // to the question whether to replace it
        QTest::addColumn<QString>("written"); // empty: nothing written
        QTest::newRow("bare name") << "Evening" << false << 0 << "Evening.vx1";
        QTest::newRow("with the suffix") << "Evening.vx1" << false << 0 << "Evening.vx1";
        QTest::newRow("suffix in capitals") << "Evening.VX1" << false << 0 << "Evening.VX1";
        // Only .vx1, in either case, counts as the suffix. Anything else after a dot belongs to
        // the name and gets .vx1 added. That includes the old suffix, unlike in Save, where
        // show.bvs becomes show.vx1.
        QTest::newRow("another suffix") << "Evening.final" << false << 0 << "Evening.final.vx1";
        QTest::newRow("the old suffix") << "Evening.bvs" << false << 0 << "Evening.bvs.vx1";
        QTest::newRow("bare name over a show, replaced")
            << "Evening" << true << int(CDialogService::Yes) << "Evening.vx1";
        QTest::newRow("bare name over a show, kept")
            << "Evening" << true << int(CDialogService::No) << "";
    }
    void saveAsGivesTheShowItsSuffix()
    {
        QFETCH(QString, typed);
        QFETCH(bool, standing);
        QFETCH(int, answer);
        QFETCH(QString, written);
        // Files from earlier rows would raise the replace question in rows that expect none, and
        // would upset the directory listings below.
        QDir here;
        for (const QString& name : here.entryList({ "Evening*" }, QDir::Files))
            QVERIFY(here.remove(name));
        if (standing) {
            QFile other("Evening.vx1");
            QVERIFY(other.open(QIODevice::WriteOnly));
            QVERIFY(other.write("another show") > 0);
        }
        CRig rig;
        BVProject& window = *rig.window;
        window.SetModified();
        rig.dialogs.messages.clear();
        rig.dialogs.fileNames.enqueue(typed);
        // An answer of 0 means that no question is expected, so no button is queued.
        if (answer)
            rig.dialogs.buttons.enqueue(CDialogService::Button(answer));
        QCOMPARE(window.SaveAs(), !written.isEmpty());
        // Asked only about a show the dialog did not show under the name typed.
        QCOMPARE(rig.dialogs.messages.size(), standing ? 1 : 0);
        if (written.isEmpty()) {
            // Refusing to replace the other show has to leave the project as it was: modified,
            // untitled and with no new file beside the old one.
            QVERIFY(window.IsModified());
            QVERIFY(window.IsUntitled());
            QCOMPARE(here.entryList({ "Evening*" }, QDir::Files), QStringList { "Evening.vx1" });
            return;
        }
        QCOMPARE(QFileInfo(window.CurrentFile()).fileName(), written);
        QVERIFY(!window.IsModified());
        QCOMPARE(here.entryList({ "Evening*" }, QDir::Files), QStringList { written });
        // Read back into a fresh document, which shows that a complete show was written under that
        // name and not just a file created.
        CProjectDoc reread;
        QVERIFY(reread.Load(written));
    }

    void menusOpenFromTheKeyboard_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("English") << int(LangEnglish) << QStringList { "&File", "&Tools", "&Help" };
        // Archivo and Ayuda begin with the same letter.
        QTest::newRow("Spanish") << int(LangSpanish)
                                 << QStringList { "&Archivo", "&Herramientas", "A&yuda" };
        // The Japanese titles carry their access key as a Latin letter in brackets.
        QTest::newRow("Japanese") << int(LangJapanese)
                                  << QStringList { "ファイル(&F)", "ツール(&T)", "ヘルプ(&H)" };
    }
    void menusOpenFromTheKeyboard()
    {
        QFETCH(int, language);
        QFETCH(QStringList, titles);
        CRig rig;
        SetLanguage(language);
        rig.window->RetranslateUi();
        QStringList shown;
        for (QAction* menu : rig.window->menuBar()->actions())
            shown << menu->text();
        // The language is global, and a failing QCOMPARE leaves the function at once. It is
        // therefore set back before the comparisons, so that one failure does not carry over into
        // later tests.
        SetLanguage(LangEnglish);
        QCOMPARE(shown, titles);
        QVERIFY(rig.window->Action("SaveAs")->shortcuts().contains(
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));
    }

    void saveQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("untitled");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("mayDiscard");
        QTest::addColumn<bool>("stillModified");
        QTest::newRow("save succeeds")
            << int(CDialogService::Save) << false << true << true << false;
        QTest::newRow("save fails: the project stays")
            << int(CDialogService::Save) << false << false << false << true;
        // An untitled project needs a file name first. None is queued, so the save dialog counts
        // as cancelled, and the project must not be given up.
        QTest::newRow("untitled, save dialog cancelled: the project stays")
            << int(CDialogService::Save) << true << true << false << true;
        // Discarding allows the caller to go on but does not clear the modified mark.
        QTest::newRow("discard") << int(CDialogService::Discard) << false << true << true << true;
        QTest::newRow("cancel") << int(CDialogService::Cancel) << false << true << false << true;
    }
    void saveQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, untitled);
        QFETCH(bool, writable);
        QFETCH(bool, mayDiscard);
        QFETCH(bool, stillModified);
        CRig rig;
        BVProject& window = *rig.window;
        // Made anew for each row, because the row with the failing save deletes the folder.
        QVERIFY(QDir().mkpath("shows"));
        if (!untitled)
            QVERIFY(window.openFile(SaveShow("shows/show.vx1")));
        window.SetModified();
        if (!writable) // the folder went away with the removable drive
            QVERIFY(QDir("shows").removeRecursively());
        rig.dialogs.messages.clear();
        rig.dialogs.buttons.enqueue(CDialogService::Button(answer));
        QCOMPARE(window.maybeSave(), mayDiscard);
        QCOMPARE(window.IsModified(), stillModified);
        QVERIFY(rig.dialogs.messages.first().startsWith(
            "Brivane|The project has been modified. Do you want to save your changes?"));
        // A failed save says so.
        QCOMPARE(rig.dialogs.messages.size(), writable ? 1 : 2);
    }

    void closingAsksAndStopsThePlay()
    {
        CRig rig;
        BVProject& window = *rig.window;
        const CProjectDoc& document = *window.Document();
        PlayFadeShow(window);
        window.SetModified();
        // Cancel has to refuse the close and also leave the scene playing, with no stop queued.
        rig.dialogs.buttons.enqueue(CDialogService::Cancel);
        QVERIFY(!window.close());
        QVERIFY(!document.Player().stopPending());
        rig.dialogs.buttons.enqueue(CDialogService::Discard);
        QVERIFY(window.close());
        QVERIFY(document.Player().stopPending());
        // Closing queues a single stop without a scene, the form that QueueStop(nullptr, ...) uses
        // elsewhere in these tests. It is still pending because no tick has run since to carry it
        // out.
        QCOMPARE(document.Player().stopQueue(), QList<CScene*> { nullptr });
        QVERIFY(!document.Player().stopAllPending());
        QVERIFY(!window.IsDeviceOutputOn());
    }

    void aFileThatFailsToOpenLeavesTheShow_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("messages");
        QTest::newRow("missing file: nothing said") << false << 0;
        QTest::newRow("damaged file: said") << true << 1;
    }
    void aFileThatFailsToOpenLeavesTheShow()
    {
        QFETCH(bool, exists);
        QFETCH(int, messages);
        CRig rig;
        BVProject& window = *rig.window;
        // The port configuration is given unmistakable numbers, so that values reset or partly
        // overwritten by the failed opening show up below.
        QVERIFY(window.openFile(SaveShow("good.vx1", { "1;2;3;4;5;6" })));
        window.SetModified();
        CProjectDoc* document = window.Document();
        rig.dialogs.messages.clear();
        // A single "x" is a file that can be read but is not a show, while gone.vx1 does not exist
        // at all.
        const QString bad = exists ? WriteFile("bad.vx1", "x") : QString("gone.vx1");
        QVERIFY(!window.openFile(bad));
        // Both the document object and its contents are checked: the failure must neither replace
        // the document nor leave it half loaded. The name and the modified mark have to stay too,
        // or unsaved work could be lost without a question.
        QCOMPARE(window.Document(), document);
        QCOMPARE(CDmxPortConfig::ListText(document->dmxConfig()), QString("1;2;3;4;5;6"));
        QCOMPARE(document->scenes().size(), 1);
        QCOMPARE(document->patched().size(), 2);
        QCOMPARE(QFileInfo(window.CurrentFile()).fileName(), QString("good.vx1"));
        QVERIFY(window.IsModified());
        QCOMPARE(rig.dialogs.messages.size(), messages);
    }

    void aStaleLastShowStartsUntitled()
    {
        {
            // Written before the rig is built, because its window reads the settings as it starts.
            CSettings settings;
            settings.openLastShow = true;
            settings.lastShow = QDir::current().absoluteFilePath("vanished.vx1");
            QVERIFY(settings.Save());
        }
        CRig rig;
        QVERIFY(rig.window->IsUntitled());
        QVERIFY(rig.window->windowTitle().startsWith("Brivane - project"));
        // The settings are read back only after the window is gone. By then the path of the
        // vanished show has to be cleared, so that the next start does not try it again.
        rig.window.reset();
        CSettings saved;
        saved.Load();
        QCOMPARE(saved.lastShow, QString());
    }

    void theLastShowIsReopenedAndRemembered()
    {
        const QString show = SaveShow("last.vx1");
        {
            // The first window is given the show directly and is destroyed at the end of the
            // block. The second is given none, so it can know the name only from the saved
            // settings.
            CRig rig(CRig::Attached({}), show);
            QCOMPARE(rig.window->CurrentFile(), show);
        }
        CRig rig;
        QCOMPARE(rig.window->CurrentFile(), show);
    }

    void handOverOpensAnExistingFileOnly()
    {
        CRig rig;
        const QString before = rig.window->CurrentFile();
        // A path without a file and a null text are both ignored, and the current project stays
        // open.
        rig.window->handleMessage("nowhere.vx1");
        rig.window->handleMessage(QString());
        QCOMPARE(rig.window->CurrentFile(), before);
        const QString show = SaveShow("handed.vx1");
        rig.window->Live();
        rig.window->handleMessage(show); // not under the running live board
        QCOMPARE(rig.window->CurrentFile(), before);
        // Live() is a toggle, so this closes the board again before the next case.
        rig.window->Live();
        PlayFadeShow(*rig.window);
        // Playing the fade show opened another file, so the name to compare with has to be taken
        // again.
        const QString playing = rig.window->CurrentFile();
        rig.window->handleMessage(show); // nor under a playing scene
        QCOMPARE(rig.window->CurrentFile(), playing);
        rig.window->Document()->Player().QueueStop(nullptr, false);
        // The stop is only queued until a tick carries it out; without the tick the show would
        // still be playing and the message refused again.
        rig.Tick();
        rig.window->handleMessage(show);
        QCOMPARE(rig.window->CurrentFile(), show);
    }

    void liveBoardStartsFromDarkUniverses()
    {
        CRig rig;
        BVProject& window = *rig.window;
        CProjectDoc& document = *window.Document();
        // Universe 2 is active and 3 is not. Opening the live board clears the edit levels of the
        // active one, 200 to 0, and leaves the 90 in the other alone.
        document.SetUniverseActive(2, true);
        document.edit().Set(2, 10, 200);
        document.edit().Set(3, 10, 90);
        window.Live();
        QVERIFY(window.IsLiveUp());
        QVERIFY(document.Player().liveOn());
        QCOMPARE(document.edit().At(2, 10), quint8(0));
        QCOMPARE(document.edit().At(3, 10), quint8(90));
        QVERIFY(document.active()[2]); // the flags stay, so the board's scenes reach the output
        QCOMPARE(rig.recorder.calls, (QStringList { "show 1", "start" }));
        window.StandAlone(); // refused while the board is up
        QVERIFY(!window.IsStandAlone());
        window.Live();
        QVERIFY(!window.IsLiveUp());
        QVERIFY(!document.Player().liveOn());
    }

    void optionsStopTheFramesWhileOpen_data()
    {
        QTest::addColumn<bool>("outputBefore");
        QTest::newRow("output on") << true;
        QTest::newRow("output off") << false;
    }
    void optionsStopTheFramesWhileOpen()
    {
        QFETCH(bool, outputBefore);
        CRig rig({ Interface("Brivane 512", 1) });
        // Closing the interfaces turns the output off beforehand, for the row in which the dialog
        // must not turn it on.
        if (!outputBefore)
            rig.window->OnCloseInterfaces();
        // What the dialog saw and was asked, kept past its end.
        struct CSeen
        {
            // Starts as true, so the check below also fails if the dialog was never run.
            bool outputWhileOpen = true;
            QStringList applied;
        } seen;
        struct COptions : COptionsDialog
        {
            COptions(BVProject& window, CSeen& seen)
                : window(window)
                , seen(seen)
            {
            }
            int Exec() override
            {
                seen.outputWhileOpen = window.IsDeviceOutputOn();
                // Accepting is what leads the window to call the three Apply methods, whose order
                // is recorded.
                return QDialog::Accepted;
            }
            void ApplyGeneral() override { seen.applied << "general"; }
            void ApplyLive() override { seen.applied << "live"; }
            void ApplyMidi() override { seen.applied << "midi"; }
            bool StayOnTop() const override { return false; }
            BVProject& window;
            CSeen& seen;
        };
        // The maker captures this function's locals by reference, so it may be called only while
        // the test is running.
        rig.window->SetOptionsMaker([&] { return std::make_unique<COptions>(*rig.window, seen); });
        rig.window->OnOptions();
        QVERIFY(!seen.outputWhileOpen);
        QCOMPARE(seen.applied, (QStringList { "general", "live", "midi" }));
        // The output has to return to the state it had before the dialog, so one that was off must
        // stay off.
        QCOMPARE(rig.window->IsDeviceOutputOn(), outputBefore);
    }
};

BV_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
