// The main window's side of the USB-DMX interfaces: opening them at start, the frames of every
// tick and the per-device port configuration kept with the project.

#include "app/bvproject.h"
#include "app/splashscreen.h"
#include "base/bvverify.h"
#include "base/uitext.h"
#include "core/projectdoc.h"
#include "devices/devicemanager.h"
#include "devices/dmxportconfig.h"

#include <QAction>

namespace {

constexpr int NoDeviceSplashMs = 2000;
constexpr int ReportSplashMs = 4000;
}

// The report stays on the splash for its time while the start goes on (a splash made here goes
// when that time is up).
void BVProject::OpenInterfaces()
{
    QString report = "Device(s) open :";
    ShowSplashMessage("Opening Device(s)...");
    if (!ScanDevices(report)) {
        ShowSplashMessage("No connected Device.");
        HoldSplash(NoDeviceSplashMs);
    } else {
        m_devices->SortDevices();
        m_devices->AssignUniverses();
        ShowSplashMessage(report);
        HoldSplash(ReportSplashMs);
    }
}

// The device manager opens every attached interface at once, so that their settle pause is
// waited once for all; each is reported on the splash as soon as it is done.
bool BVProject::ScanDevices(QString& report)
{
    bool opened = false;
    m_devices->OpenAttached([&](const COpenedInterface& device) {
        opened = ReportDevice(device, report) || opened;
        ShowSplashMessage(report);
    });
    return opened;
}

// True when the interface is usable, or known but not responding. A failure is added to the
// report beside the interfaces that did open.
bool BVProject::ReportDevice(const COpenedInterface& device, QString& report)
{
    const auto failure = [&](int text) {
        report
            += QStringLiteral("\nDevice #%1 : %2.").arg(device.driverIndex + 1).arg(UiText(text));
    };
    switch (device.outcome) {
    case COpenedInterface::NotOpened:
        return false;
    case COpenedInterface::NotResponding:
        failure(276);
        return true;
    case COpenedInterface::BadParameters:
        failure(275);
        return false;
    case COpenedInterface::Opened:
        break;
    }
    m_smallestChannelCount = qMin(m_smallestChannelCount, device.channelCount);
    if (device.model == "VO 100") {
        m_standAloneAvailable = false;
        m_standAloneAct->setVisible(false);
    }
    report += QStringLiteral("\n- %1 (%2)").arg(device.model, device.version);
    return true;
}

void BVProject::DeviceTick()
{
    bool pollDue = false;
    if (m_liveUp && m_settings.saTriggers && ++m_triggerTicks >= TriggerPollTicks) {
        pollDue = true;
        m_triggerTicks = 0;
    }
    std::array<const quint8*, CDeviceManager::UniverseCount> universes {};
    for (int u = 0; u < CDeviceManager::UniverseCount; ++u)
        universes[u] = m_document->output().Data() + u * CDmxBank::ChannelCount;
    const QList<CTriggerCodes> triggers = m_devices->OutputTick(universes, pollDue);
    if (!m_liveBoard)
        return;
    for (const CTriggerCodes& trigger : triggers)
        m_liveBoard->OnRemoteButton(trigger.codes[0], trigger.codes[1], trigger.codes[2]);
}

int BVProject::ApplyDmxConfig(int index)
{
    CDeviceRecord* record = m_devices->Device(index);
    BV_VERIFY(record)
    {
        return CDeviceManager::StatusNotOpen;
    }
    const QList<CDmxPortConfig>& stored = m_document->dmxConfig();
    if (index < stored.size())
        stored[index].ApplyTo(*record);
    m_devices->SetPortDirectionCode(record->PortDirectionCode());
    return m_devices->SendDmxConfig(index) ? CDeviceManager::StatusDone
                                           : CDeviceManager::StatusBadReply;
}

void BVProject::ApplyDmxConfigToAll()
{
    for (int i = 0; i < m_devices->DeviceCount(); ++i)
        ApplyDmxConfig(i);
    m_deviceOutput = m_devices->DeviceCount() > 0;
}

void BVProject::CollectDmxConfig()
{
    QList<CDmxPortConfig> stored = m_document->dmxConfig();
    for (int i = 0; i < m_devices->DeviceCount(); ++i) {
        const CDmxPortConfig config = CDmxPortConfig::FromRecord(*m_devices->Device(i));
        if (i < stored.size())
            stored[i] = config;
        else
            stored << config;
    }
    m_document->SetDmxConfig(stored);
}

void BVProject::OnOpenInterfaces()
{
    OpenInterfaces();
    m_deviceOutput = m_devices->DeviceCount() > 0;
}

void BVProject::OnCloseInterfaces()
{
    if (m_devices->DeviceCount() == 0)
        return;
    m_deviceOutput = false;
    m_devices->CloseAll();
}
