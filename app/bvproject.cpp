#include "app/bvproject.h"

#include "app/centralarea.h"
#include "app/livewindows.h"
#include "app/optionsplug.h"
#include "app/scenestabwidget.h"
#include "app/splashscreen.h"
#include "app/timewidget.h"
#include "base/bvpaths.h"
#include "base/clock.h"
#include "base/diskfile.h"
#include "base/eventsonstack.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "core/projectdoc.h"
#include "core/projectloader.h"
#include "core/showoutput.h"
#include "devices/devicemanager.h"
#include "devices/midimanager.h"
#include "effects/effectswnd.h"
#include "live/channelswnd.h"
#include "live/dmxpresetswnd.h"
#include "live/docediteditemstate.h"
#include "live/presetswnd.h"
#include "patch/fixtureswnd.h"
#include "profiles/profilexml.h"
#include "profiles/starterprofiles.h"
#include "shows/programswnd.h"
#include "shows/sceneswnd.h"
#include "shows/scrollsawnd.h"
#include "shows/standalonewnd.h"
#include "shows/stepswnd.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>

BVProject::BVProject(const QString& file, QWidget* parent)
    : BVProject(file, std::make_unique<CDeviceManager>(), parent)
{
}

BVProject::BVProject(
    const QString& file, std::unique_ptr<CDeviceManager> devices, QWidget* parent, StartShow start)
    : QMainWindow(parent)
    , m_currentFile(file)
    , m_document(std::make_unique<CProjectDoc>())
    , m_devices(std::move(devices))
    , m_midi(std::make_unique<CMidiManager>())
    , m_output(std::make_unique<CShowOutput>(*m_document, *m_devices))
{
    // A save that meets the system's file-size limit is a failed save, not the end of the
    // show in memory.
    DiskFile::SurviveFileSizeLimit();
    m_openWhenShown = start == StartShow::OpenWhenShown;
    m_makeLiveBoard = [this] { return std::make_unique<CLiveBoardWnd>(*this); };
    m_makeLevels = [this] { return new CLevelsMonitorDlg(*this, this); };
    m_document->SetHost(&m_docHost);
    m_document->Player().SetPlayHost(&m_playHost);

    setAttribute(Qt::WA_DeleteOnClose);
    setUnifiedTitleAndToolBarOnMac(true);
    setWindowIcon(QIcon(":/BVProject/Images/OEM/IconVorthemix.png"));

    m_editedItemState = std::make_unique<CDocEditedItemState>(*m_document);

    ShowSplashMessage("Loading...");
    setObjectName("BVProjectClass");
    resize(1024, 700);
    setWindowTitle("Brivane");

    Initialise();
    PlugOptions(*this);

    if (m_openWhenShown) {
        // The show opens once the window is up; files handed over wait for it.
        QTimer::singleShot(0, this, [this] {
            ChooseProject();
            EndStart();
        });
        return;
    }
    if (m_settings.liveLaunchAtStart)
        Live();
    EndStart();
}

void BVProject::EndStart()
{
    // The window takes input from here on: the splash would stand over it.
    EndSplash();
    m_starting = false;
    // A file handed over during the start is opened now that the window is ready.
    TakeKeptHandover();
}

BVProject::~BVProject()
{
    // An open effect editor is left while the document and the window are whole.
    if (m_effectsWnd)
        m_effectsWnd->CloseEditor();
    // An untitled project has no file to reopen at the next start.
    m_settings.lastShow = m_untitled ? QString() : m_currentFile;
    m_settings.Save();
    m_output->SetLevelsMonitor(nullptr); // the board may take a monitor with it
    m_liveBoard.reset();
    m_midi.reset();
    m_output.reset();
    m_devices.reset(); // closes every interface
    m_document->SetHost(nullptr);
    m_document->Player().SetPlayHost(nullptr);
}

void BVProject::SetPreviewEditor(CEffectPreview* preview)
{
    m_output->SetPreviewEditor(preview);
}

CEffectPreview* BVProject::PreviewEditor() const
{
    return m_output->PreviewEditor();
}

void BVProject::SetViewTimer(CViewTimer* view)
{
    m_output->SetViewTimer(view);
}

bool BVProject::IsStandAlone() const
{
    return m_output->StandAlone();
}

bool BVProject::IsDeviceOutputOn() const
{
    return m_output->DeviceOutput();
}

void BVProject::SetLiveBoardMaker(std::function<std::unique_ptr<CLiveBoard>()> maker)
{
    m_makeLiveBoard = std::move(maker);
}

void BVProject::SetLevelsMaker(std::function<CLevelsMonitor*()> maker)
{
    m_makeLevels = std::move(maker);
}

void BVProject::Initialise()
{
    // The settings are read first, from where they are now (a move takes them whole), so that
    // what the start has to say, the reasons of the folder's preparation too, is worded in the
    // user's language.
    SetResourcePrefix(":/BVProject/Resources/");
    m_settings.filePath = BVPaths::SettingsFile();
    m_settings.Load();
    // Relative paths such as "Projects/" resolve in the writable folder, which is made (with
    // the settings of an older build moved into it) before anything is read through them.
    QString unwritable;
    QString notMoved;
    const bool writable = BVPaths::PrepareWritableFolder(&unwritable, &notMoved);
    QDir::setCurrent(BVPaths::WritableFolder());
    ShortcutKeyNames();
    // Asked again now that the move is over: the settings are written back into the user's
    // folder, or where they are when they could not be moved.
    m_settings.filePath = BVPaths::SettingsFile();
    // What the start could not write is said once, in one box, in the user's language.
    QStringList problems;
    if (!writable)
        problems << unwritable;
    if (!notMoved.isEmpty())
        problems << UiText(Txt::SettingsNotMoved)
                        .arg(QDir::toNativeSeparators(m_settings.filePath),
                            QDir::toNativeSeparators(BVPaths::WritableFolder()),
                            DiskFile::WithFullStop(notMoved));
    // A first start (or a library whose "Generic" folder went) gets the starter profiles, so
    // that there is something to patch before the first profile is authored.
    QString noStarters;
    if (writable && !OfferStarterProfiles(ProfileLibraryFolder(), &noStarters))
        problems << noStarters;
    if (!problems.isEmpty())
        ShowFailure(problems.join(QStringLiteral("\n\n")));
    if (m_settings.stayOnTop)
        setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    createActions();
    createMenus();
    createToolBar();
    createCentralWidgets();
    OpenInterfaces();
    // The live board at the start plays the show: it is open before the board comes up.
    m_openWhenShown = m_openWhenShown && !m_settings.liveLaunchAtStart;
    if (!m_openWhenShown)
        ChooseProject();
    ConnectMidi();
    StartTick();
}

void BVProject::ChooseProject()
{
    bool opened = false;
    // A file named on the command line is expected to be there: if it is not, the user hears
    // why. A remembered last show that has gone is passed over in silence.
    if (!m_currentFile.isEmpty())
        opened = OpenProject(m_currentFile, true);
    else if (m_settings.openLastShow && !m_settings.lastShow.isEmpty())
        opened = openFile(m_settings.lastShow);
    // A file that is gone or unreadable leaves a new untitled project, not a nameless one.
    if (!opened) {
        setCurrentFile(QString());
        ApplyDmxConfigToAll();
    }
}

void BVProject::ConnectMidi()
{
    connect(m_midi.get(), &CMidiManager::noteOn, this, &BVProject::OnNoteOn);
    connect(m_midi.get(), &CMidiManager::noteOff, this, &BVProject::OnNoteOff);
    connect(m_midi.get(), &CMidiManager::polyKeyPress, this, &BVProject::OnPolyKeyPress);
    connect(m_midi.get(), &CMidiManager::controlChange, this, &BVProject::OnControlChange);
    connect(m_midi.get(), &CMidiManager::programChange, this, &BVProject::OnProgramChange);
    connect(m_midi.get(), &CMidiManager::channelKeyPress, this, &BVProject::OnChannelKeyPress);
    connect(m_midi.get(), &CMidiManager::pitchWheel, this, &BVProject::OnPitchWheel);
    connect(m_midi.get(), &CMidiManager::listeningChanged, this, &BVProject::UpdateMidiReport);
    m_midi->Start();
}

void BVProject::StartTick()
{
    m_timer = new QTimer(this);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &BVProject::OnTimer);
    m_timer->start(TickMs);
    m_output->Start();
}

void BVProject::OnTimer()
{
    // An interface's wait may run the event loop within the tick; a file kept meanwhile is
    // tried again when the tick returns.
    CCommandScope command(*this);
    DropHeldReport();
    m_output->SetTriggerPolling(m_liveUp && m_settings.saTriggers);
    const QList<CTriggerCodes> triggers = m_output->Tick();
    if (!m_liveBoard)
        return;
    for (const CTriggerCodes& trigger : triggers)
        m_liveBoard->OnRemoteButton(
            trigger.device, trigger.codes[0], trigger.codes[1], trigger.codes[2]);
}

void BVProject::ShowSplashMessage(const QString& text)
{
    static const QPixmap picture(":/BVProject/Images/OEM/SplashVorthemix.png");
    // Showing a splash runs the event loop, the user's input too.
    const CEventsOnStack showing;
    if (!m_splash) {
        // The progress lines go into the picture's light column.
        m_splash = std::make_unique<CBVSplashScreen>(
            picture, Qt::WindowStaysOnTopHint, Qt::AlignRight, Qt::black, QRect(290, 28, 144, 180));
        m_splash->show();
    } else if (!m_splash->isVisible()) {
        m_splash->show(); // a click had put it away
    }
    m_splash->ShowMessage(text);
}

void BVProject::HoldSplash(int ms)
{
    if (!m_splash)
        return;
    m_heldReport = m_splash->Message();
    m_heldUntil = Clock().ElapsedMs() + ms;
    if (!m_starting)
        EndSplash();
}

void BVProject::EndSplash()
{
    CloseSplash();
    // What the splash still has to say goes to the status bar for the rest of its time.
    DropHeldReport();
    ShowReports();
}

void BVProject::HoldReport(const QString& text, int ms)
{
    m_heldReport = text;
    m_heldUntil = Clock().ElapsedMs() + ms;
    ShowReports();
}

// Runs on every tick: the held report leaves the status bar when its time is over.
void BVProject::DropHeldReport()
{
    if (m_heldReport.isEmpty() || m_splash || Clock().ElapsedMs() < m_heldUntil)
        return;
    m_heldReport.clear();
    ShowReports();
}

bool BVProject::event(QEvent* event)
{
    // QMainWindow would write the tip straight onto the bar: every menu entry without a tip of
    // its own sends an empty one, which wiped the report and left the bar up and empty.
    if (event->type() == QEvent::StatusTip) {
        m_statusTip = static_cast<QStatusTipEvent*>(event)->tip();
        ShowReports();
        return true;
    }
    return QMainWindow::event(event);
}

void BVProject::ShowReports()
{
    // A tip is read while the pointer rests on its entry; the reports come back after it.
    QStringList standing;
    for (const QString& report : { m_keptReport, m_midiReport }) {
        if (!report.isEmpty())
            standing << report;
    }
    QString text = m_statusTip.isEmpty() ? standing.join(QStringLiteral("   |   ")) : m_statusTip;
    // While the splash is up, the held report is the splash's.
    if (text.isEmpty() && !m_splash && Clock().ElapsedMs() < m_heldUntil)
        text = m_heldReport;
    // The bar is there for a report only: the panes get its room back.
    if (text.isEmpty()) {
        statusBar()->clearMessage();
        Central().ShowBar(false);
        return;
    }
    Central().ShowBar(true);
    statusBar()->showMessage(text);
}

void BVProject::UpdateMidiReport()
{
    const QString port = m_midi->LostPort();
    const QString report = port.isEmpty() ? QString() : UiText(Txt::MidiInputLost).arg(port);
    if (report == m_midiReport)
        return;
    m_midiReport = report;
    ShowReports();
}

void BVProject::CloseSplash()
{
    if (!m_splash)
        return;
    // finish() hands over to the window once it is on screen; for a window not shown (the live
    // board at start, a window built without a show) it would stand still for a second waiting.
    if (isVisible()) {
        // It waits for the window to be on screen, the event loop running meanwhile.
        const CEventsOnStack waiting;
        m_splash->finish(this);
    } else {
        m_splash->close();
    }
    m_splash.reset();
}

void BVProject::SetEditingActions(bool enabled)
{
    for (QAction* action :
        { m_newAct, m_openAct, m_saveAct, m_saveAsAct, m_liveAct, m_standAloneAct })
        action->setEnabled(enabled);
    for (QAction* action : { m_printAct, m_printPreviewAct, m_savePatchAct })
        action->setEnabled(enabled && m_patchPrinter);
}

void BVProject::BeginPlayMode(bool isProgram, int shownTime)
{
    m_playMode = true;
    m_programsTab = isProgram;
    SetEditingActions(false);
    if (!IsStandAlone()) {
        ShownList()->SetPlayingState();
        ShownSteps()->DisableAll();
        for (QWidget* other : isProgram ? QList<QWidget*> { m_scenesWnd, m_stepsWnd }
                                        : QList<QWidget*> { m_programsWnd, m_programStepsWnd })
            other->setEnabled(false);
        SetViewEditing(false);
        m_effectsWnd->DisableEditing();
    }
    ShowPlayTime(shownTime);
}

void BVProject::EndPlayMode()
{
    m_playMode = false;
    SetEditingActions(true);
    if (!IsStandAlone()) {
        for (QWidget* window : ListAndSteps())
            window->setEnabled(true);
        // The lists of the kind that played, which the program mode still names.
        ShownList()->SetStoppedState();
        ShownSteps()->EnableTable();
        SetViewEditing(true);
        m_effectsWnd->EnableEditing();
        m_programsTab = m_scenesTabs->currentIndex() != 0;
    }
    ShowPlayTime(0);
}

void BVProject::ShowPlayTime(int ms)
{
    m_timeWidget->SetTime(ms);
}

void BVProject::EnableEditing(bool on)
{
    SetEditingActions(on);
    if (m_fixturesWnd)
        m_fixturesWnd->SetEditEnabled(on);
}

QList<QWidget*> BVProject::ListAndSteps() const
{
    return { m_scenesWnd, m_stepsWnd, m_programsWnd, m_programStepsWnd };
}

CItemsWnd* BVProject::ShownList() const
{
    if (m_programsTab)
        return m_programsWnd;
    return m_scenesWnd;
}

CItemsWnd* BVProject::ListWindow(bool programs) const
{
    if (programs)
        return m_programsWnd;
    return m_scenesWnd;
}

CStepsWnd* BVProject::ShownSteps() const
{
    return m_programsTab ? m_programStepsWnd : m_stepsWnd;
}

void BVProject::keyPressEvent(QKeyEvent* event)
{
    if (CStepsWnd* steps = ShownSteps())
        steps->HandleKey(event->key(), event->modifiers().testFlag(Qt::ControlModifier));
    QMainWindow::keyPressEvent(event);
}

void BVProject::Live()
{
    if (IsStandAlone())
        return;
    if (m_liveUp) {
        m_liveBoard->CloseBoard(false);
        return;
    }
    hide();
    // The board starts from dark universes; their flags stay, so the board's scenes reach
    // the output.
    m_document->ClearActiveUniverses();
    if (!m_liveBoard)
        m_liveBoard = m_makeLiveBoard();
    m_liveBoard->ShowBoard(true);
    m_liveUp = true;
    m_document->Player().SetLiveOn(true);
    m_liveBoard->StartBoard();
}

void BVProject::OnLiveClosed()
{
    show();
    m_liveUp = false;
    m_document->Player().SetLiveOn(false);
    // A scene started from its list before the board opened was stopped with the board: the
    // lists and actions come back.
    if (m_playMode)
        EndPlayMode();
    if (CItemsWnd* list = ShownList())
        list->OnSelChanged();
    // The board makes the monitor anew above this window once it is shown again.
    if (m_levelsShown)
        m_levelsAct->setChecked(true);
}

void BVProject::StandAlone()
{
    if (m_liveUp || !m_standAloneAvailable || IsWritingMemory()) {
        m_standAloneAct->setChecked(IsStandAlone()); // the click toggled it already
        return;
    }
    if (IsStandAlone())
        LeaveStandAlone();
    else
        EnterStandAlone();
}

void BVProject::EnterStandAlone()
{
    m_output->SetStandAlone(true);
    for (QAction* action : { m_newAct, m_openAct, m_liveAct })
        action->setEnabled(false);
    m_standAloneAct->setChecked(true);
    // The 2D view goes with the central windows: the document keeps its settings meanwhile
    // (the places are the document's already).
    m_document->StoreViewSettings();
    m_output->SetViewTimer(nullptr);
    m_saWnd = new CScrollSaWnd(m_devices.get(), m_document.get(), m_settings, &m_saPageHost);
    m_saWnd->setPalette(m_palette);
    m_effectsWnd->CloseEditor();
    m_presetsScroll = m_presetsWnd->ScrollPos();
    m_channelsScroll = m_channelsWnd->ScrollPos();
    Central().Hold(m_saWnd); // deletes the previous central windows
    m_scenesTabs = nullptr;
    m_presetsTabs = nullptr;
    m_fixturesWnd = nullptr;
    m_scenesWnd = nullptr;
    m_programsWnd = nullptr;
    m_stepsWnd = m_programStepsWnd = nullptr;
    m_effectsWnd = nullptr;
    m_presetsWnd = nullptr;
    m_channelsWnd = nullptr;
}

void BVProject::LeaveStandAlone()
{
    if (IsWritingMemory())
        return;
    m_output->SetStandAlone(false);
    m_saWnd = nullptr;
    createCentralWidgets();
    RefreshAll();
    m_presetsWnd->SetScrollPos(m_presetsScroll);
    m_channelsWnd->SetScrollPos(m_channelsScroll);
    m_fixturesWnd->OnSelChanged();
    for (QAction* action : { m_newAct, m_openAct, m_liveAct })
        action->setEnabled(true);
    m_standAloneAct->setChecked(false);
}

CLevelsMonitor* BVProject::Levels() const
{
    return m_levelsWindow ? m_levels : nullptr;
}

CLevelsMonitor* BVProject::MakeLevels()
{
    m_levels = m_makeLevels();
    m_levelsWindow = m_levels->Window();
    m_levelsWindow->setPalette(m_palette);
    return m_levels;
}

void BVProject::DmxLevels()
{
    if (m_levelsShown && Levels()) {
        m_levels->Window()->close();
        return;
    }
    if (!Levels())
        MakeLevels();
    m_levels->Window()->show();
    m_levelsAct->setChecked(true);
    m_levelsShown = true;
    m_output->SetLevelsMonitor(m_levels);
}

void BVProject::OnDmxLevelsClosed()
{
    m_levelsShown = false;
    m_output->SetLevelsMonitor(nullptr);
    m_levelsAct->setChecked(false);
    // One closed above the live board is not kept: the next opening makes a new one.
    if (m_liveUp && m_levelsWindow) {
        m_levelsWindow->deleteLater();
        m_levelsWindow = nullptr;
        m_levels = nullptr;
    }
}

void BVProject::MoveLevelsMonitor(QWidget* parent)
{
    if (!m_levelsShown || !Levels())
        return;
    QWidget* old = m_levels->Window();
    if (old->parentWidget() == parent)
        return;
    const QRect geometry = old->geometry();
    // The old monitor goes without a close, which would count as the user closing it.
    old->hide();
    old->deleteLater();
    MakeLevels();
    QWidget* monitor = m_levels->Window();
    monitor->setParent(parent, monitor->windowFlags());
    monitor->setGeometry(geometry);
    monitor->show();
    m_output->SetLevelsMonitor(m_levels);
}

void BVProject::OnTabSceneChanged(int index)
{
    if (m_document->Player().playing())
        return;
    m_programsTab = index != 0;
    if (m_programsTab) {
        m_presetsWnd->Strip()->ShowPanels();
        m_channelsWnd->ShowMarks();
    } else {
        m_presetsWnd->Strip()->HidePanels();
        m_channelsWnd->HideMarks();
    }
    if (CItemsWnd* list = ShownList())
        list->OnSelChanged();
}

void BVProject::OnTabPresetChanged(int index)
{
    m_presetsTab = index == 0;
    if (!m_presetsTab) {
        m_channelsWnd->SyncLevels();
        m_channelsWnd->SyncActivation();
        return;
    }
    m_presetsWnd->Strip()->ReadSelectedValues();
    // The analysis ends in SyncTouched, which shows the activation modes it found.
    m_document->UpdateSelectionGroups();
}

void BVProject::RefreshSelection()
{
    // The current program, its steps or the step selection changed.
    if (!m_programsTab || !m_presetsWnd)
        return;
    if (m_presetsTab) {
        m_document->UpdateProgramGroupStates();
        m_presetsWnd->Strip()->ShowActivationModes();
    } else {
        m_channelsWnd->SyncActivation();
    }
    RefreshPresetsOrChannels();
}

void BVProject::UpdateAvailableEffects()
{
    if (m_effectsWnd)
        m_effectsWnd->UpdateAvailableEffects();
}

void BVProject::RefreshAll()
{
    if (m_liveUp || IsStandAlone())
        return;
    m_scenesWnd->RefreshTable(0);
    m_programsWnd->RefreshTable(0);
    ShownList()->OnSelChanged();
    m_fixturesWnd->LoadProject();
    FollowPatch();
    UpdateAvailableEffects();
}

void BVProject::SetModified()
{
    m_modified = true;
    setWindowModified(true);
}

void BVProject::RefreshView()
{
    if (m_fixturesWnd)
        m_fixturesWnd->RefreshView();
}

void BVProject::RefreshPresetsOrChannels()
{
    RefreshView();
    if (!m_presetsWnd)
        return;
    if (m_presetsTab)
        m_presetsWnd->Strip()->ReadSelectedValues();
    else
        m_channelsWnd->SyncLevels();
}

void BVProject::FollowPatch()
{
    if (!m_presetsWnd)
        return;
    const int position = m_channelsWnd->ScrollPos();
    m_channelsWnd->UpdateChannels();
    m_channelsWnd->SyncLevels();
    m_channelsWnd->SetScrollPos(position);
    m_presetsWnd->ResetTouched();
    m_document->UpdateSelectionGroups();
}

void BVProject::SetViewEditing(bool enabled)
{
    // While editing is off (a scene plays or an effect editor previews) the 2D view shows the
    // live colours.
    if (!m_fixturesWnd)
        return;
    if (enabled)
        m_fixturesWnd->EnableEditing();
    else
        m_fixturesWnd->DisableEditing();
}

bool BVProject::IsWritingMemory() const
{
    return m_saWnd && m_saWnd->Page()->IsWriting();
}

void BVProject::closeEvent(QCloseEvent* event)
{
    CCommandScope command(*this);
    // A show being read is given up first; the window stays for the show that is open. A save,
    // steps being built from an effect, and a dialog's work, are not cut short.
    const ShowWork work = WorkOnShow();
    if (work == ShowWork::Reading)
        m_loader->Cancel();
    // Nor does a close from the window system end the program inside a wait that lets the
    // event loop run: the command that waits still holds the show.
    if (work == ShowWork::Saving || work == ShowWork::Waiting || work == ShowWork::Reading
        || work == ShowWork::Converting || work == ShowWork::Dialog || IsWritingMemory()
        || !MayQuit()) {
        event->ignore();
        return;
    }
    // The user has said yes to the end: nothing handed over from now on brings the window
    // back or asks again.
    m_quitting = true;
    DropKeptHandover();
    m_output->SetDeviceOutput(false);
    if (m_liveUp)
        m_liveBoard->CloseBoard(false);
    else if (m_document->Player().playing())
        m_document->Player().QueueStop(nullptr, false);
    event->accept();
}
