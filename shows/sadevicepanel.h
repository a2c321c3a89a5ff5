#pragma once
// The interfaces' part of the stand-alone page: the list of interfaces read back from them,
// the "Device" group with the configuration of the one shown and the start scene, the "Clock"
// group that sets their clocks, and the memory gauge of the one shown.

#include <QDate>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTime>

class CBVHourEdit;
class CDeviceManager;
class CDeviceRecord;
class CProjectDoc;
class CSaDeviceConfig;
class CSaDeviceList;
class CSaPageState;
struct CSaPresence;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QWidget;

class CSaDevicePanel : public QObject
{
    Q_OBJECT

public:
    CSaDevicePanel(CSaPageState& state, QWidget* page);

    // The widgets, made children of the page in the order the page lays them out.
    QGroupBox* BuildDeviceGroup();
    QGroupBox* BuildClockGroup();
    QProgressBar* BuildGauge();
    CSaDeviceList* BuildList();
    void ConnectControls();
    void RetranslateUi();
    // The set widths and heights, widened where the current texts need more; tighter while
    // the page is compact.
    void FitToTexts();

    // The interface shown (its index in the device manager's list), -1 for none.
    int CurrentDevice() const { return m_device; }
    // The name of the first listed interface of the small family, which keeps the triggers
    // off; empty when none is listed.
    QString TriggerLimitName() const;

    // Lists the open interfaces, reading back those the page has not read yet; called again
    // whenever interfaces come or go.
    void FillDeviceList();
    // The open interfaces are not those listed.
    bool ListOutdated() const;
    void ShowDeviceConfig();
    void UpdateMemoryGauge();
    // The start scene kept at its place among the memory scenes, which is about to move.
    void KeepDefaultStartScene();
    void FillDefaultSceneList();

private slots:
    void OnDeviceChanged(QListWidgetItem* item);
    void OnModeChanged(int index);
    void OnIOConfigChanged(int index);
    void OnDefaultSceneChanged(int index);
    void OnCheck16Bits(int state);
    void OnCheckSummerTime(int state);
    void OnCheckSaTriggers(int state);
    void OnTimeDeviceChanged(const QTime& time);
    void OnDateDeviceChanged();
    void OnPageDeviceChanged(int year, int month);
    void ApplyDateTime();
    void ApplyCurrentDateTime();

private:
    bool IsSaDevice(int index) const;
    bool IsClockDevice(int index) const;
    // The configuration of a stand-alone interface; none while the page is busy. The clock
    // form only for the clock family.
    CSaDeviceConfig* SaConfigOf(int index) const;
    CSaDeviceConfig* ClockConfigOf(int index) const;
    void ComputeMemoryUsed(int index);
    // A count clamped to the table is said once, naming the interface (device, -1 none).
    int PatchChannelCount(int universe, int kind, int device = -1);
    void ElectMaster();
    QList<int> OpenDevices() const;
    static void AddPresence(const CDeviceRecord& record, CSaPresence& presence);
    bool MasterListed(const QList<int>& unread) const;
    void ReadBackDevice(int index, bool& masterSeen);
    void ShowNoDeviceConfig();
    void ShowPortTwo(CSaDeviceConfig& config);
    void FillChannelCounts(int kind);
    void ShowChannelCount(QComboBox* list, int count);
    void SetUniverse(int port, int index);
    void SetChannelCount(int port, int index);
    void WarnClampedCount(int device, int universe, int count);
    void SetDefaultStartNumber(int number);
    void SyncDefaultStartScene();

    // Clock (sadevicepanelclock.cpp).
    void ShowClock(const CSaDeviceConfig& config);
    bool WriteDeviceClock(int index);
    void WriteClocks(bool now);
    void ReportClockWrites(
        const QList<int>& failed, const QStringList& set, const QList<QDate>& dates);

    CSaPageState& m_state;
    CDeviceManager* m_devices; // not owned: the main window's
    CProjectDoc* m_doc; // not owned: the main window's
    QWidget* m_page; // the parent of the widgets
    int m_device = -1;
    QList<int> m_listedDevices; // the device index of each row of the interface list
    QSet<const CDeviceRecord*> m_readBack; // the device manager's records the page has read

    CSaDeviceList* m_deviceList = nullptr;
    QProgressBar* m_gauge = nullptr;

    // "Device" group.
    QGroupBox* m_deviceGroup = nullptr;
    QGridLayout* m_deviceGrid = nullptr;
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
    QGridLayout* m_clockGrid = nullptr;
    QLabel* m_clockTimeLabel = nullptr;
    CBVHourEdit* m_clockTime = nullptr;
    QCalendarWidget* m_clockCalendar = nullptr;
    QPushButton* m_updateClockButton = nullptr;
    QPushButton* m_currentClockButton = nullptr;
};
