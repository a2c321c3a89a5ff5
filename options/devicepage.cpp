/*
 * Shows one DMX interface at a time and lets the user change its timing, ports and firmware. A
 * newly chosen row goes through SelectDevice, which sets m_current, to ShowDevice, which fills the
 * controls from the record and the device manager; the Apply buttons carry the controls' values
 * back to the manager. m_current is both the list row and the device index, so the two must keep
 * the same order. Without an interface the constructor builds only a label and stops.
 */
#include "options/devicepage.h"

#include "base/bvverify.h"
#include "base/dialogservice.h"
#include "base/uitext.h"
#include "controls/firmwarewnd.h"
#include "devices/devicemanager.h"
#include "options/devicelisttext.h"
#include "options/firmwareversiondlg.h"
#include "options/optionshost.h"
#include "options/optionstexts.h"
#include "options/pagelayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Indexes into m_timingLists. The two arrays below, the lists in FillTimingLists and
// UpdateSpeedConfig and the four timing codes follow the same order, so a change to one has to be
// made in all.
constexpr int BreakList = 0;
constexpr int MarkList = 1;
constexpr int PeriodList = 2;
constexpr int DelayList = 3;
const int TimingTexts[4]
    = { OptionsText::Break, OptionsText::MarkAfterBreak, OptionsText::Period, OptionsText::Delay };
const char* const TimingNames[4] = { "Break", "MaB", "Period", "Delay" };
const char* const PortNames[2] = { "A", "B" };

QString Labelled(int text)
{
    return UiText(text) + QStringLiteral(" :");
}

QPushButton* ApplyButton(const QString& name)
{
    auto* button = new QPushButton(UiText(OptionsText::Apply));
    button->setObjectName(name);
    button->setFixedSize(160, 50);
    return button;
}
}

CDevicePage::CDevicePage(CDeviceManager* devices, COptionsHost& host, QWidget* parent)
    : QWidget(parent)
    , m_devices(devices)
    , m_host(host)
{
    QVBoxLayout* layout = PageColumn(this);
    if (!m_devices || m_devices->DeviceCount() == 0) {
        auto* label
            = new QLabel(QStringLiteral("!! %1 !!").arg(UiText(OptionsText::NoConnectedDevice)));
        label->setObjectName("NoDevice");
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        return;
    }
    m_deviceList = new QListWidget;
    m_deviceList->setObjectName("DeviceList");
    m_deviceList->setAlternatingRowColors(true);
    m_deviceList->setPalette(m_host.Palette());
    layout->addWidget(m_deviceList);
    BuildFirmwareGroup();
    layout->addWidget(m_firmwareGroup);
    BuildSpeedGroup();
    layout->addWidget(m_speedGroup);
    // Needs the combo boxes made by BuildSpeedGroup, and has to precede FillDeviceList, which
    // already selects timings in them through ShowDevice.
    FillTimingLists();
    layout->addWidget(BuildDmxGroup());
    layout->addStretch();
    // Runs before the signals are connected, so filling the list and the controls does not set off
    // the slots below.
    FillDeviceList();
    connect(m_deviceList, &QListWidget::itemClicked, this, &CDevicePage::OnDeviceChanged);
    // The row the keyboard moves to is the interface the buttons act on.
    connect(m_deviceList, &QListWidget::currentRowChanged, this, &CDevicePage::SelectDevice);
    connect(m_updateFirmware, &QPushButton::pressed, this, &CDevicePage::UpdateFirmware);
    connect(m_defaultSpeed, &QPushButton::pressed, this, &CDevicePage::DefaultSpeed);
    connect(m_applySpeed, &QPushButton::pressed, this, &CDevicePage::UpdateSpeedConfig);
    connect(m_applyDmx, &QPushButton::pressed, this, &CDevicePage::UpdateDmxConfig);
    for (QComboBox* list : m_timingLists) {
        connect(list, &QComboBox::currentIndexChanged, this, &CDevicePage::EnableSpeedApply);
    }
}

void CDevicePage::BuildFirmwareGroup()
{
    m_firmwareGroup = new QGroupBox(UiText(OptionsText::Firmware));
    m_versionLabel = new QLabel(Labelled(OptionsText::Version));
    m_versionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_version = new QLineEdit;
    m_version->setObjectName("Version");
    m_version->setReadOnly(true);
    m_version->setAlignment(Qt::AlignCenter);
    m_version->setEnabled(false);
    m_updateFirmware = new QPushButton(UiText(OptionsText::UpdateFirmware));
    m_updateFirmware->setObjectName("UpdateFirmware");
    m_updateFirmware->setFixedWidth(160);
    QHBoxLayout* row = GroupRow(m_firmwareGroup);
    row->addWidget(m_versionLabel);
    row->addWidget(m_version);
    row->addWidget(m_updateFirmware);
}

void CDevicePage::BuildSpeedGroup()
{
    m_speedGroup = new QGroupBox(UiText(OptionsText::Speed));
    auto* grid = new QGridLayout(m_speedGroup);
    SetGroupMargins(grid);
    for (int i = 0; i < 4; ++i) {
        m_timingLabels[i] = new QLabel(Labelled(TimingTexts[i]));
        m_timingLabels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_timingLists[i] = new QComboBox;
        m_timingLists[i]->setObjectName(TimingNames[i]);
        // Two timings to a row, each a label and its list: index 3 goes to row 1, with the label
        // in column 2 and the list in column 3.
        grid->addWidget(m_timingLabels[i], i / 2, (i % 2) * 2);
        grid->addWidget(m_timingLists[i], i / 2, (i % 2) * 2 + 1);
    }
    m_applySpeed = ApplyButton("ApplySpeed");
    // Column 4 is free beside both timing rows, so the button spans the two.
    grid->addWidget(m_applySpeed, 0, 4, 2, 1);
    m_defaultSpeed = new QPushButton(UiText(OptionsText::Default));
    m_defaultSpeed->setObjectName("DefaultSpeed");
    grid->addWidget(m_defaultSpeed, 2, 0, 1, 4);
}

QGroupBox* CDevicePage::BuildDmxGroup()
{
    auto* group = new QGroupBox(QStringLiteral("DMX"));
    auto* grid = new QGridLayout(group);
    SetGroupMargins(grid);
    for (int port = 0; port < 2; ++port) {
        grid->addWidget(new QLabel(QStringLiteral("DMX %1 :").arg(PortNames[port])), port, 0);
        m_directions[port] = new QComboBox;
        m_directions[port]->setObjectName(QStringLiteral("Direction%1").arg(PortNames[port]));
        // The order counts: index 0 stands for input and 1 for output wherever these lists are set
        // or read.
        m_directions[port]->addItems({ QStringLiteral("In"), QStringLiteral("Out") });
        grid->addWidget(m_directions[port], port, 1);
        m_universes[port] = new QComboBox;
        m_universes[port]->setObjectName(QStringLiteral("Universe%1").arg(PortNames[port]));
        // Only the text counts from 1. The entry's index is the universe as the record stores it,
        // so no conversion is needed when it is shown or applied.
        for (int u = 1; u <= CDeviceManager::UniverseCount; ++u)
            m_universes[port]->addItem(
                QStringLiteral("%1 %2").arg(UiText(OptionsText::DmxUniverse)).arg(u));
        grid->addWidget(m_universes[port], port, 2);
    }
    m_applyDmx = ApplyButton("ApplyDmx");
    grid->addWidget(m_applyDmx, 0, 3, 2, 1);
    return group;
}

// m_timing is kept after filling because its codes run parallel to its items: the index chosen in
// a combo box is the index of the code to send.
void CDevicePage::FillTimingLists()
{
    m_timing = BuildTimingLists();
    const CTimingList* lists[4]
        = { &m_timing.breakTime, &m_timing.markAfterBreak, &m_timing.period, &m_timing.delay };
    for (int i = 0; i < 4; ++i)
        m_timingLists[i]->addItems(lists[i]->items);
}

void CDevicePage::FillDeviceList()
{
    for (int i = 0; i < m_devices->DeviceCount(); ++i) {
        auto* item = new QListWidgetItem(DeviceItemText(i, *m_devices->Device(i)), m_deviceList);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    m_current = 0;
    m_deviceList->setCurrentRow(m_current);
    // Called directly, since SelectDevice would return at once for a row that is already
    // m_current.
    ShowDevice();
}

CDeviceRecord* CDevicePage::CurrentRecord() const
{
    return m_devices ? m_devices->Device(m_current) : nullptr;
}

void CDevicePage::OnDeviceChanged(QListWidgetItem* item)
{
    if (item)
        SelectDevice(m_deviceList->row(item));
}

// A click on another row raises both currentRowChanged and itemClicked. The second call finds the
// row equal to m_current and stops, so the device is not read twice. Row -1, which Qt reports when
// no row is current, is refused too.
void CDevicePage::SelectDevice(int row)
{
    if (row < 0 || row >= m_devices->DeviceCount() || row == m_current)
        return;
    m_current = row;
    ShowDevice();
}

void CDevicePage::ShowDevice()
{
    const CDeviceRecord* record = CurrentRecord();
    BV_VERIFY(record)
    {
        return;
    }
    // For an interface that is not open, the choices are emptied and the controls disabled. The
    // firmware button alone stays usable if the interface is unresponsive, because UpdateFirmware
    // can then ask the user for its type.
    if (!m_devices->IsDeviceOpen(m_current)) {
        for (QComboBox* list : m_timingLists)
            list->setCurrentIndex(-1);
        for (int port = 0; port < 2; ++port) {
            m_directions[port]->setCurrentIndex(-1);
            m_universes[port]->setCurrentIndex(-1);
        }
        m_updateFirmware->setEnabled(record->unresponsive);
        m_version->clear();
        // Done after the lists are emptied, because each change of a timing list runs
        // EnableSpeedApply.
        for (QWidget* widget : std::initializer_list<QWidget*> { m_defaultSpeed, m_applySpeed,
                 m_applyDmx, m_timingLists[0], m_timingLists[1], m_timingLists[2], m_timingLists[3],
                 m_directions[0], m_directions[1], m_universes[0], m_universes[1] })
            widget->setEnabled(false);
        return;
    }
    // m_applySpeed is left out here: ShowSpeedConfig settles it below, once it is known whether
    // all four timings have a value.
    for (QWidget* widget : std::initializer_list<QWidget*> { m_defaultSpeed, m_applyDmx,
             m_timingLists[0], m_timingLists[1], m_timingLists[2], m_timingLists[3] })
        widget->setEnabled(true);
    m_updateFirmware->setEnabled(m_devices->FirmwareOutdated(m_current));
    m_version->setText(m_devices->VersionText());
    ShowSpeedConfig();
    const int directions[2] = { record->portADirection, record->portBDirection };
    const int universes[2] = { record->portAUniverse, record->portBUniverse };
    for (int port = 0; port < 2; ++port) {
        // Port A is always there; the controls of port B are emptied and disabled when the
        // interface has only one port.
        const bool shown = port == 0 || record->hasPortB;
        const int direction = directions[port];
        const bool known = direction == CDeviceRecord::DirectionInput
            || direction == CDeviceRecord::DirectionOutput;
        // A direction that is neither input nor output leaves the list without a choice, so the
        // page does not claim a setting the record lacks.
        m_directions[port]->setCurrentIndex(
            shown && known ? (direction == CDeviceRecord::DirectionInput ? 0 : 1) : -1);
        // A universe of -1 leaves its list empty, while 0 selects the first entry.
        const bool inRange
            = universes[port] >= 0 && universes[port] < CDeviceManager::UniverseCount;
        m_universes[port]->setCurrentIndex(shown && inRange ? universes[port] : -1);
        m_directions[port]->setEnabled(shown);
        m_universes[port]->setEnabled(shown);
    }
}

void CDevicePage::ShowSpeedConfig()
{
    // DmxTiming takes no device index, so it is read only after ReadSpeedConfig has succeeded for
    // the current interface.
    if (!m_devices->ReadSpeedConfig(m_current)) {
        for (QComboBox* list : m_timingLists)
            list->setCurrentIndex(-1);
        // Called outright, because a combo box already at -1 reports no change and the button
        // would keep the state it had for the interface shown before.
        EnableSpeedApply();
        return;
    }
    const std::array<quint8, 4>& timing = m_devices->DmxTiming();
    m_timingLists[BreakList]->setCurrentIndex(m_timing.breakTime.IndexOfCode(timing[0]));
    m_timingLists[MarkList]->setCurrentIndex(m_timing.markAfterBreak.IndexOfCode(timing[1]));
    m_timingLists[PeriodList]->setCurrentIndex(m_timing.period.IndexOfCode(timing[2]));
    m_timingLists[DelayList]->setCurrentIndex(m_timing.delay.IndexOfCode(timing[3]));
    EnableSpeedApply();
}

// Apply needs an open interface and a choice in all four lists: three timings set and one at -1
// keep it disabled.
void CDevicePage::EnableSpeedApply()
{
    bool complete = m_devices->IsDeviceOpen(m_current);
    for (const QComboBox* list : m_timingLists)
        complete = complete && list->currentIndex() >= 0;
    m_applySpeed->setEnabled(complete);
}

// The first entry of each list is taken as the default. This only moves the controls; nothing is
// sent until Apply is pressed.
void CDevicePage::DefaultSpeed()
{
    for (QComboBox* list : m_timingLists)
        list->setCurrentIndex(0);
}

void CDevicePage::UpdateSpeedConfig()
{
    const CTimingList* lists[4]
        = { &m_timing.breakTime, &m_timing.markAfterBreak, &m_timing.period, &m_timing.delay };
    // The codes are gathered in a local array, so an incomplete set returns before the manager's
    // timing is touched.
    std::array<quint8, 4> codes {};
    for (int i = 0; i < 4; ++i) {
        const int index = m_timingLists[i]->currentIndex();
        // A list without a timing has no code to send.
        if (index < 0 || index >= lists[i]->codes.size())
            return;
        codes[i] = lists[i]->codes[index];
    }
    // Stores the codes in the manager first; the call after it names the interface they are sent
    // to.
    m_devices->SetDmxTiming(codes);
    if (!m_devices->SendSpeedConfig(m_current))
        Warn(OptionsText::TimingRefused);
}

// The record is updated first because PortDirectionCode works from it, and the manager has to hold
// that code before SendDmxConfig is called.
void CDevicePage::UpdateDmxConfig()
{
    CDeviceRecord* record = CurrentRecord();
    BV_VERIFY(record)
    {
        return;
    }
    record->portAUniverse = m_universes[0]->currentIndex();
    record->portBUniverse = m_universes[1]->currentIndex();
    record->portADirection = m_directions[0]->currentIndex() == 0 ? CDeviceRecord::DirectionInput
                                                                  : CDeviceRecord::DirectionOutput;
    // With a single port the stored direction of port B stays as it was.
    if (record->hasPortB) {
        record->portBDirection = m_directions[1]->currentIndex() == 0
            ? CDeviceRecord::DirectionInput
            : CDeviceRecord::DirectionOutput;
    }
    m_devices->SetPortDirectionCode(record->PortDirectionCode());
    const bool sent = m_devices->SendDmxConfig(m_current);
    // When the interface refuses the ports, its line in the list keeps the earlier text.
    if (sent)
        RefreshDeviceItem();
    // The wanted ports go with the project either way: they are sent again when it is opened.
    m_host.CollectDmxConfig();
    m_host.SetModified();
    if (!sent)
        Warn(OptionsText::PortsRefused);
}

// The directions come from the controls and the universes from the record. Both agree here, as
// UpdateDmxConfig has just stored the controls' values.
void CDevicePage::RefreshDeviceItem()
{
    const CDeviceRecord* record = CurrentRecord();
    QListWidgetItem* item = m_deviceList->item(m_current);
    if (!record || !item)
        return;
    item->setText(OpenDeviceText(m_current, *record, m_directions[0]->currentIndex() == 0,
        m_directions[1]->currentIndex() == 0));
}

// An unresponsive interface gets its type from the user's choice, and a cancelled dialog or a
// choice the record does not accept ends the update before anything is sent. Any other interface
// goes on after the warning not to unplug it.
void CDevicePage::UpdateFirmware()
{
    CDeviceRecord* record = CurrentRecord();
    if (!record)
        return;
    if (record->unresponsive) {
        CFirmwareVersionDlg dialog(m_host.Palette(), this);
        if (Dialogs().Exec(&dialog) != QDialog::Accepted)
            return;
        if (!record->SetTypeByChoice(dialog.Choice()))
            return;
    } else {
        Dialogs().Message(this, CDialogService::Warning, QStringLiteral("Brivane"),
            UiText(OptionsText::DoNotUnplug));
    }
    QString error;
    bool updated = false;
    {
        // The inner block closes the progress window before the result is shown.
        CFirmwareWnd progress(this);
        updated = m_devices->UpdateFirmware(m_current, &error, &progress);
    }
    // After a failure the box shows the text that the manager left in error.
    Dialogs().Message(this, CDialogService::Information, QStringLiteral("Brivane"),
        updated ? UiText(OptionsText::ReconnectDevice) : error);
}

void CDevicePage::Warn(int text)
{
    Dialogs().Message(this, CDialogService::Warning, QStringLiteral("Brivane"), UiText(text));
}

void CDevicePage::RetranslateUi()
{
    // The widgets below are created together with the list, so testing the list covers them all.
    if (!m_deviceList)
        return;
    m_firmwareGroup->setTitle(UiText(OptionsText::Firmware));
    m_speedGroup->setTitle(UiText(OptionsText::Speed));
    for (int i = 0; i < 4; ++i)
        m_timingLabels[i]->setText(UiText(TimingTexts[i]));
    m_updateFirmware->setText(UiText(OptionsText::UpdateFirmware));
    m_defaultSpeed->setText(UiText(OptionsText::Default));
    m_applySpeed->setText(UiText(OptionsText::Apply));
    m_applyDmx->setText(UiText(OptionsText::Apply));
}
