// The main window's side of the USB-DMX interfaces: opening them at start and the per-device
// port configuration kept with the project. The frames of every tick are the show output's.

#include "app/bvproject.h"
#include "app/splashscreen.h"
#include "base/uitext.h"
#include "core/projectdoc.h"
#include "core/showoutput.h"
#include "devices/devicemanager.h"
#include "devices/dmxportconfig.h"
#include "live/channelswnd.h"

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
    if (m_channelsWnd)
        m_channelsWnd->SetChannelCount(m_smallestChannelCount);
    if (device.model == "VO 100") {
        m_standAloneAvailable = false;
        m_standAloneAct->setVisible(false);
    }
    report += QStringLiteral("\n- %1 (%2)").arg(device.model, device.version);
    return true;
}

bool BVProject::ApplyDmxConfig(int index)
{
    return CDmxPortConfig::Apply(*m_devices, index, m_document->dmxConfig());
}

void BVProject::ApplyDmxConfigToAll()
{
    for (int i = 0; i < m_devices->DeviceCount(); ++i)
        ApplyDmxConfig(i);
    m_output->SetDeviceOutput(m_devices->DeviceCount() > 0);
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
    m_output->SetDeviceOutput(m_devices->DeviceCount() > 0);
}

void BVProject::OnCloseInterfaces()
{
    if (m_devices->DeviceCount() == 0)
        return;
    m_output->SetDeviceOutput(false);
    m_devices->CloseAll();
}
