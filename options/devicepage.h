#pragma once
// The "Device" page of the options dialog: the interfaces the device manager knows and, for
// the one chosen in the list, its firmware version and update, the timing of its DMX signal
// and the direction and universe of each of its ports. Each button sends its command at once.

#include "options/timinglists.h"

#include <QWidget>

class CDeviceManager;
class CDeviceRecord;
class COptionsHost;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class CDevicePage : public QWidget
{
    Q_OBJECT

public:
    CDevicePage(CDeviceManager* devices, COptionsHost& host, QWidget* parent);

    // The position in the device list of the interface shown.
    int CurrentDevice() const { return m_current; }
    void RetranslateUi();

public slots:
    void OnDeviceChanged(QListWidgetItem* item);
    void UpdateFirmware();
    void DefaultSpeed();
    void UpdateSpeedConfig();
    void UpdateDmxConfig();

private:
    void BuildFirmwareGroup();
    void BuildSpeedGroup();
    QGroupBox* BuildDmxGroup();
    void FillTimingLists();
    void FillDeviceList();
    // Shows the interface at a row, unless it is shown already or the row is no interface.
    void SelectDevice(int row);
    void ShowDevice();
    void ShowSpeedConfig();
    void RefreshDeviceItem();
    // The timing is sent only while each list names a timing.
    void EnableSpeedApply();
    void Warn(int text);
    CDeviceRecord* CurrentRecord() const;

    int m_current = 0;
    CDeviceManager* m_devices; // not owned: the main window's
    COptionsHost& m_host;
    CTimingLists m_timing;

    // Owned through Qt parenthood; null while no interface is connected.
    QListWidget* m_deviceList = nullptr;
    QGroupBox* m_firmwareGroup = nullptr;
    QLabel* m_versionLabel = nullptr;
    QLineEdit* m_version = nullptr;
    QPushButton* m_updateFirmware = nullptr;
    QGroupBox* m_speedGroup = nullptr;
    QLabel* m_timingLabels[4] = {};
    QComboBox* m_timingLists[4] = {}; // Break, MaB, Period, Delay
    QPushButton* m_defaultSpeed = nullptr;
    QPushButton* m_applySpeed = nullptr;
    QComboBox* m_directions[2] = {}; // port A, port B
    QComboBox* m_universes[2] = {};
    QPushButton* m_applyDmx = nullptr;
};
