// The stand-alone page's interfaces: the list read back from them, the configuration of the
// one shown and its memory gauge.

#include "shows/standalonewnd.h"

#include "base/dialogservice.h"
#include "base/dmxbank.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/bvhouredit.h"
#include "core/projectdoc.h"
#include "devices/devicemanager.h"
#include "devices/sawords.h"
#include "shows/sadevicesetup.h"
#include "shows/saimage.h"
#include "shows/samemorywriter.h"
#include "shows/satablewnd.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace {
constexpr int TwoPortInput = 2;
const QColor NotStandAlone(220, 220, 220);
}

bool CStandAloneWnd::IsSaDevice(int index) const
{
    return CSaMemoryWriter::IsSaDevice(*m_devices, index);
}

// The stand-alone test comes first: m_device can be -1, and Device(index) is followed only once
// that test has passed.
bool CStandAloneWnd::IsClockDevice(int index) const
{
    return IsSaDevice(index) && m_devices->Device(index)->Kind() == SaKindClock;
}

// Null while m_busy is set, so the handlers that get their configuration here change nothing while
// the page fills its own controls.
CSaDeviceConfig* CStandAloneWnd::SaConfigOf(int index) const
{
    return !m_busy && IsSaDevice(index) ? m_devices->Device(index)->saConfig.get() : nullptr;
}

CSaDeviceConfig* CStandAloneWnd::ClockConfigOf(int index) const
{
    return !m_busy && IsClockDevice(index) ? m_devices->Device(index)->saConfig.get() : nullptr;
}

// Rebuilds the list from the open interfaces and works out the presence flags on the way. Closed
// interfaces are skipped, so a row is not a device index: with devices 0 and 2 open, row 1 stands
// for device 2, which m_listedDevices records.
void CStandAloneWnd::FillDeviceList()
{
    const CBusy busy(*this);
    m_noDeviceOpen = true;
    m_saPresent = m_kind1Present = m_kind2Present = m_dmxInAvailable = false;
    bool masterSeen = false;
    m_deviceList->clear();
    m_listedDevices.clear();
    for (int d = 0; d < m_devices->DeviceCount(); ++d) {
        const CDeviceRecord* record = m_devices->Device(d);
        if (!record->IsOpen())
            continue;
        m_noDeviceOpen = false;
        auto* item = new QListWidgetItem(CSaMemoryWriter::DeviceName(*m_devices, d), m_deviceList);
        m_listedDevices.append(d);
        if (record->Kind() == 0) {
            // Kind 0 is listed in grey but not read back, and it sets none of the presence flags
            // except that a device is open.
            item->setBackground(NotStandAlone);
            continue;
        }
        if (record->saConfig)
            ReadBackDevice(d, masterSeen);
    }
    if (m_saPresent) {
        // Decided only after the loop, when every open interface has had its chance to report
        // itself as master.
        if (!masterSeen && m_kind1Present)
            ElectMaster();
        m_device = m_listedDevices.value(0, -1);
        m_deviceList->setCurrentRow(0);
    } else if (m_noDeviceOpen) {
        // With nothing open, DMX input counts as available; with only kind 0 interfaces open it
        // does not.
        m_dmxInAvailable = true;
    }
}

// Brings one interface's configuration up to date: settings, clock, missing channel counts, then
// the master role. A read that fails skips its step, and the values already in the configuration
// stay. masterSeen is carried from one interface to the next by FillDeviceList.
void CStandAloneWnd::ReadBackDevice(int index, bool& masterSeen)
{
    CDeviceRecord& record = *m_devices->Device(index);
    CSaDeviceConfig& config = *record.saConfig;
    const int kind = record.Kind();
    m_saPresent = true;
    (kind == SaKindClock ? m_kind1Present : m_kind2Present) = true;
    if (record.type == 2 && record.hasPortB)
        m_dmxInAvailable = true;

    // The results of a read are fetched from the manager without a device index, so they are
    // copied into this interface's configuration before the next one is read.
    CSaSources& sources = m_devices->SaSources();
    if (m_devices->ReadSaConfig(index)) {
        SaSetup::AdoptReadBack(
            kind, sources.configRecord, sources.config, m_devices->SummerDates(), config);
    }
    if (kind == SaKindClock && m_devices->ReadClock(index)) {
        config.date = UnpackDate(sources.clock.date);
        config.time = UnpackTime(sources.clock.time);
        if (config.summerTime)
            m_devices->ApplySummerTime(config.date, config.time, true);
    }
    // A count of 0 means none is set yet, and the patch then supplies one. This can bring up the
    // clamping warning while the list is being filled.
    if (config.firstChannelCount == 0)
        config.firstChannelCount = PatchChannelCount(config.firstUniverse, kind, index);
    if (config.secondChannelCount == 0)
        config.secondChannelCount = PatchChannelCount(config.secondUniverse, kind, index);
    // The first clock interface with mode 0 keeps it and later ones are set to 1: modes 0, 1, 0
    // become 0, 1, 1.
    if (kind == SaKindClock && config.mode == 0) {
        if (masterSeen)
            config.mode = 1;
        masterSeen = true;
    }
}

// Gives mode 0 to the first clock interface in the manager's order and stops there. FillDeviceList
// calls it only when the read-back met no master, so it does not add a second one.
void CStandAloneWnd::ElectMaster()
{
    for (int d = 0; d < m_devices->DeviceCount(); ++d) {
        if (IsClockDevice(d)) {
            m_devices->Device(d)->saConfig->mode = 0;
            return;
        }
    }
}

// The device index serves only the warning; the count depends on the patch, the universe and the
// kind.
int CStandAloneWnd::PatchChannelCount(int universe, int kind, int device)
{
    bool clamped = false;
    const int count = SaSetup::PatchChannelCount(*m_doc, universe, kind, &clamped);
    if (clamped)
        WarnClampedCount(device, universe, count);
    return count;
}

// Said once for an interface, a universe and a patch: entering the page again, or showing the
// interface again, does not repeat it.
void CStandAloneWnd::WarnClampedCount(int device, int universe, int count)
{
    const int end = m_doc->UniverseEnd(universe);
    // The universe and the end of its patch are remembered together, so a patch that has since
    // grown or shrunk is announced again.
    if (CDeviceRecord* record = m_devices->Device(device)) {
        const std::pair<int, int> warning { universe, end };
        if (record->saConfig && record->saConfig->clampWarned == warning)
            return;
        // Stored before the message is shown, so that coming here again while it is open does not
        // repeat it.
        if (record->saConfig)
            record->saConfig->clampWarned = warning;
    }
    // Universes count from 0 in the code and from 1 in the message; a negative device leaves the
    // name empty.
    Dialogs().Message(this, CDialogService::Warning, UiText(Txt::Warning),
        UiText(Txt::PatchBeyondChannels)
            .arg(universe + 1)
            .arg(end)
            .arg(device >= 0 ? CSaMemoryWriter::DeviceName(*m_devices, device) : QString())
            .arg(count));
}

void CStandAloneWnd::OnDeviceChanged(QListWidgetItem* item)
{
    // Clearing and refilling the list changes its current item too, and there may then be no item
    // at all.
    if (m_busy || !item)
        return;
    m_device = m_listedDevices.value(m_deviceList->row(item), -1);
    ShowDeviceConfig();
}

void CStandAloneWnd::ShowNoDeviceConfig()
{
    // Index -1 leaves a list with nothing chosen; the handlers of these lists ignore negative
    // indexes.
    for (QComboBox* list : { m_modeList, m_ioList, m_defaultSceneList, m_universe1List,
             m_count1List, m_universe2List, m_count2List }) {
        list->setCurrentIndex(-1);
        list->setEnabled(false);
    }
    for (QCheckBox* box : { m_sixteenBitBox, m_summerBox }) {
        box->setChecked(false);
        box->setEnabled(false);
    }
    m_clockTime->SetTime(QTime(0, 0));
    for (QWidget* clock : std::initializer_list<QWidget*> {
             m_clockTime, m_clockCalendar, m_updateClockButton, m_currentClockButton })
        clock->setEnabled(false);
    m_gauge->setValue(0);
}

// Shows the configuration of m_device, or empty and disabled controls if it is no stand-alone
// interface. The port 1 lists work for both kinds; the clock, the mode and port 2 are for the
// clock kind, and port 2 also needs hasPortB.
void CStandAloneWnd::ShowDeviceConfig()
{
    const CBusy busy(*this);
    CDeviceRecord* record = m_devices->Device(m_device);
    if (!IsSaDevice(m_device)) {
        ShowNoDeviceConfig();
        return;
    }
    CSaDeviceConfig& config = *record->saConfig;
    const int kind = record->Kind();
    // Read before the gauge is updated, which needs the size; if the read fails, the last known
    // size is used.
    if (m_devices->ReadMemorySize(m_device))
        config.memorySize = m_devices->SaSources().memorySize;
    UpdateMemoryGauge(m_device);
    m_universe1List->setCurrentIndex(config.firstUniverse);
    const int number = m_devices->SaSources().config.defaultStartScene;
    // With m_kind2Present the row is one below the number: 3 selects row 2, while 0 and 1 both
    // select row 0. Otherwise the number is the row itself.
    m_defaultSceneList->setCurrentIndex(m_kind2Present ? std::max(number - 1, 0) : number);
    // The counts on offer depend on the kind, and ShowChannelCount looks its count up among them,
    // so the lists are filled first.
    FillChannelCounts(kind);
    ShowChannelCount(m_count1List, config.firstChannelCount);
    for (QWidget* port1 :
        std::initializer_list<QWidget*> { m_universe1List, m_count1List, m_defaultSceneList })
        port1->setEnabled(true);
    if (kind != SaKindClock) {
        m_modeList->setCurrentIndex(-1);
        m_modeList->setEnabled(false);
        for (QCheckBox* box : { m_sixteenBitBox, m_summerBox }) {
            box->setChecked(false);
            box->setEnabled(false);
        }
        for (QWidget* clock : std::initializer_list<QWidget*> {
                 m_clockTime, m_clockCalendar, m_updateClockButton, m_currentClockButton })
            clock->setEnabled(false);
        m_ioList->setCurrentIndex(0);
        m_ioList->setEnabled(false);
        for (QComboBox* list : { m_universe2List, m_count2List }) {
            list->setCurrentIndex(-1);
            list->setEnabled(false);
        }
        return;
    }
    m_sixteenBitBox->setChecked(config.sixteenBit);
    m_summerBox->setChecked(config.summerTime);
    for (QWidget* control : std::initializer_list<QWidget*> { m_sixteenBitBox, m_summerBox,
             m_clockTime, m_clockCalendar, m_updateClockButton, m_currentClockButton })
        control->setEnabled(true);
    ShowClock(config);
    m_modeList->setCurrentIndex(config.mode);
    // A master cannot be switched off here: it loses the role when another clock interface is made
    // master, which sets this one to 1.
    m_modeList->setEnabled(config.mode == 1);
    if (record->hasPortB) {
        m_ioList->setCurrentIndex(config.ioConfig);
        m_ioList->setEnabled(true);
        ShowPortTwo(config);
    } else {
        m_ioList->setCurrentIndex(0);
        m_ioList->setEnabled(false);
        for (QComboBox* list : { m_universe2List, m_count2List }) {
            list->setCurrentIndex(-1);
            list->setEnabled(false);
        }
    }
}

// The port-2 lists as the I/O configuration has them: free with "DMX 1 Out / DMX 2 Out",
// the whole universe in with "DMX 1 Out / DMX 2 In", shown but fixed with port 2 unused.
void CStandAloneWnd::ShowPortTwo(CSaDeviceConfig& config)
{
    switch (config.ioConfig) {
    case 1:
        m_universe2List->setCurrentIndex(config.secondUniverse);
        ShowChannelCount(m_count2List, config.secondChannelCount);
        m_universe2List->setEnabled(true);
        m_count2List->setEnabled(true);
        break;
    case TwoPortInput:
        // The count is stored as well as shown, so a later switch to another I/O setting starts
        // from the full universe; secondUniverse keeps its value.
        config.secondChannelCount = CDmxBank::ChannelCount;
        m_universe2List->setCurrentIndex(-1);
        ShowChannelCount(m_count2List, CDmxBank::ChannelCount);
        m_universe2List->setEnabled(false);
        m_count2List->setEnabled(false);
        break;
    default:
        m_universe2List->setCurrentIndex(config.secondUniverse);
        ShowChannelCount(m_count2List, config.secondChannelCount);
        m_universe2List->setEnabled(false);
        m_count2List->setEnabled(false);
        break;
    }
}

// Adds the counts in the order of their codes, so a row is also a channel code; SetChannelCount
// relies on this.
void CStandAloneWnd::FillChannelCounts(int kind)
{
    for (QComboBox* list : { m_count1List, m_count2List }) {
        list->clear();
        for (int code = 0; code < SaChannelCodeCount; ++code)
            list->addItem(QString::number(SaChannelCount(kind, code)));
    }
}

// A count that is not on offer gives -1 from findText, and the list then shows nothing.
void CStandAloneWnd::ShowChannelCount(QComboBox* list, int count)
{
    list->setCurrentIndex(list->findText(QString::number(count)));
}

// Stores the mode chosen for the interface shown. Choosing 0 makes it the master, locks the list
// and sets the other clock interfaces to 1.
void CStandAloneWnd::OnModeChanged(int index)
{
    CSaDeviceConfig* config = ClockConfigOf(m_device);
    if (!config || index < 0)
        return;
    config->mode = index;
    if (index != 0)
        return;
    // One master among the clock family: the others follow it.
    m_modeList->setEnabled(false);
    for (int d = 0; d < m_devices->DeviceCount(); ++d) {
        if (d != m_device && IsClockDevice(d))
            m_devices->Device(d)->saConfig->mode = 1;
    }
}

void CStandAloneWnd::OnIOConfigChanged(int index)
{
    CSaDeviceConfig* config = SaConfigOf(m_device);
    if (!config || index < 0)
        return;
    // The guard comes after SaConfigOf, which returns null while the page is busy.
    const CBusy busy(*this);
    config->ioConfig = index;
    ShowPortTwo(*config);
    // Comes last, as ShowPortTwo may have changed the port 2 count.
    UpdateMemoryGauge(m_device);
}

// Port 0 is the first output and any other value the second. The new universe's patch sets the
// channel count again, replacing one chosen by hand.
void CStandAloneWnd::SetUniverse(int port, int index)
{
    CSaDeviceConfig* config = SaConfigOf(m_device);
    if (!config || index < 0)
        return;
    const CBusy busy(*this);
    const int count = PatchChannelCount(index, m_devices->Device(m_device)->Kind(), m_device);
    (port == 0 ? config->firstUniverse : config->secondUniverse) = index;
    (port == 0 ? config->firstChannelCount : config->secondChannelCount) = count;
    ShowChannelCount(port == 0 ? m_count1List : m_count2List, count);
    UpdateMemoryGauge(m_device);
}

void CStandAloneWnd::OnUniverse1Changed(int index)
{
    SetUniverse(0, index);
}

void CStandAloneWnd::OnUniverse2Changed(int index)
{
    SetUniverse(1, index);
}

void CStandAloneWnd::SetChannelCount(int port, int index)
{
    CSaDeviceConfig* config = SaConfigOf(m_device);
    if (!config || index < 0)
        return;
    // The row is the channel code, which stands for a count that depends on the interface's kind.
    const int count = SaChannelCount(m_devices->Device(m_device)->Kind(), index);
    (port == 0 ? config->firstChannelCount : config->secondChannelCount) = count;
    UpdateMemoryGauge(m_device);
}

void CStandAloneWnd::OnNbChanU1Changed(int index)
{
    SetChannelCount(0, index);
}

void CStandAloneWnd::OnNbChanU2Changed(int index)
{
    SetChannelCount(1, index);
}

void CStandAloneWnd::OnCheck16Bits(int state)
{
    if (CSaDeviceConfig* config = ClockConfigOf(m_device))
        config->sixteenBit = state == Qt::Checked;
}

// Only stores the result in the configuration; UpdateMemoryGauge calls it and then shows the
// figure.
void CStandAloneWnd::ComputeMemoryUsed(int index)
{
    if (!IsSaDevice(index))
        return;
    CDeviceRecord& record = *m_devices->Device(index);
    record.saConfig->memoryUsed = SaImage::MemoryUsed(*m_doc, record, *record.saConfig);
}

// Computes the use afresh on each call, so handlers call it after they have changed the
// configuration. An index that is no stand-alone interface empties the gauge and its tool tip.
void CStandAloneWnd::UpdateMemoryGauge(int index)
{
    if (!IsSaDevice(index)) {
        m_gauge->setValue(0);
        m_gauge->setToolTip(QString());
        return;
    }
    ComputeMemoryUsed(index);
    const CSaDeviceConfig& config = *m_devices->Device(index)->saConfig;
    m_gauge->setValue(SaSetup::GaugePercent(config.memoryUsed, config.memorySize));
    m_gauge->setToolTip(UiText(Txt::MemoryShare).arg(config.memoryUsed).arg(config.memorySize));
}
