#pragma once
// The program's one main window. It owns the document, the settings, the device and MIDI
// managers, the show output and the central windows, and keeps the 40 ms timer whose tick the
// show output runs (core/showoutput.h). Windows that other parts of the program provide are
// reached through the small interfaces of mainseams.h and core/showhooks.h; the parts around
// the window reach it through its hosts (mainhosts.h).

#include "app/mainhosts.h"
#include "app/mainseams.h"
#include "base/dmxbank.h"
#include "base/settings.h"

#include <QHash>
#include <QMainWindow>
#include <QPalette>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class CBVSplashScreen;
class CCentralArea;
class CDeviceManager;
class CItemsWnd;
struct COpenedInterface;
class CEffectsWnd;
class CFixturesWnd;
class CMidiManager;
class CChannelsWnd;
class CDocEditedItemState;
class CPresetsWnd;
class CProgramsWnd;
class CProjectDoc;
class CProjectLoader;
class CShowOutput;
class CScenesTabWidget;
class CScrollSaWnd;
class CScenesWnd;
class CStepsWnd;
class CTimeWidget;
class QAction;
class QMenu;
class QPrinter;
class QTabWidget;
class QTimer;
class QToolBar;

class BVProject : public QMainWindow
{
    Q_OBJECT

public:
    // `file` is the project named on the command line, or empty.
    explicit BVProject(const QString& file, QWidget* parent = nullptr);
    // How the show to start with is opened: within the constructor, or once the window is up
    // (the program's start: the window shows while a large show is read).
    enum class StartShow { Open, OpenWhenShown };
    // The same over a given device manager (simulated interfaces in tests), which start-up
    // already uses.
    BVProject(const QString& file, std::unique_ptr<CDeviceManager> devices,
        QWidget* parent = nullptr, StartShow start = StartShow::Open);
    ~BVProject() override;

    CProjectDoc* Document() const { return m_document.get(); }
    // Shows from this size on are read on a worker thread with a progress bar; smaller ones
    // open in a blink.
    static inline qint64 s_backgroundOpenBytes = qint64(8) << 20;
    // Shows from this much work on (CProjectDoc::SaveWork, a file of 32 MB and more) are saved
    // behind a progress bar with Cancel; smaller ones save in a blink.
    static inline qint64 s_progressSaveWork = qint64(8) << 20;
    CSettings& Settings() { return m_settings; }
    CDeviceManager& Devices() const { return *m_devices; }
    CMidiManager& Midi() const { return *m_midi; }
    CShowOutput& Output() const { return *m_output; }

    // Where other parts of the program plug in (not owned; null unplugs).
    void SetPreviewEditor(CEffectPreview* preview);
    CEffectPreview* PreviewEditor() const;
    void SetViewTimer(CViewTimer* view);
    // The open key dialog, which then receives the MIDI input; null when it has closed.
    void RegisterKeyDialog(CMidiLearner* dialog) { m_keyDialog = dialog; }
    void SetPatchPrinter(CPatchPrinter* printer);
    void SetOptionsMaker(std::function<std::unique_ptr<COptionsDialog>()> maker);
    // Makers of the live board and the levels monitor, used on first need.
    void SetLiveBoardMaker(std::function<std::unique_ptr<CLiveBoard>()> maker);
    void SetLevelsMaker(std::function<CLevelsMonitor*()> maker);

    // State, for the windows around.
    bool IsModified() const { return m_modified; }
    bool IsUntitled() const { return m_untitled; }
    bool IsLiveUp() const { return m_liveUp; }
    bool IsStandAlone() const;
    // The stand-alone page is writing the interfaces' memory: the page, the mode and the
    // interfaces stay as they are until it is done.
    bool IsWritingMemory() const;
    bool IsDeviceOutputOn() const;
    bool IsLevelsShown() const { return m_levelsShown; }
    bool IsProgramsTabCurrent() const { return m_programsTab; }
    const QString& CurrentFile() const { return m_currentFile; }
    int SmallestChannelCount() const { return m_smallestChannelCount; }
    QAction* Action(const QString& name) const;
    CTimeWidget* TimeWidget() const { return m_timeWidget; }
    QWidget* CentralWindow(const QString& objectName) const;
    CEffectsWnd* EffectsWindow() const { return m_effectsWnd; }
    CPresetsWnd* PresetsWindow() const { return m_presetsWnd; }
    CChannelsWnd* ChannelsWindow() const { return m_channelsWnd; }
    CFixturesWnd* FixturesWindow() const { return m_fixturesWnd; }
    // The programs list (programs) or the scenes list, and its steps editor.
    CItemsWnd* ListWindow(bool programs) const;
    CStepsWnd* StepsWindow(bool programs) const
    {
        return programs ? m_programStepsWnd : m_stepsWnd;
    }
    // The list of the shown tab (of the playing kind while playing).
    CItemsWnd* ShownList() const;
    bool IsPresetsTabCurrent() const { return m_presetsTab; }

    // Shortcut keys: the names offered for scenes, and the key code of a name (-1 for none).
    const QStringList& KeyNames() const { return m_keyNames; }
    int KeyCode(const QString& name) const { return m_keyMap.value(name, -1); }

    // Start-up and the tick.
    void ShowSplashMessage(const QString& text);
    // Keeps the splash's message in sight for ms more, without waiting for it: on the splash
    // while the window starts, on the status bar for what is left of it once the window is up.
    void HoldSplash(int ms);
    void CloseSplash();
    CBVSplashScreen* Splash() const { return m_splash.get(); }

    // Modes.
    // The editing actions and the 2D view's editing, off while an effect editor is open.
    void EnableEditing(bool on);
    void EnterStandAlone();
    void LeaveStandAlone();
    void OnLiveClosed();
    void OnDmxLevelsClosed();
    // The levels monitor, when shown, is made again as a child of parent at the same place.
    void MoveLevelsMonitor(QWidget* parent);
    // The windows that show the current item's fixtures follow a new current program or its
    // first or last step.
    void RefreshSelection();
    // The effect kinds offered follow the selection and the current item: the scenes and
    // programs lists call this when they change the current item.
    void UpdateAvailableEffects();
    // A scene or program started from its list: editing is off until EndPlayMode.
    void BeginPlayMode(bool isProgram, int shownTime);
    void EndPlayMode();
    // The playing time display shows ms.
    void ShowPlayTime(int ms);

    // Project files.
    void setCurrentFile(const QString& name);
    static QString StrippedName(const QString& fullPath);
    // Asks whether to save a modified show before it is replaced or the program ends; false
    // when the user cancelled or the save failed.
    bool maybeSave();
    // A missing file is passed over in silence; any other failure is said.
    bool openFile(const QString& name);
    bool saveFile(const QString& name);
    // Work that held the open show has ended (an effect editor or the add-fixtures dialog
    // closed): a file handed over meanwhile is taken from the event loop once the window is at
    // rest, unless other work still holds the show.
    void TakeKeptHandover();
    // The file handed over that waits for the window to be at rest, or empty.
    const QString& KeptHandover() const { return m_handedOver; }

    // Interfaces.
    void OpenInterfaces();
    bool ScanDevices(QString& report);
    bool ReportDevice(const COpenedInterface& device, QString& report);
    bool ApplyDmxConfig(int index);
    void ApplyDmxConfigToAll();
    void CollectDmxConfig();

    // Look.
    void ApplyThemeColor();
    void SetToolBarPosition(int side);
    int ToolBarPosition() const { return m_toolBarPosition; }
    // Sets the main window's texts again, then sends QEvent::LanguageChange to every window
    // without a parent, which Qt passes down to all its children: a widget that shows UI texts
    // answers it in changeEvent() by setting them again.
    void RetranslateUi();

    // The project has changed since it was last saved.
    void SetModified();
    // The 2D view repaints its live colours.
    void RefreshView();
    // The presets tab or the channel map, whichever is shown, shows the new levels.
    void RefreshPresetsOrChannels();
    // Every central window rebuilds itself from the document (a new project).
    void RefreshAll();
    // The 2D view's editing is switched off while a scene plays or an effect editor is open.
    void SetViewEditing(bool enabled);
    // Fixtures were added to or deleted from the patch: the channel map binds them again and
    // the palettes forget what they built for the old patch.
    void FollowPatch();

    // What the scene and program lists see of the window, with the drag between their tables.
    CShowsHost& ShowsHost() { return m_showsHost; }

public slots:
    void OnTimer();
    void handleMessage(const QString& message);
    void Live();
    void StandAlone();
    void DmxLevels();
    void OnTabSceneChanged(int index);
    void OnTabPresetChanged(int index);
    void OnOpenInterfaces();
    void OnCloseInterfaces();

    void New();
    void Open();
    bool Save();
    bool SaveAs();
    void Print();
    void PrintPreview();
    bool PrintPatch(QPrinter* printer);
    void SavePatch();
    void OnOptions();
    void OnMaintenanceTools();
    void About();
    void OnManual(int index);

    void DefaultThemeColor();
    void BlueThemeColor();
    void PurpleThemeColor();
    void RedThemeColor();
    void MagentaThemeColor();
    void CyanThemeColor();
    void GreenThemeColor();
    void OrangeThemeColor();
    void YellowThemeColor();
    void CustomThemeColor();

    void OnNoteOn(unsigned char channel, unsigned char note, unsigned char velocity);
    void OnNoteOff(unsigned char channel, unsigned char note, unsigned char velocity);
    void OnControlChange(unsigned char channel, unsigned char controller, unsigned char value);
    void OnProgramChange(unsigned char channel, unsigned char program);
    void OnPolyKeyPress(unsigned char, unsigned char, unsigned char) { }
    void OnChannelKeyPress(unsigned char, unsigned char) { }
    void OnPitchWheel(unsigned char, unsigned char) { }

protected:
    // A status tip (a menu entry's, as the pointer moves over it) is shown through the reports.
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Every key the window receives goes to the steps editor of the shown tab.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Initialise();
    void ChooseProject();
    void ConnectMidi();
    void StartTick();
    void createActions();
    void createMenus();
    void createToolBar();
    void createCentralWidgets();
    // The central widget, made on first use; it holds the central windows.
    CCentralArea& Central();
    void ShortcutKeyNames();
    void SetThemeColor(const QColor& color);
    void RouteMidi(int kind, int channel, int number, int value);
    CLevelsMonitor* Levels() const;
    CLevelsMonitor* MakeLevels();
    void SetEditingActions(bool enabled);
    void ShowFailure(const QString& text);
    // What holds the open show's records now, the first that applies: its save (until the new
    // file is in place), a wait that lets the event loop run from inside other work (a splash,
    // an interface's reply: see CEventsOnStack), another show being read to replace it, OK
    // building an effect's steps, playback (the live board, the stand-alone page, a playing
    // item), a dialog or a pop-up menu (the add-fixtures dialog or any other), an open effect
    // editor. The show is replaced only when nothing holds it, and written only when no save,
    // wait, read or conversion runs; a file handed over meanwhile is kept until the window is
    // at rest (playback refuses it, and says so), the last one winning.
    enum class ShowWork { None, Saving, Waiting, Reading, Converting, Playing, Dialog, Editing };
    ShowWork WorkOnShow() const;
    // Save and Save As are refused while a save, a wait, a read or a conversion runs.
    bool MayWriteShow() const;
    // A command of the window (New, Open, Save, closing, the tick, a handover's own question)
    // is on the stack for as long as one of these lives: the event loop may run inside it (a
    // question, a splash, an interface's wait), but the show is not replaced under it.
    class CCommandScope
    {
    public:
        explicit CCommandScope(BVProject& window);
        ~CCommandScope();
        CCommandScope(const CCommandScope&) = delete;
        CCommandScope& operator=(const CCommandScope&) = delete;

    private:
        BVProject& m_window;
    };
    // The window is at rest: back in its own event loop with no command on the stack, no
    // question, menu or drag under way and nothing but playback holding the show. A handed-over
    // file is taken only then.
    bool AtRest() const;
    // Why a handed-over file waits: the number of the status bar's text "%1 opens when ...".
    int KeptReportText() const;
    void KeepHandedOver();
    void TryTakeKeptHandover();
    // Asks whether to save a modified show with that question; see maybeSave.
    bool AskToSave(const QString& question, unsigned buttons);
    static QString SaveQuestion();
    // Asks what closing the window needs asked: the save question, and whether a file handed
    // over and not yet opened may be left.
    bool MayQuit();
    void DropKeptHandover();
    // The user's own New or Open went through: a file handed over meanwhile is not opened over
    // the show the user chose, and the status bar says so, ending "was not opened: <why>".
    void PassOverKeptHandover(const QString& why);
    // Opens a project file; with sayMissing a file that is not there is said too.
    bool OpenProject(const QString& name, bool sayMissing);
    // Reads a large show on a worker thread, the window answering meanwhile, with a progress
    // bar and a Cancel that keeps the open show. False, with errorText empty, when cancelled.
    bool LoadInBackground(const QString& name, QString* errorText);
    // Saves a large show a piece at a time behind a progress bar that holds every window, the
    // window drawing and playing between pieces; its Cancel keeps the old file. False, with
    // errorText empty, when cancelled.
    bool SaveWithProgress(const QString& name, QString* errorText);
    // The end of the start: files handed over meanwhile are opened now.
    void EndStart();
    // Asks whether an existing file that was not opened may be replaced.
    bool MayReplace(const QString& name);
    void TakeHandedOver(const QString& file);
    // The splash goes and what it still has to say goes to the status bar.
    void EndSplash();
    // Says text on the status bar for ms (after a file kept meanwhile is taken), then gives the
    // panes its room back.
    void HoldReport(const QString& text, int ms);
    void DropHeldReport();
    // The status bar says the status tip under the pointer, else the reports that stand (a file
    // kept, m_keptReport, and a MIDI input that stopped, m_midiReport), else the held report
    // while its time lasts, and is hidden while none does.
    void ShowReports();
    // The MIDI input stopped on its own: said until a port listens again.
    void UpdateMidiReport();
    QList<QWidget*> ListAndSteps() const;
    // The steps editor of the shown tab (of the playing kind while playing).
    CStepsWnd* ShownSteps() const;

    // Layout state.
    int m_toolBarPosition = 4;
    int m_smallestChannelCount = CDmxBank::ChannelCount;
    int m_presetsScroll = 0; // kept while the stand-alone page stands in their place
    int m_channelsScroll = 0;
    bool m_programsTab = false;
    bool m_presetsTab = true;
    bool m_levelsShown = false;
    bool m_liveUp = false;
    bool m_playMode = false; // editing is off while an item started from its list plays
    bool m_standAloneAvailable = true;
    QString m_currentFile;
    QPalette m_palette;

    // The window as the parts around it see it.
    CMainDocHost m_docHost { *this };
    CMainPlayHost m_playHost { *this };
    CMainEffectsHost m_effectsHost { *this };
    CMainShowsHost m_showsHost { *this };
    CMainSaPageHost m_saPageHost { *this };
    CMainFixturesHost m_fixturesHost { *this };

    std::unique_ptr<CProjectDoc> m_document;
    // What the activation toggles ask of the document.
    std::unique_ptr<CDocEditedItemState> m_editedItemState;
    CSettings m_settings;
    std::unique_ptr<CDeviceManager> m_devices;
    std::unique_ptr<CMidiManager> m_midi;
    std::unique_ptr<CShowOutput> m_output;
    QHash<QString, int> m_keyMap;
    QStringList m_keyNames;
    std::unique_ptr<CBVSplashScreen> m_splash;

    CCentralArea* m_central = nullptr; // the central widget, owned as such
    // The central windows, owned through the central widget (null until built and in
    // stand-alone mode).
    CScenesTabWidget* m_scenesTabs = nullptr;
    QTabWidget* m_presetsTabs = nullptr;
    CFixturesWnd* m_fixturesWnd = nullptr;
    CScenesWnd* m_scenesWnd = nullptr;
    CStepsWnd* m_stepsWnd = nullptr;
    CProgramsWnd* m_programsWnd = nullptr;
    CStepsWnd* m_programStepsWnd = nullptr;
    CEffectsWnd* m_effectsWnd = nullptr;
    CPresetsWnd* m_presetsWnd = nullptr;
    CChannelsWnd* m_channelsWnd = nullptr;
    CScrollSaWnd* m_saWnd = nullptr;
    CTimeWidget* m_timeWidget = nullptr; // owned by the tool bar

    // Other parts of the program, not owned.
    CMidiLearner* m_keyDialog = nullptr;
    CPatchPrinter* m_patchPrinter = nullptr;
    std::function<std::unique_ptr<COptionsDialog>()> m_makeOptions;
    // The live board has no parent; the levels monitor is a child of the window.
    std::unique_ptr<CLiveBoard> m_liveBoard;
    // The monitor and its window, which closes and is deleted on its own: the monitor is used
    // only while its window lives.
    CLevelsMonitor* m_levels = nullptr;
    QPointer<QWidget> m_levelsWindow;
    std::function<std::unique_ptr<CLiveBoard>()> m_makeLiveBoard;
    std::function<CLevelsMonitor*()> m_makeLevels;

    bool m_untitled = true;
    bool m_modified = false;
    // Start-up and files handed over by later copies of the program.
    bool m_starting = true;
    bool m_quitting = false; // the user confirmed the end of the program
    int m_commands = 0; // the window's commands on the stack
    bool m_takePosted = false; // an attempt to take the kept file waits in the event loop
    bool m_openWhenShown = false;
    CProjectLoader* m_loader = nullptr; // the reading of a large show, while it runs
    bool m_saving = false; // from the start of a save to its file's rename
    QString m_handedOver; // the last file handed over while the window was not at rest
    QString m_keptReport; // what the status bar says of it
    QString m_midiReport; // of a MIDI input port that stopped listening
    QString m_heldReport; // a report on the status bar and until when it stays in sight
    qint64 m_heldUntil = 0;
    QString m_statusTip; // of the menu entry or widget under the pointer, empty for none
    QTimer* m_timer = nullptr; // owned through its parent

    QToolBar* m_toolBar = nullptr;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_toolsMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    QAction* m_newAct = nullptr;
    QAction* m_openAct = nullptr;
    QAction* m_saveAct = nullptr;
    QAction* m_saveAsAct = nullptr;
    QAction* m_printAct = nullptr;
    QAction* m_printPreviewAct = nullptr;
    QAction* m_savePatchAct = nullptr;
    QAction* m_closeAct = nullptr;
    QAction* m_levelsAct = nullptr;
    QAction* m_liveAct = nullptr;
    QAction* m_standAloneAct = nullptr;
    QAction* m_optionsAct = nullptr;
    QAction* m_maintenanceAct = nullptr;
    QAction* m_aboutAct = nullptr;
    QList<QAction*> m_manualActs;
};
