// The main window's side of the USB-DMX interfaces: opening them at start and the per-device
// port configuration kept with the project. The frames of every tick are the show output's.

#include "app/bvproject.h"
#include "app/splashscreen.h"
#include "base/clock.h"
#include "base/uitext.h"
#include "core/projectdoc.h"
#include "core/showoutput.h"
#include "devices/devicemanager.h"
#include "devices/dmxportconfig.h"

#include <QAction>

namespace {

constexpr int NoDeviceSplashMs = 2000;
constexpr int ReportSplashMs = 4000;
}

void BVProject::OpenInterfaces()
{
    const bool splashShown = m_splash != nullptr;
    QString report = "Device(s) open :";
    ShowSplashMessage("Opening Device(s)...");
    bool opened = false;
    for (const quint32 productId : ProductIds)
        opened = ScanDevices(productId, report) || opened;
    if (!opened) {
        ShowSplashMessage("No connected Device.");
        Clock().Sleep(NoDeviceSplashMs);
    } else {
        m_devices->SortDevices();
        m_devices->AssignUniverses();
        ShowSplashMessage(report);
        Clock().Sleep(ReportSplashMs);
    }
    if (!splashShown)
        CloseSplash();
}

bool BVProject::ScanDevices(quint32 productId, QString& report)
{
    // The driver lists the interfaces of both product ids in one enumeration, so the
    // positions already taken in the device list are the driver indexes already opened.
    m_devices->FtdiSelectProduct(productId);
    const int count = m_devices->FtdiDeviceCount();
    bool opened = false;
    for (int i = m_devices->DeviceCount(); i < count; ++i) {
        const bool ok = OpenDevice(i, productId, report);
        ShowSplashMessage(report);
        if (!ok)
            return opened;
        opened = true;
    }
    return opened;
}

bool BVProject::OpenDevice(int index, quint32 productId, QString& report)
{
    if (!m_devices->OpenDevice(index, productId)) {
        const CDeviceRecord* record = m_devices->Device(index);
        if (record && record->unresponsive) {
            report = QStringLiteral("Device #%1 : %2.").arg(index + 1).arg(UiText(276));
            return true;
        }
        return false;
    }
    QString model;
    QString version;
    if (!m_devices->Identify(index, &model, &version)) {
        report = QStringLiteral("Device #%1 : %2.").arg(index + 1).arg(UiText(275));
        return false;
    }
    const CDeviceRecord* record = m_devices->Device(index);
    m_smallestChannelCount = qMin(m_smallestChannelCount, record->channelCount);
    if (model == "VO 100") {
        m_standAloneAvailable = false;
        m_standAloneAct->setVisible(false);
    }
    report += QStringLiteral("\n- %1 (%2)").arg(model, version);
    return true;
}

int BVProject::ApplyDmxConfig(int index)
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
