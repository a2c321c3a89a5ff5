// The main window's side of the USB-DMX interfaces: opening them at start, the frames of every
// tick and the per-device port configuration kept with the project.

#include "app/bvproject.h"
#include "app/splashscreen.h"
#include "base/bvverify.h"
#include "base/clock.h"
#include "base/uitext.h"
#include "core/projectdoc.h"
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
