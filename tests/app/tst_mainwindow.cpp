// The main window offscreen: the tick per mode, action states, titles and the save question,
// opening failures, MIDI routing, key names, manuals and the interfaces' frames, with
// recording stand-ins behind the window's interfaces and simulated USB-DMX interfaces.

#include "app/aboutdlg.h"
#include "app/bvproject.h"
#include "app/manuals.h"
#include "app/scenestabwidget.h"
#include "app/timewidget.h"
#include "common/bvtest.h"
#include "common/scripteddialogs.h"
#include "core/clock.h"
#include "core/documentaccess.h"
#include "core/projectdoc.h"
#include "core/uitext.h"
#include "devices/devicemanager.h"
#include "devices/simulateddriver.h"

#include <QAction>
#include <QFile>
#include <QIODevice>
#include <QMimeData>
#include <QTabBar>

namespace {

// Stands behind every interface of the main window and writes down what it is asked.
class CRecorder : public CShowEngine,
                  public CEffectPreview,
                  public CViewTimer,
                  public CLevelsMonitor,
                  public CMidiLearner,
                  public CProjectFileIO
{
public:
    void Tick(int ms) override { calls << QStringLiteral("tick %1").arg(ms); }
    void MixOutput() override { calls << "mix"; }
    bool IsPlaying() const override { return playing; }
    void QueueStopAll() override { calls << "stop"; }
    void PreviewTick(int ms) override { calls << QStringLiteral("preview %1").arg(ms); }
    void OnTimer() override { calls << "view"; }
    QWidget* Window() override { return &widget; }
    void Refresh() override { calls << "levels"; }
    void SetMidiTrigger(int kind, int channel, int number, int value) override
    {
        calls << QStringLiteral("learn %1 %2 %3 %4").arg(kind).arg(channel).arg(number).arg(value);
    }
    bool Read(CProjectDoc& document, QIODevice& file, const QString&, QString* error) override
    {
        if (!readOk) {
            *error = "damaged";
            return false;
        }
        document.dmxConfig = QString::fromUtf8(file.readAll()).split('|', Qt::SkipEmptyParts);
        return true;
    }
    bool Write(
        const CProjectDoc& document, QIODevice& file, const QString&, QString* error) override
    {
        if (!writeOk) {
            *error = "disk full";
            return false;
        }
        file.write(document.dmxConfig.join('|').toUtf8() + "|saved");
        return true;
    }

    QStringList calls;
    QWidget widget;
    bool playing = false;
    bool readOk = true;
    bool writeOk = true;
};

// The live board, forwarding to the recorder; the window owns it.
class CLiveProxy : public CLiveBoard
{
public:
    CLiveProxy(QStringList& calls, BVProject& window)
        : m_calls(calls)
        , m_window(window)
    {
    }
    QWidget* Window() override { return &m_widget; }
    void ShowBoard(bool fullScreen) override
    {
        m_calls << QStringLiteral("show %1").arg(fullScreen);
    }
    void StartBoard() override { m_calls << "start"; }
    void CloseBoard(int) override
    {
        m_calls << "close";
        m_window.OnLiveClosed();
    }
    void OnRemoteButton(quint8 a, quint8 b, quint8 c) override
    {
        m_calls << QStringLiteral("remote %1 %2 %3").arg(a).arg(b).arg(c);
    }
    void OnMidiTrigger(int kind, int channel, int number, int value) override
    {
        m_calls << QStringLiteral("live %1 %2 %3 %4").arg(kind).arg(channel).arg(number).arg(value);
    }
    void Retranslate() override { }

private:
    QStringList& m_calls;
    BVProject& m_window;
    QWidget m_widget;
};

// A main window over simulated interfaces under a manual clock, with the recorder plugged in.
struct CRig
{
    explicit CRig(
        const QList<CSimulatedInterface::CSetup>& interfaces = {}, const QString& file = QString())
    {
        SetClock(&clock);
        auto owned = std::make_unique<CSimulatedDriver>();
        driver = owned.get();
        for (const auto& setup : interfaces)
            driver->Attach(setup);
        auto devices = std::make_unique<CDeviceManager>(
            std::move(owned), SimulatedProtocolSecret(EProtocolSecret::PacketKey));
        window = std::make_unique<BVProject>(file, std::move(devices), &recorder);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->SetLevelsMaker([this] { return &recorder; });
        window->SetLiveBoardMaker(
            [this] { return std::make_unique<CLiveProxy>(recorder.calls, *window); });
    }
    ~CRig()
    {
        window.reset();
        SetClock(nullptr);
    }
    void Tick()
    {
        clock.Advance(BVProject::TickMs);
        window->OnTimer();
    }
    int Frames(int device) { return driver->Interface(device).FrameCount(); }

    CManualClock clock;
    CScriptedDialogs dialogs;
    CRecorder recorder;
    CSimulatedDriver* driver = nullptr; // owned by the device manager
    std::unique_ptr<BVProject> window;
};

CSimulatedInterface::CSetup Interface(
    const QString& model, int serial, quint32 productId = FtdiProductOneFamily)
{
    return { model, QStringLiteral("BVTEST%1").arg(serial, 6, 10, QLatin1Char('0')), { 2, 0, 1, 4 },
        productId };
}

QString WriteFile(const QString& name, const QByteArray& content)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(name));
    file.write(content);
    return QFileInfo(name).canonicalFilePath();
}

const QStringList EditingActions = { "New", "Open", "Save", "SaveAs", "Live", "StandAlone" };

}

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QFile::remove("Brivane.ini");
        qputenv("BRIVANE_SIMULATED_INTERFACES", "");
    }

    void tickRunsItsStepsPerMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("framesSent");
        QTest::newRow("editing") << "editing" << QStringList { "tick 40", "mix", "view" } << true;
        QTest::newRow("levels shown")
            << "levels" << QStringList { "tick 40", "mix", "view", "levels" } << true;
        QTest::newRow("effect preview replaces the engine")
            << "preview" << QStringList { "preview 40", "mix", "view" } << true;
        // The add-fixtures dialog pauses the engine, but the monitor and frames go on.
        QTest::newRow("engine suspended") << "suspended" << QStringList { "levels" } << true;
        QTest::newRow("stand-alone does nothing") << "standalone" << QStringList {} << false;
        QTest::newRow("live board keeps the engine running")
            << "live" << QStringList { "tick 40", "mix", "view" } << true;
    }
    void tickRunsItsStepsPerMode()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, expected);
        QFETCH(bool, framesSent);
        CRig rig({ Interface("Brivane 512", 1) });
        BVProject& window = *rig.window;
        window.SetShowEngine(&rig.recorder);
        window.SetViewTimer(&rig.recorder);
        if (mode == "levels" || mode == "suspended")
            window.DmxLevels();
        if (mode == "preview")
            window.SetPreviewEditor(&rig.recorder);
        if (mode == "suspended")
            window.SetEngineSuspended(true);
        if (mode == "standalone")
            window.StandAlone();
        if (mode == "live")
            window.Live();
        rig.recorder.calls.clear();
        const int before = rig.Frames(0);
        rig.Tick();
        QCOMPARE(rig.recorder.calls, expected);
        QCOMPARE(rig.Frames(0) > before, framesSent);
    }

    void tickLengthIsMeasured()
    {
        CRig rig;
        rig.window->SetShowEngine(&rig.recorder);
        rig.recorder.calls.clear();
        rig.clock.Advance(57);
        rig.window->OnTimer();
        rig.clock.Advance(23);
        rig.window->OnTimer();
        QCOMPARE(rig.recorder.calls, (QStringList { "tick 57", "mix", "tick 23", "mix" }));
    }

    void actionStatesFollowTheMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("disabled");
        QTest::newRow("editing") << "editing" << QStringList {};
        QTest::newRow("playing") << "playing" << EditingActions;
        QTest::newRow("played and stopped") << "stopped" << QStringList {};
        QTest::newRow("effect editor open") << "effect" << EditingActions;
        QTest::newRow("stand-alone") << "standalone" << QStringList { "New", "Open", "Live" };
        QTest::newRow("stand-alone left") << "standalone left" << QStringList {};
    }
    void actionStatesFollowTheMode()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, disabled);
        CRig rig;
        BVProject& window = *rig.window;
        if (mode == "playing" || mode == "stopped")
            window.BeginPlayMode(true, 61234);
        if (mode == "playing")
            QCOMPARE(PlayTimeText(window.TimeWidget()->time), QString("01:01:23"));
        if (mode == "stopped")
            window.EndPlayMode();
        if (mode == "effect")
            window.EnableEditing(false);
        if (mode.startsWith("standalone"))
            window.StandAlone();
        if (mode == "standalone left")
            window.StandAlone();
        for (const QString& name : EditingActions)
            QVERIFY2(
                window.Action(name)->isEnabled() == !disabled.contains(name), qPrintable(name));
        QCOMPARE(window.Action("StandAlone")->isChecked(), mode == "standalone");
        QCOMPARE(window.IsStandAlone(), mode == "standalone");
        QCOMPARE(window.CentralWindow("FixturesWnd") != nullptr, mode != "standalone");
        if (mode == "stopped")
            QCOMPARE(window.TimeWidget()->time, 0);
        // Nothing prints the patch yet, so printing stays off in every mode.
        for (const char* name : { "Print", "PrintPreview", "SavePatch" })
            QVERIFY(!window.Action(name)->isEnabled());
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
        QVERIFY(QMetaObject::invokeMethod(&window, qPrintable(slot)));
        QCOMPARE(window.Settings().themeColor, colour);
        for (QWidget* themed :
            { static_cast<QWidget*>(&window), window.CentralWindow("StandAloneWnd") }) {
            const QPalette palette = themed->palette();
            QCOMPARE(palette.color(QPalette::Window), colour);
            QCOMPARE(
                palette.color(QPalette::Inactive, QPalette::AlternateBase), QColor(210, 218, 238));
            QCOMPARE(palette.color(QPalette::Disabled, QPalette::Highlight), QColor(255, 220, 110));
            QCOMPARE(palette.color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::black));
        }
    }

    void aCancelledCustomThemeChangesNothing()
    {
        CRig rig;
        rig.window->BlueThemeColor();
        rig.dialogs.results.enqueue(QDialog::Rejected);
        rig.window->CustomThemeColor();
        QCOMPARE(rig.dialogs.executed, QStringList { "QColorDialog" });
        QCOMPARE(rig.window->Settings().themeColor, QColor(178, 208, 255));
    }

    void untitledProjectsAreNumbered()
    {
        CRig rig;
        BVProject& window = *rig.window;
        const int first = window.CurrentFile().mid(7).chopped(4).toInt();
        QCOMPARE(window.CurrentFile(), QStringLiteral("project%1.vx1").arg(first));
        QCOMPARE(window.windowTitle(), QStringLiteral("Brivane - project%1.vx1[*]").arg(first));
        for (int i = 1; i <= 3; ++i) {
            window.New();
            QCOMPARE(window.CurrentFile(), QStringLiteral("project%1.vx1").arg(first + i));
        }
        QVERIFY(window.IsUntitled());
    }

    void savingAnOldProjectWritesTheNewSuffix()
    {
        CRig rig;
        BVProject& window = *rig.window;
        const QString old = WriteFile("show.bvs", "2;2;0;-1;-1;-1|");
        QVERIFY(window.openFile(old));
        QCOMPARE(window.windowTitle(), QString("Brivane - show.bvs[*]"));
        window.SetModified();
        QVERIFY(window.isWindowModified());
        QVERIFY(window.Save());
        QCOMPARE(window.windowTitle(), QString("Brivane - show.vx1[*]"));
        QVERIFY(!window.IsModified());
        QFile saved("show.vx1");
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().endsWith("|saved"));
        QFile original("show.bvs");
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(original.readAll(), QByteArray("2;2;0;-1;-1;-1|"));
    }

    void saveAsProposesTheProjectsFolder()
    {
        CRig rig;
        QVERIFY(rig.window->openFile(WriteFile("show.vx1", "")));
        rig.dialogs.fileNames.clear(); // the user cancels the save dialog
        QVERIFY(!rig.window->SaveAs());
        // The scripted dialogs do not see the proposal; the real one starts from it, so the
        // name it is built from is checked here.
        QCOMPARE(QFileInfo(rig.window->CurrentFile()).completeBaseName(), QString("show"));
    }

    void saveQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("untitled");
        QTest::addColumn<bool>("writeOk");
        QTest::addColumn<bool>("mayDiscard");
        QTest::addColumn<bool>("stillModified");
        QTest::newRow("save succeeds")
            << int(CDialogService::Save) << false << true << true << false;
        QTest::newRow("save fails: the project stays")
            << int(CDialogService::Save) << false << false << false << true;
        QTest::newRow("untitled, save dialog cancelled: the project stays")
            << int(CDialogService::Save) << true << true << false << true;
        QTest::newRow("discard") << int(CDialogService::Discard) << false << true << true << true;
        QTest::newRow("cancel") << int(CDialogService::Cancel) << false << true << false << true;
    }
    void saveQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, untitled);
        QFETCH(bool, writeOk);
        QFETCH(bool, mayDiscard);
        QFETCH(bool, stillModified);
        CRig rig;
        BVProject& window = *rig.window;
        if (!untitled)
            QVERIFY(window.openFile(WriteFile("show.vx1", "")));
        window.SetModified();
        rig.recorder.writeOk = writeOk;
        rig.dialogs.messages.clear();
        rig.dialogs.buttons.enqueue(CDialogService::Button(answer));
        QCOMPARE(window.maybeSave(), mayDiscard);
        QCOMPARE(window.IsModified(), stillModified);
        QVERIFY(rig.dialogs.messages.first().startsWith(
            "Brivane|The project has been modified. Do you want to save your changes?"));
        // A failed save says so.
        QCOMPARE(rig.dialogs.messages.size(), writeOk ? 1 : 2);
    }

    void closingAsksAndStopsThePlay()
    {
        CRig rig;
        BVProject& window = *rig.window;
        window.SetShowEngine(&rig.recorder);
        rig.recorder.playing = true;
        window.SetModified();
        rig.dialogs.buttons.enqueue(CDialogService::Cancel);
        QVERIFY(!window.close());
        QVERIFY(!rig.recorder.calls.contains("stop"));
        rig.dialogs.buttons.enqueue(CDialogService::Discard);
        QVERIFY(window.close());
        QVERIFY(rig.recorder.calls.contains("stop"));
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
        QVERIFY(window.openFile(WriteFile("good.vx1", "1;2;3;4;5;6|")));
        window.SetModified();
        CProjectDoc* document = window.Document();
        rig.recorder.readOk = false;
        rig.dialogs.messages.clear();
        const QString bad = exists ? WriteFile("bad.vx1", "x") : QString("gone.vx1");
        QVERIFY(!window.openFile(bad));
        QCOMPARE(window.Document(), document);
        QCOMPARE(TheDocument(), document);
        QCOMPARE(document->dmxConfig, QStringList { "1;2;3;4;5;6" });
        QCOMPARE(QFileInfo(window.CurrentFile()).fileName(), QString("good.vx1"));
        QVERIFY(window.IsModified());
        QCOMPARE(rig.dialogs.messages.size(), messages);
    }

    void aStaleLastShowStartsUntitled()
    {
        {
            CSettings settings;
            settings.openLastShow = true;
            settings.lastShow = QDir::current().absoluteFilePath("vanished.vx1");
            QVERIFY(settings.Save());
        }
        CRig rig;
        QVERIFY(rig.window->IsUntitled());
        QVERIFY(rig.window->windowTitle().startsWith("Brivane - project"));
        rig.window.reset();
        CSettings saved;
        saved.Load();
        QCOMPARE(saved.lastShow, QString());
    }

    void theLastShowIsReopenedAndRemembered()
    {
        const QString show = WriteFile("last.vx1", "");
        {
            CRig rig({}, show);
            QCOMPARE(rig.window->CurrentFile(), show);
        }
        CRig rig;
        QCOMPARE(rig.window->CurrentFile(), show);
    }

    void handOverOpensAnExistingFileOnly()
    {
        CRig rig;
        const QString before = rig.window->CurrentFile();
        rig.window->handleMessage("nowhere.vx1");
        rig.window->handleMessage(QString());
        QCOMPARE(rig.window->CurrentFile(), before);
        const QString show = WriteFile("handed.vx1", "");
        rig.window->Live();
        rig.window->handleMessage(show); // not under the running live board
        QCOMPARE(rig.window->CurrentFile(), before);
        rig.window->Live();
        rig.window->handleMessage(show);
        QCOMPARE(rig.window->CurrentFile(), show);
    }

    void liveBoardStartsFromDarkUniverses()
    {
        CRig rig;
        BVProject& window = *rig.window;
        CProjectDoc& document = *window.Document();
        document.active[2] = true;
        document.edit.Set(2, 10, 200);
        document.edit.Set(3, 10, 90);
        window.Live();
        QVERIFY(window.IsLiveUp());
        QVERIFY(document.liveOn);
        QCOMPARE(document.edit.At(2, 10), quint8(0));
        QCOMPARE(document.edit.At(3, 10), quint8(90));
        QVERIFY(document.active[2]); // the flags stay, so the board's scenes reach the output
        QCOMPARE(rig.recorder.calls, (QStringList { "show 1", "start" }));
        window.StandAlone(); // refused while the board is up
        QVERIFY(!window.IsStandAlone());
        window.Live();
        QVERIFY(!window.IsLiveUp());
        QVERIFY(!document.liveOn);
    }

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
        QCOMPARE(rig.window->KeyNames().size(), 49);
        QCOMPARE(rig.window->KeyNames().first(), QString());
        if (code >= 0)
            QVERIFY(rig.window->KeyNames().contains(name));
    }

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
        QCOMPARE(CurrentLanguage(), language);
        SetLanguage(LangEnglish);
    }

    void aTranslatedManualKeepsItsTitle()
    {
        SetResourcePrefix(":/BVProject/Resources/");
        SetLanguage(LangFrench);
        const QString title = UiText(177);
        SetLanguage(LangEnglish);
        QVERIFY(title != UiText(177));
        QCOMPARE(ManualCandidates(LangFrench, 4, "/d").first(), "/d/Manuals/Fr/" + title + ".pdf");
    }

    void aMissingManualSaysSo()
    {
        CRig rig;
        rig.dialogs.messages.clear();
        rig.window->OnManual(3);
        QCOMPARE(rig.dialogs.messages, QStringList { "Info|There is no manual..." });
    }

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
        const QPoint over = tabs.tabBar()->tabRect(1).center() + tabs.tabBar()->pos();
        QDragMoveEvent move(over, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        tabs.dragMoveEvent(&move);
        QCOMPARE(tabs.currentIndex(), 1);
        QVERIFY(move.isAccepted());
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
        for (int u = 0; u < 10; ++u)
            document.output.Set(u, 0, quint8(u + 1));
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
        const auto tick = [&] {
            const qint64 before = rig.clock.ElapsedMs();
            rig.Tick();
            longestTick = qMax(longestTick, int(rig.clock.ElapsedMs() - before));
        };
        for (int i = 0; i < 200; ++i)
            tick();
        rig.driver->Replug(lost);
        lost.ClearRecords();
        kept.ClearRecords();
        int ticks = 0;
        for (; ticks < 400 && lost.FrameCount() == 0; ++ticks)
            tick();
        QVERIFY(lost.FrameCount() > 0);
        // The other interface got its frame on every tick meanwhile, and no tick waited for
        // the lost one to start up again.
        QCOMPARE(kept.FrameCount(), ticks);
        QVERIFY2(longestTick < 1000, qPrintable(QString::number(longestTick)));
    }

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
        rig.window->StandAlone();
        QCOMPARE(rig.window->IsStandAlone(), standAloneOffered);
    }

    void dmxConfigGoesIntoTheRecordsAndBack()
    {
        CRig rig({ Interface("Brivane 1024", 1), Interface("Brivane 512", 2) });
        BVProject& window = *rig.window;
        CProjectDoc& document = *window.Document();
        const int twoPort = window.Devices().Device(0)->hasPortB ? 0 : 1;
        document.dmxConfig = QStringList(2, "2;2;0;-1;-1;-1");
        document.dmxConfig[twoPort] = "0;1;3;4;-1;-1";
        const int before = window.Devices().Device(twoPort)->portADirection;
        QCOMPARE(window.ApplyDmxConfig(twoPort), 0);
        const CDeviceRecord* record = window.Devices().Device(twoPort);
        QCOMPARE(record->portADirection, before); // 0 leaves the port as it was
        QCOMPARE(record->portBDirection, 1);
        QCOMPARE(record->portAUniverse, 3);
        QCOMPARE(record->portBUniverse, 4);
        QCOMPARE(rig.driver->Interface(twoPort == 0 ? 0 : 1).PortDirectionCode(),
            record->PortDirectionCode());
        document.dmxConfig = QStringList { "stays" };
        window.CollectDmxConfig();
        QCOMPARE(document.dmxConfig.size(), 2);
        QCOMPARE(document.dmxConfig[twoPort],
            QStringLiteral("%1;1;3;4;-1;-1").arg(record->portADirection));
    }

    void noInterfaceMeansNoOutput()
    {
        CRig rig;
        QVERIFY(!rig.window->IsDeviceOutputOn());
        rig.window->SetShowEngine(&rig.recorder);
        rig.recorder.calls.clear();
        rig.Tick();
        QCOMPARE(rig.recorder.calls, (QStringList { "tick 40", "mix" }));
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
        if (!outputBefore)
            rig.window->OnCloseInterfaces();
        // What the dialog saw and was asked, kept past its end.
        struct CSeen
        {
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
                return QDialog::Accepted;
            }
            void ApplyGeneral() override { seen.applied << "general"; }
            void ApplyLive() override { seen.applied << "live"; }
            void ApplyMidi() override { seen.applied << "midi"; }
            bool StayOnTop() const override { return false; }
            BVProject& window;
            CSeen& seen;
        };
        rig.window->SetOptionsMaker([&] { return std::make_unique<COptions>(*rig.window, seen); });
        rig.window->OnOptions();
        QVERIFY(!seen.outputWhileOpen);
        QCOMPARE(seen.applied, (QStringList { "general", "live", "midi" }));
        QCOMPARE(rig.window->IsDeviceOutputOn(), outputBefore);
    }
};

BV_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
