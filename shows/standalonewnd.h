#pragma once
// The stand-alone page, shown instead of the central windows while the main window is in
// stand-alone mode: the interfaces with their configuration, memory gauge and clock, the
// scenes available and those to load in memory, the triggers and clock schedule of the
// selected scene, and the writing of the show into every stand-alone interface.
//
// The buttons picture and the time line sit in two cells of their own (ButtonsCell,
// TimeLineCell); the page reaches them only through the Buttons* operations and
// UpdateTimeLine.

#include <QDate>
#include <QList>
#include <QStringList>
#include <QTime>
#include <QWidget>
#include <array>

class CBVHourEdit;
class CDeviceManager;
class CProjectDoc;
class CSaButtons;
class CSaDeviceConfig;
struct CSaWriteOutcome;
class CSaPageHost;
class CSaDeviceList;
class CSaTableWnd;
class CSaTimeLine;
class CSaMemSceneColorDelegate;
class CSaNoMemSceneColorDelegate;
class CSaMemScenePropertiesDelegate;
class CSaNoMemScenePropertiesDelegate;
class CScene;
class CTitleWnd;
class QAction;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QToolBar;

class CStandAloneWnd : public QWidget
{
    Q_OBJECT

public:
    enum EDragSource { DragNone = 0, DragScenes = 1, DragMemory = 2 };
    static constexpr int ButtonsWidth = 305;
    static constexpr int ButtonsHeight = 120;
    static constexpr int TimeLineMaxHeight = 200;

    CStandAloneWnd(
        CDeviceManager* devices, CProjectDoc* doc, CSaPageHost* host, QWidget* parent = nullptr);
    ~CStandAloneWnd() override;

    void RetranslateUi();
    // True while "Save in Memory" writes the interfaces: the page must outlive the write, so
    // the main window keeps it (and the mode) meanwhile.
    bool IsWriting() const { return m_writing; }

    CProjectDoc& Document() const { return *m_doc; }
    // The scene selected in either table, none when no row is.
    CScene* CurrentScene() const { return m_scene; }
    // The interface shown (its index in the device manager's list), -1 for none.
    int CurrentDevice() const { return m_device; }
    // The scene a row of a table stands for.
    CScene* SceneOfRow(bool memory, int row) const;

    // Where a drag of a scene row started (the tables and the buttons picture take drops only
    // from the page's own tables).
    int DragSource() const { return m_dragSource; }
    void SetDragSource(int source) { m_dragSource = source; }

    // Presence flags of the interfaces listed.
    bool NoDeviceOpen() const { return m_noDeviceOpen; }
    bool SaPresent() const { return m_saPresent; }
    bool ClockKindPresent() const { return m_kind1Present; }
    bool SmallKindPresent() const { return m_kind2Present; }
    bool DmxInAvailable() const { return m_dmxInAvailable; }

    // The cells of the buttons picture (305 x 120, top left of the "Triggers" group) and of
    // the time line (across the page, at most 200 pixels high).
    QWidget* ButtonsCell() const { return m_buttonsCell; }
    QWidget* TimeLineCell() const { return m_timeLineCell; }
    CSaButtons* Buttons() const { return m_buttons; }
    CSaTimeLine* TimeLine() const { return m_timeLine; }

    // The buttons picture's requests: the current scene takes button 0..9 (taken from any
    // other scene, the scene goes into memory), or a scene gives its button back. Both set the
    // project's modified flag.
    void SetSceneButton(int button);
    void ClearSceneButton(CScene* scene);

    // Interfaces (devices and configuration).
    bool IsSaDevice(int index) const;
    bool IsClockDevice(int index) const;
    // The configuration of a stand-alone interface; none while the page is busy. The clock
    // form only for the clock family.
    CSaDeviceConfig* SaConfigOf(int index) const;
    CSaDeviceConfig* ClockConfigOf(int index) const;
    void FillDeviceList();
    void ShowDeviceConfig();
    void UpdateMemoryGauge(int index);
    void ComputeMemoryUsed(int index);
    // A count clamped to the table is said once, naming the interface (device, -1 none).
    int PatchChannelCount(int universe, int kind, int device = -1);
    void ElectMaster();

    // Scene tables.
    void FillSceneTables(bool selectInMemory, bool warn, bool selectFirst);
    bool CheckStepLimit(CScene* scene);
    void SetSceneInMemory(bool inMemory);
    void RefreshSceneRow(CScene* scene);
    void SyncDefaultStartScene();
    void FillDefaultSceneList();
    void UpdateActions();

    // Triggers and schedule.
    void ShowSceneTriggers();
    void PutSceneInMemory();
    void PatchAll(int deal);
    void CheckSchedule(bool warn);
    bool WriteDeviceClock(int index);

public slots:
    void OnDeviceChanged(QListWidgetItem* item);
    void OnSelSceneChanged();
    void OnSelMemoryChanged();
    void OnModeChanged(int index);
    void OnIOConfigChanged(int index);
    void OnDefaultSceneChanged(int index);
    void OnUniverse1Changed(int index);
    void OnUniverse2Changed(int index);
    void OnNbChanU1Changed(int index);
    void OnNbChanU2Changed(int index);
    void OnCheck16Bits(int state);
    void OnCheckSummerTime(int state);
    void OnCheckSaTriggers(int state);
    void OnTimeDeviceChanged(const QTime& time);
    void OnDateDeviceChanged();
    void OnPageDeviceChanged(int year, int month);
    void OnRemoteChanged(int index);
    void OnContactsChanged(int index);
    void OnDmxInChanChanged(int index);
    void OnDmxInLevelChanged(int index);
    void OnCheckRepeat(int state);
    void OnTimeRepeatChanged(const QTime& time);
    void OnCheckStartTime(int state);
    void OnTimeStartChanged(const QTime& time);
    void OnDateStartChanged();
    void OnPageStartChanged(int year, int month);
    void OnCheckEndTime(int state);
    void OnTimeEndChanged(const QTime& time);
    void OnDateEndChanged();
    void OnPageEndChanged(int year, int month);
    void OnCheckSunday(int state);
    void OnCheckMonday(int state);
    void OnCheckTuesday(int state);
    void OnCheckWednesday(int state);
    void OnCheckThursday(int state);
    void OnCheckFriday(int state);
    void OnCheckSaturday(int state);
    void ApplyDateTime();
    void ApplyCurrentDateTime();
    void ApplyScenes();
    void OnClearMemory();
    void OnSceneUp();
    void OnSceneDown();
    void OnAllScenesDown();
    void OnPatchAllButtons();
    void OnPatchAllRemotes();
    void OnPatchAllContacts();

private:
    // The fixed widths and heights, widened where the current texts need more.
    void FitToTexts();
    // Sets the busy flag for its life and puts back what it was.
    class CBusy
    {
    public:
        explicit CBusy(CStandAloneWnd& page)
            : m_flag(page.m_busy)
            , m_was(page.m_busy)
        {
            m_flag = true;
        }
        ~CBusy() { m_flag = m_was; }
        CBusy(const CBusy&) = delete;
        CBusy& operator=(const CBusy&) = delete;

    private:
        bool& m_flag;
        bool m_was;
    };

    // Construction (standalonewnd.cpp).
    QGroupBox* BuildDeviceGroup();
    QGroupBox* BuildClockGroup();
    QGroupBox* BuildTriggersGroup();
    QLayout* BuildMemoryRow();
    QWidget* BuildLeftColumn();
    void CreateActions();
    void CreateToolBar();
    void ConnectControls();
    void ConnectDeviceControls();
    void ConnectTriggerControls();

    // The buttons picture and the time line.
    void ButtonsLoadScenes(bool repaint);
    void ButtonsRemoveScene(CScene* scene, bool repaint);
    void ButtonsClearScenes();
    void ButtonsSetEnabled(bool on);
    void UpdateTimeLine();

    // Interfaces (standalonewnddevices.cpp).
    void ReadBackDevice(int index, bool& masterSeen);
    void ShowNoDeviceConfig();
    void ShowPortTwo(CSaDeviceConfig& config);
    void FillChannelCounts(int kind);
    void ShowChannelCount(QComboBox* list, int count);
    void SetUniverse(int port, int index);
    void SetChannelCount(int port, int index);
    void WarnClampedCount(int device, int universe, int count);

    // Scenes (standalonewndscenes.cpp).
    int MemoryRowOf(const CScene* scene) const;
    int FreeRowOf(const CScene* scene) const;
    void FillTable(CSaTableWnd* table, bool memory, int rows);
    void SelectRow(CSaTableWnd* table, int row);
    void SelectScene(bool memory);
    void WarnSceneCapacity();
    void SetDefaultStartNumber(int number);
    void AfterMemoryChange();
    void SetModified();

    // Triggers (standalonewndtriggers.cpp).
    void ClearTriggerControls();
    // Names the listed interface that keeps the triggers off, when one does.
    void ShowTriggerLimit();
    void ShowSchedule(const CScene& scene);
    void ShowDmxIn(const CScene& scene);
    void RefreshRows(const QList<CScene*>& scenes);
    void AfterTriggerSet(bool hadValue);
    void SetDay(int day, int state);
    void AfterScheduleEdit();

    // Clock (standalonewndclock.cpp).
    void ShowClock(const CSaDeviceConfig& config);
    void WriteClocks(bool now);
    void ReportClockWrites(
        const QList<int>& failed, const QStringList& set, const QList<QDate>& dates);

    // Memory write (standalonewndwrite.cpp).
    void SetWriting(bool writing);
    void OnWriteError(int index);
    void ReportWrite(const CSaWriteOutcome& outcome);
    void WarnWrappingDates();

    CDeviceManager* m_devices; // not owned: the main window's
    CProjectDoc* m_doc; // not owned: the main window's
    CSaPageHost* m_host; // not owned: the main window, or none
    CSaMemSceneColorDelegate* m_memColor;
    CSaNoMemSceneColorDelegate* m_noMemColor;
    CSaMemScenePropertiesDelegate* m_memProperties;
    CSaNoMemScenePropertiesDelegate* m_noMemProperties;

    int m_device = -1;
    CScene* m_scene = nullptr; // not owned: a scene of the document
    bool m_busy = true;
    bool m_writing = false;
    bool m_noDeviceOpen = true;
    bool m_saPresent = false;
    bool m_kind1Present = false;
    bool m_kind2Present = false;
    bool m_dmxInAvailable = false;
    int m_dragSource = DragNone;
    QList<int> m_listedDevices; // the device index of each row of the interface list

    // Left column.
    QWidget* m_content = nullptr;
    CTitleWnd* m_devicesTitle = nullptr;
    CTitleWnd* m_availableTitle = nullptr;
    CTitleWnd* m_memoryTitle = nullptr;
    QToolBar* m_memoryBar = nullptr;
    QAction* m_clearMemoryAct = nullptr;
    QAction* m_upAct = nullptr;
    QAction* m_downAct = nullptr;
    QAction* m_allDownAct = nullptr;
    QAction* m_patchButtonsAct = nullptr;
    QAction* m_patchRemotesAct = nullptr;
    QAction* m_patchContactsAct = nullptr;
    CSaDeviceList* m_deviceList = nullptr;
    CSaTableWnd* m_sceneTable = nullptr;
    CSaTableWnd* m_memoryTable = nullptr;

    // "Device" group.
    QGroupBox* m_deviceGroup = nullptr;
    QLabel* m_modeLabel = nullptr;
    QLabel* m_ioLabel = nullptr;
    QLabel* m_defaultSceneLabel = nullptr;
    QLabel* m_universe1Label = nullptr;
    QLabel* m_count1Label = nullptr;
    QLabel* m_universe2Label = nullptr;
    QLabel* m_count2Label = nullptr;
    QComboBox* m_modeList = nullptr;
    QComboBox* m_ioList = nullptr;
    QComboBox* m_defaultSceneList = nullptr;
    QComboBox* m_universe1List = nullptr;
    QComboBox* m_count1List = nullptr;
    QComboBox* m_universe2List = nullptr;
    QComboBox* m_count2List = nullptr;
    QCheckBox* m_sixteenBitBox = nullptr;
    QCheckBox* m_summerBox = nullptr;
    QCheckBox* m_saTriggersBox = nullptr;

    // "Clock" group.
    QGroupBox* m_clockGroup = nullptr;
    QLabel* m_clockTimeLabel = nullptr;
    CBVHourEdit* m_clockTime = nullptr;
    QCalendarWidget* m_clockCalendar = nullptr;
    QPushButton* m_updateClockButton = nullptr;
    QPushButton* m_currentClockButton = nullptr;

    // "Triggers" group.
    QGroupBox* m_triggersGroup = nullptr;
    QWidget* m_buttonsCell = nullptr;
    CSaButtons* m_buttons = nullptr;
    QLabel* m_remoteLabel = nullptr;
    QLabel* m_contactsLabel = nullptr;
    QLabel* m_dmxInLabel = nullptr;
    QComboBox* m_remoteList = nullptr;
    QComboBox* m_contactsList = nullptr;
    QComboBox* m_dmxInChannelList = nullptr;
    QComboBox* m_dmxInLevelList = nullptr;
    QCheckBox* m_repeatBox = nullptr;
    CBVHourEdit* m_repeatTime = nullptr;
    QCheckBox* m_startBox = nullptr;
    CBVHourEdit* m_startTime = nullptr;
    QCheckBox* m_endBox = nullptr;
    CBVHourEdit* m_endTime = nullptr;
    QCalendarWidget* m_startCalendar = nullptr;
    QCalendarWidget* m_endCalendar = nullptr;
    std::array<QCheckBox*, 7> m_dayBoxes {}; // Sunday to Saturday
    QLabel* m_triggerLimit = nullptr;

    // Memory row and time line.
    QPushButton* m_saveButton = nullptr;
    QProgressBar* m_gauge = nullptr;
    QWidget* m_timeLineCell = nullptr;
    CSaTimeLine* m_timeLine = nullptr;
};
